#!/usr/bin/env bash
# Configures and builds the whole tree into ./build (extra cmake options may be passed).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" > /dev/null
cmake --build "$here/build" --parallel "$(nproc)"
