#!/usr/bin/env bash
# Benchmarks the counter on two large generated shops, SQLite and PostgreSQL: installs what is
# missing, builds, makes the shops on first use (kept in $TOVREL_BENCH_DIR, by default
# ${XDG_CACHE_HOME:-~/.cache}/tovrel/bench; about 20 minutes and 6 GB), runs the suite on both and
# the desk's start-up on both, and writes bench/results.md.
# TOVREL_BENCH_ITERATIONS: timed runs of each single look-up (default 1000).
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)

scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target tovrel tovrel-admin tovrel-bench

bench="${TOVREL_BENCH_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/tovrel/bench}"
iterations="${TOVREL_BENCH_ITERATIONS:-1000}"
admin="$repo/build/bin/tovrel-admin"
results="$repo/bench/results.md"
mkdir -p "$bench"

# The ERP user that saves the benchmark's documents; its password is made once and kept here.
erp_user=ana
password_file="$bench/erp-password"
if [ ! -s "$password_file" ]; then
    (umask 077 && head -c 12 /dev/urandom | base64 >"$password_file")
fi
erp_password=$(cat "$password_file")

# A shop counts as made once its generation finished; a half-made one is made again, and so is
# one made by an earlier schema or generator (the "made" file holds the digest of their sources).
# Its ERP user gets the kept password (a shop made by hand comes with passwords of its own).
schema=$(cat erp/ErpSchema.cpp erp/DocumentPlates.cpp tools/DeskSchema.cpp tools/ShopDatabase.cpp \
    core/TextSearch.cpp tools/Shop*.cpp tools/BulkDocumentWriter.cpp | sha256sum | cut -d' ' -f1)
for engine in sqlite postgresql; do
    if [ -f "$bench/$engine/made" ] && [ "$(cat "$bench/$engine/made")" != "$schema" ]; then
        echo "The $engine shop was made by another schema or generator: it is made again."
        rm -f "$bench/$engine/made" "$bench/$engine/password-set"
    fi
done
generate() { # engine settings tovrel-admin's engine options...
    local engine=$1 settings=$2
    shift 2
    if [ ! -f "$bench/$engine/made" ]; then
        echo "Making the large $engine shop in $bench/$engine (progress below)..."
        # The operators' password fits the desk's confirmation box (8 characters); the benchmark
        # never confirms an operator, so it is not kept.
        TOVREL_ERP_PASSWORD="$erp_password" \
            TOVREL_OPERATOR_PASSWORD="$(head -c 6 /dev/urandom | base64)" \
            "$admin" generate "$@" --config "$settings" >"$bench/$engine/generate.out"
        echo "$schema" >"$bench/$engine/made"
        touch "$bench/$engine/password-set"
    fi
    if [ ! -f "$bench/$engine/password-set" ]; then
        echo "$erp_password" | "$admin" set-erp-password "$erp_user" --config "$settings" >/dev/null
        touch "$bench/$engine/password-set"
    fi
}

# The SQLite shop.
mkdir -p "$bench/sqlite"
if [ ! -f "$bench/sqlite/made" ]; then
    rm -f "$bench/sqlite/loja.db" "$bench/sqlite/loja.db-wal" "$bench/sqlite/loja.db-shm"
fi
generate sqlite "$bench/sqlite/loja.kvr" --sqlite "$bench/sqlite/loja.db"

# The PostgreSQL shop lives in a server of its own, with a private socket folder, started for
# the run and stopped afterwards. initdb and postgres refuse to run as root: then they run as
# the postgres user, on a folder that user can reach.
bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
if [ -z "$bindir" ]; then
    echo "PostgreSQL server binaries not found (install postgresql-15)." >&2
    exit 1
fi
as_server=()
if [ "$(id -u)" -eq 0 ]; then
    pg="${TOVREL_BENCH_PG_DIR:-/var/tmp/tovrel-bench-pg}"
    as_server=(runuser -u postgres --)
else
    pg="$bench/pg"
fi
mkdir -p "$pg/data" "$pg/sock" "$pg/log"
chmod 755 "$pg"
if [ "$(id -u)" -eq 0 ]; then
    chown postgres:postgres "$pg/data" "$pg/sock" "$pg/log"
fi
server_user=$(if [ "$(id -u)" -eq 0 ]; then echo postgres; else id -un; fi)
if [ ! -f "$pg/data/PG_VERSION" ]; then
    "${as_server[@]}" "$bindir/initdb" -D "$pg/data" -U "$server_user" --auth=trust \
        --encoding=UTF8 --locale=C >"$pg/log/initdb.log" 2>&1 ||
        { cat "$pg/log/initdb.log" >&2; exit 1; }
fi
# Only the socket, in a folder of its own: the port cannot clash with another server.
port=5432
started=0
mode=
# The shop is generated with commits not flushed (as the test command's throwaway server runs:
# a bulk load gains nothing from flushing); it is measured as a shop's server runs, every commit
# flushed to disk before it returns, so a document's save includes the WAL flush.
start_server() { # bulk | durable
    local flush="-c fsync=on -c synchronous_commit=on -c full_page_writes=on"
    if [ "$1" = bulk ]; then
        flush="-c fsync=off -c synchronous_commit=off -c full_page_writes=off"
    fi
    "${as_server[@]}" "$bindir/pg_ctl" -D "$pg/data" -l "$pg/log/server.log" -w -t 120 \
        -o "-k $pg/sock -p $port -c listen_addresses='' $flush -c max_connections=200" \
        start >/dev/null
    started=1
    mode=$1
}
stop_server() {
    if [ "$started" -eq 1 ]; then
        "${as_server[@]}" "$bindir/pg_ctl" -D "$pg/data" -m fast -w stop >/dev/null 2>&1 || true
        started=0
    fi
}
trap stop_server EXIT
if "${as_server[@]}" "$bindir/pg_ctl" -D "$pg/data" status >/dev/null 2>&1; then
    echo "A server is already running on $pg/data; stop it first (pg_ctl -D $pg/data stop)." >&2
    exit 1
fi
mkdir -p "$bench/postgresql"
if [ -f "$bench/postgresql/made" ]; then start_server durable; else start_server bulk; fi
if [ ! -f "$bench/postgresql/made" ]; then
    "${as_server[@]}" "$bindir/psql" -h "$pg/sock" -p "$port" -U "$server_user" -d postgres -q \
        -c "SET client_min_messages = warning" -c "DROP DATABASE IF EXISTS tovrel_bench WITH (FORCE)"
fi
generate postgresql "$bench/postgresql/loja.kvr" --postgresql --host "$pg/sock" --port "$port" \
    --database tovrel_bench --user "$server_user"
# A shop just made was written with flushing off: its files are made durable by a clean stop
# (a checkpoint), and the server starts again as a shop's server runs.
if [ "$mode" != durable ]; then
    stop_server
    start_server durable
fi

# The desk shows its window on the display when there is one, else off screen.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    export QT_QPA_PLATFORM=offscreen
fi
platform="${QT_QPA_PLATFORM:-the display}"

# Five starts of the desk; the first meets cold caches of its own files.
startup() { # settings
    local times=() rss=() line
    for _ in 1 2 3 4 5; do
        line=$(TOVREL_STARTUP_REPORT=$(date +%s%N) timeout 60 "$repo/build/bin/tovrel" "$1" \
            2>/dev/null | grep '^startup_ms=' || true)
        if [ -z "$line" ]; then
            echo "| main window shown | the desk did not show its window | |"
            return
        fi
        line=${line#startup_ms=}
        times+=("${line%% *}")
        rss+=("${line##*rss_kib=}")
    done
    local median most
    median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n 3p)
    most=$(printf '%s\n' "${rss[@]}" | sort -n | tail -n 1)
    echo "| main window shown (5 starts; target 1 s) | median $median ms (each: ${times[*]}) | resident $most KiB at most |"
}

# Other work on the machine shows in the tails: the results say how busy it was.
load=$(cut -d' ' -f1-3 /proc/loadavg)
tmp=$(mktemp -d)
trap 'stop_server; rm -rf "$tmp"' EXIT
for engine in sqlite postgresql; do
    echo "Benchmarking on $engine..."
    TOVREL_BENCH_ERP_PASSWORD="$erp_password" "$repo/build/bin/tovrel-bench" "$bench/$engine/loja.kvr" --iterations "$iterations" \
        --erp-user "$erp_user" >"$tmp/$engine.md"
    startup "$bench/$engine/loja.kvr" >"$tmp/$engine-startup.md"
done

{
    echo "# Benchmark results"
    echo
    echo "$(date -u '+%Y-%m-%d %H:%M UTC'), commit $(git rev-parse --short HEAD 2>/dev/null || echo '?');" \
        "$(nproc) cores ($(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')," \
        "$(free -g | awk '/^Mem:/ { print $2 }') GB memory); $iterations runs of each single look-up," \
        "a quarter of that of the heavier ones; the desk's window on $platform;" \
        "load average when the run began: $load."
    echo "Times in microseconds: median, 99th percentile and maximum; \"bare\" is the same statements" \
        "with the same values through the engine's C API; ours/bare compares the medians."
    for engine in sqlite postgresql; do
        echo
        echo "## $engine"
        echo
        cat "$tmp/$engine.md"
        echo
        echo "| desk start-up | time | memory |"
        echo "|---|---|---|"
        cat "$tmp/$engine-startup.md"
    done
} >"$results"
echo "Results: $results"
