#!/usr/bin/env python3
"""Makes bench/best_known.h: two scores for each tournament deal of the analyser's benchmark
(random values 0.01 to 0.30), from runs of `quorvell analyse`.

- `longRun`: the best of long runs with a large memory cap (`--column long`, the default), the
  harder bar of what each deal allows.
- `tenSecond`: the best of runs of 10 s within the game's own memory cap (`--column ten`), ten
  times the 1 s budget.

A run's score replaces the one kept only when it is higher, so both columns only ever rise; a
10 s run above the long runs' score raises that too. A run that proves its line optimal marks it.

    bench/best_known.py --column long --budget-ms 60000 --memory-mib 2000 --jobs 2
    bench/best_known.py --column ten --jobs 4
"""
import argparse
import concurrent.futures
import json
import os
import re
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
TABLE = os.path.join(HERE, "best_known.h")
VALUES = ["%.2f" % (i / 100) for i in range(1, 31)]
ROW = re.compile(r"\{([0-9.]+)f, (\d+), (\d+), (true|false)\}")
NOTES = re.compile(r"// longRun: (.*)\n// tenSecond: (.*)\n")


def read_table():
    known, notes = {}, ["", ""]
    if os.path.exists(TABLE):
        text = open(TABLE).read()
        for m in ROW.finditer(text):
            known[m.group(1)] = [int(m.group(2)), int(m.group(3)), m.group(4) == "true"]
        m = NOTES.search(text)
        if m:
            notes = [m.group(1), m.group(2)]
    return known, notes


def analyse(binary, value, budget, memory):
    command = [binary, "analyse", "--random", value, "--budget-ms", str(budget)]
    if memory:
        command += ["--memory-mib", str(memory)]
    out = subprocess.run(command, capture_output=True, text=True, check=True)
    line = json.loads(out.stdout)
    return value, line["score"], line["proved"]


def write_table(known, notes):
    rows = "\n".join("    {%sf, %d, %d, %s}," % (v, known[v][0], known[v][1],
                                                  "true" if known[v][2] else "false")
                     for v in VALUES if v in known)
    open(TABLE, "w").write(f"""#pragma once
// Two scores for each tournament deal of the analyser's benchmark, at a tap a second, made and
// raised (never lowered) by bench/best_known.py from runs of `quorvell analyse`:
// longRun: {notes[0]}
// tenSecond: {notes[1]}
// `proved`: a run proved the line optimal.

namespace quorvell {{

struct BestKnown {{
    float random;
    int longRun;    // the best of long runs with a large memory cap: what the deal allows
    int tenSecond;  // the best of runs of ten times the 1 s budget in the game's memory
    bool proved;
}};

inline constexpr BestKnown kBestKnown[] = {{
{rows}
}};

}}  // namespace quorvell
""")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--quorvell", default=os.path.join(HERE, "..", "build-release", "quorvell"))
    parser.add_argument("--column", choices=["long", "ten"], default="long")
    parser.add_argument("--budget-ms", type=int)
    parser.add_argument("--memory-mib", type=int, help="default: 2000 long, the game's cap ten")
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--note", help="how the column's runs were made, for the table's header")
    args = parser.parse_args()
    ten = args.column == "ten"
    budget = args.budget_ms or (10000 if ten else 60000)
    memory = args.memory_mib or (None if ten else 2000)
    known, notes = read_table()
    if args.note:
        notes[1 if ten else 0] = args.note
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        runs = pool.map(lambda v: analyse(args.quorvell, v, budget, memory), VALUES)
        for value, score, proved in runs:
            row = known.setdefault(value, [0, 0, False])
            column = 1 if ten else 0
            kept = row[column]
            row[column] = max(kept, score)
            row[0] = max(row[0], score)
            row[2] = row[2] or (proved and score >= row[0])
            print(value, score, "proved" if proved else "", "(kept %d)" % kept if kept > score else "")
    write_table(known, notes)


if __name__ == "__main__":
    main()
