#!/usr/bin/env bash
# Installs the Debian packages the game needs, with --test those its tests, benchmarks and tools need too, and with
# --economy what the economy report draws its charts with; only what is missing.
set -euo pipefail

packages=(
    g++ lld cmake make pkg-config git
    libbox2d-dev libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core nlohmann-json3-dev
)
if [ "${1:-}" = "--test" ]; then
    packages+=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool imagemagick clang-14 libclang-rt-14-dev
               mono-mcs mono-runtime libmono-system-runtime-serialization4.0-cil clang-format)
fi
if [ "${1:-}" = "--economy" ]; then
    packages+=(python3 python3-matplotlib)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
