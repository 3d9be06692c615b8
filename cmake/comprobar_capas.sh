#!/usr/bin/env bash
# Fails when a layer's objects use a symbol that only a layer it does not link defines (a call
# against the order, declared by hand), or when a source reaches into another folder with "../"
# (the compiler would find it beside the including file, whatever the layer sees).
# Usage: comprobar_capas.sh <nm> <source root> <layer list> <stamp>
# Each line of the layer list: <layer> <archive> <layers it links, directly or not>...
set -euo pipefail
nm="$1" fuentes="$2" lista="$3" sello="$4"
fallo=0

if grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*/)?\.\./' "$fuentes/src" "$fuentes/tests" \
     --include='*.cpp' --include='*.h' --include='*.inc' >&2; then
  echo 'error: un #include con "../" alcanza otra carpeta; se incluye por la carpeta de su capa ("data/Mdb.h").' >&2
  fallo=1
fi

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
# Defined and undefined global symbols of each layer, sorted for comm.
while read -r capa archivo _; do
  "$nm" -g --defined-only "$archivo" | awk 'NF == 3 { print $3 }' | LC_ALL=C sort -u >"$tmp/$capa.def"
  "$nm" -u "$archivo" | awk '$1 == "U" { print $2 }' | LC_ALL=C sort -u >"$tmp/$capa.usa"
done <"$lista"

while read -r capa _ debajo; do
  # What the layer uses and neither it nor a layer below defines: outside libraries, or a layer
  # it must not reach.
  definiciones=("$tmp/$capa.def")
  for d in $debajo; do definiciones+=("$tmp/$d.def"); done
  LC_ALL=C sort -u "${definiciones[@]}" >"$tmp/permitidos"
  LC_ALL=C comm -23 "$tmp/$capa.usa" "$tmp/permitidos" >"$tmp/pendientes"
  while read -r otra _; do
    [ "$otra" = "$capa" ] && continue
    LC_ALL=C comm -12 "$tmp/pendientes" "$tmp/$otra.def" >"$tmp/ajenos"
    if [ -s "$tmp/ajenos" ]; then
      fallo=1
      echo "error: la capa $capa usa símbolos que define $otra, que no está debajo de ella:" >&2
      c++filt <"$tmp/ajenos" | sed 's/^/  /' >&2
    fi
  done <"$lista"
done <"$lista"

[ "$fallo" -eq 0 ] || exit 1
touch "$sello"
