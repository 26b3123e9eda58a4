// SPDX-License-Identifier: MIT
#include <tsHLA/fomMapper.h>

OxFomMapper::~OxFomMapper() = default;
