#include <climits>

#include "model/world.h"
#include "model/world_impl.h"

namespace life {

void next_generation(World& world, Paint paint, Painter* painter) {
    auto& cells = world.cells_;
    auto& field = world.field_;
    const bool painting = paint == Paint::on && painter != nullptr;
    const std::size_t n = cells.size();
    for (std::size_t i = 0; i < n; ++i) {
        cell* c = cells[i];
        const int block = world.count_block(c->x, c->y);
        if (block < 3 || block > 4) c->next_alive = 0;
        const std::int32_t cx = c->x;
        const std::int32_t cy = c->y;
        for (std::int32_t col = cx - 1; col <= cx + 1; ++col)
            for (std::int32_t row = cy - 1; row <= cy + 1; ++row)
                if (world.on_board(col, row) && field[row][col] == nullptr &&
                    world.count_block(col, row) == 3)
                    world.add_cell(col, row, 1, -1);
    }
    std::size_t i = 0;
    while (i < cells.size()) {
        cell* c = cells[i];
        if (c->next_alive) {
            field[c->y][c->x] = c;
            world.impl_->bits.set(c->x, c->y);
            c->newborn = 0;
            if (c->age < INT32_MAX) ++c->age;
            if (painting) painter->paint_cell(c->x, c->y, true);
            ++i;
        } else {
            field[c->y][c->x] = nullptr;
            world.impl_->bits.reset(c->x, c->y);
            if (painting) painter->paint_cell(c->x, c->y, false);
            cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(i));
            world.release(c);
        }
    }
}

}  // namespace life
