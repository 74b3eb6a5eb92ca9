#!/usr/bin/env bash
# A field over 5 MB of text (100,000 lines): putting the text in, getting
# line 50,000 and scrolling to the end with a redraw, against QPlainTextEdit
# doing the same (aim: within 2x); then repeat for each line over the
# field's text against over a variable (aim: within 1.2x).
#
#   bench/field.sh [BUILD]      (default: build)
set -u
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}

cmake --build "$build" --target field_bench lr > /dev/null || exit 1
lr_out=$("$build/bench/field_bench")
if cmake --build "$build" --target field_qt_bench > /dev/null 2>&1; then
  qt_out=$("$build/bench/field_qt_bench" 2> /dev/null)
else
  qt_out=""
fi
printf '%-8s %10s %10s %8s\n' step lr qt lr/qt
for step in put get scroll; do
  l=$(awk -v s=$step '$1 == s {print $2}' <<< "$lr_out")
  q=$(awk -v s=$step '$1 == s {print $2}' <<< "$qt_out")
  if [ -n "$q" ]; then
    # A time below the clock's microsecond gives no ratio.
    awk -v s=$step -v l="$l" -v q="$q" 'BEGIN {
      if (q > 0) printf "%-8s %9.6fs %9.6fs %8.2f\n", s, l, q, l / q
      else printf "%-8s %9.6fs %9.6fs %8s\n", s, l, q, "-" }'
  else
    printf '%-8s %9.6fs %10s\n' $step "$l" "skipped"
  fi
done
awk 'NR == FNR { l[$1] = $2; next } { q[$1] = $2 }
  END { tl = l["put"] + l["get"] + l["scroll"]; tq = q["put"] + q["get"] + q["scroll"]
        if (tq > 0) printf "%-8s %9.6fs %9.6fs %8.2f\n", "all", tl, tq, tl / tq }' \
  <(echo "$lr_out") <(echo "$qt_out")
"$build/lr" "$here/field_loop.lrs"
