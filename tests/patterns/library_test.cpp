// SPDX-License-Identifier: GPL-3.0-or-later
// The pattern library: every file opens with the program's own Open from start-up, and behaves as
// its comment says. Each claim is written here as data and checked twice where the bounded board
// does not interfere: with the program's generation step on the loaded world, and with a plain
// step on an unbounded plane written below.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/world.h"
#include "patterns/library.h"
#include "patterns/open_save.h"
#include "tests/support/cell_list.h"

namespace life {
namespace {

using Cells = std::set<std::pair<std::int64_t, std::int64_t>>;

// One generation of B3/S23 on an unbounded plane.
Cells unbounded_step(const Cells& live) {
    std::map<std::pair<std::int64_t, std::int64_t>, int> neighbours;
    for (const auto& [x, y] : live) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (dx != 0 || dy != 0) {
                    ++neighbours[{x + dx, y + dy}];
                }
            }
        }
    }
    Cells next;
    for (const auto& [position, count] : neighbours) {
        if (count == 3 || (count == 2 && live.count(position) != 0)) {
            next.insert(position);
        }
    }
    return next;
}

Cells cells_of(const World& world) {
    const auto positions = testing::positions_of(world);
    return {positions.begin(), positions.end()};
}

// Runs generations one at a time, either on the loaded world or on an unbounded plane.
class Run {
public:
    virtual ~Run() = default;
    virtual void step() = 0;
    virtual Cells cells() const = 0;
    void steps(std::int64_t n) {
        for (std::int64_t i = 0; i < n; ++i) {
            step();
        }
    }
};

class WorldRun : public Run {
public:
    explicit WorldRun(World& world) : world_(world) {}
    void step() override { next_generation(world_, Paint::off); }
    Cells cells() const override { return cells_of(world_); }

private:
    World& world_;
};

class PlaneRun : public Run {
public:
    explicit PlaneRun(Cells start) : cells_(std::move(start)) {}
    void step() override { cells_ = unbounded_step(cells_); }
    Cells cells() const override { return cells_; }

private:
    Cells cells_;
};

Cells moved(const Cells& cells, std::int64_t dx, std::int64_t dy) {
    Cells result;
    for (const auto& [x, y] : cells) {
        result.emplace(x + dx, y + dy);
    }
    return result;
}

// The cells within `width` columns of the rightmost live cell, and that column.
std::pair<Cells, std::int64_t> front(const Cells& cells, std::int64_t width) {
    std::int64_t right = INT64_MIN;
    for (const auto& [x, y] : cells) {
        right = std::max(right, x);
    }
    Cells part;
    for (const auto& [x, y] : cells) {
        if (x > right - width) {
            part.emplace(x - right, y);
        }
    }
    return {part, right};
}

enum class Kind {
    periodic,    // a = period, b = dx, c = dy: the same cells moved by (dx, dy), and not sooner
    vanishes,    // a = the generation at which the last cell dies
    population,  // a = generation, b = live cells then and 30 generations later
    settles,     // a = generation, b = live cells, which stay unchanged from then on
    gun,         // a = period, b = cells added each period; the gun's own box returns each period
    puffer,      // a = period, b = columns moved right, c = width of the front compared: from
                 // generation a on (not from the start) the front repeats every a generations
};

struct Claim {
    const char* file;
    Kind kind;
    std::int64_t a, b, c;
    bool on_board;  // checked on the loaded board too (the board's edges play no part)
};

const Claim claims[] = {
    {"block.rle", Kind::periodic, 1, 0, 0, true},
    {"beehive.rle", Kind::periodic, 1, 0, 0, true},
    {"loaf.rle", Kind::periodic, 1, 0, 0, true},
    {"boat.rle", Kind::periodic, 1, 0, 0, true},
    {"tub.rle", Kind::periodic, 1, 0, 0, true},
    {"pond.rle", Kind::periodic, 1, 0, 0, true},
    {"ship.rle", Kind::periodic, 1, 0, 0, true},
    {"barge.rle", Kind::periodic, 1, 0, 0, true},
    {"snake.rle", Kind::periodic, 1, 0, 0, true},
    {"aircraft_carrier.rle", Kind::periodic, 1, 0, 0, true},
    {"blinker.rle", Kind::periodic, 2, 0, 0, true},
    {"toad.rle", Kind::periodic, 2, 0, 0, true},
    {"beacon.rle", Kind::periodic, 2, 0, 0, true},
    {"clock.rle", Kind::periodic, 2, 0, 0, true},
    {"pulsar.rle", Kind::periodic, 3, 0, 0, true},
    {"pentadecathlon.rle", Kind::periodic, 15, 0, 0, true},
    {"figure_eight.rle", Kind::periodic, 8, 0, 0, true},
    {"galaxy.rle", Kind::periodic, 8, 0, 0, true},
    {"tumbler.rle", Kind::periodic, 14, 0, 0, true},
    {"glider.rle", Kind::periodic, 4, 1, 1, true},
    {"lightweight_spaceship.rle", Kind::periodic, 4, -2, 0, true},
    {"middleweight_spaceship.rle", Kind::periodic, 4, -2, 0, true},
    {"heavyweight_spaceship.rle", Kind::periodic, 4, -2, 0, true},
    {"diehard.rle", Kind::vanishes, 130, 0, 0, true},
    {"r_pentomino.rle", Kind::population, 1103, 116, 0, false},
    {"acorn.rle", Kind::population, 5206, 633, 0, false},
    {"eater.rle", Kind::settles, 14, 7, 0, true},
    {"gosper_glider_gun.rle", Kind::gun, 30, 5, 0, true},
    {"puffer_train.rle", Kind::puffer, 140, 70, 25, false},
};

// Checks one claim on one run; returns what failed, or "" when the claim holds.
std::string check(const Claim& claim, Run& run) {
    const Cells start = run.cells();
    switch (claim.kind) {
        case Kind::periodic:
            for (std::int64_t g = 1; g <= claim.a; ++g) {
                run.step();
                const bool same = run.cells() == moved(start, claim.b, claim.c);
                if (same != (g == claim.a)) {
                    return "moved copy " + std::string(same ? "already" : "not") +
                           " at generation " + std::to_string(g);
                }
            }
            return "";
        case Kind::vanishes:
            run.steps(claim.a - 1);
            if (run.cells().empty()) {
                return "vanished too soon";
            }
            run.step();
            return run.cells().empty() ? "" : "still alive at the claimed generation";
        case Kind::population: {
            run.steps(claim.a);
            const std::size_t then = run.cells().size();
            run.steps(30);
            if (then != std::size_t(claim.b) || run.cells().size() != std::size_t(claim.b)) {
                return "population " + std::to_string(then) + ", then " +
                       std::to_string(run.cells().size());
            }
            return "";
        }
        case Kind::settles: {
            run.steps(claim.a);
            const Cells then = run.cells();
            run.steps(10);
            return then.size() == std::size_t(claim.b) && run.cells() == then ? "" : "not settled";
        }
        case Kind::gun: {
            const auto [left, right] = std::minmax_element(start.begin(), start.end());
            std::int64_t top = INT64_MAX, bottom = INT64_MIN;
            for (const auto& [x, y] : start) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
            for (int period = 1; period <= 4; ++period) {
                run.steps(claim.a);
                Cells box;
                for (const auto& [x, y] : run.cells()) {
                    if (x >= left->first && x <= right->first && y >= top && y <= bottom) {
                        box.emplace(x, y);
                    }
                }
                if (box != start) {
                    return "the gun differs after period " + std::to_string(period);
                }
                if (run.cells().size() != start.size() + std::size_t(claim.b * period)) {
                    return "wrong count after period " + std::to_string(period);
                }
            }
            return "";
        }
        case Kind::puffer: {
            const auto [start, start_right] = front(run.cells(), claim.c);
            run.steps(claim.a);
            const auto [first, first_right] = front(run.cells(), claim.c);
            if (first == start && first_right - start_right == claim.b) {
                return "the front repeats from the start, not only from generation a";
            }
            const std::size_t first_count = run.cells().size();
            for (int period = 1; period <= 2; ++period) {
                run.steps(claim.a);
                const auto [next, next_right] = front(run.cells(), claim.c);
                if (next != first || next_right - first_right != claim.b * period) {
                    return "the front does not repeat after period " + std::to_string(period);
                }
            }
            return run.cells().size() > first_count ? "" : "the trail does not grow";
        }
    }
    return "unknown claim";
}

std::string library_path(const std::string& file) {
    return std::string(LIFE_SOURCE_DIR) + "/data/patterns/" + file;
}

TEST(Library, EveryPatternOpensAtStartUpSizeAndDoesWhatItsCommentSays) {
    for (const Claim& claim : claims) {
        World world;
        ASSERT_EQ(open_pattern(library_path(claim.file), world), LoadResult::loaded) << claim.file;
        EXPECT_EQ(world.cell_size(), 7) << claim.file;
        PlaneRun plane(cells_of(world));
        EXPECT_EQ(check(claim, plane), "") << claim.file << " on an unbounded plane";
        if (claim.on_board) {
            WorldRun board(world);
            EXPECT_EQ(check(claim, board), "") << claim.file << " on the board";
        }
    }
}

TEST(Library, EveryFileHasAClaimANameAndAComment) {
    std::set<std::string> claimed;
    for (const Claim& claim : claims) {
        claimed.insert(claim.file);
    }
    std::set<std::string> present;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(LIFE_SOURCE_DIR) + "/data/patterns")) {
        const std::string name = entry.path().filename().string();
        present.insert(name);
        std::ifstream file(entry.path());
        std::stringstream text;
        text << file.rdbuf();
        EXPECT_TRUE(text.str().starts_with("#N ")) << name;
        EXPECT_NE(text.str().find("\n#C "), std::string::npos) << name;
        std::string line;
        while (std::getline(text, line)) {
            EXPECT_LE(line.size(), 70u) << name;
        }
    }
    EXPECT_EQ(present, claimed);
    EXPECT_GE(present.size(), 25u);
}

// The "#C" lines of a library file joined by single blanks.
std::string comment_of(const std::string& file) {
    std::ifstream in(library_path(file));
    std::string line, joined;
    while (std::getline(in, line)) {
        if (line.starts_with("#C ")) {
            joined += (joined.empty() ? "" : " ") + line.substr(3);
        }
    }
    return joined;
}

TEST(Library, TheMenuListsEveryFileOnceByKindWithTheDescriptionTheFileCarries) {
    const std::vector<std::string> kinds = {"Устойчивые фигуры", "Осцилляторы",
                                            "Космические корабли", "Долгожители",
                                            "Ружья и паровозы"};
    std::set<std::string> files, names;
    std::size_t kind = 0;
    for (const LibraryPattern& pattern : pattern_library()) {
        while (kind < kinds.size() && pattern.kind != kinds[kind]) {
            ++kind;  // each kind's patterns stand together, the kinds in this order
        }
        EXPECT_LT(kind, kinds.size()) << pattern.file << " out of order: " << pattern.kind;
        EXPECT_TRUE(files.insert(pattern.file).second) << pattern.file;
        EXPECT_TRUE(names.insert(pattern.name).second) << pattern.name;
        EXPECT_NE(comment_of(pattern.file).find(pattern.description), std::string::npos)
            << pattern.file;
    }
    std::set<std::string> claimed;
    for (const Claim& claim : claims) {
        claimed.insert(claim.file);
    }
    EXPECT_EQ(files, claimed);
}

// Under English the menu shows each file's "#N" name, the English description its "#C" lines
// begin with, and the kinds in English.
TEST(Library, EveryPatternHasTheEnglishNameAndDescriptionItsFileCarries) {
    const std::map<std::string, std::string> kinds = {{"Устойчивые фигуры", "Still lifes"},
                                                      {"Осцилляторы", "Oscillators"},
                                                      {"Космические корабли", "Spaceships"},
                                                      {"Долгожители", "Methuselahs"},
                                                      {"Ружья и паровозы", "Guns and puffers"}};
    std::set<std::string> names;
    for (const LibraryPattern& pattern : pattern_library()) {
        ASSERT_NE(pattern.english_kind, nullptr) << pattern.file;
        EXPECT_EQ(pattern.english_kind, kinds.at(pattern.kind)) << pattern.file;
        std::ifstream in(library_path(pattern.file));
        std::string first_line;
        std::getline(in, first_line);
        EXPECT_EQ(first_line, std::string("#N ") + pattern.english_name) << pattern.file;
        EXPECT_TRUE(names.insert(pattern.english_name).second) << pattern.english_name;
        EXPECT_TRUE(comment_of(pattern.file).starts_with(pattern.english_description))
            << pattern.file;
        EXPECT_GT(std::string(pattern.english_description).size(), 20u) << pattern.file;
    }
}

}  // namespace
}  // namespace life
