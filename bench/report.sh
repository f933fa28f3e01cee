#!/usr/bin/env bash
# The teacher's report and export over record folders of 10 000, 100 000 and
# 1 000 000 answers (30 pupils, 4 machines), and one pupil of 1 000 asked
# for: time and peak memory of `melvora --resoconto`, `--esporta .csv` and
# `--esporta .xlsx`. Ratios in the same run: time against reading the
# folder's bytes once (wc -l), memory against the program's own floor
# (`melvora --version`).
#   bash bench/report.sh build [sizes...]
set -eu
build=${1:?usage: bench/report.sh BUILD [answers...]}
shift
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(10000 100000 1000000)
melvora=$(cd "$build" && pwd)/melvora
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /tmp/melvora-report-bench-XXXXXX)
trap 'rm -rf "$work"' EXIT
measure() {  # seconds and peak KiB of a command
    /usr/bin/time -f "%e %M" -o "$work/t" "$@" >/dev/null 2>&1 || true
    cat "$work/t"
}
read -r _ floor < <(measure env -u DISPLAY "$melvora" --version)
printf '%-28s %9s %9s %10s %11s\n' "case" "seconds" "x read" "peak MiB" "x floor"
row() {
    local name=$1 base=$2; shift 2
    read -r s kib < <(measure env -u DISPLAY TZ=Europe/Rome "$@")
    awk -v n="$name" -v s="$s" -v b="$base" -v k="$kib" -v f="$floor" \
        'BEGIN { printf "%-28s %9.2f %9.1f %10.1f %11.2f\n", n, s, (b > 0 ? s / b : 0), k / 1024, k / f }'
}
for n in "${sizes[@]}"; do
    folder=$work/r$n
    python3 "$here/make_record.py" "$folder" "$n" >/dev/null
    read -r base _ < <(measure sh -c "cat $folder/* | wc -l")
    base=$(awk -v b="$base" 'BEGIN { print (b < 0.01 ? 0.01 : b) }')
    row "resoconto, $n" "$base" "$melvora" --registro "$folder" --resoconto "$work/r.pdf"
    row "esporta csv, $n" "$base" "$melvora" --registro "$folder" --esporta "$work/r.csv"
    row "esporta xlsx, $n" "$base" "$melvora" --registro "$folder" --esporta "$work/r.xlsx"
    rm -rf "$folder"
done
folder=$work/one
python3 "$here/make_record.py" "$folder" 100000 1000 >/dev/null
read -r base _ < <(measure sh -c "cat $folder/* | wc -l")
row "resoconto, 1 alunno di 1000" "$base" "$melvora" --registro "$folder" --resoconto "$work/r.pdf" --alunno "Alunno 0007"
