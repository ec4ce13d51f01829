#!/usr/bin/env python3
"""Makes bench/best_known.h: the best score known for each tournament deal of the analyser's
benchmark (random values 0.01 to 0.30), from long runs of `quorvell analyse`. A run's score
replaces the one kept only when it is higher, so the table only improves; a run that proves its
line optimal marks it so.

    bench/best_known.py --budget-ms 60000 --memory-mib 2000 --jobs 2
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


def read_table():
    known = {}
    if os.path.exists(TABLE):
        for m in re.finditer(r"\{([0-9.]+)f, (\d+), (true|false)\}", open(TABLE).read()):
            known[m.group(1)] = (int(m.group(2)), m.group(3) == "true")
    return known


def analyse(binary, value, budget, memory):
    out = subprocess.run([binary, "analyse", "--random", value, "--budget-ms", str(budget),
                          "--memory-mib", str(memory)], capture_output=True, text=True, check=True)
    line = json.loads(out.stdout)
    return value, line["score"], line["proved"]


def write_table(known, note):
    rows = "\n".join("    {%sf, %d, %s}," % (v, known[v][0], "true" if known[v][1] else "false")
                     for v in VALUES if v in known)
    open(TABLE, "w").write(f"""#pragma once
// The best score known for each tournament deal of the analyser's benchmark, at a tap a second:
// the best of long runs of `quorvell analyse` ({note}), made and improved by
// bench/best_known.py. `proved`: a run proved the line optimal.

namespace quorvell {{

struct BestKnown {{
    float random;
    int score;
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
    parser.add_argument("--budget-ms", type=int, default=60000)
    parser.add_argument("--memory-mib", type=int, default=2000)
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--note", default="60 s and 2 GB a deal and more")
    args = parser.parse_args()
    known = read_table()
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        runs = pool.map(lambda v: analyse(args.quorvell, v, args.budget_ms, args.memory_mib), VALUES)
        for value, score, proved in runs:
            old = known.get(value, (0, False))
            known[value] = (max(old[0], score), old[1] or (proved and score >= old[0]))
            print(value, score, "proved" if proved else "", "(kept %d)" % old[0] if old[0] > score else "")
    write_table(known, args.note)


if __name__ == "__main__":
    main()
