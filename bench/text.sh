#!/usr/bin/env bash
# Times the field text model (layout of 5 MB of wrapped text, typing into a
# 1 MB paragraph set) and, when the Qt 6 development files are installed,
# QTextLayout over the same text and width, and prints the ratio.
#
#   bench/text.sh [BUILD]      (default: build)
set -u
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}

cmake --build "$build" --target text_layout_bench > /dev/null || exit 1
out=$("$build/bench/text_layout_bench")
read -r _ t_lr lines_lr < <(grep '^layout' <<< "$out")
read -r _ t_ins per_insert < <(grep '^insert' <<< "$out")
printf '%-14s %10s %10s\n' bench lr lines
printf '%-14s %9.3fs %10s\n' layout "$t_lr" "$lines_lr"
printf '%-14s %9.3fs %8.1fus each\n' insert "$t_ins" "$per_insert"
if cmake --build "$build" --target text_layout_qt_bench > /dev/null 2>&1; then
  read -r _ t_qt lines_qt < <("$build/bench/text_layout_qt_bench" 2> /dev/null)
  awk -v l="$t_lr" -v q="$t_qt" -v n="$lines_qt" 'BEGIN {
    printf "%-14s %9.3fs %10s   lr/qt %.2f\n", "QTextLayout", q, n, l / q }'
else
  echo "QTextLayout: skipped (no Qt 6 development files)"
fi
