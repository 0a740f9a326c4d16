// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm5;

// The five windows of a run, created in the order Form1 .. Form5 (the globals point at them from
// their creation on) and destroyed in the reverse order, the globals reset to null. Form1 is the
// main window; the others are created hidden and do not keep the program running when Form1
// closes. The windows that act on the main window ("Будущее", "Размер") are given it. Every
// window gets the desktop's keyboard habits (adopt_keyboard_habits).
class Forms {
public:
    Forms();
    ~Forms();
    Forms(const Forms&) = delete;
    Forms& operator=(const Forms&) = delete;

private:
    std::unique_ptr<TForm1> form1_;
    std::unique_ptr<TForm2> form2_;
    std::unique_ptr<TForm3> form3_;
    std::unique_ptr<TForm4> form4_;
    std::unique_ptr<TForm5> form5_;
};
