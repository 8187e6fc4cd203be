/*
 * Resizes the menus, then the file selector, for the font just chosen.
 */
#include "ui/font_change.h"

#include "ui/file_selector.h"
#include "ui/menu.h"

void fontChanged() {
    relayoutMenus();
    layoutFileSelector();
}
