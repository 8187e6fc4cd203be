// The program's entry: options, device and mouse start, the main loop, shutdown.
//
// Map of app/ (it wires the layers together; nothing in the program includes it):
//   startup.cpp       the entry: options, device and mouse start, the main loop, shutdown
//   options.cpp       the command-line options
//   environment.cpp   the DOS environment's NAME=value strings
//   config_file.cpp   device detection and start, the save-and-restore installer
//   editor_state.cpp  the routines handed to lower layers, the owners' start values
//   main_loop.cpp     the pointer, the main menu on a right click, the tool on a left one
//   exit_text.cpp     the text printed when the program ends
#pragma once

int vormelMain(int argc, char** argv);
