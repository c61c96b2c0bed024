#!/usr/bin/env bash
# Runs a command beside a throwaway PostgreSQL server: a private data folder, socket folder and
# port, trust authentication on the socket only, stopped and removed afterwards.
# The command sees TOVREL_TEST_PG_HOST (the socket folder), TOVREL_TEST_PG_PORT and
# TOVREL_TEST_PG_USER. When TOVREL_TEST_PG_HOST is already set, the command runs against that server.
set -euo pipefail

if [ -n "${TOVREL_TEST_PG_HOST:-}" ]; then
    exec "$@"
fi

bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
if [ -z "$bindir" ]; then
    echo "PostgreSQL server binaries not found (install postgresql-15)." >&2
    exit 1
fi

root=$(mktemp -d /tmp/tovrel-pg.XXXXXX)
chmod 755 "$root"
data="$root/data"
sock="$root/sock"
logdir="$root/log"
mkdir -p "$data" "$sock" "$logdir"

# initdb and postgres refuse to run as root: run them as the postgres user then.
as_server=()
if [ "$(id -u)" -eq 0 ]; then
    chown postgres:postgres "$data" "$sock" "$logdir"
    as_server=(runuser -u postgres --)
fi
server_user=$(if [ "$(id -u)" -eq 0 ]; then echo postgres; else id -un; fi)

# A free port in the private range, tried until the server starts.
port=$((20000 + RANDOM % 20000))

cleanup() {
    "${as_server[@]}" "$bindir/pg_ctl" -D "$data" -m immediate stop >/dev/null 2>&1 || true
    rm -rf "$root"
}
trap cleanup EXIT

"${as_server[@]}" "$bindir/initdb" -D "$data" -U "$server_user" --auth=trust \
    --encoding=UTF8 --locale=C >"$root/initdb.log" 2>&1 || { cat "$root/initdb.log" >&2; exit 1; }

started=0
for attempt in 1 2 3 4 5; do
    if "${as_server[@]}" "$bindir/pg_ctl" -D "$data" -l "$logdir/server.log" -w -t 60 \
        -o "-k $sock -p $port -c listen_addresses='' -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200" \
        start >/dev/null 2>&1; then
        started=1
        break
    fi
    port=$((20000 + RANDOM % 20000))
done
if [ "$started" -ne 1 ]; then
    cat "$logdir/server.log" >&2 || true
    echo "The throwaway PostgreSQL server did not start." >&2
    exit 1
fi

export TOVREL_TEST_PG_HOST="$sock"
export TOVREL_TEST_PG_PORT="$port"
export TOVREL_TEST_PG_USER="$server_user"
"$@"
