#!/usr/bin/env bash
# The layers' check fails on a call into a layer not below and on an include through "../",
# and passes the same call when the layer is below.
# Usage: comprobar_capas.sh <c++ compiler> <ar> <nm> <the check>
set -euo pipefail
cxx="$1" ar="$2" nm="$3" comprobar="$4"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
mkdir -p fuentes/src/arriba fuentes/src/abajo fuentes/tests
echo 'int sumar(int a, int b) { return a + b; }' >arriba.cpp
echo 'int sumar(int a, int b); int doble(int a) { return sumar(a, a); }' >abajo.cpp
for capa in arriba abajo; do
  "$cxx" -c "$capa.cpp" -o "$capa.o"
  "$ar" rcs "lib$capa.a" "$capa.o"
done

fallar() { echo "FALLA: $*" >&2; exit 1; }

# abajo calls arriba, which is not below it.
printf 'abajo %s\narriba %s\n' "$tmp/libabajo.a" "$tmp/libarriba.a" >capas.txt
if bash "$comprobar" "$nm" fuentes capas.txt sello 2>salida; then fallar "aceptó una llamada contra el orden"; fi
grep -q 'la capa abajo usa símbolos que define arriba' salida || fallar "no nombra las capas: $(cat salida)"
grep -q 'sumar(int, int)' salida || fallar "no nombra el símbolo: $(cat salida)"
[ ! -e sello ] || fallar "dejó el sello de una comprobación fallida"

# The same call, with arriba below abajo.
printf 'abajo %s arriba\narriba %s\n' "$tmp/libabajo.a" "$tmp/libarriba.a" >capas.txt
bash "$comprobar" "$nm" fuentes capas.txt sello || fallar "rechazó una llamada hacia abajo"
[ -e sello ] || fallar "no dejó el sello"
rm sello

# An include that climbs out of its folder.
echo '#include "../abajo/abajo.h"' >fuentes/src/arriba/uno.cpp
if bash "$comprobar" "$nm" fuentes capas.txt sello 2>salida; then fallar "aceptó un include con ../"; fi
grep -q 'src/arriba/uno.cpp:1' salida || fallar "no nombra el archivo: $(cat salida)"
echo "bien"
