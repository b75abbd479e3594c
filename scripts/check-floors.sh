#!/usr/bin/env bash
# Fails when production code includes a header of a higher floor. Each folder uses only the
# folders below it; ecrseal/ stands apart: it includes nothing of the program and nothing of
# the program includes it. Tests may include any floor.
set -euo pipefail
cd "$(dirname "$0")/.."

# Lowest first.
floors=(platform shell store worksheets editchecks filing app)

declare -A level
for i in "${!floors[@]}"; do level[${floors[$i]}]=$i; done

offences=0
while IFS= read -r hit; do
  file=${hit%%:*}
  line=${hit#*:}
  line=${line#*:}
  from=${file%%/*}
  to=$(sed -E 's|^#include "([^/"]+)/.*|\1|' <<<"$line")
  [ "$from" = "$to" ] && continue
  if [ "$from" = ecrseal ] || [ "$to" = ecrseal ]; then
    ok=0
  elif [ -n "${level[$from]:-}" ] && [ -n "${level[$to]:-}" ]; then
    [ "${level[$to]}" -lt "${level[$from]}" ] && ok=1 || ok=0
  else
    continue # not a folder of the program (tests, Qt headers)
  fi
  if [ "$ok" = 0 ]; then
    echo "$hit"
    offences=$((offences + 1))
  fi
done < <(git ls-files -- "${floors[@]/%//}" ecrseal/ | grep -E '\.(cpp|h)$' |
         xargs grep -Hn -E '^#include "[^/"]+/')

if [ "$offences" -gt 0 ]; then
  echo "Includes above run up the floors (${floors[*]}; ecrseal/ apart)." >&2
  exit 1
fi
