/*
 * Hands the item's value to selectTool and reports 1.
 */
#include "ui/draw_commands.h"

#include "edit/tool_dispatch.h"
#include "ui/menu.h"

int16_t selectToolItem(MenuItem* item) {
    selectTool(item->value);
    return 1;
}
