#!/usr/bin/env bash
# Qt Linguist's lupdate, run over the windows' texts into copies of the
# shipped translations, finds nothing unfinished and nothing the windows no
# longer show: every text of every language is translated.
#   run_lupdate_test.sh SOURCE_DIR LUPDATE
set -u
source_dir=${1:?usage: run_lupdate_test.sh SOURCE_DIR LUPDATE}
lupdate=${2:?usage: run_lupdate_test.sh SOURCE_DIR LUPDATE}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shipped=("$source_dir"/translations/melvora_*.ts)
[ "${#shipped[@]}" -ge 6 ] || { echo "only ${#shipped[@]} translations shipped"; exit 1; }
cp "${shipped[@]}" "$work/"
"$lupdate" -silent -locations none -source-language it "$source_dir/src/platform/windowwords.cpp" \
    -ts "$work"/melvora_*.ts || exit 1
failed=0
for ts in "$work"/melvora_*.ts; do
    unfinished=$(grep -c 'type="unfinished"' "$ts")
    gone=$(grep -c 'type="vanished"\|type="obsolete"' "$ts")
    if [ "$unfinished" -ne 0 ] || [ "$gone" -ne 0 ]; then
        echo "$(basename "$ts"): $unfinished unfinished, $gone no longer shown"
        grep -B2 'type="unfinished"\|type="vanished"\|type="obsolete"' "$ts"
        failed=1
    fi
    if ! grep -q '<translation>' "$ts"; then
        echo "$(basename "$ts"): no translation at all"
        failed=1
    fi
done
[ "$failed" -eq 0 ] && echo "${#shipped[@]} translations, nothing unfinished"
exit "$failed"
