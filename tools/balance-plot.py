#!/usr/bin/env python3
"""Draws the balance report's CSV (game --headless --report) as one PNG: completion rate and time
to complete per level for each bot policy, and deaths per run by cause, stacked, for the human
policy. Usage: tools/balance-plot.py REPORT.csv OUT.png"""
import csv
import sys

import matplotlib

matplotlib.use("Agg")  # files only, no display
import matplotlib.pyplot as plt  # noqa: E402

POLICIES = ["perfect", "human", "never-tap"]
COLOURS = {"perfect": "#2F7DF6", "human": "#FF8C1A", "never-tap": "#8E8E93"}
CAUSES = ["wrong_colour", "fell_behind", "colour_cube", "black_hole", "laser", "other"]
CAUSE_COLOURS = ["#D64541", "#8E44AD", "#34C759", "#2C2C2E", "#FFD60A", "#AEAEB2"]


def read(path):
    rows = {}
    with open(path, newline="") as f:
        for r in csv.DictReader(f):
            rows.setdefault(r["policy"], []).append(r)
    for policy in rows:
        rows[policy].sort(key=lambda r: int(r["level"]))
    return rows


def column(rows, name):
    return [float(r[name]) for r in rows]


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    rows = read(argv[1])
    missing = [p for p in POLICIES if p not in rows]
    if missing:
        print(f"balance-plot: the report has no rows for {', '.join(missing)}", file=sys.stderr)
        return 1
    fig, (rate, time, deaths) = plt.subplots(3, 1, figsize=(11, 11), sharex=True)
    for policy in POLICIES:
        levels = [int(r["level"]) for r in rows[policy]]
        rate.plot(levels, [100 * v for v in column(rows[policy], "completion_rate")], marker="o", markersize=3,
                  color=COLOURS[policy], label=policy)
        if policy != "never-tap":  # it never completes a level
            mean = column(rows[policy], "time_mean_s")
            spread = column(rows[policy], "time_sd_s")
            time.plot(levels, mean, color=COLOURS[policy], label=policy)
            time.fill_between(levels, [m - s for m, s in zip(mean, spread)], [m + s for m, s in zip(mean, spread)],
                              color=COLOURS[policy], alpha=0.2)
    rate.set_ylabel("completion rate (%)")
    rate.set_ylim(-5, 105)
    rate.legend(loc="lower left")
    rate.grid(alpha=0.3)
    rate.set_title(f"Balance over the 50 levels ({rows['perfect'][0]['runs']} seeded runs per level and policy)")
    time.set_ylabel("time to complete (s, mean ± sd)")
    time.legend(loc="upper left")
    time.grid(alpha=0.3)
    human = rows["human"]
    levels = [int(r["level"]) for r in human]
    bottom = [0.0] * len(human)
    for cause, colour in zip(CAUSES, CAUSE_COLOURS):
        values = column(human, "deaths_" + cause)
        deaths.bar(levels, values, bottom=bottom, color=colour, label=cause.replace("_", " "))
        bottom = [b + v for b, v in zip(bottom, values)]
    deaths.set_ylabel("human deaths per run, by cause")
    deaths.set_xlabel("level")
    deaths.legend(loc="upper left", ncol=3)
    deaths.grid(alpha=0.3, axis="y")
    fig.tight_layout()
    fig.savefig(argv[2], dpi=90)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
