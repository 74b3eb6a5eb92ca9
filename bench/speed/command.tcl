set total 0
proc step {x} { global total; incr total $x }
proc main {} { for {set i 1} {$i <= 5000000} {incr i} { step $i } }
set t0 [clock microseconds]
main
puts "[expr {([clock microseconds] - $t0) / 1e6}] $total"
