#!/usr/bin/env bash
# "Chi sei?" as a screen reader finds it: a class folder of its own with
# three profiles, the program started with it and no pupil, chisei_reads.py
# reading the tree (see run_a11y_test.sh).
#
# Usage: run_chisei_a11y.sh PATH/TO/melvora
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
class=$(mktemp -d "${TMPDIR:-/tmp}/melvora-classe-XXXXXX") || exit 1
trap 'rm -rf "$class"' EXIT
mkdir -p "$class/alunni"
for pupil in "Anna Rossi" "Bruno Verdi" "Carla Bianchi"; do
    printf '[General]\n' >"$class/alunni/$pupil.conf"
done
bash "$here/run_a11y_test.sh" "$1" "$here/chisei_reads.py" 60 --registro "$class"
