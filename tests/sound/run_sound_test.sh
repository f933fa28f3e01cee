#!/bin/bash
# Plays sounds through the program's real sound (sound_probe) and records what
# reaches the speakers, with no sound card: every case gets its own private
# PulseAudio server with one null sink, whose monitor parecord records, and its
# own X display, whose X bells PulseAudio's module-x11-bell turns into a
# known bell sample in that sink (a test session of its own, tests/session.sh). So a case hears exactly its own sounds, the
# desktop's alert included, and the cases can run side by side.
#
#   run_sound_test.sh <sound_probe> <Applause.wav>
#
# Exits non-zero if any case fails; prints what it measured.

set -u

probe=${1:?usage: run_sound_test.sh <sound_probe> <Applause.wav>}
applause=${2:?usage: run_sound_test.sh <sound_probe> <Applause.wav>}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# shellcheck source=../cases.sh
. "$here/../cases.sh"
cases_need pulseaudio pactl parecord sox soxi Xvfb timeout pgrep python3
[ -x "$probe" ] || { echo "FAIL: no probe at $probe"; exit 1; }
[ -r "$applause" ] || { echo "FAIL: the applause $applause is missing"; exit 1; }

cases_begin sound

# The length of what is audible in a wave file: silence below -60 dBFS
# trimmed from both ends.
audible_length() {
    sox "$1" "$1.trim.wav" silence 1 0.0005 -60d reverse silence 1 0.0005 -60d reverse 2>/dev/null
    soxi -D "$1.trim.wav" 2>/dev/null || echo 0
}

# The length up to the first gap of 0.1 s or more, counted from the first
# audible sample: equal to audible_length when the sound never breaks off.
unbroken_length() {
    sox "$1" "$1.unbroken.wav" silence 1 0.0005 -60d 1 0.1 -60d 2>/dev/null
    soxi -D "$1.unbroken.wav" 2>/dev/null || echo 0
}

rms_of() {
    sox "$1" -n stat 2>&1 | awk '/^RMS +amplitude/ {print $3}'
}

# --- The sounds the cases play ------------------------------------------------
snd=$work/sounds
mkdir -p "$snd"
# A long tone, a short one and the bell; the short one and the applause end in
# silence, since the last ~0.14 s of a sound never reach the speakers.
sox -n -r 44100 -c 2 -b 16 "$snd/long.wav" synth 3 sine 440 vol 0.5
sox -n -r 44100 -c 2 -b 16 "$snd/short.wav" synth 0.3 sine 660 vol 0.5 pad 0 0.3
sox -n -r 44100 -c 2 -b 16 "$snd/bell.wav" synth 0.25 sine 880 vol 0.5
# A short tone with a long silence after it: two played one after the other
# are two sounds in the recording.
sox -n -r 44100 -c 2 -b 16 "$snd/spaced.wav" synth 0.3 sine 660 vol 0.5 pad 0 1
# Its header promises three seconds of sound; the file ends after a fraction.
head -c 30000 "$snd/long.wav" >"$snd/truncated.wav"
echo "this is no sound" >"$snd/garbage.wav"
cp "$applause" "$snd/applause.wav"

applause_length=$(audible_length "$snd/applause.wav")
applause_rms=$(rms_of "$snd/applause.wav.trim.wav")
short_length=$(audible_length "$snd/short.wav")
echo "applause: audible ${applause_length} s, RMS ${applause_rms}; short tone: ${short_length} s"

# --- One case: its own test session, a recording, the probe -------------------
# Each case is a subshell with a test session of its own (tests/session.sh):
# an X server, whose bells the sound server rings as the bell sample, and a
# sound server with one sink, recorded from its monitor.
# case_session <dir> <session options...>: or the case's error says why not.
case_session() {
    local dir=$1
    shift
    # shellcheck source=../session.sh
    . "$here/../session.sh"
    if ! session_start --no-wm --screen 320x240 --home --pulse "$@" 2>"$dir/session.err"; then
        echo "the test session did not start: $(head -n 1 "$dir/session.err")" >"$dir/error"
        return 1
    fi
}

# must <dir> <what> <command...>: the case's error says what failed, and why.
must() {
    local dir=$1 what=$2
    shift 2
    "$@" 2>>"$dir/session.err" || echo "$what: $(tail -n 1 "$dir/session.err")" >>"$dir/error"
}

# run_case [--unprepared] <name> <probe-seconds> <gap-ms> <file>...
run_case() {
    local how=""
    if [ "$1" = --unprepared ]; then
        how=$1
        shift
    fi
    local name=$1 seconds=$2 gap=$3
    shift 3
    local dir=$work/$name
    mkdir -p "$dir"
    (
        case_session "$dir" --bell "$snd/bell.wav" || exit
        must "$dir" "the sink's monitor cannot be recorded" session_record "$dir/rec.wav"
        [ -e "$dir/error" ] && exit
        server=$PULSE_SERVER
        [ "$name" = no_server ] && server=$SESSION_NO_SOUND
        PULSE_SERVER=$server timeout $((${seconds%.*} + 10)) "$probe" $how "$seconds" "$gap" "$@" \
            >"$dir/probe.out" 2>"$dir/probe.err" &
        probe_pid=$!
        session_track "$probe_pid"
        wait "$probe_pid"
        echo $? >"$dir/probe.rc"
        # Everything the probe played, whatever the monitor's delay, and a
        # second of what follows it.
        must "$dir" "the recording never reached the end of the probe's sounds" session_record_end 1

        audible_length "$dir/rec.wav" >"$dir/length"
        unbroken_length "$dir/rec.wav" >"$dir/unbroken"
        rms_of "$dir/rec.wav.trim.wav" >"$dir/rms"
    ) &
    echo $! >"$dir/case.pid"
}

# run_steps <name> <step>...: the probe plays one sound at each "play" step,
# while the steps act on the case's sound server in between; each step waits
# for what it needs (a sound playing, the server gone or back, the program's
# word that the sound is lost), never for a fixed time. The recording starts
# at "record" (a restarted server has a new monitor) and holds the sounds
# from there on.
run_steps() {
    local name=$1
    shift
    local dir=$work/$name
    mkdir -p "$dir"
    (
        case_session "$dir" || exit
        playing() { [ -n "$(timeout 2 pactl list short sink-inputs 2>/dev/null)" ]; }
        mkfifo "$dir/input"
        timeout 120 "$probe" --on-input 1.5 0 "$snd/spaced.wav" <"$dir/input" >"$dir/probe.out" 2>"$dir/probe.err" &
        probe_pid=$!
        session_track "$probe_pid"
        # The probe runs under timeout: its sound processes are grandchildren.
        sound_processes() {
            local p
            for p in $(pgrep -P "$probe_pid"); do pgrep -P "$p" -f melvora-sound; done
        }
        no_sound_process() { ! sound_processes | grep -q .; }
        said_lost() { grep -q "suono non disponibile" "$dir/probe.err"; }
        exec 4>"$dir/input"
        recording=""
        for step in "$@"; do
            case $step in
            play) echo >&4 ;;
            heard)  # the sound reaches the server, and ends
                session_wait 50 playing || echo "a sound never reached the server (step $step)" >>"$dir/error"
                session_wait 50 eval '! playing' || echo "a sound never ended (step $step)" >>"$dir/error" ;;
            kill_server) must "$dir" "the sound server did not end" session_pulse_kill ;;
            freeze_server) must "$dir" "the sound server could not be stopped" session_pulse_freeze ;;
            thaw_server) must "$dir" "the sound server did not go on" session_pulse_thaw ;;
            start_server)  # holding no end of the probe's input
                must "$dir" "the sound server did not start again" session_pulse_restart 4>&- ;;
            lost)  # the program says the sound is lost, and is done trying
                session_wait 100 said_lost
                # The sound that met the dead server is tried once more on a
                # fresh sound process; one that finds the server back plays it
                # late. The server comes back only once that try is over: no
                # sound process left, seen twice in a row.
                session_wait 200 eval 'no_sound_process && sleep 0.1 && no_sound_process' ;;
            record)
                must "$dir" "the sink's monitor cannot be recorded" session_record "$dir/rec.wav" 4>&-
                recording=yes ;;
            esac
        done
        exec 4>&-
        wait "$probe_pid"
        echo $? >"$dir/probe.rc"
        if [ -n "$recording" ]; then
            # The two sounds after the return, whatever the monitor's delay.
            must "$dir" "the recording never reached the end of the sounds" session_record_end 1
            python3 "$here/../speech/segments.py" "$dir/rec.wav" >"$dir/segments"
        fi
    ) &
    echo $! >"$dir/case.pid"
}

probe_seconds=$(awk -v l="$applause_length" 'BEGIN {printf "%.1f", l + 1.5}')
run_case applause "$probe_seconds" 0 "$snd/applause.wav"
# The sound machinery is loaded at run time: an applause asked for while it is
# still loading waits for it and is heard whole all the same.
run_case --unprepared applause_while_loading "$probe_seconds" 0 "$snd/applause.wav"
# Two plays 0.15 s apart: the first is cut off, not mixed under the second.
run_case applause_twice "$probe_seconds" 150 "$snd/applause.wav" "$snd/applause.wav"
# Each new play cuts the long tone off and plays on without a gap; one
# QSoundEffect used again and again falls silent after a few plays.
run_case cut_off 3.5 300 "$snd/long.wav" "$snd/long.wav" "$snd/long.wav" "$snd/long.wav" \
    "$snd/long.wav" "$snd/long.wav" "$snd/short.wav"
# Ten plays of one file, each to its end: the tenth is still heard.
run_case repeated 7 600 "$snd/short.wav" "$snd/short.wav" "$snd/short.wav" "$snd/short.wav" \
    "$snd/short.wav" "$snd/short.wav" "$snd/short.wav" "$snd/short.wav" "$snd/short.wav" "$snd/short.wav"
run_case missing 1.5 0 "$snd/no-such-sound.wav"
run_case garbage 1.5 0 "$snd/garbage.wav"
run_case truncated 1.5 0 "$snd/truncated.wav"
# Qt would wait for ever for the rest of a truncated file, and then hang on
# dropping the next sound: the alert, the short tone, and the probe ends.
run_case truncated_then_short 1.5 600 "$snd/truncated.wav" "$snd/short.wav"
run_case no_server 1.5 0 "$snd/applause.wav"
# A sound server killed and started again while the program runs: the sound
# played while it is gone is lost, the next ones are heard again.
run_steps server_restart play heard kill_server play lost start_server record play heard play heard
# A sound server that stops answering holds nothing but the sound, and the
# sound comes back when it answers again.
run_steps server_frozen play heard freeze_server play play lost thaw_server record play heard play heard
for f in "$work"/*/case.pid; do
    wait "$(cat "$f")"
    rm -f "$f"
done

# --- Checks ----------------------------------------------------------------
failures=0
check() {  # check <case> <description> <awk condition on len, unbroken, rms, call>
    local name=$1 what=$2 cond=$3 dir=$work/$1
    if [ -e "$dir/error" ]; then
        echo "FAIL $name: $(cat "$dir/error")"
        failures=$((failures + 1))
        return
    fi
    local len unbroken rms call rc
    len=$(cat "$dir/length" 2>/dev/null)
    unbroken=$(cat "$dir/unbroken" 2>/dev/null)
    rms=$(cat "$dir/rms" 2>/dev/null)
    call=$(awk '/^longest call:/ {print $3}' "$dir/probe.out" 2>/dev/null)
    rc=$(cat "$dir/probe.rc" 2>/dev/null)
    local measured="audible ${len:-?} s, unbroken ${unbroken:-?} s, RMS ${rms:-?}, longest call ${call:-?} us, exit ${rc:-?}"
    # Every call returns at once (a wait for the sound shows as a long call),
    # and the probe ends on its own.
    if [ "${rc:-x}" = 0 ] && [ -n "$call" ] &&
        awk -v len="${len:-0}" -v unbroken="${unbroken:-0}" -v rms="${rms:-0}" -v call="$call" \
            -v applause="$applause_length" -v applause_rms="$applause_rms" -v short="$short_length" \
            "BEGIN {exit !(call < 100000 && ($cond))}"; then
        echo "ok   $name: $what; $measured"
    else
        echo "FAIL $name: $what; $measured"
        sed 's/^/     probe: /' "$dir/probe.err" | head -5
        failures=$((failures + 1))
    fi
}

check applause "the whole applause, as loud as the file" \
    'rms > 0 && len > applause - 0.4 && len < applause + 0.4 && rms > 0.8 * applause_rms && rms < 1.25 * applause_rms'
check applause_while_loading "the whole applause, though asked for while the sound was still loading" \
    'rms > 0 && len > applause - 0.4 && len < applause + 0.4 && rms > 0.8 * applause_rms && rms < 1.25 * applause_rms'
check applause_twice "one applause and 0.15 s of the first, not two mixed or one after the other" \
    'len > applause + 0.15 - 0.4 && len < applause + 0.15 + 0.4 && rms < 1.2 * applause_rms'
check cut_off "six cut-off tones and the short one: 1.8 s + the short tone, no gap" \
    'len > 1.8 + short - 0.25 && len < 1.8 + short + 0.25 && unbroken > len - 0.05'
check repeated "ten short tones: 5.4 s + the short tone" \
    'len > 5.4 + short - 0.25 && len < 5.4 + short + 0.25'
check missing "the alert once, nothing else" 'len > 0.1 && len < 0.5'
check garbage "the alert once, nothing else" 'len > 0.1 && len < 0.5'
check truncated "the alert once, nothing else" 'len > 0.1 && len < 0.5'
# The alert rings once the sound process has found the file broken and said
# so, and then takes the display's bell to the sound server (the X server,
# then the server's bell module): on a busy machine it was heard up to 0.15 s
# later against the tone than on an idle one, so the time between the two says
# little. More than the alert alone can be (see "missing") is the tone heard;
# a tone held back by the broken file would come late or never.
check truncated_then_short "the alert, then the short tone 0.6 s later" \
    'len > 0.5 && len < 0.6 + short + 0.15'
check no_server "the alert, with no audio server for the program" 'len > 0.1 && len < 0.5'

# check_steps <case> <what>: the two sounds after the server's return are
# heard, the loss and the return are each said once, and the event loop never
# stood still for long (the old sound froze the window for half a minute).
check_steps() {
    local name=$1 what=$2 dir=$work/$1
    if [ -e "$dir/error" ]; then
        echo "FAIL $name: $(head -1 "$dir/error")"
        failures=$((failures + 1))
        return
    fi
    local segments lost back stall rc ok=yes
    segments=$(sed -n 's/^segments=//p' "$dir/segments" 2>/dev/null)
    lost=$(grep -c "suono non disponibile" "$dir/probe.err")
    back=$(grep -c "suono di nuovo disponibile" "$dir/probe.err")
    stall=$(awk '/^longest stall:/ {print $3}' "$dir/probe.out")
    rc=$(cat "$dir/probe.rc")
    [ "$segments" = 2 ] && [ "$lost" = 1 ] && [ "$back" = 1 ] && [ "$rc" = 0 ] || ok=no
    [ -n "$stall" ] && [ "$stall" -lt 1000000 ] || ok=no
    local measured="sounds heard after the return ${segments:-?}, loss said ${lost} time(s), return said ${back} time(s), longest stall ${stall:-?} us, exit ${rc:-?}"
    if [ $ok = yes ]; then
        echo "ok   $name: $what; $measured"
    else
        echo "FAIL $name: $what; $measured"
        sed 's/^/     probe: /' "$dir/probe.err" | head -5
        failures=$((failures + 1))
    fi
}
check_steps server_restart "the sound comes back after the server was killed and started again"
check_steps server_frozen "a server that stops answering costs the sound only, and it comes back"

if [ "$failures" -ne 0 ]; then
    echo "$failures sound case(s) failed"
    exit 1
fi
echo "all sound cases passed"
