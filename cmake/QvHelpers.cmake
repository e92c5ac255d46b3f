# Libraries take every source of their folder, so adding a file needs no CMake edit.
function(qv_folder_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT _srcs)
    # A layer whose first sources have not landed yet.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${_srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# One GoogleTest program per test folder.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
function(qv_test_program name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "DEPS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 900)
  endif()
  file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT _srcs)
    return()
  endif()
  add_executable(${name} ${_srcs} ${PROJECT_SOURCE_DIR}/tests/support/each_test/fresh_generators.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/each_test/stoppable.cpp)
  target_link_libraries(${name} PRIVATE qv_test_support ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  qv_driver_build_flags(${name} TEST_HEADERS)
  # Every test is a CTest entry of its own, run in batches of one process each
  # (scripts/gtest_batches.py says why); a hung test fails on its own after TIMEOUT
  # seconds instead of holding the whole run.
  set(_ctest_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_batches.cmake)
  add_custom_command(TARGET ${name} POST_BUILD
    BYPRODUCTS ${_ctest_file}
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/gtest_batches.py discover
      --program $<TARGET_FILE:${name}> --target ${name} --out ${_ctest_file}
      --results ${CMAKE_CURRENT_BINARY_DIR}/${name}_results --timeout ${ARG_TIMEOUT}
      --environment QV_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data
    VERBATIM)
  set(_include ${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake)
  file(WRITE ${_include}
    "if(EXISTS \"${_ctest_file}\")\n  include(\"${_ctest_file}\")\nelse()\n  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${_include})
endfunction()

# In the sanitized build, code that only drives the game (the test programs, the fuzz
# corpus replays, the benchmark driver) is compiled for building speed: no optimisation
# and line tables only, which is all the sanitizers' reports need. The libraries keep
# their optimised flags: they do the tests' work. With TEST_HEADERS the test framework
# and the standard headers the tests share are parsed once per program, not per file.
function(qv_driver_build_flags name)
  cmake_parse_arguments(ARG "TEST_HEADERS" "" "" ${ARGN})
  if(NOT QV_SANITIZE)
    return()
  endif()
  target_compile_options(${name} PRIVATE -O0 -g1)
  if(ARG_TEST_HEADERS)
    target_precompile_headers(${name} PRIVATE
      <gtest/gtest.h> <algorithm> <cstdint> <cstdio> <cstring> <filesystem> <functional>
      <memory> <string> <vector>)
  endif()
endfunction()
