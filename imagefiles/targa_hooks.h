// The two row hooks through which the TGA reader hands decoded rows on; the
// derived-state reset puts them back to their defaults.
#pragma once

void resetTargaRowHooks();
