// The program's DOS environment: the NAME=value strings that the PSP's environment
// segment holds, as the C library's getenv reads them.
#pragma once

// The value of the variable whose name is exactly `name` (no case folding, blanks
// count), or nullptr when the environment has no such variable.
const char* environmentValue(const char* name);
