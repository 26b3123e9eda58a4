#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# disOnly.sh CMAKE SOURCE_DIR TESTS_SOURCE WORK_DIR
# The DIS-only package (-DLOOKOUT_HLA=OFF) on a machine that cannot download
# and has no Boost: configured with no OpenRTI archive, a download address
# that nothing answers, an OpenRTI cache and a home of the test's own and
# Boost out of reach, it never looks for OpenRTI or Boost (CMake names those
# settings as unused, no cache folder is made, no line about OpenRTI shows);
# built as a distribution builds it (to /usr, the lib folder as
# GNUInstallDirs gives it there, no tests or benchmarks) on JOBS jobs
# (default 2), its staged install is checked by checkInstalled.sh.
set -euo pipefail
cmake_command=$1 source=$2 tests=$3 work=$4
rm -rf "$work/build" "$work/home" "$work/openrti-cache"
mkdir -p "$work/home"
HOME=$work/home XDG_CACHE_HOME= "$cmake_command" -S "$source" -B "$work/build" -DLOOKOUT_HLA=OFF \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_INSTALL_PREFIX=/usr -DLOOKOUT_BUILD_TESTS=OFF -DLOOKOUT_BUILD_BENCH=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_Boost=ON -DLOOKOUT_OPENRTI_URL=http://127.0.0.1:9/OpenRTI.tar.gz \
  -DLOOKOUT_OPENRTI_CACHE="$work/openrti-cache" > "$work/configure.log" 2>&1 ||
  { echo "the DIS-only configure failed:"; cat "$work/configure.log"; exit 1; }
unused=$(sed -n '/not used by the project:/,/^-- /p' "$work/configure.log")
for setting in CMAKE_DISABLE_FIND_PACKAGE_Boost LOOKOUT_OPENRTI_URL LOOKOUT_OPENRTI_CACHE; do
  grep -qw "$setting" <<< "$unused" || { echo "the DIS-only configure used $setting"; cat "$work/configure.log"; exit 1; }
done
if grep -qi -e openrti -e boost <(grep -v -e "not used by the project" -e "^    " "$work/configure.log"); then
  echo "the DIS-only configure speaks of OpenRTI or Boost:"; cat "$work/configure.log"; exit 1
fi
if [ -e "$work/openrti-cache" ] || [ -e "$work/home/.cache/lookout-remote" ]; then
  echo "the DIS-only configure made an OpenRTI cache"; exit 1
fi
echo "configured without OpenRTI and Boost"
"$cmake_command" --build "$work/build" -j "${JOBS:-2}" > "$work/build.log" 2>&1 ||
  { tail -40 "$work/build.log"; exit 1; }
bash "$(dirname "$0")/checkInstalled.sh" "$cmake_command" "$work/build" "$source" "$tests" "$work" OFF
[ -d "$work/stage/usr/lib/$(gcc -print-multiarch)" ] ||
  { echo "the lib folder of the /usr install is not the multiarch one"; exit 1; }
rm -rf "$work/build"  # the logs stay
