# Arrows go down. Run as a script: cmake -DSOURCE_DIR=... [-DSTAMP=...] -P check_layering.cmake
#
# The program's layers, top to bottom. A file may include its own layer's files and those
# of the layers below; layers that share a line are peers and include none of each other.
# Each back-end is a layer of its own, so no back-end reaches into another.
set(program_layers
  "app"
  "ui"
  "edit"
  "interaction"
  "imagefiles ems"
  "backends/vesa backends/tiga backends/pgl"
  "gfx")
# Under the program: the shared data, and of the PC only its one header.
#
# The check fails, naming every offending line, when
# - a program file includes anything of a layer above its own or of a peer,
# - program code includes anything of machine/ but machine/pc.h,
# - the PC (machine/) or the shared data (fonts/) includes program or host code,
# - the files of one folder include each other in a circle (a name's .h and .cpp count as
#   one: a.cpp including b.h while b.cpp includes a.h is a circle).
cmake_minimum_required(VERSION 3.20)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "check_layering: SOURCE_DIR is not set")
endif()

# Each unit (a top folder, or a back-end's folder) gets its rank; peers share one.
set(units "")
set(rank 0)
foreach(line IN LISTS program_layers)
  string(REPLACE " " ";" peers "${line}")
  foreach(unit IN LISTS peers)
    list(APPEND units "${unit}")
    string(REPLACE "/" "_" key "${unit}")
    set(rank_${key} ${rank})
  endforeach()
  math(EXPR rank "${rank} + 1")
endforeach()

# The unit an include path or a file name belongs to; empty when it is none of the program.
function(unit_of path out)
  set(found "")
  foreach(unit IN LISTS units)
    string(LENGTH "${unit}/" length)
    string(SUBSTRING "${path}" 0 ${length} head)
    if(head STREQUAL "${unit}/")
      set(found "${unit}")
      break()
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

function(includes_of file out)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  set(result "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" included "${line}")
    list(APPEND result "${included}")
  endforeach()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

set(violations "")

# Includes between the program's layers, and into the PC.
file(GLOB_RECURSE program_files LIST_DIRECTORIES false "${SOURCE_DIR}/app/*" "${SOURCE_DIR}/ui/*"
     "${SOURCE_DIR}/edit/*" "${SOURCE_DIR}/interaction/*" "${SOURCE_DIR}/imagefiles/*"
     "${SOURCE_DIR}/ems/*" "${SOURCE_DIR}/backends/*" "${SOURCE_DIR}/gfx/*")
list(FILTER program_files INCLUDE REGEX "\\.(h|cpp)$")
foreach(file IN LISTS program_files)
  file(RELATIVE_PATH name "${SOURCE_DIR}" "${file}")
  unit_of("${name}" from)
  if(NOT from)
    continue()
  endif()
  string(REPLACE "/" "_" from_key "${from}")
  includes_of("${file}" included_files)
  foreach(included IN LISTS included_files)
    if(included MATCHES "^machine/" AND NOT included STREQUAL "machine/pc.h")
      list(APPEND violations "${name}: ${included} (the program sees only machine/pc.h)")
      continue()
    endif()
    if(included MATCHES "^host/")
      list(APPEND violations "${name}: ${included} (the hosts sit above the program)")
      continue()
    endif()
    unit_of("${included}" to)
    if(NOT to OR to STREQUAL from)
      continue()
    endif()
    string(REPLACE "/" "_" to_key "${to}")
    if(rank_${to_key} LESS rank_${from_key})
      list(APPEND violations "${name}: ${included} (${to}/ lies above ${from}/)")
    elseif(rank_${to_key} EQUAL rank_${from_key})
      list(APPEND violations "${name}: ${included} (${to}/ and ${from}/ are peers)")
    endif()
  endforeach()
endforeach()

# The PC and the shared data sit below the program: they include none of it, nor the host.
foreach(folder machine fonts)
  file(GLOB_RECURSE files "${SOURCE_DIR}/${folder}/*.cpp" "${SOURCE_DIR}/${folder}/*.h")
  foreach(file IN LISTS files)
    file(RELATIVE_PATH name "${SOURCE_DIR}" "${file}")
    includes_of("${file}" included_files)
    foreach(included IN LISTS included_files)
      unit_of("${included}" to)
      if(to OR included MATCHES "^host/")
        list(APPEND violations "${name}: ${included} (${folder}/ lies below the program)")
      endif()
    endforeach()
  endforeach()
endforeach()

# Circles inside a folder. A node is a name without its ending; it points at the names of
# its folder whose headers its definitions (.cpp) include. Names that point nowhere left in the graph are
# taken away until none is left; what stays lies on a circle or leads into one.
set(all_files "")
foreach(folder ${units} machine fonts host)
  file(GLOB_RECURSE files "${SOURCE_DIR}/${folder}/*.cpp" "${SOURCE_DIR}/${folder}/*.h")
  list(APPEND all_files ${files})
endforeach()
list(REMOVE_DUPLICATES all_files)
set(nodes "")
foreach(file IN LISTS all_files)
  file(RELATIVE_PATH name "${SOURCE_DIR}" "${file}")
  string(REGEX REPLACE "\\.(h|cpp)$" "" node "${name}")
  get_filename_component(folder "${node}" DIRECTORY)
  # A header that gathers others (a folder's map header) is not a use: only a
  # definition's includes count.
  if(name MATCHES "\\.cpp$")
    includes_of("${file}" included_files)
  else()
    set(included_files "")
  endif()
  foreach(included IN LISTS included_files)
    string(REGEX REPLACE "\\.(h|cpp)$" "" target "${included}")
    get_filename_component(target_folder "${target}" DIRECTORY)
    if(target_folder STREQUAL folder AND NOT target STREQUAL node)
      string(MAKE_C_IDENTIFIER "${node}" node_key)
      list(APPEND edges_${node_key} "${target}")
    endif()
  endforeach()
  list(APPEND nodes "${node}")
endforeach()
list(REMOVE_DUPLICATES nodes)
set(remaining "${nodes}")
set(changed TRUE)
while(changed)
  set(changed FALSE)
  set(kept "")
  foreach(node IN LISTS remaining)
    string(MAKE_C_IDENTIFIER "${node}" node_key)
    set(leads_on FALSE)
    foreach(target IN LISTS edges_${node_key})
      if(target IN_LIST remaining)
        set(leads_on TRUE)
        break()
      endif()
    endforeach()
    if(leads_on)
      list(APPEND kept "${node}")
    else()
      set(changed TRUE)
    endif()
  endforeach()
  set(remaining "${kept}")
endwhile()
foreach(node IN LISTS remaining)
  string(MAKE_C_IDENTIFIER "${node}" node_key)
  set(next "")
  foreach(target IN LISTS edges_${node_key})
    if(target IN_LIST remaining)
      list(APPEND next "${target}")
    endif()
  endforeach()
  list(JOIN next ", " next_text)
  list(APPEND violations "${node}: includes ${next_text} (a circle of includes)")
endforeach()

if(violations)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "Includes that point upward, sideways, into the PC or in a circle:\n  ${text}")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
