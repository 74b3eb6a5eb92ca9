#!/usr/bin/env bash
# Runs every fuzz target at once for a while, each from its corpus.
#
#   fuzz.sh TREE SECONDS
#
# TREE is a build configured with -DLR_FUZZ=ON. New inputs go to
# TREE/fuzz-corpus/TARGET/ (fuzz/corpus/ keeps only the seeds and the
# reproducers of mended faults); an input that finds a fault is written to
# TREE/fuzz-findings/ and the run fails. Each target's output is in
# TREE/fuzz-logs/TARGET.log.
set -u
tree=$1
seconds=$2
cd "$(dirname "$0")/.."
mkdir -p "$tree/fuzz-findings" "$tree/fuzz-logs"

targets=()
for source in fuzz/*_fuzz.cpp; do targets+=("$(basename "$source" .cpp)"); done
pids=()
for t in "${targets[@]}"; do
  mkdir -p "$tree/fuzz-corpus/$t"
  "$tree/fuzz/$t" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 \
    -artifact_prefix="$tree/fuzz-findings/$t-" \
    "$tree/fuzz-corpus/$t" "fuzz/corpus/$t" > "$tree/fuzz-logs/$t.log" 2>&1 &
  pids+=($!)
done
echo "fuzzing ${targets[*]} for $seconds seconds"

failed=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then
    echo "$t: $(grep -E '^#[0-9]+.*DONE' "$tree/fuzz-logs/$t.log" | tail -n 1)"
  else
    failed=1
    echo "$t: FOUND A FAULT (log $tree/fuzz-logs/$t.log):"
    log="$tree/fuzz-logs/$t.log"
    grep -E 'ERROR|runtime error|SUMMARY' "$log" | head -n 3
    grep -m 2 -E '^ +#[0-9]+ .*\.(cpp|h):[0-9]+' "$log"
    grep -E 'Test unit written' "$log"
  fi
done
if [ $failed -ne 0 ]; then
  echo "once a fault is mended, add its input to fuzz/corpus/TARGET/ so that make test replays it"
fi
exit $failed
