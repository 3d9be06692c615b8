#!/usr/bin/env bash
# Builds the program folder and starts Vantora50 from it.
set -euo pipefail
OBJETIVOS="Vantora50" source "$(dirname "${BASH_SOURCE[0]}")/preparar.sh"
cd "$BUILD_DIR/programa"
exec ./Vantora50
