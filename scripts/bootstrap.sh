#!/usr/bin/env bash
# Installs everything the client, its tests and the development server need on
# Debian 12: Debian packages (only those missing) and the server's npm packages.
set -euo pipefail
cd "$(dirname "$0")/.."

DEBIAN_PACKAGES=(
    # build
    cmake ninja-build g++ clang lld pkg-config libgl-dev
    # Qt 6.4 and the libraries the client links
    qt6-base-dev qt6-declarative-dev qt6-declarative-dev-tools qt6-websockets-dev
    qt6-multimedia-dev qtkeychain-qt6-dev nlohmann-json3-dev
    # QML modules and platform plugins the views need at run time
    qml6-module-qtqml qml6-module-qtqml-models qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-window
    qml6-module-qtqml-workerscript qml6-module-qtquick-templates qml6-module-qtquick-layouts
    qml6-module-qtquick-shapes qt6-qpa-plugins
    # tests: fuzzing runtime, a real secret service, certificates, benchmarks
    libclang-rt-14-dev gnome-keyring dbus libsecret-tools openssl libbenchmark-dev
    # screenshots and headless runs of the window
    xvfb xauth xdotool time
)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing=()
for p in "${DEBIAN_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
# Node.js: any node 18+ with npm serves; Debian's own only when none is installed.
if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
    missing+=(nodejs npm)
fi

if [ "${#missing[@]}" -gt 0 ]; then
    echo "bootstrap: installing ${missing[*]}"
    as_root apt-get update
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The development server's packages, from its lock file.
if [ -f server/package-lock.json ]; then
    stamp=server/node_modules/.package-lock.json
    if [ ! -f "$stamp" ] || [ server/package-lock.json -nt "$stamp" ]; then
        echo "bootstrap: npm ci in server/"
        (cd server && npm ci --no-audit --no-fund --loglevel=error)
    fi
fi
