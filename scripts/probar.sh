#!/usr/bin/env bash
# Builds everything and runs every test headless; exits non-zero on any failure.
# The caller may set OBJETIVOS (the test executables to build) together with ETIQUETAS (a ctest
# label expression naming the same executables) to build and run only some of them.
#
# The tests run with a home folder of their own (and data, settings, cache, runtime and temporary
# folders in it), removed afterwards; the run fails, naming them, when they leave anything in that
# home or runtime folder. Each test executable also gives itself folders of its own
# (tests/support/CarpetasPropias.h), so what this finds is what escaped those.
set -euo pipefail
inicio=$SECONDS
source "$(dirname "${BASH_SOURCE[0]}")/preparar.sh"
compilado=$SECONDS
export QT_QPA_PLATFORM=offscreen
filtro=()
[ -n "${ETIQUETAS:-}" ] && filtro=(-L "$ETIQUETAS")

propias="$(mktemp -d)"
trap 'rm -rf "$propias"' EXIT
# Owner-only, but for the temporary folder, which other users may pass through as through the
# system's (a test that gives up root reaches its files there).
mkdir -m 700 "$propias/casa" "$propias/ejecucion"
mkdir -m 711 "$propias/tmp"
chmod 711 "$propias"
estado=0
HOME="$propias/casa" XDG_DATA_HOME="$propias/casa/.local/share" XDG_CONFIG_HOME="$propias/casa/.config" \
  XDG_CACHE_HOME="$propias/casa/.cache" XDG_STATE_HOME="$propias/casa/.local/state" \
  XDG_RUNTIME_DIR="$propias/ejecucion" TMPDIR="$propias/tmp" \
  ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "$(nproc)" --timeout 300 "${filtro[@]}" || estado=$?
dejado="$( (find "$propias/casa" -mindepth 1 -printf '~/%P\n'
            find "$propias/ejecucion" -mindepth 1 -printf '$XDG_RUNTIME_DIR/%P\n') | sort)"
if [ -n "$dejado" ]; then
  echo "Las pruebas dejaron esto en la carpeta personal y la de ejecución con que corrieron:" >&2
  echo "$dejado" >&2
  [ "$estado" -ne 0 ] || estado=1
fi
echo "Compilación: $((compilado - inicio)) s; pruebas: $((SECONDS - compilado)) s ($(nproc) núcleos, $BUILD_DIR)."
exit "$estado"
