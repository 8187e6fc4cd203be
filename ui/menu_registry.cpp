/*
 * Keeps the menus in an array indexed by menu number and sizes each one from its items.
 * clearMenuRegistry marks every slot empty with menuId -1, registerMenu fills and sizes one slot,
 * and relayoutMenus sizes every filled slot again from the current cell size.
 */
#include "gfx/graphics_driver.h"
#include "ui/menu.h"

#include <cstdio>
#include <cstring>

Menu menuRegistry[menuRegistrySize];
int16_t menuCount = 0;

namespace {

// Items run until one with value 0. Only the label with the most characters is measured, and an
// empty menu is ten cells wide. With 16-pixel cells and 4 items the height is 20 + 4 × (16 + 4) =
// 100.
void sizeMenu(Menu& menu) {
    const MenuItem* longest = nullptr;
    int16_t items = 0;
    for (const MenuItem* item = menu.items; item->value != 0; ++item, ++items) {
        if (longest == nullptr || std::strlen(item->label) > std::strlen(longest->label)) {
            longest = item;
        }
    }
    const int32_t labelWidth = longest ? graphicsDriver->textWidth(longest->label) : 0;
    const int16_t cellWidth = displayInfo->cellWidth, cellHeight = displayInfo->cellHeight;
    menu.menuWidth = int16_t(labelWidth + 10 * cellWidth);
    menu.menuHeight = int16_t(20 + items * (cellHeight + cellHeight / 4));
}

} // namespace

void clearMenuRegistry() {
    for (Menu& menu : menuRegistry) {
        menu = Menu{-1, 0, 0, 0, nullptr};
    }
    menuCount = 0;
}

void registerMenu(MenuItem* items, int16_t number) {
    if (number < 0 || number >= menuRegistrySize) {
        return;
    }
    Menu& menu = menuRegistry[number];
    menu.menuId = number;
    menu.items = items;
    menu.spare = int16_t(number + 50);
    sizeMenu(menu);
    if (++menuCount > menuRegistrySize) {
        std::printf("Internal Error! Too many menus!\n");
        menuCount = 19;
    }
}

void relayoutMenus() {
    for (Menu& menu : menuRegistry) {
        if (menu.menuId != -1) {
            sizeMenu(menu);
        }
    }
}

void flipSwitch(MenuItem* item, int16_t& setting) {
    setting = setting ? 0 : 1;
    item->checked = setting;
}
