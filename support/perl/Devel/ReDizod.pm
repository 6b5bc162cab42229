# The Perl side of the IDE's debug connection, loaded by "perl -d:ReDizod script.pl".
#
# It connects to 127.0.0.1 on the port in ReDizodPort (9000 when unset), sends a greeting ended
# by a zero byte whose last word carries the secret in ReDizodSecret (the IDE takes no connection
# without it), runs the IDE's set-up statements up to an empty frame, and from then on reports
# every statement the program is about to run ("D") and serves the IDE's commands until "NEXT".
# Frames are a 4-byte little-endian length and the payload, both ways. Only modules that come
# with perl are used.
package Devel::ReDizod;

use vars qw($VERSION);
$VERSION = '1.00';

package DB;

# Everything below is compiled in package DB, and that is what makes it work: the interpreter
# reports no statement of DB's, routes no call made from DB through DB::sub, and a string eval
# compiled in DB sees the lexical scope of the statement being debugged.

use strict;
use warnings;
use Errno ();
use Scalar::Util ();
use Socket ();

use constant {
    DEFAULT_PORT => 9000,
    MAX_FRAME    => 64 * 1024 * 1024,    # what the IDE accepts
    MAX_RESULT   => 16 * 1024 * 1024,    # a watch result is cut to stay well inside a frame
    KIND_SCALAR  => 0,
    KIND_ARRAY   => 1,
    KIND_HASH    => 2,
    TYPE_UNDEF   => 3,
    NEXT_FRAME   => "\x04\0\0\0NEXT",
    HINT_UTF8    => 0x00800000,          # "use utf8" in the hints that caller reports
    MSG_NOSIGNAL => Socket::MSG_NOSIGNAL(),
};

# The interpreter's hooks: statements are reported while $single is set, which perl does itself
# when the program starts to run (the default of -d), so compile-time code runs unreported.
our ($single, $sub);

my $socket;                # undef once the connection is gone
my $input = '';            # received and not yet taken
my $output = '';           # records waiting to go out; "C", "R" and "L" ride with the next "D"
our $evaluating = 0;       # code run for the IDE is neither reported nor stepped
my @conditions;            # breakpoint conditions, by index
my @watches;               # [kind, enabled, expression], by index
my $setting_up = 0;        # set while the IDE's set-up runs, before the program does

# --- the connection ---------------------------------------------------------------------------

sub Devel::ReDizod::import {
    return if $socket;
    my $port = $ENV{ReDizodPort};
    # Only the IDE and this connection need it; the program and what it starts do not.
    my $secret = delete $ENV{ReDizodSecret};
    $secret = '' unless defined $secret;
    $port = DEFAULT_PORT unless defined $port && $port =~ /\A[0-9]{1,5}\z/ && $port <= 65535;
    my $address = Socket::pack_sockaddr_in($port, Socket::inet_aton('127.0.0.1'));
    my $handle;
    unless (socket($handle, Socket::PF_INET(), Socket::SOCK_STREAM(), Socket::IPPROTO_TCP())
            && connect($handle, $address)) {
        # The program was started to be debugged: running it unwatched is not what was asked.
        print STDERR "ReDizod: cannot connect to the IDE at 127.0.0.1:$port: $!\n";
        exit 1;
    }
    setsockopt($handle, Socket::IPPROTO_TCP(), Socket::TCP_NODELAY(), 1);
    binmode $handle;
    $socket = $handle;
    $output = "ReDizod $Devel::ReDizod::VERSION perl $] secret=$secret\0";
    $setting_up = 1;
    my $set_up = _flush();
    while ($set_up && defined(my $statement = _read_frame())) {
        last if $statement eq '';
        _run_setup_statement($statement);
    }
    $setting_up = 0;
    # Closed before the set-up ended: the IDE did not take this program (no session of its own
    # waits for it), and running it unwatched is not what was asked.
    unless ($socket) {
        print STDERR "ReDizod: the IDE at 127.0.0.1:$port refused the connection\n";
        exit 1;
    }
}

# The IDE ends a session by killing the program, and a program it no longer watches must not
# outlive it: when the connection goes (the IDE was closed or killed) the program is killed the
# same way, running none of its own code, END blocks and handlers included.
sub _lose_connection {
    close $socket if $socket;
    undef $socket;
    $single = 0;
    # The program has not run yet: the set-up's end says why it does not.
    return if $setting_up;
    # With the IDE gone the pipes are broken: the writes fail, they do not stop the way out.
    local $SIG{PIPE} = 'IGNORE';
    _flush_program_output();
    {
        no warnings;
        print STDERR "ReDizod: the connection to the IDE was lost; the program ends\n";
    }
    CORE::kill('KILL', $$);
}

# Perl holds STDOUT back in blocks on a pipe, and the IDE shows the output as it is printed:
# what the statements so far printed goes out before the next one is reported. $| stays as the
# program set it; setting it flushes at once.
sub _flush_program_output {
    my $selected = select(STDOUT);
    unless ($|) {
        $| = 1;
        $| = 0;
    }
    select($selected);
}

# A forked child must not speak on its parent's connection. The pid is not compared at every
# statement (a system call each time, the largest cost of a step); fork is watched instead. The
# child of a forking pipe open ("-|" or "|-" without a command) is not seen. Assigned, not
# declared: the interpreter takes only an imported sub as the override of a built-in.
{
    no warnings 'once';
    *CORE::GLOBAL::fork = sub () {
        my $pid = CORE::fork();
        if (defined $pid && $pid == 0 && $socket) {
            # close, not shutdown: the parent's connection stays as it is.
            close $socket;
            undef $socket;
            $input = $output = '';
            $single = 0;
        }
        return $pid;
    };
}

sub _queue_record {
    my ($record) = @_;
    utf8::encode($record) if utf8::is_utf8($record);
    $output .= pack('V', length $record) . $record;
}

sub _flush {
    while (length $output) {
        my $sent = send($socket, $output, MSG_NOSIGNAL);
        if (!defined $sent) {
            next if $! == Errno::EINTR();
            _lose_connection();
            return 0;
        }
        substr($output, 0, $sent, '');
    }
    return 1;
}

# The next frame's payload; undef when the connection is gone.
sub _read_frame {
    for (;;) {
        if (length($input) >= 4) {
            my $length = unpack('V', $input);
            if ($length > MAX_FRAME) {
                _lose_connection();
                return undef;
            }
            if (length($input) >= 4 + $length) {
                my $payload = substr($input, 4, $length);
                substr($input, 0, 4 + $length, '');
                return $payload;
            }
        }
        my $count = sysread($socket, $input, 65536, length $input);
        next if !defined $count && $! == Errno::EINTR();
        unless ($count) {
            _lose_connection();
            return undef;
        }
    }
}

sub _read_integer {
    my $frame = _read_frame();
    return undef unless defined $frame;
    return length($frame) == 4 ? unpack('l<', $frame) : 0;
}

# --- the interpreter's hooks ------------------------------------------------------------------

sub DB {
    return unless $socket;
    # Our calls may set errno; the program's $! must read as it did.
    local $!;
    _flush_program_output();
    my ($package, $file, $line) = caller;
    my $record = "D,$package,$line,$file";
    utf8::encode($record) if utf8::is_utf8($record);
    $output .= pack('V', length $record) . $record;
    my $sent = send($socket, $output, MSG_NOSIGNAL);
    if (defined $sent && $sent == length $output) {
        $output = '';
    } else {
        substr($output, 0, $sent, '') if $sent;
        _flush() or return;
    }
    # The usual answer comes alone in one receive: take it without cutting frames.
    if ($input eq '') {
        sysread($socket, $input, 65536);
        if ($input eq NEXT_FRAME) {
            $input = '';
            return;
        }
    }
    my $word = _read_frame();
    return if !defined $word || $word eq 'NEXT';
    my $scope = _statement_scope($package);
    do {
        _serve($word, $scope);
        _flush() or return;
        $word = _read_frame();
    } while (defined $word && $word ne 'NEXT');
}

# What an expression needs to mean what it would mean in the reported statement: its package,
# the arguments of the sub it runs in (for @_), and whether its source is read as UTF-8. Called
# from DB only: frame 1 is DB's, called by that statement; frame 2 is that sub's (DB::sub
# frames do not count).
sub _statement_scope {
    my ($package) = @_;
    my $hints = (caller(1))[8] // 0;
    my @frame = caller(2);
    return {
        package   => $package,
        arguments => [@frame && $frame[4] ? @DB::args : ()],
        utf8      => ($hints & HINT_UTF8) ? 1 : 0,
    };
}

sub sub {
    if ($evaluating || !$socket) {
        no strict 'refs';
        goto &$sub;
    }
    $output .= "\x01\0\0\0C";
    # Sends "R" however the call ends: by returning, by an exception, or by a jump out of it.
    my $leaving = bless [], 'DB::Leaving';
    no strict 'refs';
    return &$sub;
}

sub lsub : lvalue {
    my $leaving;
    if ($socket && !$evaluating) {
        $output .= "\x01\0\0\0C";
        $leaving = bless [], 'DB::Leaving';
    }
    no strict 'refs';
    &$sub;
}

sub DB::Leaving::DESTROY {
    $output .= "\x01\0\0\0R" if $socket;
}

# Called by the interpreter after it has compiled a file, before running it.
sub postponed {
    return unless $socket && ref(\$_[0]) eq 'GLOB';
    my $name = *{$_[0]}{NAME};
    return unless substr($name, 0, 2) eq '_<';
    _queue_record('L,' . substr($name, 2));
}

# --- commands ---------------------------------------------------------------------------------

sub _valid_index {
    my ($index, $list) = @_;
    return defined $index && $index >= 0 && $index < @$list;
}

my %commands = (
    ADDB => sub {
        my $expression = _read_frame();
        push @conditions, $expression if defined $expression;
    },
    UPDB => sub {
        my $index = _read_integer();
        my $expression = _read_frame();
        $conditions[$index] = $expression if defined $expression && _valid_index($index, \@conditions);
    },
    DELB => sub {
        my $index = _read_integer();
        splice(@conditions, $index, 1) if _valid_index($index, \@conditions);
    },
    CLRB => sub { @conditions = () },
    GETB => sub {
        my ($scope) = @_;
        my $count = _read_integer() // return;
        my @indexes;
        for (my $i = 0; $i < $count && $socket; ++$i) {
            my $index = _read_integer();
            push @indexes, $index if _valid_index($index, \@conditions);
        }
        return unless $socket;
        for my $index (@indexes) {
            _queue_record("B,$index") if _condition_holds($scope, $conditions[$index]);
        }
        _queue_record('Z');
    },
    ADDW => sub {
        my ($kind, $enabled, $expression) = (_read_integer(), _read_integer(), _read_frame());
        push @watches, [$kind, $enabled, $expression] if defined $expression;
    },
    UPDW => sub {
        my ($index, $kind, $enabled, $expression) = (_read_integer(), _read_integer(), _read_integer(), _read_frame());
        $watches[$index] = [$kind, $enabled, $expression] if defined $expression && _valid_index($index, \@watches);
    },
    DELW => sub {
        my $index = _read_integer();
        splice(@watches, $index, 1) if _valid_index($index, \@watches);
    },
    CLRW => sub { @watches = () },
    GETW => sub {
        my ($scope) = @_;
        for my $index (0 .. $#watches) {
            my ($kind, $enabled, $expression) = @{ $watches[$index] };
            _report_result($scope, $index, $kind, $expression) if $enabled;
        }
    },
    GEOW => sub {
        my ($scope) = @_;
        my $index = _read_integer() // return;
        if (_valid_index($index, \@watches)) {
            my ($kind, undef, $expression) = @{ $watches[$index] };
            _report_result($scope, $index, $kind, $expression);
        } else {
            _queue_record("E,$index");
        }
    },
    QCKW => sub {
        my ($scope) = @_;
        my ($kind, $expression) = (_read_integer(), _read_frame());
        _report_result($scope, -1, $kind, $expression) if defined $expression;
    },
);

# An unknown word has arguments we cannot know: it is skipped and the next frame read as a word.
sub _serve {
    my ($word, $scope) = @_;
    my $command = $commands{$word} or return;
    $command->($scope);
}

# --- evaluation -------------------------------------------------------------------------------

# Evaluates an expression where the reported statement runs and hands its values to $use while
# still guarded: a string overload or a tied value runs program code too. Nothing it does may
# reach the program: no exception, no warning, no die or warn handler of its, no change of $@.
sub _guarded {
    my ($scope, $expression, $list, $use) = @_;
    local $evaluating = 1;
    local $SIG{__DIE__};
    local $SIG{__WARN__} = sub { };
    local $@;
    local $DB::eval_code = ($scope->{utf8} ? 'use utf8; ' : '') . "package $scope->{package};\n$expression\n;";
    my $result = eval {
        my @arguments = @{ $scope->{arguments} };
        my @values = $list ? _evaluate_in_scope(@arguments) : scalar(_evaluate_in_scope(@arguments));
        die $@ if $@ ne '';
        $use->(@values);
    };
    return $@ eq '' ? (1, $result) : (0, $@);
}

{
    # The expression compiles under these pragmas: forgiving, and quiet.
    no strict;
    no warnings;

    # In the caller's context. The expression's @_ is this sub's: the program's arguments.
    sub _evaluate_in_scope {
        return eval $DB::eval_code;
    }
}

sub _condition_holds {
    my ($scope, $expression) = @_;
    my ($ok, $holds) = _guarded($scope, $expression, 0, sub { $_[0] ? 1 : 0 });
    return $ok && $holds;
}

sub _text {
    my ($value) = @_;
    return '' unless defined $value;
    my $text = "$value";
    utf8::encode($text) if utf8::is_utf8($text);
    return length($text) > MAX_RESULT ? substr($text, 0, MAX_RESULT) : $text;
}

sub _items {
    my $items = '';
    for my $value (@_) {
        my $text = _text($value);
        last if length($items) + 4 + length($text) > MAX_RESULT;
        $items .= pack('V', length $text) . $text;
    }
    return $items;
}

sub _scalar_value {
    my ($value) = @_;
    return TYPE_UNDEF . ',' unless defined $value;
    my $kind = ref($value) ? Scalar::Util::reftype($value) // '' : '';
    return KIND_SCALAR . ",$kind," . _text($value);
}

sub _array_value {
    my @values = @_;
    @values = @{ $values[0] } if @values == 1 && (Scalar::Util::reftype($values[0]) // '') eq 'ARRAY';
    return KIND_ARRAY . ',' . _items(@values);
}

sub _hash_value {
    my @values = @_;
    @values = %{ $values[0] } if @values == 1 && (Scalar::Util::reftype($values[0]) // '') eq 'HASH';
    my @pairs;
    for (my $i = 0; $i < @values; $i += 2) {
        push @pairs, [_text($values[$i]), _text($values[$i + 1])];
    }
    # Sorted, so that an unchanged hash reads the same at every break.
    return KIND_HASH . ',' . _items(map { @$_ } sort { $a->[0] cmp $b->[0] } @pairs);
}

# Perl's reason, on one line, without the place in our own eval, which means nothing to the user:
# "syntax error at (eval 9) line 2, at EOF" becomes "syntax error, at EOF".
sub _failure_text {
    my ($error) = @_;
    # An object's text could run the program's code, outside the guard.
    return '' if ref $error;
    my ($line) = split /\n/, _text($error);
    $line //= '';
    # Under the debugger the eval's name also carries where it was compiled, in brackets.
    $line =~ s/ at \(eval \d+\)(?:\[.*?:\d+\])? line \d+(?:\.$)?//;
    return $line;
}

sub _report_result {
    my ($scope, $index, $kind, $expression) = @_;
    $kind //= KIND_SCALAR;
    my $list = $kind == KIND_ARRAY || $kind == KIND_HASH;
    my $encode = $kind == KIND_ARRAY ? \&_array_value : $kind == KIND_HASH ? \&_hash_value : \&_scalar_value;
    my ($ok, $value) = _guarded($scope, $expression, $list, $encode);
    _queue_record($ok ? "N,$index,$value" : "E,$index," . _failure_text($value));
}

sub _run_setup_statement {
    my ($statement) = @_;
    my ($ok) = _guarded({package => 'main', arguments => [], utf8 => 0}, $statement, 0, sub { 1 });
    print STDERR "ReDizod: a set-up statement failed: $statement\n" unless $ok;
}

1;
