#!/usr/bin/env bash
# Runs a larger results corpus (tests/corpus): COUNT seeded reports, each made, calculated,
# edit-checked twice, written as ECR records and printed, recorded with the program as it
# was at REV and compared with this tree's program. The test command runs the seeds whose
# recordings lie in tests/corpus/data; these seeds start past them.
#
#   scripts/corpus.sh [COUNT] [REV] [FIRST]   (defaults: 500 seeds, HEAD, seed 1001)
#
# REV's program is built in build/corpus-REV with this tree's tests/corpus
# (scripts/build-with-rev.sh) and run to record (build/corpus-REV/recorded); then this
# tree's corpus_tests compares. A difference prints the seed and the first differing cell, record or line with
# both values. Against 04c599e, where the test command's recordings come from, the
# differences listed in tests/corpus/data/intended.txt are expected.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
count="${1:-500}"
rev="${2:-HEAD}"
first="${3:-1001}"
last=$((first + count - 1))
"$here/scripts/install-deps.sh"
old="$("$here/scripts/build-with-rev.sh" "$rev" corpus_tests)"
commit="${old##*/corpus-}"
export QT_QPA_PLATFORM=offscreen TZ=UTC LC_ALL=C.UTF-8
export CORVALE_CORPUS_SEEDS="$first-$last" CORVALE_CORPUS_DATA="$old/recorded/$first-$last"
mkdir -p "$CORVALE_CORPUS_DATA"
shards="$(nproc)"
# Each binary runs its share of the seeds (GoogleTest's sharding), one share a core.
run_shards() {
  local binary="$1" status=0 shard
  local pids=()
  for ((shard = 0; shard < shards; shard++)); do
    GTEST_TOTAL_SHARDS="$shards" GTEST_SHARD_INDEX="$shard" "$binary" --gtest_brief=1 \
      > "$CORVALE_CORPUS_DATA/../shard-$shard.log" 2>&1 &
    pids+=("$!")
  done
  for pid in "${pids[@]}"; do wait "$pid" || status=1; done
  return "$status"
}
echo "corpus: recording seeds $first-$last with $rev ($commit)"
if ! CORVALE_CORPUS_RECORD=1 run_shards "$old/build/bin/corpus_tests"; then
  cat "$CORVALE_CORPUS_DATA"/../shard-*.log
  echo "corpus: recording with $rev failed" >&2
  exit 1
fi
echo "corpus: comparing this tree's results"
status=0
run_shards "$here/build/bin/corpus_tests" || status=$?
grep -h -A2 '^seed ' "$CORVALE_CORPUS_DATA"/../shard-*.log || true
differing="$(cat "$CORVALE_CORPUS_DATA"/../shard-*.log | grep -c "^seed " || true)"
echo "corpus: $differing of $count reports differ from $rev ($commit)"
exit "$status"
