#!/usr/bin/env bash
# Builds the program, the school generator and the benchmark, generates a school (5,000 students
# unless the first argument says otherwise; the second is the seed), times the daily operations
# on it and writes the figures to build/rendimiento.json. Not part of the test run.
#
# With "completo" as the third argument it also times a school of 20,000 students and a file of
# ten schools of the first argument's size, each written beside it (rendimiento-20000.json,
# rendimiento-10escuelas.json), with each operation's growth over the first run.
set -euo pipefail
OBJETIVOS="Vantora50 generar_escuela rendimiento" source "$(dirname "${BASH_SOURCE[0]}")/preparar.sh"
alumnos="${1:-5000}"
semilla="${2:-1}"
medir() {  # <folder> <students> <large schools> <json> [reference json]
  "$BUILD_DIR/bench/generar_escuela" "$raiz/src/data" "$1" "$2" "$semilla" "$3"
  "$BUILD_DIR/bench/rendimiento" "$BUILD_DIR/programa" "$1/Base de Datos1.mdb" "$4" ${5:+"$5"}
}
medir "$BUILD_DIR/rendimiento" "$alumnos" 1 "$BUILD_DIR/rendimiento.json"
if [ "${3:-}" = "completo" ]; then
  medir "$BUILD_DIR/rendimiento-20000" 20000 1 "$BUILD_DIR/rendimiento-20000.json" "$BUILD_DIR/rendimiento.json"
  medir "$BUILD_DIR/rendimiento-10escuelas" "$alumnos" 10 "$BUILD_DIR/rendimiento-10escuelas.json" \
    "$BUILD_DIR/rendimiento.json"
fi
