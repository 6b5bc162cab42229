package X;
our $VERSION = '2.10';
1;
