#!/usr/bin/env bash
# Builds the Debian package ledgerwright_VERSION_ARCH.deb in build-deb/ with Debian's compiler and
# linker flags, and checks it with lintian when lintian is installed. Prints the package's path.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh package >&2
# Hardening (fortify, stack protector, relro, bindnow) as Debian builds its packages.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
export CXXFLAGS LDFLAGS
cmake --preset package >&2
cmake --build --preset package -j "$(nproc)" >&2
rm -f build-deb/*.deb
(cd build-deb && cpack -G DEB >&2)
deb=$(ls build-deb/*.deb)
if command -v lintian >/dev/null; then
  lintian --fail-on error --info "$deb" >&2
fi
echo "$deb"
