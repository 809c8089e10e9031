# COMPLINE_FUZZ: builds the fuzz targets of fuzz/ with clang as a build of their own, and runs each
# for a few seconds as a test, from its seed corpus (scripts/fuzz-run).
include(ExternalProject)
include("${CMAKE_CURRENT_LIST_DIR}/Targets.cmake")

find_program(COMPLINE_CLANG NAMES clang clang-14 REQUIRED)
find_program(COMPLINE_CLANGXX NAMES clang++ clang++-14 REQUIRED)
cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
if(cores GREATER 4)
  set(cores 4)
endif()
set(COMPLINE_FUZZ_JOBS ${cores} CACHE STRING "Parallel jobs of the fuzz targets' build")
set(COMPLINE_FUZZ_SECONDS 4 CACHE STRING "Seconds each fuzz target runs in the test command")

set(fuzz_binary_dir "${CMAKE_BINARY_DIR}/fuzz")
ExternalProject_Add(compline_fuzzers
  SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}"
  BINARY_DIR "${fuzz_binary_dir}"
  CMAKE_GENERATOR Ninja
  CMAKE_ARGS
    -DCMAKE_C_COMPILER=${COMPLINE_CLANG} -DCMAKE_CXX_COMPILER=${COMPLINE_CLANGXX}
    -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1"
    -DCOMPLINE_UNITY_BATCH=8 -DCOMPLINE_LLD=ON
  BUILD_COMMAND ${CMAKE_COMMAND} --build . -j ${COMPLINE_FUZZ_JOBS}
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  USES_TERMINAL_BUILD ON)

foreach(target IN LISTS COMPLINE_FUZZ_TARGETS)
  add_test(NAME fuzz_${target}
    COMMAND "${CMAKE_SOURCE_DIR}/scripts/fuzz-run" --seconds ${COMPLINE_FUZZ_SECONDS}
            "${fuzz_binary_dir}/fuzz_${target}")
  set_tests_properties(fuzz_${target} PROPERTIES TIMEOUT 120 LABELS fuzz)
endforeach()
