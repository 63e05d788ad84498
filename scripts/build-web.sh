#!/usr/bin/env bash
# Builds the game as a web page, a folder of static files: OUT/page (index.html, the game's .js, .wasm and .data,
# the service worker, the manifest and its icons). Serve it on 127.0.0.1 for a look, or copy it to a static HTTPS host.
#
#     scripts/build-web.sh OUT [JOBS]
set -euo pipefail

out="$1"
jobs="${2:-$(nproc)}"
root="$(cd "$(dirname "$0")/.." && pwd)"
export NODE_PATH=/usr/share/nodejs # emcc finds Debian's acorn there

prefix="$("$root/scripts/build-web-deps.sh" "$jobs" | tail -1)"
# With the tests, so that the same build makes the test programs that run under node (make web-test).
emcmake cmake -S "$root" -B "$out" -DCMAKE_BUILD_TYPE=Release -DTUMBLO_WEB_PREFIX="$prefix" -DTUMBLO_TESTS=ON \
    -DTUMBLO_BENCH=OFF -DTUMBLO_WERROR=ON ${CMAKE_FLAGS:-} >/dev/null
cmake --build "$out" -j "$jobs" --target tumblo

page="$out/page"
rm -rf "$page"
mkdir -p "$page"
cp "$root"/web/index.html "$root"/web/page.js "$out"/apps/tumblo/tumblo.{js,wasm,data} "$page/"
"$root/scripts/web-icons.sh" "$root/content/art" "$page"
cp "$root/web/manifest.webmanifest" "$page/"

# The service worker keeps every file of this build under a name of its own: a new build is a new cache.
files=(./ $(cd "$page" && ls))
version="$(cd "$page" && cat "${files[@]:1}" | sha256sum | cut -c1-12)"
list="$(printf "'%s', " "${files[@]}")"
sed -e "s|@VERSION@|$version|" -e "s|@FILES@|${list%, }|" "$root/web/sw.js" >"$page/sw.js"

echo "The page is in $page (version $version):"
(cd "$page" && for f in *; do printf '  %-22s %9d bytes, %9d gzipped\n' "$f" "$(stat -c %s "$f")" "$(gzip -9c "$f" | wc -c)"; done)
echo "  in all: $(cat "$page"/* | wc -c) bytes, $(for f in "$page"/*; do gzip -9c "$f"; done | wc -c) gzipped"
