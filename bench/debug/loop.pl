my $x = 0;
for my $i (1 .. 200000) {
    $x += $i;
}
