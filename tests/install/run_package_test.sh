#!/usr/bin/env bash
# The Debian package as `cpack -G DEB` makes it: its control fields and
# dependencies (dpkg-deb -I), its files (dpkg-deb -c), whether apt would
# install it on this system with everything it depends on (a simulation:
# nothing is installed), and what lintian, the distribution's own check,
# finds in it: no error and no warning, and none of its hardening notes.
#
#   run_package_test.sh BUILD_DIR
#
# One line per check ("ok - ..." / "not ok - ..."); exit status 1 if any failed.
set -u
build=$(cd "${1:?usage: run_package_test.sh BUILD_DIR}" && pwd)
for tool in cpack dpkg-deb dpkg-shlibdeps apt-get lintian man; do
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
filed() { [ "$(field Section)" = education ] && [ -n "$(field Maintainer)" ] && [ -n "$(field Description)" ]; }
check "the package is filed under education, with a maintainer and a description" filed
depends=$(field Depends)
echo "# Depends: $depends"
for dep in libqt6core6 libqt6gui6 libqt6widgets6 libqt6multimedia6 libqt6dbus6 libxlsxwriter4 libc6 libstdc++6 \
    fonts-liberation fonts-noto-core fonts-wqy-microhei; do
    check "it depends on $dep" sh -c "printf '%s\n' '$depends' | tr ',' '\n' | sed 's/^ *//' | grep -q '^$dep\\b'"
done
check "it depends on no development package" sh -c "! printf '%s' '$depends' | grep -q -- '-dev\\b'"

for f in /usr/bin/melvora /usr/lib/melvora/melvora-sound /usr/lib/melvora/melvora-report /usr/share/melvora/Applause.wav \
    /usr/share/melvora/illustrazione.png /usr/share/applications/org.melvora.Melvora.desktop \
    /usr/share/metainfo/org.melvora.Melvora.metainfo.xml /usr/share/icons/hicolor/scalable/apps/melvora.svg \
    /usr/share/icons/hicolor/128x128/apps/melvora.png /usr/share/applications/org.melvora.Melvora.Insegnante.desktop; do
    check "the package holds $f" grep -qx "$f" "$work/files"
done
check "the package puts nothing outside /usr" sh -c "! grep -v '^/usr\\(/\\|$\\)' '$work/files' | grep -qv '^/$'"
check "the package holds no build or test file" sh -c "! grep -Eq 'CMake|\\.a$|_test|tests/|/include/' '$work/files'"

recommends=$(field Recommends)
echo "# Recommends: $recommends"
# What --voce loads at run time comes with the packages recommended.
for dep in libespeak-ng1 espeak-ng-data; do
    check "it recommends $dep" sh -c "printf '%s\n' '$recommends' | tr ',' '\n' | sed 's/^ *//' | grep -q '^$dep\b'"
done
check "the voice's library is libespeak-ng1's" sh -c "dpkg -S 'libespeak-ng.so.1' | grep -q '^libespeak-ng1:'"

for f in /usr/share/doc/melvora/copyright /usr/share/doc/melvora/changelog.gz /usr/share/man/man1/melvora.1.gz; do
    check "the package holds $f" grep -qx "$f" "$work/files"
done
mkdir -p "$work/root" "$work/control"
dpkg-deb -x "$deb" "$work/root"
dpkg-deb -e "$deb" "$work/control"
check "no script of the package calls ldconfig for the private module" \
    sh -c "! grep -qs ldconfig '$work/control/postinst' '$work/control/postrm'"
check "the changelog's latest entry is the package's version" \
    test "$(zcat "$work/root/usr/share/doc/melvora/changelog.gz" | head -1 | sed -n 's/^melvora (\([^)]*\)).*/\1/p')" = "$(field Version)"
# The manual page, as man shows it, tells of every option the help lists.
MANWIDTH=100 man -l "$work/root/usr/share/man/man1/melvora.1.gz" 2>"$work/man.err" | col -b >"$work/man.txt"
check "the manual page reads with no warning from man" sh -c "test -s '$work/man.txt' && ! test -s '$work/man.err'"
"$build/melvora" --help >"$work/help"
grep -oE '^  (-[a-z], )?--[a-z-]+' "$work/help" | grep -oE -- '--[a-z-]+' >"$work/options"
check "the help lists its options" test -s "$work/options"
while read -r option; do
    check "the manual page tells of $option" grep -qF -- "$option" "$work/man.txt"
done <"$work/options"
check "the manual page is in Italian and names the settings files" \
    sh -c "grep -q '^NOME' '$work/man.txt' && grep -q 'melvora.conf' '$work/man.txt' && grep -q 'Generale' '$work/man.txt'"
check "the manual page and the help tell of the workbook, the pupils' profiles and \"Chi sei?\"" \
    sh -c "for f in '$work/man.txt' '$work/help'; do grep -qF .xlsx \"\$f\" && grep -qF alunni/NOME.conf \"\$f\" &&
        grep -qE 'Chi +sei\\?' \"\$f\" || exit 1; done"

# lintian, the distribution's check: any error or warning fails; the
# hardening notes are only information to lintian, but fail here too. A
# build with the sanitizers is never one a distribution gets: its
# instrumented program is left to the other checks.
if grep -q '^MELVORA_SANITIZE:BOOL=ON' "$build/CMakeCache.txt"; then
    echo "# lintian: not run on a build with sanitizers"
else
    lintian --display-info "$deb" >"$work/lintian" 2>&1
    lintian_status=$?
    sed 's/^/# lintian: /' "$work/lintian" | grep -v 'root privileges'
    check "lintian ran" test "$lintian_status" -le 2
    check "lintian finds no error and no warning" sh -c "! grep -qE '^[EW]: ' '$work/lintian'"
    check "lintian finds the hardening complete" sh -c "! grep -qE '^[A-Z]: melvora: hardening-' '$work/lintian'"
fi

# Whether apt would install it here, dependencies and all (nothing changes).
check "apt would install it with its dependencies" \
    sh -c "apt-get install -s -o Debug::NoLocking=1 '$deb' 2>&1 | grep -q '^Inst melvora\\b\\|^melvora is already'"

[ "$failures" -eq 0 ]
