proc addUp {} {
  set s 0
  for {set i 1} {$i <= 15000000} {incr i} { incr s $i }
  return $s
}
set t0 [clock microseconds]
set s [addUp]
puts "[expr {([clock microseconds] - $t0) / 1e6}] $s"
