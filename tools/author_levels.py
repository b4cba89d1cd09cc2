#!/usr/bin/env python3
"""Authors the text forms of the generated levels with `slidehaul-levels generate`.

Each level gets a board size, piece counts and a target optimum from the
difficulty plan below; the generator searches random boards and the best
candidate (farthest start at the target, most first moves that lead nowhere,
then fewest searched states) is written to content/Levels/NAME.txt.
Each area brings one new piece (KINDS): cows on the farm, flowerpots to steer
around on the beach, crates lying across downtown, horses in the west; winter
mixes them all.
Run from the repository root:  tools/author_levels.py build-dir/tools/slidehaul-levels
"""
import re
import subprocess
import sys

TOOL = sys.argv[1] if len(sys.argv) > 1 else "build/tools/slidehaul-levels"
ONLY = set(sys.argv[2:])

# area, first, last, optimum at the start and at the end of the area
AREAS = [
    # The suburbs (levels 1-12) are hand-made or hand-tuned: their text forms,
    # where they have one, are kept as they are.
    ("FARM", 13, 24, 3, 8),
    ("OCEAN", 25, 36, 4, 9),
    ("TOWN", 37, 48, 4, 10),
    ("WESTERN", 49, 60, 5, 11),
    ("WINTER", 61, 71, 6, 12),
]
BONUS = [("Bonus_Level_01", "SUBURBS", 4), ("Bonus_Level_02", "FARM", 5), ("Bonus_Level_03", "OCEAN", 6), ("Bonus_Level_04", "WINTER", 7)]


# area: the two-cell kinds in turn (crate: a column, crate-row, cow: a row,
# horse: a column) and the obstacles per level (first half, second half)
KINDS = {
    "FARM": (["cow"], (0, 0)),
    "OCEAN": (["cow", "crate"], (1, 2)),
    "TOWN": (["crate-row", "crate"], (1, 1)),
    "WESTERN": (["horse", "cow"], (1, 1)),
    "WINTER": (["horse", "crate-row", "cow"], (2, 2)),
}
ROW_KINDS = {"crate-row", "cow"}
# Areas in order of their star requirement; boards grow walls and holes along it.
AREA_ORDER = ["SUBURBS", "FARM", "OCEAN", "TOWN", "WESTERN", "WINTER"]


def margin(optimum):
    return 1 if optimum <= 5 else 2


def shape(area_index, frac, optimum):
    w = 5 if frac < 0.5 else 6
    h = 5 if optimum < 8 else 6
    singles = 2 if frac < 0.4 else 3
    longs = 1 if area_index >= 1 or optimum >= 9 else 0
    if singles + longs > 3 and optimum < 9:
        singles = 2
    walls = 2 + area_index // 2
    holes = 1 + (area_index % 2)
    return w, h, singles, longs, walls, holes


def generate(name, area, optimum, w, h, singles, longs, walls, holes, bonus=False, seed=1, kinds=("crate",), obstacles=0):
    kinds = list(kinds)[:max(longs, 1)]
    goal_width = 2 if longs and any(k in ROW_KINDS for k in kinds) else 1
    for attempt in range(6):
        args = [TOOL, "generate", "--width", str(w), "--height", str(h), "--objects", str(singles), "--long", str(longs),
                "--long-kinds", ",".join(kinds), "--goal-width", str(goal_width), "--obstacles", str(obstacles),
                "--walls", str(walls), "--holes", str(holes), "--boards", "60", "--keep", "1", "--seed", str(seed + 101 * attempt),
                "--min-moves", str(optimum), "--max-moves", str(optimum), "--name", name, "--area", area]
        if bonus:
            args.append("--bonus")
        out = subprocess.run(args, capture_output=True, text=True)
        if out.returncode == 0 and "name " in out.stdout:
            text = out.stdout
            text = re.sub(r"^margin \d+$", "margin %d" % margin(optimum), text, flags=re.M)
            return text
        # Relax: a little more room or one piece more.
        if attempt % 2 == 0:
            w = min(w + 1, 7)
        else:
            singles = min(singles + 1, 4)
    raise SystemExit("no candidate for %s" % name)


def main():
    for ai, (area, first, last, lo, hi) in enumerate(AREAS):
        for n in range(first, last + 1):
            name = "Level_%03d" % n
            if ONLY and name not in ONLY:
                continue
            frac = (n - first) / max(1, last - first)
            optimum = round(lo + (hi - lo) * frac)
            w, h, s, l, walls, holes = shape(AREA_ORDER.index(area), frac, optimum)
            kinds, pots = KINDS[area]
            # The area's new kind comes first in its first levels, the others after.
            kinds = kinds[(n - first) % len(kinds):] + kinds[:(n - first) % len(kinds)] if n - first >= 4 else kinds
            text = generate(name, area, optimum, w, h, s, l, walls, holes, seed=n, kinds=kinds, obstacles=pots[0] if frac < 0.5 else pots[1])
            open("content/Levels/%s.txt" % name, "w").write(text.rstrip() + "\n")
            print(name, area, "optimum", optimum, flush=True)
    for i, (name, area, optimum) in enumerate(BONUS):
        if ONLY and name not in ONLY:
            continue
        text = generate(name, area, optimum, 5, 5, 3, 0, 2, 1, bonus=True, seed=500 + i)
        open("content/Levels/%s.txt" % name, "w").write(text.rstrip() + "\n")
        print(name, area, "optimum", optimum, flush=True)


main()
