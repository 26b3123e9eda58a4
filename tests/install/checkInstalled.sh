#!/usr/bin/env bash
# checkInstalled.sh CMAKE BUILD_DIR CONSUMER_SOURCE WORK_DIR WITH_HLA [OPENRTI_LIBDIR]
# Installs BUILD_DIR into WORK_DIR/prefix, builds a consumer project against
# it and starts every installed program and every consumer program without
# LD_LIBRARY_PATH. WITH_HLA (ON/OFF): whether the tree built the HLA
# 1516-2010 library, which the installed package must then offer.
# OPENRTI_LIBDIR: the folder of the installed OpenRTI the tree was built
# with; none: the OpenRTI that the install carries in its own lib folder.
set -euo pipefail
cmake_command=$1 build=$2 consumer=$3 work=$4 with_hla=$5 openrti=${6:-}
prefix=$work/prefix
rm -rf "$prefix" "$work/consumer-build"
"$cmake_command" --install "$build" --prefix "$prefix" > "$work/install.log"
[ -n "$openrti" ] || openrti=$prefix/lib
unset LD_LIBRARY_PATH

# Each installed program and library loads all it needs, the OpenRTI
# libraries from the OpenRTI it was built with.
check_loads() {
  local file=$1 libraries
  libraries=$(ldd "$file") || { echo "ldd fails on $file"; return 1; }
  if grep -q "not found" <<< "$libraries"; then
    echo "$file does not load:"; grep "not found" <<< "$libraries"; return 1
  fi
  local name arrow path rest
  while read -r name arrow path rest; do
    if [ "$(dirname "$(readlink -f "$path")")" != "$(readlink -f "$openrti")" ]; then
      echo "$file loads $name from $path, not from $openrti"; return 1
    fi
  done < <(grep -E "lib(OpenRTI|rti1516e?|fedtime1516e?|RTI-NG|FedTime)\.so" <<< "$libraries")
}
for file in "$prefix"/bin/* "$prefix"/lib/lib*.so*; do
  if [ -f "$file" ] && [ ! -L "$file" ] && head -c 4 "$file" | grep -q ELF; then check_loads "$file"; fi
done
echo "installed programs and libraries: all load"

"$cmake_command" -S "$consumer" -B "$work/consumer-build" -DCMAKE_PREFIX_PATH="$prefix" \
  -DLOOKOUT_EXPECT_HLA="$with_hla" > "$work/configure.log"
"$cmake_command" --build "$work/consumer-build" > "$work/build.log"
"$work/consumer-build/consumer"
for program in "$work"/consumer-build/allHeaders*; do
  [[ $program == *.cpp ]] && continue
  "$program"
  echo "$(basename "$program"): compiled, linked and started"
done
"$prefix/bin/kiteDIS" --help > /dev/null

# The HLA build and the HLA programs, on an RTI node of the installed tree's own.
if [ -x "$work/consumer-build/hlaConsumer" ]; then
  node_program=$prefix/bin/rtinode
  [ -x "$node_program" ] || node_program=$openrti/../bin/rtinode
  node_folder=$(mktemp -d)
  "$node_program" -i "pipe://$node_folder/node.sock" > "$node_folder/node.log" 2>&1 &
  node=$!
  trap 'kill $node 2>/dev/null; wait $node 2>/dev/null; rm -rf "$node_folder"' EXIT
  for _ in $(seq 50); do [ -S "$node_folder/node.sock" ] && break; sleep 0.1; done
  export OX_RTI_URL="pipe://$node_folder/node.sock"
  (cd / && "$work/consumer-build/hlaConsumer")
  (cd / && echo q | timeout 30 "$prefix/bin/hlaTrawl" -x InstalledTrawl)
  echo "hlaTrawl: joined and quit"
  for kite in kiteHLA1516 kiteHLA13; do
    (cd / && echo q | timeout 30 "$prefix/bin/$kite" > "$work/$kite.log")
    echo "$kite: joined and quit"
  done
fi
