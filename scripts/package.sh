#!/usr/bin/env bash
# Installs what is missing, builds a release into build-package/ and makes the Debian package
# there (quorvandel_1.5_<arch>.deb); prints its path.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
BUILD_DIR=build-package BUILD_TYPE=Release scripts/build.sh -DQUORVANDEL_TESTS=OFF "$@"
(cd build-package && cpack -G DEB >/dev/null)
ls "$PWD"/build-package/quorvandel_*.deb
