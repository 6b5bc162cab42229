#!/usr/bin/perl
# Writes Japanese UTF-8 lines to standard output until the given number of bytes (100 MiB by
# default) is reached, as a script reporting its work would: a numbered line, a time stamp, then
# one of several messages of different lengths. Every run writes the same bytes.
use strict;
use warnings;

my $total = shift // 100 * 1024 * 1024;
die "usage: $0 [BYTES]\n" unless $total =~ /^\d+$/;

# Byte strings: the source is UTF-8 and printed as it is.
my @messages = (
    'ファイル「設定.conf」を読み込みました。',
    '処理中: 東京都千代田区丸の内一丁目 ― 住所の正規化を終えました',
    '警告: 全角スペース（　）を含む行があります。半角に置き換えます。',
    'ﾃﾞｰﾀﾍﾞｰｽに接続しています… 応答待ち 3 秒',
    '結果: 1,234 件中 1,200 件が成功、34 件が失敗しました（再試行は明日の午前二時）。',
    '森鷗外「舞姫」、夏目漱石『吾輩は猫である』、樋口一葉《たけくらべ》を索引に加えました',
    'OK',
    '漢字・ひらがな・カタカナ・ＡＢＣ・１２３・①②③・㈱・髙橋・﨑 を含む行です。',
);

binmode STDOUT;
my $written = 0;
my $line_number = 0;
while (1) {
    ++$line_number;
    my $line = sprintf "%08d [%02d:%02d:%02d] %s\n", $line_number, ($line_number / 3600) % 24,
        ($line_number / 60) % 60, $line_number % 60, $messages[$line_number % @messages];
    last if $written + length($line) > $total;
    print $line;
    $written += length $line;
}
