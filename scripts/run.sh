#!/usr/bin/env bash
# Installs what is missing, builds the desk and starts it on the demo shop. The first run makes
# the shop (SQLite, in ${XDG_DATA_HOME:-~/.local/share}/tovrel/demo, or $TOVREL_SHOP) with a
# password generated for each of its operators and ERP users, kept beside it readable by the
# user only; later runs reuse it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"

shop="${TOVREL_SHOP:-${XDG_DATA_HOME:-$HOME/.local/share}/tovrel/demo}"
config="$shop/kvrParlatioVt.kvr"
passwords="$shop/passwords.txt"
# Where the desk looks when it is started without a settings file.
default="${XDG_CONFIG_HOME:-$HOME/.config}/Kavrin/kvrParlatioVt.kvr"

if [ ! -f "$config" ]; then
    mkdir -p "$shop"
    echo "Making the demo shop in $shop (about a minute)..."
    # The passwords are generated, whatever the environment says, and go to a file of the
    # user's only; tovrel-admin removes a shop it could not finish.
    if ! (umask 077 && env -u TOVREL_OPERATOR_PASSWORD -u TOVREL_ERP_PASSWORD \
        build/bin/tovrel-admin demo --sqlite "$shop/loja.db" --config "$config" \
        >"$passwords.new"); then
        rm -f "$passwords.new"
        exit 1
    fi
    mv "$passwords.new" "$passwords"
fi
if [ ! -e "$default" ]; then
    mkdir -p "$(dirname "$default")"
    install -m 600 "$config" "$default"
    echo "The desk's settings file $default names the demo shop."
fi
echo "Operators' and ERP users' passwords of the demo shop: $passwords"

# The desk's own settings file when it names the demo shop; the demo's file otherwise, so that a
# settings file the user already had is left as it was.
if cmp -s "$config" "$default"; then
    exec build/bin/tovrel
fi
exec build/bin/tovrel "$config"
