# The memory-bound forms run with the address space limited (under the
# sanitizer, whose shadow memory needs the space, by its allocation limit,
# with a tenth of the sizes, since its allocator fills what it frees; its
# operator new ends the process when it fails, so that there the edits
# stay below its allocation limit).
d=$(mktemp -d)
if grep -q __asan_init "$LR"; then
  export SIZE=30000000 EDITS=30000000 FIELD_EDITS=60000 ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}allocator_may_return_null=1:max_allocation_size_mb=60:quarantine_size_mb=16"
  limit() { "$LR" "$@"; }
else
  export SIZE=300000000 EDITS=1200000000 FIELD_EDITS=30000000
  limit() { (ulimit -v ${LIMIT:-819200}; exec "$LR" "$@"); }
fi
truncate -s $SIZE "$d/sparse"
export SPARSE="$d/sparse"
"$LR" "$1" timed 2>/dev/null
# A read from a source that never ends fills the space it has.
LIMIT=409600 limit "$1" endless 2>/dev/null
echo "exit $?"
limit "$1" large 2>/dev/null
echo "exit $?"
limit "$1" values 2>/dev/null
echo "exit $?"
limit "$1" edits 2>/dev/null
echo "exit $?"
# Calls and arrays fill a space that holds two copies of their value, not
# three.
LIMIT=716800 limit "$1" calls 2>/dev/null
echo "exit $?"
limit "$1" functions 2>/dev/null
echo "exit $?"
LIMIT=716800 limit "$1" arrays 2>/dev/null
echo "exit $?"
# Property values fill a smaller space: a field's text takes its time.
for kind in script text custom; do
  LIMIT=614400 limit "$1" properties $kind 2>/dev/null
done
echo "exit $?"
rm -rf "$d"
