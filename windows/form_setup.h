// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QPoint>
#include <QSize>

class QLabel;
class QPlainTextEdit;
class QRect;
class QWidget;

// The look and the window behaviour that the four secondary windows share.

// Which system colour fills a window's background.
enum class Face { button, highlight };

// The client size that gives `outer` with a classic frame: 4 pixels at the sides and the bottom,
// 23 at the top with the title bar. Controls are placed in client coordinates, so they keep their
// positions whatever frame the window manager really draws.
QSize client_for_outer(QSize outer);

// The windows' font family, bold, at the given character height in pixels.
QFont bold_font(int pixel_size);

// Makes `form` a secondary window: fixed client size (minimum = maximum), its frame placed at
// `position` on the screen, the common look with the background of `face`. The window stays
// hidden until a command shows it; closing it only hides it (it is never deleted on close) and
// does not end the program.
void set_up_form(QWidget& form, QSize outer, QPoint position, Face face);

// Escape closes (hides) `window` when the control with the focus has no use for the key, as it
// closes a dialog. For the windows that do not take Escape for anything else.
void close_with_escape(QWidget& window);

enum class Border { none, sunken };
enum class VerticalBar { none, always };

// A read-only multi-line text box on `parent` at `geometry` (client coordinates): its text can be
// selected and copied but not changed, it has the window colour behind it, and long lines wrap at
// its right edge. It has no horizontal scroll bar; Tab moves the focus on.
QPlainTextEdit* make_memo(QWidget& parent, const QRect& geometry, Border border, VerticalBar bar);

// Places a label at its design rectangle, widened to its text where the font in use is wider
// than the one the layout was drawn for, so that the prompt is never cut off.
void place_label(QLabel& label, const QRect& design);
