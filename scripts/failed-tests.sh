#!/usr/bin/env bash
# Prints, from a pass's ctest output, each failed test's name and the lines of its output
# that say what failed (a CI log keeps only its last lines, where this summary goes).
# Usage: failed-tests.sh LOG PASS-NAME
set -euo pipefail
log="$1"
pass="$2"
grep -E '^ *[0-9]+/[0-9]+ Test +#[0-9]+: .*\*\*\*' "$log" | grep -qv '\*\*\*Skipped' || exit 0
echo "$pass: these tests failed (with at most 8 lines of what each printed of its failure):"
# A failed test's output follows its result line up to the next test's line.
awk '
  /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / {
    inside = ($0 ~ /\*\*\*/ && $0 !~ /\*\*\*Skipped/); kept = 0
    if (inside) { sub(/ \.\.\.+ */, " "); sub(/^ *[0-9]+\/[0-9]+ Test +/, ""); print "  " $0 }
    next
  }
  /^ *Start +[0-9]+: / { next }
  inside && kept < 8 &&
  /Failure|FAILED|rror|Expected|Which is|Value of|Actual|timed out|Sanitizer|runtime error/ {
    print "    " substr($0, 1, 300); kept++
  }
' "$log"
