# One static library per layer, sources picked up from the layer's folder.
function(scrapdrive_layer name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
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
  target_compile_definitions(${name} PRIVATE
    SCRAPDRIVE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    SCRAPDRIVE_BINARY="$<TARGET_FILE:scrapdrive>")
  add_dependencies(${name} scrapdrive content)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "SCRAPDRIVE_DATA=${CMAKE_SOURCE_DIR}/data")
endfunction()
