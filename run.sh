#!/usr/bin/env bash
# Builds the game when needed and starts it in a window.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh game
cd build
exec ./porukane
