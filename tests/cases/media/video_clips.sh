# Makes a movie of pictures and sound, writes the stack holding its clip,
# then reads the stack back and plays the clip in a run of its own.
m=$TMPDIR/clip.mp4
ffmpeg -v error -f lavfi -i testsrc=size=64x48:rate=10 -f lavfi -i sine=frequency=440:sample_rate=22050 \
  -t 1 -c:v mpeg4 -c:a aac -y "$m" || exit 1
"$LR" "$1" write "$m" "$TMPDIR/clips.lr" && "$LR" "$1" read "$m" "$TMPDIR/clips.lr"
