#!/usr/bin/env bash
# Prints which groups of tests did not run and why, from the log the skipping tests wrote
# (tests/support/skip_group.h: one line "group: why (test)" a skip; the CI script adds a
# line for a pass it did not run). With CORVALE_REQUIRE_ALL=1 any such group is a failure.
# Usage: skipped-groups.sh LOG PASS-NAME
set -euo pipefail
log="$1"
pass="$2"
if [ ! -s "$log" ]; then
  echo "$pass: every group of tests ran."
  exit 0
fi
echo "$pass: these groups of tests did not run on this machine:"
# One line a group and reason, with the number of tests it kept from running.
sed -E 's/ \([^()]*\)$//' "$log" | sort | uniq -c |
  awk '{ count = $1; sub(/^ *[0-9]+ /, ""); print "  " $0 " (" count " test" (count > 1 ? "s" : "") ")" }'
if [ "${CORVALE_REQUIRE_ALL:-0}" = 1 ]; then
  echo "$pass: CORVALE_REQUIRE_ALL=1: every group must run here."
  exit 1
fi
