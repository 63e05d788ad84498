#!/usr/bin/env bash
# Installs the Debian packages the game needs, with --test those its tests, benchmarks and tools need too, and with
# --economy what the economy report draws its charts with, with --web what the web build and its browser test need;
# only what is missing.
set -euo pipefail

packages=(
    g++ cmake make pkg-config git
    libbox2d-dev libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core nlohmann-json3-dev
)
if [ "${1:-}" = "--test" ]; then
    packages+=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool imagemagick clang-14 libclang-rt-14-dev
               mono-mcs mono-runtime libmono-system-runtime-serialization4.0-cil clang-format)
fi
if [ "${1:-}" = "--economy" ]; then
    packages+=(python3 python3-matplotlib)
fi
web=false
if [ "${1:-}" = "--web" ]; then
    web=true
    # The compiler, the source packages of the libraries (built for the web by scripts/build-web-deps.sh), the Ogg
    # encoder for the sounds, the icons' SVG renderer, and the browser of the page's test.
    packages+=(emscripten dpkg-dev vorbis-tools librsvg2-bin chromium fonts-dejavu-core libsdl2-dev libsdl2-image-dev
               libsdl2-ttf-dev libsdl2-mixer-dev libfreetype-dev libbox2d-dev nlohmann-json3-dev googletest)
    # Node's package manager comes with Debian's npm, or with a Node.js that brings its own.
    command -v npm >/dev/null || packages+=(npm)
fi

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

# `apt-get source` needs a source entry: one with the URIs and suites of the machine's own package entries.
add_source_entry() {
    local sources=(/etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources)
    if grep -qsE '^(deb-src|Types:.*deb-src)' "${sources[@]}"; then
        return 1
    fi
    echo "Adding a deb-src entry for the machine's package sources"
    {
        grep -hsE '^deb ' /etc/apt/sources.list /etc/apt/sources.list.d/*.list | sed 's/^deb /deb-src /'
    } | $sudo tee /etc/apt/sources.list.d/tumblo-src.list >/dev/null
    # deb822 entries: each stanza of Types: deb again as deb-src.
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        awk 'BEGIN { RS = ""; ORS = "\n\n" } /(^|\n)Types:[^\n]*deb/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' \
            "$file"
    done | $sudo tee /etc/apt/sources.list.d/tumblo-src.sources >/dev/null
    [ -s /etc/apt/sources.list.d/tumblo-src.list ] || $sudo rm -f /etc/apt/sources.list.d/tumblo-src.list
    [ -s /etc/apt/sources.list.d/tumblo-src.sources ] || $sudo rm -f /etc/apt/sources.list.d/tumblo-src.sources
    return 0
}

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
updated=false
if $web && add_source_entry; then
    $sudo apt-get update -qq
    updated=true
fi
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
$updated || $sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
