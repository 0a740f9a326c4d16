// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/advance.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "model/world_impl.h"

// Jumps over recurring worlds.
//
// The step of a regular world (one listed record per occupied position, no orphans) depends on
// nothing but the listed positions in list order: the field and the bit board follow from them,
// and ages play no part in who lives. So once the positions list at generation t equals the one
// at t - p, the lists at t + j and t - p + j agree for every j: the world recurs with period p
// from there on, and every later generation's positions are those of its phase.
//
// Ages follow exactly too. A record keeps its position for life, a birth needs an empty position
// and a death empties one, so in a regular world a position that is occupied in consecutive
// generations holds one record all along. Take the entries whose positions stayed occupied
// through one whole period: by the recurrence they stay occupied through every later period,
// so each such record simply ages p per period (saturating at the largest 32-bit value, as the
// step does). Every other entry was born within the period, at the same phase of every later
// period, so at the same phase it has the same age again. Jumping k periods therefore leaves the
// list as it is and adds k p to the ages of the former entries only.
//
// Detection (Brent's cycle search): a copy of the positions list is kept at checkpoints whose
// spacing doubles, and each later generation is compared with it, first by length, then in full.
// A world that never recurs pays a length comparison per generation, plus a full comparison
// only on generations whose length matches, which differ early almost always. A world with
// duplicates or orphans is stepped, never jumped.

namespace life {

struct AdvanceAccess {
    static bool regular(const World& world) { return !world.impl_->irregular; }
    static const std::vector<std::size_t>& places(const World& world) {
        return world.impl_->places;
    }
    static bool occupied(const World& world, std::size_t at) {
        return BitBoard::test_at(world.impl_->bits.data(), at);
    }
    // Adds `generations` to the age of every entry i with through[i], saturating, as that many
    // steps would; the other entries keep their ages.
    static void age_survivors(World& world, const std::vector<std::uint8_t>& through,
                              std::int64_t generations) {
        const auto saturated = [generations](std::int64_t age) {
            return static_cast<std::int32_t>(std::min<std::int64_t>(age + generations, INT32_MAX));
        };
        for (std::size_t i = 0; i < world.cells_.size(); ++i)
            if (through[i] != 0)
                world.cells_[i]->age = saturated(world.cells_[i]->age);
        world.impl_->age_bound = saturated(world.impl_->age_bound);
    }
};

namespace {

// Brent's search for a recurring positions list.
class RecurrenceWatch {
public:
    // Called after each step, at generation `done`. Returns p > 0 when the world's positions
    // list equals the one of generation done - p (both regular), else 0.
    std::int64_t period(const World& world, std::int64_t done) {
        if (!AdvanceAccess::regular(world)) {
            held_ = false;
            return 0;
        }
        const std::vector<std::size_t>& places = AdvanceAccess::places(world);
        if (held_) {
            if (places.size() == saved_.size() &&
                std::equal(places.begin(), places.end(), saved_.begin()))
                return done - saved_at_;
            if (done - saved_at_ < spacing_)
                return 0;
            spacing_ *= 2;
        }
        held_ = true;
        saved_at_ = done;
        saved_.assign(places.begin(), places.end());
        return 0;
    }

    // Whether the positions list is still the one saved.
    bool same_as_saved(const World& world) const {
        return held_ && AdvanceAccess::places(world) == saved_;
    }

private:
    bool held_ = false;
    std::int64_t saved_at_ = 0;
    std::int64_t spacing_ = 1;
    std::vector<std::size_t> saved_;
};

class Run {
public:
    Run(World& world, std::int64_t n, const std::function<bool(std::int64_t)>& report)
        : world_(world), n_(n), report_(report) {}

    std::int64_t go() {
        RecurrenceWatch watch;
        bool may_jump = true;
        while (done_ < n_) {
            if (!step())
                return done_;
            if (!may_jump || done_ >= n_)
                continue;
            const std::int64_t p = watch.period(world_, done_);
            if (p == 0)
                continue;
            // One more period stepped, tracking which entries stay put through it.
            std::vector<std::uint8_t> through(world_.cells().size(), 1);
            for (std::int64_t k = 0; k < p && done_ < n_; ++k)
                if (!tracked_step(through))
                    return done_;
            may_jump = false;
            // The last period before n is stepped too, so that a caller watching each generation
            // sees every phase of the cycle at its end.
            const std::int64_t periods = (n_ - done_) / p - 1;
            if (periods <= 0 || !watch.same_as_saved(world_))
                continue;
            AdvanceAccess::age_survivors(world_, through, periods * p);
            done_ += periods * p;
            if (report_ && !report_(done_))
                return done_;
        }
        return done_;
    }

private:
    bool step() {
        next_generation(world_, Paint::off);
        ++done_;
        return !report_ || report_(done_);
    }

    // A step that carries `through` along: survivors keep their flags (they stay first, in
    // their old order; in a regular world exactly the entries whose positions stay occupied),
    // newborns get none.
    bool tracked_step(std::vector<std::uint8_t>& through) {
        before_ = AdvanceAccess::places(world_);
        next_generation(world_, Paint::off);
        ++done_;
        std::size_t kept = 0;
        for (std::size_t j = 0; j < before_.size(); ++j)
            if (AdvanceAccess::occupied(world_, before_[j]))
                through[kept++] = through[j];
        through.resize(kept);
        through.resize(world_.cells().size(), 0);
        return !report_ || report_(done_);
    }

    World& world_;
    const std::int64_t n_;
    const std::function<bool(std::int64_t)>& report_;
    std::int64_t done_ = 0;
    std::vector<std::size_t> before_;
};

}  // namespace

std::int64_t advance_generations(World& world, std::int64_t n,
                                 const std::function<bool(std::int64_t)>& report) {
    return Run(world, n, report).go();
}

struct SettleWatch::State {
    RecurrenceWatch watch;
    std::int64_t done = 0;
};

SettleWatch::SettleWatch() : state_(std::make_unique<State>()) {}

SettleWatch::~SettleWatch() = default;

bool SettleWatch::settled(const World& world) {
    ++state_->done;
    return world.cells().empty() || state_->watch.period(world, state_->done) > 0;
}

void SettleWatch::start(const World& world) {
    state_ = std::make_unique<State>();
    state_->watch.period(world, 0);
}

}  // namespace life
