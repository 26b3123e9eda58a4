/*
 * Gives OxInteraction a defaulted destructor defined in this source file.
 */
#include <tsDIS/interaction.h>

OxInteraction::~OxInteraction() = default;
