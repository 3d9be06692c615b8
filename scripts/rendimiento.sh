#!/usr/bin/env bash
# Builds the program and the benchmark, times the daily operations on a generated school and
# writes the figures to build/rendimiento.json. An optional argument sets the number of students.
set -euo pipefail
OBJETIVOS="rendimiento" source "$(dirname "${BASH_SOURCE[0]}")/preparar.sh"
"$BUILD_DIR/bench/rendimiento" "$BUILD_DIR/programa" "$raiz/src/data" "$BUILD_DIR/rendimiento.json" "${1:-5000}"
