#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that the Debian package does not depend on the folder it is built in: the committed tree
# is cloned into folders of different names and depths, each clone is packaged with
# scripts/package.sh, and the .deb files must be identical byte for byte. Given the .deb that
# scripts/package.sh has just built in this tree, and the tree having no uncommitted change, that
# package stands for the first clone and only one more is built.
#   bash scripts/reproducible.sh [build-package/zhizn_VERSION_ARCH.deb]
set -euo pipefail
cd "$(dirname "$0")/.."

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# package CLONE_FOLDER: clones HEAD there, packages it and prints the .deb's path.
package() {
  git clone --quiet --no-hardlinks . "$1"
  (cd "$1" && bash scripts/package.sh >/dev/null)
  ls "$1"/build-package/zhizn_*.deb
}

if [ $# -ge 1 ] && [ -z "$(git status --porcelain --untracked-files=no)" ]; then
  first=$1
else
  first=$(package "$work/a/zhizn")
fi
second=$(package "$work/another/deeper/folder/zhizn-clone")

if cmp -s "$first" "$second"; then
  echo "reproducible: $(basename "$first") is the same from two folders"
  exit 0
fi
echo "reproducible: the packages built in two folders differ" >&2
mkdir "$work/x" "$work/y"
dpkg-deb -R "$first" "$work/x"
dpkg-deb -R "$second" "$work/y"
diff -r "$work/x" "$work/y" >&2 || true
exit 1
