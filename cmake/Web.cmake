# Everything the browser build sets apart from the desktop's, in one place. Included by the top
# level when the Emscripten toolchain is in force (the `web` preset).

# Exceptions carry the engine's error values across call-backs and routines; Emscripten turns
# them off unless asked, at compile and at link time alike.
add_compile_options(-fexceptions)
# The stand-in <coroutine> below leans on what clang 14 calls deprecated; it is all it has.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

# Optimized for size: a quarter less WebAssembly to download and compile than -O3, and a round's
# frames cost about the same.
set(CMAKE_CXX_FLAGS_RELEASE "-Os -DNDEBUG")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE "-Os")

# Debian's emscripten ships C++20 coroutines and floating-point from_chars only partly: these
# two stand-in headers, found before the standard ones, fill the gaps.
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/backends/web/compat)

# The header-only libraries come from the system's /usr/include, but a plain -I/usr/include would
# put glibc's headers before Emscripten's own: a folder of links to just those libraries instead.
set(FS_WEB_HEADERS ${PROJECT_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${FS_WEB_HEADERS})
foreach(lib nlohmann fmt)
  if(NOT EXISTS /usr/include/${lib})
    message(FATAL_ERROR "/usr/include/${lib} is missing: run scripts/setup")
  endif()
  file(CREATE_LINK /usr/include/${lib} ${FS_WEB_HEADERS}/${lib} SYMBOLIC)
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${FS_WEB_HEADERS})
# fmt has no Emscripten build of its library here: its header-only form.
add_library(fmt::fmt INTERFACE IMPORTED)
target_include_directories(fmt::fmt SYSTEM INTERFACE ${FS_WEB_HEADERS})
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY=1)

# Nothing of the desktop's packaging, tests or benchmarks runs in a browser.
set(FACTSPRINT_TESTS OFF CACHE BOOL "" FORCE)
set(FACTSPRINT_BENCH OFF CACHE BOOL "" FORCE)
