/*
 * Builds the plain-text audit report of one school and year, and can shorten its rulers to a given
 * width. The findings come from the errores_ tables, which are only read here and so must be
 * filled beforehand. Sections that group their findings load sorted rows, cut them into runs of
 * equal keys and write a heading and a ruler per run, with the wording looked up by idTitulo in
 * the texts passed in. All sections append to one shared text, so the order of the calls in
 * textoReporteAuditoria is the order on the page.
 */
#include "audit/ReporteAuditoria.h"

#include "audit/AjustesAuditoria.h"
#include "core/VersionPrograma.h"
#include "data/Contexto.h"
#include "data/Mdb.h"
#include "data/consultasEstablecimiento.h"
#include "establishment/Establecimiento.h"
#include "platform/db/Recordset.h"
#include "platform/db/Value.h"

#include <QHash>
#include <QVector>

namespace {

const QString kBlanco = QStringLiteral("  ");  // a blank line of the report

// The report being written.
class Texto {
public:
    // Returns the object itself so that calls chain, and closes the line: whatever is written next
    // starts a new one.
    Texto& linea(const QString& t)
    {
        texto_ += t;
        texto_ += '\n';
        return *this;
    }
    // Headings of varying length pass their own size, so a title of 30 characters gets 30 dashes
    // under it.
    Texto& regla(int largo, char c = '-') { return linea(QString(largo, QLatin1Char(c))); }
    Texto& blanco() { return linea(kBlanco); }
    // Adds no newline, so the next linea continues on the same line; cierre relies on this to
    // finish its paragraph.
    void agregar(const QString& t) { texto_ += t; }
    const QString& texto() const { return texto_; }

private:
    QString texto_;
};

// The rows of a query as texts by column name (Null as "").
struct Fila {
    // Keys are upper-cased both on storing and on reading, so f["idTitulo"] and f["idtitulo"] find
    // the same column. A column the query did not return reads as empty, just like a Null.
    QHash<QString, QString> valores;
    QString operator[](const char* columna) const { return valores.value(QString::fromLatin1(columna).toUpper()); }
};

// Loads the whole result before returning, because porEntradas looks ahead for the end of a run
// and the callers then go over the run's rows again. A query without rows gives an empty vector.
QVector<Fila> leerFilas(const QString& sql, const db::Params& params = {})
{
    QVector<Fila> filas;
    db::Recordset r = baseDatos().openRecordset(sql, params);
    for (; !r.eof(); r.moveNext()) {
        Fila f;
        for (int i = 0; i < r.fieldCount(); ++i)
            f.valores.insert(r.fieldName(i).toUpper(), db::toText(r.value(i)));
        filas.append(f);
    }
    return filas;
}

// Consecutive rows with equal keys: calls `entrada` with the first and one past the last row.
template <typename Clave, typename Entrada>
void porEntradas(const QVector<Fila>& filas, Clave clave, Entrada entrada)
{
    // There is no increment because i jumps to the end of each run: keys A, A, B give entrada(0,
    // 2) and entrada(2, 3). A run holds at least one row, so callers may read filas[desde]
    // unchecked. Equal keys that are not adjacent form separate runs, so a query's ORDER BY has to
    // bring them together.
    for (qsizetype i = 0; i < filas.size();) {
        qsizetype fin = i + 1;
        while (fin < filas.size() && clave(filas[fin]) == clave(filas[i]))
            ++fin;
        entrada(i, fin);
        i = fin;
    }
}

// The shift names by code: the row of no level first, else the first row of the code.
QHash<QString, QString> leerNombresTurnos()
{
    QHash<QString, QString> nombres;
    // The sort expression is false for a Null level, which puts those rows first, and the contains
    // test then keeps the first name seen for a code. Codes are trimmed and upper-cased here
    // exactly as in nombreTurno; change both together or lookups miss.
    for (const Fila& f : leerFilas(QStringLiteral("SELECT CODIGO, DESCRIP FROM COD_TURNOS WHERE DESCRIP IS NOT NULL"
                                                  " ORDER BY CT_NIVEL IS NOT NULL, rowid")))
        if (!nombres.contains(f["CODIGO"].trimmed().toUpper()))
            nombres.insert(f["CODIGO"].trimmed().toUpper(), f["DESCRIP"].trimmed());
    return nombres;
}

// A person as the report heads him: surname, a comma and a blank, names.
QString apellidoYNombre(const QString& apellido, const QString& nombre)
{
    return apellido + ", " + nombre;
}

// Keeps references to the school and the texts, so both must outlive it. The shift names are read
// once on construction, which spares a query for each section heading.
class Escritor {
public:
    Escritor(Establecimiento& escuela, short anio, const consultas& textos)
        : escuela_(escuela), anio_(anio), textos_(textos), turnos_(leerNombresTurnos())
    {
    }

    // An id that is empty or not a number turns into 0 and is looked up as such.
    void mensaje(const QString& idTitulo) { t.linea("    * " + textos_.buscarTexto(idTitulo.toInt())); }

    // Here anio is the name of the column that holds the year of study, not a year: the student
    // rows call it "anio", the section rows "anio_estudio".
    QString seccionEn(const Fila& f, const char* anio, bool articulo) const
    {
        return "Turno: " + nombreTurno(f["turno"]) + " Año: " + f[anio] + " " +
               escuela_.palabraSeccion(false, articulo) + ": " + f["ct_seccion"] + " Modalidad: " + f["modalidad"] +
               " Terminalidad:" + f["terminalidad"];
    }

    void encabezado();
    void fechasInvalidas(const QList<AlumnoAuditoria>& alumnos);
    void secciones();
    void alumnosYTutores();
    void tutoresSinAlumnos();
    void alumnosPorSeccion();
    void consolidacionEstablecimiento();
    void consolidacionSecciones();
    void cierre();

    // Public because textoReporteAuditoria writes the spacing between sections straight into it.
    Texto t;

private:
    void mensajesTutores(const QVector<Fila>& filas);
    // The shift's name; a code without one as it is.
    QString nombreTurno(const QString& codigo) const
    {
        return turnos_.value(codigo.trimmed().toUpper(), codigo);
    }

    Establecimiento& escuela_;
    short anio_;
    const consultas& textos_;
    const QHash<QString, QString> turnos_;
};

void Escritor::encabezado()
{
    // QString decodes plain literals such as "Año" as UTF-8, so this source has to stay in that
    // encoding for the accents to come out right.
    t.linea(QStringLiteral("Reporte de Auditoría")).blanco().linea("Año auditado: " + QString::number(anio_));
    t.regla(20, '=').blanco();
    t.linea("Versión: " + versionProducto()).regla(18).blanco();
    t.linea(QStringLiteral("Datos del Establecimiento:")).regla(25);
    t.linea("Clave: " + escuela_.Clave())
        .linea("Nombre: " + escuela_.Nombre())
        .linea("Dependencia: " + escuela_.dependencia())
        .linea("Rama: " + escuela_.Rama())
        .linea("Organización: " + escuela_.tipoOrganizacion())
        .linea("Calle: " + escuela_.calle() + " Nro. " + escuela_.nroCalle())
        .linea("Localidad: " + nombreLocalidadEstablecimiento(escuela_.Clave()) + " C.P. " + escuela_.codigoPostal())
        .linea("Telefono: " + escuela_.Telefono())
        .linea("E-Mail: " + escuela_.Email())
        .blanco()
        .linea("Fecha: " + hoy().toString(QStringLiteral("dd/MM/yyyy")))
        .blanco();
    t.linea(QStringLiteral("RECORDATORIO")).regla(12);
    t.linea(QStringLiteral(" 1. VERIFIQUE QUE ESTE BIEN CONFIGURADA LA FECHA DE LA PC."));
    t.linea(QStringLiteral(" 2. CADA TEXTO DESCRIPTIVO VA PRECEDIDO DE LA PALABRA 'ERROR' O 'ADVERTENCIA'. SI ES 'ERROR' "
                           "DEBE CORREGIR LOS DATOS. SI ES 'ADVERTENCIA' DEBE VERIFICAR Y CORREGIR SOLO SI CORRESPONDE"));
    t.linea(QStringLiteral(" 3. LOS PROCEDIMIENTOS PARA CORREGIR LA INFORMACION SE DETALLAN AL FINAL DE ESTE REPORTE."));
    t.linea(QStringLiteral(
        " 4. CUANDO CORRIJA LOS ERRORES VERIFIQUE QUE ESTA TRABAJANDO EN EL CICLO LECTIVO CORRESPONDIENTE."));
    t.blanco().regla(119).blanco();
    t.linea(QStringLiteral("OBSERVACIONES RESPECTO A LA BASE DE DATOS DE ESTE ESTABLECIMIENTO")).regla(65).blanco();
}

// These students come from the caller's list, not from a table. With an empty list not even the
// title is written.
void Escritor::fechasInvalidas(const QList<AlumnoAuditoria>& alumnos)
{
    if (alumnos.isEmpty())
        return;
    t.linea(QStringLiteral("Registros NO IMPORTADOS por contener error el en rango de fecha permitido"));
    t.regla(73, '=').blanco();
    for (const AlumnoAuditoria& a : alumnos)
        t.linea("     " + a.apellido + " " + a.Nombre + " " + a.tipoDoc + " " + a.nroDoc);
}

// The GROUP BY has no aggregates and serves to drop repeated rows. Since idTitulo is the last sort
// column and not part of the key, a section with ids 3 and 7 gets one heading followed by its two
// messages in that order.
void Escritor::secciones()
{
    const QVector<Fila> filas = leerFilas(
        "SELECT turno, anio_estudio, ct_seccion, modalidad, terminalidad, idTitulo FROM errores_importacion_secciones"
        " GROUP BY turno, anio_estudio, ct_seccion, modalidad, terminalidad, idTitulo"
        " ORDER BY turno, anio_estudio, ct_seccion, modalidad, terminalidad, idTitulo");
    if (filas.isEmpty())
        return;
    t.linea(QStringLiteral("REFERIDAS A LAS SECCIONES")).regla(25).linea(QStringLiteral("    "));
    auto clave = [](const Fila& f) {
        return QStringList{f["turno"].trimmed(), f["anio_estudio"], f["modalidad"], f["terminalidad"], f["ct_seccion"]};
    };
    porEntradas(filas, clave, [&](qsizetype desde, qsizetype hasta) {
        t.linea(QStringLiteral("    ")).linea(seccionEn(filas[desde], "anio_estudio", false)).regla(80);
        for (qsizetype i = desde; i < hasta; ++i)
            mensaje(filas[i]["idTitulo"]);
    });
}

// Each tutor of a student's rows: its heading, a ruler as long, its messages.
void Escritor::mensajesTutores(const QVector<Fila>& filas)
{
    auto clave = [](const Fila& f) {
        return QStringList{f["nro_doc"].trimmed(), f["tipo_doc"].trimmed(), f["nombre"], f["apellido"]};
    };
    porEntradas(filas, clave, [&](qsizetype desde, qsizetype hasta) {
        const Fila& f = filas[desde];
        const QString tutor = apellidoYNombre(f["apellido"], f["nombre"]) + " " + f["tipo_doc"] + ": " + f["nro_doc"];
        // The six fixed dashes lie under "Tutor:" and the rest under the tutor's text, so a text
        // of 19 characters gets 25 dashes, indented like the heading.
        t.linea("     Tutor:" + tutor).linea("     ------" + QString(tutor.size(), '-'));
        for (qsizetype i = desde; i < hasta; ++i)
            mensaje(filas[i]["idTitulo"]);
        t.linea(QStringLiteral(" "));
    });
}

// Works in one of two ways. If there are student rows, they decide who gets a heading, and the
// consolidation messages and tutors are attached to them through hashes. If there are none, the
// headings come from the consolidation rows instead and the section title is left out.
void Escritor::alumnosYTutores()
{
    // The names are sorted with the ESPANOL collation, which must exist on the database connection
    // or the statement fails. The same holds for the other queries that name it.
    const QVector<Fila> consolidacion =
        leerFilas("SELECT idtitulo, nrodoc, tipodoc, nombre, apellido FROM errores_consolidacion"
                  " GROUP BY idtitulo, nrodoc, tipodoc, nombre, apellido ORDER BY apellido COLLATE ESPANOL, nombre COLLATE ESPANOL, tipodoc, nrodoc, idtitulo");
    // Title 22 is left out because alumnosPorSeccion lists those rows by section under a single
    // message.
    const QVector<Fila> alumnos = leerFilas(
        "SELECT tipo_doc, nro_doc, apellido, nombre, turno, anio, ct_seccion, modalidad, terminalidad, idTitulo"
        " FROM errores_importacion_alumnos WHERE idTitulo <> 22"
        " GROUP BY tipo_doc, nro_doc, apellido, nombre, turno, anio, ct_seccion, modalidad, terminalidad, idTitulo"
        " ORDER BY apellido COLLATE ESPANOL, nombre COLLATE ESPANOL, tipo_doc, nro_doc, turno, anio, ct_seccion, modalidad, terminalidad, idTitulo");

    if (alumnos.isEmpty()) {
        // Only the students with consolidation messages.
        auto clave = [](const Fila& f) { return QStringList{f["tipodoc"], f["nrodoc"], f["apellido"], f["nombre"]}; };
        porEntradas(consolidacion, clave, [&](qsizetype desde, qsizetype hasta) {
            const Fila& f = consolidacion[desde];
            const QString titulo =
                apellidoYNombre(f["apellido"], f["nombre"]) + " " + f["tipodoc"] + ": " + f["nrodoc"];
            t.linea(titulo).regla(int(titulo.size()));
            for (qsizetype i = desde; i < hasta; ++i)
                mensaje(consolidacion[i]["idtitulo"]);
            t.linea(QStringLiteral(" "));
        });
        return;
    }

    // The consolidation messages and the tutors' rows by their student, read at once.
    QHash<QStringList, QStringList> mensajesConsolidacion;
    // The key is type, number, surname and name, in that order and untrimmed. The lookup below
    // must build it the same way, and a name spelled differently in the two tables finds no
    // messages.
    for (const Fila& c : consolidacion)
        mensajesConsolidacion[QStringList{c["tipodoc"], c["nrodoc"], c["apellido"], c["nombre"]}] << c["idtitulo"];
    // Rows are appended in query order, so within a student's vector the rows of one tutor stay
    // adjacent, as mensajesTutores needs. The newline in the key keeps the pairs "1", "23" and
    // "12", "3" apart.
    QHash<QString, QVector<Fila>> tutores;
    for (const Fila& f : leerFilas("SELECT nombre, apellido, nro_doc, tipo_doc, idTutor, idTitulo, nro_doc_alumno,"
                                   " tipo_doc_alumno FROM errores_importacion_tutores"
                                   " GROUP BY nombre, apellido, nro_doc, tipo_doc, idTutor, idTitulo, nro_doc_alumno,"
                                   " tipo_doc_alumno ORDER BY apellido COLLATE ESPANOL, nombre COLLATE ESPANOL, tipo_doc, nro_doc, idTitulo"))
        tutores[f["tipo_doc_alumno"] + '\n' + f["nro_doc_alumno"]].append(f);

    t.linea(QStringLiteral("    ")).linea(QStringLiteral("REFERIDAS A LOS ALUMNOS Y TUTORES")).regla(33);
    t.linea(QStringLiteral("    "));
    // The name is not part of the key: adjacent rows with the same document share one heading,
    // which shows the name of the first.
    auto clave = [](const Fila& f) { return QStringList{f["tipo_doc"], f["nro_doc"]}; };
    porEntradas(alumnos, clave, [&](qsizetype desde, qsizetype hasta) {
        const Fila& a = alumnos[desde];
        const QString titulo = apellidoYNombre(a["apellido"], a["nombre"]) + " " + a["tipo_doc"] + ": " + a["nro_doc"];
        t.linea(titulo).regla(int(titulo.size()));
        for (qsizetype i = desde; i < hasta; ++i)
            mensaje(alumnos[i]["idTitulo"]);
        t.linea(QStringLiteral(" "));
        // A student without consolidation messages gets an empty list here, so the loop does
        // nothing and the test after it avoids a stray separator line.
        const QStringList mensajes =
            mensajesConsolidacion.value(QStringList{a["tipo_doc"], a["nro_doc"], a["apellido"], a["nombre"]});
        for (const QString& id : mensajes)
            mensaje(id);
        if (!mensajes.isEmpty())
            t.linea(QStringLiteral(" "));
        // value() returns an empty vector for a student without tutor rows, and then nothing is
        // written for tutors.
        mensajesTutores(tutores.value(a["tipo_doc"] + '\n' + a["nro_doc"]));
        t.linea(QStringLiteral(" "));
    });
}

// Despite the name, these tutors may well have a student: what matters is that the student has no
// row in errores_importacion_alumnos, whatever its idTitulo, and so no import finding of his own.
void Escritor::tutoresSinAlumnos()
{
    // The subquery builds the student's text for the exact pair of tutor and student, and LIMIT 1
    // keeps it to one value. It depends only on grouped columns, so it is the same for all the
    // rows a group merges. Without a match, or if one of the joined columns is Null, the result is
    // Null and reads as empty.
    const QVector<Fila> filas = leerFilas(
        "SELECT T.apellido, T.nombre, T.tipo_doc, T.nro_doc, T.tipo_doc_alumno, T.nro_doc_alumno, T.idTitulo,"
        " (SELECT ALUMNO.APELLIDOS || ', ' || ALUMNO.NOMBRES || ' ' || ALUMNO.TIPO_DOC || ': ' || ALUMNO.NRO_DOC"
        "  FROM TUTOR INNER JOIN (ALUMNO INNER JOIN TUTOR_ALUMNO ON ALUMNO.NRO_DOC = TUTOR_ALUMNO.NRO_DOC_ALU"
        "  AND ALUMNO.TIPO_DOC = TUTOR_ALUMNO.TIPO_DOC_ALU) ON TUTOR.NRO_DOC = TUTOR_ALUMNO.NRO_DOC_TUT"
        "  AND TUTOR.TIPO_DOC = TUTOR_ALUMNO.TIPO_DOC_TUT WHERE ALUMNO.TIPO_DOC = T.tipo_doc_alumno"
        "  AND ALUMNO.NRO_DOC = T.nro_doc_alumno AND TUTOR.TIPO_DOC = T.tipo_doc AND TUTOR.NRO_DOC = T.nro_doc"
        "  LIMIT 1) AS alumno"
        " FROM errores_importacion_tutores T WHERE NOT EXISTS (SELECT 1 FROM errores_importacion_alumnos E"
        " WHERE E.nro_doc = T.nro_doc_alumno AND E.tipo_doc = T.tipo_doc_alumno)"
        " GROUP BY T.apellido, T.nombre, T.tipo_doc, T.nro_doc, T.tipo_doc_alumno, T.nro_doc_alumno, T.idTitulo"
        " ORDER BY T.apellido COLLATE ESPANOL, T.nombre COLLATE ESPANOL, T.tipo_doc, T.nro_doc, T.idTitulo");
    auto clave = [](const Fila& f) {
        return QStringList{f["nro_doc"].trimmed(), f["tipo_doc"].trimmed(), f["nombre"], f["apellido"]};
    };
    porEntradas(filas, clave, [&](qsizetype desde, qsizetype hasta) {
        const Fila& f = filas[desde];
        const QString titulo =
            "Tutor: " + apellidoYNombre(f["apellido"], f["nombre"]) + " " + f["tipo_doc"] + ": " + f["nro_doc"];
        t.linea(titulo).regla(int(titulo.size()));
        // The student is named after each message rather than in the heading, because one tutor's
        // run can cover several students. When the subquery found none, the message stands alone.
        for (qsizetype i = desde; i < hasta; ++i) {
            mensaje(filas[i]["idTitulo"]);
            if (!filas[i]["alumno"].isEmpty())
                t.linea(" ( Alumno: " + filas[i]["alumno"] + ")");
        }
        t.linea(QStringLiteral(" "));
    });
}

// Lists the students of title 22 under their sections. There is no GROUP BY here, so a student
// stored twice is listed twice; rowid settles the order of rows that tie on the other sort
// columns.
void Escritor::alumnosPorSeccion()
{
    const QVector<Fila> filas = leerFilas(
        "SELECT tipo_doc, nro_doc, apellido, nombre, turno, anio, ct_seccion, modalidad, terminalidad, idTitulo"
        " FROM errores_importacion_alumnos WHERE idTitulo = 22 ORDER BY turno, anio, modalidad, ct_seccion, rowid");
    if (filas.isEmpty())
        return;
    // The WHERE clause admits a single idTitulo, so the first row's text can head the whole list
    // and the rows below carry names only.
    t.linea(textos_.buscarTexto(filas.first()["idTitulo"].toInt())).regla(80);
    auto clave = [](const Fila& f) {
        return QStringList{f["turno"].trimmed(), f["anio"].trimmed(), f["modalidad"].trimmed(),
                           f["terminalidad"].trimmed(), f["ct_seccion"].trimmed()};
    };
    porEntradas(filas, clave, [&](qsizetype desde, qsizetype hasta) {
        const QString titulo = seccionEn(filas[desde], "anio", true);
        // Both lines have the same indent of five blanks, which keeps the dashes right under the
        // title.
        t.linea("     " + titulo).linea("     " + QString(titulo.size(), '-'));
        for (qsizetype i = desde; i < hasta; ++i) {
            const Fila& f = filas[i];
            t.linea("     " + apellidoYNombre(f["apellido"], f["nombre"]) + " " + f["tipo_doc"].trimmed() + ": " +
                    f["nro_doc"].trimmed());
        }
        t.linea(QStringLiteral("     "));
    });
}

// Writes one block per distinct row of this school, and nothing if it has none. A row with a level
// shows the level's name and its number of years; a row with a blank level shows just the
// quantity.
void Escritor::consolidacionEstablecimiento()
{
    for (const Fila& f : leerFilas("SELECT DISTINCT * FROM errores_consolidacion_establecimiento WHERE clave = ?"
                                   " ORDER BY clave, nivel",
                                   {escuela_.Clave()})) {
        t.regla(80);
        if (!f["nivel"].trimmed().isEmpty())
            t.linea("Nivel: " + f["DESC_NIVEL"].trimmed() + " Cantidad de Años: " + f["cantidadAnios"].trimmed());
        else
            t.linea("Cantidad: " + f["cantidadAnios"]);
        t.linea("     " + textos_.buscarTexto(f["idTitulo"].toInt())).linea(QStringLiteral("     "));
    }
}

void Escritor::consolidacionSecciones()
{
    const QVector<Fila> filas = leerFilas(
        "SELECT clave, turno, anio_estudio, ct_seccion, modalidad, terminalidad, idTitulo"
        " FROM errores_consolidacion_secciones WHERE clave = ?"
        " GROUP BY clave, turno, anio_estudio, ct_seccion, modalidad, terminalidad, idTitulo"
        " ORDER BY clave, turno, anio_estudio, ct_seccion, modalidad, terminalidad, idTitulo",
        {escuela_.Clave()});
    if (filas.isEmpty())
        return;
    // The message is written once, from the first row, and the lines below name only the sections.
    // This relies on the school's rows sharing one idTitulo.
    t.linea("     " + textos_.buscarTexto(filas.first()["idTitulo"].toInt())).regla(80);
    for (const Fila& f : filas)
        t.linea(seccionEn(f, "anio_estudio", false));
    t.linea(QStringLiteral("     "));
}

// Writes the closing instructions as one long line, with no breaks of its own; fitting it to a
// page is left to whoever shows or prints the text.
void Escritor::cierre()
{
    t.linea(QStringLiteral("PROCEDIMIENTOS PARA MODIFICAR LA INFORMACIÓN")).regla(111).blanco();
    t.agregar(QStringLiteral(
        "PARA MODIFICAR UNA SECCION, SELECCIONELA, PRESIONE EL BOTON MODIFICAR Y CAMBIE O AGREGUE LOS DATOS "
        "NECESARIOS Y PRESIONE EL BOTON GUARDAR PARA GRABAR LOS CAMBIOS. PARA MODIFICAR LOS DATOS DE UN "
        "ALUMNO, SELECCIONE LA OPCION 'MODIFICAR DATOS DEL ALUMNO' DEL MENU ALUMNOS. LOCALICE AL ALUMNO "
        "MEDIANTE EL BUSCADOR, CAMBIE O AGREGUE LOS DATOS NECESARIOS Y PRESIONE EL BOTON GUARDAR ALUMNO PARA "
        "GRABAR LOS CAMBIOS. PARA DAR DE BAJA A UN ALUMNO O REUBICARLO: INGRESE A ESTAS ACCIONES DESDE EL MENU "
        "ALUMNOS Y SELECCIONE AL ALUMNO MEDIANTE EL BUSCADOR. PARA MODIFICAR LOS DATOS DEL TUTOR DE UN ALUMNO, "
        "SELECCIONE LA OPCION MODIFICAR DATOS DEL ALUMNO EN EL MENU ALUMNOS. LOCALICE AL ALUMNO MEDIANE EL "
        "BUSCADOR, SELECCIONE EL TUTOR CORRESPONDIENTE Y MODIFIQUE O INGRESE LOS DATOS NECESARIOS. PRESIONE "
        "EL BOTON GUARDAR PARA GRABAR LOS CAMBIOS. SI TIENE DUDAS, CONSULTE GRATUITAMENTE EN EL "));
    // Completes the sentence left open by agregar, whose last blank separates it from the
    // telephone number.
    t.linea(telefonoMesaAyuda() + " O EN " + correoMesaAyuda());
    // Added without a newline, so the report ends in two blanks rather than in a line break.
    t.agregar(kBlanco);
}

}  // namespace

// The separators between sections are written even when a section has no rows, so an audit without
// findings still shows the rulers and blank lines.
QString textoReporteAuditoria(Establecimiento& escuela, short anio, const consultas& textos,
                              const QList<AlumnoAuditoria>& fechasInvalidas, bool hayMediaSinOCC)
{
    // Construction already queries the database for the shift names, so it must be open by now.
    Escritor e(escuela, anio, textos);
    e.encabezado();
    e.fechasInvalidas(fechasInvalidas);
    e.secciones();
    e.alumnosYTutores();
    e.t.linea(QStringLiteral("    "));
    e.tutoresSinAlumnos();
    e.t.linea(QStringLiteral("    "));
    e.alumnosPorSeccion();
    e.t.blanco().regla(111);
    e.consolidacionEstablecimiento();
    e.t.blanco();
    e.consolidacionSecciones();
    e.t.blanco();
    // The line needs both the caller's flag and an entry for this procedure in the texts; if
    // buscarProcedimiento gives null, the line is left out.
    if (hayMediaSinOCC)
        if (const consulta* occ = textos.buscarProcedimiento(QStringLiteral("_C_Establecimientos_media_sin_OCC")))
            e.t.linea(textos.buscarTexto(occ->idTitulo));
    e.t.blanco().regla(111).blanco();
    e.cierre();
    // The result is returned by value, so it outlives the local writer it is taken from.
    return e.t.texto();
}

// Shortens only the lines made up entirely of dashes or entirely of equals signs. With 80 columns,
// the ruler of 119 is cut to 80, the one of 65 stays as it is, and long lines of words are left
// whole.
QString reglasAlAnchoDeLinea(const QString& texto, int columnas)
{
    // A width of zero or less means no limit; without this test, truncate would empty the rulers.
    if (columnas <= 0)
        return texto;
    QStringList lineas = texto.split('\n');
    for (QString& linea : lineas) {
        // Trimmed for the test alone, so indented rulers are recognised too. The cut counts the
        // indent: five blanks and 100 dashes at 80 columns leave five blanks and 75 dashes.
        const QString regla = linea.trimmed();
        // The isEmpty test is needed because an empty line would equal a ruler of length zero.
        const bool esRegla = !regla.isEmpty() && (regla == QString(regla.size(), QLatin1Char('-')) ||
                                                  regla == QString(regla.size(), QLatin1Char('=')));
        if (esRegla && linea.size() > columnas)
            linea.truncate(columnas);
    }
    // Splitting and joining on the same character keeps the number of lines, including the empty
    // piece after a final newline.
    return lineas.join('\n');
}
