use Time::HiRes qw(time);
sub add_up { my $s = 0; for my $i (1 .. 15000000) { $s += $i; } return $s; }
my $t0 = time;
my $s = add_up();
print time - $t0, " $s\n";
