// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/identify_report.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <numeric>

#include "model/plural.h"
#include "platform/language.h"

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

// A fraction as the texts write it: at most three places, no trailing zeros, and a decimal
// comma in Russian ("0,8"), a decimal point in English ("0.8").
std::string fraction_text(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", value);
    std::string out = text;
    out.erase(out.find_last_not_of('0') + 1);
    if (out.back() == '.')
        out.pop_back();
    if (text_language() == Language::russian)
        std::replace(out.begin(), out.end(), '.', ',');
    return out;
}

// Groups of three digits apart, as Russian text writes large numbers ("100 000", with a
// no-break space) and English text ("100,000").
std::string grouped(std::int64_t value) {
    std::string digits = std::to_string(value);
    const char* separator = localized("\u00a0", ",");
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > (value < 0 ? 1 : 0);
         at -= 3)
        digits.insert(static_cast<std::size_t>(at), separator);
    return digits;
}

// A whole number and the noun after it: "3 поколения", "на 1 клетку", "3 generations".
std::string counted(std::int64_t n, const NounForms& forms) {
    return grouped(n) + " " + plural(n, forms);
}

// The kind as a sentence starts it.
std::string kind_text(PatternKind kind) {
    switch (kind) {
        case PatternKind::still: return localized("Устойчивая фигура", "Still life");
        case PatternKind::oscillator: return localized("Осциллятор", "Oscillator");
        case PatternKind::spaceship: return localized("Космический корабль", "Spaceship");
        default: return localized("Пусто", "Empty");
    }
}

// What the board becomes, after "становится" ("becomes").
std::string becomes_text(PatternKind kind) {
    switch (kind) {
        case PatternKind::still: return localized("устойчивой фигурой", "a still life");
        case PatternKind::oscillator: return localized("осциллятором", "an oscillator");
        case PatternKind::spaceship: return localized("космическим кораблём", "a spaceship");
        default: return localized("пустым", "empty");
    }
}

// The shift of one period in words, x to the right and y downwards: "на 1 клетку вправо и на
// 1 клетку вниз", "1 cell right and 1 cell down".
std::string shift_text(std::int64_t dx, std::int64_t dy) {
    if (text_language() == Language::english) {
        std::string text;
        if (dx != 0)
            text = counted(std::abs(dx), cells_accusative) + (dx > 0 ? " right" : " left");
        if (dy != 0)
            text += (text.empty() ? "" : " and ") + counted(std::abs(dy), cells_accusative) +
                    (dy > 0 ? " down" : " up");
        return text;
    }
    std::string text;
    if (dx != 0)
        text = "на " + counted(std::abs(dx), cells_accusative) + (dx > 0 ? " вправо" : " влево");
    if (dy != 0)
        text += (text.empty() ? "на " : " и на ") + counted(std::abs(dy), cells_accusative) +
                (dy > 0 ? " вниз" : " вверх");
    return text;
}

std::string kind_line(const Identity& id, std::int64_t limit) {
    const bool english = text_language() == Language::english;
    if (id.stop != IdentifyStop::found)
        return english
                   ? "Not identified: nothing recurred in " + counted(limit, generations_nominative)
                   : "Не опознано: за " + counted(limit, generations_nominative) +
                         " ничто не повторилось";
    if (id.kind == PatternKind::empty)
        return id.transient == 0 ? kind_text(id.kind)
                                 : localized("Пусто: все клетки вымирают к поколению ",
                                             "Empty: every cell has died out by generation ") +
                                       grouped(id.transient);
    if (id.transient > 0)
        return english ? "After " + counted(id.transient, generations_nominative) + " becomes " +
                             becomes_text(id.kind)
                       : "Через " + counted(id.transient, generations_nominative) + " становится " +
                             becomes_text(id.kind);
    return kind_text(id.kind);
}

}  // namespace

std::vector<IdentityLine> identity_lines(const Identity& id, std::int64_t limit) {
    std::vector<IdentityLine> lines{{localized("Что это", "What it is"), kind_line(id, limit)}};
    if (id.stop != IdentifyStop::found || id.kind == PatternKind::empty)
        return lines;
    lines.push_back({localized("Период", "Period"), grouped(id.period)});
    if (id.dx != 0 || id.dy != 0) {
        lines.push_back(
            {localized("Смещение за период", "Shift per period"), shift_text(id.dx, id.dy)});
        lines.push_back({localized("Скорость", "Speed"), speed_text(id)});
    }
    lines.push_back({localized("Численность", "Population"),
                     localized("от ", "from ") + grouped(id.population_min) +
                         localized(" до ", " to ") + grouped(id.population_max) +
                         localized(", в среднем ", ", on average ") +
                         fraction_text(id.population_mean)});
    lines.push_back({localized("Рамка", "Bounding box"),
                     std::to_string(id.box.width) + " × " + std::to_string(id.box.height) +
                         localized(" от клетки (", " from cell (") + std::to_string(id.box.x) +
                         ", " + std::to_string(id.box.y) + ")"});
    lines.push_back(
        {localized("Нагрев", "Heat"), fraction_text(id.heat) + " " +
                                          plural_after_fraction(id.heat, cells_nominative) +
                                          localized(" за поколение", " per generation")});
    if (id.dx == 0 && id.dy == 0) {
        lines.push_back({localized("Изменчивость", "Volatility"), fraction_text(id.volatility)});
        lines.push_back({localized("Строгая изменчивость", "Strict volatility"),
                         fraction_text(id.strict_volatility)});
    }
    return lines;
}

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

std::string speed_text(const Identity& identity) {
    const std::int64_t ax = std::abs(identity.dx);
    const std::int64_t ay = std::abs(identity.dy);
    const std::int64_t d = std::max(ax, ay);
    if (d == 0 || identity.period <= 0)
        return {};
    if (ax != ay && ax != 0 && ay != 0)
        return "(" + std::to_string(d) + "," + std::to_string(std::min(ax, ay)) + ")c/" +
               std::to_string(identity.period);
    const std::int64_t common = std::gcd(d, identity.period);
    const std::int64_t num = d / common;
    const std::string fraction = (num == 1 ? std::string() : std::to_string(num)) + "c/" +
                                 std::to_string(identity.period / common);
    if (ax == ay)
        return fraction + localized(" по диагонали", " diagonally");
    return fraction + (ay == 0 ? localized(" по горизонтали", " horizontally")
                               : localized(" по вертикали", " vertically"));
}

}  // namespace life
