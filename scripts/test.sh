#!/usr/bin/env bash
# Installs what is missing, builds and runs every test (arguments go to CMake).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/start-printing.sh
scripts/build.sh "$@"
ctest --test-dir build --output-on-failure --parallel "$(nproc)"
