#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# checkInstalled.sh CMAKE BUILD_DIR SOURCE_DIR TESTS_SOURCE WORK_DIR WITH_HLA [OPENRTI_LIBDIR]
# Installs BUILD_DIR staged, as a distribution's package build does
# (DESTDIR=WORK_DIR/stage, at the prefix it was configured with), and checks
# the install: its files are those of the lists in TESTS_SOURCE/installed
# (the DIS side, the HLA side, a bundled OpenRTI); every installed library
# has a versioned SONAME, the toolkit's lie in the package's own folder
# under the lib folder; every installed program and library loads all it
# needs without LD_LIBRARY_PATH and names no folder of BUILD_DIR,
# SOURCE_DIR or the OpenRTI cache; the consumer projects of TESTS_SOURCE build
# against it and their programs run, a program on two network flavours and
# an unknown component are refused; the installed programs start, the HLA
# ones from the install moved elsewhere. Inner builds take JOBS jobs
# (default 2). WITH_HLA (ON/OFF): whether the tree built the HLA
# 1516-2010 library, which the installed package must then offer.
# OPENRTI_LIBDIR: the folder of the installed OpenRTI the tree was built
# with; none: the OpenRTI that the install carries (when WITH_HLA is ON).
set -euo pipefail
cmake_command=$1 build=$2 source=$3 tests=$4 work=$5 with_hla=$6 openrti=${7:-}
cached() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
stage=$work/stage
prefix=$stage$(cached CMAKE_INSTALL_PREFIX)
openrti_cache=$(cached LOOKOUT_OPENRTI_CACHE)
moved=$work/moved-prefix
jobs=${JOBS:-2}
rm -rf "$stage" "$moved" "$work"/consumer-build "$work"/dis-* "$work"/refused-*
DESTDIR=$stage "$cmake_command" --install "$build" > "$work/install.log"
# The lib folder, whatever its name (lib, lib/x86_64-linux-gnu), and the toolkit's in it.
libdir=$(dirname "$(find "$prefix" -name liblookoutRemoteDIS.so -print -quit)")
toolkit=$libdir/lookout-remote
libexec=$prefix/libexec/lookout-remote
# Text that names the installed OpenRTI the tree took is its own, not ours.
openrti_prefix= bundled=OFF
if [ -n "$openrti" ]; then
  openrti_prefix=$(dirname "$openrti")
elif [ "$with_hla" = ON ]; then
  openrti=$toolkit bundled=ON
fi
unset LD_LIBRARY_PATH
echo "installed into $prefix, libraries in ${libdir#"$prefix"/}"

# The files installed: those of the lists, with the lib folder's name as
# <lib>, each folder's headers as one <folder>/*.h entry, a library's full
# version and the build type of the targets' files as <version> and <config>.
lists=(DIS)
[ "$with_hla" = ON ] && lists+=(HLA)
[ "$bundled" = ON ] && lists+=(OpenRTI)
(cd "$prefix" && find . -type f -o -type l) | sed -e 's#^\./##' -e "s#^${libdir#"$prefix"/}/#<lib>/#" |
  sed -E -e 's#^(include/.*)/[^/]*\.(h|hh)$#\1/*.\2#' -e 's#\.so\.[0-9]+\.[0-9]+\.[0-9]+$#.so.<version>#' \
    -e 's#Targets-[a-z]+\.cmake$#Targets-<config>.cmake#' | sort -u > "$work/installed.txt"
for list in "${lists[@]}"; do grep -v '^#' "$tests/installed/$list.txt"; done | sort -u > "$work/expected.txt"
if ! diff "$work/expected.txt" "$work/installed.txt" > "$work/installed.diff"; then
  echo "the installed files (>) are not those expected (<) of ${lists[*]}:"; cat "$work/installed.diff"; exit 1
fi
echo "installed files: those of ${lists[*]}"

# Each library of ours has the SONAME of its major version, which a program
# records, beside its development link; the toolkit's are in the package's
# own folder, none of them in the lib folder itself.
ours=(lookoutRemoteDIS:"$libdir" ts:"$toolkit" tsDIS:"$toolkit" tsDISpdu:"$toolkit")
if [ "$with_hla" = ON ]; then
  ours+=(lookoutRemoteHLA1516e:"$libdir" tsHLA:"$toolkit" tsHLAutil:"$toolkit" tsHLA13:"$toolkit"
         tsHLA1516:"$toolkit" tsHLA1516e:"$toolkit")
fi
for entry in "${ours[@]}"; do
  name=lib${entry%%:*}.so folder=${entry#*:}
  [ -L "$folder/$name" ] || { echo "no $name in ${folder#"$prefix"/}"; exit 1; }
  soname=$(readelf -d "$folder/$name" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
  [[ $soname =~ ^"$name"\.[0-9]+$ ]] || { echo "$name has the SONAME <$soname>"; exit 1; }
  [ -f "$folder/$soname" ] || { echo "$name: no $soname beside it"; exit 1; }
done
stray=$(find "$libdir" -maxdepth 1 -name 'libts*' -printf '%f ')
[ -z "$stray" ] || { echo "toolkit libraries in the lib folder itself: $stray"; exit 1; }
echo "libraries: versioned SONAMEs, the toolkit's in ${toolkit#"$prefix"/}"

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
# Each, ours and a bundled OpenRTI's, names no folder of the tree it was
# built from nor of the OpenRTI cache, neither in its run path nor in what it
# holds (debug information aside), and its run path holds only folders
# relative to its own and that of the installed OpenRTI.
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
    grep -F -e "$build" -e "$source" ${openrti_cache:+-e "$openrti_cache"} || true)
  if [ -n "$named" ]; then echo "$file names the tree it was built from:"; echo "$named"; return 1; fi
}
# A library of ours needs the others by their SONAMEs, never by a bare name.
check_needs_versions() {
  local bare
  bare=$(readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(lib\(ts\|lookoutRemote\)[^]]*\.so\)\]/\1/p')
  [ -z "$bare" ] || { echo "$1 needs $bare by its bare name"; return 1; }
}
for file in "$prefix"/bin/* "$libexec"/* "$libdir"/lib*.so* "$toolkit"/lib*.so*; do
  if [ -f "$file" ] && [ ! -L "$file" ] && head -c 4 "$file" | grep -q ELF; then
    check_loads "$file"
    check_needs_versions "$file"
    check_no_tree "$file"
  fi
done
rm -f "$work/stripped"
# Nor does the package's CMake code.
# Nor does any other installed file (the package's CMake code, the data).
named=$(find "$prefix" -type f ! -name '*.so*' ! -perm -u+x -exec grep -lF -e "$build" -e "$source" \
  ${openrti_cache:+-e "$openrti_cache"} {} + || true)
[ -z "$named" ] || { echo "installed files name the tree it was built from or the OpenRTI cache:"; echo "$named"; exit 1; }
echo "installed programs, libraries and files: all load, none names the build or source tree or the OpenRTI cache"
for program in kiteDIS hlaTrawl kiteHLA1516 kiteHLA13; do
  if [ -x "$prefix/bin/$program" ]; then
    (cd / && "$prefix/bin/$program" --help > "$work/$program-help.log")
    echo "$program --help: ends with 0"
  fi
done

"$cmake_command" -S "$tests/consumer" -B "$work/consumer-build" -DCMAKE_PREFIX_PATH="$prefix" \
  -DLOOKOUT_EXPECT_HLA="$with_hla" > "$work/configure.log"
"$cmake_command" --build "$work/consumer-build" -j "$jobs" > "$work/build.log"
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
rm -rf "$dis_prefix/include/lookout-remote/"{RTI13,rti1516,rti1516e} "$dis_prefix/share/lookout-remote/OpenRTI"
no_boost=-DCMAKE_DISABLE_FIND_PACKAGE_Boost=ON
"$cmake_command" -S "$tests/disConsumer" -B "$work/dis-build" -DCMAKE_PREFIX_PATH="$dis_prefix" $no_boost \
  > "$work/dis-configure.log"
"$cmake_command" --build "$work/dis-build" -j "$jobs" > "$work/dis-build.log"
"$work/dis-build/consumer"
echo "a DIS application: built and ran without Boost and OpenRTI"

# refuses NAME PREFIX PROJECT MESSAGE ARGS...: the project of TESTS_SOURCE
# fails to configure or generate on the install at PREFIX with ARGS,
# saying MESSAGE.
refuses() {
  local name=$1 at=$2 project=$3 message=$4; shift 4
  local folder
  folder=$work/refused-$(tr -cs 'A-Za-z0-9' '-' <<< "$name" | sed 's/-$//')
  if "$cmake_command" -S "$tests/$project" -B "$folder" -DCMAKE_PREFIX_PATH="$at" "$@" > "$folder.log" 2>&1; then
    echo "$name: configured and generated"; return 1
  fi
  tr '\n' ' ' < "$folder.log" | tr -s ' ' | grep -qF "$message" ||
    { echo "$name: refused, but not saying \"$message\":"; cat "$folder.log"; return 1; }
  echo "$name: refused"
}
if [ "$with_hla" = OFF ]; then
  refuses "the HLA component of a package built without it" "$prefix" disConsumer \
    "LookoutRemote has no component HLA: it was built without it (LOOKOUT_HLA=OFF)" -DLOOKOUT_COMPONENTS=HLA
else
  refuses "the HLA component without Boost" "$dis_prefix" disConsumer "the component HLA needs Boost" \
    -DLOOKOUT_COMPONENTS=HLA $no_boost
  [ -n "$openrti_prefix" ] || refuses "the HLA component without OpenRTI" "$dis_prefix" disConsumer \
    "the component HLA needs the OpenRTI it was built with" -DLOOKOUT_COMPONENTS=HLA
fi
# A component the package does not have, and a program that links two
# network flavours.
refuses "an unknown component" "$prefix" disConsumer \
  "LookoutRemote has no component Foo, Bar; its components are DIS and HLA" "-DLOOKOUT_COMPONENTS=DIS;Foo;Bar"
if [ "$with_hla" = ON ]; then
  # the targets linked | the pair of flavours named
  pairs=("lookoutRemoteDIS;lookoutRemoteHLA1516e|DIS_OR_HLA1516e" "tsHLA13;lookoutRemoteDIS|DIS_OR_HLA13"
         "tsHLA1516e;tsHLA1516|HLA1516e_OR_HLA1516" "tsHLA1516;tsHLA13|HLA1516_OR_HLA13")
  for pair in "${pairs[@]}"; do
    link=${pair%|*} flavours=${pair#*|}
    refuses "two flavours, ${flavours/_OR_/ and }" "$prefix" twoFlavours \
      "The INTERFACE_LOOKOUT_NET_FLAVOUR_${flavours} property of" "-DLOOKOUT_LINK=$link"
  done
fi

# The HLA build, on the per-user node that it starts: a program outside the
# install finds the node's keeper and rtinode from the installed library.
if [ -x "$work/consumer-build/hlaConsumer" ]; then
  node_program=$libexec/rtinode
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
  [ "$(readlink -f "/proc/$keeper/exe")" = "$(readlink -f "$libexec/perUserRtiNode")" ] ||
    { echo "the per-user node's keeper is $(readlink -f "/proc/$keeper/exe")"; exit 1; }
  echo "the per-user node: $node_program, kept by the installed perUserRtiNode"
  kill "$node"
  for _ in $(seq 100); do kill -0 "$keeper" 2>/dev/null || break; sleep 0.1; done

  # The HLA programs, on an RTI node of the installed tree's own, from the
  # install moved elsewhere: they find their libraries, the FOM folder and
  # rtinode from where they now lie.
  [ "$node_program" != "$libexec/rtinode" ] || node_program=$moved/libexec/lookout-remote/rtinode
  mv "$prefix" "$moved"
  prefix=$moved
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
