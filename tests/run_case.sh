#!/usr/bin/env bash
# Runs one script test case against the engine and compares what it prints.
#
#   run_case.sh ENGINE CASE
#
# CASE is a path without extension; beside it lie:
#   CASE.out     the exact standard output expected (required)
#   CASE.err     the exact standard error expected (default: empty)
#   CASE.status  the exit status expected (default: 0)
#   CASE.lrs     the script file to run (optional)
#   CASE.args    the arguments, one per line (optional); a line "@SCRIPT@"
#                stands for the script file; without this file the script
#                file, when there is one, is the only argument
#   CASE.env     the environment, one NAME=VALUE per line (optional); the
#                engine runs with nothing else but TMPDIR, a fresh folder
#   CASE.in      standard input (default: empty)
#   CASE.sh      a shell script run by sh in place of the engine (optional),
#                with the arguments as its own and the engine's path in $LR;
#                for cases that run the engine more than once or under
#                limits
# In the expected texts "@LR@" stands for the engine path as invoked and
# "@DIR@" for the folder of the case. The engine runs in that folder, and the
# script is passed by its file name.
set -u
engine=$1
case_path=$2
dir=$(cd "$(dirname "$case_path")" && pwd)
name=$(basename "$case_path")
cd "$dir" || exit 2

args=()
if [ -f "$name.args" ]; then
  while IFS= read -r line || [ -n "$line" ]; do
    if [ "$line" = "@SCRIPT@" ]; then args+=("$name.lrs"); else args+=("$line"); fi
  done < "$name.args"
elif [ -f "$name.lrs" ]; then
  args=("$name.lrs")
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
envs=("TMPDIR=$scratch")
# The fast paths off, for the general path's run of the cases.
[ -n "${LR_GENERAL_PATH:-}" ] && envs+=("LR_GENERAL_PATH=$LR_GENERAL_PATH")
if [ -f "$name.env" ]; then
  while IFS= read -r line || [ -n "$line" ]; do envs+=("$line"); done < "$name.env"
fi
input=/dev/null
[ -f "$name.in" ] && input="$name.in"

if [ -f "$name.sh" ]; then
  env -i "${envs[@]}" LR="$engine" PATH=/usr/sbin:/usr/bin:/sbin:/bin sh "$name.sh" "${args[@]}" \
    < "$input" > "$scratch/stdout" 2> "$scratch/stderr"
else
  env -i "${envs[@]}" "$engine" "${args[@]}" < "$input" > "$scratch/stdout" 2> "$scratch/stderr"
fi
status=$?

expand() { sed -e "s|@LR@|$engine|g" -e "s|@DIR@|$dir|g" "$1"; }
want_status=0
[ -f "$name.status" ] && want_status=$(tr -d '[:space:]' < "$name.status")
expand "$name.out" > "$scratch/want_out"
if [ -f "$name.err" ]; then expand "$name.err" > "$scratch/want_err"; else : > "$scratch/want_err"; fi

fail=0
if ! cmp -s "$scratch/want_out" "$scratch/stdout"; then
  echo "standard output differs (- expected, + actual):"
  diff -u "$scratch/want_out" "$scratch/stdout" | tail -n +3
  fail=1
fi
if ! cmp -s "$scratch/want_err" "$scratch/stderr"; then
  echo "standard error differs (- expected, + actual):"
  diff -u "$scratch/want_err" "$scratch/stderr" | tail -n +3
  fail=1
fi
if [ "$status" != "$want_status" ]; then
  echo "exit status $status, expected $want_status"
  fail=1
fi
exit $fail
