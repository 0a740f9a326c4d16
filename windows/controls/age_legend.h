// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include "board/age_colours.h"

// The legend of the age colours: a small panel listing, for each of the 32 age bands, its colour
// and the first age it holds. It lets pointer events through to whatever lies under it, so it can
// sit over the board. set_ramp gives it the colours (0x00BBGGRR).
class AgeLegend : public QWidget {
    Q_OBJECT
public:
    explicit AgeLegend(QWidget* parent);
    void set_ramp(const life::AgeRamp& ramp);
    const life::AgeRamp& ramp() const { return ramp_; }
    // The size it draws itself at.
    static QSize panel_size();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    life::AgeRamp ramp_{};
};
