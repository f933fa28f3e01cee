#!/usr/bin/env bash
# The program started from a terminal: --help, --version and --impostazioni
# answer with no display at all; a mistake on the command line is reported
# in Italian with status 1; no settings file can hold the program up, fill
# its memory or write control bytes to the terminal; and without a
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
        exec env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
            XDG_CONFIG_HOME="$work/user" XDG_CONFIG_DIRS="$work/system" "${envs[@]}" \
            timeout --kill-after=5 20 "$program" "$@"
    ) >"$work/out" 2>"$work/err"
    status=$?
}
lines() { grep -c '' "$1"; }
has_control_bytes() { LC_ALL=C grep -q "$(printf '[\001-\010\013-\037\177]')" "$1"; }
userconf="$work/user/melvora/melvora.conf"
mkdir -p "$work/user/melvora" "$work/system/melvora"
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

# Each mistake: one Italian line naming what was typed, where to look, status 1.
for case in "--nonsense|opzione sconosciuta: --nonsense" "extra-argument|argomento inatteso: extra-argument" \
    "--voce=forse|--voce \"forse\" non va bene" "--voce forse|--voce \"forse\" non va bene" \
    "--scansione-automatica|manca il valore dopo --scansione-automatica" "--scala 4|--scala \"4\" non va bene" \
    "--scala|manca il valore dopo --scala" "-platform|manca il valore dopo -platform" \
    "--help=2|--help non vuole un valore"; do
    wrong=${case%%|*}
    said=${case#*|}
    # shellcheck disable=SC2086
    run -- $wrong
    if [ "$status" -eq 1 ] && [ "$(lines "$work/err")" -eq 2 ] && grep -qF -- "melvora: $said" "$work/err" &&
        grep -q 'melvora --help' "$work/err" && ! grep -qiE 'missing|unexpected|unknown' "$work/err" &&
        [ ! -s "$work/out" ]; then
        pass "'$wrong' is reported in Italian, with where to look, and status 1"
    else
        fail "'$wrong' is reported in Italian, with where to look, and status 1 (status $status)"
    fi
done

# A bad switch name or timing: an Italian line naming the option and what it
# accepts, then where to look, status 1, before any display is looked for.
for bad in "--interruttore F99" "--interruttore F7,F8,F9" "--sosta 0,1" "--tempo-accettazione 5000" \
    "--pausa-dopo poco"; do
    # shellcheck disable=SC2086  # the option and its value, as typed
    run -- $bad
    option=${bad%% *}
    if [ "$status" -eq 1 ] && [ "$(lines "$work/err")" -eq 2 ] && grep -q -- "^melvora: $option " "$work/err" &&
        grep -q 'non va bene: servono' "$work/err" && [ ! -s "$work/out" ]; then
        pass "'$bad' is one line naming the option and what it accepts, status 1"
    else
        fail "'$bad' is one line naming the option and what it accepts, status 1 (status $status)"
    fi
done
run -- --interruttore F99
if grep -q 'F1...F12, Space, Return, Enter, Tab, Backspace, 0...9, A...Z e clic' "$work/err"; then
    pass "a bad switch name is answered with the accepted names"
else
    fail "a bad switch name is answered with the accepted names"
fi

run -- --voce=$'\e]0;titolo\a'
if [ "$status" -eq 1 ] && ! has_control_bytes "$work/err" && grep -qF '\x1B]0;titolo\x07' "$work/err"; then
    pass "control bytes typed on the command line come back escaped"
else
    fail "control bytes typed on the command line come back escaped (status $status)"
fi

run -- --help
if grep -qF "$work/user/melvora/melvora.conf" "$work/out" && grep -qF "$work/system/melvora/melvora.conf" "$work/out" &&
    grep -q '\[Generale\]' "$work/out" && grep -q '^  scala=' "$work/out" && grep -q '^  voce=' "$work/out" &&
    grep -q '^  scansione-automatica=' "$work/out" && grep -q '^  alto-contrasto=' "$work/out" &&
    grep -q -- '--alto-contrasto' "$work/out" && grep -q 'Alto contrasto' "$work/out"; then
    pass "--help names the two settings files and their keys"
else
    fail "--help names the two settings files and their keys"
fi

# --impostazioni: the choices in effect, where each came from, every problem.
printf '\xEF\xBB\xBF[Generale]\r\nscansione-automatica=presto\r\nvoce=s\xC3\xAC\r\nvoce=no\r\nscla=2\r\n' >"$userconf"
printf '[General]\nscala=2\nvoce=no\n' >"$work/system/melvora/melvora.conf"
run -- --impostazioni --scala 1,5
if [ "$status" -eq 0 ] && grep -q "^  scansione-automatica=no  *predefinita$" "$work/out" &&
    grep -qF "  voce=sì                     dal file $userconf, riga 3" "$work/out" &&
    grep -q "^  scala=1,5  *dalla riga di comando$" "$work/out" && grep -q '^Problemi trovati: 3$' "$work/out" &&
    grep -qF "riga 2: scansione-automatica=\"presto\"" "$work/out" && grep -qF "riga 4: voce è già alla riga 3" "$work/out" &&
    grep -qF "riga 5: \"scla\" ignorata" "$work/out" && [ ! -s "$work/err" ]; then
    pass "--impostazioni prints the choices, where each came from and the three mistakes, with no display"
else
    fail "--impostazioni prints the choices, where each came from and the three mistakes, with no display (status $status)"
fi
sed 's/^/# /' "$work/out"
rm -f "$userconf" "$work/system/melvora/melvora.conf"

# Files that must neither hold the program up nor fill its memory: each is
# named in one line and the program goes on to the display (here: none).
mkfifo "$work/fifo"
head -c 70000 /dev/zero | tr '\0' ';' >"$work/huge"
for case in "a named pipe|ln -s $work/fifo $userconf|non è un file normale" \
    "a link to /dev/zero|ln -s /dev/zero $userconf|non è un file normale" \
    "a file of 70,000 bytes|ln -s $work/huge $userconf|è più grande di 64 KiB" \
    "a folder|mkdir $userconf|non è un file normale"; do
    what=${case%%|*}
    make=${case#*|}
    said=${make#*|}
    make=${make%%|*}
    rm -rf "$userconf"
    $make
    run -- --voce
    if [ "$status" -eq 1 ] && grep -qF "melvora: $userconf: $said" "$work/err" && [ "$(lines "$work/err")" -eq 2 ] &&
        grep -q '^melvora: nessuno schermo' "$work/err"; then
        pass "with $what for a settings file: one line naming it, then on to the display"
    else
        fail "with $what for a settings file: one line naming it, then on to the display (status $status)"
    fi
done
rm -rf "$userconf"

# A file full of mistakes with control bytes: a handful of lines, then their count.
for i in $(seq 1 2000); do printf 'chiave\033[2J%d=\a1\n' "$i"; done >"$userconf"
run --
if [ "$status" -eq 1 ] && [ "$(grep -c "^melvora: $userconf, riga" "$work/err")" -eq 5 ] &&
    grep -q '^melvora: e altri 1995 problemi nelle impostazioni' "$work/err" && [ "$(lines "$work/err")" -eq 7 ] &&
    ! has_control_bytes "$work/err"; then
    pass "2,000 bad keys with control bytes: five lines, then one with the count, nothing unescaped"
else
    fail "2,000 bad keys with control bytes: five lines, then one with the count, nothing unescaped (status $status)"
fi
rm -f "$userconf"

# A record folder that is not there: --impostazioni says so and makes
# nothing; a start makes it (with the folders above it, mode 0750) before it
# looks for a display; one that cannot be made is one line naming why.
run -- --impostazioni --registro "$work/classe/3b/registro"
if [ "$status" -eq 0 ] && grep -qF "registro=$work/classe/3b/registro" "$work/out" &&
    grep -qF "Da sapere: la cartella del registro $work/classe/3b/registro non c'è ancora: sarà creata all'avvio." "$work/out" &&
    [ ! -e "$work/classe" ]; then
    pass "--impostazioni names a record folder that is not there, and makes nothing"
else
    fail "--impostazioni names a record folder that is not there, and makes nothing (status $status)"
fi
run -- --registro "$work/classe/3b/registro"
if [ "$status" -eq 1 ] && [ -d "$work/classe/3b/registro" ] && [ "$(lines "$work/err")" -eq 1 ] &&
    [ "$(stat -c %a "$work/classe" "$work/classe/3b" "$work/classe/3b/registro" | sort -u)" = 750 ]; then
    pass "a start makes the record folder and the folders above it, mode 0750"
else
    fail "a start makes the record folder and the folders above it, mode 0750 (status $status)"
fi
touch "$work/a-file"
run -- --registro "$work/a-file/registro"
if [ "$status" -eq 1 ] && [ "$(lines "$work/err")" -eq 2 ] &&
    grep -qF "melvora: la cartella del registro $work/a-file/registro non si può usare (nel percorso c'è un file al posto di una cartella)." "$work/err"; then
    pass "a record folder that cannot be made is one line naming why"
else
    fail "a record folder that cannot be made is one line naming why (status $status)"
fi
rm -rf "$work/classe" "$work/a-file"
run HOME= -- --impostazioni --registro "~/registro"
if [ "$status" -eq 1 ] && grep -qF 'melvora: --registro "~/registro" non va bene: la cartella personale non si conosce' "$work/err" &&
    [ "$(lines "$work/err")" -eq 2 ] && [ ! -s "$work/out" ]; then
    pass "with no home folder, ~/ is refused with the reason"
else
    fail "with no home folder, ~/ is refused with the reason (status $status)"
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

# The platform named on the command line is the one Qt tried, and the one named.
run QT_QPA_PLATFORM=xcb -- -platform nonesuch
if [ "$status" -eq 1 ] && [ "$(lines "$work/err")" -eq 1 ] && grep -q '^melvora: nessuno schermo.*piattaforma nonesuch' "$work/err" &&
    no_core; then
    pass "-platform nonesuch: one line naming the platform given, status 1"
else
    fail "-platform nonesuch: one line naming the platform given, status 1 (status $status)"
fi

# A record folder that cannot be read makes no report, no export and no
# workbook, and says so with status 1: an empty file would pass for a class
# with no answers.
for out in report.pdf export.csv book.xlsx; do
    case $out in *.pdf) option=--resoconto ;; *) option=--esporta ;; esac
    run -- "$option" "$work/$out" --registro "$work/no-such-folder"
    if [ "$status" -eq 1 ] && [ ! -e "$work/$out" ] && grep -q "la cartella del registro non si pu" "$work/err"; then
        pass "$option $out from a folder that cannot be read: status 1, nothing written"
    else
        fail "$option $out from a folder that cannot be read: status 1, nothing written (status $status)"
    fi
done

[ "$failures" -eq 0 ]
