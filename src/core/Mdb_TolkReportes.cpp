/*
 * Rebuilds the work tables behind the section list and the student documents, and prints those
 * documents. A rebuild runs inside reconstruirTablas, where the old table is dropped before it is
 * filled again. A print then loads numbered formulas and a template name into the control from
 * controlReporte and ends with imprimirReporte, so the table and the formulas must be ready before
 * that call. emitirFichaInscripcion chains three such prints: the inscription form, the health
 * sheet and the food-service sheet.
 */
#include "core/Mdb_TolkReportes.h"

#include "core/Reporte.h"
#include "core/ValidacionesPersona.h"
#include "data/EstablecimientoConsultas.h"
#include "data/Mdb.h"
#include "data/Mdb_TolkReportesTablas.h"
#include "data/Mod_Estado.h"
#include "data/consultasEstablecimiento.h"
#include "data/consultasInscripciones.h"
#include "data/mod_Variables.h"
#include "platform/db/Sql.h"

#include <QHash>

namespace {

const QString kIndocumentado = QStringLiteral("INDOCUMENTADO");

// FNumero and 12 give FNumero='12', the quoted form that valoresFormulas takes apart again.
QString entreComillas(const QString& nombre, const QString& valor)
{
    return nombre + "='" + valor + "'";
}

// A text as a value of the selection formula: between quotes, its own quotes doubled, so
// that the whole text is one value the control binds and never part of the condition.
QString textoFormula(QString valor)
{
    // valor is a copy, so the doubling leaves the caller's text alone: D'Angelo becomes
    // 'D''Angelo'.
    return '\'' + valor.replace('\'', "''") + '\'';
}

// Values of formulas "nombre=valor" or "nombre='valor'" by name.
QHash<QString, QString> valoresFormulas(const QStringList& formulas)
{
    QHash<QString, QString> valores;
    for (const QString& formula : formulas) {
        // Only the first equals sign separates name from value, so FSeccion='A=1' gives the name
        // FSeccion and the value A=1.
        const qsizetype igual = formula.indexOf('=');
        QString valor = formula.mid(igual + 1).trimmed();
        // The size test keeps a lone quote, which both starts and ends with one, from being taken
        // for a quoted value.
        if (valor.size() >= 2 && valor.startsWith('\'') && valor.endsWith('\''))
            valor = valor.mid(1, valor.size() - 2);
        // A name that appears twice keeps its last value.
        valores.insert(formula.left(igual).trimmed(), valor);
    }
    return valores;
}

// The student of an inscription: document type and number.
std::pair<QString, QString> alumnoInscripcion(qint32 idInscripcion)
{
    const db::Recordset inscripcion = baseDatos().openRecordset(
        "SELECT INSCRIPCIONES.* FROM INSCRIPCIONES WHERE INSCRIPCIONES.ID_INSCRIPCION = ?", {idInscripcion});
    // An unknown inscription raises here, before its fields are read.
    if (inscripcion.eof())
        throw db::DbError(db::err::NoCurrentRecord, "No hay un registro actual.");
    return {db::toText(inscripcion.value("TIPO_DOC")), db::toText(inscripcion.value("NRO_DOC"))};
}

// One student's sheet: REPORTE_DATOS_ALUMNOS made by the establishment's text for the whole
// school, narrowed to the student; printed only when he has rows.
void imprimirFichaAlumno(const ConsultaSql& consulta, const QString& tipoDoc, const QString& nroDoc,
                         const QString& plantilla)
{
    ConsultaSql delAlumno = consulta;
    delAlumno.sql = delAlumno.sql.trimmed();
    // A semicolon left at the end would close the statement before the conditions added below.
    while (delAlumno.sql.endsWith(';'))
        delAlumno.sql.chop(1);
    // Joining with AND works only because the text ends in its WHERE conditions; a GROUP BY or
    // ORDER BY at the end would break the statement. The two values go after the text's own
    // positional ones, matching the last two placeholders.
    delAlumno.sql += " AND ALUMNO.TIPO_DOC = ? AND ALUMNO.NRO_DOC = ?";
    delAlumno.params.positional << db::storedText(tipoDoc) << db::storedText(nroDoc);
    // The health and food-service sheets both use this one table, so each sheet must be printed
    // before the other is built. Building and printing in the same method keeps that order.
    reconstruirTablas({"REPORTE_DATOS_ALUMNOS"}, [&] {
        borrarTablasTrabajo({"REPORTE_DATOS_ALUMNOS"});
        baseDatos().execute(delAlumno.sql, delAlumno.params);
    });
    if (contarRegistros("REPORTE_DATOS_ALUMNOS") == 0)
        return;
    report::ReportControl& control = controlReporte();
    control.setFormula(0, "anioLectivo = '" + QString::number(retornarAnioLectivo()) + "'");
    // The student is named here in the same stored form the rebuild used, so the filter matches
    // the rows just written.
    control.setSelectionFormula("{REPORTE_DATOS_ALUMNOS.TIPO_DOC} =" + textoFormula(db::storedText(tipoDoc)) +
                                " and {REPORTE_DATOS_ALUMNOS.NRO_DOC} =" + textoFormula(db::storedText(nroDoc)));
    control.setReportFileName(plantilla);
    imprimirReporte(QString());
}

// A school that chose its locality from the list has no typed name: the list's name is printed.
QString localidadImpresa(const IdentidadEstablecimiento& establecimiento)
{
    return establecimiento.localidad.isEmpty() ? nombreLocalidadEstablecimiento(establecimiento.Clave)
                                               : establecimiento.localidad;
}

}  // namespace

// Takes formulas 0 to 6 of the control, so a print that adds its own to these must number them
// from 7.
void asignarFormulasEstablecimiento(const IdentidadEstablecimiento& establecimiento)
{
    report::ReportControl& control = controlReporte();
    control.setFormula(0, entreComillas("FClave", establecimiento.Clave));
    control.setFormula(1, entreComillas("FDistrito", establecimiento.distrito));
    control.setFormula(2, entreComillas("FLocalidad", localidadImpresa(establecimiento)));
    control.setFormula(3, entreComillas("FNombre", establecimiento.Nombre));
    control.setFormula(4, entreComillas("FNumero", establecimiento.numero));
    control.setFormula(5, entreComillas("FAnioLectivo", QString::number(retornarAnioLectivo())));
    // Named after the organisation type, it carries the branch.
    control.setFormula(6, entreComillas("FTipoOrganizacion", establecimiento.Rama));
}

// The stored query makes the section's rows, then the states and the ages are written over them.
// All of it is one rebuild, so a failure in any step raises to the caller.
void imprimirAlumnosSeccion(qint32 idSeccion, const QString& clave, const QString& consultaAlumnosSeccion)
{
    const short anio = retornarAnioLectivo();
    reconstruirTablas({"Rpt_Alumnos"}, [&] {
        borrarTablasTrabajo({"Rpt_Alumnos"});
        // The table was just dropped, so the stored query has to make it again with the columns
        // used below: ID_INSCRIPCION, Repitiente, FECHA_NAC and Edad.
        baseDatos().runQueryDef(consultaAlumnosSeccion,
                                {{"pClave", clave}, {"pAnioLectivo", anio}, {"pId_Seccion", idSeccion}});
        // Built with its index: the update below looks each inscription up.
        baseDatos().execute("CREATE INDEX idxRptAlumnosInscripcion ON Rpt_Alumnos (ID_INSCRIPCION)");
        // The current states in one statement, by the one rule; the age row by row, by its own.
        baseDatos().execute("UPDATE Rpt_Alumnos SET Repitiente = CAST(E.ID_ESTADO AS TEXT) FROM (" +
                            sqlEstadosActuales("SELECT ID_INSCRIPCION, rowid FROM Rpt_Alumnos") +
                            ") AS E WHERE Rpt_Alumnos.ID_INSCRIPCION = E.ID_INSCRIPCION");
        // The rowid names exactly one row for the update, even if a student is listed twice.
        for (db::Recordset filas = baseDatos().openRecordset("SELECT rowid AS fila, FECHA_NAC FROM Rpt_Alumnos");
             !filas.eof(); filas.moveNext()) {
            // A birth date that does not parse leaves the age null instead of a misleading number.
            const QDate nacimiento = db::parseIsoDate(db::toText(filas.value("FECHA_NAC")));
            const QVariant edad = nacimiento.isValid() ? QVariant(calcularEdadEscolar(nacimiento, anio))
                                                       : db::nullValue();
            baseDatos().execute("UPDATE Rpt_Alumnos SET Edad = ? WHERE rowid = ?", {edad, filas.value("fila")});
        }
    });
}

// Both ways of printing the inscription form call this first, so the table holds just the
// inscription being printed.
void crearTablaInscripcion(const QString& clave, qint32 idInscripcion)
{
    reconstruirTablas({"RPTInscripcion"}, [&] {
        borrarTablasTrabajo({"RPTInscripcion"});
        baseDatos().runQueryDef("Rpt_Inscripcion", {{"clave", clave}, {"idInscripcion", idInscripcion}});
    });
}

// A text of 300 characters with dashes at 100 and 160 is searched from 150 and cut at 162:
// characters 0 to 161 go to the first part, the rest to the second.
PartesSeccion partirTextoSeccion(const QString& texto)
{
    if (texto.size() < 254)
        return {texto, QString()};
    const qsizetype guion = texto.indexOf('-', texto.size() / 2);
    // Without a dash in the second half the text stays whole in the first part, however long it
    // is.
    if (guion < 0)
        return {texto, QString()};
    // A dash at the very end is harmless: left and mid accept a position past the end, and the
    // second part is empty.
    return {texto.left(guion + 2), texto.mid(guion + 2)};
}

// Takes the prepared formulas by name, not by list position, and places them at fixed numbers from
// 0 to 12. The two student sheets come after the form because they load the same control with
// their own formulas and template.
void emitirFichaInscripcion(qint32 idInscripcion, const ConsultaSql& alumnoSalud, const ConsultaSql& alumnoSae)
{
    const short anio = retornarAnioLectivo();
    // Refills RptTUTORES and answers the section text, the state and the student's answers.
    const QHash<QString, QString> ficha = valoresFormulas(prepararFichaInscripcion(idInscripcion, anio).formulas);
    crearTablaInscripcion(establecimientoConsultas().Clave(), idInscripcion);

    report::ReportControl& control = controlReporte();
    const PartesSeccion seccion = partirTextoSeccion(ficha.value("FSeccion"));
    control.setFormula(0, "FIDInscripcion= " + QString::number(idInscripcion));
    control.setFormula(1, "FSeccion= '" + seccion.primera + "'");
    control.setFormula(2, "FSeccion1= '" + seccion.segunda + "'");
    control.setFormula(3, entreComillas("FAnioLectivo", QString::number(anio)));
    control.setFormula(4, entreComillas("FEstadoValor", ficha.value("FEstadoValor")));
    // Answers 1 to 7; in the yes/no questions 4 to 6 an answer stored without a value reads -2.
    static const char* const respuestas[] = {"FCantLibrosValor",       "FCantHabitantesValor", "FCantHabitacionesValor",
                                             "FTrabajaValor",          "FPrimarioCompletoValor", "FSalade5Valor",
                                             "FApoyoEscolarValor"};
    // Answer i goes to formula 5 + i: FCantLibrosValor to 5, FApoyoEscolarValor to 11. FEducacion
    // follows at 12, so a new answer would shift it.
    for (int i = 0; i < 7; ++i) {
        const QString nombre = respuestas[i];
        QString valor = ficha.value(nombre);
        // Indexes 3 to 5 are FTrabajaValor, FPrimarioCompletoValor and FSalade5Valor. A name
        // missing from the map also reads as empty and becomes -2.
        if (i >= 3 && i <= 5 && valor.isEmpty())
            valor = "-2";
        control.setFormula(5 + i, entreComillas(nombre, valor));
    }
    control.setFormula(12, entreComillas("FEducacion", ficha.value("FEducacion")));
    control.setReportFileName("inscrip.rpt");
    imprimirReporte(QString());

    // The two sheets are selected by student, not by inscription, so the document is looked up
    // here.
    const auto [tipoDoc, nroDoc] = alumnoInscripcion(idInscripcion);
    imprimirFichaSalud(alumnoSalud, tipoDoc, nroDoc);
    imprimirFichaSae(alumnoSae, tipoDoc, nroDoc);
}

void imprimirFichaSalud(const ConsultaSql& alumnoSalud, const QString& tipoDoc, const QString& nroDoc)
{
    imprimirFichaAlumno(alumnoSalud, tipoDoc, nroDoc, "saludind.rpt");
}

void imprimirFichaSae(const ConsultaSql& alumnoSae, const QString& tipoDoc, const QString& nroDoc)
{
    imprimirFichaAlumno(alumnoSae, tipoDoc, nroDoc, "saeind.rpt");
}

// Needs no work table: everything printed travels in the formulas. An unknown student raises
// before the control is touched.
void imprimirConstanciaRegular(const IdentidadEstablecimiento& establecimiento, qint32 idSeccion,
                               const QString& tipoDoc, const QString& nroDoc)
{
    const db::Recordset alumno = baseDatos().openRecordset(
        "SELECT ALUMNO.* FROM ALUMNO WHERE ALUMNO.TIPO_DOC = ? AND ALUMNO.NRO_DOC = ?",
        {db::storedText(tipoDoc), db::storedText(nroDoc)});
    if (alumno.eof())
        throw db::DbError(db::err::NoCurrentRecord, "No hay un registro actual.");
    // An undocumented student shows the word alone, in capitals whatever the stored case; others
    // show type and number, as in DNI 123.
    const QString documento = tipoDoc.compare(kIndocumentado, Qt::CaseInsensitive) == 0
                                  ? kIndocumentado
                                  : tipoDoc + " " + nroDoc;
    const QString lineaAlumno = db::toText(alumno.value("APELLIDOS")) + ", " + db::toText(alumno.value("NOMBRES")) +
                                ", " + documento;

    report::ReportControl& control = controlReporte();
    control.setFormula(0, entreComillas("FEstablecimiento", establecimiento.Nombre));
    control.setFormula(1, entreComillas("FLocalidad", localidadImpresa(establecimiento)));
    // The section text is cut to its first 232 characters, not split in two as on the inscription
    // form.
    control.setFormula(
        2, entreComillas("FSeccion1", establecimientoConsultas().textoSeccion(idSeccion, retornarAnioLectivo()).left(232)));
    control.setFormula(3, entreComillas("FAlumno", lineaAlumno));
    control.setReportFileName("cregular.rpt");
    imprimirReporte(QString());
}
