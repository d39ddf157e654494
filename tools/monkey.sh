#!/usr/bin/env bash
# A long seeded monkey soak: random taps, drags, keys and gamepad input, written as a replay file
# (kept in build/monkey/ so that a failure plays again exactly with --input), played headless on
# each scene and screen. Fails on a non-zero exit, an error in the log, a store that no longer
# opens cleanly, or a peak resident size more than 10 % above that of the first 20,000 frames.
#   tools/monkey.sh [frames, default 216000] [preset, default asan] [seed, default 1]
#   SOAK="PlimoHome:1170x2532 PlimoClimb:1080x2400" tools/monkey.sh 50000 debug
set -euo pipefail
cd "$(dirname "$0")/.."

frames="${1:-216000}"
preset="${2:-asan}"
seed="${3:-1}"
soak="${SOAK:-PlimoHome:1170x2532 PlimoShop:1080x2400 PlimoThemes:390x844 PlimoPlimos:1170x2532 PlimoSettings:1080x2400 PlimoClimb:1170x2532 PlimoClimb:1080x2400 PlimoHazardDemo:390x844 MotionShowcase:390x844 FigmaViewer:1080x2400}"
warmup=20000

cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)" --target plimoleap plimo_monkey
bin="build/$preset"
out="build/monkey"
mkdir -p "$out"
# A small quarantine: the default one (256 MB of freed memory held back) would read as growth.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:quarantine_size_mb=16}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
# Leaks inside system libraries, named by library.
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/tools/asan/leaks.supp:print_suppressions=0}"

# Plays FRAMES frames; prints the peak resident size in KiB.
play() {
  local scene="$1" screen="$2" count="$3" data="$4" replay="$5" log="$6"
  /usr/bin/time -f "%M" -o "$log.rss" "$bin/plimoleap" --headless --scene "$scene" \
    --screen "$screen" --seed "$seed" --frames "$count" --data-dir "$data" --input "$replay" \
    >"$log" 2>&1 || { echo "monkey: $scene $screen exited non-zero; replay $replay, log $log" >&2; return 1; }
  if grep -qiE "error|exception" "$log"; then
    echo "monkey: $scene $screen logged an error; replay $replay, log $log" >&2
    return 1
  fi
  cat "$log.rss"
}

for pair in $soak; do
  scene="${pair%%:*}" screen="${pair#*:}"
  name="$preset-$scene-$screen-$seed"
  data="$out/$name.data"
  rm -rf "$data"
  replay="$out/$name.jsonl"
  "$bin/tools/monkey/plimo_monkey" "$seed" "$frames" "$screen" "$replay"
  early=$(play "$scene" "$screen" $((frames < warmup ? frames : warmup)) "$data" "$replay" "$out/$name.warmup.log")
  rm -rf "$data"
  start=$(date +%s)
  late=$(play "$scene" "$screen" "$frames" "$data" "$replay" "$out/$name.log")
  took=$(($(date +%s) - start))
  # The store the soak left must open cleanly.
  "$bin/plimoleap" --headless --frames 1 --data-dir "$data" >"$out/$name.reopen.log" 2>&1
  if grep -q "could not be read" "$out/$name.reopen.log"; then
    echo "monkey: $scene $screen left a store that does not open; see $data"
    exit 1
  fi
  echo "monkey: $scene $screen $frames frames in ${took}s, peak RSS ${early} KiB after $warmup, ${late} KiB at the end"
  if ((frames > warmup && late * 10 > early * 11)); then
    echo "monkey: resident memory grew by more than 10 %"
    exit 1
  fi
done
echo "monkey: soak done, no failures"
