// What follows a new font: the menus and the file selector sized anew for it.
#pragma once

void fontChanged();
