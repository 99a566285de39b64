# The include rules of the layers, over every source and test file. System headers (Box2D, SQLite)
# are on every compiler's path, so the build alone cannot refuse them; this check does. It also
# keeps the one way to a manager or service: engine::Singleton<T> as a base, nothing of its own.
#   cmake -DROOT=<source folder> -P cmake/CheckLayers.cmake
# Prints one line per breach naming the file, what it includes and the rule, then fails.
cmake_minimum_required(VERSION 3.25)

if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<source folder> -P CheckLayers.cmake")
endif()

# What each layer may include: itself and the layers below (app -> game -> platform -> engine).
set(sees_engine engine)
set(sees_platform engine platform)
set(sees_game engine platform game)
set(sees_app engine platform game app)

# Third-party headers and the only engine folders that wrap them.
set(libraries Box2D SDL SQLite)
set(Box2D_header "^box2d/")
set(Box2D_owners src/engine/physics/)
set(SDL_header "^SDL2?/|^SDL[_A-Za-z0-9]*\\.h$")
set(SDL_owners src/engine/render/sdl/ src/engine/audio/sdl/)
set(SQLite_header "^sqlite3")
set(SQLite_owners src/engine/store/)

set(breaches "")

function(starts_with_any text prefixes out)
  set(${out} FALSE PARENT_SCOPE)
  foreach(prefix IN LISTS prefixes)
    string(FIND "${text}" "${prefix}" at)
    if(at EQUAL 0)
      set(${out} TRUE PARENT_SCOPE)
    endif()
  endforeach()
endfunction()

# The layer a file belongs to, from src/<layer>/ or tests/<layer>/; empty for anything else.
function(layer_of path out)
  if(path MATCHES "^(src|tests)/(engine|platform|game|app)/")
    set(${out} ${CMAKE_MATCH_2} PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# Where a quoted include lands inside src/, relative to ROOT; empty when it is no source file
# (a test's own helper, say).
function(resolve file included out)
  get_filename_component(dir "${ROOT}/${file}" DIRECTORY)
  set(${out} "" PARENT_SCOPE)
  foreach(candidate "${dir}/${included}" "${ROOT}/src/${included}")
    if(EXISTS "${candidate}")
      get_filename_component(real "${candidate}" ABSOLUTE)
      file(RELATIVE_PATH relative "${ROOT}" "${real}")
      if(relative MATCHES "^src/")
        set(${out} "${relative}" PARENT_SCOPE)
      endif()
      return()
    endif()
  endforeach()
endfunction()

file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/src/*.h" "${ROOT}/src/*.cpp" "${ROOT}/tests/*.h"
  "${ROOT}/tests/*.cpp" "${ROOT}/bench/*.h" "${ROOT}/bench/*.cpp")
list(FILTER files EXCLUDE REGEX "^tests/layering/")

foreach(file IN LISTS files)
  layer_of("${file}" layer)
  if(file MATCHES "^src/" AND NOT file MATCHES "^src/engine/core/Singleton\\.")
    file(STRINGS "${ROOT}/${file}" own_ways REGEX "static [A-Za-z_:]+[*&] *Instance\\(\\)|Singleton<[A-Za-z_:]+>::")
    if(own_ways)
      list(APPEND breaches "${file}: reaches a singleton its own way, but every manager and service derives from engine::Singleton<T> and is reached as T::Instance() (engine/core/Singleton.h)")
    endif()
  endif()
  file(STRINGS "${ROOT}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
      continue()
    endif()
    set(included "${CMAKE_MATCH_2}")
    if(CMAKE_MATCH_1 STREQUAL "<")
      set(shown "<${included}>")
    else()
      set(shown "\"${included}\"")
    endif()

    # Box2D, SDL and SQLite only inside the engine folders that wrap them.
    if(file MATCHES "^src/")
      foreach(library IN LISTS libraries)
        if(included MATCHES "${${library}_header}")
          starts_with_any("${file}" "${${library}_owners}" owned)
          if(NOT owned)
            string(JOIN " and " owners ${${library}_owners})
            list(APPEND breaches "${file}: includes ${shown}, but only ${owners} may include ${library} headers (everything else uses the engine's own types)")
          endif()
        endif()
      endforeach()
    endif()

    if(CMAKE_MATCH_1 STREQUAL "<")
      continue()
    endif()
    resolve("${file}" "${included}" target)
    if(NOT target)
      continue()
    endif()

    # A layer includes only itself and the layers below.
    layer_of("${target}" target_layer)
    if(layer AND target_layer AND NOT target_layer IN_LIST sees_${layer})
      string(JOIN ", " allowed ${sees_${layer}})
      list(APPEND breaches "${file}: includes ${shown}, but ${layer} code may include only ${allowed} headers (app -> game -> platform -> engine)")
    endif()

    # An internal folder is private to the folder that holds it (and that folder's tests).
    if(target MATCHES "^src/(.*)/internal/")
      set(owner "${CMAKE_MATCH_1}/")
      starts_with_any("${file}" "src/${owner};tests/${owner}" inside)
      if(NOT inside)
        list(APPEND breaches "${file}: includes ${shown}, but ${owner}internal/ headers are private to src/${owner}")
      endif()
    endif()
  endforeach()
endforeach()

if(breaches)
  foreach(breach IN LISTS breaches)
    message("${breach}")
  endforeach()
  list(LENGTH breaches count)
  message(FATAL_ERROR "${count} layer rule breach(es): see the lines above.")
endif()
