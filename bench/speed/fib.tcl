proc fib {n} {
  if {$n < 2} { return $n }
  return [expr {[fib [expr {$n - 1}]] + [fib [expr {$n - 2}]]}]
}
set t0 [clock microseconds]
set f [fib 32]
puts "[expr {([clock microseconds] - $t0) / 1e6}] $f"
