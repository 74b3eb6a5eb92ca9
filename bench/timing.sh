# Shared by the benchmark scripts (sourced): the tool check, a scratch
# folder removed at exit, and the timer.

# need TOOL...: stops the benchmark when one of the tools is missing.
need() {
  for tool in "$@"; do
    if ! command -v "$tool" > /dev/null; then echo "missing: $tool" >&2; exit 1; fi
  done
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Runs a command and prints its wall-clock seconds; what it printed goes to
# the file $scratch/out.
seconds() {
  local start end
  start=$(date +%s%N)
  "$@" > "$scratch/out" 2>&1
  end=$(date +%s%N)
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", (b - a) / 1e9 }'
}

# The shortest wall-clock seconds of three runs of a command; what the last
# run printed stays in $scratch/out.
best() {
  local b="" t
  for _ in 1 2 3; do
    t=$(seconds "$@")
    if [ -z "$b" ] || [ "$(awk -v t="$t" -v b="$b" 'BEGIN { print (t < b) }')" = 1 ]; then b=$t; fi
  done
  echo "$b"
}
