#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# showProgress.sh LOG WHAT COMMAND...: runs COMMAND with its output in LOG
# and its errors in LOG.err and, while it runs, prints every 15 seconds WHAT,
# the time so far and the last progress line of LOG ("[ 45%] Building CXX
# object ..."), so that a long step of a configure is seen as it goes. Ends
# with COMMAND's status.
set -u
log=$1 what=$2
shift 2
"$@" > "$log" 2> "$log.err" &
command=$!
start=$SECONDS
while kill -0 "$command" 2> /dev/null; do
  for ((i = 0; i < 15; ++i)); do
    kill -0 "$command" 2> /dev/null || break
    sleep 1
  done
  kill -0 "$command" 2> /dev/null || break
  elapsed=$((SECONDS - start))
  last=$(grep -a '^\[ *[0-9]*%\]' "$log" | tail -n 1)
  printf -- '-- %s: %d:%02d so far%s\n' "$what" $((elapsed / 60)) $((elapsed % 60)) "${last:+ $last}"
done
wait "$command"
