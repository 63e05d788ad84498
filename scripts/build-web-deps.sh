#!/usr/bin/env bash
# Builds the libraries of the web build (SDL2, SDL2_image, SDL2_ttf with FreeType, SDL2_mixer, Box2D, nlohmann-json
# and GoogleTest) with emscripten, as static libraries in one prefix, from Debian's own source packages: the versions
# of the desktop build's -dev packages. emscripten's ports would download their sources, which cannot be had here.
#
# The prefix is kept outside the clone, keyed by the versions and by this script, so that every later build on the
# machine reuses it: $TUMBLO_WEB_DEPS (default ~/.cache/tumblo-web-deps)/KEY. Prints the prefix as its last line.
#
#     scripts/build-web-deps.sh [JOBS]
set -euo pipefail

jobs="${1:-$(nproc)}"
here="$(cd "$(dirname "$0")" && pwd)"
home="${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}"
cache="${TUMBLO_WEB_DEPS:-${XDG_CACHE_HOME:-$home/.cache}/tumblo-web-deps}"
export NODE_PATH=/usr/share/nodejs # emcc finds Debian's acorn there

# Source package and version of each library, taken from the installed -dev package.
sources=()
for dev in libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libfreetype-dev libbox2d-dev \
    nlohmann-json3-dev googletest; do
    sources+=("$(dpkg-query -W -f='${source:Package}=${source:Version}' "$dev")")
done
emscripten_version="$(dpkg-query -W -f='${Version}' emscripten)"
key="$(printf '%s\n' "emscripten=$emscripten_version" "${sources[@]}" | cat - "$0" | sha256sum | cut -c1-16)"
prefix="$cache/$key"
mkdir -p "$cache"
# One build of a prefix at a time: another clone on the machine waits for it, then uses it.
exec 9>"$prefix.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

work="$(mktemp -d "$cache/work.XXXXXX")"
trap 'rm -rf "$work"' EXIT
rm -rf "$prefix"
mkdir -p "$prefix"
echo "Building the web libraries into $prefix (${sources[*]})" >&2
started=$SECONDS

cd "$work"
# googletest's source comes with its binary package, in /usr/src/googletest.
apt-get source -qq --only-source "${sources[@]:0:7}" >apt-source.log 2>&1 || {
    cat apt-source.log >&2
    exit 1
}
source_dir() { find "$work" -maxdepth 1 -type d -name "$1-[0-9]*" | head -1; }

# -O3: the start benchmark (make web-bench) showed the page's first frame about 25 ms later with the libraries at -Os,
# where the rasteriser and SDL's drawing run slower, and no gain from -msimd128.
release=(-DCMAKE_C_FLAGS_RELEASE="-O3 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O3 -DNDEBUG")
common=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "${release[@]}")
build() { # NAME SOURCE OPTIONS...
    local name="$1" src="$2"
    shift 2
    echo "  $name" >&2
    emcmake cmake -S "$src" -B "build-$name" "${common[@]}" "$@" >"$name.log" 2>&1 &&
        cmake --build "build-$name" -j "$jobs" >>"$name.log" 2>&1 &&
        cmake --install "build-$name" >>"$name.log" 2>&1 || {
        tail -40 "$name.log" >&2
        exit 1
    }
}

build sdl2 "$(source_dir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF
build freetype "$(source_dir freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build sdl2_image "$(source_dir libsdl2-image)" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF \
    -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
build sdl2_ttf "$(source_dir libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
# The mixer plays the frames the game decodes itself (engine/audio, with Debian's stb_vorbis): no decoders of its own.
build sdl2_mixer "$(source_dir libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON
build box2d "$(source_dir box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
build nlohmann_json "$(source_dir nlohmann-json3)" -DJSON_BuildTests=OFF -DJSON_Install=ON
# With the exceptions of the tests it runs (cmake/web.cmake): WebAssembly's own.
build googletest /usr/src/googletest -Dgtest_disable_pthreads=ON -DINSTALL_GTEST=ON -DCMAKE_CXX_FLAGS=-fwasm-exceptions

echo "${sources[*]} emscripten=$emscripten_version" >"$prefix/.complete"
echo "The web libraries took $((SECONDS - started)) s" >&2
echo "$prefix"
