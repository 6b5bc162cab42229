# Prints the path of the debugger module file that "perl -d:ReDizod" would load, and nothing
# else: the IDE reads that file's $VERSION line. The module is looked for where the IDE keeps
# it (perl/ beside this script, which the IDE puts first in PERL5LIB), then along @INC. Nothing
# is printed when it is nowhere.
use strict;
use warnings;
use File::Spec;
use FindBin;

my $relative = File::Spec->catfile('Devel', 'ReDizod.pm');
for my $folder (File::Spec->catdir($FindBin::RealBin, 'perl'), @INC) {
    next if ref $folder;
    my $path = File::Spec->catfile($folder, $relative);
    if (-f $path) {
        print File::Spec->rel2abs($path);
        exit 0;
    }
}
exit 1;
