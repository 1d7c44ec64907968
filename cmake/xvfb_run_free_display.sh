#!/bin/sh
# xvfb_run_free_display.sh XVFB_RUN FIRST_DISPLAY ARGS...
# Runs xvfb-run on the first display number from FIRST_DISPLAY that has
# neither a lock file nor a socket. xvfb-run -a alone looks at the lock
# file only, and a server that is still shutting down may already have
# dropped its lock while its socket is still there: a new server on that
# number then fails to listen or loses its socket to the old one. (-a stays
# for the rare start of another server between this choice and xvfb-run's
# own.) When the run fails, the server's own messages follow the test's.
xvfb_run=$1
display=$2
shift 2
while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do
  display=$((display + 1))
done
errors=$(mktemp "${TMPDIR:-/tmp}/xvfb-errors.XXXXXX") || exit 1
"$xvfb_run" -a -e "$errors" -n "$display" "$@"
status=$?
if [ "$status" -ne 0 ] && [ -s "$errors" ]; then
  echo "--- the virtual X server (first display number tried: $display):" >&2
  cat "$errors" >&2
fi
rm -f "$errors"
exit "$status"
