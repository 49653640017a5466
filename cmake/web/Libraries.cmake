# The libraries of the browser's build, as the same targets the desktop build finds. Those with
# code were built for the web from Debian's source packages by scripts/web-deps.sh, into
# GEM_WEB_PREFIX; the header-only ones are Debian's own headers, linked into its include/debian.
set(GEM_WEB_PREFIX "${CMAKE_SOURCE_DIR}/build/web-deps/prefix"
    CACHE PATH "Where scripts/web-deps.sh installed the web build's libraries")
if(NOT EXISTS "${GEM_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "The web build's libraries are not in ${GEM_WEB_PREFIX}: "
                      "run scripts/web-deps.sh first (./run web does)")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${GEM_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${GEM_WEB_PREFIX}")

set(debian_headers "${GEM_WEB_PREFIX}/include/debian")
function(gem_header_library target)
  add_library(${target} INTERFACE IMPORTED)
  target_include_directories(${target} SYSTEM INTERFACE "${debian_headers}")
  if(ARGN)
    target_compile_definitions(${target} INTERFACE ${ARGN})
  endif()
endfunction()
gem_header_library(nlohmann_json::nlohmann_json)
gem_header_library(glm::glm)
gem_header_library(fmt::fmt FMT_HEADER_ONLY)
# Debian's spdlog is set to use the separate fmt library, here header-only as well.
gem_header_library(spdlog::spdlog SPDLOG_HEADER_ONLY)
target_link_libraries(spdlog::spdlog INTERFACE fmt::fmt)

find_package(ZLIB REQUIRED)

# This compiler's standard library has the coroutine support under std::experimental only.
add_compile_options(-isystem "${CMAKE_CURRENT_LIST_DIR}/compat"
                    -Wno-deprecated-experimental-coroutine)

# SDL from Debian's source, not the one the compiler's own folders offer (which it would download).
find_package(SDL2 REQUIRED CONFIG PATHS "${GEM_WEB_PREFIX}/lib/cmake/SDL2" NO_DEFAULT_PATH)

# Built static only, SDL2_mixer names its target by that; the engine links the plain name.
find_package(SDL2_mixer 2.6 REQUIRED)
if(NOT TARGET SDL2_mixer::SDL2_mixer)
  add_library(SDL2_mixer::SDL2_mixer INTERFACE IMPORTED)
  target_link_libraries(SDL2_mixer::SDL2_mixer INTERFACE SDL2_mixer::SDL2_mixer-static)
endif()

# The linker's JavaScript optimiser needs Debian's acorn, which a node from elsewhere on the PATH
# does not look for.
if(EXISTS /usr/share/nodejs/acorn)
  set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "env NODE_PATH=/usr/share/nodejs")
endif()

# The code reports bad scenes, saves and input by exceptions, which the web compiler leaves out
# unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
