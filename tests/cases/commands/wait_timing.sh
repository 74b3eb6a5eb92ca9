# Each form of wait for half a second takes at least that long and well
# under two seconds.
for form in ticks milliseconds seconds until while; do
  start=$(date +%s%N)
  "$LR" "$1" $form
  end=$(date +%s%N)
  ms=$(( (end - start) / 1000000 ))
  if [ $ms -ge 500 ] && [ $ms -lt 2000 ]; then echo "$form: in bounds"; else echo "$form: $ms ms"; fi
done
"$LR" "$1" messages
