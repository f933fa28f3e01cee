#!/usr/bin/env bash
# Two pupils of one class on one machine, by real X input: a class folder
# with two profiles (Anna Rossi with automatic scanning, Bruno Verdi with
# dwell), the program started with --registro and no --alunno, each pupil
# choosing their name in "Chi sei?" in a run of their own. Each pupil's way
# in is at work in the start window (Anna's focus steps by itself, Bruno's
# stays; Bruno's rest on a button opens an exercise), and each answer is
# kept in the class folder under the pupil's name.
#
# Usage: run_profiles.sh PATH/TO/melvora
# Needs: Xvfb, openbox, xdotool, xwininfo, ImageMagick's import.
set -u
if [ $# -ne 1 ] || [ ! -x "$1" ]; then
    echo "usage: $0 PATH/TO/melvora (an executable)" >&2
    exit 2
fi
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../session.sh
. "$here/../session.sh"
session_start --screen 1280x1024 --home --no-sound || { echo "not ok - the test session did not start"; exit 1; }

class=$SESSION_DIR/classe-3b
mkdir -p "$class/alunni"
printf '[General]\nscansione-automatica=1\n' >"$class/alunni/Anna Rossi.conf"
printf '[General]\nsosta=1\n' >"$class/alunni/Bruno Verdi.conf"

failed=0
ok() { echo "ok - $1"; }
not_ok() {
    echo "not ok - $1"
    failed=1
}
check() {  # check WHAT CMD...
    local what=$1
    shift
    if "$@"; then ok "$what"; else not_ok "$what"; fi
}

visible() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
shown() { [ -n "$(visible "$1")" ]; }
gone() { [ -z "$(visible "$1")" ]; }
window_shot() { import -window "$1" rgb:- 2>/dev/null | md5sum | cut -d' ' -f1; }
# The window's picture once two looks a moment apart agree.
settled_shot() {
    local a b
    a=$(window_shot "$1")
    for _ in $(seq 20); do
        sleep 0.1
        b=$(window_shot "$1")
        [ "$a" = "$b" ] && { echo "$a"; return 0; }
        a=$b
    done
    echo "$a"
}
# True once the window looks otherwise than `before`, within TENTHS.
changes() {
    local wid=$1 before=$2 tenths=$3
    session_wait "$tenths" differs "$wid" "$before"
}
differs() { [ "$(window_shot "$1")" != "$2" ]; }
answers_of() {
    "$program" --registro "$class" --esporta "$SESSION_DIR/risposte.csv" >/dev/null 2>&1 &&
        grep -c "$1" "$SESSION_DIR/risposte.csv"
}
has_answer_of() { [ "$(answers_of "$1")" -ge 1 ] 2>/dev/null; }

start_title="FRAZIONI DI QUANTITA' CONTINUE"
exercise2_title="Frazioni di quantit.* continue 2"

# One run: the program, "Chi sei?", the pupil's name by its digit and ENTER.
run_for() {  # run_for DIGIT NAME
    xdotool mousemove 1 1
    session_spawn "$SESSION_DIR/melvora-$1.log" "$program" --registro "$class"
    pid=$SESSION_PID
    # The first start in a new home folder makes the fonts' cache first.
    if ! session_wait 300 shown '^Chi sei\?$'; then
        not_ok "\"Chi sei?\" opens first, the class folder holding profiles and no --alunno given"
        end_run
        return 1
    fi
    ok "\"Chi sei?\" opens first ($2's run)"
    import -window root "$(dirname "$program")/chisei-$1.png" 2>/dev/null || true
    xdotool key --delay 80 "$1" Return
    if ! session_wait 100 shown "^$start_title\$"; then
        not_ok "choosing $2 opens the start window"
        end_run
        return 1
    fi
    check "\"Chi sei?\" is gone once $2 has chosen" session_wait 50 gone '^Chi sei\?$'
    start=$(visible "^$start_title\$")
}

end_run() {
    session_end "$pid"
}

# Anna: automatic scanning steps the start window's focus with no key
# pressed; "2" and the switch then open exercise 2, where "1", the switch,
# "V" and the switch colour a part and check it.
if run_for 1 "Anna Rossi"; then
    before=$(settled_shot "$start")
    check "Anna's automatic scanning moves the start window's focus by itself" changes "$start" "$before" 40
    xdotool key --delay 80 2 Return
    if session_wait 100 shown "^$exercise2_title\$"; then
        xdotool key --delay 120 1 Return v Return
        check "Anna's answer is kept in the class folder under her name" session_wait 100 has_answer_of "Anna Rossi"
    else
        not_ok "\"2\" and Anna's switch open exercise 2"
    fi
    end_run
fi

# Bruno: nothing steps by itself; resting the pointer on the second button
# opens exercise 2, where the keyboard colours a part and checks it.
if run_for 2 "Bruno Verdi"; then
    before=$(settled_shot "$start")
    if changes "$start" "$before" 25; then
        not_ok "Bruno's start window stays still: Anna's scanning is not his"
    else
        ok "Bruno's start window stays still: Anna's scanning is not his"
    fi
    eval "$(xdotool getwindowgeometry --shell "$start")"
    # Command1(1) of the layout: Frame1 (5115, 3765) + (-30, 960), 5910 x 795 twips,
    # under the menu bar; its middle, in pixels.
    menu_bar=$((HEIGHT - 8340 / 15))
    xdotool mousemove $((X + (5115 - 30 + 2955) / 15)) $((Y + menu_bar + (3765 + 960 + 397) / 15))
    if session_wait 100 shown "^$exercise2_title\$"; then
        ok "Bruno's dwell on the start window's second button opens exercise 2"
        xdotool mousemove 1 1
        xdotool key --delay 120 1 Return v Return
        check "Bruno's answer is kept in the class folder under his name" session_wait 100 has_answer_of "Bruno Verdi"
    else
        not_ok "Bruno's dwell on the start window's second button opens exercise 2"
    fi
    end_run
fi

check "no answer is kept under the login name" test "$(answers_of "$(id -un)")" = 0
check "the profiles are as the teacher wrote them" grep -qx "sosta=1" "$class/alunni/Bruno Verdi.conf"
exit "$failed"
