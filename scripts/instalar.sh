#!/usr/bin/env bash
# Refreshes the program's files in the user's program folder from the one the build assembles, and
# prints that folder. Usage: instalar.sh <build's program folder> [program folder]; the program
# folder is "${XDG_DATA_HOME:-$HOME/.local/share}/Vantora" unless the second argument names another.
#
# The program's files (executables, bdUpdate.mdb, the resource folders) are replaced on every run,
# each in one step: the new one is copied beside it under a hidden name and the two names are
# swapped at once (the build's "intercambiar"), so a run stopped at any instant leaves each of them
# the old or the new, never missing; the next run removes what is left under a hidden name. The
# school's database is never replaced nor deleted: only a folder without one gets a copy of the
# build's (the fresh database, or the one an earlier version kept there), so a new build, or
# deleting build/, leaves the school as it is. A link where the program folder or the database
# should be, or a database name that is not a file, stops the run before anything is written.
set -euo pipefail

raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
origen="$1"
destino="${2:-${XDG_DATA_HOME:-$HOME/.local/share}/Vantora}"
intercambiar="$origen/intercambiar"

rechazar() {
  echo "$1 No se instala nada." >&2
  exit 1
}

if [ ! -x "$intercambiar" ]; then
  rechazar "Falta \"$intercambiar\", que se compila con el programa."
fi
if [ -L "$destino" ]; then
  rechazar "\"$destino\" es un enlace: la carpeta del programa tiene que ser una carpeta."
elif [ -e "$destino" ] && [ ! -d "$destino" ]; then
  rechazar "\"$destino\" no es una carpeta."
fi

# The program and Zelmo5 find the database without regard to case, also under its older name.
hay_base=""
if [ -d "$destino" ]; then
  while IFS= read -r -d '' base; do
    if [ -L "$base" ]; then
      rechazar "\"$base\" es un enlace, no la base de datos."
    elif [ ! -f "$base" ]; then
      rechazar "\"$base\" no es un archivo: no puede ser la base de datos."
    fi
    hay_base=1
  done < <(find "$destino" -mindepth 1 -maxdepth 1 \( -iname 'base de datos1.mdb' -o -iname 'base de datos.mdb' \) -print0)
fi

mkdir -p "$destino"
chmod 700 "$destino"

# A file or folder of the program: a copy under a hidden name, then one swap (or one rename where
# there is nothing yet), so a program running from the folder keeps the files it has open and no
# half-copied file is ever under the program's name.
refrescar() {
  local nombre="$1" temporal="$destino/.$1.nuevo"
  rm -rf "$temporal"
  cp -Rp "$origen/$nombre" "$temporal"
  if [ -e "$destino/$nombre" ] || [ -L "$destino/$nombre" ]; then
    "$intercambiar" "$temporal" "$destino/$nombre"
    rm -rf "$temporal"
  else
    mv -T "$temporal" "$destino/$nombre"
  fi
}

for archivo in Vantora50 Zelmo5 bdUpdate.mdb; do
  if [ -e "$origen/$archivo" ]; then refrescar "$archivo"; fi
done
for carpeta in "$raiz"/resources/*/; do
  carpeta="$(basename "$carpeta")"
  if [ -d "$origen/$carpeta" ]; then refrescar "$carpeta"; fi
done

if [ -z "$hay_base" ]; then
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
