#!/usr/bin/env bash
# Installs what is missing, builds the desk and starts it on the embedded demo shop, which is
# made on the first run (SQLite, under ~/.local/share/tovrel/demo, or $TOVREL_SHOP).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"

shop="${TOVREL_SHOP:-${XDG_DATA_HOME:-$HOME/.local/share}/tovrel/demo}"
config="$shop/kvrParlatioVt.kvr"
if [ ! -f "$config" ]; then
    mkdir -p "$shop"
    build/bin/tovrel-admin create --sqlite "$shop/loja.db" --config "$config"
fi
exec build/bin/tovrel "$config"
