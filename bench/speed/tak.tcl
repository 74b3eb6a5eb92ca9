proc tak {x y z} {
  if {$y >= $x} { return $z }
  set a [tak [expr {$x - 1}] $y $z]
  set b [tak [expr {$y - 1}] $z $x]
  set c [tak [expr {$z - 1}] $x $y]
  return [tak $a $b $c]
}
set t0 [clock microseconds]
set total 0
for {set r 0} {$r < 2} {incr r} { incr total [tak 24 16 8] }
puts "[expr {([clock microseconds] - $t0) / 1e6}] $total"
