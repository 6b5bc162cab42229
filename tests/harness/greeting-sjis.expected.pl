# •\Ž¦‚·‚éˆ¥ŽA
use strict;
my $text = "‚±‚ñ‚É‚¿‚Í";
print "$msg\n";
print "ok\n";




















# end
# •\Ž¦‚·‚éˆ¥ŽA
