# •\Ž¦‚·‚éˆ¥ŽA
use strict;
my $msg = "‚±‚ñ‚É‚¿‚Í";
print "$msg\n";
