#!/bin/bash
# What the built program says, heard on a private sound server: exercise 2's
# opening speaks its target fraction with the voice on, nothing without it,
# and the program stays silent, says why once, and still ends within a second
# when the voice cannot work (no Italian voice, no library, no sound server,
# a sound server that hangs). Every case has a test session of its own
# (tests/session.sh: X server, window manager and PulseAudio null sink, whose
# monitor is recorded); the cases run side by side.
#
#   run_speech_test.sh <melvora>

set -u

program=${1:?usage: run_speech_test.sh <melvora>}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../cases.sh
. "$here/../cases.sh"
cases_need pulseaudio pactl parecord espeak-ng sox soxi Xvfb openbox xdotool xprop import compare timeout python3
[ -x "$program" ] || { echo "FAIL: no program at $program"; exit 1; }

cases_begin speech

# --- How long espeak-ng's Italian voice takes for each target fraction --------
numerators=(x un due tre quattro cinque sei sette otto)
singular=(x x mezzo terzo quarto quinto sesto settimo ottavo nono)
plural=(x x mezzi terzi quarti quinti sesti settimi ottavi noni)
mkdir -p "$work/ref"
shortest=100
longest=0
for d in 2 3 4 5 6 7 8 9; do
    for ((n = 1; n < d; n++)); do
        if [ "$n" = 1 ]; then words="un ${singular[$d]}"; else words="${numerators[$n]} ${plural[$d]}"; fi
        espeak-ng -v it -w "$work/ref/f.wav" "$words"
        sox "$work/ref/f.wav" "$work/ref/t.wav" silence 1 0.0005 -60d reverse silence 1 0.0005 -60d reverse
        len=$(soxi -D "$work/ref/t.wav")
        shortest=$(awk -v a="$shortest" -v b="$len" 'BEGIN {print (b < a ? b : a)}')
        longest=$(awk -v a="$longest" -v b="$len" 'BEGIN {print (b > a ? b : a)}')
    done
done
espeak-ng -v it -w "$work/ref/c.wav" "denominatore più"
sox "$work/ref/c.wav" "$work/ref/ct.wav" silence 1 0.0005 -60d reverse silence 1 0.0005 -60d reverse
last_caption=$(soxi -D "$work/ref/ct.wav")
echo "espeak-ng -v it: the fractions last ${shortest} to ${longest} s, \"denominatore più\" ${last_caption} s"

# espeak-ng's data without its Italian voice.
data=$(espeak-ng --version | sed -n 's/.*Data at: *//p')
cp -r "$data" "$work/no-italian"
rm -rf "$work/no-italian/lang/roa/it" "$work/no-italian/it_dict"

# A sound server that takes the connection and then never answers.
cat >"$work/hang.py" <<'PY'
import os, socket, sys, time
s = socket.socket(socket.AF_UNIX)
s.bind(sys.argv[1])
s.listen(16)
held = []
while True:
    held.append(s.accept()[0])
PY

# run_case <name> [--silent] [--no-server|--hanging-server] <environment words...> -- <program arguments...>
#   --silent: nothing is said when the exercise opens;
#   --no-server: the program's sound server is not there; --hanging-server: it never answers.
run_case() {
    local name=$1
    shift
    local env=() opening=said server=""
    while [ "$1" != "--" ]; do
        case $1 in
            --silent) opening=quiet ;;
            --no-server) server=none ;;
            --hanging-server) server=hanging ;;
            *) env+=("$1") ;;
        esac
        shift
    done
    shift
    local dir=$work/$name
    mkdir -p "$dir"
    chmod 700 "$dir"
    (
        # A test session of its own: X server, window manager, sound server
        # with one sink, settings from an empty folder.
        # shellcheck source=../session.sh
        . "$here/../session.sh"
        if ! session_start --pulse --home 2>"$dir/session.err"; then
            echo "the test session did not start: $(head -n 1 "$dir/session.err")" >"$dir/error"
            exit
        fi
        if [ -f "$dir/melvora.conf" ]; then
            mkdir -p "$XDG_CONFIG_HOME/melvora"
            cp "$dir/melvora.conf" "$XDG_CONFIG_HOME/melvora/melvora.conf"
        fi
        case $server in
            none) env+=(PULSE_SERVER="$SESSION_NO_SOUND") ;;
            hanging)
                session_spawn "$dir/hang.log" python3 "$work/hang.py" "$dir/hang"
                session_wait 100 test -S "$dir/hang" || { echo "the hanging sound server did not start" >"$dir/error"; exit; }
                env+=(PULSE_SERVER="unix:$dir/hang") ;;
        esac
        if ! session_record "$dir/rec.wav" 2>>"$dir/session.err"; then
            echo "the sink's monitor cannot be recorded" >"$dir/error"
            exit
        fi
        env "${env[@]}" "$program" "$@" >"$dir/out" 2>"$dir/err" &
        pid=$!
        session_track "$pid"
        # xdotool's search ends in an X error when a window goes while it looks
        # (--sync gives up then): it is asked again until it finds the window.
        window_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
        shows() { [ -n "$(window_named "$1")" ]; }
        start=""
        session_wait 100 shows "FRAZIONI DI QUANTITA' CONTINUE" && start=$(window_named "FRAZIONI DI QUANTITA' CONTINUE")
        if [ -z "$start" ]; then
            echo "the start window never showed" >"$dir/error"
            exit
        fi
        active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
        shot() { import -window root "$1" 2>/dev/null; }
        changed() { shot "$dir/after.png" && ! compare -metric AE "$dir/before.png" "$dir/after.png" null: >/dev/null 2>&1; }
        # press KEY: the key, and the screen's change it brings (the focus moved).
        press() {
            shot "$dir/before.png"
            xdotool key "$1"
            session_wait 50 changed
        }
        # said_since SECONDS: what was said from there on in the recording has ended.
        said_since() { python3 "$here/segments.py" --said-after "$1" "$dir/rec.wav"; }
        # said: waits (10 s at most) until a phrase begun from now on has been said whole.
        said() {
            local from
            from=$(session_recorded_at)
            session_wait 100 said_since "$from"
        }
        session_wait 50 active "$start" || { echo "the start window never had the focus" >"$dir/error"; exit; }
        press 2 || { echo "the key 2 moved nothing" >"$dir/error"; exit; }  # exercise 2's choice (not spoken)
        from=$(session_recorded_at)
        xdotool key Return # opens it: its target is said
        exercise=""
        session_wait 100 shows "continue 2" && exercise=$(window_named "continue 2")
        if [ -z "$exercise" ]; then
            echo "exercise 2 never opened" >"$dir/error"
            exit
        fi
        session_wait 50 active "$exercise" || { echo "exercise 2 never had the focus" >"$dir/error"; exit; }
        if [ "$opening" = said ]; then
            session_wait 100 said_since "$from" || { echo "the target was never said whole" >"$dir/error"; exit; }
        else
            # Nothing may be said: had the voice worked, it would have said the
            # target well within these 3 s (it begins in under 0.1 s).
            sleep 3
        fi
        # A case's own keys, 0.15 s apart: manual scanning, each phrase
        # cutting off the one before; and its steps, which wait for what they
        # need, never for a fixed time ("pause" waits until a phrase is said
        # whole).
        if [ -f "$dir/keys" ]; then
            last=""
            for k in $(cat "$dir/keys"); do
                last=$k
                case $k in
                pause) said ;;
                kill_server) session_pulse_kill 2>>"$dir/session.err" || echo "the sound server did not end" >>"$dir/error" ;;
                start_server) session_pulse_restart 2>>"$dir/session.err" || echo "the sound server did not start again" >>"$dir/error" ;;
                freeze_server) session_pulse_freeze ;;
                thaw_server) session_pulse_thaw 2>>"$dir/session.err" || echo "the sound server did not go on" >>"$dir/error" ;;
                lost)  # the program says the sound is lost
                    session_wait 100 grep -q "suono non disponibile" "$dir/err" ;;
                answers)  # SPACE moves the highlight on the screen, now
                    shot "$dir/before.png"
                    xdotool key space
                    answer=no
                    for _ in $(seq 20); do
                        if changed; then
                            answer=yes
                            break
                        fi
                    done
                    echo "$answer" >>"$dir/answered" ;;
                record)  # what follows, on a fresh recording (a restarted server has a new monitor)
                    session_end "$SESSION_RECORDER"
                    session_record "$dir/rec.wav" 2>>"$dir/session.err" || echo "the sink's monitor cannot be recorded" >>"$dir/error" ;;
                *)
                    xdotool key "$k"
                    sleep 0.15 ;;  # the pace of the keys, not a wait for the program
                esac
            done
            # The last key's phrase, whole.
            case $last in pause | kill_server | start_server | freeze_server | thaw_server | lost | record) ;; *) said ;; esac
        fi
        xdotool key alt+F4 # closes the exercise
        session_wait 50 eval '! xdotool search --onlyvisible --name "continue 2"' ||
            echo "exercise 2 never closed" >>"$dir/error"
        session_wait 50 active "$start" || echo "the start window never had the focus back" >>"$dir/error"
        start=$(date +%s%N)
        xdotool key alt+F4 # closes the start window: the program ends
        for _ in $(seq 100); do
            session_alive "$pid" || break
            sleep 0.02
        done
        end=$(date +%s%N)
        if session_alive "$pid"; then
            echo never >"$dir/exit_ms"
            # Where it stands, for the failure's report.
            if command -v gdb >/dev/null; then
                timeout 20 gdb -p "$pid" -batch -ex "thread apply all bt 12" >"$dir/stacks" 2>&1
            fi
            ps -o pid,stat,args --ppid "$pid" >"$dir/children" 2>&1
            kill -9 "$pid" 2>/dev/null  # the case fails; the test goes on
        else
            echo $(((end - start) / 1000000)) >"$dir/exit_ms"
        fi
        wait "$pid" 2>/dev/null
        echo $? >"$dir/rc"
        # Everything said until the end, whatever the monitor's delay, and a second more.
        session_record_end 1 2>>"$dir/session.err" || echo "the recording never reached the program's end" >>"$dir/error"
        python3 "$here/segments.py" "$dir/rec.wav" >"$dir/segments"
    ) &
    echo $! >"$dir/case.pid"
}

mkdir -p "$work/cut_off"
echo "space space space space" >"$work/cut_off/keys"
# The same, telling each phrase's way in the phrase log.
mkdir -p "$work/phrase_log"
echo "space space space space" >"$work/phrase_log/keys"
mkdir -p "$work/voice_from_file"
printf '[General]\nvoce=s\xc3\xac\n' >"$work/voice_from_file/melvora.conf"

# A hundred phrases at a fast pace, then three said whole: the last are
# heard as the first (one sound stream used again and again fell silent after
# a few phrases).
mkdir -p "$work/many_phrases"
{
    for _ in $(seq 100); do echo space; done
    echo pause space pause space pause space pause
} >"$work/many_phrases/keys"
# The sound server killed while the program runs, and started again: the
# phrase said while it is gone is lost, and the next ones are heard.
mkdir -p "$work/server_restart"
echo "kill_server space lost start_server record space pause space pause" >"$work/server_restart/keys"
# A sound server that stops answering: the window still answers every key
# at once, and the voice comes back when the server does.
mkdir -p "$work/server_frozen"
echo "freeze_server answers lost answers answers thaw_server record space pause space pause" \
    >"$work/server_frozen/keys"

run_case voice -- --voce
run_case many_phrases -- --voce
run_case server_restart -- --voce
run_case server_frozen -- --voce
run_case silent --silent --
run_case cut_off -- --voce
run_case phrase_log MELVORA_SOUND_LOG="$work/phrase_log/phrases.log" -- --voce
run_case voice_from_file --
run_case no_italian --silent ESPEAK_DATA_PATH="$work/no-italian" -- --voce
run_case no_server --silent --no-server -- --voce
run_case hanging_server --silent --hanging-server -- --voce
library=$(ldconfig -p | awk '/libespeak-ng\.so\.1 / {print $NF; exit}')
library=$(readlink -f "$library")
touch "$work/empty.so"
if unshare -m --propagation private true 2>/dev/null; then
    run_case no_library --silent unshare -m --propagation private sh -c \
        "mount --bind $work/empty.so $library && exec \"\$0\" \"\$@\"" -- --voce
fi
for f in "$work"/*/case.pid; do
    wait "$(cat "$f")"
    rm -f "$f"
done

# --- Checks -------------------------------------------------------------------
failures=0
# report_stacks <dir>: where a program that outlived its close stood.
report_stacks() {
    [ -f "$1/children" ] && sed 's/^/     child: /' "$1/children"
    [ -f "$1/stacks" ] && grep -E '^Thread|^#[0-9]' "$1/stacks" | grep -v 'futex\|pthread_cond\|clone3\|start_thread' |
        sed 's/^/     stack: /' | head -60
    return 0
}
# check <case> <what> <segments expected> <stderr line expected: yes|no>
check() {
    local name=$1 what=$2 want=$3 says=$4 dir=$work/$1
    [ -d "$dir" ] || { echo "skip $name: not run here"; return; }
    if [ -e "$dir/error" ]; then
        echo "FAIL $name: $(cat "$dir/error")"
        failures=$((failures + 1))
        return
    fi
    local segments lengths exit_ms rc complaints ok=yes
    segments=$(sed -n 's/^segments=//p' "$dir/segments")
    lengths=$(sed -n 's/.*length=//p' "$dir/segments" | tr '\n' ' ')
    exit_ms=$(cat "$dir/exit_ms")
    rc=$(cat "$dir/rc")
    complaints=$(grep -c "non disponibile" "$dir/err")
    [ "$segments" = "$want" ] || ok=no
    if [ "$want" -ge 1 ]; then
        # The first stretch is the target fraction.
        awk -v l="${lengths%% *}" -v lo="$shortest" -v hi="$longest" 'BEGIN {exit !(l > 0.6 * lo && l < 1.4 * hi)}' ||
            ok=no
    fi
    if [ "$name" = many_phrases ]; then
        # The three last phrases are whole captions, not fragments.
        local whole
        for whole in $(echo "$lengths" | awk '{print $(NF-2), $(NF-1), $NF}'); do
            awk -v l="$whole" 'BEGIN {exit !(l > 0.4)}' || ok=no
        done
    fi
    if [ "$name" = cut_off ]; then
        # Four captions of about a second each, 0.15 s apart: three cut off
        # after 0.15 s and the last one whole, about 1.6 s in all; spoken one
        # after the other they would last over four.
        awk -v l="${lengths#* }" -v last="$last_caption" 'BEGIN {exit !(l > 0.45 + 0.6 * last && l < 0.45 + 1.4 * last)}' ||
            ok=no
    fi
    [ "$exit_ms" != never ] && [ "$exit_ms" -lt 1000 ] || ok=no
    [ "$rc" = 0 ] || ok=no
    if [ "$says" = yes ]; then [ "$complaints" = 1 ] || ok=no; else [ "$complaints" = 0 ] || ok=no; fi
    local measured="segments ${segments:-?} (lengths: ${lengths:-none}), ended ${exit_ms} ms after closing, exit ${rc}, says it is silent ${complaints} time(s)"
    if [ $ok = yes ]; then
        echo "ok   $name: $what; $measured"
    else
        echo "FAIL $name: $what; $measured"
        sed 's/^/     stderr: /' "$dir/err" | head -5
        report_stacks "$dir"
        failures=$((failures + 1))
    fi
}

# check_return <case> <what>: two phrases heard after the sound came back,
# the loss and the return each said once, every key answered at once.
check_return() {
    local name=$1 what=$2 dir=$work/$1
    if [ -e "$dir/error" ]; then
        echo "FAIL $name: $(cat "$dir/error")"
        failures=$((failures + 1))
        return
    fi
    local segments lost back answered ok=yes
    segments=$(sed -n 's/^segments=//p' "$dir/segments")
    lost=$(grep -c "suono non disponibile" "$dir/err")
    back=$(grep -c "suono di nuovo disponibile" "$dir/err")
    answered=""
    [ -f "$dir/answered" ] && answered=$(tr '\n' ' ' <"$dir/answered")
    [ "$segments" = 2 ] && [ "$lost" = 1 ] && [ "$back" = 1 ] || ok=no
    case " $answered" in *" no "*) ok=no ;; esac
    [ "$(cat "$dir/rc")" = 0 ] && [ "$(cat "$dir/exit_ms")" != never ] || ok=no
    local measured="phrases heard after the return ${segments:-?}, loss said ${lost} time(s), return said ${back} time(s), keys answered while the server was stopped: ${answered:-none}, exit $(cat "$dir/rc")"
    if [ $ok = yes ]; then
        echo "ok   $name: $what; $measured"
    else
        echo "FAIL $name: $what; $measured"
        sed 's/^/     stderr: /' "$dir/err" | head -5
        report_stacks "$dir"
        failures=$((failures + 1))
    fi
}

check voice "the target fraction, once" 1 no
check many_phrases "the target, a hundred captions by SPACE, then three said whole" 5 no
check_return server_restart "the voice comes back after the sound server was killed and started again"
check_return server_frozen "the window answers while the sound server is stopped, and the voice comes back"
check silent "nothing without the voice" 0 no
check cut_off "the target, then four captions by SPACE, each cutting the one before" 2 no
check voice_from_file "the target fraction, with the voice turned on in the settings file" 1 no
check phrase_log "the target, then four captions, with the phrase log" 2 no
# The log follows each phrase by one number from the voice to the sound
# process: the target heard whole, three captions cut off a moment after their
# first samples reached the sound server, the last one heard whole.
if [ -d "$work/phrase_log" ] && [ ! -e "$work/phrase_log/error" ]; then
    if log_says=$(python3 - "$work/phrase_log/phrases.log" "$here/../journey" <<'PY'
import sys
sys.path.insert(0, sys.argv[2])
import hearing
phrases = sorted(hearing.read_log(open(sys.argv[1])).values(), key=lambda p: p.number)
said = [(p.words, p.ended, p.cut_after) for p in phrases if p.asked is not None]
print(said)
ends = [e for _, e, _ in said]
whole = all(p.first is not None and p.first - p.asked < 2.0 for p in phrases if p.asked is not None)
cuts = [c for _, e, c in said if e == "cut"]
ok = (len(said) == 5 and ends == ["heard", "cut", "cut", "cut", "heard"] and whole
      and all(0.05 < c < 0.6 for c in cuts) and said[1][0] != said[2][0])
sys.exit(0 if ok else 1)
PY
    ); then
        echo "ok   phrase_log: each phrase asked, handed to the sound server and ended, by its number: $log_says"
    else
        echo "FAIL phrase_log: the log does not follow each phrase: ${log_says:-no log}"
        failures=$((failures + 1))
    fi
fi
check no_italian "silent without an Italian voice" 0 yes
check no_server "silent without a sound server" 0 yes
check hanging_server "silent with a sound server that never answers" 0 yes
check no_library "silent without the espeak-ng library" 0 yes

if [ "$failures" -ne 0 ]; then
    echo "$failures speech case(s) failed"
    exit 1
fi
echo "all speech cases passed"
