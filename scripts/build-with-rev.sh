#!/usr/bin/env bash
# Builds TARGET twice, as the program was at REV and as it is in this tree, for the scripts
# that compare the two (corpus.sh, calc-bench.sh); prints the folder of REV's side,
# build/corpus-COMMIT, whose build/bin holds REV's program.
#
#   scripts/build-with-rev.sh REV TARGET
#
# REV's sources are exported into build/corpus-COMMIT/src once, with this tree's tests/corpus
# copied in on every call: both sides build TARGET from the same test sources, each against its
# own library. CORVALE_BUILD_JOBS sets the parallel jobs of the builds (one a processor).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
rev="$1"
target="$2"
jobs="${CORVALE_BUILD_JOBS:-$(nproc)}"
commit="$(git -C "$here" rev-parse --short "$rev^{commit}")"
old="$here/build/corpus-$commit"
if [ ! -f "$old/src/CMakeLists.txt" ]; then
  rm -rf "$old/src"
  mkdir -p "$old/src"
  git -C "$here" archive "$commit" | tar -x -C "$old/src"
fi
rm -rf "$old/src/tests/corpus"
cp -r "$here/tests/corpus" "$old/src/tests/corpus"
grep -qx 'add_subdirectory(corpus)' "$old/src/tests/CMakeLists.txt" ||
  echo 'add_subdirectory(corpus)' >> "$old/src/tests/CMakeLists.txt"
launcher=()
command -v ccache > /dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
{
  cmake -S "$old/src" -B "$old/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" > /dev/null
  cmake --build "$old/build" --parallel "$jobs" --target "$target"
  cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
  cmake --build "$here/build" --parallel "$jobs" --target "$target"
} >&2
echo "$old"
