#!/usr/bin/env bash
# Builds Orin for the browser and serves it on this machine.
#
#   scripts/web.sh            installs what is missing, builds, serves on 127.0.0.1 and prints
#                             the address (Ctrl+C stops the server)
#   scripts/web.sh --build    the same without serving; prints the folder of the built page
#   scripts/web.sh --libs     only the C libraries (see below)
#   options: --port N (default 8080), --debug (no optimisation, assertions on)
#
# The C libraries the game links are built from their Debian source packages with Debian's
# emscripten, once per machine, into ~/.cache/orin-web/<package>-<version> (ORIN_WEB_CACHE
# moves it). The source packages come through a private apt folder, so the machine's apt
# setup is never touched. Several worktrees may run this at the same time: each library is
# built under a lock, into a temporary folder that is renamed into place when it is complete.
# The game itself builds incrementally into build-web/ of the worktree.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

mode=serve
port=8080
config=Release
while [ $# -gt 0 ]; do
  case "$1" in
    --build) mode=build ;;
    --libs) mode=libs ;;
    --port) port="$2"; shift ;;
    --debug) config=Debug ;;
    *) echo "usage: scripts/web.sh [--build|--libs] [--port N] [--debug]" >&2; exit 2 ;;
  esac
  shift
done

"$root/scripts/install-deps.sh" >&2

jobs="${ORIN_JOBS:-$(nproc)}"
cache="${ORIN_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/orin-web}"
mkdir -p "$cache/src"
# Debian's emscripten needs Debian's acorn for its optimiser.
export NODE_PATH=/usr/share/nodejs
# The recipe below is part of each library's key: a change here builds them again (one
# library's own number, recipe_<package>, builds just that one again).
recipe=1
recipe_freetype=3
recipe_libsdl2_image=2
log() { echo "web: $*" >&2; }

# --- Debian source packages through a private apt folder -------------------------------------
apt_dir="$cache/apt"
apt_opts=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt_dir"
          -o "Dir::State::Lists=$apt_dir/lists" -o Dir::Cache="$apt_dir/cache"
          -o Debug::NoDropPrivs=true -o APT::Sandbox::User=root)
apt_ready=0
apt_prepare() {
  [ "$apt_ready" = 1 ] && return
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  # Written aside and renamed into place: another worktree's build may be reading it just now
  # (a half-written file reads as "no deb-src URIs").
  cat > "$apt_dir/.src.sources.$$" <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  mv -f "$apt_dir/.src.sources.$$" "$apt_dir/src.sources"
  # The list is read once a day at most.
  if [ -z "$(find "$apt_dir/lists" -maxdepth 1 -name '*Sources*' -mtime -1 2>/dev/null)" ]; then
    flock "$apt_dir/.update-lock" apt-get "${apt_opts[@]}" update -qq >&2
  fi
  apt_ready=1
}

# The version of a source package, as the private list has it.
src_version() {
  apt_prepare
  apt-cache "${apt_opts[@]}" showsrc "$1" | awk '/^Version:/ {print $2; exit}'
}

# Unpacks source package $1 at version $2 into folder $3 (its tree, without Debian's patches
# applied: the upstream source as released).
src_unpack() {
  local pkg="$1" ver="$2" dest="$3" dl="$cache/src/$1-$2"
  (
    flock 9
    if [ ! -d "$dl" ]; then
      local tmp
      tmp="$(mktemp -d "$cache/src/.dl-$pkg-XXXXXX")"
      (cd "$tmp" && apt-get "${apt_opts[@]}" source --download-only -qq "$pkg=$ver" >&2)
      mv "$tmp" "$dl"
    fi
  ) 9>"$cache/src/.lock-$pkg"
  local dsc
  dsc="$(ls "$dl"/*.dsc | head -n1)"
  dpkg-source --no-check --skip-patches -x "$dsc" "$dest" >/dev/null
}

# --- the libraries ----------------------------------------------------------------------------
# prefix_of NAME: the cache folder of a built library (set by need).
declare -A prefix_of
prefixes=()

cmake_lib() {
  # cmake_lib SRC BUILD PREFIX [cmake options…]
  local src="$1" b="$2" p="$3"; shift 3
  emcmake cmake -S "$src" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$p" \
    -DCMAKE_INSTALL_LIBDIR=lib -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF \
    -DCMAKE_PREFIX_PATH="$(IFS=';'; echo "${prefixes[*]}")" \
    -DCMAKE_FIND_ROOT_PATH="$(IFS=';'; echo "${prefixes[*]}")" "$@" >&2 || return 1
  cmake --build "$b" -j "$jobs" >&2 || return 1
  DESTDIR="$stage" cmake --install "$b" >&2
}

build_zlib() {
  (cd "$1" && CHOST= emconfigure ./configure --static --prefix="$3" >&2 && emmake make -j "$jobs" libz.a >&2 &&
   emmake make install DESTDIR="$stage" >&2)
}
build_libpng1.6() {
  cmake_lib "$1" "$2" "$3" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_ROOT="${prefix_of[zlib]}" -DZLIB_INCLUDE_DIR="${prefix_of[zlib]}/include" -DZLIB_LIBRARY="${prefix_of[zlib]}/lib/libz.a"
}
build_freetype() {
  # The fonts are OpenType files read whole: no optional decoder but zlib (the one the game
  # links; freetype's own copy would clash with it). Only the modules that open and draw them
  # (CFF outlines in an SFNT, hinted by the CFF driver itself, drawn smooth or as a distance
  # field) are registered, so the other drivers and renderers stay out of the module.
  sed -i -E '/autofit|tt_driver|t1_driver|t1cid|pfr_driver|t42_driver|winfnt|pcf_driver|bdf_driver|raster1|bitmap_sdf|svg_renderer/d' \
    "$1/include/freetype/config/ftmodule.h" || return 1
  cmake_lib "$1" "$2" "$3" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
    -DZLIB_INCLUDE_DIR="${prefix_of[zlib]}/include" -DZLIB_LIBRARY="${prefix_of[zlib]}/lib/libz.a"
}
build_libsdl2() {
  cmake_lib "$1" "$2" "$3" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_THREADS=OFF -DSDL_TEST=OFF
}
# WebP for the browser's copies of the story pictures (tools/web/reencode.py): the decoder only.
build_libwebp() {
  cmake_lib "$1" "$2" "$3" -DWEBP_ENABLE_SIMD=OFF -DWEBP_USE_THREAD=OFF -DWEBP_BUILD_ANIM_UTILS=OFF \
    -DWEBP_BUILD_CWEBP=OFF -DWEBP_BUILD_DWEBP=OFF -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF \
    -DWEBP_BUILD_VWEBP=OFF -DWEBP_BUILD_WEBPINFO=OFF -DWEBP_BUILD_LIBWEBPMUX=OFF -DWEBP_BUILD_WEBPMUX=OFF \
    -DWEBP_BUILD_EXTRAS=OFF
}
build_libsdl2-image() {
  cmake_lib "$1" "$2" "$3" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=ON -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF \
    -Dwebp_INCLUDE_PATH="${prefix_of[libwebp]}/include" -Dwebp_LIBRARY="${prefix_of[libwebp]}/lib/libwebp.a" \
    -DSDL2_DIR="${prefix_of[libsdl2]}/lib/cmake/SDL2" -DPNG_PNG_INCLUDE_DIR="${prefix_of[libpng1.6]}/include" \
    -DPNG_LIBRARY="${prefix_of[libpng1.6]}/lib/libpng.a" -DZLIB_INCLUDE_DIR="${prefix_of[zlib]}/include" \
    -DZLIB_LIBRARY="${prefix_of[zlib]}/lib/libz.a"
}
build_libzip() {
  cmake_lib "$1" "$2" "$3" -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF -DENABLE_OPENSSL=OFF \
    -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_COMMONCRYPTO=OFF -DENABLE_WINDOWS_CRYPTO=OFF \
    -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF \
    -DHAVE_SIZEOF_OFF_T=TRUE -DSIZEOF_OFF_T=8 \
    -DZLIB_INCLUDE_DIR="${prefix_of[zlib]}/include" -DZLIB_LIBRARY="${prefix_of[zlib]}/lib/libz.a"
}
# The Xiph libraries (Ogg and Vorbis: every sound of the page is Ogg Vorbis) through their own
# configure scripts: CMake's type-size checks do not work with this emscripten. They configure
# as a cross build for wasm32 (their config.sub knows no "emscripten"), so nothing tries to run
# a test program.
autotools_lib() {
  # autotools_lib SRC BUILD PREFIX [configure options…]
  local src="$1" p="$3"; shift 3
  (cd "$src" && EM_PKG_CONFIG_PATH="$(printf '%s/lib/pkgconfig:' "${prefixes[@]}")" \
     CPPFLAGS="$(printf -- '-I%s/include ' "${prefixes[@]}")" LDFLAGS="$(printf -- '-L%s/lib ' "${prefixes[@]}")" \
     emconfigure ./configure --host=wasm32-unknown-linux-gnu --prefix="$p" --libdir="$p/lib" \
       --disable-shared --enable-static "$@" >&2 &&
   emmake make -j "$jobs" >&2 && emmake make install DESTDIR="$stage" >&2)
}
build_libogg() { autotools_lib "$1" "$2" "$3"; }
build_libvorbis() { autotools_lib "$1" "$2" "$3" --disable-docs --disable-examples --disable-oggtest; }
build_openssl() {
  # libcrypto alone, for AES and PBKDF2: no assembly, threads, sockets or loadable modules.
  # Configured straight with emcc (emconfigure's cross prefix would be put before it twice).
  (cd "$1" && env -u CROSS_COMPILE CC=emcc AR=emar RANLIB=emranlib ./Configure linux-generic32 no-asm \
      no-threads no-shared no-dso no-engine no-sock no-ui-console no-afalgeng no-async no-tests no-module \
      --prefix="$3" --libdir=lib --openssldir="$3/ssl" >&2 &&
   make -j "$jobs" CROSS_COMPILE= build_generated >&2 && make -j "$jobs" CROSS_COMPILE= libcrypto.a >&2 &&
   mkdir -p "$stage$3/lib" "$stage$3/include" && cp libcrypto.a "$stage$3/lib/" &&
   cp -r include/openssl "$stage$3/include/")
}
build_pugixml() { cmake_lib "$1" "$2" "$3" -DPUGIXML_BUILD_TESTS=OFF; }
build_fmtlib() { cmake_lib "$1" "$2" "$3" -DFMT_TEST=OFF -DFMT_DOC=OFF; }
build_spdlog() {
  cmake_lib "$1" "$2" "$3" -DSPDLOG_FMT_EXTERNAL=ON -DSPDLOG_BUILD_EXAMPLE=OFF -DSPDLOG_BUILD_TESTS=OFF \
    -DSPDLOG_BUILD_BENCH=OFF -DSPDLOG_NO_THREAD_ID=ON -Dfmt_DIR="${prefix_of[fmtlib]}/lib/cmake/fmt"
}
build_nlohmann-json3() { cmake_lib "$1" "$2" "$3" -DJSON_BuildTests=OFF -DJSON_Install=ON; }
build_googletest() { cmake_lib "$1" "$2" "$3" -Dgtest_disable_pthreads=ON -DINSTALL_GTEST=ON; }

# need PACKAGE: makes sure the library is in the cache, built by this recipe.
need() {
  local pkg="$1" ver key p
  ver="$(src_version "$pkg")"
  [ -n "$ver" ] || { log "no source package $pkg"; exit 1; }
  local own="recipe_${pkg//[-.]/_}"
  key="$pkg-${ver#*:}-r$recipe${!own:+.${!own}}"  # without the epoch: a colon would split search paths
  p="$cache/$key"
  if [ ! -d "$p" ]; then
    (
      flock 9
      [ -d "$p" ] && exit 0
      log "building $pkg $ver (once per machine)"
      local work started
      started=$(date +%s)
      work="$(mktemp -d "$cache/.build-$pkg-XXXXXX")"
      trap 'rm -rf "$work"' EXIT
      src_unpack "$pkg" "$ver" "$work/src"
      stage="$work/stage"
      "build_$pkg" "$work/src" "$work/build" "$p" > "$work/log" 2>&1 || {
        tail -n 40 "$work/log" >&2; log "building $pkg failed"; exit 1; }
      mv "$stage$p" "$p"
      log "built $pkg in $(( $(date +%s) - started )) s"
    ) 9>"$cache/.lock-$pkg"
  fi
  prefix_of[$pkg]="$p"
  prefixes+=("$p")
}

for pkg in zlib libpng1.6 freetype libsdl2 libwebp libsdl2-image libzip libogg libvorbis \
           openssl pugixml fmtlib spdlog nlohmann-json3 googletest; do
  need "$pkg"
done
[ "$mode" = libs ] && { printf '%s\n' "${prefixes[@]}"; exit 0; }

# --- the game ---------------------------------------------------------------------------------
build="$root/build-web"
prefix_list="$(IFS=';'; echo "${prefixes[*]}")"
pc_path="$(printf '%s/lib/pkgconfig:' "${prefixes[@]}")"
# Configured once; again when a library's cache folder changed (a new version or recipe).
if [ ! -f "$build/build.ninja" ] || [ "$(cat "$build/.libraries" 2>/dev/null)" != "$prefix_list" ]; then
  rm -f "$build/CMakeCache.txt"
  PKG_CONFIG_LIBDIR="${pc_path%:}" emcmake cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$config" \
    -DCMAKE_PREFIX_PATH="$prefix_list" -DCMAKE_FIND_ROOT_PATH="$prefix_list" -DORIN_BUILD_BENCH=OFF >&2
  echo "$prefix_list" > "$build/.libraries"
fi
PKG_CONFIG_LIBDIR="${pc_path%:}" cmake --build "$build" -j "$jobs" >&2
page="$build/web"
[ "$mode" = build ] && { echo "$page"; exit 0; }

echo "Orin in a browser: http://127.0.0.1:$port/"
# As a static host does: the files the build compressed go out compressed (tools/web/serve.py).
exec /usr/bin/python3 "$root/tools/web/serve.py" --port "$port" "$page"
