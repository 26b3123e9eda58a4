#!/usr/bin/env bash
# checkInstalled.sh CMAKE BUILD_DIR CONSUMER_SOURCE WORK_DIR
set -euo pipefail
cmake_command=$1 build=$2 consumer=$3 work=$4
rm -rf "$work/prefix" "$work/consumer-build"
"$cmake_command" --install "$build" --prefix "$work/prefix" > "$work/install.log"
"$cmake_command" -S "$consumer" -B "$work/consumer-build" -DCMAKE_PREFIX_PATH="$work/prefix" > "$work/configure.log"
"$cmake_command" --build "$work/consumer-build" > "$work/build.log"
"$work/consumer-build/consumer"
