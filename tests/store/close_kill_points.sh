#!/usr/bin/env bash
# Kills Close (or New, or another driver's action such as the ECR build) with SIGKILL at its
# system calls, one kill point a run, and checks each time what the folder holds with the
# driver's check-ACTION. Close: the report opens afterwards under its name with every
# committed row, and the next Close and Open go well and leave the report alone in its folder.
# New: a report under its name is whole, and the next New in the folder leaves the report
# alone in it, no hidden temporary file of the killed run beside it. Every action but New
# starts from a report the driver prepares. The renames, links and syncs are all tried; the
# calls that open, close or remove files, then the others, are sampled evenly so that at
# most CORVALE_KILL_POINTS runs (default 1000) are made. A point counts only when the run died of SIGKILL there: the
# call counts of a traced run and of an injected one can differ, and a point past the real
# count lets the action finish, which proves nothing; fewer kills than half the chosen points
# fail. CORVALE_KILL_COUNT_SHIFT (default 0) is added to every count, so that a test can aim
# every point past the count and see that fail. CORVALE_INJECT (default signal=SIGKILL) is
# what strace does at the point: with error=EIO (or another error) the call fails instead, the
# point counts when strace injected it, and the action, which then runs to its end, must end
# well by its own judgement too (exit status 0). With signal=SIGUSR1 (any signal but SIGKILL)
# the driver's own handler acts at the point (the ECR driver pulls its medium there): the point
# counts when the signal came, and the action must end well by its own judgement. A driver
# whose prepare-ACTION exits with 77 cannot run the action here: the script exits 77 (a skip).
# Usage: close_kill_points.sh DRIVER [ACTION]
# (close, new, or the driver's own action). With CORVALE_KILL_PRELOAD, every run of the driver
# has that library preloaded (flock_refused: a folder whose file system refuses locks).
set -euo pipefail
driver="$1"
if [ -n "${CORVALE_KILL_PRELOAD:-}" ]; then
  # The sanitizers' runtime need not come first: the preloaded library is plain.
  driver_run=(env "LD_PRELOAD=$CORVALE_KILL_PRELOAD"
    "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" "$driver")
else
  driver_run=("$driver")
fi
action="${2:-close}"
limit="${CORVALE_KILL_POINTS:-1000}"
shift_by="${CORVALE_KILL_COUNT_SHIFT:-0}"
inject="${CORVALE_INJECT:-signal=SIGKILL}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/good"
# A driver may prepare an action its own way (prepare-ACTION); exit status 2 means it has none.
if [ "$action" != new ]; then
  status=0
  "${driver_run[@]}" "prepare-$action" "$work/good/TEST.CRF" || status=$?
  if [ "$status" -eq 2 ]; then
    "${driver_run[@]}" prepare "$work/good/TEST.CRF"
  elif [ "$status" -eq 77 ]; then
    exit 77
  elif [ "$status" -ne 0 ]; then
    exit 1
  fi
fi

# One traced run: each system call after the marker is a kill point "name count", the count
# being the call's number among the calls of that name since the program started. A driver
# that aims at a part of its action marks where each stretch of points begins and pauses.
cp -r "$work/good" "$work/traced"
strace -f -qq -o "$work/trace.txt" "${driver_run[@]}" "$action" "$work/traced/TEST.CRF"
awk '
  { line = $0; sub(/^[0-9]+ +/, "", line)
    if (line !~ /^[a-z0-9_]+\(/) next
    name = line; sub(/\(.*/, "", name)
    seen[name]++
    if ($0 ~ /corvale-action-starts/) { started = 1; next }
    if ($0 ~ /corvale-action-pauses/) { started = 0; next }
    if (started) print name, seen[name] }' "$work/trace.txt" > "$work/points.txt"
# CORVALE_POINT_CALLS (a pattern of call names, such as "fsync|rename") keeps only those points.
if [ -n "${CORVALE_POINT_CALLS:-}" ]; then
  grep -E "^(${CORVALE_POINT_CALLS}) " "$work/points.txt" > "$work/only.txt" || true
  mv "$work/only.txt" "$work/points.txt"
fi
# Adds to the chosen points an even sample of the lines on stdin, as many as room is left.
add_sample() {
  local lines room step
  lines="$(cat)"
  room=$((limit - $(wc -l < "$work/chosen.txt")))
  [ -n "$lines" ] && [ "$room" -gt 0 ] || return 0
  step=$((($(wc -l <<< "$lines") + room - 1) / room))
  awk -v step="$step" 'NR % step == 0' <<< "$lines" >> "$work/chosen.txt"
}
# Renames, links and syncs are always tried (and writes and removals where calls fail rather
# than being killed); then opening, closing and removing files; then the rest.
must='^(rename|renameat|renameat2|link|linkat|fsync|fdatasync|ftruncate) '
files='^(unlink|unlinkat|openat|close) '
# A call made to fail must fail at every write and removal too.
if [ "$inject" != signal=SIGKILL ]; then
  must='^(rename|renameat|renameat2|link|linkat|fsync|fdatasync|ftruncate|write|pwrite64|unlink|unlinkat) '
fi
grep -E "$must" "$work/points.txt" > "$work/chosen.txt" || true
{ grep -E "$files" "$work/points.txt" || true; } | add_sample
{ grep -vE "$must|$files" "$work/points.txt" || true; } | add_sample
# CORVALE_KILL_SHARD=K/N keeps every N-th chosen point from the K-th (1 to N), so that a long
# run is split into tests that each end well within their time.
if [ -n "${CORVALE_KILL_SHARD:-}" ]; then
  awk -v k="${CORVALE_KILL_SHARD%/*}" -v n="${CORVALE_KILL_SHARD#*/}" '(NR - k) % n == 0' \
    "$work/chosen.txt" > "$work/shard.txt"
  mv "$work/shard.txt" "$work/chosen.txt"
fi
echo "$action makes $(wc -l < "$work/points.txt") system calls; killing it at $(wc -l < "$work/chosen.txt") of them."

failed=0
killed=0
chosen=$(wc -l < "$work/chosen.txt")
while read -r name count; do
  rm -rf "$work/run"
  cp -r "$work/good" "$work/run"
  # strace ends by the tracee's signal; the group keeps the shell's note of it quiet. Its own
  # output (exits and signals beside the one call traced) says whether the kill landed.
  status=0
  { strace -f -q -o "$work/kill.txt" -e trace="$name" \
      -e inject="$name":"$inject":when="$((count + shift_by))" \
      "${driver_run[@]}" "$action" "$work/run/TEST.CRF"; } > "$work/out.txt" 2>&1 || status=$?
  if [ "$inject" = signal=SIGKILL ]; then
    if [ "$status" -eq 137 ] && grep -qF '+++ killed by SIGKILL +++' "$work/kill.txt"; then
      killed=$((killed + 1))
    fi
  elif grep -qF '(INJECTED)' "$work/kill.txt" || grep -qF -- "--- ${inject#signal=} {" "$work/kill.txt"; then
    killed=$((killed + 1))
    if [ "$status" -ne 0 ]; then
      echo "Failed at $name #$count: $(tail -n 3 "$work/out.txt")"
      failed=1
    fi
  fi
  if ! "${driver_run[@]}" "check-$action" "$work/run/TEST.CRF" 2> "$work/why.txt"; then
    echo "Killed at $name #$count: $(cat "$work/why.txt"); the folder held: $(ls -A "$work/run")"
    failed=1
  fi
done < "$work/chosen.txt"
echo "$action was killed at $killed of the $chosen chosen points."
if [ $((2 * killed)) -le "$chosen" ]; then
  echo "Too few kills: $killed of $chosen points were reached; the others let $action finish."
  failed=1
fi
exit "$failed"
