#pragma once

// Blanks the 80 x 25 text window through the video BIOS and homes the cursor.
void clearTextScreen();
