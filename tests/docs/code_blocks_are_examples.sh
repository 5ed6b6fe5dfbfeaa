#!/usr/bin/env bash
# Every code example in the documents is one of the example files that the
# other documentation tests build and run, or what varnelle-convert writes
# for the example page, held verbatim: a fenced cpp, c or html block of a
# Markdown document, and one of a build recipe (cmake, make, python, ini,
# properties), and a C example (.EX with a line ending in ; { or }) of the
# manual page, is a run of whole lines of one of those texts.
# Usage: code_blocks_are_examples.sh VARNELLE_CONVERT WORK_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
convert_program=$(realpath "$1")
work=$(realpath -m "$2")
examples="$root/docs/examples"

rm -rf "$work" && mkdir -p "$work"
for style in string char progmem; do
  "$convert_program" --style "$style" --output "$work/index_html.$style.h" "$examples/page/index.html"
done

documents=(README.md docs/README-user.md docs/guide-ja.md docs/web-bundle.md docs/varnelle-convert.1.in)
cd "$root"
perl - "$work" "$examples" "${documents[@]}" <<'PERL'
use strict;
use warnings;
use File::Find;

my ($work, $examples, @documents) = @ARGV;
my @sources;
find(sub { push @sources, $File::Find::name if -f }, $examples, $work);
my %texts = map { open my $f, '<:raw', $_ or die "$_: $!"; local $/; ($_ => scalar <$f>) } @sources;

# The code blocks of a document, each with the line it starts on.
sub blocks {
    my ($path) = @_;
    open my $f, '<:raw', $path or die "$path: $!";
    my @lines = <$f>;
    my (@found, $block, $start, $take);
    my $manual = $path =~ /\.1\.in$/;
    for my $i (0 .. $#lines) {
        my $line = $lines[$i];
        if (!defined $block) {
            if ($manual ? $line =~ /^\.EX$/ : $line =~ /^```(\w*)\s*$/) {
                ($block, $start, $take) = ('', $i + 2, $manual || $1 =~ /^(cpp|c|html|cmake|make|python|ini|properties)$/);
            }
        } elsif ($manual ? $line =~ /^\.EE$/ : $line =~ /^```\s*$/) {
            if ($manual) {
                # The manual page's escapes, read back into the text a reader sees.
                $block =~ s/\\e/\\/g;
                $block =~ s/\\-/-/g;
                $block =~ s/\\&//g;
                $take = $block =~ /[;{}]\n/;
            }
            push @found, [$start, $block] if $take;
            undef $block;
        } else {
            $block .= $line;
        }
    }
    return @found;
}

my $failures = 0;
for my $document (@documents) {
    for my $found (blocks($document)) {
        my ($line, $block) = @$found;
        my $held = grep {
            my $text = $texts{$_};
            my $at = index($text, $block);
            my $whole = 0;
            while ($at >= 0 && !$whole) {
                $whole = $at == 0 || substr($text, $at - 1, 1) eq "\n";
                $at = index($text, $block, $at + 1) unless $whole;
            }
            $whole;
        } keys %texts;
        if ($held) {
            print "ok: $document:$line\n";
        } else {
            print "FAILED: $document:$line: this code block is no example file and no output for the example page\n";
            $failures++;
        }
    }
}
exit($failures ? 1 : 0);
PERL
