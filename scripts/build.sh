#!/usr/bin/env bash
# Configures and builds the whole tree into ./build (extra cmake options may be passed).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
# Ninja keeps every processor busy to the build's end; a folder configured before with another
# generator keeps it.
generator=()
[ -f "$here/build/CMakeCache.txt" ] || generator=(-G Ninja)
cmake -S "$here" -B "$here/build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" \
  > /dev/null
cmake --build "$here/build" --parallel "$(nproc)"
