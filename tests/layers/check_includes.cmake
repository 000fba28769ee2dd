cmake_minimum_required(VERSION 3.25)
# Fails when a source file includes a header of a folder on its own floor or above it: an
# include only ever points down a floor.
#   cmake -DROOT=dir -DFLOORS="base;platform;dictionary,scoring,network;..." -P check_includes.cmake
# FLOORS lists the floors from the bottom up; folders on one floor are separated by commas and
# know nothing of each other. Every folder under ROOT must stand on a floor (so that a new or
# moved folder is checked too); a floor's folder that does not exist yet is skipped.
#   cmake -DAREAS="dir;dir" -DALLOWED="base,dictionary" -P check_includes.cmake
# checks folders outside the floors (the leaderboard server): they may include only the
# folders ALLOWED names, each a folder of the game's sources, and their own headers.
set(found "")

# Reports each include of a "folder/..." header in `sources` whose folder is one of `known`
# and not one of `allowed`.
function(check_sources sources allowed known)
  foreach(source ${sources})
    file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][a-z_]+/")
    foreach(line ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*" "\\1" header "${line}")
      string(REGEX REPLACE "/.*" "" folder "${header}")
      if(folder IN_LIST known AND NOT folder IN_LIST allowed)
        list(APPEND found "${source}: ${header}")
      endif()
    endforeach()
  endforeach()
  set(found "${found}" PARENT_SCOPE)
endfunction()

if(FLOORS)
  if(NOT ROOT OR NOT IS_DIRECTORY "${ROOT}")
    message(FATAL_ERROR "check_includes: give ROOT, a folder")
  endif()
  set(known "")
  foreach(floor ${FLOORS})
    string(REPLACE "," ";" folders "${floor}")
    list(APPEND known ${folders})
  endforeach()
  file(GLOB entries LIST_DIRECTORIES true RELATIVE "${ROOT}" "${ROOT}/*")
  foreach(entry ${entries})
    if(IS_DIRECTORY "${ROOT}/${entry}" AND NOT entry IN_LIST known)
      message(FATAL_ERROR "check_includes: the folder ${entry} stands on no floor")
    endif()
  endforeach()
  set(below "")
  foreach(floor ${FLOORS})
    string(REPLACE "," ";" folders "${floor}")
    foreach(folder ${folders})
      if(IS_DIRECTORY "${ROOT}/${folder}")
        file(GLOB_RECURSE sources "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
        set(allowed ${below} ${folder})
        check_sources("${sources}" "${allowed}" "${known}")
      endif()
    endforeach()
    list(APPEND below ${folders})
  endforeach()
elseif(AREAS)
  string(REPLACE "," ";" allowed "${ALLOWED}")
  string(REPLACE "," ";" known "${KNOWN}")
  foreach(area ${AREAS})
    if(NOT IS_DIRECTORY "${area}")
      message(FATAL_ERROR "check_includes: no folder ${area}")
    endif()
    file(GLOB_RECURSE sources "${area}/*.h" "${area}/*.cpp")
    check_sources("${sources}" "${allowed}" "${known}")
  endforeach()
else()
  message(FATAL_ERROR "check_includes: give FLOORS or AREAS")
endif()

if(found)
  list(JOIN found "\n  " listed)
  message(FATAL_ERROR "includes that run up a floor:\n  ${listed}")
endif()
