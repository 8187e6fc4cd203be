// A bracket around work that may move the pointer: the outermost end puts it back.
#pragma once

void beginPointerBracket();
void endPointerBracket();
// No bracket open: a run cut off inside one must not leave the next run nested.
void resetPointerBracket();
