# Libraries of the web build. SLIDEHAUL_WEB_PREFIX is the prefix that
# scripts/build-web-deps filled (SDL2, SDL2_mixer, Bullet, SQLite, Dear ImGui,
# mbed TLS); the header-only libraries (nlohmann-json, CLI11, stb) come from
# the system's include directory, each through a folder of its own so the
# host's C library headers stay out of the compile.
if(NOT SLIDEHAUL_WEB_PREFIX OR NOT EXISTS ${SLIDEHAUL_WEB_PREFIX}/.complete)
  message(FATAL_ERROR "SLIDEHAUL_WEB_PREFIX must name a prefix made by scripts/build-web-deps")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${SLIDEHAUL_WEB_PREFIX})
set(ENV{PKG_CONFIG_LIBDIR} ${SLIDEHAUL_WEB_PREFIX}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

set(web_headers ${CMAKE_BINARY_DIR}/header-only)
foreach(pair "nlohmann;/usr/include/nlohmann" "CLI;/usr/include/CLI" "stb;/usr/include/stb")
  list(GET pair 0 name)
  list(GET pair 1 source)
  if(NOT EXISTS ${source})
    message(FATAL_ERROR "${source} is missing: run scripts/install-deps")
  endif()
  file(MAKE_DIRECTORY ${web_headers}/${name})
  file(CREATE_LINK ${source} ${web_headers}/${name}/${name} SYMBOLIC)
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${web_headers}/nlohmann)
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${web_headers}/CLI)
set(SLIDEHAUL_WEB_STB_DIR ${web_headers}/stb/stb)

# The code throws and catches exceptions (cipher errors, bad content).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
