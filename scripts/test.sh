#!/bin/sh
# Sets up, builds and runs the whole test suite; ends with ctest's summary.
set -e
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh build
ctest --test-dir build --output-on-failure -j "$(nproc)"
