#!/usr/bin/env bash
# Start-up of the engine against python3 -c pass and tclsh on an empty
# script: whole processes, each started and waited for by one timer
# (python3's posix_spawn and perf_counter; the programs are the system's,
# from /usr/bin), in turns within each round so
# that load on the machine falls on all three, the median of each kept.
# The engine runs a one-line script without an interface, which loads none
# of Qt; a script asking the fontNames, which loads the GUI module (Qt Gui
# alone), is timed beside it, and the one-line script with both Qt modules
# preloaded, which is the start-up of an engine linked with Qt. Then the shared libraries the one-line script loads and the
# dynamic loader's relocations (LD_DEBUG).
#
#   bench/startup.sh [ENGINE] [ROUNDS]     (default: build/lr, 41 rounds)
# The modules are liblr_qtgui.so and liblr_qt.so beside the engine.
set -u
here=$(cd "$(dirname "$0")" && pwd)
engine=${1:-$here/../build/lr}
rounds=${2:-41}
. "$here/timing.sh"
need "$engine" python3 tclsh8.6

printf 'on startUp\n  put 1 into x\nend startUp\n' > "$scratch/one.lrs"
printf 'on startUp\n  get the fontNames\nend startUp\n' > "$scratch/fonts.lrs"
: > "$scratch/empty.tcl"

modules="$(dirname "$engine")/liblr_qtgui.so $(dirname "$engine")/liblr_qt.so"
for module in $modules; do need "$module"; done
python3 - "$rounds" "$engine" "$scratch" "$modules" <<'PY'
import os, statistics, sys, time
rounds, engine, work, modules = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
# The system's programs, not wrappers on the PATH (a pyenv shim is a shell
# script).
env = {"PATH": "/usr/bin:/bin"}
jobs = {
    "lr": [engine, work + "/one.lrs"],
    "python3": ["python3", "-c", "pass"],
    "tclsh": ["tclsh8.6", work + "/empty.tcl"],
    "lr fonts": [engine, work + "/fonts.lrs"],
    "lr linked": [engine, work + "/one.lrs"],
}
preloaded = dict(env, LD_PRELOAD=modules)
null = os.open(os.devnull, os.O_RDWR)
def run(name, argv):
    start = time.perf_counter()
    pid = os.posix_spawnp(argv[0], argv, preloaded if name == "lr linked" else env,
                          file_actions=[(os.POSIX_SPAWN_DUP2, null, 1)])
    _, status = os.waitpid(pid, 0)
    took = time.perf_counter() - start
    if status != 0:
        sys.exit("%s failed" % " ".join(argv))
    return took
times = {name: [] for name in jobs}
for _ in range(rounds):
    for name, argv in jobs.items():
        times[name].append(run(name, argv))
ms = {name: statistics.median(t) * 1000 for name, t in times.items()}
print("start-up, median of %d rounds:" % rounds)
print("  lr, one-line script       %6.1f ms" % ms["lr"])
print("  python3 -c pass           %6.1f ms   lr / python3 %.2f (aim: 1.5 or less)" % (ms["python3"], ms["lr"] / ms["python3"]))
print("  tclsh, empty script       %6.1f ms   lr / tclsh   %.2f (aim: 2 or less)" % (ms["tclsh"], ms["lr"] / ms["tclsh"]))
print("  lr, asking the fontNames  %6.1f ms   (loads the GUI module)" % ms["lr fonts"])
print("  lr, Qt modules preloaded  %6.1f ms   lr / python3 %.2f, lr / tclsh %.2f (Qt linked in)" %
      (ms["lr linked"], ms["lr linked"] / ms["python3"], ms["lr linked"] / ms["tclsh"]))
PY

# The shared objects initialised and the relocations done for the
# one-line script, without and with the modules preloaded.
loading() { # [ENVIRONMENT...]: prints "OBJECTS RELOCATIONS"
  env "$@" LD_DEBUG=files "$engine" "$scratch/one.lrs" > /dev/null 2> "$scratch/files"
  env "$@" LD_DEBUG=statistics "$engine" "$scratch/one.lrs" > /dev/null 2> "$scratch/stats"
  echo "$(grep -c 'calling init:' "$scratch/files")" \
       "$(awk '/final number of relocations:/ { n = $NF } END { print n }' "$scratch/stats")"
}
read -r objects relocations < <(loading)
read -r linked_objects linked_relocations < <(loading LD_PRELOAD="$modules")
echo "  lr, one-line script: $objects shared objects initialised, $relocations relocations" \
     "($linked_objects and $linked_relocations with the modules preloaded)"
