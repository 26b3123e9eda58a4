#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks scripts/outside-files, which scripts/test and scripts/demo source:
# the files beside a checkout are passed when there and only then; a build
# folder whose configure failed (a CMakeCache.txt, no build system) is
# configured again with them, one with its build system is left alone; JOBS
# sets the job count.
#   outsideFiles_test.sh <source dir>
set -uo pipefail
source=$1
tmp=$(mktemp -d "${TMPDIR:-/tmp}/outside-files-test.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
fail=0
expect() { [ "$2" = "$3" ] || { echo "FAILED: $1: got <$2>, expected <$3>"; fail=1; }; }
# A cmake that only says how it was called.
mkdir -p "$tmp/bin"
printf '#!/bin/sh\necho "$*" >> "%s/cmake.calls"\n' "$tmp" > "$tmp/bin/cmake"
chmod +x "$tmp/bin/cmake"
export PATH="$tmp/bin:$PATH"
source "$source/scripts/outside-files"

# A checkout with nothing beside it, then with both files.
mkdir -p "$tmp/bare/checkout" "$tmp/full/checkout" "$tmp/full/shared/fom" "$tmp/full/shared/third_party"
touch "$tmp/full/shared/third_party/OpenRTI-814a210.tar.gz"
lookout_outside "$tmp/bare/checkout"
expect "nothing beside the checkout" "${outside[*]}" ""
lookout_outside "$tmp/full/checkout"
expect "both files beside the checkout" "${outside[*]}" \
  "-DLOOKOUT_REFERENCE_FOM_DIR=$tmp/full/shared/fom -DLOOKOUT_OPENRTI_ARCHIVE=$tmp/full/shared/third_party/OpenRTI-814a210.tar.gz"

# name | files in the build folder | whether it is configured
cases=("failed:CMakeCache.txt:yes" "fresh::yes" "made:CMakeCache.txt Makefile:no" "ninja:CMakeCache.txt build.ninja:no")
for case in "${cases[@]}"; do
  IFS=: read -r name files configured <<< "$case"
  rm -f "$tmp/cmake.calls"
  mkdir -p "$tmp/$name"
  for file in $files; do touch "$tmp/$name/$file"; done
  lookout_configure "$tmp/$name" -DCMAKE_BUILD_TYPE=RelWithDebInfo
  calls=$(cat "$tmp/cmake.calls" 2>/dev/null || true)
  if [ "$configured" = yes ]; then
    expect "$name" "$calls" "-S . -B $tmp/$name -DCMAKE_BUILD_TYPE=RelWithDebInfo ${outside[*]}"
  else
    expect "$name" "$calls" ""
  fi
done

expect "JOBS" "$(JOBS=3 lookout_jobs 2)" 3
expect "every core" "$(unset JOBS; lookout_jobs)" "$(nproc)"
cap=$(( $(nproc) > 1 ? $(nproc) - 1 : 1 ))
expect "every core up to a cap" "$(unset JOBS; lookout_jobs "$cap")" "$cap"
exit $fail
