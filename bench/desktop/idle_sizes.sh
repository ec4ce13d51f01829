#!/usr/bin/env bash
# The share of a core an untouched practice hand costs, over a table of window sizes, for one
# or more builds of the game run alternately (so that the machine's load falls on each alike).
#   bench/desktop/idle_sizes.sh [-r ROUNDS] [-s SECONDS] [-z "540x960 1080x1920 ..."] GAME...
# GAME is a quorvell binary (the release build: build-release/quorvell). Each round runs every
# size with every game once: started with --practice under Xvfb (software drawing, no GPU),
# SDL_AUDIODRIVER=dummy, a data directory past the privacy choice and the tutorial; after 4 s
# to settle, the CPU time of all its threads (/proc/PID/task/*/schedstat, nanoseconds) over
# SECONDS (default 10). Prints every run and the median per size and game, in per cent.
set -euo pipefail
rounds=3 seconds=10
sizes="540x960 1080x1920 1170x2532 1440x2560 1440x3200 2160x3840 960x540 1920x1080 2532x1170 2560x1440 3200x1440 3840x2160"
while getopts "r:s:z:" opt; do
    case $opt in
        r) rounds=$OPTARG ;;
        s) seconds=$OPTARG ;;
        z) sizes=$OPTARG ;;
        *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
(($# > 0)) || { echo "usage: $0 [-r ROUNDS] [-s SECONDS] [-z SIZES] GAME..." >&2; exit 2; }
games=("$@")
display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 3840x3840x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
data="$(mktemp -d)"
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$data"' EXIT
printf '%s\n' '{"settings": {"publisherSdk.privacyConsent": 1, "tutorial": 1}}' >"$data/seed.jsonl"
"${games[0]}" sim "$data/seed.jsonl" --data-dir "$data" >/dev/null
sleep 1
export DISPLAY="$display" SDL_AUDIODRIVER=dummy
# Nanoseconds of CPU all of a process's threads have run.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {print s}'; }
median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }
declare -A runs
for ((r = 0; r < rounds; r++)); do
    for size in $sizes; do
        for ((g = 0; g < ${#games[@]}; g++)); do
            sleep 1
            "${games[g]}" --size "$size" --data-dir "$data" --practice 2>/dev/null &
            pid=$!
            sleep 4
            a=$(cpu_ns $pid)
            sleep "$seconds"
            b=$(cpu_ns $pid)
            kill -TERM $pid; wait $pid 2>/dev/null || true
            share=$(awk -v a="$a" -v b="$b" -v s="$seconds" 'BEGIN {printf "%.2f", (b - a) / 1e9 / s * 100}')
            runs[$size,$g]="${runs[$size,$g]:-} $share"
            echo "round $((r + 1)) $size ${games[g]}: $share %  (load $(cut -d' ' -f1 /proc/loadavg))"
        done
    done
done
for size in $sizes; do
    line="$size"
    for ((g = 0; g < ${#games[@]}; g++)); do
        # shellcheck disable=SC2086
        line+="  ${games[g]}: $(printf '%s\n' ${runs[$size,$g]} | median) % (${runs[$size,$g]# })"
    done
    echo "$line"
done
