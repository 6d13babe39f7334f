#!/bin/sh
# Installs the Debian packages the project needs, when any is missing.
# Quiet and quick when everything is there.
#   scripts/setup.sh          what building and running the programs needs
#   scripts/setup.sh --test   also the test tools (scripts/test.sh)
set -e

PACKAGES="cmake ninja-build g++ pkg-config libncurses-dev libzip-dev scdoc ccache"
if [ "$1" = "--test" ]; then
  # GoogleTest, the end-to-end tests' terminal emulator, the benchmarks,
  # the sanitizer runtime and clang (fuzzing), the export's checks
  # (dbfread, a fixed clock), the speed comparison, zip for installer fixtures.
  PACKAGES="$PACKAGES libgtest-dev libgmock-dev libbenchmark-dev libvterm-dev clang \
libclang-rt-dev python3 python3-dbfread faketime hyperfine zip"
fi

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0

echo "Installing:$missing"
SUDO=""
if [ "$(id -u)" != "0" ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q >/dev/null
# shellcheck disable=SC2086
$SUDO apt-get install -y -q --no-install-recommends $missing >/dev/null
