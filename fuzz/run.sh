#!/usr/bin/env bash
# Runs both fuzzers side by side for SECONDS each: run.sh BUILD_DIR SECONDS
# Each grows its own corpus in BUILD_DIR/corpus/<name>, seeded from fuzz/seeds and the test
# files, and writes its log to BUILD_DIR/fuzz-<name>.log. A crash, leak, timeout or a run out of
# memory leaves its input in BUILD_DIR/findings/<name>/ and fails the run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "$1" && pwd)"
seconds="${2:-60}"

# A one-byte line can be a segment, so the reader's memory grows with the input: these sizes
# keep each run well under the memory limit while still reaching large counts.
declare -A max_len=([gst]=65536 [buildops]=16384)
declare -A target=([gst]=fuzz_gst_reader [buildops]=fuzz_build_ops)

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:allocator_may_return_null=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

pids=()
for name in gst buildops; do
  corpus="$build/corpus/$name"
  findings="$build/findings/$name"
  mkdir -p "$corpus" "$findings"
  cp -n "$root/fuzz/seeds/$name"/* "$corpus"/
  if [[ $name == gst ]]; then
    cp -n "$root"/tests/data/*.gst "$corpus"/
    [[ -d "$root/tests/data/fuzz" ]] && cp -n "$root"/tests/data/fuzz/*.gst "$corpus"/ 2>/dev/null || true
  fi
  "$build/fuzz/${target[$name]}" "$corpus" \
    -dict="$root/fuzz/$name.dict" \
    -max_total_time="$seconds" -max_len="${max_len[$name]}" \
    -rss_limit_mb=2048 -malloc_limit_mb=1024 -timeout=10 \
    -artifact_prefix="$findings/" -print_final_stats=1 \
    >"$build/fuzz-$name.log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || status=1
done
for name in gst buildops; do
  echo "== ${target[$name]} =="
  grep -E '^#[0-9]+.*(DONE|cov:)' "$build/fuzz-$name.log" | tail -1
  grep -E '^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' "$build/fuzz-$name.log" || true
  grep -E 'ERROR|SUMMARY|==[0-9]+==|round trip:|build operations:' "$build/fuzz-$name.log" | head -5 || true
done
exit $status
