# •\Ž¦‚·‚éˆ¥ŽA
use strict;
my $text = "‚±‚ñ‚É‚¿‚Í";
print "$msg\n";
print "ok\n";
# •\Ž¦‚·‚éˆ¥ŽA
