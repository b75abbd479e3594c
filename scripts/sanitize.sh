#!/usr/bin/env bash
# Builds the engine's tests with AddressSanitizer and UndefinedBehaviorSanitizer and runs
# them (the window tests are left to the ordinary pass).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/install-deps.sh"
cmake -S "$here" -B "$here/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DCORVALE_SANITIZE=ON \
      -DCORVALE_WERROR=ON > /dev/null
cmake --build "$here/build-sanitize" --parallel "$(nproc)" --target engine_tests
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
cd "$here/build-sanitize"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600 -L engine
