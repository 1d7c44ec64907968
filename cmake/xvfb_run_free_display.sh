#!/bin/sh
# xvfb_run_free_display.sh XVFB_RUN FIRST_DISPLAY ARGS...
# Runs xvfb-run on the first display number from FIRST_DISPLAY that has
# neither a lock file nor a socket. xvfb-run -a alone looks at the lock
# file only, and a server that is still shutting down may already have
# dropped its lock while its socket is still there: a new server on that
# number then fails to listen or loses its socket to the old one. (-a stays
# for the rare start of another server between this choice and xvfb-run's
# own.)
xvfb_run=$1
display=$2
shift 2
while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do
  display=$((display + 1))
done
exec "$xvfb_run" -a -n "$display" "$@"
