#!/usr/bin/env bash
# checkInstalled.sh CMAKE BUILD_DIR SOURCE_DIR TESTS_SOURCE WORK_DIR WITH_HLA [OPENRTI_LIBDIR]
# Installs BUILD_DIR into WORK_DIR/prefix and checks the install: every
# installed program and library loads all it needs without LD_LIBRARY_PATH
# and names no folder of BUILD_DIR or SOURCE_DIR; the consumer projects of
# TESTS_SOURCE build against it and their programs run; the installed
# programs start. WITH_HLA (ON/OFF): whether the tree built the HLA
# 1516-2010 library, which the installed package must then offer.
# OPENRTI_LIBDIR: the folder of the installed OpenRTI the tree was built
# with; none: the OpenRTI that the install carries in its own lib folder.
set -euo pipefail
cmake_command=$1 build=$2 source=$3 tests=$4 work=$5 with_hla=$6 openrti=${7:-}
prefix=$work/prefix
rm -rf "$prefix" "$work"/consumer-build "$work"/dis-*
"$cmake_command" --install "$build" --prefix "$prefix" > "$work/install.log"
# The lib folder, whatever its name (lib, lib/x86_64-linux-gnu).
libdir=$(dirname "$(find "$prefix" -name libts.so -print -quit)")
# Text that names the installed OpenRTI the tree took is its own, not ours.
openrti_prefix=
if [ -n "$openrti" ]; then openrti_prefix=$(dirname "$openrti"); else openrti=$libdir; fi
unset LD_LIBRARY_PATH
echo "installed into $prefix, libraries in ${libdir#"$prefix"/}"

openrti_files="lib(OpenRTI|rti1516e?|fedtime1516e?|RTI-NG|FedTime)\.so"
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
  done < <(grep -E "$openrti_files" <<< "$libraries")
}
# Each of ours names no folder of the tree it was built from, neither in its
# run path nor in what it holds (debug information aside), and its run path
# holds only folders relative to its own and that of the installed OpenRTI.
check_no_tree() {
  local file=$1 entry
  while read -r entry; do
    if [[ $entry != '$ORIGIN'* && ( -z $openrti_prefix || $entry != "$openrti" ) ]]; then
      echo "$file has the run path entry $entry"; return 1
    fi
  done < <(readelf -d "$file" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p' | tr ':' '\n')
  strip -o "$work/stripped" "$file"
  local named
  named=$(strings -a "$work/stripped" | { [ -n "$openrti_prefix" ] && grep -vF "$openrti_prefix/" || cat; } |
    grep -F -e "$build" -e "$source" || true)
  if [ -n "$named" ]; then echo "$file names the tree it was built from:"; echo "$named"; return 1; fi
}
for file in "$prefix"/bin/* "$libdir"/lib*.so*; do
  if [ -f "$file" ] && [ ! -L "$file" ] && head -c 4 "$file" | grep -q ELF; then
    check_loads "$file"
    [[ $(basename "$file") =~ ^($openrti_files|rtinode$) ]] || check_no_tree "$file"
  fi
done
rm -f "$work/stripped"
# Nor does the package's CMake code.
named=$(cat "$libdir"/cmake/LookoutRemote/*.cmake | { [ -n "$openrti_prefix" ] && grep -vF "$openrti_prefix/" || cat; } |
  grep -F -e "$build" -e "$source" || true)
[ -z "$named" ] || { echo "the package's CMake files name the tree it was built from:"; echo "$named"; exit 1; }
echo "installed programs, libraries and package files: all load, none names the build or source tree"
for program in kiteDIS hlaTrawl kiteHLA1516 kiteHLA13; do
  if [ -x "$prefix/bin/$program" ]; then
    (cd / && "$prefix/bin/$program" --help > "$work/$program-help.log")
    echo "$program --help: ends with 0"
  fi
done

"$cmake_command" -S "$tests/consumer" -B "$work/consumer-build" -DCMAKE_PREFIX_PATH="$prefix" \
  -DLOOKOUT_EXPECT_HLA="$with_hla" > "$work/configure.log"
"$cmake_command" --build "$work/consumer-build" > "$work/build.log"
"$work/consumer-build/consumer"
for program in "$work"/consumer-build/allHeaders*; do
  [[ $program == *.cpp ]] && continue
  "$program"
  echo "$(basename "$program"): compiled, linked and started"
done

# A DIS application needs neither Boost nor OpenRTI: on a copy of the
# install without OpenRTI's files, and with Boost's package out of reach,
# it builds and runs. Asked for there, the HLA component is refused, for
# the dependency that is missing.
dis_prefix=$work/dis-prefix
cp -a "$prefix" "$dis_prefix"
find "$dis_prefix" -regextype posix-extended \( -regex ".*/${openrti_files}.*" -o -name rtinode \) -delete
rm -rf "$dis_prefix/include/"{RTI13,rti1516,rti1516e} "$dis_prefix/share/OpenRTI"
no_boost=-DCMAKE_DISABLE_FIND_PACKAGE_Boost=ON
"$cmake_command" -S "$tests/disConsumer" -B "$work/dis-build" -DCMAKE_PREFIX_PATH="$dis_prefix" $no_boost \
  > "$work/dis-configure.log"
"$cmake_command" --build "$work/dis-build" > "$work/dis-build.log"
"$work/dis-build/consumer"
echo "a DIS application: built and ran without Boost and OpenRTI"
refused() {
  local log=$1 reason=$2; shift 2
  if "$cmake_command" -S "$tests/disConsumer" -B "$work/$log" -DCMAKE_PREFIX_PATH="$dis_prefix" \
    -DLOOKOUT_COMPONENTS=HLA "$@" > "$work/$log.log" 2>&1; then
    echo "the HLA component was found without $reason"; return 1
  fi
  grep -qF "the component HLA needs $reason" "$work/$log.log" ||
    { echo "the HLA component was refused, but not for $reason:"; cat "$work/$log.log"; return 1; }
  echo "the HLA component: refused without $reason"
}
if [ "$with_hla" = ON ]; then
  refused dis-hla-boost Boost $no_boost
  [ -n "$openrti_prefix" ] || refused dis-hla-openrti "the OpenRTI it was built with"
fi

# The HLA build, on the per-user node that it starts: a program outside the
# install finds the node's keeper and rtinode from the installed library.
if [ -x "$work/consumer-build/hlaConsumer" ]; then
  node_program=$prefix/bin/rtinode
  [ -x "$node_program" ] || node_program=$openrti_prefix/bin/rtinode
  runtime=$(mktemp -d)
  # Its keeper ends once the node has.
  stop_user_node() {
    [ -f "$runtime/lookout-rti/node.pid" ] && kill "$(cat "$runtime/lookout-rti/node.pid")" 2>/dev/null
    rm -rf "$runtime"
  }
  trap stop_user_node EXIT
  (cd / && XDG_RUNTIME_DIR=$runtime OX_RTI_IDLE_SECONDS=30 OX_RTI_URL= "$work/consumer-build/hlaConsumer")
  node=$(cat "$runtime/lookout-rti/node.pid")
  keeper=$(awk '{ print $4 }' "/proc/$node/stat")
  [ "$(readlink -f "/proc/$node/exe")" = "$(readlink -f "$node_program")" ] ||
    { echo "the per-user node runs $(readlink -f "/proc/$node/exe"), not $node_program"; exit 1; }
  [ "$(readlink -f "/proc/$keeper/exe")" = "$(readlink -f "$prefix/bin/perUserRtiNode")" ] ||
    { echo "the per-user node's keeper is $(readlink -f "/proc/$keeper/exe")"; exit 1; }
  echo "the per-user node: $node_program, kept by the installed perUserRtiNode"
  kill "$node"
  for _ in $(seq 100); do kill -0 "$keeper" 2>/dev/null || break; sleep 0.1; done

  # The HLA programs, on an RTI node of the installed tree's own.
  node_folder=$(mktemp -d)
  "$node_program" -i "pipe://$node_folder/node.sock" > "$node_folder/node.log" 2>&1 &
  node=$!
  trap 'kill $node 2>/dev/null; wait $node 2>/dev/null; rm -rf "$node_folder"; stop_user_node' EXIT
  for _ in $(seq 50); do [ -S "$node_folder/node.sock" ] && break; sleep 0.1; done
  export OX_RTI_URL="pipe://$node_folder/node.sock"
  (cd / && echo q | timeout 30 "$prefix/bin/hlaTrawl" -x InstalledTrawl)
  echo "hlaTrawl: joined and quit"
  for kite in kiteHLA1516 kiteHLA13; do
    (cd / && echo q | timeout 30 "$prefix/bin/$kite" > "$work/$kite.log")
    echo "$kite: joined and quit"
  done
fi
