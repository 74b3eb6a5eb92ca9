# A serial port opened as a driver: the other end of a pty pair, made by
# python3, sees the settings of the serialControlString and the bytes
# written, and answers.
cd "$TMPDIR" || exit 1
python3 - <<'PY' &
import os, signal, termios, time
signal.alarm(20)
m, s = os.openpty()
with open("port.tmp", "w") as f:
    f.write(os.ttyname(s))
os.rename("port.tmp", "port")
got = b""
while not got.endswith(b"!"):
    got += os.read(m, 100)
a = termios.tcgetattr(s)
report = open("report", "w")
print("speed", a[4] == termios.B2400 and a[5] == termios.B2400,
      "stop bits", 2 if a[2] & termios.CSTOPB else 1,
      "echo", bool(a[3] & termios.ECHO), "got", got.decode(), file=report)
report.close()
os.write(m, b"pong")
while not os.path.exists("done"):
    time.sleep(0.02)
PY
while [ ! -f port ]; do sleep 0.05; done
PORT=$(cat port) "$LR" "$OLDPWD/$1"
touch done
wait
cat report
