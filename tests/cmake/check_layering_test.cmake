# Runs the build's include check on the small tree in data/layering, where every kind of
# wrong include stands beside allowed ones, and checks that it names exactly the wrong ones.
# Run as a script: cmake -DCHECK=.../check_layering.cmake -DTREE=.../data/layering -P ...
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${TREE} -P ${CHECK}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(report "${out}${err}")
if(status EQUAL 0)
  message(FATAL_ERROR "the check passed a tree with wrong includes:\n${report}")
endif()

set(named
  "app/start.cpp: machine/machine.h (the program sees only machine/pc.h)"
  "ui/commands.cpp: app/start.h (app/ lies above ui/)"
  "edit/tool.cpp: ui/commands.h (ui/ lies above edit/)"
  "interaction/mouse.cpp: edit/tool.h (edit/ lies above interaction/)"
  "imagefiles/reader.cpp: ems/stack.h (ems/ and imagefiles/ are peers)"
  "backends/vesa/modes.cpp: backends/tiga/tiga_state.h (backends/tiga/ and backends/vesa/ are peers)"
  "gfx/part.cpp: backends/vesa/vesa_state.h (backends/vesa/ lies above gfx/)"
  "machine/board.cpp: backends/vesa/font_data.h (machine/ lies below the program)"
  "ui/dialog: includes ui/loading (a circle of includes)"
  "ui/loading: includes ui/dialog (a circle of includes)")
set(allowed
  "app/start.cpp: ui/commands.h" "app/start.cpp: gfx/palette.h" "ui/commands.cpp: edit/tool.h"
  "edit/tool.cpp: interaction/mouse.h" "interaction/mouse.cpp: gfx/driver.h"
  "imagefiles/reader.cpp: machine/pc.h" "imagefiles/reader.cpp: gfx/palette.h"
  "backends/vesa/modes.cpp: backends/vesa/vesa_state.h" "backends/vesa/modes.cpp: gfx/driver.h"
  "machine/board.cpp: fonts/font_8x12.h" "gfx/map" "gfx/part:")
set(faults "")
foreach(line IN LISTS named)
  string(FIND "${report}" "${line}" at)
  if(at EQUAL -1)
    list(APPEND faults "not named: ${line}")
  endif()
endforeach()
foreach(text IN LISTS allowed)
  string(FIND "${report}" "${text}" at)
  if(NOT at EQUAL -1)
    list(APPEND faults "named though allowed: ${text}")
  endif()
endforeach()
if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "${text}\nThe check said:\n${report}")
endif()
