#!/usr/bin/env bash
# Builds the browser build's libraries from Debian's source packages with emscripten, statically,
# into build-web/deps/prefix-HASH, where HASH is taken from this recipe and the compiler's
# version: a changed recipe builds a new prefix, an unchanged one is reused at once.
# Prints the prefix on standard output; progress goes to build-web/deps/build.log.
set -Eeuo pipefail
cd "$(dirname "$0")/.."
root=$PWD
deps=$root/build-web/deps
mkdir -p "$deps"
export NODE_PATH=/usr/share/nodejs

hash=$( (cat "$0"; emcc --version | head -1) | sha256sum | cut -c1-16)
prefix=$deps/prefix-$hash
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

log=$deps/build.log
: >"$log"
jobs=${JOBS:-$(nproc)}
work=$deps/work-$hash
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix"
exec 3>&1 1>>"$log" 2>&1

# Debian's source packages through a private list, leaving the machine's own lists alone.
sources=$deps/apt
mkdir -p "$sources/lists/partial" "$sources/cache/archives/partial"
cat >"$sources/sources.list" <<'EOF'
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
EOF
apt_opts=(-o "Dir::Etc::sourcelist=$sources/sources.list" -o Dir::Etc::sourceparts=/dev/null
  -o "Dir::State::Lists=$sources/lists" -o "Dir::Cache=$sources/cache" -o APT::Sandbox::User=root)
fetch() { # NAME VERSION-GLOB: unpacks the source package into $work/NAME, patched
  local name=$1 dir=$deps/src/$1
  if ! ls "$dir"/*.dsc >/dev/null 2>&1; then
    [ -f "$sources/lists/.updated" ] || {
      apt-get "${apt_opts[@]}" update -qq
      touch "$sources/lists/.updated"
    }
    mkdir -p "$dir"
    (cd "$dir" && apt-get "${apt_opts[@]}" source --download-only -qq "$name")
  fi
  rm -rf "$work/$name"
  dpkg-source --no-check -x "$(ls "$dir"/*.dsc | head -1)" "$work/$name" >/dev/null
}

cmake_opts=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF
  "-DCMAKE_C_FLAGS=-O2 -sUSE_SDL=0" "-DCMAKE_CXX_FLAGS=-O2 -sUSE_SDL=0")
cmake_build() { # SOURCE-DIR OPTIONS...
  local src=$1
  shift
  emcmake cmake -S "$src" -B "$src/build-em" "${cmake_opts[@]}" "$@"
  cmake --build "$src/build-em" -j "$jobs"
  cmake --install "$src/build-em"
}

step() { echo "web-deps: $*" >&3; }
trap 'step "failed; see $log"' ERR

step "building SDL2, SDL2_image, FreeType, SDL2_ttf, SDL2_mixer, SQLite, libsodium (once)"

fetch libsdl2
fetch libsdl2-image
fetch freetype
fetch libsdl2-ttf
fetch libsdl2-mixer
fetch sqlite3
fetch libsodium

# libsodium and SQLite take host tools and no CMake: they run beside SDL2's long configure.
(
  cd "$work/libsodium"
  ./autogen.sh -s -f
  cp /usr/share/misc/config.guess /usr/share/misc/config.sub build-aux/ 2>/dev/null ||
    cp /usr/share/automake-*/config.{guess,sub} build-aux/
  emconfigure ./configure --host=wasm32-unknown-emscripten --prefix="$prefix" --disable-shared \
    --enable-static --without-pthreads --disable-ssp --disable-asm --enable-minimal=no \
    CFLAGS="-O2"
  emmake make -j "$jobs" install
) >"$work/libsodium.log" 2>&1 &
sodium=$!
(
  cd "$work/sqlite3"
  mkdir -p host && cd host
  ../configure --disable-tcl >/dev/null
  make sqlite3.c >/dev/null
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_FOREIGN_KEYS=0 \
    -c sqlite3.c -o sqlite3.o
  emar rcs libsqlite3.a sqlite3.o
  mkdir -p "$prefix/lib" "$prefix/include"
  cp libsqlite3.a "$prefix/lib/"
  cp sqlite3.h sqlite3ext.h "$prefix/include/"
) >"$work/sqlite3.log" 2>&1 &
sqlite=$!

cmake_build "$work/libsdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
cmake_build "$work/libsdl2-image" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=ON \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
cmake_build "$work/freetype" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_ZLIB=ON
cmake_build "$work/libsdl2-ttf" -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF
cmake_build "$work/libsdl2-mixer" -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_CMD=OFF

wait "$sqlite" || {
  step "SQLite failed; see $work/sqlite3.log"
  exit 1
}
wait "$sodium" || {
  step "libsodium failed; see $work/libsodium.log"
  exit 1
}

touch "$prefix/.complete"
rm -rf "$work"
# Older prefixes belong to older recipes.
for old in "$deps"/prefix-*; do [ "$old" = "$prefix" ] || rm -rf "$old"; done
exec 1>&3
echo "$prefix"
