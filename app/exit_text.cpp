/*
 * Prints the program's name, its terms of use and its no-warranty notice as the last text of a
 * run.
 */
#include "app/exit_text.h"

#include <cstdio>

void printExitText() {
    std::printf("\nVORMEL v1.0 - File View and Screen Editing tool\n"
                "Free for personal and non-commercial use; it may be copied and passed on\n"
                "unchanged and without charge.\n"
                "It comes as it is, without any warranty: you use it at your own risk.\n"
                "Questions and reports: the VORMEL project.\n");
}
