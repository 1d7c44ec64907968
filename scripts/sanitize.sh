#!/usr/bin/env bash
# Builds the tests with sanitizers and runs them:
#   build-asan/  AddressSanitizer + UndefinedBehaviorSanitizer, every test
#   build-tsan/  ThreadSanitizer, the engine and service tests
# Usage: scripts/sanitize.sh [asan|tsan|all]   (default all)
# JOBS sets the parallel jobs (default 3). Any finding fails the run. The
# suppressions in scripts/sanitize/ name system libraries only.
set -euo pipefail
cd "$(dirname "$0")/.."

WHAT="${1:-all}"
JOBS="${JOBS:-3}"
export QT_QPA_PLATFORM=offscreen
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
SUPP="$PWD/scripts/sanitize"

# The engine, service and network tests, the run of transferring model
# blocks (and what they load) and the uninstaller's operation thread with
# its window for the thread build.
TSAN_TARGETS=(execution_tests service_api_tests network_tests wv3_transfer_run_tests
  uninstaller_tests uninstaller_ui_tests)
TSAN_TESTS='^(execution_tests|service_api_tests|network_tests|wv3_transfer_run_tests|uninstaller_ui_tests)$'

configure() {  # <dir> <sanitizers>
  cmake -S . -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZPX_SANITIZE="$2" \
    -DZPX_BUILD_BENCH=OFF >/dev/null
}

status=0

if [[ "$WHAT" == asan || "$WHAT" == all ]]; then
  configure build-asan address,undefined
  cmake --build build-asan -j "$JOBS"
  # The program's fault guard handles the fault signals itself (contained
  # in models, fatal elsewhere), so the sanitizer leaves them alone.
  export ASAN_OPTIONS="detect_leaks=1:handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:handle_abort=0"
  export LSAN_OPTIONS="suppressions=$SUPP/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  echo "== AddressSanitizer + UndefinedBehaviorSanitizer: every test"
  # The memory soak reads the resident size, which the sanitizer's
  # quarantine of freed memory inflates: it is measured in the plain build.
  ctest --test-dir build-asan --output-on-failure -j "$JOBS" -E 'open-close-memory' || status=1
fi

if [[ "$WHAT" == tsan || "$WHAT" == all ]]; then
  configure build-tsan thread
  cmake --build build-tsan -j "$JOBS" --target "${TSAN_TARGETS[@]}"
  export TSAN_OPTIONS="suppressions=$SUPP/tsan.supp:halt_on_error=1:second_deadlock_stack=1:handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:handle_abort=0"
  echo "== ThreadSanitizer: engine, service and network tests"
  # Tests that start a child process through QProcess are left out: Qt
  # starts it with vfork, and the child running in the parent's memory
  # scrambles the sanitizer's record of which mutexes the main thread holds,
  # so later tests report races under mutexes that are plainly held.
  GTEST_FILTER='-ModelLibraryExportsTest.*' ctest --test-dir build-tsan --output-on-failure -j "$JOBS" -R "$TSAN_TESTS" || status=1
  # Of the uninstaller's library tests only the operation thread and the
  # operation: the others start copier processes first, after which the
  # sanitizer refuses new threads.
  GTEST_FILTER='ActionThread.*:UninstallOperation.*' ctest --test-dir build-tsan \
    --output-on-failure -R '^uninstaller_tests$' || status=1
fi

exit $status
