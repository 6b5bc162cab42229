# •\Ž¦‚·‚éˆ¥ŽA
use strict;
my $msg = "‚±‚ñ‚É‚¿‚Í";
print "$msg\n";
print "ok\n";
# •\Ž¦‚·‚éˆ¥ŽA
