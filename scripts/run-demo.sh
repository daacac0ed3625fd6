#!/usr/bin/env bash
# Builds the program and starts it on the bundled demo system root.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target wendlebrook
export WENDLEBROOK_SYSTEM_ROOT="$(pwd)/demo/root"
exec build/Wendlebrook.app/Contents/MacOS/wendlebrook "$@"
