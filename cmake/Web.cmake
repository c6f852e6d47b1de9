# The web build (WebAssembly through emscripten, `cmake --preset web`): the same game and test
# suite, compiled for the browser and for node. What differs from the desktop lives here.
#
# - No SQLite: the settings and the leaderboard keep to the browser's storage instead.
# - Exceptions are real wasm exceptions (the default build would abort on the first throw).
# - <coroutine> comes from cmake/web/include (the toolchain's library lacks it).
# - Header-only libraries of the machine (nlohmann json, stb) are reached through a folder of
#   links, so that the rest of /usr/include stays out of the browser's build.
# - GoogleTest is built from Debian's sources in /usr/src/googletest.
# - Programs run under node through CMAKE_CROSSCOMPILING_EMULATOR (set in the preset), with the real
#   file system (NODERAWFS) and the process's environment, as tests expect of a program.

set(OMBREL_SQLITE OFF CACHE BOOL "" FORCE)
set(OMBREL_BENCH OFF CACHE BOOL "" FORCE)
set(OMBREL_FRONTEND OFF CACHE BOOL "" FORCE)

add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1)
include_directories(SYSTEM ${PROJECT_SOURCE_DIR}/cmake/web/include)

set(OMBREL_WEB_LINKS ${CMAKE_BINARY_DIR}/web-system-include)
file(MAKE_DIRECTORY ${OMBREL_WEB_LINKS})
foreach(header_dir nlohmann stb)
  if(NOT EXISTS /usr/include/${header_dir})
    message(FATAL_ERROR "web build: /usr/include/${header_dir} is missing (./scripts/install-deps.sh installs it)")
  endif()
  file(CREATE_LINK /usr/include/${header_dir} ${OMBREL_WEB_LINKS}/${header_dir} SYMBOLIC)
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES ${OMBREL_WEB_LINKS}
                      INTERFACE_INCLUDE_DIRECTORIES ${OMBREL_WEB_LINKS})
# Nothing of the game starts a thread in the web build; the library's locks are no-ops there.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# Programs meant for node: the host's files and environment.
add_library(ombrel_node_program INTERFACE)
target_link_options(ombrel_node_program INTERFACE -sNODERAWFS=1 -sEXIT_RUNTIME=1
                    "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/cmake/web/node-env.js")

if(OMBREL_TESTS)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  set(GTest_FOUND TRUE)
endif()
