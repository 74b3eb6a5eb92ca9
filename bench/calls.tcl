proc bump {x} {
    return [expr {$x + 1}]
}
proc main {} {
    set total 0
    for {set i 1} {$i <= 1000000} {incr i} {
        set total [bump $total]
    }
    puts $total
}
main
