// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/forms.h"

#include "windows/Unit1.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"
#include "windows/Unit4.h"
#include "windows/Unit5.h"
#include "windows/controls/keyboard.h"

namespace {

template <typename Form, typename... Arguments>
std::unique_ptr<Form> create_secondary(Form*& global, Arguments&... arguments) {
    auto form = std::make_unique<Form>(arguments...);
    global = form.get();
    return form;
}

}  // namespace

Forms::Forms() {
    form1_ = std::make_unique<TForm1>();
    form2_ = create_secondary(Form2, *form1_);
    form3_ = create_secondary(Form3, *form1_);
    form4_ = create_secondary(Form4);
    form5_ = create_secondary(Form5);
    for (QWidget* form :
         {static_cast<QWidget*>(Form1), static_cast<QWidget*>(Form2), static_cast<QWidget*>(Form3),
          static_cast<QWidget*>(Form4), static_cast<QWidget*>(Form5)})
        adopt_keyboard_habits(*form);
}

Forms::~Forms() {
    form5_.reset();
    Form5 = nullptr;
    form4_.reset();
    Form4 = nullptr;
    form3_.reset();
    Form3 = nullptr;
    form2_.reset();
    Form2 = nullptr;
    form1_.reset();
}
