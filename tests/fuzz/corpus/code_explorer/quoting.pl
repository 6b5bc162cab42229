package Report;
# ヒアドキュメントと書式、文字列、正規表現
use utf8;

my $title = "月次報告 \"集計\" 𠮷野家";
my $path = 'C:\temp\\';
my @words = qw(alpha beta gamma);
my $re = qr{^(\w+)\s*=\s*(.*)$};

sub header {
    my $fh = shift;
    print $fh <<EOT, <<"END";
見出し: $title
sub not_a_sub { }
EOT
--- $Report::name ---
END
    return 1;
}

sub shifted { my $v = shift; return $v << 2 }

$Report::name = 'report';
my $count = ($title =~ tr/a-z/A-Z/);
$title =~ s{集計}
           {合計}gx;
my $ratio = $count / 2; # 割り算であってパターンではない
my $text = q(括弧 (入れ子) も);

format STDOUT =
@<<<<<<<<< @>>>>>
$title,    $count
.

sub after_format { $Report::done = 1 }

=head1 NAME

Report - sub in_pod { } は無視される

=cut

sub after_pod { print <<'RAW' }
$not_a_var
RAW
1;
