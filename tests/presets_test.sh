#!/usr/bin/env bash
# CMakePresets.json holds the configure options, and only it. Every variable a configure preset
# sets is one the project declares: CMake only warns about a name it does not know, so a misspelt
# LW_SANITIZE would give a sanitizer build without the sanitizers, and its tests would pass. And the
# scripts, CI and the tests' scripts configure through a preset and set none of its variables
# themselves, so a build by hand with the same preset is the build they make.
# Usage: presets_test.sh SOURCE_ROOT BUILD_DIR
set -u
root=$1
build=$2
status=0
fail() {
  echo "$1"
  status=1
}

preset_variables=$(python3 -c '
import json, sys
presets = json.load(open(sys.argv[1]))["configurePresets"]
print("\n".join(sorted({name for preset in presets for name in preset.get("cacheVariables", {})})))
' "$root"/CMakePresets.json) || exit 1
# What the project declares: the build's cache, less what only a command line gave it.
declared=$(cmake -N -LA "$build" | sed -nE '/:UNINITIALIZED=/d; s/^([A-Za-z0-9_]+):[A-Z]+=.*/\1/p')
for name in $preset_variables; do
  grep -qx "$name" <<<"$declared" || fail "CMakePresets.json sets $name, which the project does not declare"
done

# Each command of a script that runs cmake or sets a variable, on one line (continued lines
# joined), comments left out.
commands() {
  sed -e ':a' -e '/\\$/N; s/\\\n//; ta' "$1" | grep -v '^[[:space:]]*#' | grep -E 'cmake|-D[A-Za-z_]'
}
scripts=$(cd "$root" && find scripts tests -name '*.sh' && echo .ci/run)
for script in $scripts; do
  while IFS= read -r line; do
    if grep -qE '(^|[^[:alnum:]_-])cmake[[:space:]].*[[:space:]]-([SB]|D[A-Za-z_])' <<<"$line" &&
      ! grep -q -- '--preset' <<<"$line"; then
      fail "$script configures without a preset: $line"
    fi
    for name in $(grep -oE -- '-D[A-Za-z0-9_]+' <<<"$line" | cut -c3-); do
      grep -qx "$name" <<<"$preset_variables" && fail "$script sets $name, which the presets set: $line"
    done
  done < <(commands "$root/$script")
done
exit $status
