/*
 * Converts a 3.0 exchange database in place to a layout with one section row per school year.
 * Iniciar runs the steps in a fixed order inside one transaction, and a failure rolls them back
 * and sets error_. The steps that move data out of ALUMNO, SALUD_ALUM and DOCUMENTACION first test
 * whether the target is already there, and note a completed move in a flag; borrarMigrado later
 * drops the sources by those flags. Sections are numbered into groups before they are split by
 * year, and school keys are rewritten after the tables that hold them are rebuilt.
 */
#include "exchange/conversion/Modificador30.h"

#include "core/ModuleMensajes.h"
#include "exchange/conversion/Reparar.h"
#include "platform/db/SkippingWrites.h"
#include "platform/db/Sql.h"

#include <QList>

namespace conversion {

namespace {

// Type codes of the schema helpers.
constexpr int kBit = 1, kByte = 2, kFecha = 5, kShort = 9, kLong = 10, kTexto = 13;

// A DbError with this number shows the general failure message alone, without the number and
// description.
constexpr int kErrorObjetoNoEstablecido = 91;

// One field to create. The defaults suit a nullable field whose type needs no length, so a list
// spells out a size for texts and `false` for fields that must be filled.
struct Columna {
    QString nombre;
    int tipo;
    int tamano = 0;
    bool nulos = true;
};

// The position in this list is the area number stored in ID_AREA_EGB: APROB_LENGUA is 1 and
// APROB_EDUCACION_FISICA is 7. Reordering the names would change the meaning of the migrated rows.
const QStringList kAprobados = {"APROB_LENGUA",           "APROB_MATEMATICA", "APROB_CIENCIAS_NATURALES",
                                "APROB_CIENCIAS_SOCIALES", "APROB_INGLES",     "APROB_EDUCACION_ARTISTICA",
                                "APROB_EDUCACION_FISICA"};

// The layout of the rebuilt SECCIONES, in column order. The first entry creates the table and the
// others are added to it. Apart from ANIO_LECTIVO, each name is also read from the old SECCIONES,
// so a field added here has to exist there too.
const QList<Columna> kSeccionesPorAnio = {
    {"ID_SECCION", kLong, 0, false}, {"ANIO_LECTIVO", kShort},   {"CLAVE", kTexto, 10, false},
    {"CT_TIPO_ED", kLong},           {"CT_NIVEL", kLong},        {"CT_ANO_ES", kLong},
    {"CODCICLO", kLong},             {"CT_TURNO", kTexto, 1},    {"CT_SECCION", kTexto, 25},
    {"CT_TIPO_SE", kTexto, 6},       {"DESCTIPSEC", kTexto, 50}, {"CT_MODAL", kLong},
    {"COD_terminalidad", kLong},     {"DURACION", kShort},       {"CODDISC", kLong},
    {"CODATEN", kLong},              {"COD_LUGAR", kByte},       {"ARTIC_EXTEN", kTexto, 50},
    {"OTRA_TERM", kTexto, 80},       {"NRO_RESOLUCION", kTexto, 20}, {"ID_MULTIPLE", kLong},
    {"FECHA_INICIO", kFecha},        {"FECHA_FIN", kFecha},      {"MODIFICADO", kBit}};

// These names are used on both sides of the copy, as fields of ALUMNO and of DOCUMENTACION_ALUM,
// and again to drop them from ALUMNO. A name must therefore be the same in both tables.
const QStringList kOrigenAlumno = {"DISTANCIA", "PAIS_PROCEDENCIA", "ESC_PROCEDENCIA", "PROV_PROCEDENCIA",
                                   "LEGAJO",    "LIBRO_MATRIZ",     "NRO_FOLIO",       "ESC_CONCURRENCIA",
                                   "ANIO_EST_PROCED", "REPITENTE_EN_PROCED"};

const QStringList kBajaAlumno = {"TIPO_BAJA", "MOTIVO", "DESTINO", "OTRA_CAUSA", "FECHA_BAJA", "ESC_DESTINO"};

// Quoting is required, not cosmetic: cambiarClave passes "MAESTRO ESTABLECIMIENTOS", a table name
// with a space.
QString id(const QString& nombre)
{
    return db::quoteIdentifier(nombre);
}

// "a = (SELECT o.a FROM origen o WHERE <enlace>), b = ..." for an UPDATE of several columns.
QString asignarDesde(const QStringList& columnas, const QString& origen, const QString& enlace)
{
    // `enlace` must call the source table `o`. A target row without a match would get NULL in each
    // column, so callers add a WHERE that limits the UPDATE to rows with a match. If several
    // source rows match, SQLite takes the first one it finds.
    QStringList partes;
    for (const QString& c : columnas)
        partes << id(c) + " = (SELECT o." + id(c) + " FROM " + id(origen) + " AS o WHERE " + enlace + ")";
    return partes.join(", ");
}

esquema::OpcionesEsquema opcionesConversion()
{
    esquema::OpcionesEsquema opciones;
    opciones.tablasSinMayusculas = true;
    opciones.camposExactos = true;
    opciones.agregarSinComprobar = true;
    return opciones;
}

}  // namespace

Modificador::Modificador(db::Database& base, db::Database& trabajo, QObject* parent)
    : QObject(parent), base_(base), trabajo_(trabajo), esquema_(base, opcionesConversion())
{
}

void Modificador::Iniciar()
{
    // The flags describe this run alone. One left over from an earlier run would make
    // borrarMigrado drop fields whose data were not copied this time.
    migroHermanosYBajas_ = migroDocumentacion_ = migroSalud_ = false;
    // Taken before the transaction starts, so that a failure unwinds only the levels opened here
    // and leaves a transaction of the caller open.
    const int profundidad = base_.transactionDepth();
    try {
        base_.beginTransaction();
        reparar(base_).Iniciar();

        gruposJardinYMaternal();

        quitarDescripciones();
        esquema_.agregarCampoBD("ALUMNO", "idEstadoDoc", kShort, 0, true);
        recodificarNiveles();
        crearEstadoCompensacion();
        migrarCompensaciones();
        migrarHermanosYBajas();
        migrarDocumentacion();
        agregarContactosSalud();
        migrarSalud();
        seccionesPorAnio();
        cambiarClavesFormacionProfesional();

        // Sources are dropped only after the steps that read them, and still inside the
        // transaction, so a later failure brings them back.
        borrarMigrado();
        cerrarYLimpiarEstados();
        base_.commitTransaction();
        error_ = false;
    } catch (const db::DbError& e) {
        // The rollback comes before the messages, so the transaction is not held open while the
        // user reads them.
        deshacer(profundidad);
        fallar(e.number(), e.description());
    } catch (const std::exception& e) {
        deshacer(profundidad);
        fallar(db::err::Generic, QString::fromUtf8(e.what()));
    }
}

// Undoes every level opened since `profundidad` was read. Entered at depth 1 and failing at depth
// 3, it rolls back twice and leaves the caller's level; if beginTransaction itself failed, there
// is nothing to undo.
void Modificador::deshacer(int profundidad)
{
    while (base_.transactionDepth() > profundidad)
        base_.rollbackTransaction();
}

void Modificador::fallar(int numero, const QString& descripcion)
{
    error_ = true;
    mostrarMensaje("La transformación de la exportación 3.0 no se pudo realizar", ui::MessageIcon::Information,
                   esquema::kTituloActualizacion);
    if (numero != kErrorObjetoNoEstablecido)
        mostrarMensaje(QString("%1: %2").arg(numero).arg(descripcion), ui::MessageIcon::Information,
                       esquema::kTituloActualizador);
}

// Numbers the sections of type 'M' of both kinds in one sequence and reduces their study year to a
// single digit. It has to run before seccionesPorAnio: a section is still one row here, so the
// year rows made from it later share its ID_MULTIPLE.
void Modificador::gruposJardinYMaternal()
{
    // Each section gets a group of its own, above the highest of the working database.
    qint64 grupo = trabajo_.scalar("SELECT COALESCE(MAX(ID_MULTIPLE), 0) FROM SECCIONES").toLongLong();

    emit Tarea(6, "Creando secciones Jardin...");
    const QString jardin = "CT_TIPO_ED = 1 AND (CT_NIVEL = 1 OR CT_NIVEL = 41) AND CT_TIPO_SE = 'M'";
    // Checked before the update because SQLite casts a non-numeric text to 0 without complaint.
    // COALESCE turns a missing year into '', which also fails the pattern. The exception ends in
    // Iniciar, which rolls back and shows error 13 with this text.
    if (!db::isEmpty(base_.scalar("SELECT 1 FROM SECCIONES WHERE " + jardin +
                                  " AND COALESCE(substr(CAST(CT_ANO_ES AS TEXT), 1, 1), '') NOT GLOB '[0-9]'")))
        throw db::DbError(13, "No coinciden los tipos: el año de estudio de una sección de jardín no empieza "
                              "con un número.");
    // The year keeps its first digit, so 45 becomes 4. Groups follow rowid order: with 120 as the
    // highest group in the working database, two sections get 121 and 122.
    base_.execute("WITH n AS (SELECT rowid AS fila, ROW_NUMBER() OVER (ORDER BY rowid) AS orden FROM SECCIONES "
                  "WHERE " + jardin + ") "
                  "UPDATE SECCIONES SET CT_ANO_ES = CAST(substr(CAST(CT_ANO_ES AS TEXT), 1, 1) AS INTEGER), "
                  "ID_MULTIPLE = ? + n.orden, COD_LUGAR = 1 FROM n WHERE SECCIONES.rowid = n.fila",
                  {grupo});
    // Moves past the numbers just used, so in that example the first maternal section gets 123.
    grupo += base_.rowsAffected();

    // A maternal study year other than "20", "23" or "30" takes the one of the section before.
    emit Tarea(6, "Creando secciones Maternal...");
    // The codes '20' and '30' become 0 and '23' becomes 1; other codes give NULL in `valor`. The
    // subquery then takes the nearest non-null value at or before the row: years 23, 25, 30 become
    // 1, 1, 0. With no recognised code before it, a section gets 0.
    base_.execute("WITH m AS (SELECT rowid AS fila, ROW_NUMBER() OVER (ORDER BY rowid) AS orden, "
                  "CASE CAST(CT_ANO_ES AS TEXT) WHEN '20' THEN 0 WHEN '23' THEN 1 WHEN '30' THEN 0 END AS valor "
                  "FROM SECCIONES WHERE CT_TIPO_ED = 1 AND CT_NIVEL = 17 AND CT_TIPO_SE = 'M') "
                  "UPDATE SECCIONES SET CT_ANO_ES = COALESCE((SELECT p.valor FROM m AS p WHERE p.fila <= m.fila "
                  "AND p.valor IS NOT NULL ORDER BY p.fila DESC LIMIT 1), 0), "
                  "ID_MULTIPLE = ? + m.orden, COD_LUGAR = 1 FROM m WHERE SECCIONES.rowid = m.fila",
                  {grupo});
}

// Drops the copied section data and descriptions from INSCRIPCIONES, and the descriptions from
// SECCIONES and TUTOR. CLAVE and ANIO_LECTIVO are not in the list for INSCRIPCIONES, because
// migrarDocumentacion and seccionesPorAnio read them there.
void Modificador::quitarDescripciones()
{
    emit Tarea(1, "Eliminando Columnas...");
    esquema_.borrarCampoBD(
        "INSCRIPCIONES",
        {"CT_SECCION", "CT_TIPO_ED",    "DESC_TIP_ED",     "CT_NIVEL",   "DESC_NIVEL",    "CODCICLO",
         "NOMCICLO",   "CODDISC",       "NOMDISC",         "CODATEN",    "DESCATEN",      "CT_ANO_ES",
         "ANIO_EST",   "CT_TURNO",      "DESC_TURNO",      "CT_TIPO_SE", "DESCTIPSEC",    "COD_terminalidad",
         "NOM_TERMNALIDAD", "CT_MODAL", "NOM_MODALIDAD",   "COD_LUGAR",  "DESC_LUGAR",    "ARTIC_EXTEN",
         "OTRA_TERM",  "NRO_RESOLUCION", "FECHA_INICIO",   "FECHA_FIN",  "ID_MULTIPLE",   "REPITENTE"});
    esquema_.borrarCampoBD("SECCIONES", {"DESC_TIP_ED", "DESC_NIVEL", "NOMCICLO", "NOMDISC", "DESCATEN", "ANIO_EST",
                                         "DESC_TURNO", "NOM_TERMNALIDAD", "NOM_MODALIDAD", "DESC_LUGAR"});
    esquema_.borrarCampoBD("TUTOR", {"DESC_NIVEL_INSTRUC"});
}

void Modificador::recodificarNiveles()
{
    emit Tarea(6, "Actualizando tabla SECCIONES...");
    db::executeSkippingViolations(base_, "UPDATE SECCIONES SET CT_TIPO_ED = 1, CT_NIVEL = 46, CT_MODAL = 46, COD_TERMINALIDAD = 4601 "
                                         "WHERE CT_TIPO_ED = 3 AND (CT_NIVEL = 7 OR CT_NIVEL = 3)");
    // Here COD_TERMINALIDAD is a table, while the updates around it set the field of that name in
    // SECCIONES.
    esquema_.agregarCampoBD("COD_TERMINALIDAD", "TIPO_TERMINALIDAD", kByte, 0, true);
    // Adult sections of kindergarten schools (fifth character of the key "M").
    db::executeSkippingViolations(base_, "UPDATE SECCIONES SET CT_TIPO_ED = 1, CT_NIVEL = 45, CT_MODAL = 45, "
                                         "COD_TERMINALIDAD = 99999 WHERE CT_TIPO_ED = 3 AND CT_NIVEL = 21 "
                                         "AND upper(substr(CLAVE, 5, 1)) = 'M'");
    for (const Columna& c : QList<Columna>{{"idCategoriaOcupacion", kShort}, {"esJefeHogar", kBit},
                                           {"idEstadoDoc", kShort}})
        esquema_.agregarCampoBD("TUTOR", c.nombre, c.tipo, c.tamano, c.nulos);
}

// An existing table is kept as it is. It must be in place before migrarCompensaciones, which
// inserts into it.
void Modificador::crearEstadoCompensacion()
{
    emit Tarea(4, "Agregar tabla ESTADO_COMPENSACION...");
    if (esquema_.existeTablaBD("ESTADO_COMPENSACION"))
        return;
    esquema_.crearTablaBD("ESTADO_COMPENSACION", "ID_AREA_EGB", kByte, 0, false);
    // The inscription id is a LONG, as everywhere else.
    for (const Columna& c : QList<Columna>{{"ID_INSCRIPCION", kLong, 0, false},
                                           {"ID_ESTADO", kByte, 0, false},
                                           {"FECHA_DESDE", kFecha, 0, false},
                                           {"FECHA_HASTA", kFecha, 0, true}})
        esquema_.agregarCampoBD("ESTADO_COMPENSACION", c.nombre, c.tipo, c.tamano, c.nulos);
    // The key allows one row per area, inscription and state; it is what makes a repeated row a
    // violation that migrarCompensaciones can skip.
    esquema_.crearClavePrimariaBD("ESTADO_COMPENSACION", {"ID_AREA_EGB", "ID_INSCRIPCION", "ID_ESTADO"});
}

// Turns the seven approval columns of a state row into separate rows, one for each area passed.
// APROB_LENGUA stands for all seven in the test: since they are dropped together at the end, a
// database already converted is left alone.
void Modificador::migrarCompensaciones()
{
    emit Tarea(6, "Migrando estados compensación...");
    if (!esquema_.existeCampoBD("ESTADO_INSCRIPCION", "APROB_LENGUA"))
        return;
    QStringList aprobados;
    for (const QString& c : kAprobados)
        aprobados << "e." + id(c);
    // The join leaves out states whose inscription no longer exists.
    db::Recordset estados = base_.openRecordset(
        "SELECT e.ID_INSCRIPCION, e.ID_ESTADO, e.FECHA_ESTADO_DESDE, e.FECHA_ESTADO_HASTA, " + aprobados.join(", ") +
        " FROM INSCRIPCIONES i JOIN ESTADO_INSCRIPCION e ON i.ID_INSCRIPCION = e.ID_INSCRIPCION "
        "WHERE e.ID_ESTADO IN (1, 6, 56)");
    // One row per area passed; a row that repeats the key or lacks its start date is skipped.
    for (; !estados.eof(); estados.moveNext()) {
        // Areas count from 1 and the list from 0. A state with only APROB_LENGUA and APROB_INGLES
        // set yields two rows, areas 1 and 5; NULL and 0 both count as not passed.
        for (int area = 1; area <= kAprobados.size(); ++area) {
            const QVariant aprobado = estados.value(kAprobados[area - 1]);
            if (aprobado.isNull() || aprobado.toLongLong() == 0)
                continue;
            db::executeSkippingViolations(base_, "INSERT INTO ESTADO_COMPENSACION (ID_AREA_EGB, ID_INSCRIPCION, ID_ESTADO, "
                                                 "FECHA_DESDE, FECHA_HASTA) VALUES (?, ?, ?, ?, ?)",
                                                 {area, estados.value("ID_INSCRIPCION"), estados.value("ID_ESTADO"),
                                  db::storedDate(estados.value("FECHA_ESTADO_DESDE")),
                                  db::storedDate(estados.value("FECHA_ESTADO_HASTA"))});
        }
    }
    esquema_.borrarCampoBD("ESTADO_INSCRIPCION", kAprobados);
}

// Moves the sibling count and the withdrawal data from the student to an inscription. If
// HNOS_EN_ESC is already there the step is skipped and its flag stays false, so borrarMigrado
// leaves the fields of ALUMNO untouched.
void Modificador::migrarHermanosYBajas()
{
    if (esquema_.existeCampoBD("INSCRIPCIONES", "HNOS_EN_ESC"))
        return;
    emit Tarea(0, "Agregando columnas INSCRIPCIONES...");
    for (const Columna& c :
         QList<Columna>{{"HNOS_EN_ESC", kByte}, {"TIPO_BAJA", kTexto, 16}, {"MOTIVO", kTexto, 50},
                        {"DESTINO", kTexto, 50}, {"OTRA_CAUSA", kTexto, 50}, {"FECHA_BAJA", kFecha},
                        {"ESC_DESTINO", kTexto, 10}})
        esquema_.agregarCampoBD("INSCRIPCIONES", c.nombre, c.tipo, c.tamano, c.nulos);
    // The student's data go to his inscription of highest id.
    db::executeSkippingViolations(base_, 
        "UPDATE INSCRIPCIONES SET " +
        asignarDesde(QStringList{"HNOS_EN_ESC"} + kBajaAlumno, "ALUMNO",
                     "o.TIPO_DOC = INSCRIPCIONES.TIPO_DOC AND o.NRO_DOC = INSCRIPCIONES.NRO_DOC") +
        " WHERE ID_INSCRIPCION IN (SELECT MAX(i.ID_INSCRIPCION) FROM INSCRIPCIONES i JOIN ALUMNO a "
        "ON a.TIPO_DOC = i.TIPO_DOC AND a.NRO_DOC = i.NRO_DOC GROUP BY i.TIPO_DOC, i.NRO_DOC)");
    migroHermanosYBajas_ = true;
}

// Rebuilds DOCUMENTACION as DOCUMENTACION_ALUM, with the school key and the origin data that
// ALUMNO held. A CLAVE field means the table already has the new form, and the step is skipped.
void Modificador::migrarDocumentacion()
{
    const bool hayDocumentacion = esquema_.existeTablaBD("DOCUMENTACION");
    const bool conClave = esquema_.existeCampoBD("DOCUMENTACION", "CLAVE");
    if (!hayDocumentacion || conClave)
        return;
    emit Tarea(0, "Agregando columnas DOCUMENTACION...");
    const QList<Columna> nuevas = {{"CLAVE", kTexto, 10, false}, {"DISTANCIA", kLong},
                                   {"PAIS_PROCEDENCIA", kTexto, 35}, {"ESC_PROCEDENCIA", kTexto, 10},
                                   {"PROV_PROCEDENCIA", kTexto, 30}, {"LEGAJO", kLong},
                                   {"LIBRO_MATRIZ", kShort}, {"NRO_FOLIO", kShort},
                                   {"ESC_CONCURRENCIA", kTexto, 10}, {"ANIO_EST_PROCED", kShort},
                                   {"REPITENTE_EN_PROCED", kShort}};
    for (const Columna& c : nuevas)
        esquema_.agregarCampoBD("DOCUMENTACION", c.nombre, c.tipo, c.tamano, c.nulos);
    // The school of the student's latest inscription.
    db::executeSkippingViolations(base_, "UPDATE DOCUMENTACION SET CLAVE = (SELECT i.CLAVE FROM INSCRIPCIONES i "
                                         "WHERE i.TIPO_DOC = DOCUMENTACION.TIPO_DOC AND i.NRO_DOC = DOCUMENTACION.NRO_DOC "
                                         "ORDER BY i.ID_INSCRIPCION DESC LIMIT 1) WHERE EXISTS (SELECT 1 FROM INSCRIPCIONES i "
                                         "WHERE i.TIPO_DOC = DOCUMENTACION.TIPO_DOC AND i.NRO_DOC = DOCUMENTACION.NRO_DOC)");
    // The copy takes exactly these fields, followed by the origin ones, so any other field of
    // DOCUMENTACION is left behind.
    QStringList columnas = {"TIPO_DOC",   "NRO_DOC",   "CLAVE",          "CONST_ESTUDIO", "FOTOC_CONST_ESTUDIO",
                            "FOTOC_DNI",  "ACTUAL_DNI", "FOTC_PART_NAC", "CONST_DOC",     "CONST_DOMIC",
                            "MODIFICADO"};
    columnas += kOrigenAlumno;
    QStringList seleccion;
    for (const QString& c : columnas)
        seleccion << id(c);
    // The origin fields were only just added and are empty at this point; they travel along to
    // give the new table its columns and are filled from ALUMNO by the next update.
    base_.makeTable("DOCUMENTACION_ALUM", "SELECT " + seleccion.join(", ") + " FROM DOCUMENTACION");
    db::executeSkippingViolations(base_, "UPDATE DOCUMENTACION_ALUM SET " +
                                         asignarDesde(kOrigenAlumno, "ALUMNO",
                                      "o.TIPO_DOC = DOCUMENTACION_ALUM.TIPO_DOC AND "
                                      "o.NRO_DOC = DOCUMENTACION_ALUM.NRO_DOC") +
                                         " WHERE EXISTS (SELECT 1 FROM ALUMNO a WHERE a.TIPO_DOC = DOCUMENTACION_ALUM.TIPO_DOC "
                                         "AND a.NRO_DOC = DOCUMENTACION_ALUM.NRO_DOC)");
    migroDocumentacion_ = true;
}

// `Hospital` stands for all six fields in the test, as they are added together.
void Modificador::agregarContactosSalud()
{
    if (!esquema_.existeTablaBD("SALUD_ALUM") || esquema_.existeCampoBD("SALUD_ALUM", "Hospital"))
        return;
    emit Tarea(0, "Agregando columnas SALUD_ALUM...");
    for (const char* c : {"Hospital", "DirHospital", "Medico", "DirMedico", "Familiar", "DirFamiliar"})
        esquema_.agregarCampoBD("SALUD_ALUM", c, kTexto, 255, true);
}

// Copies the health flags to the inscriptions. borrarMigrado removes them from SALUD_ALUM only if
// this step ran to its end.
void Modificador::migrarSalud()
{
    if (!esquema_.existeTablaBD("INSCRIPCIONES") || esquema_.existeCampoBD("INSCRIPCIONES", "INF_SALU_COMPL"))
        return;
    emit Tarea(0, "Agregando columnas INSCRIPCIONES...");
    esquema_.agregarCampoBD("INSCRIPCIONES", "INF_SALU_COMPL", kBit, 0, true);
    esquema_.agregarCampoBD("INSCRIPCIONES", "INF_SALU_ACTU", kBit, 0, true);
    // Every inscription of the student gets his health flags.
    db::executeSkippingViolations(base_, "UPDATE INSCRIPCIONES SET " +
                                         asignarDesde({"INF_SALU_COMPL", "INF_SALU_ACTU"}, "SALUD_ALUM",
                                      "o.TIPO_DOC = INSCRIPCIONES.TIPO_DOC AND o.NRO_DOC = INSCRIPCIONES.NRO_DOC") +
                                         " WHERE EXISTS (SELECT 1 FROM SALUD_ALUM s WHERE s.TIPO_DOC = INSCRIPCIONES.TIPO_DOC "
                                         "AND s.NRO_DOC = INSCRIPCIONES.NRO_DOC)");
    migroSalud_ = true;
}

// Rebuilds SECCIONES through TMP_SECCIONES, adding the school year. A section 7 with inscriptions
// in 2005 and 2006 becomes two rows, equal but for ANIO_LECTIVO, so ID_SECCION alone no longer
// identifies a row. DISTINCT keeps many inscriptions of one year from repeating the row.
void Modificador::seccionesPorAnio()
{
    if (esquema_.existeTablaBD("TMP_SECCIONES"))
        return;
    emit Tarea(6, "Migrando tabla SECCIONES...");
    esquema_.crearTablaBD("TMP_SECCIONES", kSeccionesPorAnio[0].nombre, kSeccionesPorAnio[0].tipo, 0,
                          kSeccionesPorAnio[0].nulos);
    // The three lists grow in step, since the INSERT matches its target columns to both SELECTs by
    // position.
    QStringList columnas;
    QStringList deSeccion;
    QStringList sinInscripciones;
    for (const Columna& c : kSeccionesPorAnio) {
        // The first field was created with the table, so it is not added again.
        if (!columnas.isEmpty())
            esquema_.agregarCampoBD("TMP_SECCIONES", c.nombre, c.tipo, c.tamano, c.nulos);
        columnas << id(c.nombre);
        // The year is the one field that does not come from the section: it is read from the
        // inscription or, where there is none, worked out from the start date, so 2004-03-01 gives
        // 2004.
        const bool anio = c.nombre == "ANIO_LECTIVO";
        deSeccion << (anio ? "i.ANIO_LECTIVO" : "s." + id(c.nombre));
        // A section without inscriptions stays, in the year it began, else the file's latest.
        sinInscripciones << (anio ? "COALESCE(CAST(strftime('%Y', s.FECHA_INICIO) AS INTEGER), "
                                    "(SELECT MAX(ANIO_LECTIVO) FROM INSCRIPCIONES))"
                                  : "s." + id(c.nombre));
    }
    // One row per section and school year in which it has inscriptions.
    db::executeSkippingViolations(base_, "INSERT INTO TMP_SECCIONES (" + columnas.join(", ") + ") SELECT DISTINCT " +
                                         deSeccion.join(", ") +
                                         " FROM SECCIONES s JOIN INSCRIPCIONES i ON i.ID_SECCION = s.ID_SECCION "
                                         "UNION ALL SELECT " + sinInscripciones.join(", ") +
                                         " FROM SECCIONES s WHERE NOT EXISTS "
                                         "(SELECT 1 FROM INSCRIPCIONES i WHERE i.ID_SECCION = s.ID_SECCION)");
    // The old table has to go before a new one can take its name. The temporary one is dropped
    // last, when its rows have been copied.
    esquema_.borrarTablaBD({"SECCIONES"});
    base_.makeTable("SECCIONES", "SELECT " + columnas.join(", ") + " FROM TMP_SECCIONES");
    // Added after the copy because it is not among the fields read from the old SECCIONES.
    esquema_.agregarCampoBD("SECCIONES", "FECHA_BAJA", kFecha, 0, true);
    esquema_.borrarTablaBD({"TMP_SECCIONES"});
}

// Runs after migrarDocumentacion and seccionesPorAnio so that the tables they build get the new
// keys as well.
void Modificador::cambiarClavesFormacionProfesional()
{
    emit Tarea(2, "Actualizando registros...");
    db::Recordset escuelas = base_.openRecordset(
        "SELECT CLAVE FROM \"MAESTRO ESTABLECIMIENTOS\" WHERE upper(substr(CLAVE, 5, 2)) = 'RF' ORDER BY rowid");
    for (; !escuelas.eof(); escuelas.moveNext()) {
        const QString vieja = db::toText(escuelas.value("CLAVE"));
        // Swaps the fifth and sixth characters and keeps up to four after them: 0123RF0045 becomes
        // 0123DF0045. SQL's substr counts from 1 and QString's mid from 0, so position 5 there is
        // index 4 here.
        cambiarClave(vieja, vieja.left(4) + "DF" + vieja.mid(6, 4));
    }
}

// Replaces a school's key in two ways: where CLAVE equals it, ignoring case, and where it is
// embedded in a document number. Tables are tested first, as DOCUMENTACION_ALUM, for one, may not
// have been created.
void Modificador::cambiarClave(const QString& vieja, const QString& nueva)
{
    for (const char* tabla : {"INSCRIPCIONES", "MAESTRO ESTABLECIMIENTOS", "SECCIONES", "DOCUMENTACION_ALUM"})
        if (esquema_.existeCampoBD(tabla, "CLAVE"))
            db::executeSkippingViolations(base_, "UPDATE " + id(tabla) + " SET CLAVE = ? WHERE CLAVE = ? COLLATE NOCASE",
                                                 {nueva, vieja});
    // The generated numbers of undocumented people hold the key: every occurrence changes.
    struct Documento {
        QString tabla, numero, tipo;
    };
    // TUTOR_ALUMNO appears twice because it links two people, and the number of either can hold
    // the key. Numbers must change in every table that refers to the person, or the links between
    // them break.
    const QList<Documento> documentos = {{"ALUMNO", "NRO_DOC", "TIPO_DOC"},
                                         {"SALUD_ALUM", "NRO_DOC", "TIPO_DOC"},
                                         {"DOCUMENTACION_ALUM", "NRO_DOC", "TIPO_DOC"},
                                         {"INSCRIPCIONES", "NRO_DOC", "TIPO_DOC"},
                                         {"TUTOR_ALUMNO", "NRO_DOC_ALU", "TIPO_DOC_ALU"},
                                         {"TUTOR", "NRO_DOC", "TIPO_DOC"},
                                         {"TUTOR_ALUMNO", "NRO_DOC_TUT", "TIPO_DOC_TUT"}};
    for (const Documento& d : documentos) {
        if (!esquema_.existeTablaBD(d.tabla))
            continue;
        const QString numero = id(d.numero);
        // Cuts the number around the first match and puts the new key between the pieces. For
        // X0123RF0045Y the match is at 2, so the pieces are 'X' and, from position 2 + 10, 'Y'.
        // The search runs on the upper-case form but the pieces come from the original, which
        // keeps its case; ?1 must therefore be bound in upper case.
        const QString sql = "UPDATE " + id(d.tabla) + " SET " + numero + " = substr(" + numero + ", 1, instr(upper(" +
                            numero + "), ?1) - 1) || ?2 || substr(" + numero + ", instr(upper(" + numero +
                            "), ?1) + length(?1)) WHERE instr(upper(" + numero + "), ?1) > 0 AND upper(" +
                            id(d.tipo) + ") = 'INDOCUMENTADO'";
        // One occurrence per row each time; a key holds at most a few.
        for (int vuelta = 0; vuelta < 5; ++vuelta) {
            db::executeSkippingViolations(base_, sql, {vieja.toUpper(), nueva});
            // No row changed means no occurrence is left, so the remaining rounds are spared.
            if (base_.rowsAffected() == 0)
                break;
        }
    }
}

// Removes only what this run has copied elsewhere. A step that was skipped left its flag false,
// and its source fields may then hold the only copy of the data.
void Modificador::borrarMigrado()
{
    if (migroDocumentacion_)
        esquema_.borrarTablaBD({"DOCUMENTACION"});
    // The origin columns went with the documentation, the flags with the health step.
    if (migroDocumentacion_)
        esquema_.borrarCampoBD("ALUMNO", kOrigenAlumno);
    if (migroSalud_)
        esquema_.borrarCampoBD("SALUD_ALUM", {"INF_SALU_COMPL", "INF_SALU_ACTU"});
    if (migroHermanosYBajas_)
        esquema_.borrarCampoBD("ALUMNO", QStringList{"HNOS_EN_ESC", "HNO_EN_ESC"} + kBajaAlumno +
                                             QStringList{"FECHA_MODIF"});
}

// The order of the steps counts. Withdrawn inscriptions get their FECHA_HASTA first, from the
// earliest state 98 where there are several; the DELETE that follows looks for inscriptions
// without that date, so the closed ones keep their states.
void Modificador::cerrarYLimpiarEstados()
{
    db::executeSkippingViolations(base_, "UPDATE SECCIONES SET CT_TIPO_SE = 'I' WHERE CT_TIPO_ED = 1 AND CT_NIVEL = 6 "
                                         "AND CT_TIPO_SE = 'IR'");
    db::executeSkippingViolations(base_, "UPDATE SECCIONES SET CT_TIPO_SE = 'M' WHERE CT_TIPO_ED = 1 AND CT_NIVEL = 6 "
                                         "AND CT_TIPO_SE = 'MR'");
    // A withdrawal state closes its inscription on the state's start.
    db::executeSkippingViolations(base_, "UPDATE INSCRIPCIONES SET FECHA_BAJA = b.desde, FECHA_HASTA = b.desde FROM "
                                         "(SELECT ID_INSCRIPCION AS inscripcion, MIN(FECHA_ESTADO_DESDE) AS desde "
                                         "FROM ESTADO_INSCRIPCION WHERE ID_ESTADO = 98 GROUP BY ID_INSCRIPCION) AS b "
                                         "WHERE INSCRIPCIONES.ID_INSCRIPCION = b.inscripcion AND INSCRIPCIONES.FECHA_BAJA IS NULL");
    // An open inscription keeps no end-of-year condition.
    base_.execute("DELETE FROM ESTADO_INSCRIPCION WHERE ID_ESTADO <= 10 AND ID_INSCRIPCION IN "
                  "(SELECT ID_INSCRIPCION FROM INSCRIPCIONES WHERE FECHA_HASTA IS NULL)");
    // The pattern takes any type that begins with I. Sections of type 'M' do not match, so the
    // groups given by gruposJardinYMaternal survive.
    db::executeSkippingViolations(base_, "UPDATE SECCIONES SET ID_MULTIPLE = 0 WHERE CT_TIPO_SE LIKE 'I%' OR CT_TIPO_SE = 'FO' "
                                         "OR CT_TIPO_SE = 'FPA' OR CT_TIPO_SE = 'C'");
}

}  // namespace conversion
