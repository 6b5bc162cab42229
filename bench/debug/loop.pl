my $ran = 0;
for my $i (1 .. 200000) {
    $ran++;
}
# The benchmark checks that every statement ran under the debugger.
if (my $file = $ENV{QM_BENCH_COUNT_FILE}) {
    open my $out, '>', $file or die "$file: $!";
    print $out "$ran\n";
    close $out;
}
