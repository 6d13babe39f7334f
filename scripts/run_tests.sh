#!/bin/sh
# Runs the tests of a build folder with their output on failure, and ends
# with the names of the tests that failed, so a CI log shows them at the end.
#   scripts/run_tests.sh DIR [CTEST OPTIONS...]
cd "$(dirname "$0")/.."
BUILD_DIR="$1"
shift
failed="$BUILD_DIR/Testing/Temporary/LastTestsFailed.log"
rm -f "$failed"  # a list from an earlier run must not be shown as this one's
status=0
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)" "$@" || status=$?
if [ "$status" -ne 0 ]; then
  echo
  echo "Failed tests in $BUILD_DIR:"
  if [ -s "$failed" ]; then sed 's/^[0-9]*:/  /' "$failed"; else echo "  (ctest reported no names)"; fi
fi
exit "$status"
