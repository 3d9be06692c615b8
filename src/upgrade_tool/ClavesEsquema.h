#pragma once

#include "esquema_bd/EsquemaBD.h"

// The last step of every upgrade: each primary key and index that the program's schema (the
// reference database) gives a table of the working database is made where it is missing, so
// that a file that lost some (an earlier version's file read without them) ends with all of
// them. Rows that break a key or a unique index refuse the upgrade naming the table and the
// key (3022). Columns the table lacks leave their key or index out.
void crearClavesEsquema(esquema::EsquemaBD& esquema, db::Database& base, db::Database& referencia);
