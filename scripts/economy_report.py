#!/usr/bin/python3
"""Draws the one-page economy report from the report.json that tumblo-economy writes.

    economy_report.py REPORT.json [OUTPUT_FOLDER]

Writes report.png and report.pdf (one page of charts and tables) and report.html (the page with its tables as
text) beside the JSON, or into OUTPUT_FOLDER. Needs Debian's python3-matplotlib (scripts/install-deps.sh --economy).
"""

import html
import json
import math
import os
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

plt.rcParams.update({"font.size": 8, "axes.titlesize": 9, "axes.labelsize": 8, "xtick.labelsize": 7,
                     "ytick.labelsize": 7})

COIN = "#e0a800"
GEM = "#2a9df4"
BALL = "#d0009a"
FRUIT = "#4caf50"
KEY = "#8d6e63"
TUBE = "#7e57c2"


def value(estimate):
    return estimate["value"] if isinstance(estimate, dict) else estimate


def errors(estimates, scale=1.0):
    low = [max(0.0, (value(e) - e["low"]) * scale) for e in estimates]
    high = [max(0.0, (e["high"] - value(e)) * scale) for e in estimates]
    return [low, high]


def fmt(x, decimals=2):
    if x is None or (isinstance(x, float) and not math.isfinite(x)):
        return "-"
    return f"{x:,.{decimals}f}"


def interval(e, decimals=2, scale=1.0):
    return f"{fmt(value(e) * scale, decimals)} [{fmt(e['low'] * scale, decimals)}, {fmt(e['high'] * scale, decimals)}]"


def bucket_chart(ax, per_ball):
    buckets = per_ball["buckets"]
    names = [f"{b['bucket'] + 1}" for b in buckets] + ["retired", "tube"]
    shares = [100 * value(b["share"]) for b in buckets] + [100 * value(per_ball["retired"]),
                                                            100 * value(per_ball["tube"])]
    paid = [100 * value(b["paidShare"]) for b in buckets] + [0, 100 * value(per_ball["tubeDraws"])]
    estimates = [b["share"] for b in buckets] + [per_ball["retired"], per_ball["tube"]]
    colours = ["#90a4ae"] * len(buckets) + ["#d7ccc8", TUBE]
    ax.bar(names, shares, color=colours, yerr=errors(estimates, 100), capsize=3, label="caught")
    ax.bar(names, paid, color="none", edgecolor="black", hatch="//", linewidth=0.6, label="paid (tube: drew)")
    ax.set_ylabel("% of balls")
    ax.set_xlabel("bucket (retired: landed or stood still; the tube's balls go on to a bucket)", fontsize=7)
    ax.set_title("Where the balls go")
    ax.legend(fontsize=7, loc="upper center")
    for i, (s, e) in enumerate(zip(shares, estimates)):
        ax.text(i, 100 * e["high"] + 0.6, f"{s:.1f}", ha="center", fontsize=6)
    ax.set_ylim(top=max(100 * e["high"] for e in estimates) * 1.5)


def source_chart(ax, per_ball):
    sources = per_ball["payoutBySource"]
    order = ["cones", "buckets", "card", "cardRewards"]
    labels = ["cones", "buckets", "card (marks, lines)", "card rewards"]
    shades = ["#37474f", "#90a4ae", "#ff8a65", "#ffd54f"]
    kinds = [("soft", "coins", 2), ("hard", "gems", 4), ("balls", "balls", 3), ("fruits", "fruits", 4),
             ("keys", "keys", 4)]
    payout = per_ball["payout"]
    left = [0.0] * len(kinds)
    y = list(range(len(kinds)))
    for source, label, shade in zip(order, labels, shades):
        shares = []
        for kind, _, _ in kinds:
            total = sum(sources.get(s, {}).get(kind, 0.0) for s in order)
            shares.append(100 * sources.get(source, {}).get(kind, 0.0) / total if total > 0 else 0.0)
        ax.barh(y, shares, left=left, color=shade, edgecolor="white", linewidth=0.5, label=label)
        left = [a + b for a, b in zip(left, shares)]
    ax.set_yticks(y)
    ax.set_yticklabels([f"{name}\n{interval(payout[kind], decimals)}" for kind, name, decimals in kinds], fontsize=6)
    ax.invert_yaxis()
    ax.set_xlim(0, 100)
    ax.set_xlabel("% of the pay-out of each kind", fontsize=8)
    ax.set_title("Pay-out per ball (95 % interval), by source")
    ax.legend(fontsize=6, loc="upper center", bbox_to_anchor=(0.5, -0.28), ncol=4, frameon=False)


def band_chart(ax, per_ball, policy):
    bands = per_ball["bands"]
    if not bands:
        ax.set_axis_off()
        return
    count = len(bands)
    if policy.startswith("lanes:"):
        lanes = policy[len("lanes:"):].split("@")[0].split(",")
        xs = [float(x) for x in lanes][:count]
        label = "lane x (board units)"
    else:
        xs = [-1 + (2 * i + 1) / count for i in range(count)]
        label = "drop x (share of the board's half width)"
    buckets = len(bands[0]["buckets"])
    bottom = [0.0] * count
    greys = ["#cfd8dc", "#b0bec5", "#90a4ae", "#78909c", "#607d8b", "#546e7a", "#455a64"]
    width = (max(xs) - min(xs)) / max(1, count) * 0.9 if count > 1 else 0.5
    for b in range(buckets):
        heights = [100 * band["buckets"][b] for band in bands]
        ax.bar(xs, heights, bottom=bottom, width=width, color=greys[b % len(greys)], label=f"bucket {b + 1}")
        bottom = [s + h for s, h in zip(bottom, heights)]
    ax.set_ylabel("% of the band's balls")
    ax.set_xlabel(label, fontsize=8)
    tube = ax.twinx()
    tube.errorbar(xs, [100 * value(b["tube"]) for b in bands], yerr=errors([b["tube"] for b in bands], 100),
                  color=TUBE, marker="o", capsize=3, label="into the tube")
    tube.set_ylabel("% into the tube", color=TUBE)
    tube.set_ylim(bottom=0)
    ax.set_title("Where the balls go, by drop x (grey: bucket 1 to 5)")


def stock_chart(ax, per_hour):
    stock = per_hour["stock"]
    if not stock["t"]:
        ax.set_axis_off()
        return
    minutes = [t / 60 for t in stock["t"]]
    ax.fill_between(minutes, stock["low"], stock["high"], color=BALL, alpha=0.2, label="10th to 90th percentile")
    ax.plot(minutes, stock["mean"], color=BALL, label="mean")
    ax.set_xlabel("minutes of play")
    ax.set_ylabel("balls held")
    ax.set_title(f"Ball stock without videos ({per_hour['sessions']} sessions, {per_hour['policy']})")
    ax.set_ylim(bottom=0)
    ax.legend(fontsize=7)


def building_chart(ax, report):
    rows = report["buildings"]
    names = [f"{r['name']} ({r['price']:,} {'gems' if r['currency'] == 'HardCurrency' else 'coins'})" for r in rows]
    alone = [r["minutesAlone"]["value"] if r["minutesAlone"] else None for r in rows]
    order = [r["minutesInOrder"] for r in rows]
    y = list(range(len(rows)))
    finite = [m for m in alone + order if m is not None and m > 0]
    if not finite:
        ax.set_axis_off()
        return
    floor = min(finite) / 2
    ax.barh([i + 0.2 for i in y], [m if m else floor for m in alone], height=0.4,
            color=[GEM if r["currency"] == "HardCurrency" else COIN for r in rows], label="alone")
    ax.barh([i - 0.2 for i in y], [m if m else floor for m in order], height=0.4, color="#9e9e9e",
            label="buying them in order")
    ax.set_yticks(y)
    ax.set_yticklabels(names, fontsize=7)
    ax.invert_yaxis()
    ax.set_xscale("log")
    ax.set_xlabel("minutes of play (log scale)")
    ax.set_title("Minutes of play to afford each building")
    box = ax.get_position()
    ax.set_position([0.30, box.y0, 0.65, box.height])
    ax.legend(fontsize=7, loc="upper right")
    for i, m in enumerate(order):
        if m:
            ax.text(m * 1.05, i - 0.2, fmt(m, 1), va="center", fontsize=6)


def tables(report):
    per_ball = report["perBall"]
    per_hour = report["perHour"]
    per100 = per_ball["per100"]
    payout = per_ball["payout"]
    ball_rows = [
        ("coins per ball", interval(payout["soft"], 2)),
        ("gems per ball", interval(payout["hard"], 4)),
        ("balls per ball", interval(payout["balls"], 3)),
        ("fruits per ball", interval(payout["fruits"], 4)),
        ("keys per ball", interval(payout["keys"], 4)),
        ("balls into the tube /100", interval(per_ball["tube"], 2, 100)),
        ("draws per 100 balls", interval(per100["draws"], 2)),
        ("lines per 100 balls", interval(per100["lines"], 3)),
        ("full cards per 100 balls", interval(per100["fullCards"], 3)),
        ("card rewards per 100 balls", interval(per100["cardRewards"], 2)),
        ("power-up offers /100 balls", fmt(per100["powerUpOffers"], 2)),
        ("one-more offers /100 balls", fmt(per100["offerPopups"], 2)),
    ]
    new_player = report.get("newPlayer", {})
    if new_player.get("players"):
        median = new_player["medianBalls"]
        ball_rows.append(("new players' 1st line (balls)",
                          f"{'none' if median is None else fmt(median, 0)} median, {new_player['withinGoal']}/"
                          f"{new_player['players']} in {new_player['goalBalls']}"))
    hour_rows = [
        ("coins per hour", interval(per_hour["soft"], 0)),
        ("gems per hour", interval(per_hour["hard"], 2)),
        ("keys per hour", interval(per_hour["keys"], 1)),
        ("fruits per hour", interval(per_hour["fruits"], 1)),
        ("balls dropped per hour", interval(per_hour["ballsDropped"], 0)),
        ("cooldown refills (balls/hour)", interval(per_hour["ballsRefilled"], 0)),
        ("draws per hour", interval(per_hour["draws"], 1)),
        ("lines per hour", interval(per_hour["lines"], 2)),
        ("power-up offers per hour", interval(per_hour["powerUpOffers"], 1)),
        ("time out of balls", interval(per_hour["outOfBallsShare"], 0, 100) + " %"),
    ]
    skin_rows = []
    for skin in report["skins"]:
        minutes = skin["minutes"]["value"] if skin["minutes"] else None
        unit = "gems" if skin["currency"] == "HardCurrency" else "coins"
        skin_rows.append((f"skin {skin['index']} ({skin['price']:,} {unit})",
                          "owned" if skin["price"] == 0 else fmt(minutes, 1) + " min"))
    return ball_rows, hour_rows, skin_rows


def table(ax, title, rows):
    ax.set_axis_off()
    ax.set_title(title, fontsize=9, loc="left")
    # Rows of the same height whatever the table's share of the page.
    height = min(1.0, 0.0125 * len(rows) / ax.get_position().height)
    t = ax.table(cellText=[[a, b] for a, b in rows], colWidths=[0.5, 0.5], cellLoc="left",
                 bbox=[0, 1 - height, 1, height])
    t.auto_set_font_size(False)
    t.set_fontsize(6.5)
    for cell in t.get_celld().values():
        cell.set_linewidth(0.3)


def header(report):
    meta = report["meta"]
    per_ball = report["perBall"]
    per_hour = report["perHour"]
    sessions = ""
    if per_hour["sessions"]:
        sessions = f", {per_hour['sessions']} sessions of {per_hour['minutes']:.0f} min ({per_hour['policy']})"
    lines = [f"Tumblo Bingo — the board's economy: {per_ball['balls']:,} balls ({meta.get('policy', '')}){sessions}; "
             f"content {meta.get('contentHash', '')}"]
    if meta.get("tuning"):
        lines.append("tuning: " + json.dumps(meta["tuning"]))
    speed = meta.get("throughput")
    if speed:
        lines.append(f"{speed['ballsPerSecondPerCore']:.0f} balls/s per core on {speed['workers']} workers: "
                     f"the balls in {speed['ballsWallSeconds']:.1f} s, the sessions in "
                     f"{speed['sessionsWallSeconds']:.1f} s")
    for warning in report.get("warnings", []):
        lines.append("warning: " + warning)
    return lines


def draw(report, folder):
    fig = plt.figure(figsize=(8.27, 11.69), dpi=150)
    grid = fig.add_gridspec(5, 2, height_ratios=[1, 1, 1.05, 1.25, 0.75], hspace=0.6, wspace=0.5,
                            left=0.1, right=0.93, top=0.93, bottom=0.02)
    fig.text(0.5, 0.985, "\n".join(header(report)), ha="center", va="top", fontsize=8)
    bucket_chart(fig.add_subplot(grid[0, 0]), report["perBall"])
    source_chart(fig.add_subplot(grid[0, 1]), report["perBall"])
    band_chart(fig.add_subplot(grid[1, 0]), report["perBall"], report["meta"].get("policy", ""))
    stock_chart(fig.add_subplot(grid[1, 1]), report["perHour"])
    building_chart(fig.add_subplot(grid[2, :]), report)
    ball_rows, hour_rows, skin_rows = tables(report)
    table(fig.add_subplot(grid[3, 0]), "Per ball (95 % interval)", ball_rows)
    table(fig.add_subplot(grid[3, 1]), "Per hour of play without videos (95 % interval)", hour_rows)
    half = (len(skin_rows) + 1) // 2
    table(fig.add_subplot(grid[4, 0]), "Minutes of play to afford each skin", skin_rows[:half])
    table(fig.add_subplot(grid[4, 1]), "", skin_rows[half:])
    fig.savefig(os.path.join(folder, "report.png"))
    fig.savefig(os.path.join(folder, "report.pdf"))
    plt.close(fig)
    return ball_rows, hour_rows, skin_rows


def write_html(report, folder, rows):
    def html_table(title, items):
        body = "".join(f"<tr><td>{html.escape(a)}</td><td>{html.escape(b)}</td></tr>" for a, b in items)
        return f"<h2>{html.escape(title)}</h2><table>{body}</table>"

    buildings = [(f"{r['name']} ({r['price']:,} {'gems' if r['currency'] == 'HardCurrency' else 'coins'})",
                  f"{fmt(r['minutesAlone']['value'] if r['minutesAlone'] else None, 1)} min alone, "
                  f"{fmt(r['minutesInOrder'], 1)} min in the list's order")
                 for r in report["buildings"]]
    ball_rows, hour_rows, skin_rows = rows
    new_player = report.get("newPlayer", {})
    new_players = [(f"new player {i + 1}", "no line" if balls is None else f"{balls:,} balls")
                   for i, balls in enumerate(new_player.get("firstLineBalls", []))]
    page = ["<!doctype html><meta charset='utf-8'><title>Tumblo Bingo economy</title>",
            "<style>body{font-family:sans-serif;max-width:1240px;margin:auto}td{padding:2px 10px}"
            "tr:nth-child(odd){background:#f3f3f3}</style>",
            "<h1>Tumblo Bingo: the board's economy</h1>",
            "".join(f"<p>{html.escape(line)}</p>" for line in header(report)),
            "<img src='report.png' style='width:100%'>",
            html_table("Per ball", ball_rows), html_table("Per hour of play without videos", hour_rows),
            html_table("New players: balls dropped until the first line, by seed", new_players),
            html_table("Minutes of play to afford each building", buildings),
            html_table("Minutes of play to afford each skin", skin_rows)]
    with open(os.path.join(folder, "report.html"), "w", encoding="utf-8") as out:
        out.write("\n".join(page) + "\n")


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    with open(sys.argv[1], encoding="utf-8") as source:
        report = json.load(source)
    folder = sys.argv[2] if len(sys.argv) == 3 else os.path.dirname(os.path.abspath(sys.argv[1]))
    os.makedirs(folder, exist_ok=True)
    rows = draw(report, folder)
    write_html(report, folder, rows)
    print("  charts: " + os.path.join(folder, "report.png") + ", report.pdf, report.html")
    return 0


if __name__ == "__main__":
    sys.exit(main())
