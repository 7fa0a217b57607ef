#!/bin/sh
# Runs a command against a throw-away Secret Service: a private D-Bus session
# bus and an unlocked gnome-keyring whose files live in a temporary folder,
# so no keyring of the machine's user is read or changed.
# Prints a SKIP line and succeeds when the machine lacks the tools.
set -u

for tool in dbus-run-session dbus-send gnome-keyring-daemon; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed"
        exit 0
    fi
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home" "$scratch/data" "$scratch/config" "$scratch/run"
chmod 700 "$scratch/run"
export HOME="$scratch/home" XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch/run"
unset GNOME_KEYRING_CONTROL XDG_CURRENT_DESKTOP

dbus-run-session -- sh -c '
    printf "%s" "throw-away-keyring-password" |
        gnome-keyring-daemon --foreground --unlock --components=secrets >"$XDG_RUNTIME_DIR/keyring.log" 2>&1 &
    daemon=$!
    # Wait, bounded, until the daemon owns the Secret Service name.
    tries=0
    until dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q "boolean true"; do
        tries=$((tries + 1))
        if [ "$tries" -ge 100 ] || ! kill -0 "$daemon" 2>/dev/null; then
            echo "SKIP: gnome-keyring-daemon did not start"
            cat "$XDG_RUNTIME_DIR/keyring.log"
            kill "$daemon" 2>/dev/null
            exit 0
        fi
        sleep 0.1
    done
    "$@"
    status=$?
    kill "$daemon" 2>/dev/null
    wait "$daemon" 2>/dev/null
    exit $status
' with_keyring "$@"
