#!/usr/bin/env bash
# Builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer and runs them: the
# engine's, the window tests on Qt's offscreen platform, and the window tests with real
# events on the xcb platform (label xcb; each starts its own Xvfb). With the argument
# "offscreen", the engine's tests and the offscreen window tests alone are built and run; with
# "engine", the engine's alone (what CI runs).
# A second argument "build" only builds; "test" only runs what an earlier "build" built.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
scope="${1:-all}"
step="${2:-both}"
"$here/scripts/install-deps.sh"
generator=()
[ -f "$here/build-sanitize/CMakeCache.txt" ] || generator=(-G Ninja)
cmake -S "$here" -B "$here/build-sanitize" "${generator[@]}" -DCMAKE_BUILD_TYPE=Debug \
      -DCORVALE_SANITIZE=ON -DCORVALE_WERROR=ON > /dev/null
case "$scope" in
  engine) targets=(--target engine_tests); labels="engine" ;;
  offscreen) targets=(--target engine_tests window_tests); labels="engine|windows" ;;
  *) targets=(); labels="engine|windows|xcb" ;;
esac
if [ "$step" != test ]; then
  cmake --build "$here/build-sanitize" --parallel "$(nproc)" "${targets[@]}"
fi
[ "$step" = build ] && exit 0
export QT_QPA_PLATFORM=offscreen
# Every test runs in a fixed time zone and locale, whatever the machine is set to.
export TZ=UTC LC_ALL=C.UTF-8
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export CORVALE_SKIPPED_LOG="$here/build-sanitize/skipped-groups.txt"
: > "$CORVALE_SKIPPED_LOG"
cd "$here/build-sanitize"
# The xcb tests on a bare server only: their runs under the window manager add no checks of
# memory, only time. Nor the kill-point runs (label kill-points), which start the action anew
# from a fresh process at each point: the ordinary pass runs them all, and under the sanitizers
# they took half the pass's time while adding little to what the engine's own tests check of
# the same code.
status=0
ctest --output-on-failure --parallel "$(nproc)" --timeout 600 -L "$labels" \
      -LE "openbox|kill-points" || status=$?
"$here/scripts/skipped-groups.sh" "$CORVALE_SKIPPED_LOG" "Sanitizer pass" || status=1
exit "$status"
