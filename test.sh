#!/usr/bin/env bash
# Builds everything and runs the whole test suite, once as a release build and once under
# the address and undefined-behaviour sanitizers, with warnings as errors and the C++ files
# checked against .clang-format. Needs no display and no sound device.
set -euo pipefail
cd "$(dirname "$0")"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
tools/setup.sh tests release
tools/check_format.sh
ctest --test-dir build --output-on-failure -j "$(nproc)"
tools/setup.sh tests asan-ubsan
ctest --test-dir build-asan --output-on-failure -j "$(nproc)"
