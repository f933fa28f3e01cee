#!/usr/bin/env bash
# The built program in each pupil's language, on a private X server: the start
# window comes up under its title in that language (the windows' fixed texts
# from the translations built into the program), Italian when none is asked.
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
[ "$failed" -eq 0 ] && echo "the start window's title in each of the 7 languages"
exit "$failed"
