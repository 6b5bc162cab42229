#!/usr/bin/perl -w
# 基本: パッケージ変数、レキシカル変数、ループ
use strict;
use vars qw($count @names %seen);

our $VERSION = '1.02';
my $total = 0;
$count = 0;
@names = ('太郎', '花子');

sub add_name {
    my ($name, $age) = @_;
    push @names, $name;
    $seen{$name} = $age;
    $count++;
    return scalar @names;
}

sub total ($$;@) {
    my $sum = 0;
    foreach my $n (@_) {
        $sum += $n;
    }
    $total = $sum;
    return $sum;
}

for (my $i = 0; $i < @names; $i++) {
    print "$i: $names[$i]\n";
}

LINE: while (my $line = <STDIN>) {
    chomp $line;
    next LINE if $line =~ /^#/;
    local $_ = $line;
    s/\s+$//;
    $main::last_line = $_;
    $::lines{$line}++;
}

print $#names, "\n" if $count > 0x10 || $total >= 1_000;
add_name('次郎', 3) for 1..2;
