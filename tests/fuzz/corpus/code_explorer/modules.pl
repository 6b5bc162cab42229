package My::Base;
use strict;
use warnings;

our @ISA = ();
our %Registry;

BEGIN {
    $My::Base::loaded = 1;
}

sub new {
    my ($class, %args) = @_;
    my $self = bless { %args }, $class;
    $Registry{$self} = $class;
    return $self;
}

sub My::Base::qualified { return 'q' }

sub AUTOLOAD {
    our $AUTOLOAD;
    my $name = $AUTOLOAD;
    $name =~ s/.*:://;
    return if $name eq 'DESTROY';
    die "no method $name";
}

sub forward;

package My::Derived;
our @ISA = ('My::Base');

sub new {
    my $class = shift;
    my $self = My::Base::new($class, @_);
    $self->{derived} = 1;
    return $self;
}

sub lvalue_attr : lvalue { $My::Derived::slot }

sub x1 { 'digits in a sub name' }

{
    package My::Inner;
    sub inner { $My::Inner::depth = 1 }
}

package main;

my $obj = My::Derived->new(size => 3);
$main::result = $obj->{size} * 2;

END {
    print "done\n";
}

__END__

=head1 USAGE

sub in_data_section { }

=cut
