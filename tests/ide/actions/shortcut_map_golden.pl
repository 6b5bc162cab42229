#!/usr/bin/perl
# Writes shortcut map images to standard output, packed here independently of the program:
#   default-by-name  the default key map keyed by command name, one entry per bound command in
#                    the order the IDE registers its commands;
#   small-by-code    a small map keyed by command code.
use strict;
use warnings;

my ($ctrl, $shift, $alt) = (0x4000, 0x2000, 0x8000);
my %vk = (Up => 0x26, Down => 0x28, Left => 0x25, Right => 0x27, Home => 0x24, End => 0x23,
          Ins => 0x2D, Del => 0x2E, PgUp => 0x21, PgDn => 0x22, Enter => 0x0D, BkSp => 0x08,
          Tab => 0x09, F3 => 0x72, F6 => 0x75, F7 => 0x76, F8 => 0x77, F9 => 0x78);

# "Ctrl+Shift+Up" and the like to the shortcut word.
sub key {
    my $word = 0;
    for my $part (split /\+/, shift) {
        if    ($part eq 'Ctrl')  { $word |= $ctrl }
        elsif ($part eq 'Shift') { $word |= $shift }
        elsif ($part eq 'Alt')   { $word |= $alt }
        elsif (exists $vk{$part}) { $word |= $vk{$part} }
        elsif ($part =~ /^[A-Z]$/) { $word |= ord $part }
        else  { die "unknown key $part\n" }
    }
    return $word;
}

# The 65 bound commands, in registration order (file, edit, search, caret, selection, debug, window).
my @bound = (
    [SaveFile => 'Ctrl+S'],
    [Undo => 'Ctrl+Z'], [Redo => 'Ctrl+A'], [Cut => 'Ctrl+X'], [Copy => 'Ctrl+C'], [Paste => 'Ctrl+V'],
    [DeleteSelect => 'Ctrl+Del'], [Indent => 'Ctrl+Shift+I'], [Unindent => 'Ctrl+Shift+U'],
    [Commentout => 'Ctrl+Shift+K'], [Uncommentout => 'Ctrl+Shift+J'], [ToggleInputMode => 'Ins'],
    [PageUp => 'PgUp'], [PageDown => 'PgDn'], [InsertReturn => 'Enter'], [DeleteBack => 'BkSp'],
    [InsertTab => 'Tab'], [DeleteForward => 'Del'],
    [Find => 'Ctrl+F'], [FindPrev => 'Ctrl+F3'], [FindNext => 'F3'], [Replace => 'Ctrl+R'], [JumpLine => 'Alt+G'],
    [CaretUp => 'Up'], [CaretDown => 'Down'], [CaretLeft => 'Left'], [CaretRight => 'Right'],
    [CaretUpSkip => 'Ctrl+Up'], [CaretDownSkip => 'Ctrl+Down'], [CaretLeftSkip => 'Ctrl+Left'],
    [CaretRightSkip => 'Ctrl+Right'], [CaretHome => 'Home'], [CaretEnd => 'End'], [CaretTop => 'Ctrl+Home'],
    [CaretBottom => 'Ctrl+End'],
    [SelectUp => 'Shift+Up'], [SelectDown => 'Shift+Down'], [SelectLeft => 'Shift+Left'],
    [SelectRight => 'Shift+Right'], [RectUp => 'Shift+Alt+Up'], [RectDown => 'Shift+Alt+Down'],
    [RectLeft => 'Shift+Alt+Left'], [RectRight => 'Shift+Alt+Right'], [SelectUpSkip => 'Ctrl+Shift+Up'],
    [SelectDownSkip => 'Ctrl+Shift+Down'], [SelectLeftSkip => 'Ctrl+Shift+Left'],
    [SelectRightSkip => 'Ctrl+Shift+Right'], [RectUpSkip => 'Ctrl+Shift+Alt+Up'],
    [RectDownSkip => 'Ctrl+Shift+Alt+Down'], [RectLeftSkip => 'Ctrl+Shift+Alt+Left'],
    [RectRightSkip => 'Ctrl+Shift+Alt+Right'], [SelectHome => 'Shift+Home'], [SelectEnd => 'Shift+End'],
    [RectHome => 'Shift+Alt+Home'], [RectEnd => 'Shift+Alt+End'], [SelectTop => 'Ctrl+Shift+Home'],
    [SelectBottom => 'Ctrl+Shift+End'], [RectTop => 'Ctrl+Shift+Alt+Home'], [RectBottom => 'Ctrl+Shift+Alt+End'],
    [DebugRun => 'F9'], [DebugStep => 'F8'], [DebugTrace => 'F7'], [DebugStepOut => 'F6'],
    [PrevEditor => 'Ctrl+Shift+P'], [NextEditor => 'Ctrl+P'],
);
die "expected 65 bindings\n" unless @bound == 65;

binmode STDOUT;
my $what = shift // '';
if ($what eq 'default-by-name') {
    print pack 'l< a* l< v*', length $_->[0], $_->[0], 1, key($_->[1]) for @bound;
} elsif ($what eq 'small-by-code') {
    print pack 'V V v*', 33278, 2, key('F9'), key('Ctrl+F9');
    print pack 'V V v*', 513, 1, key('Ctrl+C');
} else {
    die "usage: $0 default-by-name|small-by-code\n";
}
