#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
#   scripts/setup.sh          the native build, its tests and the page's build and tests
#   scripts/setup.sh --page   only what building and serving the page needs
set -euo pipefail
cd "$(dirname "$0")/.."

page_packages=(cmake make emscripten python3)
if [ "${1:-}" = "--page" ]; then
  packages=("${page_packages[@]}")
else
  packages=(cmake g++ make pkg-config libsdl2-dev libpng-dev libgtest-dev libgmock-dev
            libbenchmark-dev python3 libgif-dev clang libclang-rt-dev xvfb xdotool
            "${page_packages[@]}" chromium)
fi
# Node.js may come from elsewhere than Debian (its npm with it): only a missing one is installed.
command -v node >/dev/null 2>&1 || packages+=(nodejs)
if [ "${1:-}" != "--page" ]; then
  command -v npm >/dev/null 2>&1 || packages+=(npm)
fi
missing=()
for package in "${packages[@]}"; do
  dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then sudo_cmd=(); else sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q "${missing[@]}"
fi
# The page's tests drive Chromium with puppeteer-core, from the npm registry.
if [ "${1:-}" != "--page" ] && [ ! -d tests/web/node_modules/puppeteer-core ]; then
  npm ci --prefix tests/web --no-audit --no-fund
fi
