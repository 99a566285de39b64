#!/usr/bin/env bash
# A copy of the shipped content whose last level keeps about N zombies alive from its first
# seconds on (a flat strength curve; a zombie of its waves is worth about one difficulty point),
# for measuring the game under a horde:
#   bench/dense-content.sh N OUTDIR
#   build/release/src/app/scrapdrive --data OUTDIR --level 4 --autopilot ...
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 ALIVE OUTDIR" >&2; exit 2; }
alive=$1
out=$2
here="$(cd "$(dirname "$0")/.." && pwd)"
rm -rf "$out"
cp -r "$here/data" "$out"
python3 - "$out/levels.json" "$alive" <<'PY'
import json, sys
path, alive = sys.argv[1], float(sys.argv[2])
with open(path) as f:
    content = json.load(f)
last = content["levels"][-1]
last["difficulty"]["keys"] = [[0, 1], [1, 1]]
last["difficultyModifier"] = alive
with open(path, "w") as f:
    json.dump(content, f, indent=1)
PY
