#!/usr/bin/env python3
"""Writes a scenario that plays one whole hand through taps, greedily: a practice hand, or
whatever hand the lines of --prefix FILE open (a tournament match, say).

It replays the scenario so far on the headless host after every move to see the board, so the
file it writes replays the same hand exactly. Used to make the scenario files of this folder:

    tests/scenarios/tools/play_hand.py build/quorvell --seed 3 > tests/scenarios/practice_hand.jsonl
"""
import argparse
import json
import subprocess
import sys


def rank(code):
    if code >= 53:
        return 0
    return code if code < 14 else (code % 13 or 13)


def combines(stash, card):
    if stash >= 53 or card >= 53:
        return True
    f, c = rank(stash) % 13, rank(card) % 13
    return f == (c + 1) % 13 or c == (f + 1) % 13


def last_dump(binary, lines):
    out = subprocess.run([binary, "sim", "/dev/stdin"], input="\n".join(lines) + "\n",
                         capture_output=True, text=True, check=True).stdout
    return json.loads(out.strip().splitlines()[-1])


def choose(board):
    stash = board["stash"][-1]
    for p, pile in enumerate(board["piles"]):
        if pile and pile[-1]["up"] and not pile[-1]["blocked"] and combines(stash, pile[-1]["code"]):
            return {"tap": {"pile": p}}
    if board["deck"]:
        return {"tap": "deck"}
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binary")
    parser.add_argument("--seed", type=int, default=3)
    parser.add_argument("--width", type=int, default=1080)
    parser.add_argument("--height", type=int, default=1920)
    parser.add_argument("--prefix", help="scenario lines that open the hand, in place of the "
                        "practice hand's start")
    args = parser.parse_args()
    lines = [
        json.dumps({"settings": {"tutorial": 1}}),
        json.dumps({"launch": {"width": args.width, "height": args.height, "seed": args.seed,
                               "date": "2026-12-29T10:15:00+01:00", "scene": 1}}),
        json.dumps({"frames": 3}),
        json.dumps({"press": "PracticeButton"}),
        json.dumps({"advance": 0.5}),
    ]
    if args.prefix:
        with open(args.prefix) as prefix:
            lines = [l.rstrip("\n") for l in prefix if l.strip() and not l.startswith("#")]
    while True:
        board = last_dump(args.binary, lines + [json.dumps({"dump": "probe"})])["board"]
        if board["ended"]:
            break
        move = choose(board)
        if move is None:
            break
        lines.append(json.dumps(move))
        lines.append(json.dumps({"advance": 0.25}))
    lines.append(json.dumps({"dump": "ended"}))
    lines.append(json.dumps({"advance": 3.2}))
    lines.append(json.dumps({"dump": "results"}))
    print("\n".join(lines))


if __name__ == "__main__":
    sys.exit(main())
