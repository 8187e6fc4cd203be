/*
 * Declares the routine that prints the closing text.
 */
#pragma once

void printExitText();
