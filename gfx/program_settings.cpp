/*
 * Defines the single shared settings record, both fields zero until something sets them.
 */
#include "gfx/program_settings.h"

ProgramSettings programSettings{};
