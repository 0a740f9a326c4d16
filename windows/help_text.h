// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

// The rules of the game as the Help window shows them: a fixed Russian text of 59 lines of at
// most 71 characters, paragraphs separated by empty lines.
QStringList help_lines();
