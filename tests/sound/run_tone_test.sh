#!/bin/bash
# The scanning steps' tones through the program's real sound (tone_probe),
# recorded from a private PulseAudio null sink (a test session of its own for
# each case, tests/session.sh), and measured:
#
#   mix    a phrase (a low tone standing in for the voice), three ticks and
#          the round's tone over it, and a wave file (a high tone) 1.2 s into
#          it: split into bands, the phrase is heard whole, the four tones
#          each on its own, the file whole: all mixed, none cut off;
#   tones  a tick and the round's tone alone: short, the round's longer;
#   voice  the program's real voice: the tones are quieter than it.
#
#   run_tone_test.sh <tone_probe>
#
# Exits non-zero if any check fails; prints what it measured.

set -u

probe=${1:?usage: run_tone_test.sh <tone_probe>}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../cases.sh
. "$here/../cases.sh"
cases_need pulseaudio pactl parecord sox Xvfb timeout python3 espeak-ng
[ -x "$probe" ] || { echo "FAIL: no probe at $probe"; exit 1; }

cases_begin tones

# The exercise's wave file stand-in: 0.7 s of a high tone, faded in and out so
# that its edges stay in its own band, and the silence a wave file needs at
# its end.
sox -n -r 44100 -c 2 -b 16 "$work/high.wav" synth 0.7 sine 4000 vol 0.3 fade 0.01 0.7 0.01 pad 0 0.3

# run_case <name>: the probe in its own session, the sink recorded throughout.
run_case() {
    local name=$1 dir=$work/$1
    mkdir -p "$dir"
    (
        # shellcheck source=../session.sh
        . "$here/../session.sh"
        if ! session_start --no-wm --screen 320x240 --home --pulse 2>"$dir/session.err"; then
            echo "the test session did not start: $(head -n 1 "$dir/session.err")" >"$dir/error"
            exit
        fi
        session_record "$dir/rec.wav" 2>>"$dir/session.err" ||
            { echo "the sink's monitor cannot be recorded" >"$dir/error"; exit; }
        MELVORA_SOUND_LOG=$dir/sound.log timeout 30 "$probe" "$name" "$work/high.wav" \
            >"$dir/probe.out" 2>"$dir/probe.err" &
        probe_pid=$!
        session_track "$probe_pid"
        wait "$probe_pid"
        echo $? >"$dir/probe.rc"
        session_record_end 1 2>>"$dir/session.err" ||
            echo "the recording never reached the end of the probe's sounds" >>"$dir/error"
    ) &
    echo $! >"$dir/case.pid"
}

run_case mix
run_case tones
run_case voice
for f in "$work"/*/case.pid; do
    wait "$(cat "$f")"
    rm -f "$f"
done

failures=0
# check <ok> <what>: one line of the report.
check() {
    if [ "$1" = yes ]; then
        echo "ok   $2"
    else
        echo "FAIL $2"
        failures=$((failures + 1))
    fi
}
# segments <wav> <threshold dB> [sox effect...]: levels.py's lines for the
# recording, through the effect.
segments() {
    local wav=$1 threshold=$2
    shift 2
    if [ $# -gt 0 ]; then
        sox "$wav" "$wav.band.wav" "$@" 2>/dev/null
        wav=$wav.band.wav
    fi
    python3 "$here/levels.py" "$threshold" "$wav"
}
field() {  # field <name> <segment lines>: the values of a field, one a line
    sed -n "s/.*[ ]$1=\([^ ]*\).*/\1/p" <<<"$2"
}
count() { sed -n 's/^segments=//p' <<<"$1"; }

for name in mix tones voice; do
    dir=$work/$name
    if [ -e "$dir/error" ]; then
        check no "$name: $(head -n 1 "$dir/error")"
        continue
    fi
    call=$(awk '/^longest call:/ {print $3}' "$dir/probe.out")
    rc=$(cat "$dir/probe.rc")
    # A tone, a phrase or a file asked for returns at once: the scan never waits.
    ok=no
    [ "$rc" = 0 ] && [ -n "$call" ] && [ "$call" -lt 100000 ] && ok=yes
    check $ok "$name: the probe ends well and every call returns at once (longest ${call:-?} us, exit $rc)"
    [ $ok = yes ] || sed 's/^/     probe: /' "$dir/probe.err" | head -5
done

if [ ! -e "$work/mix/error" ]; then
    rec=$work/mix/rec.wav
    voice_band=$(segments "$rec" -45 sinc -400)
    tone_band=$(segments "$rec" -45 sinc -t 100 600-1500)
    file_band=$(segments "$rec" -45 sinc 3000)
    vl=$(field length "$voice_band")
    fl=$(field length "$file_band")
    tl=$(field length "$tone_band" | tr '\n' ' ')
    ok=no
    [ "$(count "$voice_band")" = 1 ] && awk -v l="$vl" 'BEGIN {exit !(l > 2.3 && l < 2.5)}' && ok=yes
    check $ok "mix: the phrase is heard whole, 2.4 s, under the tones and the file (${vl:-?} s)"
    ok=no
    [ "$(count "$file_band")" = 1 ] && awk -v l="$fl" 'BEGIN {exit !(l > 0.6 && l < 0.8)}' && ok=yes
    check $ok "mix: the wave file is heard whole, 0.7 s, with a tick in it (${fl:-?} s)"
    ok=no
    [ "$(count "$tone_band")" = 4 ] && awk -v l="$tl" 'BEGIN {
        n = split(l, x, " ")
        exit !(n == 4 && x[1] < 0.08 && x[2] < 0.08 && x[3] < 0.08 && x[4] > 0.12 && x[4] < 0.25)
    }' && ok=yes
    check $ok "mix: three ticks and the round's tone are heard over the phrase and the file (${tl}s)"
    ok=no
    grep -q "speech 1 heard" "$work/mix/sound.log" && ! grep -q "cut off" "$work/mix/sound.log" && ok=yes
    check $ok "mix: the sound process played the phrase to its end, cutting nothing off"
fi

if [ ! -e "$work/tones/error" ] && [ ! -e "$work/voice/error" ]; then
    tones=$(segments "$work/tones/rec.wav" -60)
    voice=$(segments "$work/voice/rec.wav" -60)
    tl=$(field length "$tones" | tr '\n' ' ')
    ok=no
    [ "$(count "$tones")" = 2 ] && awk -v l="$tl" 'BEGIN {
        n = split(l, x, " ")
        exit !(n == 2 && x[1] < 0.08 && x[2] > x[1] + 0.08)
    }' && ok=yes
    check $ok "tones: a short tick, then the round's tone, longer (${tl}s)"
    tone_peak=$(field peak "$tones" | sort -g | tail -n 1)
    tone_rms=$(field rms "$tones" | sort -g | tail -n 1)
    voice_peak=$(field peak "$voice" | sort -g | tail -n 1)
    voice_rms=$(field rms "$voice" | sort -g | tail -n 1)
    ok=no
    [ "$(count "$voice")" -ge 1 ] && awk -v tp="$tone_peak" -v tr="$tone_rms" -v vp="$voice_peak" -v vr="$voice_rms" \
        'BEGIN {exit !(tp != "" && vp != "" && tp < vp - 12 && tr < vr - 5)}' && ok=yes
    check $ok "levels: the tones are quieter than the voice: peak ${tone_peak:-?} against ${voice_peak:-?} dBFS, RMS ${tone_rms:-?} against ${voice_rms:-?} dBFS"
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures tone check(s) failed"
    exit 1
fi
echo "all tone checks passed"
