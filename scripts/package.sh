#!/usr/bin/env bash
# Builds the Debian package of the program from this source tree in build-package/ and prints the
# path of the .deb. Installs what building needs first.
#   bash scripts/package.sh
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh run
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DLIFE_TESTS=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build build-package -j "$(nproc)"
(cd build-package && cpack -G DEB >/dev/null)
deb=$(ls -t build-package/zhizn_*.deb | head -1)
echo "Built $deb"
echo "Install it with: sudo apt install ./$deb"
