#!/usr/bin/env bash
# Builds the page (the emulated PC and VORMEL in WebAssembly, with Debian's emscripten) into
# build-web/page and serves it on http://127.0.0.1:8080/.
#   scripts/web.sh [--port=N] [--build-only] [-DCMAKE_OPTION=VALUE ...]
# The page is plain files: any static web server can serve build-web/page.
set -euo pipefail
cd "$(dirname "$0")/.."
port=8080
serve=1
cmake_options=()
for argument in "$@"; do
  case "$argument" in
    --port=*) port=${argument#--port=} ;;
    --build-only) serve=0 ;;
    -D*) cmake_options+=("$argument") ;;
    *) echo "usage: scripts/web.sh [--port=N] [--build-only] [-DOPTION=VALUE ...]" >&2; exit 2 ;;
  esac
done
scripts/setup.sh --page
# Debian's emscripten finds the JavaScript parser its optimizer needs only here.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release ${cmake_options[@]+"${cmake_options[@]}"} >/dev/null
cmake --build build-web -j "$(nproc)"
if [ "$serve" = 1 ]; then
  echo "VORMEL: http://127.0.0.1:$port/ (Ctrl+C stops the server)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web/page
fi
