#!/usr/bin/env bash
# Builds the project and runs every test: ./scripts/test.sh
# Installs missing Debian packages when run as root; otherwise says what to install.
set -euo pipefail

cd "$(dirname "$0")/.."

./scripts/setup.sh

# At most 8 parallel jobs; fewer on smaller machines.
jobs=$(nproc 2>/dev/null || echo 2)
if ((jobs > 8)); then jobs=8; fi

cmake --preset default
cmake --build --preset default -j "$jobs"
ctest --preset default -j "$jobs"
