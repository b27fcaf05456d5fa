#!/usr/bin/env bash
# Installs what is missing, builds and starts Quorvandel (arguments go to the program).
set -euo pipefail

# Files named relative to where the command was typed stay valid after the change of folder.
args=()
for arg in "$@"; do
    if [[ $arg != -* && -e $arg ]]; then
        arg=$(realpath "$arg")
    fi
    args+=("$arg")
done

cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
# With no file of its own, the program starts on the demo project.
if [[ ${#args[@]} -eq 0 ]]; then
    args=("build/InputFile/Демонстрация.kvb")
fi
exec build/quorvandel "${args[@]}"
