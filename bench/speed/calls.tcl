proc bump {x} { return [expr {$x + 1}] }
proc main {} {
  set total 0
  for {set i 1} {$i <= 10000000} {incr i} { set total [bump $total] }
  return $total
}
set t0 [clock microseconds]
set total [main]
puts "[expr {([clock microseconds] - $t0) / 1e6}] $total"
