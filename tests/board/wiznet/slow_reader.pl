#!/usr/bin/perl
# A client with a small receive window that reads slowly, so what a board
# sends must wait for room: sends a GET with a filler header of the given
# size and prints the whole response.
# Usage: slow_reader.pl PORT FILLER_BYTES
use strict;
use warnings;
use Socket qw(PF_INET SOCK_STREAM SOL_SOCKET SO_RCVBUF pack_sockaddr_in inet_aton);

my ($port, $filler) = @ARGV;
socket(my $socket, PF_INET, SOCK_STREAM, 0) or die "socket: $!";
setsockopt($socket, SOL_SOCKET, SO_RCVBUF, 2048) or die "SO_RCVBUF: $!";
connect($socket, pack_sockaddr_in($port, inet_aton('127.0.0.1'))) or die "connect: $!";
binmode $socket;
my $request = "GET / HTTP/1.1\r\nHost: board\r\nX-Filler: " . ('f' x $filler) . "\r\n\r\n";
syswrite($socket, $request) == length $request or die "write: $!";
binmode STDOUT;
while (sysread($socket, my $bytes, 512)) {
  print $bytes;
  select(undef, undef, undef, 0.002);
}
