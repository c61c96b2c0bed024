#!/usr/bin/env bash
# Starts a private X server with a window manager, for trying the desk by hand or by xdotool:
#   scripts/x-session.sh :9      then   DISPLAY=:9 QT_QPA_PLATFORM=xcb scripts/run.sh
# Installs Xvfb, openbox, xdotool and ImageMagick's import when they are missing. The server
# and the window manager run until they are killed (the pids are printed).
set -euo pipefail
display="${1:-:9}"
size="${X_SESSION_SIZE:-1920x1080x24}"

missing=()
for p in xvfb openbox xdotool imagemagick x11-utils; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

Xvfb "$display" -screen 0 "$size" -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do
    DISPLAY="$display" xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
done
DISPLAY="$display" openbox >/dev/null 2>&1 &
wm=$!
echo "X server $display (pid $xvfb), openbox (pid $wm)"
