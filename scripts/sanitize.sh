#!/usr/bin/env bash
# Builds the tests with sanitizers and runs them:
#   build-asan/  AddressSanitizer + UndefinedBehaviorSanitizer, every test
#   build-tsan/  ThreadSanitizer, every test that starts a thread or a process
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

# Every test that starts a thread or a process: the engine with its
# calculation thread, the services, both network sides and their UDP
# threads, remote control and its sessions, the program's own start and its
# running-copies watch, the shared areas and process starts of the
# foundation, the tools (the copiers, the table editor, the uninstaller's
# operation thread with its window), the runs of transferring model blocks
# (and what they load), and the headless program tests.
TSAN_TARGETS=(execution_tests execution_ui_tests service_api_tests network_tests
  network_ui_tests remote_tests remote_controller_tests shell_tests shell_ui_tests
  foundation_tests foundation_ui_tests foundation_messages_tests platform_ui_tests
  interface_texts_tests interface_texts_ui_tests variables_tests scheme_tests
  scheme_files_tests editor_ui_tests library_ui_tests tools_common_tests copier_tests
  lexigrid_tests lexigrid_ui_tests uninstaller_tests uninstaller_ui_tests
  wv3_transfer_run_tests wv3_function_run_tests wv3_small_blocks_tests wv3_generator_tests
  zpxdemo zpx_test_model_net_peer zpx_example_models zpx_default_settings)
TSAN_TESTS='^(execution_tests|execution_ui_tests|service_api_tests|network_tests|network_ui_tests|remote_tests|remote_controller_tests|remote_controller_tests\.file-ports|shell_tests|shell_ui_tests|foundation_tests|foundation_ui_tests|foundation_messages_tests|platform_ui_tests|interface_texts_tests|interface_texts_ui_tests|variables_tests|scheme_tests|scheme_files_tests|editor_ui_tests|library_ui_tests|tools_common_tests|copier_tests|lexigrid_tests|lexigrid_ui_tests|uninstaller_tests|uninstaller_ui_tests|wv3_transfer_run_tests|wv3_function_run_tests|wv3_small_blocks_tests|wv3_generator_tests|program\.(default-blocks|example-.*|net-.*))$'
# The test cases that start a child through QProcess (see below), by test
# executable: execution, uninstaller, program windows, program, editor
# windows, Wv3 function runs, generated and updated Wv3 models.
TSAN_QPROCESS_CASES='ModelLibraryExportsTest.*'
TSAN_QPROCESS_CASES+=':SharedMemWriter.AWriterThatEndsLeavesItsDeferredWorkToTheTemporaryCopy'
TSAN_QPROCESS_CASES+=':VersionQuery.TheProgramAnswersWithoutAWindow:RunningMainPrograms.*'
TSAN_QPROCESS_CASES+=':SchemePdfOutput.*:MainFormVisibilityTest.TheProgramEndsWhenItsControllingProgramEnds'
TSAN_QPROCESS_CASES+=':ControllerWatchProcessTest.*:AutoSaveAfterKill.*:AutoSaveChild.*'
TSAN_QPROCESS_CASES+=':ProgramExecutableTest.*:HeadlessRunTest.*:InstanceControlProcessTest.*'
TSAN_QPROCESS_CASES+=':SchemePrintingTest.*'
TSAN_QPROCESS_CASES+=':MultiFuncOpRun.*:TwoFuncOpRun.*:FuncVarIndexerRun.*:Wv3ClosedForms.*:MatrixModelRun.*'
TSAN_QPROCESS_CASES+=':GeneratedModelRun.*:GeneratedModelUpdate.*:UpdateACModels.*'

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
  echo "== ThreadSanitizer: every test that starts a thread or a process"
  # Test cases that start a child process through QProcess are left out: Qt
  # starts it with vfork, and the child running in the parent's memory
  # scrambles the sanitizer's records of the parent: which mutexes the main
  # thread holds (later tests report races under mutexes that are plainly
  # held), and, when the parent had threads then, the mark of a fork after
  # threads, so the parent's next thread start ends the test ("starting new
  # threads after multi-threaded fork"). The program itself starts children
  # with posix_spawn, which leaves those records alone.
  GTEST_FILTER="-${TSAN_QPROCESS_CASES}" ctest --test-dir build-tsan --output-on-failure \
    -j "$JOBS" -R "$TSAN_TESTS" || status=1
fi

exit $status
