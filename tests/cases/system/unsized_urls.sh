# file: and binfile: URLs of files that report no size: FIFOs fed by the
# shell, and files under /proc.
d=$TMPDIR/fifo && mkdir "$d" && cd "$d" || exit 1
mkfifo text.fifo bin.fifo || exit 1
printf 'one\r\ntwo\rthree' > text.fifo &
printf 'a\r\nb' > bin.fifo &
"$LR" "$OLDPWD/$1"
# A writer the engine never read from is not waited for.
kill $(jobs -p) 2>/dev/null
wait
