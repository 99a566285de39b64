# One static library per layer, sources picked up from the layer's folder. A layer sees only its
# own folder and, through what it links, the layers below it: its include root holds just a link
# to its folder, so "game/..." is no path at all for the engine.
function(scrapdrive_layer name dir)
  set(root ${CMAKE_BINARY_DIR}/layers/${name})
  file(MAKE_DIRECTORY ${root})
  if(NOT EXISTS ${root}/${name})
    file(CREATE_LINK ${dir} ${root}/${name} SYMBOLIC)
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(FILTER sources EXCLUDE REGEX ".*/main\\.cpp$")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${root})
    add_dependencies(${name} layer_rules)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${root})
  endif()
endfunction()

# One test executable per layer, registered with CTest.
function(scrapdrive_tests name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  # Every test file reads the test framework's header: parse it once per test program.
  target_precompile_headers(${name} PRIVATE <gtest/gtest.h>)
  target_compile_definitions(${name} PRIVATE
    SCRAPDRIVE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    SCRAPDRIVE_BINARY="$<TARGET_FILE:scrapdrive>")
  add_dependencies(${name} scrapdrive content)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "SCRAPDRIVE_DATA=${CMAKE_SOURCE_DIR}/data")
endfunction()
