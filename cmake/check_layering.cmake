# Arrows go down. Run as a script: cmake -DSOURCE_DIR=... [-DSTAMP=...] -P check_layering.cmake
# Fails, naming every offending line, when program code includes anything of machine/
# but machine/pc.h, when a layer below the user interface includes ui/, or when the PC
# (machine/) or the data both share (fonts/) includes program or host code.
cmake_minimum_required(VERSION 3.20)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "check_layering: SOURCE_DIR is not set")
endif()

set(program_folders app gfx backends ui interaction imagefiles edit ems)
# Layers the user interface sits on; they are handed what they need instead.
set(below_ui_folders gfx backends imagefiles ems)

set(violations "")
foreach(folder IN LISTS program_folders)
  file(GLOB_RECURSE files "${SOURCE_DIR}/${folder}/*.cpp" "${SOURCE_DIR}/${folder}/*.h")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    file(RELATIVE_PATH name "${SOURCE_DIR}" "${file}")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)[\">].*$" "\\1" included
                           "${line}")
      if(included MATCHES "^machine/" AND NOT included STREQUAL "machine/pc.h")
        list(APPEND violations "${name}: ${included} (the program sees only machine/pc.h)")
      endif()
      if(folder IN_LIST below_ui_folders AND included MATCHES "^ui/")
        list(APPEND violations "${name}: ${included} (${folder}/ lies below ui/)")
      endif()
    endforeach()
  endforeach()
endforeach()

# The PC and the shared data sit below the program: they include none of it, nor the host.
set(program_and_host_folders ${program_folders} host)
foreach(folder machine fonts)
  file(GLOB_RECURSE files "${SOURCE_DIR}/${folder}/*.cpp" "${SOURCE_DIR}/${folder}/*.h")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    file(RELATIVE_PATH name "${SOURCE_DIR}" "${file}")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)[\">].*$" "\\1" included
                           "${line}")
      string(REGEX REPLACE "/.*$" "" top "${included}")
      if(included MATCHES "/" AND top IN_LIST program_and_host_folders)
        list(APPEND violations "${name}: ${included} (${folder}/ lies below the program)")
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "Includes that point upward or into the PC:\n  ${text}")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
