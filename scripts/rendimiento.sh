#!/usr/bin/env bash
# Builds the program, the school generator and the benchmark, generates a school (5,000 students
# unless the first argument says otherwise; the second is the seed), times the daily operations
# on it and writes the figures to build/rendimiento.json. Not part of the test run.
#
# With "completo" as the third argument it also times schools of 20,000 and 40,000 students and a
# file of ten schools of the first argument's size, each written beside it (rendimiento-20000.json,
# rendimiento-40000.json, rendimiento-10escuelas.json), with each operation's growth over the first
# run (40,000: over the run of 20,000, which it should not pass 2.3 times; for the ten
# schools: each per-school operation's cost over the one school's; the lines that work on the whole
# file, all its schools, are listed apart). Every line also gives its own memory peaks: the
# resident one a person watching the process sees, the heap's (anonymous), and the share of the
# database files the engine maps; the summary after the table says what each counts and gives the
# largest of each over the run.
set -euo pipefail
OBJETIVOS="Vantora50 generar_escuela rendimiento" source "$(dirname "${BASH_SOURCE[0]}")/preparar.sh"
alumnos="${1:-5000}"
semilla="${2:-1}"
# A school generated once is kept under build/escuelas and used again while the generator (and the
# schema it is built with) stays as it was: the benchmark works on a copy of it.
medir() {  # <students> <large schools> <json> [reference json]
  local carpeta="$BUILD_DIR/escuelas/$1-$2-$semilla"
  if [ ! "$carpeta/Base de Datos1.mdb" -nt "$BUILD_DIR/bench/generar_escuela" ]; then
    "$BUILD_DIR/bench/generar_escuela" "$raiz/src/data" "$carpeta" "$1" "$semilla" "$2"
  fi
  "$BUILD_DIR/bench/rendimiento" "$BUILD_DIR/programa" "$carpeta/Base de Datos1.mdb" "$3" ${4:+"$4"}
}
medir "$alumnos" 1 "$BUILD_DIR/rendimiento.json"
if [ "${3:-}" = "completo" ]; then
  medir 20000 1 "$BUILD_DIR/rendimiento-20000.json" "$BUILD_DIR/rendimiento.json"
  medir 40000 1 "$BUILD_DIR/rendimiento-40000.json" "$BUILD_DIR/rendimiento-20000.json"
  medir "$alumnos" 10 "$BUILD_DIR/rendimiento-10escuelas.json" "$BUILD_DIR/rendimiento.json"
fi
