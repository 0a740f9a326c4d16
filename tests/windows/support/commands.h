// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>

#include "windows/Unit1.h"

// The middle of square (x, y) of the board in Image1's pixels, at zoom 1.
inline QPoint square(const TForm1& form, int x, int y) {
    const int size = form.world.cell_size();
    return {x * size + size / 2, y * size + size / 2};
}

// The main window's commands by role, so that a test reads as the steps a user takes. Each runs
// the command's handler directly, as a click on its button or menu item does. The captions
// stay in one column by hand: clang-format 14 counts the bytes of Cyrillic text as columns.
// clang-format off
inline void press_next(TForm1& form) { form.BitBtn1Click(); }          // "Далее"
inline void press_calculate(TForm1& form) { form.BitBtn2Click(); }     // "Просчитать"
inline void press_clear(TForm1& form) { form.BitBtn3Click(); }         // "Очистить"
inline void press_auto(TForm1& form) { form.BitBtn4Click(); }          // "Авто"
inline void press_stop(TForm1& form) { form.BitBtn5Click(); }          // "Стоп"
inline void press_exit(TForm1& form) { form.BitBtn6Click(); }          // "Выход"
inline void choose_open(TForm1& form) { form.N2Click(); }              // "Файл" / "Открыть"
inline void choose_save(TForm1& form) { form.N3Click(); }              // "Файл" / "Сохранить"
inline void choose_exit(TForm1& form) { form.N4Click(); }              // "Файл" / "Выход"
inline void choose_background_color(TForm1& form) { form.N6Click(); }  // "Опции" / "Цвет фона"
inline void choose_cell_color(TForm1& form) { form.N7Click(); }        // "Опции" / "Цвет клеток"
inline void choose_draw(TForm1& form) { form.N11Click(); }             // "Опции" / "Рисовать"
inline void choose_eraser(TForm1& form) { form.N12Click(); }           // "Опции" / "Ластик"
inline void choose_sizes(TForm1& form) { form.N13Click(); }            // "Опции" / "Размеры"
inline void choose_help(TForm1& form) { form.N9Click(); }              // "Помощь" / "Справка"
inline void choose_about(TForm1& form) { form.N10Click(); }            // "Помощь" / "О программе"
// clang-format on
