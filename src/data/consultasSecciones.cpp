/*
 * Saves, searches, drops and copies sections (SECCIONES), with their timetable (SECCION_HORARIO)
 * and the teachers of each day (DOCENTE_A_CARGO). A save turns a FilaSeccion into parallel lists
 * of columns and values for a generated statement, while a search grows its SQL text and its
 * parameters in step. Sections that share a nonzero ID_MULTIPLE form a group and can be changed
 * together. The functions ending in Desde copy or adjust rows in bulk on the connection given;
 * sections go in first, then timetables, then teachers, since the later steps look for the new ids
 * or rows.
 */
#include "data/consultasSecciones.h"

#include "data/Contexto.h"
#include "data/EstablecimientoConsultas.h"
#include "data/Mdb.h"
#include "data/consultasInscripciones.h"
#include "data/consultasPersonal.h"
#include "data/consultasValores.h"
#include "data/docente.h"
#include "data/mod_Variables.h"
#include "platform/db/SkippingWrites.h"
#include "platform/db/Sql.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace {

// The timetable save raises this both for an invalid time and for a teacher's situation that is
// not a whole number, so a caller sees one error, 13, for either.
[[noreturn]] void errorTipos()
{
    throw db::DbError(13, "No coinciden los tipos");
}

// A time of day, stored on the engine's zero date as the old engine kept times.
QDateTime horaGuardada(const QTime& hora)
{
    return QDateTime(QDate(1899, 12, 30), hora);
}

// Values bind by position, so `condicion` must hold exactly one mark and calls must follow the
// order of the marks in the text. A condition without a mark is added to `sql` directly.
void agregar(ConsultaSql& consulta, const QString& condicion, const QVariant& valor)
{
    consulta.sql += condicion;
    consulta.params.positional.append(valor);
}

QString claveActual()
{
    return establecimientoConsultas().Clave();
}

// The columns of a section save, in the order written, with the values to bind.
struct ColumnasSeccion {
    // The two lists run in parallel: the value at one position belongs to the name at the same
    // position, so whatever is added to one must be added to the other.
    QStringList nombres;
    QVariantList valores;
};

// The record's columns: the members set, or with `todas` every column (0, empty text or False
// when unset). Free texts are trimmed.
ColumnasSeccion columnasDe(const FilaSeccion& f, bool todas)
{
    ColumnasSeccion c;
    const auto poner = [&]<typename T>(const char* columna, const std::optional<T>& valor, bool recortar = false) {
        // In a partial save an unset member leaves its column out of the statement, and the stored
        // value stays. An unset `nivel` therefore means "do not touch CT_NIVEL", while a `nivel`
        // of 0 writes 0.
        if (!valor && !todas)
            return;
        T v = valor.value_or(T{});
        // Numbers and flags have no trimmed(), so for them this branch has to vanish at compile
        // time.
        if constexpr (std::is_same_v<T, QString>)
            if (recortar)
                v = v.trimmed();
        c.nombres << QString::fromLatin1(columna);
        c.valores << QVariant::fromValue(v);
    };
    // Name and value are appended by the same call, so a new column needs one line here. The trim
    // works on a copy: the record itself keeps its spaces, and whoever uses its texts afterwards
    // must trim them again.
    poner("CT_SECCION", f.nombre, true);
    poner("CT_TIPO_ED", f.tipoEducacion);
    poner("CT_NIVEL", f.nivel);
    poner("CT_ANO_ES", f.anioEstudio);
    poner("CT_TURNO", f.turno);
    poner("CT_TIPO_SE", f.tipoSeccion);
    poner("DESCTIPSEC", f.descripcionTipoSeccion, true);
    poner("COD_LUGAR", f.lugar);
    poner("CT_MODAL", f.modalidad);
    poner("COD_TERMINALIDAD", f.terminalidad);
    poner("CODCICLO", f.ciclo);
    poner("DURACION", f.duracion);
    poner("CODDISC", f.discapacidad);
    poner("CODATEN", f.atencion);
    poner("ARTIC_EXTEN", f.articulacion, true);
    poner("OTRA_TERM", f.otraTerminalidad, true);
    poner("NRO_RESOLUCION", f.nroResolucion, true);
    poner("MODIFICADO", f.modificado);
    poner("ID_MULTIPLE", f.idMultiple);
    return c;
}

// Looks at the first letter alone, in either case: "m" and "Mixta" both pass, and empty text does
// not.
bool esTipoDeGrupo(const QString& tipoSeccion)
{
    return tipoSeccion.startsWith('M', Qt::CaseInsensitive) || tipoSeccion.startsWith('F', Qt::CaseInsensitive);
}

}  // namespace

// ID_SECCION is not part of the identity, so mismaSeccion can pair the same section in two tables
// that number it differently.
const QStringList kIdentidadSeccion = {"ANIO_LECTIVO", "CLAVE",      "CT_TIPO_ED", "CT_NIVEL",
                                       "CT_ANO_ES",    "CODCICLO",   "CT_TURNO",   "CT_SECCION",
                                       "CT_TIPO_SE",   "CT_MODAL",   "COD_TERMINALIDAD"};

QString mismaSeccion(const QString& a, const QString& b)
{
    // With "A" and "B" the text begins "A.ANIO_LECTIVO = B.ANIO_LECTIVO AND A.CLAVE = B.CLAVE".
    // This is plain equality, so a column that is null on either side keeps the two rows from
    // matching.
    QStringList partes;
    for (const QString& c : kIdentidadSeccion)
        partes << a + '.' + c + " = " + b + '.' + c;
    return partes.join(" AND ");
}

// Writes a whole row, with defaults for unset members, under the current school and year, and
// answers its id. If the highest id stored is 41, the new section is 42.
qint32 insertarSeccion(const FilaSeccion& fila)
{
    // Both dates are converted before the id is worked out or anything is written, so an error
    // from either leaves the table as it was.
    const QVariant inicio = fechaObligatoria(fila.fechaInicio, "la fecha de inicio");
    const QVariant fin = fechaOpcional(fila.fechaFin);
    // Ids run over the whole table, every school and year.
    const qint32 idSeccion = retornarMayorId("ID_SECCION", "SECCIONES") + 1;
    ColumnasSeccion c = columnasDe(fila, true);
    // Three names go in front of the record's columns and two behind; the values below must be
    // wrapped in the same order.
    c.nombres = QStringList{"ID_SECCION", "ANIO_LECTIVO", "CLAVE"} + c.nombres +
                QStringList{"FECHA_INICIO", "FECHA_FIN"};
    c.valores = QVariantList{idSeccion, retornarAnioLectivo(), claveActual()} + c.valores + QVariantList{inicio, fin};
    baseDatos().execute(db::insertStatement("SECCIONES", c.nombres), c.valores);
    return idSeccion;
}

// Writes just the members that are set. With a nonzero `grupo` and a type that starts with M or F,
// it also spreads the type, name, shift, place and articulation over the group's sections, in the
// same transaction.
void actualizarSeccion(qint32 idSeccion, const FilaSeccion& fila, qint32 grupo)
{
    ColumnasSeccion c = columnasDe(fila, false);
    // A date left empty (or as the bare mask) keeps the date stored.
    for (const auto& [columna, texto] : {std::pair{"FECHA_INICIO", fila.fechaInicio}, {"FECHA_FIN", fila.fechaFin}})
        if (const QVariant fecha = fechaOpcional(texto); !db::isNull(fecha)) {
            c.nombres << QString::fromLatin1(columna);
            c.valores << fecha;
        }
    // An unset type reads as empty text, which is no group type. So when `alGrupo` is true the
    // type is known to be set and can be dereferenced below.
    const bool alGrupo = grupo != 0 && esTipoDeGrupo(fila.tipoSeccion.value_or(QString()));
    // Checked before the transaction opens. An update needs at least one column, and the spread
    // dereferences these four members, so a group save that lacks one is refused whole.
    if (c.nombres.isEmpty() ||
        (alGrupo && !(fila.nombre && fila.turno && fila.lugar && fila.articulacion)))
        throw std::logic_error("Faltan las columnas de la sección que se quiere modificar.");

    // These bind to the WHERE marks, hence after all the column values.
    c.valores << idSeccion << retornarAnioLectivo() << claveActual();

    // The section and its group change together: an error in the spread leaves before the commit,
    // so the section's own update does not stay alone.
    db::Transaction t(baseDatos());
    baseDatos().execute(
        db::updateStatement("SECCIONES", c.nombres, "WHERE ID_SECCION = ? AND ANIO_LECTIVO = ? AND CLAVE = ?"),
        c.valores);
    // An id that exists under another school or year matches nothing here and is reported as not
    // found.
    if (baseDatos().rowsAffected() == 0)
        seccionNoEncontrada();
    // The two free texts are trimmed again because columnasDe trimmed its own copies; otherwise
    // the group would get a name with spaces that the edited section does not have.
    if (alGrupo)
        modificarSeccionesMultiple(grupo, *fila.tipoSeccion, fila.nombre->trimmed(), *fila.turno, *fila.lugar,
                                   fila.articulacion->trimmed());
    t.commit();
}

// Does not return: it throws every time, so a caller inside a transaction leaves before its
// commit.
void seccionNoEncontrada()
{
    throw std::runtime_error(
        ("No se encontró " + establecimientoConsultas().palabraSeccion(false, true, false) + " en la tabla SECCIONES")
            .toStdString());
}

void modificarSeccionesMultiple(qint32 idMultiple, const QString& tipoSeccion, const QString& nombre,
                                const QString& turno, int lugar, const QString& articulacion)
{
    // Group 0 is "no group": spreading over it would rewrite every independent section.
    if (idMultiple == 0)
        return;
    // The level, year of study, dates and remaining columns of each section stay as they are,
    // since the sections of a group may differ in them. A group without rows is no error here.
    baseDatos().execute("UPDATE SECCIONES SET CT_TIPO_SE = ?, CT_SECCION = ?, CT_TURNO = ?, COD_LUGAR = ?, "
                        "ARTIC_EXTEN = ? WHERE CLAVE = ? AND ANIO_LECTIVO = ? AND ID_MULTIPLE = ?",
                        {tipoSeccion, nombre, turno, lugar, articulacion, claveActual(), retornarAnioLectivo(),
                         idMultiple});
}

// Answers empty text when the section may be dropped, otherwise the message to show. With 3
// students counted, its first sentence ends in "tiene 3 alumnos inscriptos." and a carriage return
// separates the second.
QString impedimentoBajaSeccion(qint32 idSeccion)
{
    EstablecimientoConsultas& establecimiento = establecimientoConsultas();
    const int inscriptos = contarInscriptosSeccion(idSeccion, retornarAnioLectivo());
    if (inscriptos == 0)
        return {};
    return establecimiento.palabraSeccion(false, true, true) + " no se puede dar de baja porque tiene " +
           QString::number(inscriptos) + " alumnos inscriptos." + QChar(13) + "Para dar de baja " +
           establecimiento.palabraSeccion(false, true, false) + " no debe tener alumnos.";
}

// Asks for the impediment itself, so a caller that did not ask first still cannot drop a section
// that has students.
void darBajaSeccion(qint32 idSeccion)
{
    const QString impedimento = impedimentoBajaSeccion(idSeccion);
    if (!impedimento.isEmpty())
        throw std::runtime_error(impedimento.toStdString());
    // Dropping sets a date and deletes nothing; the row stays, and the searches that ask for
    // FECHA_BAJA IS NULL stop seeing it.
    ejecutarSentencia(baseDatos(),
                      "UPDATE SECCIONES SET FECHA_BAJA = ? WHERE ID_SECCION = ? AND CLAVE = ? AND ANIO_LECTIVO = ?",
                      {hoy(), idSeccion, establecimientoConsultas().Clave(), retornarAnioLectivo()});
    // Nothing dropped is not a success.
    if (baseDatos().rowsAffected() == 0)
        seccionNoEncontrada();
}

// Tells whether a section in force this year has the same identity. The texts are compared as they
// come, without the trimming that a save applies to the name, so the caller should pass them in
// their stored form.
bool existeSeccionIgual(const QString& clave, short tipoEducacion, qint32 nivel, const QString& tipoSeccion,
                        const QString& nombre, const QString& turno, qint32 anioEstudio, qint32 ciclo,
                        qint32 idSeccionExcluida, qint32 idMultipleExcluido, qint32 modalidad, qint32 terminalidad,
                        qint32 atencion, qint32 discapacidad, const QString& otraTerminalidad,
                        const QString& descripcionTipoSeccion)
{
    ConsultaSql consulta{"WHERE CLAVE = ? AND ANIO_LECTIVO = ? AND FECHA_BAJA IS NULL "
                         "AND CT_TIPO_ED = ? AND CT_NIVEL = ? AND CT_SECCION = ? AND CT_TURNO = ? AND CT_TIPO_SE = ?",
                         {clave, retornarAnioLectivo(), tipoEducacion, nivel, nombre, turno, tipoSeccion}};
    // For these numbers -1 means "do not compare", while 0 is a value like the rest. An
    // `anioEstudio` of 3 with a `ciclo` of -1 adds " AND CT_ANO_ES = ?" bound to 3 and nothing
    // about the cycle; an `idMultipleExcluido` of 0 leaves the independent sections out of the
    // search.
    const struct {
        const char* condicion;
        qint32 valor;
    } numeros[] = {{" AND ID_SECCION <> ?", idSeccionExcluida},
                   {" AND ID_MULTIPLE <> ?", idMultipleExcluido},
                   {" AND CT_ANO_ES = ?", anioEstudio},
                   {" AND CODCICLO = ?", ciclo},
                   {" AND CT_MODAL = ?", modalidad},
                   {" AND COD_TERMINALIDAD = ?", terminalidad},
                   {" AND CODATEN = ?", atencion},
                   {" AND CODDISC = ?", discapacidad}};
    for (const auto& n : numeros)
        if (n.valor != -1)
            agregar(consulta, QString::fromLatin1(n.condicion), n.valor);
    // For the two texts it is the empty one that means "do not compare".
    if (!otraTerminalidad.isEmpty())
        agregar(consulta, " AND OTRA_TERM = ?", otraTerminalidad);
    if (!descripcionTipoSeccion.isEmpty())
        agregar(consulta, " AND DESCTIPSEC = ?", descripcionTipoSeccion);
    return existenRegistros("SECCIONES", consulta.sql, consulta.params);
}

bool existeSeccionGrupoAnio(qint32 idMultiple, qint32 anioEstudio, qint32 ciclo)
{
    ConsultaSql consulta{"WHERE ID_MULTIPLE = ? AND ANIO_LECTIVO = ?",
                         {idMultiple, retornarAnioLectivo()}};
    // Either the year or the cycle is compared, not both. A year of -1 with cycle 2 asks for
    // CODCICLO = 2; year 3 with cycle 2 asks for CT_ANO_ES = 3 and ignores the cycle.
    if (anioEstudio == -1)
        agregar(consulta, " AND CODCICLO = ?", ciclo);
    else
        agregar(consulta, " AND CT_ANO_ES = ?", anioEstudio);
    agregar(consulta, " AND CLAVE = ? AND FECHA_BAJA IS NULL", claveActual());
    return existenRegistros("SECCIONES", consulta.sql, consulta.params);
}

bool esSeccionUnica(const QString& clave, short tipoEducacion, qint32 nivel, const QString& nombre,
                    const QString& tipoSeccion, const QString& turno, qint32 idMultiple)
{
    // With GROUP BY a search that matches nothing gives no row at all instead of a count of 0,
    // which is why null is tested below. The WHERE fixes each grouped column, so there is one
    // group at most. No match and two matches both answer false; exactly one answers true.
    const QVariant cantidad = baseDatos().scalar(
        "SELECT COUNT(CLAVE) AS cantidad FROM SECCIONES WHERE CLAVE = ? AND ANIO_LECTIVO = ? AND CT_NIVEL = ? "
        "AND CT_TIPO_ED = ? AND CT_SECCION = ? AND FECHA_BAJA IS NULL AND CT_TIPO_SE = ? AND CT_TURNO = ? "
        "AND ID_MULTIPLE = ? GROUP BY CLAVE, CT_NIVEL, CT_TIPO_ED, CT_SECCION, CT_TIPO_SE, CT_TURNO, ID_MULTIPLE",
        {clave, retornarAnioLectivo(), nivel, tipoEducacion, nombre, tipoSeccion, turno, idMultiple});
    return !cantidad.isNull() && cantidad.toInt() == 1;
}

// An `anioLectivo` of 0 asks about every year. `soloVigentes` leaves out dropped sections and also
// the row whose id is 0, which counts otherwise.
bool existenSecciones(const QString& clave, short anioLectivo, bool soloVigentes)
{
    ConsultaSql consulta{"WHERE CLAVE = ?", {clave}};
    if (anioLectivo != 0)
        agregar(consulta, " AND ANIO_LECTIVO = ?", anioLectivo);
    if (soloVigentes)
        consulta.sql += " AND FECHA_BAJA IS NULL AND ID_SECCION <> 0";
    return existenRegistros("SECCIONES", consulta.sql, consulta.params);
}

// The establishment object does the copying; this gives it one transaction, so an error thrown
// halfway commits nothing. The notice it answers is handed back once the copy is committed.
QString copiarSeccionesAnioAnterior(const QString& clave, short anioLectivo, short anioLectivoAnterior)
{
    db::Transaction t(baseDatos());
    const QString aviso =
        establecimientoConsultas().agregarSeccionesNuevoAnioLectivo(clave, anioLectivo, anioLectivoAnterior);
    t.commit();
    return aviso;
}

ConsultaSql sqlSeccionesGrupo(const QString& clave, short tipoEducacion, qint32 idMultiple, qint32 nivel)
{
    // A `nivel` of -1 asks for every level and adds a fifth column, Nivel, to tell them apart.
    // With a given level the result has four columns, so readers should not count on Nivel being
    // there.
    const bool conNivel = nivel == -1;
    ConsultaSql consulta{
        QString("SELECT S.ID_SECCION, A.ANIO_EST AS Anio, T.DESCRIP AS Turno, S.CT_SECCION AS Nombre") +
            (conNivel ? ", N.DESCRIP AS Nivel" : "") +
            " FROM SECCIONES AS S LEFT JOIN ANIOS_ESTUDIO AS A ON S.CT_TIPO_ED = A.CT_TIPO_ED "
            "AND S.CT_NIVEL = A.CT_NIVEL AND (S.CT_ANO_ES = A.CT_ANO_ES OR S.CODCICLO = A.CT_ANO_ES) "
            "LEFT JOIN COD_TURNOS AS T ON S.CT_TIPO_ED = T.CT_TIPO_ED AND S.CT_NIVEL = T.CT_NIVEL "
            "AND S.CT_TURNO = T.CODIGO" +
            (conNivel ? " LEFT JOIN COD_NIVEL AS N ON S.CT_NIVEL = N.CODIGO" : "") +
            " WHERE S.CLAVE = ? AND S.ANIO_LECTIVO = ?",
        {clave, retornarAnioLectivo()}};
    // The values must be added in the order of their marks: school and year are already bound,
    // then come the level, the education type and the group.
    if (!conNivel)
        agregar(consulta, " AND S.CT_NIVEL = ?", nivel);
    agregar(consulta, " AND S.CT_TIPO_ED = ?", tipoEducacion);
    // The ORDER BY travels with the last condition, so nothing can be appended to this query after
    // it.
    agregar(consulta, " AND S.ID_MULTIPLE = ? AND S.FECHA_BAJA IS NULL ORDER BY A.ANIO_EST", idMultiple);
    return consulta;
}

// Lists the group over all levels, taking the year's name by CT_ANO_ES alone, whereas
// sqlSeccionesGrupo also accepts a match by CODCICLO. The left joins keep a section whose year,
// shift or level has no entry in its table; that column comes back null. The ESPANOL collation has
// to be registered on the connection for the ORDER BY to work.
ConsultaSql sqlSeccionesMultiple(const QString& clave, short tipoEducacion, qint32 idMultiple)
{
    return {"SELECT S.ID_SECCION, A.ANIO_EST AS Anio, T.DESCRIP AS Turno, S.CT_SECCION AS Nombre, "
            "N.DESCRIP AS Nivel FROM SECCIONES AS S LEFT JOIN ANIOS_ESTUDIO AS A ON S.CT_TIPO_ED = A.CT_TIPO_ED "
            "AND S.CT_NIVEL = A.CT_NIVEL AND S.CT_ANO_ES = A.CT_ANO_ES "
            "LEFT JOIN COD_TURNOS AS T ON S.CT_TIPO_ED = T.CT_TIPO_ED AND S.CT_NIVEL = T.CT_NIVEL "
            "AND S.CT_TURNO = T.CODIGO LEFT JOIN COD_NIVEL AS N ON S.CT_NIVEL = N.CODIGO "
            "WHERE S.CLAVE = ? AND S.ANIO_LECTIVO = ? AND S.CT_TIPO_ED = ? AND S.ID_MULTIPLE = ? "
            "AND S.FECHA_BAJA IS NULL ORDER BY N.DESCRIP COLLATE ESPANOL, A.ANIO_EST",
            {clave, retornarAnioLectivo(), tipoEducacion, idMultiple}};
}

// Adds one timetable row per day and one teacher row per day and teacher: 2 days with 3 teachers
// give 2 and 6 rows. It removes nothing, so changing an existing timetable goes through
// reemplazarHorariosSeccion. With no days given, the teachers' personal data is still saved.
void guardarHorariosSeccion(qint32 idSeccion, int cicloAccion, const QList<HorarioDia>& horarios,
                            const QList<docente>& docentes, const QString& nombreExtension, short total,
                            short varones, short mujeres)
{
    db::Database& base = baseDatos();
    const QString clave = claveActual();
    const short anio = retornarAnioLectivo();

    // Every day is found before anything is written.
    QList<QVariant> idDias;
    for (const HorarioDia& h : horarios) {
        // The day arrives as text and is matched without regard to case or surrounding spaces.
        const QVariant idDia =
            base.scalar("SELECT IDDIA FROM TS_DIAS WHERE upper(DESCRIPCION) = upper(?)", {h.dia.trimmed()});
        if (db::isEmpty(idDia))
            throw std::runtime_error(
                "No se ha encontrado el día en la base, no se guardará el grupo ni sus horarios.");
        if (!h.inicio.isValid() || !h.fin.isValid())
            errorTipos();
        // Kept in step with `horarios`: the insert loop reads both lists by the same index.
        idDias << idDia;
    }

    db::Transaction t(base);
    // A teacher already on the staff keeps his names there and takes the phone and sex the
    // teachers' window let the user edit; a document stored for someone else is never taken for
    // this teacher.
    for (const docente& d : docentes) {
        const QString tipo = db::storedText(d.Tipo_doc);
        const QString nro = db::storedText(d.Nro_doc);
        // Empty when the document is free or already belongs to someone of this name; otherwise
        // the stored name, which goes into the message. The check must precede the save below,
        // which would write this teacher's phone and sex over the other person's.
        const QString otro = otraPersonaDelDocumento(tipo, nro, d.Apellidos, d.Nombre);
        if (!otro.isEmpty())
            throw std::runtime_error(QStringLiteral("El documento %1 %2 pertenece a %3. No se guardó el grupo.")
                                         .arg(tipo, nro, otro)
                                         .toStdString());
        // The names are passed along because a teacher who is not stored yet is added whole.
        guardarTelefonoYSexo({.tipoDoc = tipo,
                              .nroDoc = nro,
                              .apellido = db::storedText(d.Apellidos),
                              .nombre = db::storedText(d.Nombre),
                              .telefono = d.Telefono,
                              .sexo = d.Sexo});
    }

    for (qsizetype i = 0; i < horarios.size(); ++i) {
        const QVariant& idDia = idDias.at(i);
        base.execute("INSERT INTO SECCION_HORARIO (ID_SECCION, CLAVE, ANIO_LECTIVO, IDDIA, CICLOLECT_ACCIONVER, "
                     "NOMSECCEXTENS, CANTTOTAL, CANTVARONES, CANTMUJERES, HORAINICIO, HORAFIN) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     {idSeccion, clave, anio, idDia, cicloAccion, nombreExtension, total, varones, mujeres,
                      horaGuardada(horarios.at(i).inicio), horaGuardada(horarios.at(i).fin)});
        for (const docente& d : docentes) {
            // The situation is kept as text and becomes a number here. Empty text fails too, and
            // by then earlier rows have been inserted; the throw skips the commit, so they do not
            // stay.
            bool esNumero = false;
            const int situacion = d.SitRevista.trimmed().toInt(&esNumero);
            if (!esNumero)
                errorTipos();
            base.execute("INSERT INTO DOCENTE_A_CARGO (TIPO_DOC, NRO_DOC, ID_SECCION, IDDIA, CLAVE, ANIO_LECTIVO, "
                         "COD_SIT_REV) VALUES (?, ?, ?, ?, ?, ?, ?)",
                         {db::storedText(d.Tipo_doc), db::storedText(d.Nro_doc), idSeccion, idDia, clave,
                          anio, situacion});
        }
    }
    t.commit();
}

void reemplazarHorariosSeccion(qint32 idSeccion, int cicloAccion, const QList<HorarioDia>& horarios,
                               const QList<docente>& docentes, const QString& nombreExtension, short total,
                               short varones, short mujeres)
{
    // The call below opens its own transaction inside this one. If a day is unknown or a document
    // belongs to someone else, its error skips the outer commit as well, and the old timetable is
    // not lost.
    db::Transaction t(baseDatos());
    const db::Params seccion{idSeccion, claveActual(), retornarAnioLectivo()};
    ejecutarSentencia(baseDatos(), "DELETE FROM DOCENTE_A_CARGO WHERE ID_SECCION = ? AND CLAVE = ? AND ANIO_LECTIVO = ?",
                      seccion);
    ejecutarSentencia(baseDatos(), "DELETE FROM SECCION_HORARIO WHERE ID_SECCION = ? AND CLAVE = ? AND ANIO_LECTIVO = ?",
                      seccion);
    guardarHorariosSeccion(idSeccion, cicloAccion, horarios, docentes, nombreExtension, total, varones, mujeres);
    t.commit();
}

// Gives one row per staff entry of the document, so a person with two posts comes twice. He must
// be in PERSONAL, but a post or situation without a description still appears. COD_CARGO is the
// code and CARGO its description.
ConsultaSql sqlPersonalDocumento(const QString& tipoDoc, const QString& nroDoc)
{
    return {"SELECT ESTABLECIMIENTO_PERSONAL.TIPO_DOC, ESTABLECIMIENTO_PERSONAL.NRO_DOC, "
            "ESTABLECIMIENTO_PERSONAL.RVANTORA, PERSONAL.APELLIDO, PERSONAL.NOMBRE, PERSONAL.SEXO, "
            "PERSONAL.TELEFONO, ESTABLECIMIENTO_PERSONAL.CARGO AS COD_CARGO, CARGOS.DESCRIPCION AS CARGO, "
            "ESTABLECIMIENTO_PERSONAL.COD_SIT_REV, COD_SITUAC_REVISTA.NOM_SIT_REV AS REVISTA, "
            "ESTABLECIMIENTO_PERSONAL.COMENTARIO "
            "FROM ESTABLECIMIENTO_PERSONAL INNER JOIN PERSONAL ON ESTABLECIMIENTO_PERSONAL.TIPO_DOC = PERSONAL.TIPO_DOC "
            "AND ESTABLECIMIENTO_PERSONAL.NRO_DOC = PERSONAL.NRO_DOC "
            "LEFT JOIN CARGOS ON ESTABLECIMIENTO_PERSONAL.CARGO = CARGOS.CARGO "
            "LEFT JOIN COD_SITUAC_REVISTA ON ESTABLECIMIENTO_PERSONAL.COD_SIT_REV = COD_SITUAC_REVISTA.COD_SIT_REV "
            "WHERE ESTABLECIMIENTO_PERSONAL.TIPO_DOC = ? AND ESTABLECIMIENTO_PERSONAL.NRO_DOC = ?",
            {db::storedText(tipoDoc), db::storedText(nroDoc)}};
}

// Looks at the staff table, not at PERSONAL: someone stored as a person but without a staff row
// answers false. The school is not part of the condition.
bool existePersonalEstablecimiento(const QString& tipoDoc, const QString& nroDoc)
{
    return existenRegistros("ESTABLECIMIENTO_PERSONAL", "WHERE TIPO_DOC = ? AND NRO_DOC = ?",
                   {db::storedText(tipoDoc), db::storedText(nroDoc)});
}

// Finds the document under a different name. Case alone makes no difference, and a null name part
// is compared as empty text. A document that is not stored, or is stored under the same name,
// gives empty text.
QString otraPersonaDelDocumento(const QString& tipoDoc, const QString& nroDoc, const QString& apellido,
                                const QString& nombre)
{
    return db::toText(baseDatos().scalar(
        "SELECT trim(coalesce(APELLIDO, '') || ' ' || coalesce(NOMBRE, '')) FROM PERSONAL "
        "WHERE TIPO_DOC = ? AND NRO_DOC = ? AND NOT (upper(coalesce(APELLIDO, '')) = upper(?) "
        "AND upper(coalesce(NOMBRE, '')) = upper(?))",
        {db::storedText(tipoDoc), db::storedText(nroDoc), db::storedText(apellido), db::storedText(nombre)}));
}

// agregarSeccionesNuevasDesde builds both its column list and its SELECT from this list, so a
// column added here must exist in the source table as well.
const QStringList& columnasDeSecciones()
{
    static const QStringList columnas = {
        "ID_SECCION", "ANIO_LECTIVO", "CLAVE",       "CT_TIPO_ED",    "CT_NIVEL",    "CT_ANO_ES",   "CODCICLO",
        "CT_TURNO",   "CT_SECCION",   "CT_TIPO_SE",  "DESCTIPSEC",    "CT_MODAL",    "COD_TERMINALIDAD",
        "DURACION",   "CODDISC",      "CODATEN",     "COD_LUGAR",     "ARTIC_EXTEN", "OTRA_TERM",   "NRO_RESOLUCION",
        "ID_MULTIPLE", "FECHA_INICIO", "FECHA_FIN",  "MODIFICADO",    "FECHA_BAJA"};
    return columnas;
}

const QStringList& columnasDeHorariosSeccion()
{
    static const QStringList columnas = {"ID_SECCION",  "CLAVE",         "ANIO_LECTIVO", "IDDIA",
                                         "CICLOLECT_ACCIONVER", "NOMSECCEXTENS", "CANTTOTAL", "CANTVARONES",
                                         "CANTMUJERES", "HORAINICIO",    "HORAFIN"};
    return columnas;
}

const QStringList& columnasDeDocentesACargo()
{
    static const QStringList columnas = {"TIPO_DOC", "NRO_DOC", "ID_SECCION", "CLAVE", "ANIO_LECTIVO", "IDDIA",
                                         "COD_SIT_REV"};
    return columnas;
}

// The position is the day's number less one: agregarDocentesACargo30Desde pairs the first name
// with day 1 and the last with day 7. Reordering the list would move teachers to other days.
const QStringList& columnasInicioDias30()
{
    static const QStringList columnas = {"LUNESINICIO", "MARTESINICIO", "MIERCOLESINICIO", "JUEVESINICIO",
                                         "VIERNESINICIO", "SABADOINICIO", "DOMINGOINICIO"};
    return columnas;
}

// Ends inside a WHERE, so callers can go on with " AND ...". They also rely on its aliases: F for
// the source row and S for the pair of old and new ids. A section whose new id is 0 contributes no
// rows.
QString deSeccionesNuevas(const QString& desde, const QString& seccionesNuevas)
{
    return " FROM " + desde + " AS F INNER JOIN " + seccionesNuevas +
           " AS S ON S.ID_SECCION = F.ID_SECCION AND S.CLAVE = F.CLAVE AND S.ANIO_LECTIVO = F.ANIO_LECTIVO"
           " WHERE S.NUEVO_ID_SECCION <> 0";
}

void agregarSeccionesNuevasDesde(db::Database& base, const QString& desde, const QString& nuevas,
                                 bool duracionEnDias)
{
    // One expression per column, in the order of the column list. The ids come from `nuevas` and
    // the rest from the source row; with `duracionEnDias`, a duration of 3 becomes 180 and any
    // other, null included, becomes 0.
    QStringList valores;
    for (const QString& c : columnasDeSecciones()) {
        if (c == "ID_SECCION")
            valores << "N.NUEVO_ID";
        else if (c == "ID_MULTIPLE")
            valores << "N.NUEVO_GRUPO";
        else if (c == "DURACION" && duracionEnDias)
            valores << "CASE WHEN O.DURACION = 3 THEN 180 ELSE 0 END";
        else
            valores << "O." + c;
    }
    // FILA holds the rowid of the source row, so `desde` must be a table that has rowids. This is
    // a plain execute: a row that breaks a key raises instead of being passed over as in the
    // timetable and teacher copies.
    base.execute("INSERT INTO main.SECCIONES (" + listaColumnas(columnasDeSecciones()) + ") SELECT " + valores.join(", ") +
                 " FROM " + nuevas + " AS N INNER JOIN " + desde + " AS O ON O.rowid = N.FILA ORDER BY N.NUEVO_ID");
}

namespace {

// The columns of a table keyed by section, as `desde` (F) holds them but for the new id (S).
QString conSeccionNueva(const QStringList& columnas)
{
    // ID_SECCION, CLAVE, IDDIA becomes "S.NUEVO_ID_SECCION, F.CLAVE, F.IDDIA". It makes sense only
    // in front of deSeccionesNuevas, which defines S and F.
    QStringList valores = columnas;
    for (QString& v : valores)
        v = v == "ID_SECCION" ? QStringLiteral("S.NUEVO_ID_SECCION") : "F." + v;
    return valores.join(", ");
}

}  // namespace

int agregarHorariosSeccionesDesde(db::Database& base, const QString& desde, const QString& seccionesNuevas)
{
    // A day that the new section already has is left as it is. IS makes null equal to null, so a
    // null day or year is also recognised as present.
    db::executeSkippingViolations(base, "INSERT INTO main.SECCION_HORARIO (" + listaColumnas(columnasDeHorariosSeccion()) +
                                            ") SELECT " + conSeccionNueva(columnasDeHorariosSeccion()) +
                                            deSeccionesNuevas(desde, seccionesNuevas) +
                                            " AND NOT EXISTS (SELECT 1 FROM main.SECCION_HORARIO AS W"
                                            " WHERE W.ID_SECCION = S.NUEVO_ID_SECCION AND W.CLAVE IS F.CLAVE"
                                            " AND W.ANIO_LECTIVO IS F.ANIO_LECTIVO AND W.IDDIA IS F.IDDIA)");
    return base.rowsAffected();
}

int agregarDocentesACargoDesde(db::Database& base, const QString& desde, const QString& seccionesNuevas)
{
    // Unlike the timetable copy, this does not look for rows already there; a repeated teacher is
    // passed over only where a key of the table rejects him.
    db::executeSkippingViolations(base, "INSERT INTO main.DOCENTE_A_CARGO (" + listaColumnas(columnasDeDocentesACargo()) +
                                            ") SELECT " + conSeccionNueva(columnasDeDocentesACargo()) +
                                            deSeccionesNuevas(desde, seccionesNuevas));
    return base.rowsAffected();
}

// Here the source holds a section's week in one row, with a start column for each day and up to
// two teachers. Each row is spread over the seven days, and a teacher row is added for each day
// that has a start: Monday and Wednesday filled in give days 1 and 3.
int agregarDocentesACargo30Desde(db::Database& base, const QString& horarios, const QString& diasNuevos)
{
    // Builds "CASE D.IDDIA WHEN 1 THEN C.LUNESINICIO WHEN 2 THEN C.MARTESINICIO ... END", the
    // start time of the day being looked at.
    QString dia = "CASE D.IDDIA";
    for (int i = 0; i < columnasInicioDias30().size(); ++i)
        dia += QString(" WHEN %1 THEN C.%2").arg(i + 1).arg(columnasInicioDias30()[i]);
    dia += " END";
    // DISTINCT matters because a section listed once per day would otherwise multiply its teacher
    // rows. The join to D has no condition on purpose, to pair each row with all seven days.
    // EXISTS asks for some timetable row of the new section, not for that same day, so timetables
    // must be copied first.
    const QString desde =
        " FROM (SELECT DISTINCT ID_SECCION, NUEVO_ID_SECCION, CLAVE, ANIO_LECTIVO FROM " + diasNuevos + ") AS I"
        " INNER JOIN " + horarios + " AS C ON C.ID_SECCION = I.ID_SECCION"
        " INNER JOIN (SELECT 1 AS IDDIA UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4"
        " UNION ALL SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7) AS D"
        " WHERE " + dia + " IS NOT NULL AND EXISTS (SELECT 1 FROM main.SECCION_HORARIO AS W"
        " WHERE W.ID_SECCION = I.NUEVO_ID_SECCION)";
    struct Persona {
        const char* tipoDoc;
        const char* nroDoc;
        const char* situacion;
    };
    int cantidad = 0;
    // The same statement runs twice: for the main teacher with the situation stored for him, and
    // for the one in the SUPL columns with the fixed code 4.
    for (const Persona& p : {Persona{"C.TIPO_DOC", "C.NRO_DOC", "C.COD_SIT_REV"},
                             Persona{"C.TIPO_DOC_SUPL", "C.NRO_DOC_SUPL", "4"}}) {
        // The shared tail is joined on after arg() has filled the markers, so nothing in it can be
        // taken for a marker.
        db::executeSkippingViolations(base, QString("INSERT INTO main.DOCENTE_A_CARGO (TIPO_DOC, NRO_DOC, ID_SECCION, IDDIA,"
                                                    " CLAVE, ANIO_LECTIVO, COD_SIT_REV) SELECT %1, %2, I.NUEVO_ID_SECCION,"
                                                    " D.IDDIA, I.CLAVE, I.ANIO_LECTIVO, %3")
                                                    .arg(p.tipoDoc, p.nroDoc, p.situacion) +
                                                desde);
        // The count covers just the latest statement, so it is added up after each pass.
        cantidad += base.rowsAffected();
    }
    return cantidad;
}

void cambiarTerminalidadSeccionesDesde(db::Database& base, const QString& cambios, const QString& seccionesNuevas)
{
    // MIN settles which new code wins when one old code has several, so the result does not depend
    // on row order. Being one statement, it does not chain: with changes 5 to 7 and 7 to 9, a
    // section with 5 ends at 7. The join with S limits it to sections already added under their
    // new ids.
    base.execute("UPDATE main.SECCIONES AS W SET COD_TERMINALIDAD = T.COD_NUEVO"
                 " FROM (SELECT COD_MODALIDAD, COD_VIEJO, MIN(COD_NUEVO) AS COD_NUEVO FROM " + cambios +
                 " GROUP BY COD_MODALIDAD, COD_VIEJO) AS T, " + seccionesNuevas + " AS S"
                 " WHERE T.COD_MODALIDAD = W.CT_MODAL AND T.COD_VIEJO = W.COD_TERMINALIDAD"
                 " AND S.NUEVO_ID_SECCION = W.ID_SECCION AND S.CLAVE = W.CLAVE AND S.ANIO_LECTIVO = W.ANIO_LECTIVO");
}

namespace {

// Group 0 is "no group": a group writer over it would reach every independent section.
void exigirGrupo(int idMultiple)
{
    // Throws, where modificarSeccionesMultiple just returns for group 0: renaming or deleting
    // without a group is a caller's mistake and must not pass for done.
    if (idMultiple == 0)
        throw std::logic_error("Las secciones independientes no forman un grupo: no se modificó ninguna.");
}

}  // namespace

void renombrarSeccionesGrupo(const QString& clave, int idMultiple, const QString& nombre)
{
    exigirGrupo(idMultiple);
    // The name is trimmed as in a section save, so a renamed group and a section saved by itself
    // store it in the same form.
    actualizarRegistros("SECCIONES", "SET CT_SECCION = ?", "WHERE CLAVE = ? AND ANIO_LECTIVO = ? AND ID_MULTIPLE = ?",
                        {nombre.trimmed(), clave, retornarAnioLectivo(), idMultiple});
}

void borrarSeccionesGrupo(const QString& clave, int idMultiple)
{
    exigirGrupo(idMultiple);
    // This deletes rows, unlike darBajaSeccion, which dates them. A section with any inscription,
    // closed ones included, is kept: in a group of 3 where one has students, 2 go and that one
    // stays, still carrying its group number.
    borrarRegistros("SECCIONES",
                    "WHERE CLAVE = ? AND ANIO_LECTIVO = ? AND ID_MULTIPLE = ? AND NOT EXISTS (SELECT 1 FROM "
                    "INSCRIPCIONES I WHERE I.CLAVE = SECCIONES.CLAVE AND I.ANIO_LECTIVO = SECCIONES.ANIO_LECTIVO "
                    "AND I.ID_SECCION = SECCIONES.ID_SECCION)",
                    {clave, retornarAnioLectivo(), idMultiple});
}
