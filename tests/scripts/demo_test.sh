#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs scripts/demo end to end on the build given, in a session and a
# temporary folder of its own, and checks what it shows, that it ends by
# itself within a minute with 0, and that no process of it is left.
#   demo_test.sh <source dir> <build dir>
set -uo pipefail
source=$1 build=$2
tmp=$(mktemp -d "${TMPDIR:-/tmp}/demo-test.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
# Under the sanitizers, stdbuf's preloaded library comes before their runtime.
[ -n "${ASAN_OPTIONS:-}" ] && export ASAN_OPTIONS="$ASAN_OPTIONS:verify_asan_link_order=0"
start=$(date +%s)
TMPDIR=$tmp DEMO_BUILD=$build setsid timeout 90 "$source/scripts/demo" > "$tmp/out" 2>&1 &
demo=$!
wait $demo
status=$?
seconds=$(( $(date +%s) - start ))
cat "$tmp/out"
fail=0
check() { grep -qF -- "$1" "$tmp/out" || { echo "MISSING: $1"; fail=1; }; }
[ $status -eq 0 ] || { echo "FAILED: status $status"; fail=1; }
[ $seconds -le 60 ] || { echo "FAILED: took $seconds s"; fail=1; }
check "[red] Emissions enabled."
check "[blue] Updated Emitter "
check "[red] Sending fire interaction"
check "[red] Sending detonation interaction"
check "[blue] Received Detonation!"
check "[blue] Direct hit!  Going down!"
check "[hlaTrawl] Class: HLAobjectRoot.BaseEntity.PhysicalEntity.Platform.Aircraft"
check "[hlaTrawl] Class: HLAobjectRoot.EmbeddedSystem.EmitterSystem"
check "[hlaTrawl] Class: HLAobjectRoot.EmitterBeam.RadarBeam"
check "[hlaTrawl] Interaction: HLAinteractionRoot.WeaponFire"
check "[hlaTrawl] Interaction: HLAinteractionRoot.MunitionDetonation"
check "[hlaTrawl]   DamageState: Destroyed"
check "== done: the red kite shot the blue one down"
# The keys that only showed a program was up are not answered in the output.
if grep -qF "Unrecognized command key" "$tmp/out"; then echo "FAILED: a probing key shows"; fail=1; fi
# Nothing of the run is left: not in its session, not the node it started.
sleep 0.5
if pgrep -s $demo > /dev/null; then echo "FAILED: left in its session:"; ps -o pid,args -s $demo; fail=1; fi
if pgrep -f "$tmp/" > /dev/null; then echo "FAILED: left behind:"; pgrep -af "$tmp/"; fail=1; fi
[ -z "$(ls -A "$tmp" | grep -v '^out$')" ] || { echo "FAILED: files left: $(ls -A "$tmp")"; fail=1; }
exit $fail
