# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package of the program, built by `cpack -G DEB` (scripts/package.sh). Library
# dependencies are computed from the binary with dpkg-shlibdeps; the Qt platform plugins are
# loaded at run time, so they are named here. The maintainer is the one who signs the latest
# entry of data/changelog.
file(STRINGS ${PROJECT_SOURCE_DIR}/data/changelog life_signatures REGEX "^ -- ")
list(GET life_signatures 0 life_signature)
string(REGEX REPLACE "^ -- (.*>)  .*$" "\\1" life_maintainer "${life_signature}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zhizn)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Game of Life on a board of square cells")
# CPack puts the summary first and indents every line of this text itself.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Zhizn (Russian for life) plays the Game of Life on a bounded board of
square cells. Paint a pattern with the pointer, step it one generation at a
time, let it run by itself at one of eleven speeds, or compute many
generations ahead in one go. The window shows the number of live cells, the
generation and the age of the cell under the pointer.
.
Every command can be undone and redone, and a run can step back one
generation at a time or go back to its start. A selection tool marks part of
the board to move, cut, copy, delete, turn or mirror; patterns go to and come
from the clipboard as text. Any Life-like rule can be chosen (B3/S23,
HighLife, Day and Night, Seeds and others), and the board's edges are either
dead or joined into a torus. Patterns are opened from the program's own
files, RLE files of any Life-like rule, plaintext and Life 1.05/1.06 files,
and from a library of classic patterns; they are saved as the program's own
files, RLE or plaintext. A View menu holds the commands that change how the
board is shown. The windows are in Russian.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${life_maintainer}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-dejavu-core")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The program is stripped as Debian's own tools strip it: symbols, and the compiler's .comment
# and .note sections.
set(CPACK_STRIP_FILES OFF)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging_strip.cmake)
set(CPACK_THREADS 0)
include(CPack)
