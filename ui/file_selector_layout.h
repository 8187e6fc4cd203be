// The file selector's layout follows the font; it is computed anew after a font change.
#pragma once

void layoutFileSelector();
