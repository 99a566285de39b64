#!/usr/bin/env bash
# A windowed autopilot run under a virtual display with its frame stats, then their figures:
#   bench/windowed-frames.sh DATA OUT.csv [SECONDS] [GAME_CORE] [DISPLAY_CORE] [extra game options...]
# e.g. bench/dense-content.sh 2000 /tmp/d2000 && bench/windowed-frames.sh /tmp/d2000 /tmp/w.csv 40 8 9
# The display and the game each get cores of their own (a taskset list: 8, or 8-11 to let the
# software GL driver fill on threads beside the game); the load average is printed with them.
# To compare two builds frame by frame, add --frame-dt 0.0166667: the game then runs fixed frames
# instead of the clock, so both draw the same frames (the frames' work is still measured).
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 DATA OUT.csv [SECONDS] [GAME_CORE] [DISPLAY_CORE] [options...]" >&2; exit 2; }
data=$1 out=$2 seconds=${3:-40} game_core=${4:-8} display_core=${5:-9}
shift $(($# < 5 ? $# : 5))
here="$(cd "$(dirname "$0")/.." && pwd)"
game=${SCRAPDRIVE:-$here/build/ci/src/app/scrapdrive}
profile=$(mktemp -d)
display=:$((90 + ${game_core%%[-,]*}))
taskset -c "$display_core" Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$profile"' EXIT
sleep 1
uptime
DISPLAY=$display taskset -c "$game_core" /usr/bin/time -o "$profile/cpu" -f "%U %S" "$game" --autopilot \
  --level 4 --seconds "$seconds" --data "$data" --profile "$profile" --frame-stats "$out" "$@" >/dev/null 2>&1
uptime
python3 "$here/bench/frame-stats.py" "$out" --cpu "$(awk '{print $1 + $2}' "$profile/cpu")"
