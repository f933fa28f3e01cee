# The frame of a test script whose cases run side by side, each with a test
# session of its own (tests/session.sh) in a folder under $work, its
# session's process id in case.pid. Sourced by the script:
#
#   . "$here/../cases.sh"
#   cases_need pulseaudio sox ...   # FAIL and exit 1 when a tool is missing
#   cases_begin speech              # $work, ended with every case when the script ends
#
# shellcheck shell=bash

cases_need() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
    done
}

# Each case ends its own session, and what it started, when it is ended.
cases_end() {
    local f
    for f in "$work"/*/case.pid; do
        [ -e "$f" ] && kill "$(cat "$f")" 2>/dev/null
    done
    wait 2>/dev/null
    rm -rf "$work"
}

cases_begin() {
    work=$(mktemp -d "/tmp/melvora-$1.XXXXXX")
    chmod 700 "$work"
    trap cases_end EXIT
    trap 'exit 1' INT TERM
}
