#!/usr/bin/env bash
# Runs the window tests that type through the X server (bare and under openbox) N times beside
# two busy loops per core, as a loaded machine meets a fast typist, and prints for each test how
# many of the runs it passed. Exits non-zero when any test failed a run.
#
#   scripts/stress.sh [runs] [test-regex]
#       (defaults: 50 runs; the type-ahead, button-key, opened- and closed-window, start-up and
#       box tests)
#
# The output of a run with a failure is kept in build/stress-logs/run-N.log.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
runs="${1:-50}"
regex="${2:-TypedAhead|ButtonKeys|UnansweredAlt|OpenedWindow|ClosedWindow|ProgramStart|KeysAfter|CommandBurst|EntryKept}"
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh" > /dev/null
export QT_QPA_PLATFORM=offscreen TZ=UTC LC_ALL=C.UTF-8

loops=()
stop_loops() { [ ${#loops[@]} -eq 0 ] || kill "${loops[@]}" 2> /dev/null || true; }
trap stop_loops EXIT
for _ in $(seq $((2 * $(nproc)))); do
  nice -n 5 bash -c 'while :; do :; done' &
  loops+=($!)
done

declare -A passed failed
log="$(mktemp)"
cd "$here/build"
rm -rf stress-logs
for run in $(seq "$runs"); do
  ctest -L xcb -R "$regex" --parallel "$(nproc)" --timeout 300 --output-on-failure > "$log" 2>&1 ||
    { mkdir -p stress-logs && cp "$log" "stress-logs/run-$run.log"; }
  # A row's name runs up to its dots (a parameterised one's with its "# GetParam() = ..." part).
  while IFS=$'\t' read -r name verdict; do
    if [ "$verdict" = Passed ]; then
      passed[$name]=$((${passed[$name]:-0} + 1))
    else
      failed[$name]=$((${failed[$name]:-0} + 1))
    fi
  done < <(perl -ne 'print "$1\t$2\n" if /Test +#\d+: (.+?) \.{3,}\**\s*(\w+)/' "$log")
  echo "run $run of $runs: $(grep -cE 'Test +#[0-9]+: .* Passed' "$log") passed," \
       "$(grep -cE 'Test +#[0-9]+: .*(Failed|Timeout|Exception)' "$log") failed"
done
rm -f "$log"

status=0
while IFS= read -r name; do
  echo "$name: ${passed[$name]:-0} of $runs passed"
  [ "${failed[$name]:-0}" -eq 0 ] || status=1
done < <(printf '%s\n' "${!passed[@]}" "${!failed[@]}" | sort -u)
exit "$status"
