#!/usr/bin/env bash
# Installs the Debian packages the game needs, with --test those its tests, benchmarks and tools need too, with
# --economy what the economy report draws its charts with, and with --web what the web build and its browser test
# need; only what is missing.
# apt's own output goes to a log (build/install-deps.log, or INSTALL_DEPS_LOG), shown only when a step fails.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
log=${INSTALL_DEPS_LOG:-$root/build/install-deps.log}
# For the installer's own tests: another apt-get, and packages to ask for beside the real ones.
apt_get=${INSTALL_DEPS_APT_GET:-apt-get}
read -r -a extra <<<"${INSTALL_DEPS_EXTRA:-}"

packages=(
    g++ lld cmake make pkg-config git
    libbox2d-dev libsdl2-dev libsdl2-image-dev libpng-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core
    nlohmann-json3-dev libstb-dev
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
    packages+=(emscripten dpkg-dev vorbis-tools librsvg2-bin chromium libfreetype-dev googletest)
    # Node's package manager comes with Debian's npm, or with a Node.js that brings its own.
    command -v npm >/dev/null || packages+=(npm)
fi
packages+=("${extra[@]}")

# `apt-get source` needs a source entry: one with the URIs and suites of the machine's own package entries.
needs_source_entry() {
    $web || return 1
    ! grep -qsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/*.list \
        /etc/apt/sources.list.d/*.sources
}
add_source_entry() {
    grep -hsE '^deb ' /etc/apt/sources.list /etc/apt/sources.list.d/*.list | sed 's/^deb /deb-src /' |
        "${sudo[@]}" tee /etc/apt/sources.list.d/tumblo-src.list >/dev/null
    # deb822 entries: each stanza of Types: deb again as deb-src.
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        awk 'BEGIN { RS = ""; ORS = "\n\n" } /(^|\n)Types:[^\n]*deb/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' \
            "$file"
    done | "${sudo[@]}" tee /etc/apt/sources.list.d/tumblo-src.sources >/dev/null
    [ -s /etc/apt/sources.list.d/tumblo-src.list ] || "${sudo[@]}" rm -f /etc/apt/sources.list.d/tumblo-src.list
    [ -s /etc/apt/sources.list.d/tumblo-src.sources ] || "${sudo[@]}" rm -f /etc/apt/sources.list.d/tumblo-src.sources
}

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
source_entry=false
needs_source_entry && source_entry=true
[ ${#missing[@]} -eq 0 ] && ! $source_entry && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
        echo "install-deps: these Debian packages are missing: ${missing[*]}; run this as root, or install sudo" >&2
        exit 1
    fi
    sudo=(sudo)
    # Asked here, on the terminal, before apt's output goes to the log.
    sudo -v
fi

mkdir -p "$(dirname "$log")"
: >"$log"

# One step: its line on the console, its output in the log; on a failure, the end of the log and exit status 1.
step() {
    local what=$1
    shift
    echo "  $what"
    if ! "$@" >>"$log" 2>&1; then
        echo "install-deps: $what failed; the end of $log:" >&2
        tail -n 30 "$log" >&2
        exit 1
    fi
}

if $source_entry; then
    echo "Adding a deb-src entry for the machine's package sources (apt's output goes to $log)"
    add_source_entry
    step "apt-get update" "${sudo[@]}" "$apt_get" update -q
    [ ${#missing[@]} -eq 0 ] && exit 0
fi
echo "Installing the missing Debian packages: ${missing[*]} (apt's output goes to $log)"
$source_entry || step "apt-get update" "${sudo[@]}" "$apt_get" update -q
step "apt-get install" "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive "$apt_get" install -y -q \
    --no-install-recommends "${missing[@]}"
echo "Installed."
