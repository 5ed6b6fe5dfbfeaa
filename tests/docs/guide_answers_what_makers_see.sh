#!/usr/bin/env bash
# The guide's troubleshooting section starts each entry from what a maker
# sees first: the program's own warnings quoted as the status bar shows them
# (from the message table), and the symptoms in the Arduino IDE and the
# browser. The section on choosing a form opens with one rule that names
# the example page's size.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"

page_bytes=$(wc -c <docs/examples/page/index.html)
perl - docs/guide-ja.md res/varnelle_messages.mc "$page_bytes" <<'PERL'
use strict;
use warnings;
use utf8;
use open qw(:std :encoding(UTF-8));

my ($guide_path, $messages_path, $page_bytes) = @ARGV;
sub slurp { open my $f, '<:encoding(UTF-8)', $_[0] or die "$_[0]: $!"; local $/; scalar <$f> }
my $guide = slurp($guide_path);
my $failures = 0;
sub expect {
    my ($ok, $what) = @_;
    print $ok ? "ok: $what\n" : "FAILED: $what\n";
    $failures++ unless $ok;
}

# A section's text up to the next heading of its level.
sub section {
    my ($heading) = @_;
    my ($hashes) = $heading =~ /^(#+)/;
    my ($text) = $guide =~ /^\Q$heading\E\n(.*?)(?=^$hashes [^#]|\z)/ms;
    return $text;
}

my $trouble = section('## 困ったときは');
expect(defined $trouble, 'the guide has a section 困ったときは');
$trouble //= '';
my @entries = $trouble =~ /^- (.*)$/mg;
expect(@entries && !grep(!/^\*\*/, @entries), 'each entry opens with the symptom in bold');
# The bold leads, their wrapped lines joined as a reader reads them.
(my $joined = $trouble) =~ s/\n[ \t]*(?=\S)/\n/g;
my $leads = join "\n", map { s/\n//gr } $joined =~ /^- \*\*(.*?)\*\*/msg;

# The status texts that tell a maker something went wrong or is left out:
# each quoted with N for its figures.
my $messages = slurp($messages_path);
for my $id (qw(MSG_UNO_TOO_BIG MSG_BUNDLE_LEFT_OUT MSG_BUNDLE_BEYOND_AVR_REACH MSG_COPIED_UNSHOWN)) {
    my ($text) = $messages =~ /^SymbolicName=$id\nLanguage=\w+\n(.*?)%0\n/m or die "$id is not in the message table";
    $text =~ s/%%/%/g;
    $text =~ s/%1 スタイル/String スタイル/;
    $text =~ s/%[1-9]/N/g;
    expect(index($leads, $text) >= 0, "the status text $id is quoted: $text");
}

# What the maker sees, and the word it must be told under.
my @symptoms = (
    ['ブラウザーで日本語が文字化け', 'garbled Japanese in the browser'],
    ['ERR_CONTENT_DECODING_FAILED', 'the browser\'s decoding error'],
    ['意味のわからない文字', 'gzip data shown as it is'],
    ['ページが表示されない', 'a page that does not load'],
    ['スケッチが大きすぎます', 'the IDE\'s sketch too big'],
    ['メモリが少ない', 'the IDE\'s low memory warning'],
    ['size of variable', 'an array over 32 KB on a Mega'],
    ['ESP32 や ESP8266 がない', 'the ESP board packages'],
    ['「編集」メニュー', 'the grey Edit menu'],
);
for my $symptom (@symptoms) {
    expect(index($leads, $symptom->[0]) >= 0, "an entry for $symptom->[1] opens with 「$symptom->[0]」");
}
for my $answer ('charset=Shift_JIS', 'Content-Encoding: gzip', 'ipconfig', 'ENC28J60', '2.4 GHz', '115200',
                'package_esp32_index.json', 'package_esp8266com_index.json') {
    expect(index($trouble, $answer) >= 0, "the section tells $answer");
}

my $choose = section('### どれを選ぶか') // '';
my ($rule) = $choose =~ /\A\s*(.*?)\n\n/s;
$rule //= '';
expect(scalar($rule =~ /^\*\*[^*]+\*\*/), 'どれを選ぶか opens with one rule in bold');
expect(scalar($rule =~ /Uno/ && $rule =~ /ESP32/ && $rule =~ /ファイルがいくつも/), 'the rule names the boards and the pages');
(my $size = $page_bytes) =~ s/(\d)(?=(\d{3})+$)/$1,/g;
expect(index($choose, "（$size バイト）") >= 0, "the rule gives the example page's size, $size bytes");
exit($failures ? 1 : 0);
PERL
