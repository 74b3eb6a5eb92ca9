#!/usr/bin/env bash
# Saves the same set of stacks with an engine, or compares two such sets,
# so that a change can be shown to write stack files byte for byte as
# before: the stack-file fuzz corpus, the HyperCard imports (the fuzz
# corpus and tests/data/hypercard) and a stack a script makes.
#
#   tools/saved_stacks.sh save ENGINE OUTDIR
#   tools/saved_stacks.sh compare OLDDIR NEWDIR
set -u
shopt -s dotglob
root=$(cd "$(dirname "$0")/.." && pwd)
case "${1:-}" in
save)
  engine=$2 out=$3
  mkdir -p "$out"
  list=$(mktemp)
  for f in "$root"/fuzz/corpus/stackfile_fuzz/* "$root"/fuzz/corpus/hcimport_fuzz/* \
           "$root"/tests/data/hypercard/*.stack; do
    echo "$f"
  done > "$list"
  (cd "$out" && LR_STACKS_IN="$list" LR_STACKS_OUT="$out" "$engine" "$root/tools/saved_stacks.lrs") \
    > "$out/log.txt" 2>&1
  status=$?
  rm -f "$list"
  cat "$out/log.txt"
  exit $status
  ;;
compare)
  old=$2 new=$3 bad=0 n=0
  for f in "$old"/*; do
    name=$(basename "$f")
    n=$((n + 1))
    if ! cmp -s "$f" "$new/$name"; then
      echo "differs: $name"
      bad=1
    fi
  done
  for f in "$new"/*; do
    [ -e "$old/$(basename "$f")" ] || { echo "only in new: $(basename "$f")"; bad=1; }
  done
  [ $bad = 0 ] && echo "all $n files identical"
  exit $bad
  ;;
*)
  sed -n '2,9p' "$0"
  exit 2
  ;;
esac
