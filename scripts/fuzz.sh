#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/) with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer into their own build folder and runs each of them
# for the given number of seconds (default 60; 300 or more for a campaign).
# The project's libraries are instrumented as well as the targets (checked
# before the runs). Fails when any target finds a
# crash, a leak, a hang or a runaway allocation; what it found is kept in the
# target's run folder (printed in the summary) for fuzz/<target>/crashes/.
# The summary (executions, executions per second, instrumented edges and
# those reached, findings per target) is also kept in
# <build folder>/fuzz-runs/summary.txt.
#
#   scripts/fuzz.sh [seconds]
#
# Environment:
#   JOBS=N          targets run at the same time (default 1)
#   TARGETS="a b"   only these targets (default: every target listed in
#                   fuzz/CMakeLists.txt)
#   CPUS=0-5        run the fuzzers on these cores only (taskset)
#   BUILD_JOBS=N    parallel compile jobs (default: the number of cores)
#   FUZZ_BUILD_DIR  build folder (default build-fuzz)
#   FUZZ_ARGS       more libFuzzer options for every target (they come last,
#                   so they win over a target's own options file)
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_EACH="${1:-60}"
JOBS="${JOBS:-1}"
BUILD_DIR="${FUZZ_BUILD_DIR:-build-fuzz}"
BUILD_JOBS="${BUILD_JOBS:-$(nproc)}"
RUN_DIR="$BUILD_DIR/fuzz-runs"
ROOT="$PWD"

bash scripts/setup.sh
need=()
for p in clang-14 libclang-rt-14-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${need[@]}"
fi

# Assertions stay on: the fuzzers should see them.
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g" \
  -DZPX_FUZZ=ON -DZPX_BUILD_TESTS=OFF -DZPX_BUILD_BENCH=OFF >/dev/null
if [ -z "${TARGETS:-}" ]; then
  # Every folder with a fuzz_<folder>.cpp is a target.
  TARGETS="$(for f in fuzz/*/fuzz_*.cpp; do d=$(basename "$(dirname "$f")"); [ "$f" = "fuzz/$d/fuzz_$d.cpp" ] && echo "$d"; done)"
fi
build_targets=()
for t in $TARGETS; do build_targets+=("fuzz_$t"); done
cmake --build "$BUILD_DIR" -j "$BUILD_JOBS" --target "${build_targets[@]}"

# Coverage guidance sees only code compiled with the fuzzer's counters: every
# project library the targets link, not only the targets' own sources, must
# carry them (and AddressSanitizer's checks). The model libraries stay
# uninstrumented, as outside libraries are.
check_instrumentation() {
  local bad=0 lib members counted
  local libs=()
  mapfile -t libs < <(find "$BUILD_DIR" -name 'lib*.a' -not -path "$BUILD_DIR/models/*" \
                        -not -path "$BUILD_DIR/tests/*" -not -path "$BUILD_DIR/_deps/*" | sort)
  if [ ${#libs[@]} -eq 0 ]; then
    echo "no project libraries in $BUILD_DIR" >&2
    return 1
  fi
  for lib in "${libs[@]}"; do
    members="$(ar t "$lib" | grep -c '\.o$' || true)"
    # Members that call the counters' set-up and AddressSanitizer's.
    counted="$(nm -A --undefined-only "$lib" 2>/dev/null |
      awk '/ __sanitizer_cov_8bit_counters_init$/ { c[$1] = 1 } / __asan_init$/ { a[$1] = 1 }
           END { n = 0; for (m in c) if (m in a) ++n; print n }')"
    if [ "$members" -gt 0 ] && [ "$counted" -eq 0 ]; then
      echo "not instrumented for fuzzing: $lib" >&2
      bad=1
    fi
  done
  for lib in $(find "$BUILD_DIR/models" -name '*.so' 2>/dev/null); do
    if nm -D --undefined-only "$lib" 2>/dev/null | grep -q '__sanitizer_cov\|__asan_'; then
      echo "model library instrumented (it must not be): $lib" >&2
      bad=1
    fi
  done
  [ "$bad" = 0 ] && echo "Instrumented: ${#libs[@]} project libraries"
  return "$bad"
}
check_instrumentation

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:symbolize=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/fuzz/common/lsan.supp}"
PIN=()
if [ -n "${CPUS:-}" ]; then PIN=(taskset -c "$CPUS"); fi

# One target: a fresh working corpus seeded from the repository's corpus, so
# that new inputs never land in the source tree. It runs in a folder of its
# own: an input may name a file without a folder (a view port's picture, its
# tile notes), which lands in the working folder.
run_one() {
  local t="$1"
  local dir
  dir="$(realpath -m "$RUN_DIR/$t")"
  rm -rf "$dir"
  mkdir -p "$dir/corpus" "$dir/findings" "$dir/work"
  local dict=() options=()
  if [ -f "fuzz/$t/$t.dict" ]; then dict=(-dict="$ROOT/fuzz/$t/$t.dict"); fi
  # fuzz/<target>/<target>.options: more libFuzzer options for that target.
  if [ -f "fuzz/$t/$t.options" ]; then read -r -a options <"fuzz/$t/$t.options"; fi
  local status=0
  local target
  target="$(realpath "$BUILD_DIR/fuzz/fuzz_$t")"
  (cd "$dir/work" && exec "${PIN[@]}" "$target" "$dir/corpus" "$ROOT/fuzz/$t/corpus" \
    -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024 \
    -max_len=4096 -print_final_stats=1 -artifact_prefix="$dir/findings/" \
    "${dict[@]}" "${options[@]}" ${FUZZ_ARGS:-}) >"$dir/log" 2>&1 || status=$?
  echo "$status" >"$dir/status"
}
mkdir -p "$RUN_DIR"
# The targets' scratch files, in memory where possible; removed at the end,
# also what runs stopped at a finding leave behind.
ZPX_FUZZ_SCRATCH_PARENT="$(mktemp -d /dev/shm/zpx-fuzz-XXXXXX 2>/dev/null || mktemp -d)"
export ZPX_FUZZ_SCRATCH_PARENT
trap 'rm -rf "$ZPX_FUZZ_SCRATCH_PARENT"' EXIT
echo "Fuzzing $(echo $TARGETS | wc -w) targets for ${SECONDS_EACH} s each, $JOBS at a time"
running=0
for t in $TARGETS; do
  run_one "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$JOBS" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait || true

failed=0
summary="$RUN_DIR/summary.txt"
{
  printf '\n%-22s %12s %8s %8s %9s %9s  %s\n' target executions "exec/s" counters coverage findings result
  for t in $TARGETS; do
    dir="$RUN_DIR/$t"
    # libFuzzer's final statistics; a run that stopped at a finding prints
    # none, and its last progress line counts the executions instead.
    execs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -1)"
    [ -n "$execs" ] || execs="$(sed -n 's/^#\([0-9][0-9]*\).*/\1/p' "$dir/log" | tail -1)"
    rate="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$dir/log" | tail -1)"
    # The instrumented edges of the program (its libraries included) and
    # how many of them the run reached.
    counters="$(sed -n 's/^INFO: Loaded [0-9]* modules *(\([0-9]*\) inline 8-bit counters).*/\1/p' "$dir/log" | head -1)"
    coverage="$(sed -n 's/^#[0-9].* cov: \([0-9]*\).*/\1/p' "$dir/log" | tail -1)"
    findings="$(find "$dir/findings" -type f | wc -l)"
    status="$(cat "$dir/status" 2>/dev/null || echo 1)"
    result=ok
    if [ "$status" != 0 ] || [ "$findings" != 0 ]; then
      result="FAILED (exit $status; $dir/log, $dir/findings/)"
      failed=1
    fi
    printf '%-22s %12s %8s %8s %9s %9s  %s\n' "$t" "${execs:-?}" "${rate:-?}" "${counters:-?}" \
      "${coverage:-?}" "$findings" "$result"
  done
} >"$summary"
cat "$summary"
echo "Summary kept in $summary"
exit "$failed"
