// The file selector dialog of "load" and "save": drive, directory and pattern lines, a
// scrolling list of names, and "OK" and "Cancel". It hands back the path chosen; what
// is done with it is the command's.
#pragma once

#include <cstdint>
#include <optional>

// No dialog open: no control pressed, none laid out, the dialog at no place.
void resetFileSelector();
// Finds the drives, reads the current directory and lays the dialog out (start-up).
void prepareFileSelector();
// Sizes the dialog from the current font (start-up and every font change).
void layoutFileSelector();

enum class FileDialogUse { Load, Save };

// A DOS path in the folder the dialog shows, or as the user typed it.
struct ChosenPath {
    char text[200];
};

// Runs the dialog. Nothing when the user cancels or the path does not fit. Leaves the
// interface's drawing state in force.
std::optional<ChosenPath> chooseFile(FileDialogUse use);
