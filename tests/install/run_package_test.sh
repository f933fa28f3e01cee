#!/usr/bin/env bash
# The Debian package as `cpack -G DEB` makes it: its control fields and
# dependencies (dpkg-deb -I), its files (dpkg-deb -c), and whether apt would
# install it on this system with everything it depends on (a simulation:
# nothing is installed).
#
#   run_package_test.sh BUILD_DIR
#
# One line per check ("ok - ..." / "not ok - ..."); exit status 1 if any failed.
set -u
build=$(cd "${1:?usage: run_package_test.sh BUILD_DIR}" && pwd)
for tool in cpack dpkg-deb dpkg-shlibdeps apt-get; do
    command -v "$tool" >/dev/null || { echo "not ok - $tool is not installed"; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/melvora-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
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

if ! (cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out") >"$work/cpack.log" 2>&1; then
    echo "not ok - cpack -G DEB makes a package"
    sed 's/^/#   /' "$work/cpack.log" | tail -20
    exit 1
fi
deb=$(ls "$work"/out/melvora_*_*.deb 2>/dev/null | head -1)
check "cpack -G DEB makes a package" test -s "$deb"
[ -s "$deb" ] || exit 1
echo "# $(basename "$deb")"

dpkg-deb -I "$deb" >"$work/info"
dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./|/|' >"$work/files"
field() { dpkg-deb -f "$deb" "$1"; }

check "the package is melvora, for this machine's architecture" \
    test "$(field Package) $(field Architecture)" = "melvora $(dpkg --print-architecture)"
check "the package's version is the program's" \
    test "$(field Version)" = "$("$build/melvora" --version | awk '{print $2}')"
check "the package is filed under education, with a maintainer and a description" \
    sh -c "test '$(field Section)' = education && test -n '$(field Maintainer)' && test -n '$(field Description)'"
depends=$(field Depends)
echo "# Depends: $depends"
for dep in libqt6core6 libqt6gui6 libqt6widgets6 libqt6multimedia6 libc6 libstdc++6 fonts-liberation; do
    check "it depends on $dep" sh -c "printf '%s\n' '$depends' | tr ',' '\n' | sed 's/^ *//' | grep -q '^$dep\\b'"
done
check "it depends on no development package" sh -c "! printf '%s' '$depends' | grep -q -- '-dev\\b'"

for f in /usr/bin/melvora /usr/lib/melvora/melvora-sound /usr/share/melvora/Applause.wav \
    /usr/share/melvora/illustrazione.png /usr/share/applications/org.melvora.Melvora.desktop \
    /usr/share/metainfo/org.melvora.Melvora.metainfo.xml /usr/share/icons/hicolor/scalable/apps/melvora.svg \
    /usr/share/icons/hicolor/128x128/apps/melvora.png; do
    check "the package holds $f" grep -qx "$f" "$work/files"
done
check "the package puts nothing outside /usr" sh -c "! grep -v '^/usr\\(/\\|$\\)' '$work/files' | grep -qv '^/$'"
check "the package holds no build or test file" sh -c "! grep -Eq 'CMake|\\.a$|_test|tests/|/include/' '$work/files'"

# Whether apt would install it here, dependencies and all (nothing changes).
check "apt would install it with its dependencies" \
    sh -c "apt-get install -s -o Debug::NoLocking=1 '$deb' 2>&1 | grep -q '^Inst melvora\\b\\|^melvora is already'"

[ "$failures" -eq 0 ]
