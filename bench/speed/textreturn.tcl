proc label {p n} { return "$p$n;" }
proc main {} {
  set total 0
  for {set i 1} {$i <= 2000000} {incr i} {
    set s [label k $i]
    incr total [string length $s]
  }
  return $total
}
set t0 [clock microseconds]
set total [main]
puts "[expr {([clock microseconds] - $t0) / 1e6}] $total"
