# Records headless, then reads the files back with python3's wave and aifc,
# a mu-law header check and ffprobe, printing their layout and rough length.
here=$(pwd)
cd "$TMPDIR" && "$LR" "$here/$1" || exit 1
python3 - <<'PY'
import wave, struct, warnings
warnings.simplefilter("ignore")
import aifc
def rough(frames, rate, seconds):
    return "ok" if abs(frames / rate - seconds) < 0.15 else "%d frames" % frames
w = wave.open("one.wav")
print("wave", w.getnchannels(), w.getsampwidth(), w.getframerate(), rough(w.getnframes(), w.getframerate(), 0.5))
a = aifc.open("two.aiff")
print("aiff", a.getnchannels(), a.getsampwidth(), a.getframerate(), rough(a.getnframes(), a.getframerate(), 0.25))
data = open("three.au", "rb").read()
magic, offset, size, encoding, rate, channels = struct.unpack(">4s5I", data[:24])
print("au", magic.decode(), encoding, rate, channels, size == len(data) - 24, rough(size, rate, 0.2))
PY
# The compressed AIFF-C and the movie: codec, rate, channels, rough length.
for f in five.aifc:0.2 four.mov:0.3; do
  name=${f%:*} seconds=${f#*:}
  ffprobe -v error -show_entries stream=codec_name,sample_rate,channels -of csv=p=0 "$name"
  ffprobe -v error -show_entries format=duration -of csv=p=0 "$name" |
    awk -v s="$seconds" '{ d = $1 - s; print (d < 0.15 && d > -0.15) ? "ok" : $1 }'
done
