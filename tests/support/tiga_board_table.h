// What the emulated TIGA board's five modes look like to end-to-end runs: the list a
// start prints when it builds the mode table, and the configuration file it writes.
#pragma once

inline const char* const tigaModeList = "in determine tiga modes\n"
                                        "mode 0: w,h 640,480    psize 8, num pages 1\n"
                                        "mode 1: w,h 800,600    psize 8, num pages 1\n"
                                        "mode 2: w,h 1024,768    psize 8, num pages 1\n"
                                        "mode 3: w,h 640,480    psize 16, num pages 1\n"
                                        "mode 4: w,h 512,480    psize 32, num pages 1\n";

inline const char* const tigaBoardConfiguration = "VORMEL v1.0\r\n"
                                                  "device TIGA\r\n"
                                                  "font none\r\n"
                                                  "palette none\r\n"
                                                  "reserved *** this line is RESERVED! ***\r\n"
                                                  "current mode 0\r\n"
                                                  "number of modes 5\r\n"
                                                  "mode 640 480 8 5120 8 1\r\n"
                                                  "mode 800 600 8 6400 8 1\r\n"
                                                  "mode 1024 768 8 8192 8 1\r\n"
                                                  "mode 640 480 16 10240 0 1\r\n"
                                                  "mode 512 480 32 16384 0 1\r\n";
