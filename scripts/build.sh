#!/bin/sh
# Configures and builds the project into build/ (or the folder given).
#   scripts/build.sh [DIR] [CMAKE OPTIONS...]
# The folder is configured when it is new, and again whenever options are
# given. KORV_TARGETS (a list of targets) builds only those.
# ccache, when installed, keeps rebuilds of unchanged files cheap.
set -e
cd "$(dirname "$0")/.."
BUILD_DIR="${1:-build}"
if [ $# -gt 0 ]; then shift; fi
if [ ! -f "$BUILD_DIR/build.ninja" ] || [ $# -gt 0 ]; then
  if [ ! -f "$BUILD_DIR/build.ninja" ] && command -v ccache >/dev/null 2>&1; then
    set -- -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache "$@"
  fi
  cmake -S . -B "$BUILD_DIR" -G Ninja "$@" >/dev/null
fi
if [ -n "$KORV_TARGETS" ]; then
  # shellcheck disable=SC2086
  cmake --build "$BUILD_DIR" --target $KORV_TARGETS
else
  cmake --build "$BUILD_DIR"
fi
