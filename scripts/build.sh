#!/bin/sh
# Configures (once) and builds the project into build/ (or the folder given).
# ccache, when installed, keeps rebuilds of unchanged files cheap.
set -e
cd "$(dirname "$0")/.."
BUILD_DIR="${1:-build}"
shift 2>/dev/null || true
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  if command -v ccache >/dev/null 2>&1; then
    set -- -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache "$@"
  fi
  cmake -S . -B "$BUILD_DIR" -G Ninja "$@" >/dev/null
fi
cmake --build "$BUILD_DIR"
