#!/usr/bin/env bash
# Lints every view against the built QML modules.
#   scripts/qmllint.sh <build dir>
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/ci}
lint=/usr/lib/qt6/bin/qmllint
mapfile -t files < <(find qml src/ui/qml -name '*.qml' 2>/dev/null | sort)
[ "${#files[@]}" -gt 0 ] || { echo "qmllint: no views"; exit 0; }
"$lint" -I "$build/qml" "${files[@]}"
echo "qmllint: ${#files[@]} views clean"
