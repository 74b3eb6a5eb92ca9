# Records headless, then reads the files back with python3's wave and aifc
# and a mu-law header check, printing their layout and rough length.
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
ffprobe -v error -show_entries stream=codec_name,sample_rate,channels -of csv=p=0 five.aifc
