# grep -P over the same text (200,000 lines), ten times; prints the seconds
# and "false" when nothing matched, as the engine does. The time includes
# starting grep and reading the file, as a user running it would see.
data=$1/matchtext.txt
[ -f "$data" ] || python3 -c '
import sys
sys.stdout.write("".join("the quick brown fox jumps over the lazy dog, again %d\n" % i for i in range(1, 200001)))' > "$data"
start=$(date +%s%N)
for _ in 1 2 3 4 5 6 7 8 9 10; do n=$(grep -P -c 'again [0-9]+ ' "$data"); done
end=$(date +%s%N)
awk -v a="$start" -v b="$end" -v n="$n" 'BEGIN { print (b - a) / 1e9, (n == 0 ? "false" : "true") }'
