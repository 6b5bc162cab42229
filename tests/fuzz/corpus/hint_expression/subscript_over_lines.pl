my @x = (1);
$x[ # comment
 0 ];
