#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build, run and test the
# program, then configures and builds it. Quiet and quick when all is there.
# Usage: scripts/setup.sh [build-dir] [extra cmake options...]
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  # build
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-multimedia-dev libqt6multimedia6 libgl1-mesa-dev
  # the windows' translations: lupdate and lrelease, and their CMake functions
  qt6-tools-dev qt6-l10n-tools
  libgtest-dev libgmock-dev libbenchmark-dev
  # fonts metric-compatible with Arial and MS Sans Serif
  fonts-liberation
  # the pupils' scripts the windows fall back to: Arabic (Noto), Chinese (WenQuanYi)
  fonts-noto-core fonts-wqy-microhei
  # a real window and real input under a virtual display
  xvfb xfonts-base xauth openbox xdotool x11-xserver-utils x11-utils x11-xkb-utils imagemagick dbus
  at-spi2-core python3-pyatspi
  # a real screen reader for the listening test, and the Italian locale it speaks in
  orca locales
  # the program's own: the X server paints the background, pictures read by libpng,
  # the font configuration read ahead through fontconfig
  libxcb1-dev libpng-dev libfontconfig-dev
  # the voice: espeak-ng's library (loaded at run time), its Italian voice and,
  # for the speech test's reference lengths, its command
  libespeak-ng-dev espeak-ng
  # sound tests: a private sound server and measurements
  pulseaudio pulseaudio-utils sox
  # benchmarks: timers that watch the program by X events
  libx11-dev libxtst-dev libxdamage-dev libxfixes-dev
  # installing: launcher and metainfo validation, the Debian package and its check
  desktop-file-utils appstream dpkg-dev file lintian man-db bsdextrautils
  # the teacher's report checked as pictures and text
  poppler-utils
  # the teacher's workbook written, and both exports opened by a real spreadsheet
  libxlsxwriter-dev libreoffice-calc-nogui
  python3 procps
  # a class folder that stops answering (a loop-mounted image frozen), an
  # erasure that cannot remove a file, and a start that does not end, read
  e2fsprogs mount util-linux gdb
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -qq
  $sudo_cmd apt-get install -y -qq "${missing[@]}" >/dev/null
fi

# Pupils and teachers run the program on Italian desktops, and its tests run
# there too: the Italian locale is made once, when the machine lacks it.
if ! locale -a 2>/dev/null | grep -qiE '^it_IT\.utf-?8$'; then
  echo "setup: making the locale it_IT.UTF-8"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  if grep -qE '^# *it_IT\.UTF-8 UTF-8' /etc/locale.gen; then
    $sudo_cmd sed -i -E 's/^# *(it_IT\.UTF-8 UTF-8)/\1/' /etc/locale.gen
  elif ! grep -qE '^it_IT\.UTF-8 UTF-8' /etc/locale.gen; then
    echo 'it_IT.UTF-8 UTF-8' | $sudo_cmd tee -a /etc/locale.gen >/dev/null
  fi
  $sudo_cmd locale-gen >/dev/null
fi

build="${1:-build}"
shift || true
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
fi
# The build's own lines are kept out of sight; its warnings and errors are
# shown, and a failed build stops here, so that no test runs an older binary.
if ! cmake --build "$build" --parallel >"$build/build.log" 2>&1; then
  grep -vE '^\[[0-9]+/[0-9]+\]' "$build/build.log" || true
  echo "setup: the build in $build failed" >&2
  exit 1
fi
grep -vE '^\[[0-9]+/[0-9]+\]' "$build/build.log" || true
test -x "$build/melvora"
