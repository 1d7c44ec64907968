#!/usr/bin/env bash
# Copies a subsystem block in one running program and pastes it in another
# through the X server's clipboard; the pasted block's text form must equal
# the copied one. Run under an X server (xvfb-run -a).
# Usage: two_process_clipboard.sh PEER
set -u
peer=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export QT_QPA_PLATFORM=xcb
"$peer" copy "$dir/copied.txt" "$dir/done" &
copier=$!
"$peer" paste "$dir/pasted.txt" "$dir/done"
paste_rc=$?
touch "$dir/done"
wait "$copier"
copy_rc=$?
if [ "$copy_rc" -ne 0 ] || [ "$paste_rc" -ne 0 ]; then
  echo "copy side: $copy_rc, paste side: $paste_rc"
  exit 1
fi
# Object ids are the receiving scheme's to give.
for side in copied pasted; do
  sed -E 's/ id [0-9]+//' "$dir/$side.txt" > "$dir/$side.form"
done
if ! cmp -s "$dir/copied.form" "$dir/pasted.form"; then
  echo "the pasted block differs from the copied one:"
  diff "$dir/copied.form" "$dir/pasted.form"
  exit 1
fi
grep -q "Valve" "$dir/pasted.form" || { echo "the pasted block lost its content"; exit 1; }
echo "copied and pasted between two processes"
