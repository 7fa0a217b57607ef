#!/usr/bin/env bash
# Cost of several tables at once, measured in one run: the client seated at
# four busy bot tables of the development server, first over the lobby with
# the four tiles, then with one table on screen while the other three deal.
#  - peak and steady RSS of the client, side by side with a bare Qt Quick
#    window's peak RSS on the same display and renderer;
#  - CPU in % of one core, per phase, and in the seconds of the lobby phase in
#    which the window drew at most one frame (nothing animated: the clock's
#    tick at most);
#  - the frame rate of the table on screen while it animates.
# The table phase comes first: the player, who never acts, is marked away at
# every table by then, so the lobby phase has seconds without a pending turn.
# Goals: RSS <= 3 x the bare window; CPU while nothing animates <= 2 %; the
# table on screen keeps its frame rate (frames within an animation 60/s).
#
# The window runs under Xvfb and is driven with xdotool; the client and the
# bare window draw with the same renderer: RENDERER=software (the default, as
# in the start-up benchmark: Qt Quick's software renderer, which redraws only
# what changed) or RENDERER=opengl (OpenGL, here Mesa's software rasteriser:
# every frame redraws the whole window on the CPU, far dearer than on any
# GPU). PACE sets the server's hand pace (1 = real time).
set -euo pipefail
cd "$(dirname "$0")/../.."
LOBBY_SECONDS=${LOBBY_SECONDS:-40}
TABLE_SECONDS=${TABLE_SECONDS:-60}
PACE=${PACE:-1}
RENDERER=${RENDERER:-software}
case "$RENDERER" in
    software) export QT_QUICK_BACKEND=software ;;
    opengl) unset QT_QUICK_BACKEND ;;
    *) echo "RENDERER is software or opengl" >&2; exit 2 ;;
esac

scripts/bootstrap.sh >/dev/null
cmake --preset bench >/dev/null
cmake --build --preset bench --target holdem bare_window >/dev/null

client=$PWD/build/bench/src/app/holdem
bare=$PWD/build/bench/bench/startup/bare_window
work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A display of our own.
display=70
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x720x24 >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=":$display"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

median() { sort -n | awk '{ a[NR] = $1 } END { if (NR == 0) { print "nan"; exit } m = (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2; print m }'; }

# The bare window's peak RSS (kB) at its first frame, median of three.
bare_kb=$(for _ in 1 2 3; do /usr/bin/time -f '%M' "$bare" 2>&1 >/dev/null | tail -n1; done | median)

# The development server and the four seats, taken from the device id the
# client logs in with (the server keeps them for that device's next login).
node server/src/main.js --port 0 --control-port 0 --control-token bench --hand-pace "$PACE" \
    --log-level warn --ignore-stdin >"$work/server.log" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do grep -q '"listening"' "$work/server.log" && break; sleep 0.1; done
port=$(sed -n 's/.*"port":\([0-9]*\).*/\1/p' "$work/server.log" | head -n1)
control_port=$(sed -n 's/.*"controlPort":\([0-9]*\).*/\1/p' "$work/server.log" | head -n1)
device=$(cat /etc/machine-id 2>/dev/null || cat /var/lib/dbus/machine-id)
node bench/multitable/seat.mjs "$port" "$control_port" bench "$device" 4

# The client, logged in as the demo player; the cash lobby brings the four
# running games back as tiles. Every rendered frame is logged.
QT_LOGGING_RULES="qt.scenegraph.time.renderloop=true" QT_FORCE_STDERR_LOGGING=1 \
    "$client" --data-dir "$work/data" --server-url "http://127.0.0.1:$port" >"$work/client.log" 2>&1 &
pid=$!
pids+=($pid)
window=""
for _ in $(seq 100); do window=$(xdotool search --pid "$pid" --onlyvisible 2>/dev/null | head -n1) && [ -n "$window" ] && break; sleep 0.1; done
[ -n "$window" ] || { echo "the client showed no window" >&2; exit 1; }
sleep 2
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
click 225 404; xdotool type demo
click 225 478; xdotool type demo123; xdotool key Return
sleep 4
click 210 308   # Cash Games
sleep 6

frames() { grep -ci 'frame rendered' "$work/client.log" || true; }
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
rss_kb() { awk '/^VmRSS/ { print $2 }' "/proc/$pid/status"; }
hz=$(getconf CLK_TCK)

# Samples one line per second: CPU % of one core, frames drawn, RSS kB.
sample() {
    local seconds=$1 out=$2 t0 f0 t1 f1
    : >"$out"
    t0=$(ticks); f0=$(frames)
    for _ in $(seq "$seconds"); do
        sleep 1
        t1=$(ticks); f1=$(frames)
        echo "$(awk -v d=$((t1 - t0)) -v hz="$hz" 'BEGIN { printf "%.1f", 100 * d / hz }') $((f1 - f0)) $(rss_kb)" >>"$out"
        t0=$t1; f0=$f1
    done
}
mean_cpu() { awk '{ s += $1; n++ } END { printf "%.1f", n ? s / n : 0 }' "$1"; }

# One table on screen first: while it deals there, the player (who never
# acts) times out at every table until the server marks them away; away, a
# turn is played for them at once, so over the lobby the tiles pulse only
# for that moment.
click 294 45    # the first tile: its table comes to the screen
sleep 3
table_start=$(wc -l <"$work/client.log")
sample "$TABLE_SECONDS" "$work/table"
table_end=$(wc -l <"$work/client.log")
# Back to the lobby: the table screen's Lobby button, right of the strip.
click 134 118
sleep 3
sample "$LOBBY_SECONDS" "$work/lobby"

peak_kb=$(awk '/^VmHWM/ { print $2 }' "/proc/$pid/status")
steady_kb=$(awk '{ print $3 }' "$work/table" | median)
quiet_cpu=$(awk '$2 <= 1 { s += $1; n++ } END { printf "%.1f", n ? s / n : 0 }' "$work/lobby")
quiet_seconds=$(awk '$2 <= 1 { n++ } END { print n + 0 }' "$work/lobby")
# Frame intervals of the table screen within animations (below 100 ms).
intervals=$(sed -n "${table_start},${table_end}p" "$work/client.log" |
    sed -n -e 's/.*\[gui thread\] polishAndSync: start, elapsed since last call: \([0-9]*\) ms.*/\1/p' \
           -e 's/.*frameDelta=\([0-9]*\).*/\1/p' | awk '$1 < 100')
animated_frames=$(grep -c . <<<"$intervals" || true)
interval_p50=$(median <<<"$intervals")
interval_p95=$(sort -n <<<"$intervals" | awk '{ a[NR] = $1 } END { if (NR == 0) { print "nan"; exit } i = int(NR * 0.95 + 0.5); if (i < 1) i = 1; print a[i] }')

mb() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
echo "renderer: $RENDERER under Xvfb; hand pace $PACE; four seats, ${TABLE_SECONDS} s with one table on screen, then ${LOBBY_SECONDS} s over the lobby"
echo "lobby with four tiles: CPU $(mean_cpu "$work/lobby") % of one core (mean), $(awk '{ s += $2 } END { printf "%.1f", s / NR }' "$work/lobby") frames/s"
echo "table on screen, three dealing off screen: CPU $(mean_cpu "$work/table") % of one core (mean), $(awk '{ s += $2 } END { printf "%.1f", s / NR }' "$work/table") frames/s"
echo "table on screen while it animates: $animated_frames frames, interval median ${interval_p50} ms, p95 ${interval_p95} ms (60 frames/s = 16.7 ms)"
echo "RSS: peak $(mb "$peak_kb") MB, steady $(mb "$steady_kb") MB (median over the table phase); bare window peak $(mb "$bare_kb") MB"
echo "RSS peak / bare window: $(awk -v p="$peak_kb" -v b="$bare_kb" 'BEGIN { printf "%.2f", p / b }') (goal <= 3.00)"
echo "CPU while nothing animates (lobby seconds with at most one frame, $quiet_seconds of $LOBBY_SECONDS): $quiet_cpu % of one core (goal <= 2 %)"
