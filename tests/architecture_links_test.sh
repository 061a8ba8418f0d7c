#!/usr/bin/env bash
# The table of targets in docs/architecture.md names exactly the links CMake reports for the
# project's targets (cmake --graphviz), so neither can change without the other. In a row of
# several targets, NAME in the links stands for each target's name up to its first "_".
# Usage: architecture_links_test.sh SOURCE_ROOT
set -u
root=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The programs' build (the run preset), in the scratch folder.
(cd "$root" && cmake --preset run -B "$scratch"/build --graphviz="$scratch"/graph.dot) \
  >"$scratch"/configure.log 2>&1 || {
  cat "$scratch"/configure.log
  exit 1
}

# "TARGET -> LINKED" for every link of a project target (imported targets link to files).
sed -nE 's|^.*// ([A-Za-z0-9_]+) -> ([A-Za-z0-9_:]+)$|\1 -> \2|p' "$scratch"/graph.dot |
  sort -u >"$scratch"/built

# The same from the table's rows: | `TARGET`, ... | folder | LINKED, ... |
sed -nE '/^## Layers and targets/,/^## /{/^\| `/p}' "$root"/docs/architecture.md |
  while IFS='|' read -r _ targets _ links _; do
    for target in $(echo "$targets" | tr -d '`,'); do
      name=${target%%_*}
      [[ $links =~ "nothing but" ]] && continue
      for linked in $(echo "$links" | tr -d '`,'); do
        echo "$target -> ${linked//NAME/$name}"
      done
    done
  done | sort -u >"$scratch"/documented

if ! diff -u --label 'docs/architecture.md' --label 'cmake --graphviz' \
  "$scratch"/documented "$scratch"/built; then
  echo "docs/architecture.md's table of targets and the build's links differ (lines above)"
  exit 1
fi
