#!/usr/bin/env bash
# The record says "lettore di schermo" exactly while the desktop's
# accessibility bus says a screen reader is running: the bus's
# ScreenReaderEnabled is turned on, two answers are given by real keys
# (xdotool), then it is turned off and one more is given. The last answer of
# each part is checked (the first waits for nothing: the program asks the bus
# as the window opens).
#   screen_reader_ways.sh PATH/TO/melvora
set -u
program=${1:?usage: screen_reader_ways.sh PATH/TO/melvora}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# The bus launcher keeps the setting in memory, never in anybody's own.
export GSETTINGS_BACKEND=memory
# shellcheck source=../session.sh
. "$here/../session.sh"
session_start --a11y --home || { echo "not ok - the test session did not start"; exit 1; }
folder=$SESSION_DIR/registro
status=0
fail() { echo "not ok - $1"; status=1; }

bus() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties."$@"
}
reader() { bus Set string:org.a11y.Status string:ScreenReaderEnabled "variant:boolean:$1" >/dev/null; }
reader_is() { bus Get string:org.a11y.Status string:ScreenReaderEnabled | grep -q "boolean $1"; }
lines() { cat "$folder"/*.registro 2>/dev/null | awk -F'\t' -v k="$1" '$7 == k' | wc -l; }
has() { [ "$(lines "$1")" -ge "$2" ]; }

reader true && session_wait 50 reader_is true || { fail "the bus took no ScreenReaderEnabled"; exit 1; }
session_spawn "$SESSION_DIR/melvora.log" "$program" --registro "$folder" --alunno Anna
session_wait 150 xdotool search --onlyvisible --name "FRAZIONI DI QUANTITA" || fail "no start window"
xdotool key space Return  # the second button: exercise 2
session_wait 100 has apertura 1 || fail "exercise 2 did not open"
active() { xdotool getactivewindow getwindowname | grep -q "continue 2"; }
session_wait 100 active || fail "exercise 2 did not take the keys"
# One more part ("1", ENTER on parts "+"), then "Verifica" ("V", ENTER): a
# square with nothing coloured, a wrong answer; "N" refuses the help.
answer() { xdotool key 1 Return v Return; }
answer && session_wait 50 has verifica 1 || fail "the first answer was not kept"
xdotool key n && session_wait 50 has aiuto 1 || fail "the help reply was not kept"
answer && session_wait 50 has verifica 2 || fail "the second answer was not kept"
xdotool key n && session_wait 50 has aiuto 2 || fail "the second help reply was not kept"
reader false && session_wait 50 reader_is false || fail "the bus kept ScreenReaderEnabled on"
answer && session_wait 50 has verifica 3 || fail "the third answer was not kept"

checks=$(cat "$folder"/*.registro 2>/dev/null | awk -F'\t' '$7 == "verifica" { print $16 }')
second=$(printf '%s\n' "$checks" | sed -n 2p)
third=$(printf '%s\n' "$checks" | sed -n 3p)
case $second in
    *"lettore di schermo"*) echo "ok - with a screen reader running the answer says so: $second" ;;
    *) fail "with a screen reader running the answer says '$second'" ;;
esac
case $third in
    *"lettore di schermo"*) fail "with the screen reader gone the answer still says '$third'" ;;
    tastiera) echo "ok - once it stops, the answer says only: $third" ;;
    *) fail "the third answer says '$third'" ;;
esac
[ "$status" -eq 0 ] || sed 's/^/# melvora: /' "$SESSION_DIR/melvora.log" >&2
exit "$status"
