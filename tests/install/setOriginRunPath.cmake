# SPDX-License-Identifier: MIT
# cmake -DFILE=<program> -P setOriginRunPath.cmake: the program's run path
# becomes the lib folder beside its own.
file(RPATH_SET FILE "${FILE}" NEW_RPATH "$ORIGIN/../lib")
