#!/usr/bin/env bash
# The desktop game's start-up and idle cost under Xvfb, beside an empty SDL program built with
# the same libraries and window set-up (bench/desktop/empty_sdl.c), with the release build.
# Prints medians.
#   bench/desktop/run.sh [RUNS]        (default 9 runs of each measurement)
#   FRESH=1 bench/desktop/run.sh ...   every launch as a build's first: the data directory's
#                                      sound-cache/ and art-cache/ removed before each
# Figures: the first picture after exec (the game's own QUORVELL_TIMING=1 figure, and both
# programs timed alike by the shell), the peak resident memory and the
# CPU time of launch plus 8 s on the main screen (/usr/bin/time), and the share of a core an
# untouched practice hand costs over 10 s after it has settled (/proc/PID/stat).
# Stops use SIGTERM: a program started in the background by a script begins with SIGINT
# ignored, so an interrupt would never reach it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
runs="${1:-9}"
out="$root/build-release"
cmake -S "$root" -B "$out" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$out" -j "${JOBS:-2}" --target quorvell >/dev/null
cc -O2 -o "$out/empty_sdl" "$root/bench/desktop/empty_sdl.c" \
    $(pkg-config --cflags --libs sdl2 freetype2 zlib)
display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 2200x2200x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$data"' EXIT
data="$(mktemp -d)"
# A player who has made the privacy choice and finished the tutorial: the launches measure the
# main screen and a practice hand, not the first launch's consent screen.
printf '%s\n' '{"settings": {"publisherSdk.privacyConsent": 1, "tutorial": 1}}' >"$data/seed.jsonl"
"$out/quorvell" sim "$data/seed.jsonl" --data-dir "$data" >/dev/null
sleep 1
export DISPLAY="$display" SDL_AUDIODRIVER=dummy QUORVELL_TIMING=1
median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }
ticks=$(getconf CLK_TCK)
# A program started while the X server still tears down the last one's window takes twice as
# long to show its first picture: every timed start waits a moment first.
settle() {
    if [[ ${FRESH:-0} == 1 ]]; then rm -rf "$data/sound-cache" "$data/art-cache"; fi
    sleep 1
}
# Milliseconds from starting the command to its first line starting "first-picture".
first_line_ms() {
    local start end line
    settle
    start=$(date +%s%N)
    coproc PROGRAM { exec "$@" 2>&1; }
    while read -r line <&"${PROGRAM[0]}"; do [[ $line == first-picture* ]] && break; done
    end=$(date +%s%N)
    kill -TERM "$PROGRAM_PID" 2>/dev/null; wait "$PROGRAM_PID" 2>/dev/null || true
    awk -v a="$start" -v b="$end" 'BEGIN {printf "%.1f", (b - a) / 1e6}'
}

for size in 540x960 1080x1920; do
    w=${size%x*}; h=${size#*x}
    first=(); peak=(); cpu=(); base_peak=(); idle=()
    # Later launches are measured as later launches: one untimed start fills the caches.
    settle
    timeout -s TERM 8 "$out/quorvell" --size "$size" --data-dir "$data" 2>/dev/null || true
    for ((i = 0; i < runs; i++)); do
        log=$(mktemp)
        settle
        /usr/bin/time -f "%M %U %S" -o "$log.time" \
            timeout -s TERM 8 "$out/quorvell" --size "$size" --data-dir "$data" 2>"$log" || true
        first+=("$(grep -m1 first-picture-ms "$log" | awk '{print $2}')")
        # The last line: time puts a "Command exited with non-zero status" line first.
        read -r kb user sys < <(tail -1 "$log.time")
        peak+=("$(awk -v k="$kb" 'BEGIN {printf "%.1f", k / 1024}')")
        cpu+=("$(awk -v u="$user" -v s="$sys" 'BEGIN {printf "%.2f", u + s}')")
        /usr/bin/time -f "%M" -o "$log.base" timeout -s TERM 2 "$out/empty_sdl" "$w" "$h" 2>/dev/null || true
        base_peak+=("$(awk -v k="$(tail -1 "$log.base")" 'BEGIN {printf "%.1f", k / 1024}')")
        rm -f "$log" "$log.time" "$log.base"
    done
    for ((i = 0; i < (runs < 3 ? runs : 3); i++)); do
        settle
        "$out/quorvell" --size "$size" --data-dir "$data" --practice 2>/dev/null &
        pid=$!
        sleep 4
        a=$(awk '{print $14 + $15}' "/proc/$pid/stat")
        sleep 10
        b=$(awk '{print $14 + $15}' "/proc/$pid/stat")
        kill -TERM $pid; wait $pid 2>/dev/null || true
        idle+=("$(awk -v a="$a" -v b="$b" -v t="$ticks" 'BEGIN {printf "%.2f", (b - a) / t / 10 * 100}')")
    done
    # Both programs' first picture timed the same way by the shell, from exec to the line on
    # standard error (the game's own figure counts from a start time kept in 10 ms ticks).
    base_first=(); shell_first=()
    for ((i = 0; i < runs; i++)); do
        base_first+=("$(first_line_ms "$out/empty_sdl" "$w" "$h")")
        shell_first+=("$(first_line_ms "$out/quorvell" --size "$size" --data-dir "$data" --frames 600)")
    done
    echo "$size first picture ms: $(printf '%s\n' "${first[@]}" | median), from the shell $(printf '%s\n' "${shell_first[@]}" | median) (empty SDL program from the shell: $(printf '%s\n' "${base_first[@]}" | median))"
    echo "$size peak MiB: $(printf '%s\n' "${peak[@]}" | median) (empty SDL program: $(printf '%s\n' "${base_peak[@]}" | median))"
    echo "$size CPU s, launch + 8 s on the main screen: $(printf '%s\n' "${cpu[@]}" | median)"
    echo "$size idle practice hand, % of a core: $(printf '%s\n' "${idle[@]}" | median)"
done
