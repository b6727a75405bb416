# What keeps the sanitizer builds quick on a small machine (CI has two cores).
#
# The linker: lld, where the compiler can use it, links the large sanitizer programs several
# times faster than the default one.
#
# Precompiled headers: a good part of a small source's compile time goes to parsing the same
# standard headers again and, in the test programs, GoogleTest. Each set is compiled once, in a
# small host target, and every other target reuses it (REUSE_FROM).
#
# The hosts carry the fewest definitions of any target that reuses them: a compiler accepts
# definitions a source adds on top of a precompiled header's, not ones it lacks. The exception is
# _REENTRANT, which -pthread defines and the standard library's thread support reads: g++ wants
# it the same on both sides, so every target that uses them compiles with -pthread (a no-op for
# glibc, which is always thread-safe).
#
# fs_precompile_all() at the end of the top-level CMakeLists.txt applies them to every target
# that links the engine's warnings (directly or through an engine library), so a new library,
# test program or tool gets them without a line of its own.

# On in the unoptimized builds (the sanitizer presets, debug), where parsing is much of the time.
# The optimized builds keep without them: at -O3, g++ 12 reports a false -Wstringop-overflow in
# std::string's copy through a precompiled <string> that it does not report otherwise.
if(NOT EMSCRIPTEN AND CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(_fs_pch_default ON)
else()
  set(_fs_pch_default OFF)
endif()
option(FACTSPRINT_PCH "Precompile the headers nearly every source includes" ${_fs_pch_default})

if(NOT EMSCRIPTEN)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld FACTSPRINT_HAVE_LLD)
  if(FACTSPRINT_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

# The standard headers nearly every source includes, and nothing else: a larger set (the JSON
# library, the engine's own headers) makes g++ slower on the many small sources than it saves on
# the few large ones, and a project header in it would be compiled as a system header, its
# warnings unseen.
set(FS_PCH_HEADERS
  <algorithm> <cmath> <cstdint> <deque> <functional> <map> <memory> <optional> <random> <stdexcept>
  <string> <string_view> <unordered_map> <utility> <vector>)

function(fs_precompile_hosts)
  if(NOT FACTSPRINT_PCH)
    return()
  endif()
  set(empty ${PROJECT_BINARY_DIR}/fs_pch_host.cpp)
  file(CONFIGURE OUTPUT ${empty} CONTENT "// The precompiled headers' host: nothing of its own.\n")
  add_library(fs_pch_lib OBJECT ${empty})
  target_include_directories(fs_pch_lib PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(fs_pch_lib PRIVATE fs_warnings)
  target_compile_options(fs_pch_lib PRIVATE -pthread)
  target_precompile_headers(fs_pch_lib PRIVATE ${FS_PCH_HEADERS})
  if(TARGET GTest::gtest)
    add_library(fs_pch_test OBJECT ${empty})
    target_include_directories(fs_pch_test PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(fs_pch_test PRIVATE fs_warnings GTest::gtest)
    target_compile_options(fs_pch_test PRIVATE -pthread)
    target_precompile_headers(fs_pch_test PRIVATE ${FS_PCH_HEADERS} <gtest/gtest.h>)
  endif()
endfunction()

function(_fs_targets_in dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    _fs_targets_in(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(fs_precompile_all)
  if(NOT FACTSPRINT_PCH)
    return()
  endif()
  fs_precompile_hosts()
  _fs_targets_in(${PROJECT_SOURCE_DIR} targets)
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$" OR t MATCHES "^fs_pch_")
      continue()
    endif()
    get_target_property(libs ${t} LINK_LIBRARIES)
    if(NOT libs)
      continue()
    endif()
    if(libs MATCHES "GTest::" AND TARGET fs_pch_test)
      set(host fs_pch_test)
    elseif(libs MATCHES "(^|;)fs_")
      set(host fs_pch_lib)
    else()
      continue()
    endif()
    target_compile_options(${t} PRIVATE -pthread)
    target_precompile_headers(${t} REUSE_FROM ${host})
  endforeach()
endfunction()
