#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package of the program from this source tree in build-package/ and prints the
# path of the .deb. Installs what building and packaging need first, builds with the compiler and
# linker flags Debian's packages are built with (dpkg-buildflags: hardening included), and fails
# rather than leave a package that would not run where it is installed.
#   bash scripts/package.sh
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh package
# CPack packs without file or dpkg-shlibdeps with only a warning, and the package then names
# none of the libraries the program needs.
for tool in dpkg-buildflags dpkg-shlibdeps file strip gzip; do
  command -v "$tool" >/dev/null 2>&1 || { echo "package.sh: $tool is missing" >&2; exit 1; }
done

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# Every time stamp in the package (the archive members, the files' dates) is the date of the latest
# changelog entry, as Debian's own builds take it, so that a build does not depend on when it ran.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(date -d "$(sed -n 's/^ -- .*>  //p' data/changelog | head -1)" +%s)
  export SOURCE_DATE_EPOCH
fi
# CMake reads no CPPFLAGS, so the preprocessor's flags (fortification) go with the compiler's.
CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=None -DLIFE_TESTS=OFF -DLIFE_SOURCE_LIBRARY=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr "-DCMAKE_CXX_FLAGS=$CXXFLAGS" "-DCMAKE_EXE_LINKER_FLAGS=$LDFLAGS" \
  >/dev/null
cmake --build build-package -j "$(nproc)"
(cd build-package && cpack -G DEB >/dev/null)
deb=$(ls -t build-package/zhizn_*.deb | head -1)

depends=$(dpkg-deb --field "$deb" Depends)
if ! grep -q "libqt6widgets6" <<<"$depends"; then
  echo "package.sh: $deb names no Qt library among its dependencies ($depends)" >&2
  rm -f "$deb"
  exit 1
fi
echo "Built $deb"
echo "Install it as root (or with sudo): apt install ./$deb"
