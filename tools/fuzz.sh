#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, address and undefined-behaviour sanitizers) and runs each
# for the given number of seconds over its corpus. A crash, a leak, an undefined-behaviour report
# or an input that takes over 1 s fails; the failing input is written to build/fuzz/findings/.
#   tools/fuzz.sh [seconds per target, default 60] [target ...]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
shift || true
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

targets=("$@")
if ((${#targets[@]} == 0)); then
  for source in fuzz/*Fuzz.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi
mkdir -p build/fuzz/findings
failed=()
for target in "${targets[@]}"; do
  # New inputs go to a working corpus in the build tree; the committed seeds stay as they are.
  rm -f build/fuzz/findings/"$target"-*
  work="build/fuzz/corpus/$target"
  mkdir -p "$work"
  echo "fuzz: $target for ${seconds}s"
  if ! (cd build/fuzz && "fuzz/$target" -max_total_time="$seconds" -timeout=1 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="findings/$target-" "corpus/$target" \
      "../../fuzz/corpus/$target" 2>&1 | grep -E "^(#[0-9]+[[:space:]]+DONE|stat::number_of_executed_units|==[0-9]+==ERROR|SUMMARY)|runtime error|Test unit written"); then
    :
  fi
  if ls build/fuzz/findings/"$target"-* >/dev/null 2>&1; then failed+=("$target"); fi
done
if ((${#failed[@]})); then
  echo "fuzz: failures in ${failed[*]} (inputs in build/fuzz/findings/)"
  exit 1
fi
echo "fuzz: ${#targets[@]} targets, no failures"
