// A bracket around work that may move the pointer: the outermost end puts it back.
#pragma once

void beginPointerBracket();
void endPointerBracket();
