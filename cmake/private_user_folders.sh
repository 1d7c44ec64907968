#!/bin/sh
# private_user_folders.sh COMMAND ARGS...
# Runs COMMAND as a user of its own would: with a home folder, a run-time
# folder and a temporary folder that no other test shares, made afresh
# (owner-only) and removed when COMMAND ends. The programs a test starts
# then meet only that test's programs: their running flag, running copies,
# unsaved-change marks and settings under the home (~/.config, the
# documents folder, the recent files) are the test's own, and tests that
# start programs run beside each other. The X server (its display, its
# clipboard) is chosen by the caller, see xvfb_run_free_display.sh.
base=$(mktemp -d "${TMPDIR:-/tmp}/zpxt.XXXXXX") || exit 1
if ! mkdir -m 700 "$base/home" "$base/run" "$base/tmp"; then
  rm -rf "$base"
  exit 1
fi
HOME=$base/home
XDG_RUNTIME_DIR=$base/run
TMPDIR=$base/tmp
export HOME XDG_RUNTIME_DIR TMPDIR
# The XDG folders follow from the home; a session bus is the real user's.
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME DBUS_SESSION_BUS_ADDRESS
# Removed however the run ends (a CTest time-out sends a signal).
trap 'rm -rf "$base"' EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
"$@"
