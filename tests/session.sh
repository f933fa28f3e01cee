# shellcheck shell=bash
# A private test session, for the test and benchmark scripts: an X server of
# its own (Xvfb picks a free display and tells it through -displayfd), the
# openbox window manager, and on request a PulseAudio server with one null
# sink and a D-Bus session bus with the accessibility bus and its registry.
# Everything it starts it ends again, by process id, newest first; nothing
# else on the machine is touched. Source it, then:
#
#   session_start [--screen WxH] [--no-wm] [--pulse] [--bell WAV] [--no-sound] [--a11y] [--home] [--repeat] [--no-trap]
#       exports DISPLAY, XDG_RUNTIME_DIR, QT_QPA_PLATFORM=xcb, and SESSION_NO_SOUND, the
#                address of a sound server that is not there (for one program of the session);
#       --pulse: PULSE_SERVER; the sink is "speakers", recorded from "speakers.monitor";
#                SESSION_PULSE_PID is the server's process id;
#       --bell WAV: (with --pulse) the display's X bell rings WAV in the sink (module-x11-bell);
#       --no-sound: no sound server, and PULSE_SERVER is SESSION_NO_SOUND, so that no program
#                of the session reaches one of the machine's;
#       --a11y:  DBUS_SESSION_BUS_ADDRESS, and SESSION_A11Y_BUS the accessibility bus (without it,
#                DBUS_SESSION_BUS_ADDRESS names a bus that is not there);
#       --home:  HOME, XDG_CONFIG_HOME and XDG_CONFIG_DIRS in the session's folder, so that
#                no setting of the user's reaches the program;
#       --repeat: the keyboard's auto-repeat on, 660 ms delay, 25 a second;
#       --no-trap: the caller calls session_stop itself (otherwise it runs on EXIT).
#       SESSION_DIR is the session's own folder, removed by session_stop.
#   session_spawn LOG CMD...   starts CMD in the background, output to LOG, and tracks it;
#                              its process id is left in SESSION_PID
#   session_track PID          ends PID with the session
#   session_wait TENTHS CMD... runs CMD until it succeeds, for at most TENTHS tenths of a second
#   session_alive PID          true while PID runs (a zombie counts as ended)
#   session_end PID            TERM, up to 2 s, then KILL; reaped when it is our child
#   session_stop               ends everything, newest first
#   session_pulse_kill         ends the sound server, and returns once it is gone
#   session_pulse_freeze       stops the sound server (SIGSTOP): it takes connections, answers none
#   session_pulse_thaw         lets it go on, and returns once it answers
#   session_pulse_restart      a new sound server at the same address, with the same sink (and
#                              bell); returns once it answers
#   session_record WAV         see below; session_record_end [SECONDS] ends the recording;
#                              session_recorded_at says where in it a sound made now lands
# On failure session_start prints one line saying what did not start and returns 1.

SESSION_PIDS=()
SESSION_DIR=""

session_alive() {
    local state
    state=$(ps -o stat= -p "$1" 2>/dev/null) || return 1
    [ -n "$state" ] && [ "${state#Z}" = "$state" ]
}

session_wait() {
    # A deadline, not a count of tries: a slow CMD must not stretch the bound.
    local end
    end=$(($(date +%s%N) + $1 * 100000000))
    shift
    while [ "$(date +%s%N)" -lt "$end" ]; do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    "$@" >/dev/null 2>&1
}

session_track() { SESSION_PIDS+=("$1"); }

session_spawn() {
    local log=$1
    shift
    "$@" </dev/null >"$log" 2>&1 &
    SESSION_PID=$!
    session_track "$SESSION_PID"
}

session_end() {
    local pid=$1 i
    [ -n "$pid" ] || return 0
    if session_alive "$pid"; then
        kill "$pid" 2>/dev/null
        # A stopped process (session_pulse_freeze) takes its TERM only once it goes on.
        kill -CONT "$pid" 2>/dev/null
        for ((i = 0; i < 40; i++)); do
            session_alive "$pid" || break
            sleep 0.05
        done
        session_alive "$pid" && kill -9 "$pid" 2>/dev/null
    fi
    wait "$pid" 2>/dev/null || true  # its status is not ours (and set -e must not end the caller)
    return 0
}

session_stop() {
    local i
    if declare -F session_before_stop >/dev/null; then session_before_stop; fi
    for ((i = ${#SESSION_PIDS[@]} - 1; i >= 0; i--)); do
        session_end "${SESSION_PIDS[$i]}"
    done
    SESSION_PIDS=()
    SESSION_PULSE_PID="" SESSION_BELL="" SESSION_RECORDER=""
    [ -n "$SESSION_DIR" ] && [ -z "${SESSION_KEEP:-}" ] && rm -rf "$SESSION_DIR"
    SESSION_DIR=""
    return 0
}

_session_fail() {
    echo "session: $1" >&2
    [ -n "${2:-}" ] && [ -s "$2" ] && sed 's/^/session: | /' "$2" | tail -n 20 >&2
    return 1
}

_session_recording() { [ "$(stat -c %s "$1" 2>/dev/null || echo 0)" -gt 4096 ]; }

_session_wm_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

_session_has_owner() {
    dbus-send "$1" --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner "string:$2" 2>/dev/null | grep -q 'boolean true'
}

session_start() {
    local screen=1280x1024 wm=yes pulse="" bell="" nosound="" a11y="" home="" repeat="" trap_exit=yes
    while [ $# -gt 0 ]; do
        case $1 in
            --screen) screen=$2; shift ;;
            --no-wm) wm="" ;;
            --pulse) pulse=yes ;;
            --bell) bell=$2; shift ;;
            --no-sound) nosound=yes ;;
            --a11y) a11y=yes ;;
            --home) home=yes ;;
            --repeat) repeat=yes ;;
            --no-trap) trap_exit="" ;;
            *) _session_fail "unknown option $1"; return 1 ;;
        esac
        shift
    done
    if [ -n "$bell" ] && [ -z "$pulse" ]; then _session_fail "--bell needs --pulse"; return 1; fi
    if [ -n "$nosound" ] && [ -n "$pulse" ]; then _session_fail "--no-sound and --pulse exclude each other"; return 1; fi
    if [ -n "$bell" ] && [ ! -r "$bell" ]; then _session_fail "no bell sound at $bell"; return 1; fi
    SESSION_DIR=$(mktemp -d "${TMPDIR:-/tmp}/melvora-session.XXXXXX") || return 1
    chmod 700 "$SESSION_DIR"
    if [ -n "$trap_exit" ]; then
        trap session_stop EXIT
        trap 'exit 130' INT TERM
    fi
    local d=$SESSION_DIR
    mkdir -m 700 "$d/runtime"
    export XDG_RUNTIME_DIR=$d/runtime QT_QPA_PLATFORM=xcb SESSION_NO_SOUND=unix:$d/nothing-listens-here
    [ -n "$nosound" ] && export PULSE_SERVER=$SESSION_NO_SOUND
    unset WAYLAND_DISPLAY
    if [ -n "$home" ]; then
        mkdir -p "$d/home/.config" "$d/none"
        export HOME=$d/home XDG_CONFIG_HOME=$d/home/.config XDG_CONFIG_DIRS=$d/none
    fi

    # The server picks a free display itself and writes its number to fd 3.
    Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset 3>"$d/display" </dev/null >"$d/xvfb.log" 2>&1 &
    session_track $!
    session_wait 100 grep -q '[0-9]' "$d/display" || { _session_fail "Xvfb did not start" "$d/xvfb.log"; return 1; }
    DISPLAY=":$(tr -dc 0-9 <"$d/display")"
    export DISPLAY

    if [ -n "$a11y" ]; then
        # A session bus with no service folders: nothing is started on it behind
        # our back, so everything on it is ours to end.
        cat >"$d/session.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=$d</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
        dbus-daemon --config-file="$d/session.conf" --nofork --print-address=3 3>"$d/bus" </dev/null >"$d/dbus.log" 2>&1 &
        session_track $!
        session_wait 100 grep -q '^unix:' "$d/bus" || { _session_fail "the session bus did not start" "$d/dbus.log"; return 1; }
        DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$d/bus")
        export DBUS_SESSION_BUS_ADDRESS
        # Qt 6.4 never registers when it is handed the accessibility bus directly.
        unset AT_SPI_BUS_ADDRESS
        session_spawn "$d/launcher.log" /usr/libexec/at-spi-bus-launcher --launch-immediately
        local launcher=$SESSION_PID
        session_wait 100 _session_has_owner --session org.a11y.Bus ||
            { _session_fail "the accessibility bus did not start" "$d/launcher.log"; return 1; }
        SESSION_A11Y_BUS=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
            org.a11y.Bus.GetAddress 2>/dev/null | tr -d '[:space:]')
        [ -n "$SESSION_A11Y_BUS" ] || { _session_fail "the accessibility bus has no address" "$d/launcher.log"; return 1; }
        # The launcher takes its bus down with it; noted in case it cannot.
        local child
        for child in $(ps -o pid= --ppid "$launcher" 2>/dev/null); do session_track "$child"; done
        session_spawn "$d/registryd.log" /usr/libexec/at-spi2-registryd
        session_wait 100 _session_has_owner --bus="$SESSION_A11Y_BUS" org.a11y.atspi.Registry ||
            { _session_fail "the accessibility registry did not start" "$d/registryd.log"; return 1; }
    else
        # No session bus, and none launched behind our back: without an
        # address the D-Bus library launches one through the X server, forking
        # in the program's D-Bus thread, and a program built with the address
        # sanitizer was seen to hang for good in that fork, before its window.
        DBUS_SESSION_BUS_ADDRESS="unix:path=$d/no-session-bus"
        export DBUS_SESSION_BUS_ADDRESS
    fi

    if [ -n "$wm" ]; then
        # Without a window manager no window takes the keyboard focus.
        session_spawn "$d/openbox.log" openbox --sm-disable
        session_wait 100 _session_wm_up || { _session_fail "openbox did not start" "$d/openbox.log"; return 1; }
    fi
    if [ -n "$repeat" ]; then
        if ! xset r on || ! xset r rate 660 25; then
            _session_fail "xset could not set the auto-repeat"
            return 1
        fi
    fi

    if [ -n "$pulse" ]; then
        mkdir -m 700 "$d/pulse"
        export PULSE_SERVER=unix:$d/pulse/native
        SESSION_BELL=""
        if [ -n "$bell" ]; then
            cp "$bell" "$d/pulse/bell.wav" || { _session_fail "cannot copy the bell sound $bell"; return 1; }
            SESSION_BELL=$d/pulse/bell.wav
        fi
        session_pulse_restart || return 1
    fi
    return 0
}

# pactl at the session's own server, whatever PULSE_SERVER the caller set since.
_session_pactl() { PULSE_SERVER=unix:$SESSION_DIR/pulse/native timeout 5 pactl "$@"; }
_session_pulse_answers() { _session_pactl info >/dev/null 2>&1; }

# A sound server at the session's address; the bell too when the session has one.
session_pulse_restart() {
    local d=$SESSION_DIR
    # norewinds=1: with rewinds the monitor's recording loses or doubles sound.
    # Each server's log after the one before.
    HOME=$d/pulse XDG_RUNTIME_DIR=$d/pulse \
        pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit --use-pid-file=no \
        --log-target=stderr -L "module-native-protocol-unix socket=$d/pulse/native auth-anonymous=1" \
        -L "module-null-sink sink_name=speakers norewinds=1" </dev/null >>"$d/pulse.log" 2>&1 &
    SESSION_PULSE_PID=$!
    session_track "$SESSION_PULSE_PID"
    session_wait 100 _session_pulse_answers || { _session_fail "pulseaudio did not start" "$d/pulse.log"; return 1; }
    if [ -n "${SESSION_BELL:-}" ]; then
        if ! _session_pactl upload-sample "$SESSION_BELL" bell >>"$d/pulse.log" 2>&1 ||
            ! _session_pactl load-module module-x11-bell "display=$DISPLAY" sample=bell sink=speakers \
                >>"$d/pulse.log" 2>&1; then
            _session_fail "the sound server has no X bell" "$d/pulse.log"
            return 1
        fi
    fi
}

session_pulse_kill() {
    [ -n "${SESSION_PULSE_PID:-}" ] || { _session_fail "no sound server to end"; return 1; }
    session_end "$SESSION_PULSE_PID"
    session_alive "$SESSION_PULSE_PID" && { _session_fail "the sound server did not end"; return 1; }
    return 0
}

session_pulse_freeze() {
    [ -n "${SESSION_PULSE_PID:-}" ] || { _session_fail "no sound server to stop"; return 1; }
    kill -STOP "$SESSION_PULSE_PID"
}

session_pulse_thaw() {
    [ -n "${SESSION_PULSE_PID:-}" ] || { _session_fail "no sound server to go on"; return 1; }
    kill -CONT "$SESSION_PULSE_PID"
    session_wait 100 _session_pulse_answers || { _session_fail "the sound server does not answer again" "$SESSION_DIR/pulse.log"; return 1; }
}

# session_record WAV: records the sink's monitor into WAV until the session ends,
# or until session_record_end. Returns once sound is flowing into the file (its
# header and a first block written), so nothing said after it is lost.
session_record() {
    SESSION_RECORD_FILE=$1
    # The first sample in the file is taken no earlier than this.
    SESSION_RECORD_START=$(date +%s%N)
    session_spawn "$SESSION_DIR/parecord.log" parecord --device=speakers.monitor --file-format=wav "$1"
    export SESSION_RECORDER=$SESSION_PID
    session_wait 50 _session_recording "$1" || { _session_fail "parecord wrote nothing" "$SESSION_DIR/parecord.log"; return 1; }
    # ... and no later than this.
    SESSION_RECORD_READY=$(date +%s%N)
}

# session_recorded_at: seconds into the recording that a sound made now
# reaches at the earliest (the recording began before session_record returned).
session_recorded_at() {
    local ns=$(($(date +%s%N) - SESSION_RECORD_READY))
    printf '%d.%03d\n' $((ns / 1000000000)) $((ns / 1000000 % 1000))
}

# How far in time the recording reaches, in nanoseconds after its start: the
# bytes after the header, at the header's bytes a second.
_session_recorded_ns() {
    local size rate
    size=$(stat -c %s "$1" 2>/dev/null) || return 1
    rate=$(od -An -tu4 -j28 -N4 "$1" 2>/dev/null | tr -d ' ')
    [ -n "$rate" ] && [ "$rate" -gt 0 ] || return 1
    echo $(((size - 44) * 1000000000 / rate))
}

_session_recorded_past() {
    local ns
    ns=$(_session_recorded_ns "$1") || return 1
    [ "$ns" -ge "$2" ]
}

# session_record_end [SECONDS]: ends the recording once it holds everything
# the sink played until now and SECONDS (1 by default) more. The monitor can
# hand its sound over late: this waits for the file, not for a time. Returns
# 1, saying so, when the file never gets there (the recorder is ended all the
# same).
session_record_end() {
    local more=${1:-1} target more_ms
    more_ms=$(awk -v s="$more" 'BEGIN {printf "%d", s * 1000}')
    target=$(($(date +%s%N) - SESSION_RECORD_START + more_ms * 1000000))
    local ok=yes
    session_wait $((more_ms / 100 + 150)) _session_recorded_past "$SESSION_RECORD_FILE" "$target" || ok=""
    session_end "$SESSION_RECORDER"
    [ -n "$ok" ] || { _session_fail "the recording never reached the end of the sound" "$SESSION_DIR/parecord.log"; return 1; }
}

# session_serve OPTIONS...: the session for a harness written in another
# language (tests/session.py runs `bash session.sh --serve OPTIONS...`).
# Starts the session with session_start's options and writes on its standard
# output what the harness needs, one item a line:
#   set NAME=VALUE / unset NAME   the environment the session made
#   var NAME=VALUE                the session's own variables (SESSION_DIR, ...)
#   ready                         (or "failed", after session_start's line on stderr)
# then reads commands from its standard input, one a line, and answers each
# with "ok" or "fail":
#   pulse-kill, pulse-freeze, pulse-thaw, pulse-restart   as the functions above
#   pids                          "pid N" for every process the session runs, then "ok"
#   stop [keep]                   ends the session (keep: its folder stays)
# The end of its input ends the session too, so a harness that dies, however
# it dies, leaves nothing of it running.
_SESSION_ENV=(DISPLAY XDG_RUNTIME_DIR QT_QPA_PLATFORM WAYLAND_DISPLAY HOME XDG_CONFIG_HOME
    XDG_CONFIG_DIRS DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS PULSE_SERVER SESSION_NO_SOUND)

_session_tell() {
    local name
    for name in "${_SESSION_ENV[@]}"; do
        if [ -n "${!name+set}" ]; then printf 'set %s=%s\n' "$name" "${!name}"; else printf 'unset %s\n' "$name"; fi
    done
    for name in SESSION_DIR SESSION_A11Y_BUS SESSION_PULSE_PID; do
        printf 'var %s=%s\n' "$name" "${!name:-}"
    done
}

session_serve() {
    # A harness gone away must not end this shell before it has ended the session.
    trap '' PIPE
    if ! session_start "$@" >&2; then
        echo failed
        return 1
    fi
    _session_tell
    echo ready
    local command arg ok pid
    while IFS=' ' read -r command arg; do
        ok=yes
        case $command in
            pulse-kill) session_pulse_kill >&2 || ok="" ;;
            pulse-freeze) session_pulse_freeze >&2 || ok="" ;;
            pulse-thaw) session_pulse_thaw >&2 || ok="" ;;
            pulse-restart) session_pulse_restart >&2 && _session_tell || ok="" ;;
            pids) for pid in "${SESSION_PIDS[@]}"; do session_alive "$pid" && echo "pid $pid"; done ;;
            stop)
                [ "$arg" = keep ] && SESSION_KEEP=1
                break
                ;;
            *) echo "session: unknown command $command" >&2; ok="" ;;
        esac
        if [ -n "$ok" ]; then echo ok; else echo fail; fi
    done
    session_stop
    echo stopped 2>/dev/null
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    if [ "${1:-}" != --serve ]; then
        echo "session.sh: source it, or run it with --serve OPTIONS..." >&2
        exit 2
    fi
    shift
    session_serve "$@"
    exit
fi
