#!/usr/bin/env bash
# Kills Close (or New) with SIGKILL at its system calls, one kill point a run, and checks each
# time what the folder holds. Close: the report opens afterwards under its name with every
# committed row (and the next Close and Open go well). New: a report under its name is whole,
# and the next New in the folder leaves the report alone in it, no hidden temporary file of
# the killed run beside it. The calls that change the folder or bring files to the disk are
# all tried; the others are sampled evenly so that at most CORVALE_KILL_POINTS runs (default
# 1000) are made. Usage: close_kill_points.sh DRIVER [close|new]
set -euo pipefail
driver="$1"
action="${2:-close}"
limit="${CORVALE_KILL_POINTS:-1000}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/good"
if [ "$action" = close ]; then
  "$driver" prepare "$work/good/TEST.CRF"
fi

# One traced run: each system call after the marker is a kill point "name count", the count
# being the call's number among the calls of that name since the program started.
cp -r "$work/good" "$work/traced"
strace -f -qq -o "$work/trace.txt" "$driver" "$action" "$work/traced/TEST.CRF"
awk '
  { line = $0; sub(/^[0-9]+ +/, "", line)
    if (line !~ /^[a-z0-9_]+\(/) next
    name = line; sub(/\(.*/, "", name)
    seen[name]++
    if ($0 ~ /corvale-action-starts/) { started = 1; next }
    if (started) print name, seen[name] }' "$work/trace.txt" > "$work/points.txt"
key='^(rename|renameat|renameat2|unlink|unlinkat|fsync|fdatasync|ftruncate|openat|close) '
grep -E "$key" "$work/points.txt" > "$work/chosen.txt" || true
others="$(grep -cvE "$key" "$work/points.txt" || true)"
room=$((limit - $(wc -l < "$work/chosen.txt")))
if [ "$room" -gt 0 ] && [ "$others" -gt 0 ]; then
  step=$(((others + room - 1) / room))
  grep -vE "$key" "$work/points.txt" | awk -v step="$step" 'NR % step == 0' >> "$work/chosen.txt"
fi
echo "$action makes $(wc -l < "$work/points.txt") system calls; killing it at $(wc -l < "$work/chosen.txt") of them."

failed=0
while read -r name count; do
  rm -rf "$work/run"
  cp -r "$work/good" "$work/run"
  # strace ends by the tracee's signal; the group keeps the shell's note of it quiet.
  { strace -f -qq -o /dev/null -e trace="$name" -e inject="$name":signal=SIGKILL:when="$count" \
      "$driver" "$action" "$work/run/TEST.CRF"; } > /dev/null 2>&1 || true
  if ! "$driver" "check-$action" "$work/run/TEST.CRF" 2> "$work/why.txt"; then
    echo "Killed at $name #$count: $(cat "$work/why.txt"); the folder held: $(ls -A "$work/run")"
    failed=1
  fi
done < "$work/chosen.txt"
exit "$failed"
