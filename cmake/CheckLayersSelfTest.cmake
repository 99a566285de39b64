# The layer check run over a tree that breaks every rule once: it must fail and name exactly the
# expected breaches.
#   cmake -DROOT=<source folder> -P cmake/CheckLayersSelfTest.cmake
cmake_minimum_required(VERSION 3.25)

execute_process(
  COMMAND ${CMAKE_COMMAND} -DROOT=${ROOT}/tests/layering/breaches -P ${ROOT}/cmake/CheckLayers.cmake
  RESULT_VARIABLE result
  ERROR_VARIABLE output)
if(result EQUAL 0)
  message(FATAL_ERROR "The layer check passed a tree full of breaches.")
endif()
string(REGEX MATCHALL "src/[^\n]*" found "${output}")
file(STRINGS ${ROOT}/tests/layering/expected.txt expected)
if(NOT found STREQUAL expected)
  string(REPLACE ";" "\n" found "${found}")
  string(REPLACE ";" "\n" expected "${expected}")
  message(FATAL_ERROR "The layer check named\n${found}\ninstead of\n${expected}")
endif()
