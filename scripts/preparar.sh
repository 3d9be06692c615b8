#!/usr/bin/env bash
# Installs the Debian packages that are missing and builds everything with Ninja.
# Sourced by ejecutar.sh, probar.sh and rendimiento.sh; the caller may set BUILD_DIR and
# OBJETIVOS (the targets to build, everything when unset) and PARALELO (jobs, nproc when unset).
set -euo pipefail

raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$raiz/build}"

paquetes=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-translations-l10n libgl-dev
          libsqlite3-dev sqlite3 libsodium-dev libzip-dev zlib1g-dev libisal-dev mdbtools-dev libmdb3 googletest libgtest-dev
          poppler-utils xdg-utils unzip qt6-qpa-plugins libqt6svg6 xvfb x11-utils xdotool fonts-dejavu-core)
faltan=()
for p in "${paquetes[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || faltan+=("$p")
done
if [ ${#faltan[@]} -gt 0 ]; then
  echo "Instalando paquetes: ${faltan[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -qq
  $sudo_cmd apt-get install -y -qq --no-install-recommends "${faltan[@]}"
fi

if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S "$raiz" -B "$BUILD_DIR" -G Ninja ${CMAKE_EXTRA_ARGS:-}
fi
objetivos=()
for o in ${OBJETIVOS:-}; do objetivos+=(--target "$o"); done
cmake --build "$BUILD_DIR" --parallel "${PARALELO:-$(nproc)}" "${objetivos[@]}"
