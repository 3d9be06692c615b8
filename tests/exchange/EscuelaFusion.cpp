/*
 * Adds to the exportable school the rows a merge has to carry, exports it, and runs an import
 * sequence on a database of the test's choice. A typical path takes the file from
 * exportarExtraido(), a target from baseNueva() or the working database itself, and passes both to
 * importar(). The results are then compared as text through filas() and cantidades(), and through
 * the progress events kept in `eventos`. That list is shared state and holds the last import
 * alone.
 */
#include "EscuelaFusion.h"

#include "data/CreacionBase.h"
#include "data/Mdb.h"
#include "exchange/Exportador.h"
#include "exchange/importacion/FusionImportacion.h"
#include "platform/archive/Archive.h"
#include "platform/db/Value.h"

#include <QFile>
#include <algorithm>

void EscuelaFusion::SetUp()
{
    // Has to run first: it opens the connection and inserts section 15 and the students and
    // inscriptions that the rows below refer to.
    EscuelaExportable::SetUp();
    db::Database& b = baseDatos();
    // Two groups in 2026: A, B, C share 7; D, E share 8.
    b.execute("INSERT INTO SECCIONES (ID_SECCION, ANIO_LECTIVO, CLAVE, CT_TIPO_ED, CT_NIVEL, CT_ANO_ES, CT_TURNO, "
              "CT_SECCION, CT_TIPO_SE, COD_LUGAR, ID_MULTIPLE, DURACION) VALUES "
              "(30, 2026, ?1, 1, 6, 1, 'T', 'A', 'M', 1, 7, 3), (31, 2026, ?1, 1, 6, 2, 'T', 'B', 'M', 1, 7, 3), "
              "(32, 2026, ?1, 1, 6, 3, 'T', 'C', 'M', 1, 7, 3), (33, 2026, ?1, 1, 6, 4, 'T', 'D', 'M', 1, 8, 2), "
              "(34, 2026, ?1, 1, 6, 5, 'T', 'E', 'M', 1, 8, NULL)",
              {clave});
    // Section 15 now points to the pair 90 and 1, which the next statement adds to
    // COD_TERMINALIDAD. The two must be changed together.
    b.execute("UPDATE SECCIONES SET CT_MODAL = 90, COD_TERMINALIDAD = 1 WHERE ID_SECCION = 15");
    b.execute("INSERT INTO COD_TERMINALIDAD (COD_MODALIDAD, COD_TERMINALIDAD, NOM_TERMNALIDAD, AGREGADA, DURACION) "
              "VALUES (90, 1, 'PROPIA', 'S', 3)");
    // Inscriptions 1 and 4 are both ANA's, of 2026 and 2025, so grades exist in the working year
    // and in an earlier one.
    b.execute("INSERT INTO CALIFICACIONES (ID_INSCRIPCION, ID_AREA, ID_MOMENTO, NOTA, INASISTENCIAS) VALUES "
              "(1, 1, 1, '8', 2), (1, 2, 1, '6', 0), (4, 1, 1, '9', 1)");
    b.execute("INSERT INTO ESTADO_INSCRIPCION (ID_INSCRIPCION, ID_ESTADO, FECHA_ESTADO_DESDE) VALUES "
              "(1, 1, '2026-03-01'), (2, 1, '2026-03-01'), (4, 2, '2025-12-20')");
    b.execute("INSERT INTO ESTADO_COMPENSACION (ID_AREA_EGB, ID_INSCRIPCION, ID_ESTADO, FECHA_DESDE) VALUES "
              "(1, 1, 1, '2026-03-02')");
    b.execute("INSERT INTO DOCUMENTACION_ALUM (TIPO_DOC, NRO_DOC, CLAVE, LEGAJO) VALUES ('DNI', '40000001', ?, 15)",
              {clave});
    // The documentation, health and other data rows belong to three different students: ANA, BETO
    // and CIRO.
    b.execute("INSERT INTO SALUD_ALUM (TIPO_DOC, NRO_DOC, OBRA_SOCIAL) VALUES ('DNI', '40000002', 'IOMA')");
    b.execute("INSERT INTO OTROS_DATOS_ALUM (TIPO_DOC, NRO_DOC, DATO, VALOR) VALUES ('DNI', '40000003', 1, 1)");
    b.execute("INSERT INTO EQUIPAMIENTO_INFORMATICO (CLAVE, DATO, VALOR) VALUES (?, 1, 'S')", {clave});
    b.execute("INSERT INTO BIBLIOTECA (CLAVE, IDDATO, VALOR) VALUES (?, 1, 1)", {clave});
    b.execute("INSERT INTO MEDIO_AMBIENTE (CLAVE, CODIGO, VALOR) VALUES (?, 1, 1)", {clave});
    b.execute("INSERT INTO PROGRAMAS (ID_PROGRAMA, CLAVE, ID_DATO, MATRICULA) VALUES (1, ?, 3, 20)", {clave});
    b.execute("INSERT INTO OTROS_PROGRAMAS (ID_OTROS, CLAVE, DESCRIPCION) VALUES (1, ?, 'HUERTA')", {clave});
    // Section 30 belongs to group 7, so the timetable covers a grouped section besides the
    // independent section 12.
    b.execute("INSERT INTO SECCION_HORARIO (ID_SECCION, CLAVE, ANIO_LECTIVO, IDDIA) VALUES (30, ?, 2026, 2)", {clave});
}

// Kind 8 is exported for 2026 with its period; another kind passes year 0 and an empty period. The
// archive is written to `destino` and unpacked into `extraidos`, since importar() attaches a plain
// database file and not an archive.
QString EscuelaFusion::exportarExtraido(int tipo)
{
    Exportador exportador;
    exportador.Iniciar(tipo == 8 ? 2026 : 0, clave, destino.path(), tipo, {}, tipo == 8 ? "Final 2026" : QString());
    exportador.Comprimir(true);
    exportador.Copiar(false);
    EXPECT_EQ(exportador.error(), 0);
    const QString zip = destino.path() + '/' + Exportador::nombreBase(tipo, clave) + ".ZIP";
    const QString ruta = extraidos.path() + '/' + archive::inspectSingleEntry(zip).name;
    QFile::remove(ruta);
    archive::extractSingleEntry(zip, ruta);
    return ruta;
}

std::unique_ptr<db::Database> EscuelaFusion::baseNueva()
{
    // The counter gives each call its own file, nueva1.mdb and then nueva2.mdb, so one test can
    // hold several databases open.
    const QString ruta = nuevas.filePath(QString("nueva%1.mdb").arg(++cantidadBases));
    crearBaseTrabajo(ruta, retornarClaveBase(), QString(VANTORA_FUENTES_DIR) + "/src/data");
    auto base = db::Database::open(ruta, ";uid=admin;PWD=" + retornarClaveBase(), false);
    base->execute("INSERT INTO [MAESTRO ESTABLECIMIENTOS] (CLAVE, DEPEND, DTO, ORGANIZA, RAMA, NRO_EST, NOMBRE) "
                  "VALUES (?, '1', '002', 'PP', 'P', '0015', 'ESCUELA 15')",
                  {clave});
    base->execute("INSERT INTO USUARIOS (USUARIO, PRIVILEGIO, PSW, CLAVE) VALUES ('ESC15', 1, 'x', ?)", {clave});
    return base;
}

// Follows a strict order: attach, begin, run, commit or roll back, detach. SQLite refuses to
// detach a database while a transaction is open, so both ways out end the transaction first.
void EscuelaFusion::importar(db::Database& base, const QString& archivo, const QString& tipoOrganizacion,
                             void (*secuencia)(ContextoImportacion&))
{
    eventos.clear();
    base.attachReadOnly(archivo, kEsquemaArchivo);
    base.beginTransaction();
    // The callback stores into this fixture, so `ctx` must not outlive it; being local, it does
    // not.
    ContextoImportacion ctx(base, [this](short n, const QString& estado, const QString& registros) {
        eventos.push_back({n, estado, registros});
    });
    ctx.clave = clave;
    ctx.idTipoOrganizacion = tipoOrganizacion;
    ctx.idRama = "P";
    ctx.anioLectivo = 2026;
    ctx.tarea = 3;
    // A null `secuencia` means importarActual.
    try {
        (secuencia ? secuencia : importarActual)(ctx);
        base.commitTransaction();
    } catch (...) {
        // The exception goes on to the test, but the connection is left without a transaction or
        // an attached file. Temporary tables created inside the transaction vanish with the
        // rollback, so they are dropped by hand just on the successful path.
        base.rollbackTransaction();
        base.detach(kEsquemaArchivo);
        throw;
    }
    // Temporary tables last as long as the connection and would still be there at a second import
    // on the same base. The names are read into a list before the first drop; with no tables,
    // group_concat gives NULL, the text is empty and the loop does nothing.
    for (const QString& t : base.scalar("SELECT group_concat(name, ',') FROM sqlite_temp_master WHERE type = 'table'")
                                .toString()
                                .split(',', Qt::SkipEmptyParts))
        base.execute("DROP TABLE temp." + t);
    base.detach(kEsquemaArchivo);
}

QStringList EscuelaFusion::filas(db::Database& base, const QString& consulta, const QString& esquema)
{
    QStringList lista;
    // The replacement works on a copy, so the same query text can be run again with another
    // schema.
    db::Recordset r = base.openRecordset(QString(consulta).replace("%1", esquema));
    for (; !r.eof(); r.moveNext()) {
        QStringList campos;
        // NULL gets a sign of its own, so it differs from an empty text: the values 1, NULL and
        // 'S' give "1|∅|S".
        for (int i = 0; i < r.fieldCount(); ++i)
            campos << (r.value(i).isNull() ? QStringLiteral("∅") : db::toText(r.value(i)));
        lista << campos.join('|');
    }
    // Sorting here lets two databases be compared without an ORDER BY in the query.
    std::sort(lista.begin(), lista.end());
    return lista;
}

QStringList EscuelaFusion::cantidades(db::Database& base)
{
    QStringList lista;
    // Gives entries such as "TUTOR=1", which show a change in the number of rows but not in their
    // contents. The "main." prefix matters because SQLite looks up a bare name among the temporary
    // tables first.
    for (const QString& t : base.tableNames())
        lista << t + '=' + base.scalar("SELECT COUNT(*) FROM main.\"" + t + '"').toString();
    return lista;
}
