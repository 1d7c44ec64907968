#!/usr/bin/env bash
# Checks what the unity build could hide. Run it before handing in a change.
#
# 1. Every source compiles on its own: no unity batches and no precompiled
#    header, so a file that leans on a header an earlier file of its batch
#    included (or that only the precompiled header brought in) fails here.
# 2. Every target compiles as one single batch, so two files of a target that
#    define the same file-local name (anonymous namespace, static) fail here,
#    whichever batches they happen to share in the normal build.
#
# Both passes only check (-fsyntax-only); nothing is linked or kept, so every
# run checks every source. BUILD_DIR (default build-standalone) holds the two
# build trees; JOBS sets the parallel compiles.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR="${BUILD_DIR:-build-standalone}"
JOBS="${JOBS:-$(nproc)}"
export CCACHE_DISABLE=1

check() {
  local dir="$1"
  shift
  cmake -S . -B "$dir" -G Ninja -DZPX_CHECK_ONLY=ON -DZPX_PCH=OFF "$@" >/dev/null
  # Every object file of the tree except the layer probes, some of which are
  # meant to fail.
  local objects
  objects=$(ninja -C "$dir" -t targets all | sed -n 's/^\(.*\.o\): .*/\1/p' | grep -v '/layer_probe_')
  # shellcheck disable=SC2086
  ninja -C "$dir" -j "$JOBS" -k 0 $objects
}

echo "== every source on its own"
check "$BUILD_DIR/single" -DZPX_UNITY=OFF
echo "== every target as one batch"
check "$BUILD_DIR/whole" -DZPX_UNITY=ON -DZPX_UNITY_BATCH_SIZE=0
echo "standalone check passed"
