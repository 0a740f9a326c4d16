// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/identify_report.h"

#include <charconv>

namespace life {

namespace {

std::string number(double value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

const char* type_of(const Identity& identity) {
    if (identity.stop != IdentifyStop::found)
        return "unknown";
    if (identity.kind == PatternKind::empty)
        return "empty";
    if (identity.transient > 0)
        return "settles";
    switch (identity.kind) {
        case PatternKind::still: return "still";
        case PatternKind::oscillator: return "oscillator";
        default: return "spaceship";
    }
}

}  // namespace

std::string identity_json(const Identity& identity) {
    std::string json = std::string("{\"type\": \"") + type_of(identity) + "\"";
    const auto add = [&json](const char* key, const std::string& value) {
        json += std::string(", \"") + key + "\": " + value;
    };
    add("transient", std::to_string(identity.transient));
    add("period", std::to_string(identity.period));
    add("dx", std::to_string(identity.dx));
    add("dy", std::to_string(identity.dy));
    add("population_min", std::to_string(identity.population_min));
    add("population_max", std::to_string(identity.population_max));
    add("population_mean", number(identity.population_mean));
    add("heat", number(identity.heat));
    if (identity.dx == 0 && identity.dy == 0) {
        add("volatility", number(identity.volatility));
        add("strict_volatility", number(identity.strict_volatility));
    }
    return json + "}";
}

void print_population(World& world, std::int64_t n, std::FILE* out) {
    std::int64_t population = static_cast<std::int64_t>(world.cells().size());
    if (n >= 0)
        std::fprintf(out, "0 %lld 0 0\n", static_cast<long long>(population));
    for (std::int64_t g = 1; g <= n; ++g) {
        next_generation(world, Paint::off);
        const Turnover turn = turnover_after_step(world, population);
        population = static_cast<std::int64_t>(world.cells().size());
        std::fprintf(out, "%lld %lld %lld %lld\n", static_cast<long long>(g),
                     static_cast<long long>(population), static_cast<long long>(turn.births),
                     static_cast<long long>(turn.deaths));
    }
}

}  // namespace life
