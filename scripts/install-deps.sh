#!/usr/bin/env bash
# Installs the Debian packages Quorvandel needs, and only those that are missing.
#   scripts/install-deps.sh        build, run and test
#   scripts/install-deps.sh ci     also the sanitizer, fuzzing and benchmark tool chain
set -euo pipefail

packages=(
    cmake g++ make pkg-config python3
    qt6-base-dev qt6-base-dev-tools libgl-dev libquazip1-qt6-dev libpugixml-dev
    qt6-translations-l10n fonts-liberation adwaita-icon-theme
    cups printer-driver-cups-pdf poppler-utils
    desktop-file-utils appstream shared-mime-info libglib2.0-bin dpkg-dev file python3-docx
)
if [[ "${1:-}" == ci ]]; then
    packages+=(clang clang-format libclang-rt-14-dev libbenchmark-dev)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
