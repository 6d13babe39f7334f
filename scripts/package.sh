#!/bin/sh
# Builds the Debian package koraven_<version>_<arch>.deb from a Release build.
#   scripts/package.sh [--build-dir DIR] [--output DIR]
# Without --build-dir, configures and builds build-release/ (Release, the
# distribution's hardening flags, no tests). With it, packages that build
# folder as it is. The package lands in --output (default: the current folder).
set -e
cd "$(dirname "$0")/.."
BUILD_DIR=""
OUTPUT_DIR="."
while [ $# -gt 0 ]; do
  case "$1" in
    --build-dir) BUILD_DIR="$2"; shift 2 ;;
    --output) OUTPUT_DIR="$2"; shift 2 ;;
    -h|--help) sed -n '2,6s/^# \{0,1\}//p' "$0"; exit 0 ;;
    *) echo "package.sh: unknown argument '$1'" >&2; exit 2 ;;
  esac
done

if [ -z "$BUILD_DIR" ]; then
  BUILD_DIR=build-release
  scripts/setup.sh --package
  # The flags Debian builds its packages with: hardening, fortified calls.
  export DEB_BUILD_MAINT_OPTIONS="hardening=+all"
  CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  LDFLAGS="$(dpkg-buildflags --get LDFLAGS)" \
    scripts/build.sh "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DKORV_TESTS=OFF -DKORV_BENCH=OFF
fi
for tool in dpkg-deb dpkg-shlibdeps dpkg-architecture; do
  command -v "$tool" >/dev/null 2>&1 || { echo "package.sh: $tool is missing (Debian package dpkg-dev)" >&2; exit 1; }
done
[ -f "$BUILD_DIR/CMakeCache.txt" ] || { echo "package.sh: $BUILD_DIR is not a build folder" >&2; exit 1; }

VERSION="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD_DIR/CMakeCache.txt")-1"
ARCH="$(dpkg-architecture -qDEB_HOST_ARCH)"
mkdir -p "$OUTPUT_DIR"
OUTPUT_DIR="$(cd "$OUTPUT_DIR" && pwd)"

STAGE="$(mktemp -d)"
trap 'rm -rf "$STAGE"' EXIT
ROOT="$STAGE/root"
DESTDIR="$ROOT" cmake --install "$BUILD_DIR" --prefix /usr --strip >/dev/null

# Stripped as Debian strips: the compiler's notes go too.
for f in "$ROOT"/usr/bin/*; do
  [ -L "$f" ] || strip --remove-section=.comment --remove-section=.note "$f"
done

DOC="$ROOT/usr/share/doc/koraven"
# The licence is in the copyright file, in the form Debian reads.
rm -f "$DOC/LICENSE"
cp packaging/copyright "$DOC/copyright"
gzip -9n < packaging/changelog > "$DOC/changelog.Debian.gz"
# Manual pages gzipped; the second name's link follows its page.
for page in "$ROOT"/usr/share/man/man1/*.1 "$ROOT"/usr/share/man/man7/*.7; do
  if [ -L "$page" ]; then
    target="$(readlink "$page")"
    rm "$page"
    ln -s "$target.gz" "$page.gz"
  else
    gzip -9n "$page"
  fi
done
find "$ROOT" -type d -exec chmod 0755 {} +
find "$ROOT" -type f -exec chmod 0644 {} +
chmod 0755 "$ROOT"/usr/bin/*

# Dependencies from the libraries the programs link.
mkdir -p "$STAGE/debian" "$ROOT/DEBIAN"
printf 'Source: koraven\n\nPackage: koraven\nArchitecture: any\n' > "$STAGE/debian/control"
BINARIES=""
for f in "$ROOT"/usr/bin/*; do [ -L "$f" ] || BINARIES="$BINARIES $f"; done
# shellcheck disable=SC2086
DEPENDS="$(cd "$STAGE" && dpkg-shlibdeps -O $BINARIES 2>/dev/null | sed -n 's/^shlibs:Depends=//p')"
[ -n "$DEPENDS" ] || { echo "package.sh: dpkg-shlibdeps found no dependencies" >&2; exit 1; }
SIZE="$(du -sk --exclude=DEBIAN "$ROOT" | cut -f1)"
sed -e "s/@VERSION@/$VERSION/" -e "s/@ARCH@/$ARCH/" -e "s/@SIZE@/$SIZE/" -e "s/@DEPENDS@/$DEPENDS/" \
  packaging/control.in > "$ROOT/DEBIAN/control"
(cd "$ROOT" && find usr -type f -exec md5sum {} + | sort -k2) > "$ROOT/DEBIAN/md5sums"
chmod 0644 "$ROOT/DEBIAN/control" "$ROOT/DEBIAN/md5sums"

DEB="$OUTPUT_DIR/koraven_${VERSION}_${ARCH}.deb"
dpkg-deb --root-owner-group -Zxz --build "$ROOT" "$DEB" >/dev/null
echo "$DEB"
