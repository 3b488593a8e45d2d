#!/usr/bin/env bash
# Installs what is missing, builds, writes the sample catalogue into the build's
# drive folder when it is not there yet, and starts the program.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

vexorin_install_missing
vexorin_build -DVEXORIN_TESTS=OFF -DVEXORIN_BENCH=OFF

data="$VEXORIN_BUILD/drive/C/Vexorin/DATA"
if [ ! -e "$data/PartsNo.MDB" ]; then
    mkdir -p "$data"
    "$VEXORIN_BUILD/bin/vexorin-catalog" sample "$data"
fi

# Without a display the program says so itself, and how to run it in a virtual X server.
exec "$VEXORIN_BUILD/bin/vexorin"
