#!/usr/bin/env bash
# checkInstalled.sh CMAKE BUILD_DIR CONSUMER_SOURCE WORK_DIR WITH_HLA
# WITH_HLA (ON/OFF): whether the tree built the HLA 1516-2010 library, which
# the installed package must then offer.
set -euo pipefail
cmake_command=$1 build=$2 consumer=$3 work=$4 with_hla=$5
rm -rf "$work/prefix" "$work/consumer-build"
"$cmake_command" --install "$build" --prefix "$work/prefix" > "$work/install.log"
"$cmake_command" -S "$consumer" -B "$work/consumer-build" -DCMAKE_PREFIX_PATH="$work/prefix" \
  -DLOOKOUT_EXPECT_HLA="$with_hla" > "$work/configure.log"
"$cmake_command" --build "$work/consumer-build" > "$work/build.log"
"$work/consumer-build/consumer"

# The HLA build and the monitor, on an RTI node of the installed tree's own.
if [ -x "$work/consumer-build/hlaConsumer" ]; then
  node_folder=$(mktemp -d)
  "$work/prefix/bin/rtinode" -i "pipe://$node_folder/node.sock" > "$node_folder/node.log" 2>&1 &
  node=$!
  trap 'kill $node 2>/dev/null; wait $node 2>/dev/null; rm -rf "$node_folder"' EXIT
  for _ in $(seq 50); do [ -S "$node_folder/node.sock" ] && break; sleep 0.1; done
  export OX_RTI_URL="pipe://$node_folder/node.sock"
  (cd / && "$work/consumer-build/hlaConsumer")
  (cd / && echo q | timeout 30 "$work/prefix/bin/hlaTrawl" -x InstalledTrawl)
  echo "hlaTrawl: joined and quit"
fi
