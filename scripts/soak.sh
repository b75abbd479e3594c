#!/usr/bin/env bash
# Plays a long soak: a seeded random walk through the program's commands, worksheet windows
# and typing on a real display (tests/app/soak_driver.h), its keys and clicks given through
# the X server, some commands pressed while another runs, checking after every step that the
# program lives, that no command ran inside another and that every entry is in the file it
# belongs to. The test command plays a short run of the same test; a failing run prints its
# seed and its steps, and the same arguments play them again.
#
#   scripts/soak.sh [steps] [seed]      (defaults: 2000 steps, a seed taken from the clock)
#
# CORVALE_SOAK_SANITIZE=1 plays it on the sanitizer build (build-sanitize, as
# scripts/sanitize.sh makes it); CORVALE_TEST_WM=openbox plays it under the window manager.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
steps="${1:-2000}"
seed="${2:-$(($(date +%s) % 1000000))}"
"$here/scripts/install-deps.sh"
if [ "${CORVALE_SOAK_SANITIZE:-0}" = 1 ]; then
  build="$here/build-sanitize"
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCORVALE_SANITIZE=ON \
        -DCORVALE_WERROR=ON > /dev/null
  export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
  export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
else
  build="$here/build"
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
fi
cmake --build "$build" --parallel "$(nproc)" --target soak_xcb_tests
export QT_QPA_PLATFORM=xcb TZ=UTC LC_ALL=C.UTF-8
export CORVALE_SOAK_STEPS="$steps" CORVALE_SOAK_SEED="$seed"
echo "soak: $steps steps, seed $seed (replay: scripts/soak.sh $steps $seed)"
exec "$build/bin/soak_xcb_tests"
