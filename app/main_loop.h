#pragma once

// Follows the mouse; a right click opens the main menu, a left click runs the current
// tool. Ends on "quit" or when a key was pressed by the time a click was handled.
void runMainLoop();
