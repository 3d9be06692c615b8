#!/usr/bin/env bash
# Builds the program, refreshes its files in the user's program folder (outside build/, where the
# school's database stays) and starts Vantora50 from it.
set -euo pipefail
OBJETIVOS="Vantora50 Zelmo5" source "$(dirname "${BASH_SOURCE[0]}")/preparar.sh"
carpeta="$(bash "$raiz/scripts/instalar.sh" "$BUILD_DIR/programa")"
cd "$carpeta"
exec ./Vantora50
