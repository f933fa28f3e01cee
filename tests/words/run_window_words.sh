#!/usr/bin/env bash
# The built program in each pupil's language, on a private X server: the start
# window comes up under its title in that language (the windows' fixed texts
# from the translations built into the program), Italian when none is asked;
# in a class, "Chi sei?" asks in the machine's language and each pupil's start
# window comes up in the language of their profile.
#   run_window_words.sh path/to/melvora
set -u
program=${1:?usage: run_window_words.sh path/to/melvora}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../session.sh
. "$here/../session.sh"
session_start --no-sound --home || exit 2

declare -A titles=(
    [it]="FRAZIONI DI QUANTITA' CONTINUE"
    [en]="FRACTIONS OF A WHOLE"
    [ro]="FRACȚIILE UNUI ÎNTREG"
    [sq]="THYESAT E NJË TË TËRE"
    [ar]="كُسُورُ الْكُلِّ"
    [zh]="整体的分数"
    [uk]="ДРОБИ ЦІЛОГО"
)
failed=0
for code in it en ro sq ar zh uk; do
    session_spawn "$SESSION_DIR/$code.log" "$program" --lingua "$code"
    pid=$SESSION_PID
    want=${titles[$code]}
    if ! session_wait 200 xdotool search --onlyvisible --name "^${want}\$"; then
        shown=$(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' '|')
        echo "$code: no window named \"$want\" (shown: $shown)"
        cat "$SESSION_DIR/$code.log"
        failed=1
    fi
    session_end "$pid"
done
# A class whose pupils read different languages: "Chi sei?" asks in the
# machine's language, and the start window comes up in the chosen pupil's.
class=$SESSION_DIR/classe
mkdir -p "$class/alunni"
printf '[General]\nlingua=uk\n' >"$class/alunni/Anna.conf"
printf '[General]\nvoce=no\n' >"$class/alunni/Bruno.conf"
# The machine's language in the user's settings file: a pupil's profile
# stands ahead of it (the command line would stand ahead of the profile).
pupil_run() {  # pupil_run MACHINE-LANGUAGE QUESTION DIGIT START-TITLE
    mkdir -p "$XDG_CONFIG_HOME/melvora"
    printf '[General]\nlingua=%s\n' "$1" >"$XDG_CONFIG_HOME/melvora/melvora.conf"
    session_spawn "$SESSION_DIR/class-$1-$3.log" "$program" --registro "$class"
    pid=$SESSION_PID
    if ! session_wait 300 xdotool search --onlyvisible --name "^$2\$"; then
        echo "$1: \"Chi sei?\" does not ask \"$2\""
        failed=1
    else
        xdotool key --delay 80 "$3" Return
        if ! session_wait 100 xdotool search --onlyvisible --name "^$4\$"; then
            echo "$1: pupil $3 does not get the start window \"$4\""
            failed=1
        fi
    fi
    session_end "$pid"
}
pupil_run it "Chi sei\\?" 1 "${titles[uk]}"
pupil_run it "Chi sei\\?" 2 "${titles[it]}"
pupil_run ar "مَنْ أَنْتَ؟" 1 "${titles[uk]}"
pupil_run ar "مَنْ أَنْتَ؟" 2 "${titles[ar]}"
rm -f "$XDG_CONFIG_HOME/melvora/melvora.conf"

[ "$failed" -eq 0 ] && echo "the start window's title in each of the 7 languages, and each pupil's own"
exit "$failed"
