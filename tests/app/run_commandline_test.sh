#!/usr/bin/env bash
# The program started from a terminal: --help and --version answer with no
# display at all; a mistake on the command line is reported; and without a
# display it can use (none set, one that does not answer, a platform plugin
# that does not exist) it says so in one line and ends with status 1, with
# no abort and no core file left behind.
#
#   run_commandline_test.sh PATH/TO/melvora
#
# One line per check ("ok - ..." / "not ok - ..."); exit status 1 if any failed.
set -u
program=${1:?usage: run_commandline_test.sh PATH/TO/melvora}
[ -x "$program" ] || { echo "not ok - no program at $program"; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/melvora-cmdline.XXXXXX")
trap 'rm -rf "$work"' EXIT
trap 'exit 130' INT TERM
failures=0
pass() { echo "ok - $1"; }
fail() {
    echo "not ok - $1"
    for f in out err; do sed "s/^/#   std$f: /" "$work/$f"; done
    failures=$((failures + 1))
}

# run <env assignments...> -- <arguments...>: the program with no display and
# core files allowed, in a folder of its own; status in $status.
run() {
    local envs=()
    while [ "$1" != -- ]; do envs+=("$1"); shift; done
    shift
    rm -rf "$work/cwd"
    mkdir "$work/cwd"
    (
        cd "$work/cwd" || exit 99
        ulimit -c unlimited 2>/dev/null
        exec env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${envs[@]}" \
            timeout --kill-after=5 20 "$program" "$@"
    ) >"$work/out" 2>"$work/err"
    status=$?
}
lines() { grep -c '' "$1"; }
no_core() { [ -z "$(ls -A "$work/cwd")" ]; }

run -- --version
if [ "$status" -eq 0 ] && grep -qxE 'melvora [0-9]+\.[0-9]+(\.[0-9]+)?' "$work/out" && [ "$(lines "$work/out")" -eq 1 ] &&
    [ ! -s "$work/err" ]; then
    pass "--version prints the name and version, with no display"
else
    fail "--version prints the name and version, with no display (status $status)"
fi

for option in --help -h; do
    run -- "$option"
    if [ "$status" -eq 0 ] && grep -q '^Uso: melvora \[opzioni\]' "$work/out" && grep -q -- '--version' "$work/out" &&
        grep -q 'Mostra questo aiuto' "$work/out" && ! grep -qE 'Usage|Options:|Displays' "$work/out"; then
        pass "$option prints the options in Italian, with no display"
    else
        fail "$option prints the options in Italian, with no display (status $status)"
    fi
done

for wrong in --nonsense extra-argument; do
    run -- "$wrong"
    if [ "$status" -eq 2 ] && grep -q -- "${wrong#--}" "$work/err" && grep -q 'melvora --help' "$work/err" &&
        [ ! -s "$work/out" ]; then
        pass "'$wrong' is reported, with where to look, and status 2"
    else
        fail "'$wrong' is reported, with where to look, and status 2 (status $status)"
    fi
done

# A bad switch name or timing: one Italian line naming the option and what it
# accepts, status 1, before any display is looked for.
for bad in "--interruttore F99" "--interruttore F7,F8,F9" "--sosta 0,1" "--tempo-accettazione 5000" \
    "--pausa-dopo poco"; do
    # shellcheck disable=SC2086  # the option and its value, as typed
    run HOME="$work/home" XDG_CONFIG_HOME="$work/home" XDG_CONFIG_DIRS="$work/none" -- $bad
    option=${bad%% *}
    if [ "$status" -eq 1 ] && [ "$(lines "$work/err")" -eq 1 ] && grep -q -- "^melvora: $option " "$work/err" &&
        grep -q 'servono' "$work/err" && [ ! -s "$work/out" ]; then
        pass "'$bad' is one line naming the option and what it accepts, status 1"
    else
        fail "'$bad' is one line naming the option and what it accepts, status 1 (status $status)"
    fi
done
run HOME="$work/home" XDG_CONFIG_HOME="$work/home" XDG_CONFIG_DIRS="$work/none" -- --interruttore F99
if grep -q 'F1...F12, Space, Return, Enter, Tab, Backspace, 0...9, A...Z e clic' "$work/err"; then
    pass "a bad switch name is answered with the accepted names"
else
    fail "a bad switch name is answered with the accepted names"
fi

# Without a display it can use: each way, one line, status 1, no core file.
for case in "no display set|" "a display that is not there|DISPLAY=:59999" \
    "a platform plugin that does not exist|QT_QPA_PLATFORM=nosuchplatform"; do
    what=${case%%|*}
    setting=${case#*|}
    run $setting -- 
    if [ "$status" -eq 1 ] && [ "$(lines "$work/err")" -eq 1 ] && grep -q '^melvora: nessuno schermo' "$work/err" &&
        [ ! -s "$work/out" ] && no_core; then
        pass "with $what: one line, status 1, no core file"
    else
        fail "with $what: one line, status 1, no core file (status $status, files: $(ls "$work/cwd" | tr '\n' ' '))"
    fi
done

[ "$failures" -eq 0 ]
