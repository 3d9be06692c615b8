/*
 * Rebuilds the establishments master from the table ACT_ME without losing what the users' own
 * establishments hold. The old rows whose CLAVE a user has are set aside in CLAVE_TMP, their own
 * columns are written over the matching rows of ACT_ME, and the result then takes the old master's
 * name. Both work tables are dropped at the end, even when there was no master to rebuild.
 */
#include "upgrade_tool/Mod50.h"

#include "upgrade_tool/PasosComunes.h"
#include "platform/db/Sql.h"

namespace {
const QString kMaestro = "MAESTRO ESTABLECIMIENTOS";

// The columns the users' establishments keep from the old master.
const QStringList kColumnasPropias = {"IDSERV", "DEPEND",   "ORGANIZA", "IDCATEGORIA", "IDAMBITO", "DTO",
                                      "CLAVE",  "NRO_EST",  "NOMBRE",   "CALLE",       "NRO",      "CTE",
                                      "TE",     "RPV",      "CP",       "E_MAIL",      "PARAJE",   "DESC_LOC"};
}  // namespace

void actualizarMaestroEstablecimientos(Modificador& m)
{
    esquema::EsquemaBD e = m.esquemaBD();
    db::Database& base = m.bases().baseDatos();
    reemplazarTabla(m, "ACT_ME");
    if (m.bases().existeTabla(kMaestro)) {
        const QString maestro = db::quoteIdentifier(kMaestro);
        emit m.Avance("Actualizando el maestro de establecimientos...");
        // The join gives a row per matching user, so a CLAVE shared by two users comes out twice;
        // the DELETE below keeps its lowest rowid.
        base.makeTable("CLAVE_TMP", "SELECT M.* FROM " + maestro +
                                        " AS M INNER JOIN USUARIOS ON M.CLAVE = USUARIOS.CLAVE");
        QStringList asignaciones;
        for (const QString& columna : kColumnasPropias)
            asignaciones << columna + " = CLAVE_TMP." + columna;
        base.execute("UPDATE ACT_ME SET " + asignaciones.join(", ") +
                     " FROM CLAVE_TMP WHERE ACT_ME.CLAVE = CLAVE_TMP.CLAVE");
        // A user's establishment that the reference lacks keeps its old row.
        base.execute("DELETE FROM CLAVE_TMP WHERE CLAVE IN (SELECT CLAVE FROM ACT_ME) OR rowid NOT IN "
                     "(SELECT min(rowid) FROM CLAVE_TMP GROUP BY CLAVE)");
        copiarFilasPorNombre(m, "CLAVE_TMP", "ACT_ME");
        e.borrarTablaBD({kMaestro});
        base.makeTable(kMaestro, "SELECT * FROM ACT_ME");
        // Derived only now, from the merged ORGANIZA: "AB" would give "A".
        base.execute("UPDATE " + maestro + " SET RAMA = substr(ORGANIZA, 1, 1)");
        e.crearClavePrimariaBD(kMaestro, {"CLAVE"});
    }
    e.borrarTablaBD({"ACT_ME"});
    e.borrarTablaBD({"CLAVE_TMP"});
}
