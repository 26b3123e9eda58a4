#include <tsHLA/fomMapper.h>

OxFomMapper::~OxFomMapper() = default;
