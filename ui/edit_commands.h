// The handlers behind the edit menu and its fatbit sizes: the fatbits editor and its
// settings, the palette editor, and the real-time magnifier of TIGA boards.
#pragma once

#include <cstdint>

struct MenuItem;

int16_t editFatbitsItem(MenuItem* item);
// The item's value is the palette editor's record value.
int16_t editPaletteItem(MenuItem* item);
// Menu 12: the item's value is the new fatbitSize.
int16_t setFatbitSizeItem(MenuItem* item);
int16_t toggleFatbitsGrid(MenuItem* item);
int16_t toggleAntialiasFilter(MenuItem* item);
// On every display but TIGA these three only answer that the magnifier needs TIGA.
int16_t realTimeFatbitsItem(MenuItem* item);
int16_t resizeRealTimeFatbitsItem(MenuItem* item);
int16_t resetRealTimeFatbitsItem(MenuItem* item);
