#!/usr/bin/env bash
# The ways of input the record keeps when a client that is not a screen
# reader drives the program over AT-SPI (the accessibility test's checks,
# which read the tree and press keys through their actions): the answers
# are kept, and none says "lettore di schermo", since the desktop's bus says
# no screen reader is running.
#   ways_over_atspi.sh PATH/TO/melvora
set -u
program=${1:?usage: ways_over_atspi.sh PATH/TO/melvora}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
folder=$(mktemp -d /tmp/melvora-ways-XXXXXX)
trap 'rm -rf "$folder"' EXIT

bash "$here/../a11y/run_a11y_test.sh" "$program" "$here/../a11y/check_tree.py" 60 \
    --registro "$folder" --alunno Anna || { echo "not ok - the accessibility checks failed"; exit 1; }

# Each line: MLV1, its check, then the fields; the ways are the 14th field.
checks=$(cat "$folder"/*.registro | awk -F'\t' '$7 == "verifica"' | wc -l)
reader=$(cat "$folder"/*.registro | awk -F'\t' '$7 == "verifica" && $16 ~ /lettore di schermo/' | wc -l)
status=0
if [ "$checks" -ge 1 ]; then echo "ok - $checks answers kept"; else echo "not ok - no answer kept"; status=1; fi
if [ "$reader" -eq 0 ]; then
    echo "ok - no answer says 'lettore di schermo'"
else
    echo "not ok - $reader of $checks answers say 'lettore di schermo' with no screen reader running"
    cat "$folder"/*.registro | cut -f7,16 >&2
    status=1
fi
exit "$status"
