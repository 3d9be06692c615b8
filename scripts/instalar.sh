#!/usr/bin/env bash
# Refreshes the program's files in the user's program folder from the one the build assembles, and
# prints that folder. Usage: instalar.sh <build's program folder> [program folder]; the program
# folder is "${XDG_DATA_HOME:-$HOME/.local/share}/Vantora" unless the second argument names another.
#
# The program's files (executables, bdUpdate.mdb, the resource folders) are replaced on every run,
# each in one step. The school's database is never replaced nor deleted: only a folder without one
# gets a copy of the build's (the fresh database, or the one an earlier version kept there), so a
# new build, or deleting build/, leaves the school as it is.
set -euo pipefail

raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
origen="$1"
destino="${2:-${XDG_DATA_HOME:-$HOME/.local/share}/Vantora}"

mkdir -p "$destino"
chmod 700 "$destino"

# A file or folder of the program, through a temporary copy and a rename, so a program running
# from the folder keeps the files it has open and no half-copied file is left under its name.
refrescar() {
  local nombre="$1" temporal="$destino/.$1.nuevo"
  rm -rf "$temporal"
  cp -Rp "$origen/$nombre" "$temporal"
  if [ -d "$temporal" ]; then
    rm -rf "$destino/$nombre"
  fi
  mv -fT "$temporal" "$destino/$nombre"
}

for archivo in Vantora50 Zelmo5 bdUpdate.mdb; do
  if [ -e "$origen/$archivo" ]; then refrescar "$archivo"; fi
done
for carpeta in "$raiz"/resources/*/; do
  carpeta="$(basename "$carpeta")"
  if [ -d "$origen/$carpeta" ]; then refrescar "$carpeta"; fi
done

# The program and Zelmo5 find the database without regard to case, also under its older name.
if [ -z "$(find "$destino" -maxdepth 1 \( -iname 'base de datos1.mdb' -o -iname 'base de datos.mdb' \) -print -quit)" ]; then
  if [ ! -f "$origen/Base de Datos1.mdb" ]; then
    echo "Falta la base de datos \"$origen/Base de Datos1.mdb\": no se copia ninguna." >&2
    exit 1
  fi
  temporal="$destino/.Base de Datos1.mdb.nueva"
  rm -f "$temporal"
  # Through the engine: a database held open elsewhere is refused, never copied half-written.
  escapado="${temporal//\\/\\\\}"
  if ! sqlite3 -bail "$origen/Base de Datos1.mdb" ".backup \"${escapado//\"/\\\"}\""; then
    rm -f "$temporal"
    echo "No se pudo copiar \"$origen/Base de Datos1.mdb\" (¿la tiene abierta otro programa?)." >&2
    exit 1
  fi
  chmod 600 "$temporal"
  mv -n "$temporal" "$destino/Base de Datos1.mdb"
  rm -f "$temporal"
fi

echo "$destino"
