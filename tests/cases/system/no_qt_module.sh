# A script without an interface never loads the modules; without them,
# what needs them is told once on standard error and answered as without
# them; with the GUI module alone, fonts are there and sound is silent; a
# stack asked for in a window opens without one.
none=/nonexistent/liblr_qt.so
"$LR" "$1" plain
LR_QT_MODULE=$none "$LR" "$1" plain
"$LR" "$1" needs
LR_QT_MODULE=$none "$LR" "$1" needs
mkdir "$TMPDIR/gui" && ln -s "$(dirname "$LR")/liblr_qtgui.so" "$TMPDIR/gui/"
LR_QT_MODULE=$TMPDIR/gui/liblr_qt.so "$LR" "$1" needs 2> "$TMPDIR/gui.err"
sed "s|$TMPDIR|TMPDIR|" "$TMPDIR/gui.err"
"$LR" "$1" make "$TMPDIR/shown.lr"
LR_QT_MODULE=$none QT_QPA_PLATFORM=offscreen timeout 20 "$LR" "$TMPDIR/shown.lr"
echo "status $?"
cat "$TMPDIR/shown.lr.opened"; echo
