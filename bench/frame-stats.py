#!/usr/bin/env python3
"""The figures of a --frame-stats CSV: frames over the budget, mean, 99th percentile and worst
work per frame, after the first game second (the level is still being set up before it).

    bench/frame-stats.py FRAMES.csv [--after SECONDS] [--budget MS] [--cpu SECONDS]

--cpu: the process's user + system seconds (from /usr/bin/time), printed per frame."""
import argparse
import csv
import math
import sys


def percentile(sorted_values, share):
    if not sorted_values:
        return 0.0
    rank = max(0, math.ceil(share * len(sorted_values)) - 1)
    return sorted_values[rank]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("csv")
    parser.add_argument("--after", type=float, default=1.0, help="game seconds left out at the start (1)")
    parser.add_argument("--budget", type=float, default=16.7, help="milliseconds of work a frame may take (16.7)")
    parser.add_argument("--cpu", type=float, help="user + system seconds of the whole run")
    args = parser.parse_args()

    with open(args.csv, newline="") as f:
        rows = list(csv.DictReader(f))
    if not rows:
        sys.exit(f"{args.csv}: no frames")
    kept = [r for r in rows if float(r["time"]) > args.after]
    if not kept:
        sys.exit(f"{args.csv}: no frames after {args.after} s")

    def column(name):
        return [float(r[name]) for r in kept]

    work = column("work_ms")
    ordered = sorted(work)
    over = sum(1 for w in work if w > args.budget)
    worst = max(range(len(kept)), key=lambda i: work[i])
    steps = column("steps")
    print(f"frames            {len(kept)} (of {len(rows)}; after {args.after:g} s)")
    print(f"over {args.budget:g} ms       {over}")
    print(f"mean work         {sum(work) / len(work):.2f} ms")
    for name in ("update_ms", "physics_ms", "render_ms"):
        values = column(name)
        print(f"  mean {name:<12} {sum(values) / len(values):.2f} ms")
    print(f"p50 / p99         {percentile(ordered, 0.5):.2f} / {percentile(ordered, 0.99):.2f} ms")
    w = kept[worst]
    print(f"worst             {work[worst]:.2f} ms (frame {w['frame']} at {float(w['time']):.2f} s: "
          f"{w['steps']} steps, update {w['update_ms']}, physics {w['physics_ms']}, render {w['render_ms']})")
    print(f"steps per frame   mean {sum(steps) / len(steps):.2f}, most {max(steps):g}")
    game_seconds = float(kept[-1]["time"]) - float(kept[0]["time"])
    print(f"frames per game s {len(kept) / game_seconds:.1f}" if game_seconds > 0 else "")
    if args.cpu is not None:
        print(f"CPU per frame     {args.cpu / len(rows) * 1e3:.2f} ms ({args.cpu:.1f} s for {len(rows)} frames)")


if __name__ == "__main__":
    main()
