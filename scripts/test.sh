#!/usr/bin/env bash
# Builds everything and runs every test. Windows are tested on Qt's offscreen platform, and
# again with real events on the xcb platform (label xcb; each test starts its own Xvfb).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/install-deps.sh"
"$here/scripts/check-format.sh"
"$here/scripts/check-floors.sh"
"$here/scripts/build.sh" -DCORVALE_WERROR=ON
echo "Built in ${SECONDS} s."
export QT_QPA_PLATFORM=offscreen
# Every test runs in a fixed time zone and locale, whatever the machine is set to.
export TZ=UTC LC_ALL=C.UTF-8
# A test this machine cannot run skips by group and notes why in this log; the summary below
# lists those groups (CORVALE_REQUIRE_ALL=1, as CI sets it, makes each such skip a failure).
export CORVALE_SKIPPED_LOG="$here/build/skipped-groups.txt"
: > "$CORVALE_SKIPPED_LOG"
cd "$here/build"
status=0
built=$SECONDS
ctest --output-on-failure --parallel "$(nproc)" --timeout 600 || status=$?
echo "Tests ran in $((SECONDS - built)) s."
"$here/scripts/skipped-groups.sh" "$CORVALE_SKIPPED_LOG" "Tests" || status=1
exit "$status"
