#!/usr/bin/env bash
# Installs what is missing, builds the default preset and runs every test under one Xvfb display.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ccache-env.sh
scripts/install-deps.sh
cmake --preset default
cmake --build --preset default
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset default "$@"
