#!/bin/sh
# Builds the Debian package of this checkout: build-deb/senvaro_VERSION_ARCH.deb, checked with
# lintian. The build runs on a copy of the checkout's files in build-deb/ (what git tracks or
# would track: build folders and other ignored files stay out), so the checkout is left as it is.
# Usage: scripts/build-deb.sh
set -eu
. "$(dirname -- "$0")/common.sh"

install_deps --package

version=$(sed -n 's/^project(Senvaro VERSION \([0-9.]*\).*/\1/p' "$ROOT/CMakeLists.txt")
out="$ROOT/build-deb"
tree="$out/senvaro-$version"
step "Copying the source to $tree"
rm -rf "$out"
mkdir -p "$tree"
# Files deleted but not yet committed are still listed; they are skipped.
(cd "$ROOT" && git ls-files -z --cached --others --exclude-standard |
    xargs -0 sh -c 'for f; do if [ -e "$f" ]; then cp --parents -t "$0" "$f"; fi; done' "$tree")

step "Building the package with $JOBS jobs (dpkg-buildpackage)"
(cd "$tree" && DEB_BUILD_OPTIONS="parallel=$JOBS ${DEB_BUILD_OPTIONS:-}" dpkg-buildpackage -us -uc)

step "Checking the package with lintian"
lintian --fail-on error --display-info "$out"/senvaro_"$version"_*.changes

deb=$(ls "$out"/senvaro_"$version"_*.deb)
step "Built $deb"
echo "Install it with:  sudo apt-get install $deb"
