#!/bin/sh
# Installs the Debian packages the project needs, when any is missing.
# Quiet and quick when everything is there.
#   scripts/setup.sh          what building and running the programs needs
#   scripts/setup.sh --test   also the test tools (scripts/test.sh)
#   scripts/setup.sh --package   also the packaging tools (scripts/package.sh)
set -e

PACKAGES="cmake ninja-build g++ pkg-config libncurses-dev libzip-dev scdoc ccache"
# The Debian package: dpkg-deb, dpkg-shlibdeps and its check.
PACKAGING="dpkg-dev lintian fakeroot"
if [ "$1" = "--package" ]; then
  PACKAGES="$PACKAGES $PACKAGING"
fi
if [ "$1" = "--test" ]; then
  # GoogleTest, the end-to-end tests' terminal emulator, the benchmarks,
  # the sanitizer runtime and clang (fuzzing), the export's checks
  # (dbfread, a fixed clock), the speed comparison, zip for installer fixtures.
  PACKAGES="$PACKAGES libgtest-dev libgmock-dev libbenchmark-dev libvterm-dev clang \
libclang-rt-dev python3 python3-dbfread faketime hyperfine zip $PACKAGING"
  # The package test, the check of the example units (systemd-analyze) and
  # of the manual pages (man -l); korvsales's web page in a real browser.
  PACKAGES="$PACKAGES systemd man-db chromium"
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
