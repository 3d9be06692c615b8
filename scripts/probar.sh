#!/usr/bin/env bash
# Builds everything and runs every test headless; exits non-zero on any failure.
# The caller may set OBJETIVOS (the test executables to build) together with ETIQUETAS (a ctest
# label expression naming the same executables) to build and run only some of them.
set -euo pipefail
inicio=$SECONDS
source "$(dirname "${BASH_SOURCE[0]}")/preparar.sh"
compilado=$SECONDS
export QT_QPA_PLATFORM=offscreen
filtro=()
[ -n "${ETIQUETAS:-}" ] && filtro=(-L "$ETIQUETAS")
ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "$(nproc)" --timeout 300 "${filtro[@]}"
echo "Compilación: $((compilado - inicio)) s; pruebas: $((SECONDS - compilado)) s ($(nproc) núcleos, $BUILD_DIR)."
