#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the database tests once on
# SQLite and once on a throwaway PostgreSQL server that this script starts and stops.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
cd build
../scripts/with-postgres.sh ctest --output-on-failure -j "$(nproc)" "$@"
