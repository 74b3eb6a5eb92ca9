# Sound files written by sound_fixtures.py: import, properties, a saved
# stack read back in a second run, playback timing and damaged files.
here=$(pwd)
d=$TMPDIR/sounds && mkdir "$d" || exit 1
python3 "$here/sound_fixtures.py" "$d" || exit 1
cd "$d" && "$LR" "$here/$1" write && "$LR" "$here/$1" read
