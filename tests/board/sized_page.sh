# A page of exactly SIZE bytes of a realistic mix (bench/what_fits/
# dashboard.html, a Japanese sensor dashboard with CSS and script),
# repeated and cut, its last byte a line feed. Each line of a repetition
# carries its number, as the compiler would otherwise keep a repeated
# line's literal once and a page of the String or char style would seem to
# need less RAM than a real one does. Sourced: sized_page SIZE > FILE
SIZED_PAGE_MIX=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/bench/what_fits/dashboard.html

sized_page() {
  perl -e 'local $/; my $mix = <STDIN>; my $page = $mix;
           for (my $n = 2; length($page) < $ARGV[0]; ++$n) { (my $more = $mix) =~ s/\n/ <!--$n-->\n/g; $page .= $more; }
           print substr($page, 0, $ARGV[0] - 1), "\n"' \
    "$1" <"$SIZED_PAGE_MIX"
}

# The char example's two arrays sized for the page: b for its longest line
# with the line feed and the closing NUL, page for all of it and the NUL.
sized_char_sketch() {
  local sketch=$1 page=$2
  local longest size
  longest=$(LC_ALL=C awk '{ if (length($0) > m) m = length($0) } END { print m + 0 }' "$page")
  size=$(wc -c <"$page")
  sed -e "s/^char b\[[0-9]*\];/char b[$((longest + 2))];/" -e "s/^char page\[[0-9]*\];/char page[$((size + 1))];/" "$sketch"
}
