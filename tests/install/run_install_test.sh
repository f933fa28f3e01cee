#!/usr/bin/env bash
# The program installed as a teacher installs it: `cmake --install` into a
# private prefix, the layout checked, the launcher and the software-centre
# entry validated, and the installed program started under its own X server
# with its own sound server, far from the build folder, played to a right
# answer in exercise 1: the applause that reaches the sound server's sink
# shows that the installed program found its sound module and its sound.
#
#   run_install_test.sh BUILD_DIR
#
# One line per check ("ok - ..." / "not ok - ..."); exit status 1 if any failed.
set -u
build=$(cd "${1:?usage: run_install_test.sh BUILD_DIR}" && pwd)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

for tool in cmake desktop-file-validate appstreamcli Xvfb openbox xdotool xprop import convert pulseaudio pactl \
    parecord sox soxi; do
    command -v "$tool" >/dev/null || { echo "not ok - $tool is not installed"; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/melvora-install.XXXXXX")
chmod 700 "$work"
pids=()
cleanup() {
    local p
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
    for p in "${pids[@]}"; do wait "$p" 2>/dev/null; done
    declare -F session_stop >/dev/null && session_stop
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

failures=0
check() {  # check <description> <command...>
    local what=$1
    shift
    if "$@" >"$work/check.out" 2>&1; then
        echo "ok - $what"
    else
        echo "not ok - $what"
        sed 's/^/#   /' "$work/check.out" | head -20
        failures=$((failures + 1))
    fi
}

prefix=$work/prefix
if ! cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
    echo "not ok - cmake --install into a private prefix"
    sed 's/^/#   /' "$work/install.log"
    exit 1
fi
echo "ok - cmake --install into a private prefix"

# --- the layout --------------------------------------------------------------
for f in bin/melvora lib/melvora/melvora-sound lib/melvora/melvora-report share/melvora/Applause.wav share/melvora/illustrazione.png \
    share/applications/org.melvora.Melvora.desktop share/metainfo/org.melvora.Melvora.metainfo.xml \
    share/icons/hicolor/32x32/apps/melvora.png share/icons/hicolor/64x64/apps/melvora.png \
    share/icons/hicolor/128x128/apps/melvora.png share/icons/hicolor/256x256/apps/melvora.png \
    share/icons/hicolor/scalable/apps/melvora.svg share/man/man1/melvora.1.gz share/doc/melvora/copyright \
    share/doc/melvora/changelog.gz; do
    check "installed: $f" test -s "$prefix/$f"
done
check "nothing but the program in bin/" test "$(ls "$prefix/bin")" = melvora
check "the program is executable" test -x "$prefix/bin/melvora"
png_size() { od -An -tu4 --endian=big -j16 -N8 "$1" | awk '{print $1 "x" $2}'; }
for size in 32 64 128 256; do
    check "the ${size}x${size} icon is ${size}x${size}" \
        test "$(png_size "$prefix/share/icons/hicolor/${size}x${size}/apps/melvora.png")" = "${size}x${size}"
done
check "the scalable icon is an SVG drawing" grep -q '<svg ' "$prefix/share/icons/hicolor/scalable/apps/melvora.svg"
# The installed program hands a report to its report program, in lib/melvora:
# an empty record's folder makes a workbook with its header.
mkdir -p "$work/record"
made_workbook() {
    (cd "$work" && "$prefix/bin/melvora" --registro "$work/record" --esporta "$work/answers.xlsx") &&
        [ "$(head -c 2 "$work/answers.xlsx")" = PK ]
}
check "the installed program makes the teacher's workbook" made_workbook

# --- the launcher and the software-centre entry ---------------------------------
desktop=$prefix/share/applications/org.melvora.Melvora.desktop
check "the launcher passes desktop-file-validate" desktop-file-validate "$desktop"
check "the launcher is in the menu's Education and Math categories" \
    grep -qxE 'Categories=(.*;)?Education;(.*;)?Math;(.*;)?' "$desktop"
check "the launcher starts the program by its name and shows its icon" \
    sh -c "grep -qx 'Exec=melvora' '$desktop' && grep -qx 'Icon=melvora' '$desktop' && grep -qx 'Type=Application' '$desktop'"
check "the launcher speaks Italian" \
    sh -c "grep -qx 'GenericName=Frazioni di quantità continue' '$desktop' && grep -q '^Comment=Esercizi sulle frazioni' '$desktop'"
teacher=$prefix/share/applications/org.melvora.Melvora.Insegnante.desktop
check "the teacher's launcher passes desktop-file-validate" desktop-file-validate "$teacher"
check "the teacher's launcher is \"MELVORA – Insegnante\" in the menu's Education category" \
    sh -c "grep -qx 'Name=MELVORA – Insegnante' '$teacher' && grep -qxE 'Categories=(.*;)?Education;(.*;)?' '$teacher'"
check "the teacher's launcher opens the teacher's window" grep -qx 'Exec=melvora --insegnante' "$teacher"
metainfo=$prefix/share/metainfo/org.melvora.Melvora.metainfo.xml
check "the metainfo passes appstreamcli validate" appstreamcli validate --no-net "$metainfo"
check "the metainfo names the launcher it belongs to" \
    grep -q '<launchable type="desktop-id">org.melvora.Melvora.desktop</launchable>' "$metainfo"

# --- the installed program, run away from the build folder -----------------------
# Its own X server with a window manager, its own sound server with one sink,
# whose monitor is recorded.
# shellcheck source=../session.sh
. "$here/../session.sh"
session_start --pulse --no-trap || { echo "not ok - the test session did not start"; exit 1; }
export HOME=$work
session_record "$work/rec.wav" || { echo "not ok - the sound server's monitor cannot be recorded"; exit 1; }

(cd "$work" && exec "$prefix/bin/melvora") >"$work/melvora.log" 2>&1 &
program=$!
pids+=($program)
found=""
for _ in $(seq 100); do
    found=$(xdotool search --onlyvisible --name "FRAZIONI DI QUANTITA" 2>/dev/null | head -1)
    [ -n "$found" ] && break
    sleep 0.1
done
check "the installed program shows its start window" test -n "$found"
# The illustration's red strips, read from its own share/ folder, once painted.
red_pixels() {
    import -window "$found" "$work/start.png" 2>/dev/null
    reds=$(convert "$work/start.png" -depth 8 txt:- 2>/dev/null | grep -ci '#D81E1E')
    [ "${reds:-0}" -gt 5000 ]
}
reds=0
[ -n "$found" ] && session_wait 100 red_pixels
red_pixels
check "the installed program shows its illustration ($reds red pixels)" test "${reds:-0}" -gt 5000

# Exercise 1 by keyboard: ENTER opens it; a wrong answer is refused and NO
# lets the pupil try again, so 1/4, 2/4, 3/4 end with the right one.
# The pace of a pupil's keys (not a wait for the program).
key() { xdotool key --clearmodifiers "$@"; sleep 0.25; }
key Return
exercise=""
for _ in $(seq 50); do
    exercise=$(xdotool search --onlyvisible --name "continue 1" 2>/dev/null | head -1)
    [ -n "$exercise" ] && break
    sleep 0.1
done
check "ENTER opens exercise 1" test -n "$exercise"
active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$exercise" ]; }
[ -n "$exercise" ] && session_wait 50 active
sound_helper_runs() {
    local child
    for child in $(pgrep -P "$program"); do
        [ "$(readlink "/proc/$child/exe")" = "$prefix/lib/melvora/melvora-sound" ] && return 0
    done
    return 1
}
session_wait 50 sound_helper_runs
check "the installed program starts its sound process from its own folder" sound_helper_runs
playing() { [ -n "$(pactl list short sink-inputs 2>/dev/null)" ]; }
for k in 1 2 3; do
    key "$k" l 4 v Return
    # The applause of a right answer begins within a second.
    session_wait 10 playing && break
    key n
done
# The applause, to its end, in the recording.
session_wait 100 eval '! playing'
session_record_end 1 || echo "# the recording never reached the end of the applause"
audible() {
    sox "$1" "$1.trim.wav" silence 1 0.0005 -60d reverse silence 1 0.0005 -60d reverse 2>/dev/null
    soxi -D "$1.trim.wav" 2>/dev/null || echo 0
}
expected=$(audible "$prefix/share/melvora/Applause.wav")
heard=$(audible "$work/rec.wav")
check "the applause plays after the right answer (${heard} s heard of ${expected} s)" \
    awk -v h="$heard" -v e="$expected" 'BEGIN { exit !(h > e - 0.4 && h < e + 0.4) }'
check "the installed program is still running" kill -0 "$program"
if [ "$failures" -ne 0 ]; then
    sed 's/^/#   melvora: /' "$work/melvora.log" | head -20
    exit 1
fi
exit 0
