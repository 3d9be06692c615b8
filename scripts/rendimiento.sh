#!/usr/bin/env bash
# Builds the program, the school generator and the benchmark, generates a school (5,000 students
# unless the first argument says otherwise; the second is the seed), times the daily operations
# on it and writes the figures to build/rendimiento.json. Not part of the test run.
set -euo pipefail
OBJETIVOS="Vantora50 generar_escuela rendimiento" source "$(dirname "${BASH_SOURCE[0]}")/preparar.sh"
escuela="$BUILD_DIR/rendimiento"
"$BUILD_DIR/bench/generar_escuela" "$raiz/src/data" "$escuela" "${1:-5000}" "${2:-1}"
"$BUILD_DIR/bench/rendimiento" "$BUILD_DIR/programa" "$escuela/Base de Datos1.mdb" "$BUILD_DIR/rendimiento.json"
