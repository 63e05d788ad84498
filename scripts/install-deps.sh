#!/usr/bin/env bash
# Installs the Debian packages the game needs, with --test those its tests, benchmarks and tools need too, and with
# --economy what the economy report draws its charts with; only what is missing.
# apt's own output goes to a log (build/install-deps.log, or INSTALL_DEPS_LOG), shown only when a step fails.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
log=${INSTALL_DEPS_LOG:-$root/build/install-deps.log}
# For the installer's own tests: another apt-get, and packages to ask for beside the real ones.
apt_get=${INSTALL_DEPS_APT_GET:-apt-get}
read -r -a extra <<<"${INSTALL_DEPS_EXTRA:-}"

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
packages+=("${extra[@]}")

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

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
echo "Installing the missing Debian packages: ${missing[*]} (apt's output goes to $log)"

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

step "apt-get update" "${sudo[@]}" "$apt_get" update -q
step "apt-get install" "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive "$apt_get" install -y -q \
    --no-install-recommends "${missing[@]}"
echo "Installed."
