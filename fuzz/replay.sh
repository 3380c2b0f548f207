#!/usr/bin/env bash
# Runs each fuzzer once over every input it starts from and every input it once broke:
#   replay.sh BUILD_DIR
# The seeds (fuzz/seeds), the test files and the kept findings (tests/data/fuzz) go through the
# fuzzers' own checks, memory bound included, built with the sanitizers. A few seconds; a stale
# property fails it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "$1" && pwd)"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:allocator_may_return_null=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

shopt -s nullglob
gst=("$root"/fuzz/seeds/gst/* "$root"/tests/data/*.gst "$root"/tests/data/fuzz/*.gst)
ops=("$root"/fuzz/seeds/buildops/* "$root"/tests/data/fuzz/*.ops)

status=0
for pair in "fuzz_gst_reader:gst" "fuzz_build_ops:ops"; do
  target="${pair%%:*}"
  declare -n inputs="${pair##*:}"
  log="$build/replay-$target.log"
  # Given files rather than folders, libFuzzer runs each once and writes nothing.
  if "$build/fuzz/$target" -rss_limit_mb=2048 -malloc_limit_mb=1024 -timeout=10 "${inputs[@]}" >"$log" 2>&1; then
    echo "$target: ${#inputs[@]} inputs replayed"
  else
    echo "$target: FAILED on its inputs (log: $log)"
    grep -E 'Running:|ERROR|SUMMARY|round trip:|build operations:' "$log" | tail -8 || true
    status=1
  fi
  unset -n inputs
done
exit $status
