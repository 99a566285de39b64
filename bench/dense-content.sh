#!/usr/bin/env bash
# A copy of the shipped content whose last level keeps about N zombies alive from its first
# seconds on (a flat strength curve; a zombie of its waves is worth about one difficulty point),
# for measuring the game under a horde. Every car is given a thousand times the health, so the
# horde keeps chasing and biting a car that is still driving however long the run (in the shipped
# content the first car is wrecked within seconds of meeting such a horde, and the run then
# measures its end screen):
#   bench/dense-content.sh N OUTDIR
#   build/release/src/app/scrapdrive --data OUTDIR --level 4 --autopilot ...
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 ALIVE OUTDIR" >&2; exit 2; }
alive=$1
out=$2
here="$(cd "$(dirname "$0")/.." && pwd)"
rm -rf "$out"
cp -r "$here/data" "$out"
python3 - "$out" "$alive" <<'PY'
import json, sys
out, alive = sys.argv[1], float(sys.argv[2])

def rewrite(name, change):
    path = f"{out}/{name}"
    with open(path) as f:
        content = json.load(f)
    change(content)
    with open(path, "w") as f:
        json.dump(content, f, indent=1)

def hold_horde(content):
    last = content["levels"][-1]
    last["difficulty"]["keys"] = [[0, 1], [1, 1]]
    last["difficultyModifier"] = alive

def tough_cars(content):
    base = next(i for i in content["statItems"] if i["id"] == "DefaultVehicleStats")
    health = next(v for v in base["statValues"] if v["stat"] == "MaxHealth")
    health["value"] *= 1000

rewrite("levels.json", hold_horde)
rewrite("stat_items.json", tough_cars)
PY
