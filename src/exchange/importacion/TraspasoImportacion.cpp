/*
 * Turns an exchange file from another school into data of the receiving school and merges it. The
 * work has two phases: the adaptar functions rewrite a staging copy on its own connection, then
 * Importar_OtroEstablecimiento merges the attached result into ctx.base. ContextoImportacion links
 * the phases, carrying the key, year and date in and the counts of renumbered persons across. The
 * rewrite must come first, because the merge matches rows by school key and document number and
 * would otherwise see the sender's values. The merge ends with temporary inscriptions built from
 * the file's inscriptions and sections.
 */
#include "exchange/importacion/TraspasoImportacion.h"

#include "data/FichaSalud.h"
#include "data/FusionFilas.h"
#include "data/InscripcionesTransitorias.h"
#include "data/consultasSecciones.h"
#include "exchange/importacion/ComprobacionArchivo.h"
#include "exchange/importacion/FusionImportacion.h"
#include "platform/db/DbError.h"
#include "platform/db/Sql.h"
#include "platform/db/Value.h"

#include <QSet>
#include <initializer_list>

namespace {

// One level rewrite: sections whose CT_NIVEL equals `desde` get `nivel` and `modalidad`; sections
// of other levels keep both values.
struct CambioNivel {
    int desde;
    int nivel;
    int modalidad;
};

// Document columns that may hold a generated number of an undocumented person.
struct ColumnasDocumento {
    // The three names are spliced into SQL text, since identifiers cannot be bound as parameters,
    // so they must stay fixed literals.
    const char* tabla;
    const char* tipo;
    const char* numero;
};

// TUTOR_ALUMNO appears twice because each row names two persons, student and tutor. A column left
// out here would keep the sender's prefix and no longer match the rows rewritten in the other
// tables.
constexpr ColumnasDocumento kDocumentos[] = {
    {"INSCRIPCIONES", "TIPO_DOC", "NRO_DOC"},
    {"ALUMNO", "TIPO_DOC", "NRO_DOC"},
    {"DOCUMENTACION_ALUM", "TIPO_DOC", "NRO_DOC"},
    {"SALUD_ALUM", "TIPO_DOC", "NRO_DOC"},
    {"FICHA_SALUD_ALUM_FDA", "TIPO_DOC", "NRO_DOC"},
    {"OTROS_DATOS_ALUM", "TIPO_DOC", "NRO_DOC"},
    {"TUTOR", "TIPO_DOC", "NRO_DOC"},
    {"TUTOR_ALUMNO", "TIPO_DOC_ALU", "NRO_DOC_ALU"},
    {"TUTOR_ALUMNO", "TIPO_DOC_TUT", "NRO_DOC_TUT"},
};

// Undocumented persons of the file whose generated number may already name another person
// here: the columns that tell two persons apart, and every column that holds the number.
struct Indocumentados {
    // Also the key under which the count of changed numbers is returned.
    const char* tabla;
    const char* identidad;  // compared with the working row of the same number; %1 is the table
    // Must include `tabla` itself, or the person's own row would keep the old number while the
    // rows pointing to it change.
    QList<ColumnasDocumento> documentos;
};

// Students are told apart by surnames, names and birth date, tutors by surname and name alone.
// TUTOR_ALUMNO is split by role, so renumbering a student leaves a tutor with the same number
// untouched.
const Indocumentados kIndocumentados[] = {
    {"ALUMNO",
     "upper(trim(%1.APELLIDOS)), upper(trim(%1.NOMBRES)), %1.FECHA_NAC",
     {{"INSCRIPCIONES", "TIPO_DOC", "NRO_DOC"},
      {"ALUMNO", "TIPO_DOC", "NRO_DOC"},
      {"DOCUMENTACION_ALUM", "TIPO_DOC", "NRO_DOC"},
      {"SALUD_ALUM", "TIPO_DOC", "NRO_DOC"},
      {"FICHA_SALUD_ALUM_FDA", "TIPO_DOC", "NRO_DOC"},
      {"OTROS_DATOS_ALUM", "TIPO_DOC", "NRO_DOC"},
      {"TUTOR_ALUMNO", "TIPO_DOC_ALU", "NRO_DOC_ALU"}}},
    {"TUTOR",
     "upper(trim(%1.APELLIDO)), upper(trim(%1.NOMBRE))",
     {{"TUTOR", "TIPO_DOC", "NRO_DOC"}, {"TUTOR_ALUMNO", "TIPO_DOC_TUT", "NRO_DOC_TUT"}}},
};

// The generated numbers of the file that, under the receiving school's key, name a different
// person here (the merge would keep that person's row and hang the file's data on him) get
// the first free number of the same recipe followed by "#" and a sequence. Answers how many,
// by table.
QHash<QString, int> separarNumerosRepetidos(db::Database& staging, db::Database& trabajo)
{
    QHash<QString, int> cambiados;
    for (const Indocumentados& p : kIndocumentados) {
        const QString tabla = QString::fromLatin1(p.tabla);
        const QString identidad = QString::fromLatin1(p.identidad);
        const QString indocumentado = " TIPO_DOC = 'INDOCUMENTADO' COLLATE NOCASE";
        // The two databases are separate connections, so the file's persons travel as one JSON
        // parameter of [number, [identity]] pairs. With no undocumented persons it is an empty
        // array and the query below finds nothing.
        const QVariant delArchivo = staging.scalar("SELECT json_group_array(json_array(NRO_DOC, json_array(" +
                                                   identidad.arg(tabla) + "))) FROM " + tabla + " WHERE" +
                                                   indocumentado);
        QStringList repetidos;
        // The identities are compared as JSON text, in which a missing value is a plain null: two
        // persons who both lack a birth date can still match, where an SQL comparison of nulls
        // would not.
        for (db::Recordset r = trabajo.openRecordset(
                 "SELECT A.value ->> 0 FROM json_each(?) AS A INNER JOIN " + tabla +
                     " AS W ON W.NRO_DOC = A.value ->> 0 AND W." + indocumentado.trimmed() + " WHERE json_array(" +
                     identidad.arg("W") + ") IS NOT A.value -> 1",
                 {delArchivo});
             !r.eof(); r.moveNext())
            repetidos << r.value(0).toString();
        for (const QString& numero : repetidos) {
            // Cutting at the first "#" keeps suffixes from piling up: "X#1" yields "X", so its
            // replacement is "X#2" and not "X#1#1".
            const QString receta = numero.section('#', 0, 0);
            const QVariant usados = QVariant(receta + '#');
            QSet<QString> tomados;
            // A candidate must be free in both databases: one taken in the file would fuse two of
            // its persons, one taken here would repeat the clash. The staging query also sees
            // numbers given in earlier rounds. If "X" and "X#1" both clash, "X" becomes "X#2",
            // then "X#1" becomes "X#3".
            for (db::Database* base : {&staging, &trabajo})
                for (db::Recordset r = base->openRecordset("SELECT upper(NRO_DOC) FROM " + tabla + " WHERE" +
                                                               indocumentado + " AND upper(substr(NRO_DOC, 1, ?)) = upper(?)",
                                                           {int(receta.size()) + 1, usados});
                     !r.eof(); r.moveNext())
                    tomados.insert(r.value(0).toString());
            int n = 1;
            while (tomados.contains((receta + '#' + QString::number(n)).toUpper()))
                ++n;
            const QString nuevo = receta + '#' + QString::number(n);
            // The person's row and the rows that refer to it change together, so they still join
            // after the merge.
            for (const ColumnasDocumento& d : p.documentos)
                staging.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = 'INDOCUMENTADO' COLLATE NOCASE AND %2 = ?")
                                    .arg(QString::fromLatin1(d.tabla), QString::fromLatin1(d.numero),
                                         QString::fromLatin1(d.tipo)),
                                {nuevo, numero});
            ++cambiados[tabla];
        }
    }
    return cambiados;
}

[[noreturn]] void formatoIncorrecto()
{
    throw errorImportacion(kErrorFormato);
}

// A hand-over comes from one other school: its sections and inscriptions carry one key, and
// not the receiving school's.
void comprobarOtraEscuela(db::Database& staging, const QString& clave)
{
    // Keys are trimmed and uppercased before DISTINCT, so differences of case or padding do not
    // count as a second school.
    db::Recordset claves = staging.openRecordset(
        "SELECT DISTINCT upper(trim(CLAVE)) FROM (SELECT CLAVE FROM SECCIONES UNION ALL SELECT CLAVE FROM INSCRIPCIONES)");
    QStringList encontradas;
    for (; !claves.eof(); claves.moveNext()) {
        const QString encontrada = db::toText(claves.value(0));
        if (encontrada.isEmpty())
            formatoIncorrecto();
        encontradas << encontrada;
    }
    // No rows at all is refused too, and the size test runs first so that first() is not called on
    // an empty list.
    if (encontradas.size() != 1 || encontradas.first() == db::storedText(clave))
        formatoIncorrecto();
}

// The file's rows become the receiving school's: sections, inscriptions and documentation
// take its key and working year; generated numbers of undocumented persons take its key in
// place of their first ten characters (shorter numbers are kept).
void adaptar(db::Database& staging, ContextoImportacion& ctx, std::initializer_list<CambioNivel> cambios)
{
    // Has to precede the updates, which overwrite the very keys it examines.
    comprobarOtraEscuela(staging, ctx.clave);
    db::Transaction transaccion(staging);
    staging.execute("UPDATE SECCIONES SET CLAVE = ?, ANIO_LECTIVO = ?, FECHA_INICIO = ?, ARTIC_EXTEN = ''",
                    {ctx.clave, ctx.anioLectivo, db::storedDate(ctx.fechaInscripcion)});
    // The changes run one after another on the same column, so a target level equal to a later
    // `desde` would be rewritten twice. With 61 to 60 and 67 to 63 this does not happen.
    for (const CambioNivel& c : cambios)
        staging.execute("UPDATE SECCIONES SET CT_NIVEL = ?, CT_MODAL = ? WHERE CT_NIVEL = ?",
                        {c.nivel, c.modalidad, c.desde});
    // Key and year get the same values as in SECCIONES and ID_SECCION stays as it was, which keeps
    // the later join of inscriptions to sections working.
    staging.execute("UPDATE INSCRIPCIONES SET CLAVE = ?, ANIO_LECTIVO = ?, HNOS_EN_ESC = NULL",
                    {ctx.clave, ctx.anioLectivo});
    // The sending school is recorded as the origin.
    staging.execute("UPDATE DOCUMENTACION_ALUM SET DESCRIPCIONPROCEDENCIA = CLAVE, DISTANCIA = 0, IDPROCEDENCIA = 1, "
                    "CLAVE = ?",
                    {ctx.clave});
    for (const ColumnasDocumento& d : kDocumentos) {
        const QString numero = QString::fromLatin1(d.numero);
        // A 16-character number keeps its characters 11 to 16 behind the new key; one of exactly
        // 10 characters is left alone.
        staging.execute(QStringLiteral("UPDATE %1 SET %2 = ? || substr(%2, 11) "
                                       "WHERE %3 = 'INDOCUMENTADO' COLLATE NOCASE AND length(%2) > 10")
                            .arg(QString::fromLatin1(d.tabla), numero, QString::fromLatin1(d.tipo)),
                        {ctx.clave});
    }
    // Runs after the key replacement, because only numbers under the receiving key can be compared
    // with those in the working database.
    ctx.otroNumero = separarNumerosRepetidos(staging, ctx.base);
    transaccion.commit();
}

}  // namespace

// planificar passes 61 and 0 for organization type BS, and 60 and 60 for types beginning with M.
void adaptarTercerCiclo(db::Database& staging, ContextoImportacion& ctx, int nivel, int modalidad)
{
    adaptar(staging, ctx, {{6, nivel, modalidad}});
}

// Each level doubles as its modality: with 60 and 63, level 61 sections become 60/60 and level 67
// sections 63/63. The plan carries the second level in its `modalidad` field.
void adaptarPolimodal(db::Database& staging, ContextoImportacion& ctx, int nivel, int nivel2)
{
    adaptar(staging, ctx, {{61, nivel, nivel}, {67, nivel2, nivel2}});
}

// iMPORTADOR::ejecutar checks the file against this list before attaching it, so a column newly
// read by the merge SQL belongs here as well.
QList<db::TableRead> tablasLeidasOtroEstablecimiento()
{
    return {
        {"SECCIONES", columnasDeSecciones()},
        {"INSCRIPCIONES",
         {"TIPO_DOC", "NRO_DOC", "ANIO_LECTIVO", "CLAVE", "ID_SECCION", "FECHA_DESDE", "FECHA_HASTA", "HNOS_EN_ESC",
          "FECHA_BAJA", "ID_INSCRIPCION"}},
        {"ALUMNO", {"TIPO_DOC", "NRO_DOC"}},
        {"DOCUMENTACION_ALUM", {"TIPO_DOC", "NRO_DOC", "CLAVE", "DESCRIPCIONPROCEDENCIA", "DISTANCIA", "IDPROCEDENCIA"}},
        {"SALUD_ALUM", {"TIPO_DOC", "NRO_DOC"}},
        {"FICHA_SALUD_ALUM_FDA", fusionFichasSalud().columnas},
        {"OTROS_DATOS_ALUM", {"TIPO_DOC", "NRO_DOC", "DATO"}},
        {"TUTOR", {"TIPO_DOC", "NRO_DOC"}},
        {"TUTOR_ALUMNO", {"TIPO_DOC_ALU", "NRO_DOC_ALU", "TIPO_DOC_TUT", "NRO_DOC_TUT"}},
    };
}

void Importar_OtroEstablecimiento(ContextoImportacion& ctx)
{
    importarSecciones(ctx);
    for (const char* tabla : {"ALUMNO", "DOCUMENTACION_ALUM", "SALUD_ALUM", "FICHA_SALUD_ALUM_FDA", "OTROS_DATOS_ALUM",
                              "TUTOR", "TUTOR_ALUMNO"}) {
        const int agregadas = fusionarTabla(ctx, QString::fromLatin1(tabla));
        // Only ALUMNO and TUTOR can have a count; other tables yield 0 and keep their plain
        // result. With 40 rows added and 2 persons renumbered the step shows "40 (2 con otro
        // número)".
        if (const int otros = ctx.otroNumero.value(QString::fromLatin1(tabla)); otros > 0)
            ctx.terminarTarea(ctx.tarea, QString("%1 (%2 con otro número)").arg(agregadas).arg(otros));
    }
    // Reads temp.SECCIONES_CP without fetching it, so the sections must have been brought in
    // before this step.
    importarInscripcionesTransitorias(ctx);
}

// Inscriptions are ranked per student, ignoring case in the document: those without FECHA_BAJA
// first, then those without FECHA_HASTA, then the latest start in the file, then the highest ID.
// An open one from 2022 thus beats a closed one from 2023. An inscription whose section is not in
// SECCIONES_CP drops out in the join before the ranking. The new row starts on
// ctx.fechaInscripcion and has no end date.
int importarInscripcionesTransitorias(ContextoImportacion& ctx)
{
    borrarTabla(ctx, QStringLiteral("INSCRIPCIONES_CP"));
    const short tarea = ctx.iniciarTarea();
    traerTabla(ctx, QStringLiteral("INSCRIPCIONES"));
    // The work tables stay in the temp schema until limpiarImportacion drops them by name, so a
    // new one must be added to kTablasTrabajo.
    borrarTabla(ctx, QStringLiteral("INSCRIPCIONES_TRANSITORIAS_IMP"));
    // One row per student: his open inscription of the file first, else the latest. The offer
    // lacks no key column: a modality or terminality the section has not is -1, as the
    // temporary inscription windows store it.
    ctx.base.makeTable(
        QStringLiteral("temp.INSCRIPCIONES_TRANSITORIAS_IMP"),
        "SELECT TIPO_DOC, NRO_DOC, CLAVE, ANIO_LECTIVO, CT_TIPO_ED, CT_NIVEL, CT_TURNO, CT_MODAL, COD_TERMINALIDAD, "
        "FECHA_DESDE, FECHA_HASTA, OTRA_TERM, HNOS_EN_ESC, CT_ANO_ES, CODCICLO FROM ("
        " SELECT INS.TIPO_DOC, INS.NRO_DOC, SEC.CLAVE, SEC.ANIO_LECTIVO, SEC.CT_TIPO_ED, SEC.CT_NIVEL, SEC.CT_TURNO,"
        " COALESCE(SEC.CT_MODAL, -1) AS CT_MODAL, COALESCE(SEC.COD_TERMINALIDAD, -1) AS COD_TERMINALIDAD,"
        " ? AS FECHA_DESDE, NULL AS FECHA_HASTA, SEC.OTRA_TERM, INS.HNOS_EN_ESC, SEC.CT_ANO_ES, SEC.CODCICLO,"
        " ROW_NUMBER() OVER (PARTITION BY upper(INS.TIPO_DOC), upper(INS.NRO_DOC) ORDER BY"
        "  INS.FECHA_BAJA IS NOT NULL, INS.FECHA_HASTA IS NOT NULL, INS.FECHA_DESDE DESC, INS.ID_INSCRIPCION DESC)"
        "  AS ORDEN"
        " FROM temp.INSCRIPCIONES_CP AS INS"
        " JOIN temp.SECCIONES_CP AS SEC ON SEC.CLAVE = INS.CLAVE AND SEC.ANIO_LECTIVO = INS.ANIO_LECTIVO"
        "  AND SEC.ID_SECCION = INS.ID_SECCION"
        " WHERE NOT EXISTS (SELECT 1 FROM main.INSCRIPCIONES AS AQUI WHERE AQUI.TIPO_DOC = INS.TIPO_DOC"
        "  AND AQUI.NRO_DOC = INS.NRO_DOC AND AQUI.CLAVE = ?)"
        " AND NOT EXISTS (SELECT 1 FROM main.INSCRIPCIONES_TRANSITORIAS AS TRANS WHERE TRANS.TIPO_DOC = INS.TIPO_DOC"
        "  AND TRANS.NRO_DOC = INS.NRO_DOC AND TRANS.CLAVE = ?)"
        ") WHERE ORDEN = 1",
        {db::storedDate(ctx.fechaInscripcion), ctx.clave, ctx.clave});
    // The count reported and returned is the helper's, not the number of rows in the work table.
    const int agregadas =
        agregarInscripcionesTransitoriasDesde(ctx.base, QStringLiteral("temp.INSCRIPCIONES_TRANSITORIAS_IMP"));
    ctx.terminarTarea(tarea, agregadas);
    return agregadas;
}
