#!/usr/bin/env bash
# The built program erases a pupil from a class folder: every file of the
# pupil's, on every machine's files, the profile and the copies waiting on
# this computer, each named on stdout, status 0; a name never seen is said
# so on stderr, status 1; a school year not ended is refused, status 1.
# Usage: erase_test.sh MELVORA RECORDWRITER
set -u
melvora=$1
writer=$2
root=$(mktemp -d /tmp/melvora-erase-XXXXXX)
trap 'rm -rf "$root"' EXIT
export HOME=$root/home XDG_DATA_HOME=$root/home/.local/share XDG_CONFIG_HOME=$root/home/.config
mkdir -p "$HOME" "$root/classe/alunni"
class=$root/classe
fail() { echo "FAIL: $*"; exit 1; }

for machine in aula-1 aula-2; do
  "$writer" "$class" "Anna Rossi" $machine 3 t >/dev/null || fail "writer"
  "$writer" "$class" "Bruno" $machine 2 t >/dev/null || fail "writer"
done
printf '[Generale]\n' > "$class/alunni/Anna Rossi.conf"
# A copy of Anna's left waiting on this computer, in the class's own folder there.
hash=$(python3 -c 'import sys,zlib; print("%08x" % zlib.crc32(sys.argv[1].encode()))' "$class")
mkdir -p "$XDG_DATA_HOME/melvora/in-attesa/$hash"
cp "$class"/Anna*aula-1*.registro "$XDG_DATA_HOME/melvora/in-attesa/$hash/"

out=$("$melvora" --registro "$class" --cancella-alunno "Anna Rossi" 2>"$root/err"); status=$?
[ $status -eq 0 ] || fail "status $status: $(cat "$root/err")"
[ "$(printf '%s\n' "$out" | grep -c '^Cancellato: ')" -eq 4 ] || fail "four files named: $out"
grep -rl "Anna" "$class" "$XDG_DATA_HOME" && fail "a file still holds the name"
[ "$(ls "$class" | grep -c '^Bruno')" -eq 2 ] || fail "Bruno's files kept: $(ls "$class")"

"$melvora" --registro "$class" --cancella-alunno "Anna Rossi" >"$root/out" 2>"$root/err"; status=$?
[ $status -eq 1 ] || fail "a name never seen ends 1, not $status"
grep -q "nessun file dell'alunno «Anna Rossi»" "$root/err" || fail "said so: $(cat "$root/err")"
[ -s "$root/out" ] && fail "nothing printed on stdout: $(cat "$root/out")"

"$melvora" --registro "$class" --cancella-anno 2999/00 >/dev/null 2>"$root/err"; status=$?
[ $status -eq 1 ] || fail "a year not ended ends 1, not $status"
grep -q "non è finito" "$root/err" || fail "said why: $(cat "$root/err")"
[ "$(ls "$class" | grep -c '^Bruno')" -eq 2 ] || fail "nothing erased"
echo "erase: all checks passed"
