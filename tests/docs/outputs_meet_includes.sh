#!/usr/bin/env bash
# Every header that a command of the documents (or of --help's examples)
# writes lands where the Arduino IDE finds the sketch's #include of it: in a
# sketch's folder, included by its name, or in the sketch's src folder,
# included as "src/NAME". A path without a folder is written where the
# command runs, the sketch's folder. A folder of docs/examples is that
# sketch, and its .ino must include the header so; a sketch of the same
# document that includes a header of that name must include it the same
# way, and a header put in src must have a sketch that includes it so.
# Usage: outputs_meet_includes.sh VARNELLE_CONVERT
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
help=$("$1" --help)
cd "$root"

HELP="$help" perl - README.md docs/README-user.md docs/guide-ja.md docs/web-bundle.md docs/varnelle-convert.1.in <<'PERL'
use strict;
use warnings;

# The code blocks of a document: Markdown fences and the manual page's
# examples, the latter with its escapes read back.
sub blocks {
    my ($path) = @_;
    open my $f, '<:raw', $path or die "$path: $!";
    my $manual = $path =~ /\.1\.in$/;
    my (@found, $block);
    while (my $line = <$f>) {
        if (!defined $block) {
            $block = '' if $manual ? $line =~ /^\.EX$/ : $line =~ /^\s*```/;
        } elsif ($manual ? $line =~ /^\.EE$/ : $line =~ /^\s*```\s*$/) {
            $block =~ s/\\e/\\/g, $block =~ s/\\-/-/g, $block =~ s/\\&//g if $manual;
            push @found, $block;
            undef $block;
        } else {
            $block .= $line;
        }
    }
    return @found;
}

# The headers a block's commands and make rules write.
sub outputs {
    my ($text) = @_;
    my @paths;
    for my $line (split /\n/, $text) {
        if ($line =~ /varnelle-convert/) {
            push @paths, $1 while $line =~ /(?:--output[= ]|>\s*)(\S+\.h)\b/g;
        }
        push @paths, $1 if $line =~ /^(\S+\.h):/;
    }
    s{\\}{/}g for @paths;
    return @paths;
}

my %documents;
$documents{$_} = [blocks($_)] for @ARGV;
my ($help_examples) = $ENV{HELP} =~ /^Examples:\n(.*?)(?:\n\n|\z)/ms;
$documents{'--help'} = [$help_examples // ''];

my $failures = 0;
for my $document (sort keys %documents) {
    my @blocks = @{$documents{$document}};
    my %seen;
    my @included = grep { !$seen{$_}++ } map { /#include\s+"([^"]+)"/g } @blocks;
    for my $path (map { outputs($_) } @blocks) {
        my @parts = split m{/}, $path;
        my $name = pop @parts;
        my $include = $name;
        $include = pop(@parts) . "/$name" if @parts && $parts[-1] eq 'src';
        my $sketch = $parts[-1] // '.';
        my @problems;
        push @problems, "no sketch here includes it as \"$include\""
            if $include =~ m{^src/} && !grep { $_ eq $include } @included;
        my $ino = "docs/examples/$sketch/$sketch.ino";
        if (-f $ino) {
            open my $f, '<', $ino or die "$ino: $!";
            my $source = do { local $/; <$f> };
            push @problems, "$ino has no #include \"$include\"" unless $source =~ /#include\s+"\Q$include\E"/;
        }
        for my $other (grep { m{(?:^|/)\Q$name\E$} && $_ ne $include } @included) {
            push @problems, "the document's sketch includes \"$other\", which is not where the IDE finds it";
        }
        if (@problems) {
            print "FAILED: $document writes $path: ", join('; ', @problems), "\n";
            $failures++;
        } else {
            print "ok: $document writes $path, included as \"$include\"\n";
        }
    }
}
exit($failures ? 1 : 0);
PERL
