// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/rule_window.h"

#include <algorithm>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "model/rule.h"
#include "patterns/rule.h"
#include "platform/language.h"
#include "windows/controls/dialogs.h"
#include "windows/controls/keyboard.h"
#include "windows/form_setup.h"

RuleWindow::RuleWindow(const life::World& world, std::function<void(const life::Rule&)> set_rule,
                       QWidget* parent)
    : QWidget(parent, Qt::Window), world_(world), set_rule_(std::move(set_rule)) {
    setWindowTitle(tr("Правило"));
    set_up_form(*this, {282, 356}, {220, 140}, Face::button);
    close_with_escape(*this);
    plain_height_ = height();
    CurrentLabel = new QLabel(this);
    CurrentLabel->setGeometry(12, 8, 250, 16);
    RuleBox = new QLineEdit(this);
    RuleBox->setGeometry(12, 28, 250, 21);
    KnownRules = new QListWidget(this);
    KnownRules->setGeometry(12, 56, 250, 180);
    for (const life::NamedRule& named : life::known_rules)
        KnownRules->addItem(QString::fromUtf8(life::localized(named.name, named.english_name)) +
                            QStringLiteral(" — ") + QString::fromUtf8(named.text));
    OkButton = new QPushButton(QStringLiteral("OK"), this);
    OkButton->setGeometry(88, 244, 105, 31);
    MessageLabel = new QLabel(this);
    MessageLabel->setGeometry(12, 280, 250, 44);
    MessageLabel->setWordWrap(true);
    MessageLabel->setStyleSheet(QStringLiteral("color: #a00000"));
    connect(KnownRules, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row < static_cast<int>(life::known_rules.size()))
            RuleBox->setText(QString::fromUtf8(life::known_rules[std::size_t(row)].text));
    });
    connect(KnownRules, &QListWidget::itemActivated, this, [this] { OkClick(); });
    connect(OkButton, &QPushButton::clicked, this, &RuleWindow::OkClick);
    connect(RuleBox, &QLineEdit::returnPressed, this, &RuleWindow::OkClick);
    show_current();
    adopt_keyboard_habits(*this);
}

QString RuleWindow::shown_rule() const {
    return tr("Сейчас: ") + QString::fromStdString(life::rule_text(world_.rule()));
}

void RuleWindow::follow_world() {
    if (CurrentLabel->text() != shown_rule())
        show_current();
}

void RuleWindow::show_current() {
    const QString rule = QString::fromStdString(life::rule_text(world_.rule()));
    CurrentLabel->setText(shown_rule());
    RuleBox->setText(rule);
    show_message(QString());
}

void RuleWindow::show_message(const QString& message) {
    constexpr int plain_label_height = 44;
    constexpr int bottom_margin = 8;
    MessageLabel->setText(breakable(message));
    const int needed = message.isEmpty() ? 0 : MessageLabel->heightForWidth(MessageLabel->width());
    MessageLabel->resize(MessageLabel->width(), std::max(plain_label_height, needed));
    setFixedHeight(std::max(plain_height_, MessageLabel->geometry().bottom() + 1 + bottom_margin));
}

void RuleWindow::OkClick() {
    const std::string text = RuleBox->text().toStdString();
    const life::RuleParse read = life::parse_rule(text);
    if (read.fault != life::RuleFault::none) {
        show_message(QString::fromStdString(life::rule_fault_message(text, read.fault)));
        return;
    }
    if (set_rule_)
        set_rule_(read.rule);
    show_current();
    hide();
}
