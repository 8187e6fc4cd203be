#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program in a window.
# Options are handed on: host options (--help lists them) and the program's own.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build" -DVORMEL_TESTS=OFF -DVORMEL_BENCH=OFF
exec "$root/build/vormel" "$@"
