// The command-line options: one letter after "-" or "/" per argument.
#pragma once

// Reads options into programSettings (useEms, verbose), threeDLook and configMode, and the
// TIGA driver's interrupt (-i) into the TIGA back-end. The scan stops at the first
// argument that is not an option.
void scanOptions(int argc, char** argv);
