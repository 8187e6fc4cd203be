// The state menu's clipping commands: the clipping rectangle from a dragged box, the
// whole screen, or edited with handles.
#pragma once

#include <cstdint>

struct MenuItem;

int16_t clipToBoxItem(MenuItem* item);
int16_t clipToFullScreenItem(MenuItem* item);
int16_t editClipBoxItem(MenuItem* item);
