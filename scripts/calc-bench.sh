#!/usr/bin/env bash
# Times Calculate Entire CRF, the calculation and both edit-check runs, in this tree's program
# and in the program as it was at REV, side by side on the same COUNT corpus reports: the two
# programs (tests/corpus/corpus_calc_bench.cpp, built by scripts/build-with-rev.sh) take
# turns, round by round, the first of each round alternating, each on a fresh copy of the
# reports REV's program made (those it opens). Prints every round's figures, each side's
# median and the ratio of this tree's median to REV's. It asserts nothing: the figures are for
# reading.
#
#   scripts/calc-bench.sh [REV] [COUNT] [ROUNDS]   (defaults: 04c599e, 40 reports, 5 rounds)
#
# Run it on a machine that is otherwise idle; CORVALE_BUILD_JOBS limits the builds' jobs.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
rev="${1:-04c599e}"
count="${2:-40}"
rounds="${3:-5}"
first=1001
"$here/scripts/install-deps.sh"
old="$("$here/scripts/build-with-rev.sh" "$rev" corpus_calc_bench)"
commit="${old##*/corpus-}"
export QT_QPA_PLATFORM=offscreen TZ=UTC LC_ALL=C.UTF-8
declare -A program=([old]="$old/build/bin/corpus_calc_bench"
                    [new]="$here/build/bin/corpus_calc_bench")
# In memory where the machine has it, as the corpus tests: on a disk the waits for it would
# outweigh the calculation and vary with other programs' writes.
shm=/tmp
[ -d /dev/shm ] && shm=/dev/shm
work="$(mktemp -d "${TMPDIR:-$shm}/corvale-calc-bench-XXXXXX")"
trap 'rm -rf "$work"' EXIT
echo "calc-bench: $count reports from seed $first, made by $rev ($commit)"
"${program[old]}" make "$work/made" "$first" "$count"
# Each run times fresh copies of the reports as made: a calculated report is no longer the same
# work, and some of them the earlier program's Calculate leaves in a state it refuses to open.
timed_run() {
  rm -rf "${work:?}/$1"
  cp -r "$work/made" "$work/$1"
  "${program[$1]}" time "$work/$1"
}
# Untimed: the programs and the reports read once.
for side in old new; do timed_run "$side" > /dev/null; done
declare -A times=([old]="" [new]="")
for ((round = 1; round <= rounds; round++)); do
  order=(old new)
  ((round % 2)) || order=(new old)
  declare -A now=()
  for side in "${order[@]}"; do
    now[$side]="$(timed_run "$side")"
    times[$side]+="${now[$side]} "
  done
  echo "round $round: $rev ${now[old]} ms, this tree ${now[new]} ms"
done
median() { tr ' ' '\n' <<< "$1" | grep . | sort -g | awk '{v[NR] = $1} END {
  print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
old_median="$(median "${times[old]}")"
new_median="$(median "${times[new]}")"
echo "median: $rev $old_median ms, this tree $new_median ms"
awk -v old="$old_median" -v new="$new_median" \
  'BEGIN { printf "ratio (this tree / %s): %.3f\n", "'"$rev"'", new / old }'
