# The memory-bound forms run with the address space limited (under the
# sanitizer, whose shadow memory needs the space, by its allocation limit).
d=$(mktemp -d)
truncate -s 300000000 "$d/sparse"
export SPARSE="$d/sparse"
"$LR" "$1" timed 2>/dev/null
limit() {
  if grep -q __asan_init "$LR"; then
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}allocator_may_return_null=1:max_allocation_size_mb=$2" "$LR" "$3" $4
  else
    (ulimit -v $(($1 * 1024)); exec "$LR" "$3" $4)
  fi
}
limit 800 600 "$1" endless 2>/dev/null
echo "exit $?"
limit 800 600 "$1" large 2>/dev/null
echo "exit $?"
limit 800 600 "$1" values 2>/dev/null
echo "exit $?"
rm -rf "$d"
