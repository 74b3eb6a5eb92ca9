# A file-size limit under the save, and a folder that cannot be written: the
# old file stays whole under its name, with nothing left beside it. As root
# the engine runs as nobody, so that the folder's permissions hold.
d=$TMPDIR/box && mkdir "$d" && chmod 777 "$d"
run() {
  if [ "$(id -u)" = 0 ]; then
    chmod 711 "$TMPDIR"
    setpriv --reuid=65534 --regid=65534 --clear-groups "$LR" "$@"
  else
    "$LR" "$@"
  fi
}
run "$1" small "$d/s.lr"
cp "$d/s.lr" "$TMPDIR/old"
(ulimit -f 16; exec "$LR" "$1" large "$d/s.lr")
cmp "$d/s.lr" "$TMPDIR/old" && ls "$d"
run "$1" read "$d/s.lr"
chmod 555 "$d"
run "$1" large "$d/s.lr"
run "$1" large "$d/new.lr"
cmp "$d/s.lr" "$TMPDIR/old" && ls "$d"
run "$1" read "$d/s.lr"
