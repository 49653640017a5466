#!/usr/bin/env bash
# Installs what the web build needs and builds its libraries for WebAssembly. The compiler is
# Debian's emscripten; the libraries are Debian's own source packages (`apt-get source`), built with
# `emcmake cmake` and installed into build/web-deps/prefix, which the `web` preset searches. The
# header-only libraries come from the same Debian packages as the desktop build's (scripts/deps.sh).
# Idempotent: a library already built from the same source version and options is left alone.
#   scripts/web-deps.sh            everything the web build needs
#   scripts/web-deps.sh --browser  that, and the browser the web tests drive
set -euo pipefail
cd "$(dirname "$0")/.."

# fonttools cuts the page's font to the glyphs the game draws; brotli compresses the staged page.
PACKAGES=(emscripten dpkg-dev python3 fonttools brotli)
if [[ ${1:-} == --browser ]]; then
  PACKAGES+=(chromium chromium-driver)
  # A node.js from elsewhere brings its own npm, which Debian's npm package would clash with.
  command -v npm >/dev/null || PACKAGES+=(npm)
fi
# The source packages built for the web (fetch takes the newest version the archive can deliver).
SOURCES=(libsdl2 bullet zlib libsdl2-mixer)

root=$PWD/build/web-deps
src=$root/src
prefix=$root/prefix
jobs=$(nproc 2>/dev/null || echo 2)

SUDO=""
if [[ $(id -u) -ne 0 ]]; then
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive

./scripts/deps.sh

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

# apt-get source needs deb-src entries for the archive the packages come from; each deb822 file
# gets a twin listing the same archive's sources.
have_sources() {
  local name
  for name in "${SOURCES[@]}"; do
    # (not `| grep -q`: under pipefail its early exit fails apt-cache on a long answer)
    [[ -n $(apt-cache showsrc "$name" 2>/dev/null | sed -n 's/^Version: //p') ]] || return 1
  done
}
if ! have_sources; then
  echo "web-deps: adding source entries for the archive" >&2
  for list in /etc/apt/sources.list.d/*.sources; do
    [[ -e $list && $list != *-src.sources ]] || continue
    twin=${list%.sources}-src.sources
    sed 's/^Types: deb$/Types: deb-src/' "$list" | $SUDO tee "$twin" >/dev/null
  done
  if [[ -f /etc/apt/sources.list ]] && grep -q '^deb ' /etc/apt/sources.list; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list |
      $SUDO tee /etc/apt/sources.list.d/gemisles-src.list >/dev/null
  fi
  $SUDO apt-get update -qq
elif ((${#missing[@]} > 0)); then
  $SUDO apt-get update -qq
fi
if ((${#missing[@]} > 0)); then
  echo "web-deps: installing ${missing[*]}" >&2
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
have_sources || {
  echo "web-deps: the archive does not offer the sources of ${SOURCES[*]} (apt-cache showsrc)" >&2
  exit 1
}

# Fetches and unpacks source package $1 into $src/$1 (once per version), trying each version the
# archive lists: a mirror may miss the files of one.
fetch() {
  local name=$1 version dir
  mkdir -p "$src"
  for version in $(apt-cache showsrc "$name" | sed -n 's/^Version: //p' | sort -urV); do
    dir=$src/$name-${version#*:}
    if [[ -f $dir/.unpacked ]]; then
      echo "$dir"
      return
    fi
    rm -rf "$dir" "$src/download"
    mkdir -p "$src/download"
    if (cd "$src/download" && apt-get source --download-only -qq "$name=$version" >/dev/null 2>&1); then
      dpkg-source --no-check -x "$src/download"/*.dsc "$dir" >/dev/null
      rm -rf "$src/download"
      touch "$dir/.unpacked"
      echo "$dir"
      return
    fi
  done
  echo "web-deps: could not fetch the source of $name" >&2
  return 1
}

# Builds the CMake project in $2 (source package $1) for the web with options ${@:3} and installs
# it, once for each source version and set of options. With BUILD_ONLY (targets) and INSTALL_WITH
# (a function given the source and build folders) set, builds those targets alone and installs
# through that function.
build() {
  local name=$1 dir=$2 install=${INSTALL_WITH:-}
  shift 2
  local stamp
  stamp=$prefix/.built-$(basename "$dir")-$(echo "$*" | md5sum | cut -c1-8)
  [[ -f $stamp ]] && return
  echo "web-deps: building $(basename "$dir") for the web" >&2
  rm -rf "$root/build/$name"
  local log=$root/$name.log
  emcmake cmake -S "$dir" -B "$root/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$log" 2>&1 ||
    { tail -n 30 "$log" >&2; return 1; }
  if [[ -n $install ]]; then
    # shellcheck disable=SC2086 # a list of targets
    cmake --build "$root/build/$name" -j "$jobs" --target $BUILD_ONLY >>"$log" 2>&1 &&
      "$install" "$dir" "$root/build/$name" >>"$log" 2>&1 ||
      { tail -n 30 "$log" >&2; return 1; }
  else
    cmake --build "$root/build/$name" -j "$jobs" >>"$log" 2>&1 &&
      cmake --install "$root/build/$name" >>"$log" 2>&1 ||
      { tail -n 30 "$log" >&2; return 1; }
  fi
  touch "$stamp"
}

# Bullet's headers and the two libraries the engine links (collision only: contacts, sweeps, rays).
install_bullet() {
  local dir=$1 out=$2
  (cd "$dir/src" && find . -name '*.h' -exec install -D -m 644 {} "$prefix/include/bullet/{}" \;)
  install -m 644 "$out/src/BulletCollision/libBulletCollision.a" \
    "$out/src/LinearMath/libLinearMath.a" "$prefix/lib/"
}

# zlib's own configure script (its CMake file wants the Windows resources the Debian source drops).
build_zlib() {
  local dir=$1 stamp
  stamp=$prefix/.built-$(basename "$dir")
  [[ -f $stamp ]] && return
  echo "web-deps: building $(basename "$dir") for the web" >&2
  rm -rf "$root/build/zlib"
  cp -r "$dir" "$root/build/zlib"
  (cd "$root/build/zlib" && emconfigure ./configure --static --prefix="$prefix" &&
    emmake make -j "$jobs" libz.a && emmake make install) >"$root/zlib.log" 2>&1 ||
    { tail -n 30 "$root/zlib.log" >&2; return 1; }
  touch "$stamp"
}

mkdir -p "$prefix" "$root/build"
build_zlib "$(fetch zlib)"
build libsdl2 "$(fetch libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
BUILD_ONLY="BulletCollision LinearMath" INSTALL_WITH=install_bullet build bullet "$(fetch bullet)" \
  -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_CPU_DEMOS=OFF \
  -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF \
  -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_BULLET3=OFF
build libsdl2-mixer "$(fetch libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OGG=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_WAVE=ON \
  -DSDL2MIXER_VENDORED=OFF

# The header-only libraries, from the same Debian packages as the desktop build's, linked into a
# folder of their own that the web build searches: nothing else of /usr/include is seen.
headers=$prefix/include/debian
mkdir -p "$headers"
for dir in nlohmann glm spdlog fmt; do
  ln -sfn "/usr/include/$dir" "$headers/$dir"
done
# Debian's stb package ships its code as headers and a shared library built from them; the web
# build gets the same as a static library, built from the same headers.
if [[ ! -f $prefix/lib/libstb.a || /usr/include/stb/stb_truetype.h -nt $prefix/lib/libstb.a ]]; then
  echo "web-deps: building stb for the web" >&2
  mkdir -p "$root/build/stb"
  for lib in truetype image image_write; do
    name=$(tr '[:lower:]' '[:upper:]' <<<"$lib")
    printf '#define STB_%s_IMPLEMENTATION\n#include <stb_%s.h>\n' "$name" "$lib" >"$root/build/stb/$lib.c"
    emcc -O2 -I/usr/include/stb -c "$root/build/stb/$lib.c" -o "$root/build/stb/$lib.o"
  done
  emar rcs "$prefix/lib/libstb.a" "$root/build/stb"/*.o
fi
