/*
 * Handlers for the mark menu; each one calls a single marking or area-stack routine and returns 1.
 */
#include "ui/mark_commands.h"

#include "edit/area_stacks.h"
#include "edit/box_marking.h"
#include "edit/polygon_marking.h"

int16_t markBoxItem(MenuItem*) {
    markBox();
    return 1;
}

int16_t editMarkBoxItem(MenuItem*) {
    editMarkBox();
    return 1;
}

int16_t markLinePolygonItem(MenuItem*) {
    markLinePolygon();
    return 1;
}

int16_t markSketchPolygonItem(MenuItem*) {
    markSketchPolygon();
    return 1;
}

// Boxes and polygons each have their own push and pop pair on the area stacks.
int16_t pushBoxItem(MenuItem*) {
    pushMarkedBox();
    return 1;
}

int16_t popBoxItem(MenuItem*) {
    popPushedBox();
    return 1;
}

int16_t pushPolygonItem(MenuItem*) {
    pushMarkedPolygon();
    return 1;
}

int16_t popPolygonItem(MenuItem*) {
    popPushedPolygon();
    return 1;
}
