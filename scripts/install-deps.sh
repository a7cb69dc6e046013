#!/usr/bin/env bash
# Installs every Debian package that building, testing and running Orin needs.
# Run as root or with sudo on Debian 12. Downloads nothing but Debian packages.
set -euo pipefail

PACKAGES=(
  # build
  build-essential cmake ninja-build pkg-config ccache git
  # libraries
  libsdl2-dev libsdl2-image-dev libfreetype-dev libfontconfig-dev libvorbis-dev libogg-dev libsndfile1-dev
  libssl-dev zlib1g-dev libzip-dev nlohmann-json3-dev libpugixml-dev libspdlog-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth openssl python3 python3-cryptography
  # making and measuring sounds (sample sounds, the device check through SDL's disk driver)
  sox libsox-fmt-base
  # content tools: the music and sound-effect generators (tools/music, tools/sfx), the
  # picture generators (tools/portraits, tools/story_art, tools/title) and their checks
  python3-mido python3-numpy python3-scipy fluidsynth fluid-soundfont-gm musescore-general-soundfont
  librsvg2-bin imagemagick
  # the browser build's smaller copies of the pictures (tools/web/reencode.py) and its files
  # compressed for the download (tools/web/precompress.py)
  pngquant brotli
  # fuzzing
  clang-14 libclang-rt-14-dev
  # the browser build (scripts/web.sh): the compiler, its optimiser's parser, the Debian
  # source packages' unpacker, the font subsetter; the browser test's headless Chromium
  emscripten node-acorn dpkg-dev autoconf automake libtool python3-fonttools chromium chromium-driver python3-selenium python3-pil
  # run time: the CJK fonts every language of the game is drawn with
  fonts-noto-cjk
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
