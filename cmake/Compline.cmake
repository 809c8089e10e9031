# Shared build settings and the helpers that every module uses.

set(COMPLINE_CONTENT_DIR "${CMAKE_SOURCE_DIR}/content")
set(COMPLINE_GENERATED_DIR "${CMAKE_BINARY_DIR}/generated")

add_library(compline_options INTERFACE)
target_compile_options(compline_options INTERFACE
  -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual -Wno-missing-field-initializers)
if(COMPLINE_WERROR)
  target_compile_options(compline_options INTERFACE -Werror)
endif()
if(COMPLINE_SANITIZE)
  target_compile_options(compline_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(compline_options INTERFACE -fsanitize=address,undefined)
endif()
target_include_directories(compline_options INTERFACE "${CMAKE_SOURCE_DIR}")
target_compile_definitions(compline_options INTERFACE
  COMPLINE_CONTENT_DIR="${COMPLINE_CONTENT_DIR}"
  COMPLINE_GENERATED_DIR="${COMPLINE_GENERATED_DIR}")

# compline_module(NAME DIR DEPS ...): a static library of every .cpp below DIR.
function(compline_module name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT sources)
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE compline_options ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC compline_options ${ARG_DEPS})
endfunction()

# compline_test(NAME DIR LIBS ...): one GoogleTest executable of every .cpp below DIR.
function(compline_test name dir)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE compline_options ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;ALSOFT_DRIVERS=null")
endfunction()
