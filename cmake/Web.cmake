# The browser build's libraries: each built from its Debian source package by scripts/web.sh
# into a cache folder of its own, all of them on CMAKE_PREFIX_PATH. The targets carry the same
# names as the desktop's, so the engine and the game link them the same way.
include(GNUInstallDirs)

function(orin_web_library target header)
  cmake_parse_arguments(ARG "" "" "LIBS;INCLUDE_SUFFIX;DEPS" ${ARGN})
  find_path(${target}_INCLUDE ${header} PATH_SUFFIXES ${ARG_INCLUDE_SUFFIX} REQUIRED)
  set(files)
  foreach(lib IN LISTS ARG_LIBS)
    find_library(${target}_${lib}_LIB NAMES ${lib} REQUIRED)
    list(APPEND files ${${target}_${lib}_LIB})
  endforeach()
  set(includes ${${target}_INCLUDE})
  if(ARG_INCLUDE_SUFFIX)
    # The sources include such headers both ways (<SDL.h> and <SDL2/SDL.h>): both folders.
    get_filename_component(parent ${${target}_INCLUDE} DIRECTORY)
    list(APPEND includes ${parent})
  endif()
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${includes}"
    INTERFACE_LINK_LIBRARIES "${files};${ARG_DEPS}")
endfunction()

orin_web_library(ZLIB::ZLIB zlib.h LIBS z)
orin_web_library(web_png png.h LIBS png16 png DEPS ZLIB::ZLIB)
orin_web_library(SDL2::SDL2 SDL.h INCLUDE_SUFFIX SDL2 LIBS SDL2)
orin_web_library(web_webp webp/decode.h LIBS webpdecoder)
orin_web_library(PkgConfig::SDL2_IMAGE SDL_image.h INCLUDE_SUFFIX SDL2 LIBS SDL2_image DEPS web_png web_webp SDL2::SDL2)
orin_web_library(Freetype::Freetype ft2build.h INCLUDE_SUFFIX freetype2 LIBS freetype)
add_library(PkgConfig::FONTCONFIG INTERFACE IMPORTED GLOBAL)  # none on the web: the fonts are shipped
orin_web_library(web_ogg ogg/ogg.h LIBS ogg)
orin_web_library(web_vorbis vorbis/codec.h LIBS vorbis DEPS web_ogg)
orin_web_library(PkgConfig::VORBISFILE vorbis/vorbisfile.h LIBS vorbisfile DEPS web_vorbis)
orin_web_library(PkgConfig::VORBISENC vorbis/vorbisenc.h LIBS vorbisenc DEPS web_vorbis)
orin_web_library(OpenSSL::Crypto openssl/evp.h LIBS crypto)
orin_web_library(PkgConfig::LIBZIP zip.h LIBS zip DEPS ZLIB::ZLIB)
find_package(nlohmann_json 3 REQUIRED)
find_package(pugixml REQUIRED)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
# One thread: the pool runs on the main loop (the libraries' own configs may have made the target).
if(NOT TARGET Threads::Threads)
  add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
endif()
if(ORIN_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()

# Optimised for size (the module is the largest part of the first download: 6.62 MB at -O2,
# 6.16 MB at -Oz, the same at -Os), not -O3: clang 14's coroutine passes at -O3 break the
# story's coroutines here.
set(CMAKE_CXX_FLAGS_RELEASE "-Oz -DNDEBUG" CACHE STRING "" FORCE)
set(CMAKE_C_FLAGS_RELEASE "-Oz -DNDEBUG" CACHE STRING "" FORCE)
# C++ exceptions carry errors through the engine and the game as on the desktop. A coroutine
# that hands over to the next (symmetric transfer) is a tail call: WebAssembly's tail calls
# (every current browser; Node 20) keep such chains from growing the stack. Those are the
# coroutines' own must-tail calls; every other tail call stays an ordinary call. Clang 14
# turns a call that passes on a by-value aggregate (a Color, a shared_ptr, which this C++
# library passes as a trivial ABI type) into a tail call after copying the argument into the
# caller's own stack frame, which the tail call has already given back: the callee's frame
# lands on the copy and overwrites it (the story's talk system did exactly that, through the
# thunk of its interface, and freed a shared_ptr it never held).
add_compile_options(-fexceptions -mtail-call -fno-optimize-sibling-calls -Wno-deprecated-experimental-coroutine)
add_link_options(-mtail-call -fexceptions -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=8388608)
# Programs run at build time or as tests (the table maker, the bundle packer, the stored-format
# tests) run under Node with the real file system. They link the engine's asset packs, whose
# download path needs the fetch library linked even where nothing is fetched.
set(ORIN_WEB_NODE_LINK -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1 -sFETCH=1
  --pre-js ${PROJECT_SOURCE_DIR}/tests/web/node_pre.js)
# Node runs them; its fetch would take the .wasm beside a program for a URL.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/node --no-experimental-fetch)
# What this emscripten's C++ library lacks of C++20, in the names the sources use.
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/src/engine/platform/web-include)
