#!/usr/bin/env bash
# Sets up, builds with warnings as errors and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh debug
ctest --preset debug -j "$(nproc)" --timeout 600 "$@"
