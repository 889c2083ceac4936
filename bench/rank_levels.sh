#!/bin/sh
# Ranks the twenty demo levels by the instructions a timed frame costs on
# frame_bench's road, counted by callgrind on the timed frames alone. Counts
# hold still where times swing, so this is how the costliest level is picked.
#
#   bench/rank_levels.sh [FRAME_BENCH] [FRAMES] [JOBS]
#
# Defaults: build-rel/bench/frame_bench, 300 frames, 5 levels at a time
# (each run takes about a minute).
set -eu

bench=${1:-build-rel/bench/frame_bench}
frames=${2:-300}
jobs=${3:-5}
command -v valgrind >/dev/null || { echo "rank_levels: needs valgrind" >&2; exit 2; }
[ -x "$bench" ] || { echo "rank_levels: no bench at $bench" >&2; exit 2; }

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

seq 1 20 | xargs -P "$jobs" -I{} sh -c '
    valgrind --tool=callgrind --callgrind-out-file="$1/level{}.cg" \
        --toggle-collect="*timeGameFrames*" "$2" --scene level{} --frames "$3" \
        >"$1/level{}.log" 2>&1 || echo "level {}: the run failed (see its log)" >&2
' rank "$out" "$bench" "$frames"

for level in $(seq 1 20); do
    total=$(sed -n 's/^summary: //p' "$out/level$level.cg" 2>/dev/null)
    [ -n "$total" ] || continue
    # Millions of instructions a frame.
    echo "$level $(echo "$total $frames" | awk '{ printf "%.2f", $1 / $2 / 1e6 }')"
done | sort -k2 -n -r | awk 'BEGIN { print "level  M instr./frame" } { printf "%5d  %6s\n", $1, $2 }'
