# The memory-bound forms run with the address space limited (under the
# sanitizer, whose shadow memory needs the space, by its allocation limit,
# with a tenth of the sizes, since its allocator fills what it frees).
d=$(mktemp -d)
if grep -q __asan_init "$LR"; then
  export SIZE=30000000 ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}allocator_may_return_null=1:max_allocation_size_mb=60:quarantine_size_mb=16"
  limit() { "$LR" "$1" $2; }
else
  export SIZE=300000000
  limit() { (ulimit -v 819200; exec "$LR" "$1" $2); }
fi
truncate -s $SIZE "$d/sparse"
export SPARSE="$d/sparse"
"$LR" "$1" timed 2>/dev/null
limit "$1" endless 2>/dev/null
echo "exit $?"
limit "$1" large 2>/dev/null
echo "exit $?"
limit "$1" values 2>/dev/null
echo "exit $?"
rm -rf "$d"
