/*
 * Repairs the tables of an exchange database through SQL on the shared `base_`, working from
 * tutors to links, inscriptions, states and finally students with their dependent rows. The usual
 * round for a table tests whether it has rows, drops null keys, rebuilds it if keys repeat and
 * then deletes orphans. The duplicate test and the rebuild both take their columns from
 * claveReparacion, so they agree on what a key is. The order matters, because later deletions look
 * for parents in tables that earlier steps have already reduced. Apart from the temporary
 * sections, whose database errors are shown, a DbError leaves Iniciar and stops the repair.
 */
#include "exchange/conversion/Reparar.h"

#include "core/ModuleMensajes.h"
#include "platform/db/Sql.h"

#include <QDir>

namespace conversion {

namespace {

QString id(const QString& nombre)
{
    return db::quoteIdentifier(nombre);
}

QString lista(const QStringList& columnas)
{
    QStringList salida;
    for (const QString& c : columnas)
        salida << id(c);
    return salida.join(", ");
}

const QStringList kDocumento = {"TIPO_DOC", "NRO_DOC"};

}  // namespace

// The name matches in any letter case, and a table without an entry throws instead of returning an
// empty list. Column order counts: hayClavesDuplicadas counts the last column, so moving a
// nullable column there changes which rows are seen as repeated.
QStringList claveReparacion(const QString& tabla)
{
    const QString t = tabla.toUpper();
    if (t == "TUTOR_ALUMNO")
        return {"TIPO_DOC_ALU", "NRO_DOC_ALU", "TIPO_DOC_TUT", "NRO_DOC_TUT"};
    if (t == "INSCRIPCIONES")
        return {"ANIO_LECTIVO", "CLAVE", "ID_INSCRIPCION"};
    if (t == "ESTADO_INSCRIPCION")
        return {"ID_INSCRIPCION", "ID_ESTADO", "FECHA_ESTADO_DESDE"};
    if (t == "SECCIONES")
        return {"ID_SECCION", "CLAVE"};
    if (t == "TUTOR" || t == "ALUMNO" || t == "SALUD_ALUM" || t == "DOCUMENTACION")
        return kDocumento;
    throw db::DbError(db::err::ItemNotFound, QString("La tabla '%1' no tiene clave de reparación.").arg(tabla));
}

bool reparar::tablaconfilas(const QString& tabla)
{
    return !db::isEmpty(base_.scalar("SELECT 1 FROM " + id(tabla) + " LIMIT 1"));
}

void reparar::Iniciar()
{
    borrarSeccionesTemporales();

    if (tablaconfilas("TUTOR")) {
        borrarClavesNulas("TUTOR", kDocumento);
        if (hayClavesDuplicadas("TUTOR"))
            reconstruirSinDuplicados("TUTOR");
    }

    if (tablaconfilas("TUTOR_ALUMNO")) {
        borrarClavesNulas("TUTOR_ALUMNO", claveReparacion("TUTOR_ALUMNO"));
        if (hayClavesDuplicadas("TUTOR_ALUMNO"))
            reconstruirSinDuplicados("TUTOR_ALUMNO");
    }
    borrarVinculosSinTutor();
    borrarHuerfanosDeAlumno("TUTOR_ALUMNO");

    base_.execute("DELETE FROM INSCRIPCIONES WHERE ID_INSCRIPCION IS NULL");
    // Runs before the repeated inscriptions go, so a state 99 held by a copy about to be deleted
    // still clears TIPO_BAJA.
    limpiarBajaIngresantes();
    borrarInscripcionesRepetidas();
    if (tablaconfilas("INSCRIPCIONES") && hayClavesDuplicadas("INSCRIPCIONES"))
        reconstruirSinDuplicados("INSCRIPCIONES");
    borrarHuerfanosDeAlumno("INSCRIPCIONES");

    if (tablaconfilas("ESTADO_INSCRIPCION")) {
        // FECHA_ESTADO_DESDE, the third key column, is left out, so a state without a date is not
        // deleted by this step.
        borrarClavesNulas("ESTADO_INSCRIPCION", {"ID_INSCRIPCION", "ID_ESTADO"});
        if (hayClavesDuplicadas("ESTADO_INSCRIPCION"))
            reconstruirSinDuplicados("ESTADO_INSCRIPCION");
    }
    // Needed again although borrarInscripcionesRepetidas already cleaned the states: the orphan
    // pass over INSCRIPCIONES came later and may have left more states without a parent.
    borrarEstadosSinInscripcion();

    // ALUMNO and DOCUMENTACION lose their empty keys only when they also repeat keys.
    for (const QString& tabla : {QStringLiteral("ALUMNO"), QStringLiteral("SALUD_ALUM"),
                                 QStringLiteral("DOCUMENTACION")}) {
        const bool conFilas = tablaconfilas(tabla);
        if (tabla == "SALUD_ALUM") {
            if (!conFilas)
                continue;  // an empty SALUD_ALUM skips its whole step
            borrarClavesNulas(tabla, kDocumento);
            if (hayClavesDuplicadas(tabla))
                reconstruirSinDuplicados(tabla);
        } else if (conFilas && hayClavesDuplicadas(tabla)) {
            borrarClavesNulas(tabla, kDocumento);
            reconstruirSinDuplicados(tabla);
        }
        // ALUMNO is first in the list so that students without an inscription are gone before
        // SALUD_ALUM and DOCUMENTACION are matched against it; their rows then go in the same run.
        if (tabla == "ALUMNO")
            borrarAlumnosSinInscripcion();
        else
            borrarHuerfanosDeAlumno(tabla);
    }
}

void reparar::borrarSeccionesTemporales()
{
    // Both deletions or neither; a failure is shown and the repair goes on.
    try {
        db::Transaction t(base_);
        const db::Params temporal{QStringLiteral("TEMPORAL")};
        // The inscriptions must go first, since the subquery finds them through the SECCIONES rows
        // that the next statement deletes.
        base_.execute("DELETE FROM INSCRIPCIONES WHERE ID_SECCION IN "
                      "(SELECT ID_SECCION FROM SECCIONES WHERE CT_SECCION = ? COLLATE NOCASE)",
                      temporal);
        base_.execute("DELETE FROM SECCIONES WHERE CT_SECCION = ? COLLATE NOCASE", temporal);
        t.commit();
    } catch (const db::DbError& e) {
        mostrarMensaje(e.text(), ui::MessageIcon::Critical);
    }
}

void reparar::borrarClavesNulas(const QString& tabla, const QStringList& columnas)
{
    // One statement per column, so a row goes as soon as any one of the listed columns is null.
    for (const QString& c : columnas)
        base_.execute("DELETE FROM " + id(tabla) + " WHERE " + id(c) + " IS NULL");
}

bool reparar::hayClavesDuplicadas(const QString& tabla)
{
    const QStringList clave = claveReparacion(tabla);
    // COUNT on a column skips nulls: two rows with key (1, 20) count 2 and are reported, while two
    // with (1, NULL) count 0 and are not.
    return !db::isEmpty(base_.scalar("SELECT 1 FROM " + id(tabla) + " GROUP BY " + lista(clave) + " HAVING COUNT(" +
                                     id(clave.last()) + ") > 1 LIMIT 1"));
}

void reparar::reconstruirSinDuplicados(const QString& tabla)
{
    // The first row of each key (in the order the rows were stored) stays whole.
    const QString t = id(tabla);
    // Deletes in place and needs a table with a rowid. If rowids 3 and 7 share a key, MIN gives 3
    // and row 7 goes.
    base_.execute("DELETE FROM " + t + " WHERE rowid NOT IN (SELECT MIN(rowid) FROM " + t + " GROUP BY " +
                  lista(claveReparacion(tabla)) + ")");
}

void reparar::borrarSinPareja(const QString& tabla, const QStringList& columnas, const QString& padre,
                              const QStringList& columnasPadre)
{
    const QString t = id(tabla);
    QStringList llenas;
    QStringList iguales;
    // Columns pair up by position, so `columnasPadre` needs at least as many entries as
    // `columnas`. The IS NOT NULL tests keep rows with a partly empty reference: a link whose
    // NRO_DOC_TUT is null stays.
    for (int i = 0; i < columnas.size(); ++i) {
        llenas << t + '.' + id(columnas[i]) + " IS NOT NULL";
        iguales << "p." + id(columnasPadre[i]) + " = " + t + '.' + id(columnas[i]);
    }
    base_.execute("DELETE FROM " + t + " WHERE " + llenas.join(" AND ") + " AND NOT EXISTS (SELECT 1 FROM " +
                  id(padre) + " AS p WHERE " + iguales.join(" AND ") + ")");
}

void reparar::borrarHuerfanosDeAlumno(const QString& tabla)
{
    // TUTOR_ALUMNO holds two documents per row, so its student columns carry other names than in
    // ALUMNO.
    if (tabla.compare("TUTOR_ALUMNO", Qt::CaseInsensitive) == 0)
        borrarSinPareja(tabla, {"TIPO_DOC_ALU", "NRO_DOC_ALU"}, "ALUMNO", kDocumento);
    else
        borrarSinPareja(tabla, kDocumento, "ALUMNO", kDocumento);
}

void reparar::borrarVinculosSinTutor()
{
    borrarSinPareja("TUTOR_ALUMNO", {"TIPO_DOC_TUT", "NRO_DOC_TUT"}, "TUTOR", kDocumento);
}

void reparar::borrarEstadosSinInscripcion()
{
    borrarSinPareja("ESTADO_INSCRIPCION", {"ID_INSCRIPCION"}, "INSCRIPCIONES", {"ID_INSCRIPCION"});
}

void reparar::borrarAlumnosSinInscripcion()
{
    // Any inscription keeps the student, whatever its year and whether open or closed.
    borrarSinPareja("ALUMNO", kDocumento, "INSCRIPCIONES", kDocumento);
}

void reparar::limpiarBajaIngresantes()
{
    // A student with an open inscription in state 99 has not left.
    base_.execute("UPDATE ALUMNO SET TIPO_BAJA = NULL WHERE TIPO_BAJA IS NOT NULL AND EXISTS "
                  "(SELECT 1 FROM INSCRIPCIONES i JOIN ESTADO_INSCRIPCION e ON e.ID_INSCRIPCION = i.ID_INSCRIPCION "
                  "WHERE i.TIPO_DOC = ALUMNO.TIPO_DOC AND i.NRO_DOC = ALUMNO.NRO_DOC AND e.ID_ESTADO = 99 "
                  "AND i.FECHA_HASTA IS NULL)");
}

// GROUP BY puts nulls together, so two open inscriptions alike in the rest are repeats. With id 10
// at rowid 4 and id 11 at rowid 9, id 11 goes; if both had id 10, both would stay here and
// reconstruirSinDuplicados would drop the second. The inner IS NOT NULL matters because one null
// in a NOT IN list would stop every deletion.
void reparar::borrarInscripcionesRepetidas()
{
    // Of the inscriptions repeated on student, year, school, section and end date, the one
    // stored first keeps its id; every inscription whose id is no group's first goes, and so
    // do the states left without an inscription.
    base_.execute("DELETE FROM INSCRIPCIONES WHERE ID_INSCRIPCION NOT IN "
                  "(SELECT ID_INSCRIPCION FROM INSCRIPCIONES WHERE ID_INSCRIPCION IS NOT NULL AND rowid IN "
                  "(SELECT MIN(rowid) FROM INSCRIPCIONES "
                  "GROUP BY TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, ID_SECCION, FECHA_HASTA))");
    base_.execute("DELETE FROM ESTADO_INSCRIPCION WHERE ID_INSCRIPCION IS NULL OR NOT EXISTS "
                  "(SELECT 1 FROM INSCRIPCIONES i WHERE i.ID_INSCRIPCION = ESTADO_INSCRIPCION.ID_INSCRIPCION)");
}

void reparar::borrarSinSeccion(const QString& tabla)
{
    borrarSinPareja(tabla, {"ID_SECCION"}, "SECCIONES", {"ID_SECCION"});
}

// Builds no index, only checks that the key could carry one. Nulls are tested first because the
// duplicate count ignores them in the last key column.
void reparar::crearIndicePrimario(const QString& tabla)
{
    const QStringList clave = claveReparacion(tabla);
    QStringList vacias;
    for (const QString& c : clave)
        vacias << id(c) + " IS NULL";
    if (!db::isEmpty(base_.scalar("SELECT 1 FROM " + id(tabla) + " WHERE " + vacias.join(" OR ") + " LIMIT 1")))
        throw db::DbError(3058, "El índice o la clave principal no pueden contener un valor Null.");
    if (hayClavesDuplicadas(tabla))
        throw db::DbError(db::err::DuplicateKey,
                          QString("La clave de la tabla '%1' tiene valores repetidos.").arg(tabla));
}

void reparar::crearCarpeta(const QString& ruta, const QString& nombre)
{
    QDir carpeta(ruta);
    // mkpath also creates missing parent folders and succeeds when the folder already exists, so
    // repeated calls do not throw.
    if (!carpeta.mkpath(nombre))
        throw db::DbError(75, QString("No se pudo crear la carpeta '%1'.").arg(carpeta.filePath(nombre)));
}

}  // namespace conversion
