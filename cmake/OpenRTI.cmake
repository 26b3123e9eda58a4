# SPDX-License-Identifier: MIT
# OpenRTI, the RTI under the toolkit's HLA flavours.
#
# An installed OpenRTI is used when CMake finds it (for example through
# -DCMAKE_PREFIX_PATH=<its prefix>), as it is. Otherwise the source archive,
# with our patches (cmake/openrti-patches), is built once into a cache
# folder (LOOKOUT_OPENRTI_CACHE) that every later build of any checkout on
# this machine reuses, the sanitizer build included. The
# archive is taken from LOOKOUT_OPENRTI_ARCHIVE when given, else downloaded
# from LOOKOUT_OPENRTI_URL; its sha256 is checked in every case.
#
# Defines the imported targets OpenRTI::RTI13 (HLA 1.3), OpenRTI::rti1516
# (IEEE 1516-2000), OpenRTI::rti1516e (IEEE 1516-2010) and the program
# OpenRTI::rtinode, LOOKOUT_OPENRTI_BUNDLED (true when we built it, so
# that `cmake --install` carries it along) and LOOKOUT_OPENRTI_RUNPATH.

set(LOOKOUT_OPENRTI_COMMIT 814a210978b7faafd65affbe70a2e25679921b23)
set(LOOKOUT_OPENRTI_SHA256 f5f55d13fed839b6cfc99e8b7574ca211afef382187869820c8ef7c19e5d153f
  CACHE STRING "sha256 of the OpenRTI source archive")
set(LOOKOUT_OPENRTI_URL "https://github.com/onox/OpenRTI/archive/${LOOKOUT_OPENRTI_COMMIT}.tar.gz"
  CACHE STRING "Where the OpenRTI source archive is downloaded from when no copy is at hand")
set(LOOKOUT_OPENRTI_ARCHIVE "" CACHE FILEPATH "A local copy of the OpenRTI source archive (default: download it)")
if(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
  set(lookout_cache_home "$ENV{XDG_CACHE_HOME}")
elseif(DEFINED ENV{HOME} AND NOT "$ENV{HOME}" STREQUAL "")
  set(lookout_cache_home "$ENV{HOME}/.cache")
else()
  set(lookout_cache_home "${CMAKE_BINARY_DIR}/_cache")
endif()
# The bundled build's key: the archive and our patches to it
# (cmake/openrti-patches, applied in name order), so that a build of other
# sources is never reused. It names the cache folder and is written in the
# build's stamp; a folder cached before the patches is replaced by the
# keyed one.
file(GLOB lookout_openrti_patches ${CMAKE_CURRENT_LIST_DIR}/openrti-patches/*.patch)
list(SORT lookout_openrti_patches)
# 2: how the cache's build is laid out (lookout_build_openrti): the data
# folder that OpenRTI compiles in names no folder of this machine, and its
# licence files are kept.
set(lookout_openrti_key_text "${LOOKOUT_OPENRTI_SHA256} layout-2")
foreach(patch ${lookout_openrti_patches})
  file(SHA256 ${patch} patch_sum)
  string(APPEND lookout_openrti_key_text " ${patch_sum}")
endforeach()
string(SHA256 lookout_openrti_key "${lookout_openrti_key_text}")
string(SUBSTRING ${lookout_openrti_key} 0 12 lookout_openrti_tag)
set(lookout_openrti_default_cache "${lookout_cache_home}/lookout-remote/openrti-${lookout_openrti_tag}")
set(LOOKOUT_OPENRTI_CACHE "${lookout_openrti_default_cache}"
  CACHE PATH "Folder into which OpenRTI is built once and reused")
# A build folder configured before keeps the default of its time: a cache
# made another way, which it leaves for the current default.
if(LOOKOUT_OPENRTI_CACHE MATCHES "^${lookout_cache_home}/lookout-remote/openrti-[0-9a-f]+(-[0-9]+)?$"
   AND NOT LOOKOUT_OPENRTI_CACHE STREQUAL lookout_openrti_default_cache)
  set(LOOKOUT_OPENRTI_CACHE "${lookout_openrti_default_cache}" CACHE PATH
    "Folder into which OpenRTI is built once and reused" FORCE)
endif()
set(LOOKOUT_OPENRTI_JOBS 4 CACHE STRING "Parallel jobs for the one-time OpenRTI build")

set(lookout_openrti_libraries OpenRTI rti1516e fedtime1516e rti1516 fedtime1516 RTI-NG FedTime)

# Looks for an installed OpenRTI; sets lookout_openrti_found and the paths.
function(lookout_find_openrti)
  cmake_parse_arguments(arg "" "PREFIX" "" ${ARGN})
  if(arg_PREFIX)
    set(where PATHS ${arg_PREFIX} NO_DEFAULT_PATH)
  endif()
  set(found TRUE)
  foreach(interface rti1516e rti1516 RTI13)
    unset(dir)
    if(interface STREQUAL "RTI13")
      set(probe RTI.hh)
    else()
      set(probe RTI/RTIambassador.h)
    endif()
    find_path(dir NAMES ${probe} PATH_SUFFIXES include/${interface} ${interface} ${where} NO_CACHE)
    if(NOT dir)
      set(found FALSE)
    endif()
    set(lookout_openrti_include_${interface} ${dir} PARENT_SCOPE)
  endforeach()
  foreach(library ${lookout_openrti_libraries})
    unset(path)
    find_library(path NAMES ${library} PATH_SUFFIXES lib lib64 ${where} NO_CACHE)
    if(NOT path)
      set(found FALSE)
    endif()
    set(lookout_openrti_lib_${library} ${path} PARENT_SCOPE)
    unset(path)
  endforeach()
  find_program(node NAMES rtinode PATH_SUFFIXES bin ${where} NO_CACHE)
  if(NOT node)
    set(found FALSE)
  endif()
  set(lookout_openrti_rtinode ${node} PARENT_SCOPE)
  set(lookout_openrti_found ${found} PARENT_SCOPE)
endfunction()

# The source archive: the configured one, or a download.
function(lookout_openrti_archive out work)
  if(LOOKOUT_OPENRTI_ARCHIVE)
    set(archive ${LOOKOUT_OPENRTI_ARCHIVE})
  else()
    set(archive ${work}/OpenRTI-814a210.tar.gz)
    message(STATUS "OpenRTI: downloading ${LOOKOUT_OPENRTI_URL}")
    file(DOWNLOAD ${LOOKOUT_OPENRTI_URL} ${archive} STATUS result)
    list(GET result 0 code)
    if(NOT code EQUAL 0)
      message(FATAL_ERROR "OpenRTI: no source archive: the download of ${LOOKOUT_OPENRTI_URL} failed "
        "(${result}); give one with -DLOOKOUT_OPENRTI_ARCHIVE=<file> or an installed OpenRTI with "
        "-DCMAKE_PREFIX_PATH=<prefix>")
    endif()
  endif()
  file(SHA256 ${archive} sum)
  if(NOT sum STREQUAL LOOKOUT_OPENRTI_SHA256)
    message(FATAL_ERROR "OpenRTI: ${archive} has sha256 ${sum}, expected ${LOOKOUT_OPENRTI_SHA256}")
  endif()
  set(${out} ${archive} PARENT_SCOPE)
endfunction()

# lookout_run_step(log what command...): runs a step of the one-time build,
# saying what it does and, while it lasts, how far it has come (showProgress.sh).
function(lookout_run_step log what)
  message(STATUS "OpenRTI: ${what} (its output in ${log})")
  execute_process(COMMAND bash ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/showProgress.sh ${log} "OpenRTI: ${what}" ${ARGN}
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    file(READ ${log}.err errors LIMIT 4000)
    message(FATAL_ERROR "OpenRTI: step failed (${result}): ${ARGN}\n${errors}\nSee ${log}")
  endif()
endfunction()

# Applies our patches to the unpacked source (each says why in its header).
function(lookout_openrti_patch source work)
  if(NOT lookout_openrti_patches)
    return()
  endif()
  find_program(LOOKOUT_PATCH_PROGRAM patch)
  if(NOT LOOKOUT_PATCH_PROGRAM)
    message(FATAL_ERROR "OpenRTI: the program patch is needed to apply cmake/openrti-patches "
      "(Debian: apt-get install patch), or give an installed OpenRTI with -DCMAKE_PREFIX_PATH=<prefix>")
  endif()
  foreach(patch ${lookout_openrti_patches})
    get_filename_component(name ${patch} NAME)
    lookout_run_step(${work}/${name}.log "applying ${name}" ${LOOKOUT_PATCH_PROGRAM} -p1 --forward --batch -d ${source} -i ${patch})
  endforeach()
endfunction()

# Builds OpenRTI into the cache unless a complete build of the key is there. Several
# configures at once on one machine wait for each other.
function(lookout_build_openrti prefix)
  file(MAKE_DIRECTORY ${LOOKOUT_OPENRTI_CACHE})
  file(LOCK ${LOOKOUT_OPENRTI_CACHE}/build.lock GUARD FUNCTION TIMEOUT 3600)
  if(EXISTS ${prefix}/complete.stamp)
    file(READ ${prefix}/complete.stamp built_key)
    if(built_key STREQUAL lookout_openrti_key)
      return()
    endif()
  endif()
  set(work ${LOOKOUT_OPENRTI_CACHE}/work)
  file(REMOVE_RECURSE ${work} ${prefix})
  file(MAKE_DIRECTORY ${work})
  lookout_openrti_archive(archive ${work})
  message(STATUS "OpenRTI: building it once into ${prefix}, which later builds reuse (a few minutes)")
  file(ARCHIVE_EXTRACT INPUT ${archive} DESTINATION ${work}/src)
  file(GLOB source LIST_DIRECTORIES true ${work}/src/*)
  lookout_openrti_patch(${source} ${work})
  # Built with the system compiler and none of this build's flags (no sanitizers).
  set(clean_env ${CMAKE_COMMAND} -E env --unset=CXXFLAGS --unset=CFLAGS --unset=LDFLAGS --unset=CC --unset=CXX)
  # librti1516e looks for its management object model beside itself, then
  # in the data folder it was configured with, then takes its built-in copy:
  # that folder is where a /usr install of this package puts it, not the
  # cache (installed into the cache through a staging folder).
  set(data_root /usr/share/lookout-remote)
  lookout_run_step(${work}/configure.log "configuring its build" ${clean_env} ${CMAKE_COMMAND} -S ${source} -B ${work}/build
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=${prefix} -DCMAKE_INSTALL_LIBDIR=lib
    -DCMAKE_INSTALL_DATAROOTDIR=${data_root}
    -DOPENRTI_ENABLE_PYTHON_BINDINGS=OFF -DOPENRTI_INSTALL_WITH_RPATH=ON)
  lookout_run_step(${work}/build.log "building its libraries and rtinode on ${LOOKOUT_OPENRTI_JOBS} jobs"
    ${clean_env} ${CMAKE_COMMAND} --build ${work}/build
    -j ${LOOKOUT_OPENRTI_JOBS} --target ${lookout_openrti_libraries} rtinode)
  set(stage ${work}/stage)
  lookout_run_step(${work}/install.log "installing it into the cache" ${CMAKE_COMMAND} -E env DESTDIR=${stage}
    ${CMAKE_COMMAND} --install ${work}/build)
  file(RENAME ${stage}${prefix} ${prefix})
  file(MAKE_DIRECTORY ${prefix}/share)
  file(RENAME ${stage}${data_root}/OpenRTI ${prefix}/share/OpenRTI)
  # Its licence, which an install carries along.
  file(COPY ${source}/LICENSE ${source}/lgpl-2.1.txt ${source}/lgpl-3.txt ${source}/mpl-2.0.txt
    DESTINATION ${prefix}/share/doc/OpenRTI)
  file(WRITE ${prefix}/complete.stamp ${lookout_openrti_key})
  file(REMOVE_RECURSE ${work})
endfunction()

lookout_find_openrti()
if(lookout_openrti_found)
  set(LOOKOUT_OPENRTI_BUNDLED FALSE)
  message(STATUS "OpenRTI: using the installed one (${lookout_openrti_lib_OpenRTI})")
else()
  set(prefix ${LOOKOUT_OPENRTI_CACHE}/install)
  lookout_build_openrti(${prefix})
  lookout_find_openrti(PREFIX ${prefix})
  if(NOT lookout_openrti_found)
    message(FATAL_ERROR "OpenRTI: the build in ${prefix} is incomplete; remove that folder and configure again")
  endif()
  set(LOOKOUT_OPENRTI_BUNDLED TRUE)
  set(LOOKOUT_OPENRTI_PREFIX ${prefix})
  message(STATUS "OpenRTI: using the build in ${prefix}")
endif()

function(lookout_openrti_target name library include)
  if(NOT TARGET OpenRTI::${name})
    add_library(OpenRTI::${name} SHARED IMPORTED GLOBAL)
    set_target_properties(OpenRTI::${name} PROPERTIES IMPORTED_LOCATION ${library})
    if(include)
      set_target_properties(OpenRTI::${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${include})
    endif()
  endif()
endfunction()
lookout_openrti_target(fedtime1516e ${lookout_openrti_lib_fedtime1516e} "")
lookout_openrti_target(fedtime1516 ${lookout_openrti_lib_fedtime1516} "")
lookout_openrti_target(FedTime ${lookout_openrti_lib_FedTime} "")
lookout_openrti_target(rti1516e ${lookout_openrti_lib_rti1516e} ${lookout_openrti_include_rti1516e})
lookout_openrti_target(rti1516 ${lookout_openrti_lib_rti1516} ${lookout_openrti_include_rti1516})
lookout_openrti_target(RTI13 ${lookout_openrti_lib_RTI-NG} ${lookout_openrti_include_RTI13})
set_target_properties(OpenRTI::rti1516e PROPERTIES INTERFACE_LINK_LIBRARIES OpenRTI::fedtime1516e)
set_target_properties(OpenRTI::rti1516 PROPERTIES INTERFACE_LINK_LIBRARIES OpenRTI::fedtime1516)
set_target_properties(OpenRTI::RTI13 PROPERTIES INTERFACE_LINK_LIBRARIES OpenRTI::FedTime)
if(NOT TARGET OpenRTI::rtinode)
  add_executable(OpenRTI::rtinode IMPORTED GLOBAL)
  set_target_properties(OpenRTI::rtinode PROPERTIES IMPORTED_LOCATION ${lookout_openrti_rtinode})
endif()
get_filename_component(LOOKOUT_OPENRTI_LIBDIR ${lookout_openrti_lib_OpenRTI} DIRECTORY)
# Installed programs and libraries load the OpenRTI they were built with: the
# bundled copy beside them, or an installed one where it lies (unless the
# loader searches that folder anyway): LOOKOUT_OPENRTI_RUNPATH, the entry
# their run path needs for it.
set(LOOKOUT_OPENRTI_RUNPATH "")
if(NOT LOOKOUT_OPENRTI_BUNDLED AND NOT LOOKOUT_OPENRTI_LIBDIR IN_LIST CMAKE_CXX_IMPLICIT_LINK_DIRECTORIES)
  set(LOOKOUT_OPENRTI_RUNPATH ${LOOKOUT_OPENRTI_LIBDIR})
endif()

# Installs a bundled OpenRTI in the package's own folders, where it clashes
# with no other package of an RTI: its libraries beside the toolkit's, its
# headers beside the toolkit's, rtinode among the programs only the package
# runs, its data with its licence and copyright notice in the package's data
# folder. It writes the file that defines the OpenRTI targets for projects
# that use the installed package: the bundled copy relative to the package,
# or the installed OpenRTI found here.
function(lookout_openrti_install)
  if(LOOKOUT_OPENRTI_BUNDLED)
    install(DIRECTORY ${LOOKOUT_OPENRTI_PREFIX}/lib/ DESTINATION ${LOOKOUT_TOOLKIT_LIBDIR}
      FILES_MATCHING PATTERN "*.so*" PATTERN pkgconfig EXCLUDE)
    install(DIRECTORY ${LOOKOUT_OPENRTI_PREFIX}/include/ DESTINATION ${LOOKOUT_TOOLKIT_INCLUDEDIR})
    install(DIRECTORY ${LOOKOUT_OPENRTI_PREFIX}/share/OpenRTI/ ${LOOKOUT_OPENRTI_PREFIX}/share/doc/OpenRTI/
      DESTINATION ${LOOKOUT_OPENRTI_DATADIR})
    file(WRITE ${CMAKE_BINARY_DIR}/OpenRTI-COPYRIGHT [[
The OpenRTI that this package carries (libOpenRTI, librti1516e,
libfedtime1516e, librti1516, libfedtime1516, libRTI-NG, libFedTime, rtinode
and the headers under include/lookout-remote/RTI13, rti1516 and rti1516e)
is OpenRTI, https://github.com/onox/OpenRTI, commit
814a210978b7faafd65affbe70a2e25679921b23, built from its source.

OpenRTI - Copyright (C) 2004-2023 Mathias Froehlich

OpenRTI is free software: you can redistribute it and/or modify it under
the terms of the GNU Lesser General Public License as published by the Free
Software Foundation, either version 2.1 of the License, or (at your option)
any later version; its LICENSE file also offers the Mozilla Public License
2.0. The texts: lgpl-2.1.txt, lgpl-3.txt and mpl-2.0.txt beside this file.

The IEEE 1516.1-2010 interface headers (rti1516e) and the management object
model HLAstandardMIM.xml carry the IEEE's royalty-free licence to copy,
distribute, display and make derivative works, with the attribution
"Reprinted with permission from IEEE 1516.1(TM)-2010".
]])
    install(FILES ${CMAKE_BINARY_DIR}/OpenRTI-COPYRIGHT DESTINATION ${LOOKOUT_OPENRTI_DATADIR} RENAME COPYRIGHT)
    install(PROGRAMS ${LOOKOUT_OPENRTI_PREFIX}/bin/rtinode DESTINATION ${LOOKOUT_LIBEXECDIR})
    # The built rtinode's run path is the cache: the installed one loads the
    # libraries in the toolkit's folder.
    file(RELATIVE_PATH libexec_to_lib ${LOOKOUT_FULL_LIBEXECDIR} ${LOOKOUT_TOOLKIT_FULL_LIBDIR})
    install(CODE "file(RPATH_SET FILE \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${LOOKOUT_LIBEXECDIR}/rtinode\"
      NEW_RPATH \"\$ORIGIN/${libexec_to_lib}\")")
    # Relative to the prefix that the package config finds itself in.
    foreach(folder LOOKOUT_TOOLKIT_FULL_LIBDIR LOOKOUT_FULL_LIBEXECDIR)
      file(RELATIVE_PATH relative ${CMAKE_INSTALL_PREFIX} ${${folder}})
      set(installed_${folder} "\${PACKAGE_PREFIX_DIR}/${relative}")
    endforeach()
    file(RELATIVE_PATH relative ${CMAKE_INSTALL_PREFIX} ${CMAKE_INSTALL_FULL_INCLUDEDIR}/lookout-remote)
    set(libdir ${installed_LOOKOUT_TOOLKIT_FULL_LIBDIR})
    set(incdir "\${PACKAGE_PREFIX_DIR}/${relative}")
    set(node ${installed_LOOKOUT_FULL_LIBEXECDIR}/rtinode)
    set(lib_rti1516e ${libdir}/librti1516e.so)
    set(lib_fedtime1516e ${libdir}/libfedtime1516e.so)
    set(lib_rti1516 ${libdir}/librti1516.so)
    set(lib_fedtime1516 ${libdir}/libfedtime1516.so)
    set(lib_RTI13 ${libdir}/libRTI-NG.so)
    set(lib_FedTime ${libdir}/libFedTime.so)
    set(inc_rti1516e ${incdir}/rti1516e)
    set(inc_rti1516 ${incdir}/rti1516)
    set(inc_RTI13 ${incdir}/RTI13)
  else()
    set(lib_rti1516e ${lookout_openrti_lib_rti1516e})
    set(lib_fedtime1516e ${lookout_openrti_lib_fedtime1516e})
    set(lib_rti1516 ${lookout_openrti_lib_rti1516})
    set(lib_fedtime1516 ${lookout_openrti_lib_fedtime1516})
    set(lib_RTI13 ${lookout_openrti_lib_RTI-NG})
    set(lib_FedTime ${lookout_openrti_lib_FedTime})
    set(inc_rti1516e ${lookout_openrti_include_rti1516e})
    set(inc_rti1516 ${lookout_openrti_include_rti1516})
    set(inc_RTI13 ${lookout_openrti_include_RTI13})
    set(node ${lookout_openrti_rtinode})
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/cmake/LookoutOpenRTI.cmake.in
    ${CMAKE_BINARY_DIR}/LookoutOpenRTI.cmake @ONLY)
endfunction()
