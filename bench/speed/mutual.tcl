set count 0
proc ping {n} {
  global count
  incr count
  if {$n < 2} return
  pong [expr {$n - 1}]
  pong [expr {$n - 2}]
}
proc pong {n} {
  global count
  incr count
  if {$n < 2} return
  ping [expr {$n - 1}]
  ping [expr {$n - 2}]
}
set t0 [clock microseconds]
ping 31
puts "[expr {([clock microseconds] - $t0) / 1e6}] $count"
