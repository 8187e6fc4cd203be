#!/usr/bin/env bash
# Configures and builds one build tree: scripts/build.sh DIR [cmake options...]
# The build type is the one given (-DCMAKE_BUILD_TYPE=... or the CMAKE_BUILD_TYPE environment
# variable), else the one the tree already has, else RelWithDebInfo.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$1
shift
cmake -S . -B "$dir" "$@" >/dev/null
cmake --build "$dir" -j "$(nproc)"
