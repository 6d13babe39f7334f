#!/bin/sh
# Sets up, builds and starts the catalogue editor on a demo data root
# (made under the build tree when missing). Builds only what it runs, and
# korvsales for the demo's sales.
set -e
cd "$(dirname "$0")/.."
scripts/setup.sh
if [ -f build/build.ninja ]; then
  KORV_TARGETS="korv_ed korv_demo_root korvsales" scripts/build.sh build
else
  # A first build for the demo alone needs none of the test tools.
  KORV_TARGETS="korv_ed korv_demo_root korvsales" scripts/build.sh build -DKORV_TESTS=OFF -DKORV_BENCH=OFF
fi
DEMO_ROOT="$(pwd)/build/demo"
if [ ! -f "$DEMO_ROOT/koraven.vnd" ]; then
  build/korv_demo_root "$DEMO_ROOT"
fi
export KORAVEN="$DEMO_ROOT"
exec build/korv_ed "$@"
