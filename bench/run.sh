#!/usr/bin/env bash
# Times the engine against tclsh 8.6 and python3 on the same work and prints
# the ratios: a 10-million-iteration loop adding to a variable (calls of a
# small handler are timed by speed.sh).
#
#   bench/run.sh [ENGINE]      (default: build/lr)
set -u
here=$(cd "$(dirname "$0")" && pwd)
engine=${1:-$here/../build/lr}

if ! command -v tclsh8.6 > /dev/null; then
  echo "installing tcl8.6..." >&2
  if [ "$(id -u)" = 0 ]; then apt-get install -y tcl8.6 > /dev/null
  else sudo apt-get install -y tcl8.6 > /dev/null; fi
fi
. "$here/timing.sh"
need "$engine" tclsh8.6 python3

printf '%-8s %10s %10s %10s %10s %10s\n' bench lr tclsh python3 lr/tcl lr/py
status=0
for name in loop; do
  t_lr=$(seconds "$engine" "$here/$name.lrs"); r_lr=$(cat "$scratch/out")
  t_tcl=$(seconds tclsh8.6 "$here/$name.tcl"); r_tcl=$(cat "$scratch/out")
  t_py=$(seconds python3 "$here/$name.py"); r_py=$(cat "$scratch/out")
  if [ "$r_lr" != "$r_tcl" ] || [ "$r_lr" != "$r_py" ]; then
    echo "$name: results differ: lr '$r_lr', tcl '$r_tcl', python '$r_py'" >&2
    status=1
  fi
  awk -v n="$name" -v l="$t_lr" -v t="$t_tcl" -v p="$t_py" 'BEGIN {
    printf "%-8s %9.3fs %9.3fs %9.3fs %10.2f %10.2f\n", n, l, t, p, l / t, l / p }'
done
exit $status
