// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/population_window.h"

#include <algorithm>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QSaveFile>
#include <QTimer>
#include <QVBoxLayout>

#include "board/axis_ticks.h"
#include "board/history.h"
#include "board/population_record.h"
#include "platform/file_error.h"
#include "platform/text_file.h"
#include "windows/controls/error_handler.h"
#include "windows/controls/keyboard.h"
#include "windows/controls/line_chart.h"
#include "windows/controls/timer.h"

namespace {

constexpr int follow_milliseconds = 200;

// The generation axis spans at least this many, so that a short run has whole labels.
constexpr double shortest_axis = 10;

// The log scale cannot show 0: a count of 0 is drawn at its bottom.
constexpr double log_floor = 0.5;

}  // namespace

PopulationWindow::PopulationWindow(life::History& history, const Timer& timer,
                                   std::function<Dialogs&()> dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window), history_(history), timer_(timer), dialogs_(std::move(dialogs)) {
    setWindowTitle(tr("Численность"));
    resize(720, 460);
    Chart = new LineChart(this);
    PopulationLine = Chart->add_line(tr("Численность"), QColor(0x20, 0x9f, 0xdf));
    BirthsLine = Chart->add_line(tr("Рождения"), QColor(0x99, 0xca, 0x53));
    DeathsLine = Chart->add_line(tr("Смерти"), QColor(0xf6, 0xa6, 0x25));
    LogScale = new QCheckBox(tr("Логарифмическая шкала"), this);
    SaveCsvButton = new QPushButton(tr("Сохранить CSV…"), this);
    SavePngButton = new QPushButton(tr("Сохранить PNG…"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(LogScale);
    buttons->addStretch();
    buttons->addWidget(SaveCsvButton);
    buttons->addWidget(SavePngButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Chart);
    layout->addLayout(buttons);
    follower_ = new QTimer(this);
    follower_->setInterval(follow_milliseconds);
    connect(follower_, &QTimer::timeout, this, &PopulationWindow::follow);
    connect(LogScale, &QCheckBox::toggled, this, [this] { set_scale(); });
    connect(SaveCsvButton, &QPushButton::clicked, this, &PopulationWindow::SaveCsvClick);
    connect(SavePngButton, &QPushButton::clicked, this, &PopulationWindow::SavePngClick);
    set_scale();
    adopt_keyboard_habits(*this);
}

void PopulationWindow::follow() {
    // Inside a calculation the record runs ahead of the board's generation number until the
    // calculation ends: it is read again then.
    if (history_.is_open() && !timer_.enabled())
        return;
    const life::PopulationRecord& record = history_.population();
    if (record.revision() == shown_revision_ && record.size() == shown_size_ &&
        record.first_generation() == shown_first_)
        return;
    shown_revision_ = record.revision();
    shown_size_ = record.size();
    shown_first_ = record.first_generation();
    rebuild();
}

// Every point again, from at most max_points evenly spaced generations (the last always).
void PopulationWindow::rebuild() {
    const life::PopulationRecord& record = history_.population();
    const std::size_t n = record.size();
    const std::size_t stride = std::max<std::size_t>(1, (n + max_points - 1) / max_points);
    const double floor = LogScale->isChecked() ? log_floor : 0;
    QList<QPointF> population, births, deaths;
    highest_ = 1;
    const auto add = [&](std::size_t i) {
        const double g =
            static_cast<double>(record.first_generation() + static_cast<std::int64_t>(i));
        const life::PopulationEntry& e = record[i];
        population.append({g, std::max<double>(e.population, floor)});
        births.append({g, std::max<double>(e.births, floor)});
        deaths.append({g, std::max<double>(e.deaths, floor)});
        highest_ = std::max<double>({highest_, static_cast<double>(e.population),
                                     static_cast<double>(e.births), static_cast<double>(e.deaths)});
    };
    for (std::size_t i = 0; i < n; i += stride)
        add(i);
    if (n > 0 && (n - 1) % stride != 0)
        add(n - 1);
    PopulationLine->replace(population);
    BirthsLine->replace(births);
    DeathsLine->replace(deaths);
    const double first = static_cast<double>(record.first_generation());
    const life::AxisTicks x = life::whole_ticks(
        first, first + std::max(shortest_axis, static_cast<double>(n) - 1), most_linear_steps);
    Chart->set_horizontal(static_cast<double>(x.first), static_cast<double>(x.last),
                          tr("Поколение"));
    if (LogScale->isChecked()) {
        Chart->set_vertical(log_floor, highest_ * 2, ChartScale::logarithmic, tr("Клеток"));
    } else {
        const life::AxisTicks y = life::whole_ticks(0, highest_ * 1.05, most_linear_steps);
        Chart->set_vertical(static_cast<double>(y.first), static_cast<double>(y.last),
                            ChartScale::linear, tr("Клеток"));
    }
    Chart->update();
}

void PopulationWindow::set_scale() {
    shown_revision_ = ~std::uint64_t{0};
    follow();
}

void PopulationWindow::SaveCsvClick() {
    if (!dialogs_().execute_save(csv_dialog_))
        return;
    const std::string csv = life::population_csv(history_.population());
    run_guarded(dialogs_(), [&] {
        life::real_file_system().write_all(csv_dialog_.file_name.toStdString(), csv);
    });
}

void PopulationWindow::SavePngClick() {
    if (!dialogs_().execute_save(png_dialog_))
        return;
    QSaveFile file(png_dialog_.file_name);
    const bool saved =
        file.open(QIODevice::WriteOnly) && Chart->grab().save(&file, "PNG") && file.commit();
    if (!saved)
        dialogs_().show_message({tr("Ошибка"),
                                 tr("Не удалось записать файл ") + png_dialog_.file_name,
                                 QMessageBox::Critical});
}

void PopulationWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PopulationWindow::showEvent(QShowEvent* event) {
    follow();
    follower_->start();
    QWidget::showEvent(event);
}

void PopulationWindow::hideEvent(QHideEvent* event) {
    follower_->stop();
    QWidget::hideEvent(event);
}
