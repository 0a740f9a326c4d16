// SPDX-License-Identifier: GPL-3.0-or-later
// The history's rollback, shared by the files of board/history*.cpp and by nothing else: the board
// as a move found it, put back unless the move completes. Include it only from those files.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "board/history.h"

namespace life {

// The board as a move found it. Everything it needs is taken when it is made, so putting it back
// needs no memory: the world that the move replaces is kept whole (moved here, not copied), the
// picture's pixels and the readouts are copied. Unless kept(), the destructor puts it all back.
class History::Rollback {
public:
    explicit Rollback(Board& board)
        : board_(board),
          rule_(board.world().rule()),
          edges_(board.world().edges()),
          width_(board.image1.width()),
          height_(board.image1.height()),
          pixels_(board.image1.canvas().pixels()),
          generation_(board.generation),
          count_(board.count_text),
          age_(board.age_text),
          last_x_(board.last_x),
          last_y_(board.last_y) {}
    ~Rollback() {
        if (kept_)
            return;
        World& world = board_.world();
        if (world_taken_)
            world.swap(world_);
        world.set_rule(rule_);
        world.set_edges(edges_);
        board_.image1.set_width(width_);
        board_.image1.set_height(height_);
        board_.image1.canvas().replace_pixels(std::move(pixels_));
        board_.generation = generation_;
        board_.count_text.swap(count_);
        board_.age_text.swap(age_);
        board_.last_x = last_x_;
        board_.last_y = last_y_;
    }
    Rollback(const Rollback&) = delete;
    Rollback& operator=(const Rollback&) = delete;

    // Puts `built` in the board's place; the first world so replaced is kept here.
    void swap_in(World& built) noexcept {
        board_.world().swap(built);
        if (!world_taken_)
            world_.swap(built);
        world_taken_ = true;
    }
    void keep() { kept_ = true; }
    // Keeps a copy of the board's world, to be put back unless kept().
    void copy_world() {
        WorldSnapshot(board_.world()).rebuild(world_, board_.world());
        world_taken_ = true;
    }

private:
    Board& board_;
    World world_;
    bool world_taken_ = false;
    Rule rule_;
    Edges edges_;
    int width_;
    int height_;
    std::vector<Color> pixels_;
    std::int64_t generation_;
    std::string count_;
    std::string age_;
    std::int32_t last_x_;
    std::int32_t last_y_;
    bool kept_ = false;
};

}  // namespace life
