#!/usr/bin/env bash
# Fails when a C++ source of the project is not formatted as .clang-format says (checked in
# a git checkout, where the project's own files are known).
set -euo pipefail
cd "$(dirname "$0")/.."
if ! git rev-parse --is-inside-work-tree > /dev/null 2>&1; then
  echo "Format check skipped: not a git checkout."
  exit 0
fi
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
