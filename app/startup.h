// The program's entry: options, device and mouse start, the main loop, shutdown.
#pragma once

int vormelMain(int argc, char** argv);
