# The field under an address space of 430 MB: it took some 460 MB when its
# text was laid out as it was put in (the sanitizer, whose shadow memory
# needs the space, runs it without the limit). The window system's modules
# are kept out (field_memory.env), so that the space their libraries map
# when the first font is made is not counted against the field.
if grep -q __asan_init "$LR"; then
  exec "$LR" "$@"
fi
ulimit -v 440320
exec "$LR" "$@"
