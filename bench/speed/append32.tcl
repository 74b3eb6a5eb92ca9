proc main {} {
  set t0 [clock microseconds]
  set s ""
  for {set i 0} {$i < 4000000} {incr i} { append s "abcdefgh" }
  puts "[expr {([clock microseconds] - $t0) / 1e6}] [string length $s]"
}
main
