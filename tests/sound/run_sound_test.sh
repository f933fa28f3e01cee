#!/bin/bash
# Plays sounds through the program's real sound (sound_probe) and records what
# reaches the speakers, with no sound card: every case gets its own private
# PulseAudio server with one null sink, whose monitor parecord records, and its
# own Xvfb display, whose X bells PulseAudio's module-x11-bell turns into a
# known bell sample in that sink. So a case hears exactly its own sounds, the
# desktop's alert included, and the cases can run side by side.
#
#   run_sound_test.sh <sound_probe> <Applause.wav>
#
# Exits non-zero if any case fails; prints what it measured.

set -u

probe=${1:?usage: run_sound_test.sh <sound_probe> <Applause.wav>}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
applause=${2:?usage: run_sound_test.sh <sound_probe> <Applause.wav>}

for tool in pulseaudio pactl parecord sox soxi Xvfb timeout; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done
[ -x "$probe" ] || { echo "FAIL: no probe at $probe"; exit 1; }
[ -r "$applause" ] || { echo "FAIL: the applause $applause is missing"; exit 1; }

work=$(mktemp -d /tmp/melvora-sound.XXXXXX)
chmod 700 "$work"

# Each case's session ends what it started when its subshell ends; a case
# still running is ended here, and its session with it.
cleanup() {
    local f
    for f in "$work"/*/case.pid; do
        [ -e "$f" ] && kill "$(cat "$f")" 2>/dev/null
    done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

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
# Its header promises three seconds of sound; the file ends after a fraction.
head -c 30000 "$snd/long.wav" >"$snd/truncated.wav"
echo "this is no sound" >"$snd/garbage.wav"
cp "$applause" "$snd/applause.wav"

applause_length=$(audible_length "$snd/applause.wav")
applause_rms=$(rms_of "$snd/applause.wav.trim.wav")
short_length=$(audible_length "$snd/short.wav")
echo "applause: audible ${applause_length} s, RMS ${applause_rms}; short tone: ${short_length} s"

# --- One case: its own display and audio server, a recording, the probe -------
# Each case runs in a subshell with a test session of its own (tests/session.sh):
# an X server with no window manager and a PulseAudio server with one null sink.

# Seconds of sound parecord has written into a wave file (16-bit stereo, 44.1 kHz).
recorded_seconds() { awk -v b="$(stat -c %s "$1" 2>/dev/null || echo 0)" 'BEGIN {printf "%.3f", (b - 44) / 176400}'; }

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
        # shellcheck source=../session.sh
        . "$here/../session.sh"
        session_start --no-wm --screen 320x240 --pulse --home ||
            { echo "the test session did not start" >"$dir/error"; exit; }
        if ! timeout 5 pactl upload-sample "$snd/bell.wav" bell >>"$dir/pulse.log" 2>&1 ||
            ! timeout 5 pactl load-module module-x11-bell display="$DISPLAY" sample=bell sink=speakers \
                >>"$dir/pulse.log" 2>&1; then
            echo "no audio server with a bell" >"$dir/error"
            exit
        fi
        session_record "$dir/rec.wav" || { echo "nothing recorded" >"$dir/error"; exit; }
        recorder=$SESSION_RECORDER
        begun=$(date +%s%N)
        server=$PULSE_SERVER
        [ "$name" = no_server ] && server=unix:$dir/nothing-listens-here
        QT_QPA_PLATFORM=xcb PULSE_SERVER=$server \
            timeout $((${seconds%.*} + 10)) "$probe" $how "$seconds" "$gap" "$@" >"$dir/probe.out" 2>"$dir/probe.err"
        echo $? >"$dir/probe.rc"
        # The monitor delivers late: the recording goes on until it holds
        # everything up to the probe's end and a second more.
        upto=$(awk -v s="$begun" -v e="$(date +%s%N)" 'BEGIN {printf "%.3f", (e - s) / 1e9 + 1}')
        covered() { awk -v r="$(recorded_seconds "$dir/rec.wav")" -v u="$upto" 'BEGIN {exit !(r >= u)}'; }
        session_wait 100 covered || echo "the recording fell behind" >"$dir/error"
        session_end "$recorder"

        audible_length "$dir/rec.wav" >"$dir/length"
        unbroken_length "$dir/rec.wav" >"$dir/unbroken"
        rms_of "$dir/rec.wav.trim.wav" >"$dir/rms"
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
check truncated_then_short "the alert, then the short tone 0.6 s later" \
    'len > 0.6 + short - 0.15 && len < 0.6 + short + 0.15'
check no_server "the alert, with no audio server for the program" 'len > 0.1 && len < 0.5'

if [ "$failures" -ne 0 ]; then
    echo "$failures sound case(s) failed"
    exit 1
fi
echo "all sound cases passed"
