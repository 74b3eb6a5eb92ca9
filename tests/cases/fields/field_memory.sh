# The field under an address space of 400 MB: it took some 460 MB when its
# text was laid out as it was put in (the sanitizer, whose shadow memory
# needs the space, runs it without the limit).
if grep -q __asan_init "$LR"; then
  exec "$LR" "$@"
fi
ulimit -v 409600
exec "$LR" "$@"
