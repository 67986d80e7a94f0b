#!/usr/bin/env bash
# Fails when a C++ file of the project is not formatted as .clang-format says, and names it.
# To format them all: tools/check_format.sh --fix
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  list() { git ls-files -z '*.cpp' '*.h' '*.inc'; }
else
  list() { find . \( -path ./.git -o -path './build*' \) -prune -o \
                \( -name '*.cpp' -o -name '*.h' -o -name '*.inc' \) -print0; }
fi
if [ "${1:-}" = --fix ]; then
  list | xargs -0 clang-format -i
else
  list | xargs -0 clang-format --dry-run --Werror
fi
