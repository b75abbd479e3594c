#!/usr/bin/env bash
# Checks that every window test run named for a window manager really runs under it, at the
# screen its name says: a run whose name ends in ".openbox" (1366x768), ".openbox-large"
# (1920x1080) or ".openbox-4x3" (1600x1200) carries the label "openbox" and hands the test
# main the manager and that screen, as arguments or in its environment. A list in the
# properties of gtest_discover_tests once kept only its first entry, and every such run went
# on a bare server unseen. Usage: check_xcb_variants.sh CTEST BUILD_DIR
set -euo pipefail
ctest="$1"
build="$(cd "$2" && pwd)"
# Listed from a folder of its own that includes the build's tests, so that this listing's log
# does not overwrite the log of the CTest run it is part of.
here="$(mktemp -d)"
trap 'rm -rf "$here"' EXIT
echo "subdirs(\"$build\")" > "$here/CTestTestfile.cmake"
cd "$here"
"$ctest" -N -V | awk '
    function check() {
        if (name == "") return
        if (name ~ /\.openbox-large$/) screen = "1920x1080"
        else if (name ~ /\.openbox-4x3$/) screen = "1600x1200"
        else if (name ~ /\.openbox$/) screen = "1366x768"
        else return
        runs++
        if (details !~ /--window-manager=openbox|CORVALE_TEST_WM=openbox/) {
            print name ": no window manager"; bad++
        }
        if (details !~ ("--screen=" screen "|CORVALE_TEST_SCREEN=" screen)) {
            print name ": not at " screen; bad++
        }
        if (labels !~ / openbox( |$)/) {
            print name ": without the label openbox"; bad++
        }
    }
    /^[0-9]+: / { details = details " " $0; next }
    /^Labels:/ { labels = $0 " "; next }
    /^  Test +#[0-9]+: / { name = $NF; check(); name = ""; details = ""; labels = ""; next }
    END {
        if (runs == 0) { print "no run named for a window manager"; exit 1 }
        print runs " runs named for a window manager, " bad + 0 " faults"
        exit bad > 0
    }'
