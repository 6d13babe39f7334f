#!/bin/sh
# Sets up, builds and runs the whole test suite; ends with ctest's summary
# and, when tests failed, their names again.
#   scripts/test.sh [CMAKE OPTIONS...]   (CI passes -DKORV_WERROR=ON)
set -e
cd "$(dirname "$0")/.."
scripts/setup.sh --test
scripts/build.sh build -DKORV_TESTS=ON -DKORV_BENCH=ON "$@"
exec scripts/run_tests.sh build
