# A script without an interface never loads the module; without the
# module, what needs it is told once on standard error and answered as
# without it; a stack asked for in a window opens without one.
none=/nonexistent/liblr_qt.so
"$LR" "$1" plain
LR_QT_MODULE=$none "$LR" "$1" plain
"$LR" "$1" needs
LR_QT_MODULE=$none "$LR" "$1" needs
"$LR" "$1" make "$TMPDIR/shown.lr"
LR_QT_MODULE=$none QT_QPA_PLATFORM=offscreen timeout 20 "$LR" "$TMPDIR/shown.lr"
echo "status $?"
cat "$TMPDIR/shown.lr.opened"; echo
