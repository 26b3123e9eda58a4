#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# onOwnOpenRTI.sh CMAKE SOURCE_DIR TESTS_SOURCE WORK_DIR BUNDLED_OPENRTI
# The other route to OpenRTI: copies the OpenRTI this tree built into a
# prefix of its own, as an installed OpenRTI would lie, builds the project
# against it (-DCMAKE_PREFIX_PATH) without tests or benchmarks and with a
# multiarch lib folder, as Debian lays one out, and checks that install as
# checkInstalled.sh does.
set -euo pipefail
cmake_command=$1 source=$2 tests=$3 work=$4 bundled=$5
openrti=$work/openrti
rm -rf "$openrti" "$work/build"
mkdir -p "$work"
cp -a "$bundled/." "$openrti"
# An rtinode installed there finds the libraries beside it, not the cache's.
"$cmake_command" -DFILE="$openrti/bin/rtinode" -P "$(dirname "$0")/setOriginRunPath.cmake"
"$cmake_command" -S "$source" -B "$work/build" -DCMAKE_PREFIX_PATH="$openrti" -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_INSTALL_LIBDIR="lib/$(uname -m)-linux-gnu" -DLOOKOUT_BUILD_TESTS=OFF -DLOOKOUT_BUILD_BENCH=OFF \
  > "$work/configure.log"
grep -qF "OpenRTI: using the installed one ($openrti/lib/" "$work/configure.log" ||
  { echo "the build did not take the OpenRTI in $openrti"; grep OpenRTI "$work/configure.log"; exit 1; }
"$cmake_command" --build "$work/build" -j "${JOBS:-$(nproc)}" > "$work/build.log"
bash "$(dirname "$0")/checkInstalled.sh" "$cmake_command" "$work/build" "$source" "$tests" "$work" ON "$openrti/lib"
rm -rf "$work/build"  # some hundred megabytes; the logs stay
