#!/usr/bin/env bash
# End-to-end run of the real program: starts the built binary on an Xvfb server of its own
# (xcb platform, no window manager) and drives it with real X key events (xdotool), as a
# user would: New report through the dialog, each entry of entries.txt through the
# worksheet's edit window (answering the boxes they bring), Recalculate, Print Entire CRF
# (no printer here: a PDF beside the print file), an ECR file built and signed electronically
# in Debug mode, Close, Open again, Exit. It checks that the program is still running after
# every step, that the values are in the report file (sqlite3), that the PDF exists and that
# the ECR and PI files are sealed (ecrseal --check, beside the program).
#
# Usage: e2e.sh PROGRAM [ENTRIES]. Windows are found by their titles (xdotool search); every
# wait is bounded. On a failure the screen is kept as a picture when ImageMagick is there.
# CORVALE_TEST_WM=openbox runs the program under that window manager, and
# CORVALE_TEST_SCREEN sets the screen's size (1280x1024 when unset), as the window tests do.
set -euo pipefail

program="$(realpath "$1")"
entries="${2:-$(dirname "$(realpath "$0")")/entries.txt}"
# Every wait for a window, the server or the program is bounded by the tests' one hang bound.
step_timeout="${CORVALE_TEST_HANG_SECONDS:-120}"

work="$(mktemp -d /tmp/corvale-e2e.XXXXXX)"
xvfb_pid=""
wm_pid=""
app_pid=""
step="start"

cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2> /dev/null || true
    [ -n "$wm_pid" ] && kill "$wm_pid" 2> /dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null || true
    wait 2> /dev/null || true
    if [ "${keep:-0}" = 0 ]; then rm -rf "$work"; fi
}
trap cleanup EXIT

fail() {
    echo "E2E FAILED at step \"$step\": $*" >&2
    if command -v import > /dev/null && import -version 2> /dev/null | grep -q ImageMagick; then
        import -window root "$work/failure.png" 2> /dev/null &&
            echo "screen kept in $work/failure.png" >&2
    fi
    echo "windows: $(windows)" >&2
    [ -f "$work/program.log" ] && sed 's/^/program: /' "$work/program.log" | tail -20 >&2
    keep=1
    exit 1
}

windows() {
    local w names=""
    for w in $(xdotool search --onlyvisible --name '.' 2> /dev/null); do
        names+="[$(xdotool getwindowname "$w" 2> /dev/null)] "
    done
    echo "$names"
}

alive() {
    if ! kill -0 "$app_pid" 2> /dev/null; then
        local status=0
        wait "$app_pid" 2> /dev/null || status=$?
        app_pid=""
        fail "the program is no longer running (exit status $status)"
    fi
}

# Boxes that may open during a step (entries.txt lines "box | STEP | TITLE | KEYS"): each
# is answered with its keys whenever it shows while that step waits, and noted.
optional_steps=()
optional_titles=()
optional_keys=()
answer_optional_boxes() {
    local i id
    for i in "${!optional_titles[@]}"; do
        [[ "$step" == "${optional_steps[$i]}"* ]] || continue
        id="$(xdotool search --onlyvisible --name "^${optional_titles[$i]}\$" 2> /dev/null | tail -1 || true)"
        [ -n "$id" ] || continue
        echo "note: during \"$step\" the box \"${optional_titles[$i]}\" was answered (${optional_keys[$i]})"
        # shellcheck disable=SC2086 # key lists split on blanks
        keys_to "$id" ${optional_keys[$i]}
    done
}

# Waits (bounded) for a visible window whose title matches the pattern; its id goes to $win.
wait_window() {
    local pattern="$1" deadline=$((SECONDS + step_timeout))
    win=""
    while [ $SECONDS -lt $deadline ]; do
        alive
        answer_optional_boxes
        win="$(xdotool search --onlyvisible --name "$pattern" 2> /dev/null | tail -1 || true)"
        [ -n "$win" ] && return 0
        sleep 0.1
    done
    fail "no window titled like \"$pattern\" within ${step_timeout}s"
}

wait_no_window() {
    local pattern="$1" deadline=$((SECONDS + step_timeout))
    while [ $SECONDS -lt $deadline ]; do
        alive
        answer_optional_boxes
        xdotool search --onlyvisible --name "$pattern" > /dev/null 2>&1 || return 0
        sleep 0.1
    done
    fail "the window \"$pattern\" is still open after ${step_timeout}s"
}

# Keys to a window: it gets the input focus (there is no window manager to give it), then
# each key; NAME*N presses NAME N times; "pause" waits half a second (a button's action
# disables its window for a moment, and keys sent meanwhile are lost).
keys_to() {
    local id="$1" key name count i
    shift
    xdotool windowfocus --sync "$id" 2> /dev/null || fail "cannot focus window $id"
    for key in "$@"; do
        if [ "$key" = pause ]; then
            sleep 0.5
            continue
        fi
        name="${key%\**}"
        count=1
        [ "$name" != "$key" ] && count="${key##*\*}"
        for ((i = 0; i < count; i++)); do
            xdotool key --clearmodifiers "$name"
        done
        sleep 0.05
    done
    alive
}

type_to() {
    xdotool windowfocus --sync "$1" 2> /dev/null || fail "cannot focus window $1"
    xdotool type --delay 15 "$2"
    alive
}

stored() {
    sqlite3 -readonly "$report" "$1" 2> "$work/sqlite.err" || fail "sqlite3: $(cat "$work/sqlite.err")"
}

same_number() {
    awk -v a="$1" -v b="$2" 'BEGIN { exit !(a != "" && a + 0 == b + 0) }'
}

# The per-user Debug setting ("True" or "False") in the run's own settings file; the main
# window reads it when it takes the focus and applies it when it is activated next.
set_debug() {
    local ini="$XDG_CONFIG_HOME/Kestrelon/Corvale 224.ini"
    mkdir -p "$(dirname "$ini")"
    touch "$ini"
    awk -v value="$1" '
        /^\[/ { in_startup = ($0 == "[Startup]") }
        in_startup && /^Debug=/ { next }
        { print }
        $0 == "[Startup]" { print "Debug=" value; done = 1 }
        END { if (!done) print "[Startup]\nDebug=" value }' "$ini" > "$ini.new"
    mv "$ini.new" "$ini"
}

# The focus goes to another window and back to the main window, twice: the main window
# reads the settings when it takes the focus, and applies Debug when it is activated.
refocus_main() {
    local other="$1" main
    for _ in 1 2; do
        keys_to_window "$other"
        wait_window 'Corvale 224 \(version'
        main="$win"
        keys_to "$main"
    done
}

# Keys to the window that wait_window finds.
keys_to_window() {
    local pattern="$1"
    shift
    wait_window "$pattern"
    keys_to "$win" "$@"
}

trim() {
    local s="$1"
    s="${s#"${s%%[![:space:]]*}"}"
    echo "${s%"${s##*[![:space:]]}"}"
}

while IFS= read -r line || [ -n "$line" ]; do
    line="$(trim "$line")"
    [[ "$line" == box\ \|* ]] || continue
    IFS='|' read -r _ box_step box_title box_keys <<< "$line"
    optional_steps+=("$(trim "$box_step")")
    optional_titles+=("$(trim "$box_title")")
    optional_keys+=("$(trim "$box_keys")")
done < "$entries"

# The server: Xvfb picks a free display and tells it (-displayfd), so runs may overlap.
step="start Xvfb"
exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 "${CORVALE_TEST_SCREEN:-1280x1024}x24" -nolisten tcp -noreset \
    > "$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
deadline=$((SECONDS + step_timeout))
while [ $SECONDS -lt $deadline ]; do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -1 "$work/display")"
if [ -n "${CORVALE_TEST_WM:-}" ]; then
    step="start the window manager ${CORVALE_TEST_WM}"
    "$CORVALE_TEST_WM" --sm-disable > "$work/wm.log" 2>&1 &
    wm_pid=$!
    # It is ready once it holds the screen and maps a window (the tests' own check, a
    # command beside them: CORVALE_WAIT_FOR_WM).
    "${CORVALE_WAIT_FOR_WM:?the command wait_for_window_manager, built with the tests}" ||
        fail "the window manager did not start"
fi

# The program, with settings, its lock and its files of its own.
step="start the program"
mkdir -p "$work/home" "$work/runtime" "$work/reports"
chmod 700 "$work/runtime"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/runtime"
export QT_QPA_PLATFORM=xcb
(cd "$(dirname "$program")" && exec "$program") > "$work/program.log" 2>&1 &
app_pid=$!
report="$work/reports/E2E.CRF"

# The main window; a box at start-up (the county list missing beside a bare build, say) is
# answered and noted.
step="the main window"
deadline=$((SECONDS + step_timeout))
while [ $SECONDS -lt $deadline ]; do
    alive
    xdotool search --onlyvisible --name 'Corvale 224 \(version' > /dev/null 2>&1 && break
    if box_id="$(xdotool search --onlyvisible --name '^Corvale 224$' 2> /dev/null | tail -1)" &&
        [ -n "$box_id" ]; then
        echo "note: a box at start-up was answered with OK"
        keys_to "$box_id" Return
    fi
    sleep 0.1
done

step="New report through the dialog"
keys_to_window 'Corvale 224 \(version' alt+n
wait_window '^Create A New Cost Report File'
dialog="$win"
type_to "$dialog" 141850
keys_to "$dialog" Tab
type_to "$dialog" 1/1/2023
keys_to "$dialog" Tab ctrl+a
type_to "$dialog" 12/31/2023
keys_to "$dialog" Tab
type_to "$dialog" "Prairie Health Center"
keys_to "$dialog" alt+r
wait_window '^Name New Cost Report File'
save="$win"
type_to "$save" "$report"
keys_to "$save" Return
wait_window 'Corvale 224 .* -- E2E\.CRF$'
[ -f "$report" ] || fail "no report file $report"

# The entries, each through its worksheet's edit window.
count=0
edit_windows=()
while IFS= read -r line || [ -n "$line" ]; do
    line="$(trim "$line")"
    [ -z "$line" ] || [ "${line:0:1}" = "#" ] || [[ "$line" == box\ \|* ]] && continue
    IFS='|' read -r menu menu_keys title cell_keys text end_key box sql expected <<< "$line"
    menu="$(trim "$menu")" title="$(trim "$title")" text="$(trim "$text")"
    end_key="$(trim "$end_key")" box="$(trim "$box")" sql="$(trim "$sql")"
    expected="$(trim "$expected")"
    count=$((count + 1))
    step="entry $count: $menu, $text then $end_key"
    # shellcheck disable=SC2086 # key lists split on blanks
    keys_to_window 'Corvale 224 \(version' $menu_keys
    wait_window "^$title\$"
    edit="$win"
    # shellcheck disable=SC2086
    keys_to "$edit" ctrl+Home $cell_keys
    type_to "$edit" "$text"
    keys_to "$edit" "$end_key"
    if [ "$box" != "-" ]; then
        # shellcheck disable=SC2086
        keys_to_window "^${box%%:*}\$" ${box#*:}
        wait_no_window "^${box%%:*}\$"
    fi
    case " ${edit_windows[*]-} " in *" $title "*) ;; *) edit_windows+=("$title") ;; esac
    # The row is written when the edit window is left at the latest: Recalculate below.
    entries_sql+=("$sql")
    entries_expected+=("$expected")
done < "$entries"
[ "$count" -gt 0 ] || fail "no entries in $entries"

step="Recalculate"
for title in "${edit_windows[@]}"; do
    keys_to_window "^$title\$" alt+r
    wait_window "^${title/Edit/View}\$"
done
for i in "${!entries_sql[@]}"; do
    value="$(stored "${entries_sql[$i]}")"
    same_number "$value" "${entries_expected[$i]}" ||
        fail "${entries_sql[$i]} gives \"$value\", not ${entries_expected[$i]}"
done

step="Print Entire CRF"
keys_to_window 'Corvale 224 \(version' F7
keys_to_window '^Corvale 224$' Return
wait_no_window '^Corvale 224$'
pdf="$(find "$work/reports" -maxdepth 1 -name '*.pdf' | head -1)"
[ -n "$pdf" ] && [ -s "$pdf" ] || fail "no PDF beside the print file in $work/reports"
head -c 5 "$pdf" | grep -q '%PDF-' || fail "$pdf is not a PDF"

step="Build an ECR signed electronically"
# Debug mode opens the build menu without a clean edit check; it is on for this step only.
set_debug True
refocus_main "^${edit_windows[0]/Edit/View}\$"
keys_to "$win" alt+r b Down Return
wait_window '^Certification and Electronic Signature$'
cert="$win"
# Enter would sign by hand (the default button): Accept is two fields past the title.
type_to "$cert" "Ann"
keys_to "$cert" Tab
type_to "$cert" "Lee"
keys_to "$cert" Tab
type_to "$cert" "Chief Financial Officer"
keys_to "$cert" Tab Tab space
ecr="$work/reports/FQ141850.23A1"
pi="$work/reports/PI141850.23A1"
wait_window '^Save ECR File As \.\.\.$'
save="$win"
type_to "$save" "$ecr"
keys_to "$save" Return
# Debug mode asks before printing worksheet S: No (the default) leaves it unprinted.
keys_to_window '^Corvale 224$' Return
wait_no_window '^Corvale 224$'
wait_window '^Copy ECR and PI to removable drive$'
keys_to "$win" alt+c
wait_no_window '^Copy ECR and PI to removable drive$'
for built in "$ecr" "$pi"; do
    [ -s "$built" ] || fail "no file $built"
done
[ "$(find "$work/reports" -maxdepth 1 -name '*.pdf' | wc -l)" = 1 ] ||
    fail "worksheet S was printed although the question was answered No"
seal_tool="$(dirname "$program")/ecrseal"
"$seal_tool" --check "$ecr" > "$work/seal.out" 2>&1 ||
    fail "ecrseal --check $ecr: $(cat "$work/seal.out")"
grep -q '^Result: 0 ' "$work/seal.out" || fail "ecrseal --check $ecr: $(cat "$work/seal.out")"
"$seal_tool" --check "$pi" --print-image > "$work/seal.out" 2>&1 ||
    fail "ecrseal --check $pi --print-image: $(cat "$work/seal.out")"
grep -q '^Result: 0 ' "$work/seal.out" ||
    fail "ecrseal --check $pi --print-image: $(cat "$work/seal.out")"
signer="$(printf '%-36s' 'Ann Lee')"
grep -aq "^3S000002    1    1  $signer"$'\r'"\$" "$ecr" ||
    fail "$ecr has no signature record for Ann Lee: $(grep -a '^3S000002' "$ecr" | tr -d '\r')"
grep -aq "^3S000002    3    1  $(printf '%-36s' 'Chief Financial Officer')"$'\r'"\$" "$ecr" ||
    fail "$ecr has no signer's title record"
names="$(stored "SELECT ESFirstName || '|' || ESLastName || '|' || ESTitle FROM Master")"
[ "$names" = "Ann|Lee|Chief Financial Officer" ] || fail "Master holds the names \"$names\""
# Debug off again, and a worksheet window open for Close to ask about, as before the build.
set_debug False
menu_keys="$(grep -F "| ${edit_windows[0]} |" "$entries" | head -1 | cut -d'|' -f2)"
# shellcheck disable=SC2086
keys_to_window 'Corvale 224 \(version' $menu_keys
wait_window "^${edit_windows[0]}\$"
refocus_main "^${edit_windows[0]}\$"

step="Close"
keys_to_window 'Corvale 224 \(version' alt+r c
# Every worksheet window must go first: OK is the button before the default (Cancel).
keys_to_window '^Close form ' shift+Tab space
wait_window "^Kestrelon System Inc.'s Corvale 224 \(version [0-9.]*\)\$"
for i in "${!entries_sql[@]}"; do
    value="$(stored "${entries_sql[$i]}")"
    same_number "$value" "${entries_expected[$i]}" ||
        fail "after Close, ${entries_sql[$i]} gives \"$value\", not ${entries_expected[$i]}"
done

step="Open again"
keys_to_window 'Corvale 224 \(version' alt+r o
wait_window '^Open An Existing CRF'
open="$win"
type_to "$open" "$report"
keys_to "$open" Return
wait_window 'Corvale 224 .* -- E2E\.CRF$'
for title in "${edit_windows[@]}"; do
    menu_keys="$(grep -F "| $title |" "$entries" | head -1 | cut -d'|' -f2)"
    # shellcheck disable=SC2086
    keys_to_window 'Corvale 224 \(version' $menu_keys
    wait_window "^$title\$"
done
for i in "${!entries_sql[@]}"; do
    value="$(stored "${entries_sql[$i]}")"
    same_number "$value" "${entries_expected[$i]}" ||
        fail "after Open, ${entries_sql[$i]} gives \"$value\", not ${entries_expected[$i]}"
done

step="Exit"
wait_window 'Corvale 224 \(version'
keys_to "$win" alt+r
xdotool key --clearmodifiers x # the program ends here: no liveness check after it
deadline=$((SECONDS + step_timeout))
while kill -0 "$app_pid" 2> /dev/null && [ $SECONDS -lt $deadline ]; do sleep 0.1; done
kill -0 "$app_pid" 2> /dev/null && fail "the program did not end on Exit"
status=0
wait "$app_pid" || status=$?
app_pid=""
[ "$status" = 0 ] || fail "the program ended with status $status on Exit"

echo "End-to-end run: $count entries, Recalculate, PDF $(basename "$pdf"), ECR $(basename "$ecr"),"\
    "Close, Open, Exit."
