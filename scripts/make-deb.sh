#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package from a clean copy of this tree into build/deb/: the .deb, its
# .changes and .buildinfo, then lintian on them, which must report no error and no warning.
# The copy holds the files git knows (with their changes, and new files not ignored), so no
# build tree or local file of the checkout reaches the package; outside git, the tree but
# build/. DEB_BUILD_OPTIONS passes through (nocheck: no tests); the build runs on every core
# unless it names its own parallel=N.
set -euo pipefail
cd "$(dirname "$0")/.."
out=build/deb
version=$(dpkg-parsechangelog --show-field Version)
source="$out/e7700-$version"

rm -rf "$out"
mkdir -p "$source"
if [[ $(git rev-parse --show-toplevel 2>/dev/null) == "$(pwd -P)" ]]; then
  git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do
      [[ -e $file || -L $file ]] && printf '%s\0' "$file"
    done |
    tar --null --files-from=- -cf - | tar -xf - -C "$source"
else
  tar --exclude=./build -cf - . | tar -xf - -C "$source"
fi

options=${DEB_BUILD_OPTIONS:-}
[[ $options == *parallel=* ]] || options="$options parallel=$(nproc)"
(cd "$source" && DEB_BUILD_OPTIONS="${options# }" dpkg-buildpackage -us -uc -b)
rm -rf "$source"

lintian --fail-on error,warning "$out"/e7700_"$version"_*.changes
echo "Built:" "$out"/e7700_"$version"_*.deb
