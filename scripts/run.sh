#!/usr/bin/env bash
# Sets up the machine, builds the program with the model libraries of the
# examples, and starts it on a scheme (default: an example of examples/).
#
#   bash scripts/run.sh [scheme] [switches ...]
#
# With a display the main window opens with the scheme. Without one the
# scheme runs headless for ZPX_CYCLES cycles (default 100) and the program
# prints what it computed; "/select Block.var" picks the values to print
# and ZPX_SAVE_AS=file saves the scheme after the run.
set -euo pipefail

scheme="${1:-}"
# A first argument written as a switch (--help, /?, /select ...) is no
# scheme: the default one is run with every argument as given.
if [ -n "$scheme" ] && [ ! -e "$scheme" ] && [[ "$scheme" =~ ^(-|/[A-Za-z?]+$) ]]; then
  scheme=""
elif [ -n "$scheme" ]; then
  shift
  # The program resolves a relative name from where it was asked for.
  scheme="$(realpath -- "$scheme")"
fi
cd "$(dirname "$0")/.."
if [ -z "$scheme" ]; then scheme="$PWD/examples/counter_gains.txt"; fi

bash scripts/setup.sh >&2

BUILD_DIR="${BUILD_DIR:-build}"
JOBS="${JOBS:-$(nproc)}"
BUILD_TYPE="${BUILD_TYPE:-Release}"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"

# A configured build folder of the same type reconfigures itself when a
# CMake file changes, so the configure step runs only the first time.
if ! grep -qx "CMAKE_BUILD_TYPE:STRING=$BUILD_TYPE" "$BUILD_DIR/CMakeCache.txt" 2>/dev/null \
    || [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="$BUILD_TYPE" >&2
fi
# The program, the model libraries it loads, the default settings (the
# block library and panel a new settings folder is filled from) and the
# other programs (docs/other_programs.md, docs/remote_control.md), not the
# tests. What the build says goes to standard error: standard output holds
# the values of a run without windows alone.
targets=(zpxdemo zpx_example_models zpx_stovik zpx_default_settings
         ZpxDelete ZpxCpyNE ZpxCopy Lexigrid zpxremote)
cmake --build "$BUILD_DIR" -j "$JOBS" --target "${targets[@]}" >&2

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display: the scheme runs headless for ${ZPX_CYCLES:-100} cycles." >&2
fi
exec "$BUILD_DIR/shell/zpxdemo" "$scheme" "$@"
