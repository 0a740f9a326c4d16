#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the map of the code in README.md against the #include lines: for every folder the map
# names, the folders after its arrow must be exactly those that its files include from (folders
# of the map only; tests, benchmarks and the like are not on it).
#
#   code_map.sh SOURCE_DIR
set -euo pipefail

root=${1:?usage: code_map.sh SOURCE_DIR}
readme="$root/README.md"
status=0

# The map's lines: "name/  ──> a/, b/" or "name/  ──> (nothing)".
map=$(grep -E '^[a-z]+/ +──> ' "$readme" || true)
[ -n "$map" ] || { echo "code_map: no map found in $readme" >&2; exit 1; }
folders=$(sed -E 's|^([a-z]+)/.*|\1|' <<<"$map" | sort -u)

while IFS= read -r line; do
  folder=$(sed -E 's|^([a-z]+)/.*|\1|' <<<"$line")
  claimed=$(sed -E 's|^[^>]*> *||; s|\(nothing\)||; s|[/,]| |g' <<<"$line" | tr ' ' '\n' |
    grep -v '^$' | sort -u || true)
  [ -d "$root/$folder" ] || { echo "code_map: $folder/ is on the map but not in the tree" >&2; status=1; continue; }
  included=$(grep -rhoE '^#include "[a-z]+/' "$root/$folder" --include='*.cpp' --include='*.h' |
    sed -E 's|#include "||; s|/$||' | sort -u | grep -vx "$folder" | grep -Fx "$folders" || true)
  if [ "$claimed" != "$included" ]; then
    echo "code_map: the map says $folder/ ──> $(echo $claimed), the includes say $(echo $included)" >&2
    status=1
  fi
done <<<"$map"

# Every folder of the map's kind that includes a mapped folder must be on the map itself.
for dir in "$root"/*/; do
  name=$(basename "$dir")
  grep -Fxq "$name" <<<"$folders" && continue
  case "$name" in tests | bench | fuzz | soak | build* | data | scripts) continue ;; esac
  if grep -rqE '^#include "(app|windows|board|model|patterns|platform|tools)/' "$dir" \
    --include='*.cpp' --include='*.h' 2>/dev/null; then
    echo "code_map: $name/ includes the program's folders but is not on the map" >&2
    status=1
  fi
done

[ "$status" -eq 0 ] && echo "code_map: the map's arrows match the includes"
exit "$status"
