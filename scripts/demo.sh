#!/bin/sh
# Sets up, builds and starts the catalogue editor on a demo data root
# (made under the build tree when missing).
set -e
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh build
DEMO_ROOT="$(pwd)/build/demo"
if [ ! -f "$DEMO_ROOT/koraven.vnd" ]; then
  build/korv_demo_root "$DEMO_ROOT"
fi
export KORAVEN="$DEMO_ROOT"
exec build/korv_ed "$@"
