# Shared build settings and the helpers that every module uses.

# The repository, also when a build of its own (the fuzz targets) includes this file.
get_filename_component(COMPLINE_ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(COMPLINE_CONTENT_DIR "${COMPLINE_ROOT}/content")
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
target_include_directories(compline_options INTERFACE "${COMPLINE_ROOT}")
target_compile_definitions(compline_options INTERFACE
  COMPLINE_CONTENT_DIR="${COMPLINE_CONTENT_DIR}"
  COMPLINE_GENERATED_DIR="${COMPLINE_GENERATED_DIR}")

# Build speed. Both settings change how the sources reach the compiler, not what the programs do;
# the test preset turns them on, since its sanitized build is the one that runs on every change.
# The other presets leave them off, so a file that forgets an include still fails there.
# - COMPLINE_UNITY_BATCH > 0 compiles that many sources of a target as one unit, so the templates
#   that every file instantiates (JSON, GoogleTest, the standard library) are generated once per
#   batch. A source that cannot share a unit with its neighbours (two files with a helper of the
#   same name in an anonymous namespace, say) is named in compline_keep_alone(). Configuring with
#   -DCOMPLINE_UNITY_BATCH=1000 (each target in one unit) shows every such clash at once.
# - COMPLINE_PCH precompiles the third-party headers that nearly every file includes; targets that
#   are compiled with the same flags share one precompiled header.
set(COMPLINE_UNITY_BATCH 0 CACHE STRING "Sources compiled together in one unit (0: each alone)")
option(COMPLINE_PCH "Precompile the standard library, JSON, GLM and GoogleTest headers" OFF)
option(COMPLINE_LLD "Link with lld when it is installed" ON)

# lld links the sanitized test programs in less than half the time of the default linker.
if(COMPLINE_LLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-fuse-ld=lld" COMPLINE_HAVE_LLD)
  if(COMPLINE_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

set(COMPLINE_PCH_HEADERS
  <algorithm> <array> <chrono> <cmath> <cstdint> <filesystem> <fstream> <functional> <map>
  <memory> <optional> <sstream> <string> <string_view> <unordered_map> <utility> <variant> <vector>
  <nlohmann/json.hpp> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)
set(COMPLINE_PCH_TEST_HEADERS ${COMPLINE_PCH_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)

# compline_keep_alone(FILE ...): sources, relative to the current folder, that a unity build
# compiles on their own.
function(compline_keep_alone)
  foreach(file IN LISTS ARGN)
    set_property(GLOBAL APPEND PROPERTY COMPLINE_UNITY_ALONE "${CMAKE_CURRENT_SOURCE_DIR}/${file}")
  endforeach()
endfunction()

# compline_build_speed(TARGET KIND [NO_UNITY]): batches TARGET's sources (unless NO_UNITY) and gives
# it a precompiled header of KIND (LIBRARY, TEST or TOOL), once every target is known.
function(compline_build_speed target kind)
  set_property(GLOBAL APPEND PROPERTY COMPLINE_SPEED_${kind} ${target})
  if("NO_UNITY" IN_LIST ARGN)
    set_property(GLOBAL APPEND PROPERTY COMPLINE_NO_UNITY ${target})
  endif()
endfunction()

# The compile definitions and options that reach TARGET through what it links, as one sorted
# string: targets with equal strings can share a precompiled header. (The compiler refuses one
# built under other definitions, for example without the -D_REENTRANT that SDL's flags add.)
function(_compline_usage_key target out)
  set(seen)
  set(items)
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue current)
    if(current IN_LIST seen)
      continue()
    endif()
    if(NOT TARGET ${current})
      # An imported target that is not visible here may still carry flags: tell it apart by name.
      # (Imported with GLOBAL, it is looked into instead.)
      if(current MATCHES "::")
        list(APPEND items "link:${current}")
      endif()
      continue()
    endif()
    list(APPEND seen ${current})
    set(properties INTERFACE_COMPILE_DEFINITIONS INTERFACE_COMPILE_OPTIONS INTERFACE_LINK_LIBRARIES)
    if(current STREQUAL target)
      list(APPEND properties COMPILE_DEFINITIONS COMPILE_OPTIONS LINK_LIBRARIES)
    endif()
    foreach(property IN LISTS properties)
      get_target_property(values ${current} ${property})
      if(NOT values)
        continue()
      endif()
      if(property MATCHES "LINK_LIBRARIES")
        foreach(library IN LISTS values)
          # $<LINK_ONLY:...> carries nothing to the compiler.
          if(NOT library MATCHES "^\\$<")
            list(APPEND queue ${library})
          endif()
        endforeach()
      else()
        list(APPEND items ${values})
      endif()
    endforeach()
  endwhile()
  list(REMOVE_DUPLICATES items)
  list(SORT items)
  string(JOIN " " key "flags:" ${items})
  set(${out} "${key}" PARENT_SCOPE)
endfunction()

function(_compline_speed_up)
  get_property(alone GLOBAL PROPERTY COMPLINE_UNITY_ALONE)
  get_property(whole GLOBAL PROPERTY COMPLINE_NO_UNITY)
  foreach(kind LIBRARY TEST TOOL)
    if(kind STREQUAL "TEST")
      set(headers ${COMPLINE_PCH_TEST_HEADERS})
    else()
      set(headers ${COMPLINE_PCH_HEADERS})
    endif()
    set(keys)
    set(hosts)
    get_property(targets GLOBAL PROPERTY COMPLINE_SPEED_${kind})
    foreach(target IN LISTS targets)
      if(COMPLINE_UNITY_BATCH GREATER 0 AND NOT target IN_LIST whole)
        set_target_properties(${target} PROPERTIES
          UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${COMPLINE_UNITY_BATCH})
        get_target_property(sources ${target} SOURCES)
        foreach(source IN LISTS sources)
          if(source IN_LIST alone)
            set_source_files_properties("${source}" TARGET_DIRECTORY ${target}
              PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
          endif()
        endforeach()
      endif()
      if(NOT COMPLINE_PCH)
        continue()
      endif()
      # A precompiled header that the compiler refuses is silently parsed again: say so instead.
      target_compile_options(${target} PRIVATE -Winvalid-pch -Wno-error=invalid-pch)
      _compline_usage_key(${target} key)
      list(FIND keys "${key}" index)
      if(index EQUAL -1)
        target_precompile_headers(${target} PRIVATE ${headers})
        list(APPEND keys "${key}")
        list(APPEND hosts ${target})
      else()
        list(GET hosts ${index} host)
        target_precompile_headers(${target} REUSE_FROM ${host})
      endif()
    endforeach()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL _compline_speed_up)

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
  compline_build_speed(${name} LIBRARY)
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
  compline_build_speed(${name} TEST)
  # Temporary files go below the build folder, so that two checkouts testing at once on one
  # machine never share them. The software rasterizer draws on the calling thread and keeps no
  # shader cache thread, so a test that renders ends with no thread of the GL driver's running:
  # LeakSanitizer's check at exit stops every thread, and once crashed on the rasterizer's. Leaks
  # are still checked in full.
  file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/test-tmp")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT
      "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;ALSOFT_DRIVERS=null;LP_NUM_THREADS=0;MESA_SHADER_CACHE_DISABLE=true;TMPDIR=${CMAKE_BINARY_DIR}/test-tmp")
endfunction()
