/*
 * Writes and looks up students, tutors, the links between them and the extra data of special
 * students, and builds the SELECT texts that callers run with their bound values. Inserts and
 * updates of ALUMNO and TUTOR walk the shared column tables and ask valorAlumno or valorTutor for
 * each value, so names and values stay in step. Documents go through the same stored form when
 * written and when compared; without that, a row just saved might not be found again. Statements
 * bind values by position, so the order of each list must follow the placeholders of its SQL.
 */
#include "data/consultasAlumnos.h"

#include "data/Mdb.h"
#include "data/TablaAlumno.h"
#include "data/TablaTutor.h"
#include "data/consultasValores.h"
#include "platform/db/Sql.h"
#include "platform/db/SqlFunctions.h"

#include <QVariant>

#include <optional>

namespace {

// The one conversion for texts that are stored or compared here. Writers and conditions must both
// use it, or equal documents could differ in the database.
QVariant texto(const QString& valor)
{
    return db::storedText(valor);
}

// A document in its stored form, as writers store it and checks compare it.
db::Params documento(const QString& tipoDoc, const QString& nroDoc)
{
    return db::Params{texto(tipoDoc), texto(nroDoc)};
}

// A code of 0 stands for no choice and is stored as Null.
QVariant nuloSiCero(short valor)
{
    return valor == 0 ? db::nullValue() : QVariant(valor);
}

// The answer NINGUNA is stored as an empty text. The comparison comes after the conversion, so it
// sees the text in the form the column would get.
QString lenguaGuardada(const QString& valor)
{
    const QString t = db::storedText(valor);
    return t == u"NINGUNA" ? QString("") : t;
}

// The value the student file writes to a column of ALUMNO; none for a column it leaves as it is.
std::optional<QVariant> valorAlumno(const DatosAlumno& a, CampoAlumno campo)
{
    // The switch has no default, so a compiler that warns about unhandled enumerators points at a
    // column added to CampoAlumno but forgotten here. Such a column would fall to the final return
    // and be left out of the statement.
    switch (campo) {
    case CampoAlumno::TipoDoc:
        return texto(a.tipoDoc);
    case CampoAlumno::NroDoc:
        return texto(a.nroDoc);
    case CampoAlumno::IdEstadoDoc:
        return nuloSiCero(a.idEstadoDoc);
    case CampoAlumno::Apellidos:
        return texto(a.apellidos);
    case CampoAlumno::Nombres:
        return texto(a.nombres);
    case CampoAlumno::Sexo:
        return a.sexo;
    case CampoAlumno::FechaNac:
        return fechaObligatoria(a.fechaNacimiento, "la fecha de nacimiento");
    case CampoAlumno::Nacionalidad:
        return texto(a.nacionalidad);
    case CampoAlumno::IdLugarNac:
        return nuloSiCero(a.idLugarNac);
    case CampoAlumno::LugarNac:
        return texto(a.lugarNac);
    case CampoAlumno::LenguaHablada:
        return lenguaGuardada(a.lenguaHablada);
    case CampoAlumno::Domi1Calle:
        return texto(a.calle);
    case CampoAlumno::Domi1Nro:
        return texto(a.numero);
    case CampoAlumno::Domi1Piso:
        return texto(a.piso);
    case CampoAlumno::Domi1Torre:
        return texto(a.torre);
    case CampoAlumno::Domi1Dpto:
        return texto(a.dpto);
    case CampoAlumno::Telefono1:
        return texto(a.telefono);
    case CampoAlumno::CodPostal:
        return texto(a.codigoPostal);
    case CampoAlumno::Localidad:
        return texto(a.localidad);
    case CampoAlumno::CantHnos:
        // The bounds are those of an unsigned byte, 0 to 255.
        return enteroONulo(a.cantHermanos, 0, 255);
    case CampoAlumno::Email:
        return std::nullopt;  // only an imported file brings it
    }
    return std::nullopt;
}

// The value the tutor panel writes to a column of TUTOR; none for a column it leaves as it is.
std::optional<QVariant> valorTutor(const DatosTutor& t, CampoTutor campo)
{
    // The range of a signed 16-bit integer, for the three optional numbers of a tutor.
    constexpr int minimoCorto = -32768, maximoCorto = 32767;
    switch (campo) {
    case CampoTutor::TipoDoc:
        return texto(t.tipoDoc);
    case CampoTutor::NroDoc:
        return texto(t.nroDoc);
    case CampoTutor::Apellido:
        return texto(t.apellido);
    case CampoTutor::Nombre:
        return texto(t.nombre);
    case CampoTutor::Nacionalidad:
        return texto(t.nacionalidad);
    case CampoTutor::Ocupacion:
        return texto(t.ocupacion);
    case CampoTutor::IdCategoriaOcupacion:
        return enteroONulo(t.idCategoriaOcupacion, minimoCorto, maximoCorto);
    case CampoTutor::EsJefeHogar:
        return t.esJefeHogar;
    case CampoTutor::IdNivelInstruc:
        return enteroONulo(t.nivelInstruccion, minimoCorto, maximoCorto);
    case CampoTutor::HastaAnio:
        return enteroONulo(t.hastaAnio, minimoCorto, maximoCorto);
    case CampoTutor::ViveCon:
        return t.viveCon;
    case CampoTutor::DomiCalle:
        return texto(t.calle);
    case CampoTutor::DomiNro:
        return texto(t.numero);
    case CampoTutor::DomiPiso:
        return texto(t.piso);
    case CampoTutor::DomiTorre:
        return texto(t.torre);
    case CampoTutor::DomiDpto:
        return texto(t.dpto);
    case CampoTutor::Telefono:
        return texto(t.telefono);
    case CampoTutor::CodPostal:
        return texto(t.codigoPostal);
    case CampoTutor::Localidad:
        return texto(t.localidad);
    case CampoTutor::IdEstadoDoc:
        return nuloSiCero(t.idEstadoDoc);
    case CampoTutor::IdTutorImp:
    case CampoTutor::Modificado:
        return std::nullopt;  // the marks of an imported file
    }
    return std::nullopt;
}

// Shared by ALUMNO, TUTOR and ALUMNO_ESPECIAL, which name their document columns alike. Its two
// placeholders take what documento() returns, type before number.
const QString kCondicionDocumento = QStringLiteral("WHERE TIPO_DOC = ? AND NRO_DOC = ?");

const QString kCondicionLink = QStringLiteral(
    "WHERE TIPO_DOC_ALU = ? AND NRO_DOC_ALU = ? AND TIPO_DOC_TUT = ? AND NRO_DOC_TUT = ?");

// The values of kCondicionLink: the student's document, then the tutor's.
db::Params documentosLink(const QString& tipoDocTut, const QString& nroDocTut, const QString& tipoDocAlu,
                          const QString& nroDocAlu)
{
    // The arguments come tutor first, as in the functions that call this, while the condition
    // wants the student first. Since all four are texts, a swapped pair would raise no error and
    // simply match the wrong link or none.
    return db::Params{texto(tipoDocAlu), texto(nroDocAlu), texto(tipoDocTut), texto(nroDocTut)};
}

// The columns of ALUMNO_ESPECIAL that get a value: only those given.
ValoresColumnas columnasEspeciales(const DatosEspecialesAlumno& d)
{
    // Two parallel lists: the value at each position belongs to the column at the same position.
    // The lambda below appends to both at once to keep them so.
    ValoresColumnas e;
    const auto poner = [&e](const char* columna, const QVariant& valor) {
        e.columnas << QString::fromLatin1(columna);
        e.valores << valor;
    };
    if (!d.discapacidad.isEmpty())
        poner("CODDISC", d.discapacidad.toLongLong());
    if (!d.condicion.isEmpty())
        poner("CODCOND", d.condicion.toLongLong());
    if (!d.medicacion.isEmpty())
        poner("MEDICACION", d.medicacion);
    // The school's text only decides whether there is something to store; the value written is its
    // key, claveIntegradora.
    if (!d.escuelaIntegradora.isEmpty())
        poner("ESC_INTEGRACION", d.claveIntegradora);
    if (!d.lugarIntegracion.isEmpty())
        poner("LUGAR_INTEGRACION", d.lugarIntegracion);
    return e;
}

}  // namespace

// ---- Students

void insertarAlumno(const DatosAlumno& alumno)
{
    // The column names and the values come out of one pass over the table, so they match in number
    // and order. EMAIL has no value and stays out of the INSERT.
    const ValoresColumnas v =
        valoresColumnas(kColumnasAlumno, [&alumno](CampoAlumno campo) { return valorAlumno(alumno, campo); });
    baseDatos().execute(db::insertStatement("ALUMNO", v.columnas), v.valores);
}

// The document finds the row and is not itself changed, so a student cannot get another document
// through here. The check comes first because an UPDATE that matches no row is no error in SQL,
// and the caller would take the change as saved.
void actualizarAlumno(const DatosAlumno& alumno)
{
    if (!existeAlumno(alumno.tipoDoc, alumno.nroDoc))
        throw db::DbError(db::err::NoCurrentRecord, QStringLiteral("El alumno a modificar no existe en la base de datos"));
    // The last argument keeps the two key columns out of the SET list; they serve only in the
    // condition.
    ValoresColumnas v = valoresColumnas(
        kColumnasAlumno, [&alumno](CampoAlumno campo) { return valorAlumno(alumno, campo); },
        {CampoAlumno::TipoDoc, CampoAlumno::NroDoc});
    // The document goes at the end because the placeholders of WHERE follow those of SET.
    v.valores << documento(alumno.tipoDoc, alumno.nroDoc).positional;
    baseDatos().execute(db::updateStatement("ALUMNO", v.columnas, kCondicionDocumento), v.valores);
}

// The row is added even when no special datum is given; it then holds just the document. The
// document's values lead the list, as its columns do.
void agregarAlumnoEspecial(const QString& tipoDoc, const QString& nroDoc, const DatosEspecialesAlumno& datos)
{
    const ValoresColumnas v = columnasEspeciales(datos);
    baseDatos().execute(db::insertStatement("ALUMNO_ESPECIAL", QStringList{"TIPO_DOC", "NRO_DOC"} + v.columnas),
                        documento(tipoDoc, nroDoc).positional + v.valores);
}

// Works as update or insert: a student without a row yet gets one through agregarAlumnoEspecial,
// with the same data.
void modificarAlumnoEspecial(const QString& tipoDoc, const QString& nroDoc, const DatosEspecialesAlumno& datos)
{
    const db::Params clave = documento(tipoDoc, nroDoc);
    if (!existenRegistros("ALUMNO_ESPECIAL", kCondicionDocumento, clave))
        return agregarAlumnoEspecial(tipoDoc, nroDoc, datos);
    // With no datum given there would be nothing to put after SET, which is not valid SQL, hence
    // the return before the statement is built.
    ValoresColumnas v = columnasEspeciales(datos);
    // An empty value leaves what was stored.
    if (v.columnas.isEmpty())
        return;
    v.valores << clave.positional;
    baseDatos().execute(db::updateStatement("ALUMNO_ESPECIAL", v.columnas, kCondicionDocumento), v.valores);
}

// ---- Tutors and links

void agregarTutor(const DatosTutor& tutor)
{
    // ID_TUTOR_IMP and MODIFICADO get no value from valorTutor, so a tutor entered in the panel
    // has the table's defaults there.
    const ValoresColumnas v =
        valoresColumnas(kColumnasTutor, [&tutor](CampoTutor campo) { return valorTutor(tutor, campo); });
    baseDatos().execute(db::insertStatement("TUTOR", v.columnas), v.valores);
}

// The document is the key and stays as it is. Unlike actualizarAlumno this makes no check of its
// own: a document not on file changes no row and raises no error, so a caller that needs to know
// asks existeTutor first.
void modificarTutor(const DatosTutor& tutor)
{
    ValoresColumnas v = valoresColumnas(
        kColumnasTutor, [&tutor](CampoTutor campo) { return valorTutor(tutor, campo); },
        {CampoTutor::TipoDoc, CampoTutor::NroDoc});
    v.valores << documento(tutor.tipoDoc, tutor.nroDoc).positional;
    baseDatos().execute(db::updateStatement("TUTOR", v.columnas, kCondicionDocumento), v.valores);
}

// Only the link is written here; the rows of the student and the tutor are the caller's concern.
// The parameters name the tutor first, the table's columns the student first.
void agregarTutorAlumno(const QString& tipoDocTut, const QString& nroDocTut, const QString& tipoDocAlu,
                        const QString& nroDocAlu, short idParentesco)
{
    baseDatos().execute(
        "INSERT INTO TUTOR_ALUMNO (TIPO_DOC_ALU, NRO_DOC_ALU, TIPO_DOC_TUT, NRO_DOC_TUT, ID_PARENTESCO) "
        "VALUES (?, ?, ?, ?, ?)",
        {texto(tipoDocAlu), texto(nroDocAlu), texto(tipoDocTut), texto(nroDocTut), idParentesco});
}

// The kinship leads the values because SET precedes the condition; the four documents then follow
// in the order of kCondicionLink.
void modificarParentesco(const QString& tipoDocTut, const QString& nroDocTut, const QString& tipoDocAlu,
                         const QString& nroDocAlu, short idParentesco)
{
    baseDatos().execute("UPDATE TUTOR_ALUMNO SET ID_PARENTESCO = ? " + kCondicionLink,
                        {idParentesco, texto(tipoDocAlu), texto(nroDocAlu), texto(tipoDocTut), texto(nroDocTut)});
}

// Answers false when the link does not exist, leaving before the commit with nothing deleted. It
// answers true once the deletion is committed. The tutor's row goes only when the caller asks for
// it and no other student is linked to him.
bool quitarTutorAlumno(const QString& tipoDocTut, const QString& nroDocTut, const QString& tipoDocAlu,
                       const QString& nroDocAlu, bool borrarTutorSinAlumnos)
{
    // The link and the tutor's row go together or not at all.
    db::Transaction transaccion(baseDatos());
    baseDatos().execute("DELETE FROM TUTOR_ALUMNO " + kCondicionLink,
                        documentosLink(tipoDocTut, nroDocTut, tipoDocAlu, nroDocAlu));
    // Read before any other statement runs, since it speaks of the last one executed.
    if (baseDatos().rowsAffected() == 0)
        return false;
    // The count must follow the deletion, inside the same transaction, so that the link just
    // removed is no longer in it. A tutor of two students counts 1 after the first removal and
    // keeps his row; after the second he counts 0 and is deleted.
    if (borrarTutorSinAlumnos && contarAlumnosTutor(tipoDocTut, nroDocTut) == 0)
        baseDatos().execute("DELETE FROM TUTOR " + kCondicionDocumento, documento(tipoDocTut, nroDocTut));
    transaccion.commit();
    return true;
}

// ---- Checks and lookups

bool existeAlumno(const QString& tipoDoc, const QString& nroDoc)
{
    return existenRegistros("ALUMNO", kCondicionDocumento, documento(tipoDoc, nroDoc));
}

bool existeTutor(const QString& tipoDoc, const QString& nroDoc)
{
    return existenRegistros("TUTOR", kCondicionDocumento, documento(tipoDoc, nroDoc));
}

bool existeTutorAlumno(const QString& tipoDocTut, const QString& nroDocTut, const QString& tipoDocAlu,
                       const QString& nroDocAlu)
{
    return existenRegistros("TUTOR_ALUMNO", kCondicionLink,
                            documentosLink(tipoDocTut, nroDocTut, tipoDocAlu, nroDocAlu));
}

// Tells whether the student has a link of this kinship with any tutor at all;
// existeOtroTutorParentesco leaves one tutor out of the same question.
bool existeParentescoAlumno(const QString& tipoDocAlu, const QString& nroDocAlu, short idParentesco)
{
    return existenRegistros("TUTOR_ALUMNO", "WHERE TIPO_DOC_ALU = ? AND NRO_DOC_ALU = ? AND ID_PARENTESCO = ?",
                            {texto(tipoDocAlu), texto(nroDocAlu), idParentesco});
}

// The tutor given is excluded by type and number together, so a tutor with the same number under
// another document type still counts as another one. This suits a change to an existing link,
// which would otherwise collide with itself.
bool existeOtroTutorParentesco(const QString& tipoDocAlu, const QString& nroDocAlu, const QString& tipoDocTut,
                               const QString& nroDocTut, short idParentesco)
{
    return existenRegistros("TUTOR_ALUMNO",
                            "WHERE TIPO_DOC_ALU = ? AND NRO_DOC_ALU = ? AND ID_PARENTESCO = ? "
                            "AND NOT (TIPO_DOC_TUT = ? AND NRO_DOC_TUT = ?)",
                            {texto(tipoDocAlu), texto(nroDocAlu), idParentesco, texto(tipoDocTut), texto(nroDocTut)});
}

// Counts rows of links, and count() gives 0 rather than Null when there are none, so the result
// can be compared with 0 directly.
int contarAlumnosTutor(const QString& tipoDocTut, const QString& nroDocTut)
{
    return baseDatos()
        .scalar("SELECT count(NRO_DOC_ALU) FROM TUTOR_ALUMNO WHERE TIPO_DOC_TUT = ? AND NRO_DOC_TUT = ?",
                documento(tipoDocTut, nroDocTut))
        .toInt();
}

// The year comes first in the values, as in the text. BETWEEN includes both ends: with LI 100 and
// LS 200, the numbers 100 and 200 are inside and 201 is not.
bool existeRangoDni(const QString& nroDoc, int anioNacimiento)
{
    return existenRegistros("DNI_LI_L", "WHERE ANIO_NAC = ? AND ? BETWEEN LI AND LS",
                            {anioNacimiento, db::valOf(nroDoc)});
}

int retornarEdadSobreedad(int ctTipoEd, int ctNivel, int anioEst)
{
    // The first row in the table's order, as the lookup always read it.
    const QVariant edad = baseDatos().scalar(
        "SELECT EDAD_COD FROM SOBREEDAD WHERE CT_TIPOED = ? AND CT_NIVEL = ? AND ANIO_EST = ? ORDER BY rowid LIMIT 1",
        {ctTipoEd, ctNivel, anioEst});
    // A Null age and a missing row both answer 0, so the caller cannot tell them apart.
    return edad.isNull() ? 0 : edad.toInt();
}

// ---- SQL texts

ConsultaSql sqlDatosAlumno(const QString& tipoDoc, const QString& nroDoc)
{
    // The address and telephone columns come out under shorter names, so readers must ask for
    // CALLE or TELEFONO, not DOMI1_CALLE or TELEFONO1. A column added to kColumnasAlumno does not
    // appear here by itself.
    return {"SELECT ALUMNO.SEXO, ALUMNO.APELLIDOS, ALUMNO.NOMBRES, ALUMNO.TIPO_DOC, ALUMNO.NRO_DOC, "
            "ALUMNO.FECHA_NAC, ALUMNO.NACIONALIDAD, ALUMNO.LUGAR_NAC, ALUMNO.DOMI1_CALLE AS CALLE, "
            "ALUMNO.DOMI1_NRO AS NRO, ALUMNO.DOMI1_PISO AS PISO, ALUMNO.DOMI1_TORRE AS TORRE, "
            "ALUMNO.DOMI1_DPTO AS DPTO, ALUMNO.LENGUA_HABLADA, ALUMNO.TELEFONO1 AS TELEFONO, ALUMNO.LOCALIDAD, "
            "ALUMNO.COD_POSTAL, ALUMNO.CANT_HNOS, ALUMNO.IDESTADODOC, ALUMNO.IDLUGARNAC "
            "FROM ALUMNO WHERE ALUMNO.TIPO_DOC = ? AND ALUMNO.NRO_DOC = ?",
            documento(tipoDoc, nroDoc)};
}

ConsultaSql sqlDocumentacionAlumno(const QString& tipoDoc, const QString& nroDoc, const QString& clave)
{
    // The school's key is bound as given, without the conversion the document gets.
    return {"SELECT DOCUMENTACION_ALUM.* FROM DOCUMENTACION_ALUM WHERE TIPO_DOC = ? AND NRO_DOC = ? AND CLAVE = ?",
            {texto(tipoDoc), texto(nroDoc), clave}};
}

ConsultaSql sqlOtrosDatosAlumno(const QString& tipoDoc, const QString& nroDoc)
{
    return {"SELECT OTROS_DATOS_ALUM.* FROM OTROS_DATOS_ALUM WHERE TIPO_DOC = ? AND NRO_DOC = ?",
            documento(tipoDoc, nroDoc)};
}

ConsultaSql sqlFichaSaludAlumno(const QString& tipoDoc, const QString& nroDoc)
{
    return {"SELECT FICHA_SALUD_ALUM.* FROM FICHA_SALUD_ALUM WHERE TIPO_DOC = ? AND NRO_DOC = ?",
            documento(tipoDoc, nroDoc)};
}

ConsultaSql sqlSaludAlumno(const QString& tipoDoc, const QString& nroDoc)
{
    return {"SELECT SALUD_ALUM.* FROM SALUD_ALUM WHERE TIPO_DOC = ? AND NRO_DOC = ?", documento(tipoDoc, nroDoc)};
}

ConsultaSql sqlTutor(const QString& tipoDoc, const QString& nroDoc)
{
    return {"SELECT * FROM TUTOR WHERE TUTOR.TIPO_DOC = ? AND TUTOR.NRO_DOC = ?", documento(tipoDoc, nroDoc)};
}

// A link needs its tutor's row to appear, but not a row in PARENTESCO: the outer join keeps a
// tutor whose kinship code is unknown. MOSTRAR reads as surname, name and kinship, in the form
// "APELLIDO , NOMBRE - PARENTESCO", and the kinship code sets the order.
ConsultaSql sqlTutoresAlumno(const QString& tipoDocAlu, const QString& nroDocAlu)
{
    // || gives Null when the kinship has no name, as the old + did.
    return {"SELECT DISTINCT (TUTOR.APELLIDO || ' , ' || TUTOR.NOMBRE || ' - ' || PARENTESCO.NOM_PARENTESCO) AS MOSTRAR, "
            "TUTOR.*, TUTOR_ALUMNO.ID_PARENTESCO "
            "FROM (TUTOR_ALUMNO INNER JOIN TUTOR ON TUTOR_ALUMNO.NRO_DOC_TUT = TUTOR.NRO_DOC "
            "AND TUTOR_ALUMNO.TIPO_DOC_TUT = TUTOR.TIPO_DOC) "
            "LEFT JOIN PARENTESCO ON TUTOR_ALUMNO.ID_PARENTESCO = PARENTESCO.ID_PARENTESCO "
            "WHERE TUTOR_ALUMNO.TIPO_DOC_ALU = ? AND TUTOR_ALUMNO.NRO_DOC_ALU = ? "
            "ORDER BY TUTOR_ALUMNO.ID_PARENTESCO",
            documento(tipoDocAlu, nroDocAlu)};
}

// ESPANOL is not one of SQLite's built-in collations, so the connection must have it registered
// before this text runs, or the statement fails. The other ordered lists here that name it need
// the same.
ConsultaSql sqlTutores()
{
    return {"SELECT DISTINCT TUTOR.* FROM TUTOR ORDER BY APELLIDO COLLATE ESPANOL, NOMBRE COLLATE ESPANOL", {}};
}

// The condition is a whole WHERE clause, or nothing, placed inside the subquery, where it may name
// ALUMNO, INSCRIPCIONES and SECCIONES. Criteria joined with OR must come in parentheses: AND binds
// tighter, so "WHERE a OR b" would become a OR (b AND open inscription). Its parameters are the
// only ones of the statement and pass on unchanged.
ConsultaSql sqlBusquedaAlumnos(const ConsultaSql& condicion)
{
    // A search without criteria still lists only open inscriptions of live sections.
    const QString texto = condicion.sql.trimmed();
    // A bare WHERE counts as no criteria, since adding AND right after it would not parse. This
    // local texto hides the function of the same name up to the end of the method.
    const bool sinCriterios = texto.isEmpty() || texto.compare(u"WHERE", Qt::CaseInsensitive) == 0;
    // The fixed conditions follow this directly: an empty condition gives "WHERE
    // INSCRIPCIONES...", and "WHERE ALUMNO.SEXO = ?" gives "WHERE ALUMNO.SEXO = ? AND
    // INSCRIPCIONES...".
    const QString filtro = sinCriterios ? QStringLiteral("WHERE") : texto + " AND";
    // The students found are told apart by their rows, not by a DISTINCT over their columns; their
    // rows are then read in table order, so a large school costs what its size does. Homonyms come
    // in the order their rows were recorded. The school's year is read in the order of its documents
    // (idxInscripcionesDocumentos), so each student is found next to the one before; an inscription
    // without both parts of a document joins no student anyway.
    return {"SELECT ALUMNO.SEXO, ALUMNO.APELLIDOS, ALUMNO.NOMBRES, ALUMNO.TIPO_DOC, ALUMNO.NRO_DOC, ALUMNO.FECHA_NAC "
            "FROM ALUMNO WHERE ALUMNO.rowid IN (SELECT ALUMNO.rowid "
            "FROM (ALUMNO INNER JOIN INSCRIPCIONES ON ALUMNO.TIPO_DOC = INSCRIPCIONES.TIPO_DOC "
            "AND ALUMNO.NRO_DOC = INSCRIPCIONES.NRO_DOC) "
            "INNER JOIN SECCIONES ON INSCRIPCIONES.ID_SECCION = SECCIONES.ID_SECCION "
            "AND INSCRIPCIONES.ANIO_LECTIVO = SECCIONES.ANIO_LECTIVO AND INSCRIPCIONES.CLAVE = SECCIONES.CLAVE " +
                filtro +
                " INSCRIPCIONES.TIPO_DOC || INSCRIPCIONES.NRO_DOC IS NOT NULL"
                " AND INSCRIPCIONES.FECHA_HASTA IS NULL AND SECCIONES.FECHA_BAJA IS NULL) "
                "ORDER BY SEXO DESC, APELLIDOS COLLATE ESPANOL, NOMBRES COLLATE ESPANOL",
            condicion.params};
}

ConsultaSql sqlNacionalidades()
{
    return {"SELECT NACIONALIDAD FROM NACIONALIDADES ORDER BY NACIONALIDAD COLLATE ESPANOL", {}};
}

ConsultaSql sqlMotivosBaja(const QString& tipoBaja)
{
    return {"SELECT * FROM MOTIVO_BAJA WHERE TIPO_BAJA = ?", {tipoBaja}};
}

// A Null CODIGOVIGENTE is left out as well, because comparing Null with 0 is not true in SQL.
ConsultaSql sqlSaeVigentes()
{
    return {"SELECT * FROM SAE WHERE CODIGOVIGENTE <> 0", {}};
}

QString textoAlumnoYaExiste()
{
    return QStringLiteral("Ya existe un alumno con este tipo y número de documento.");
}

// Builds on textoAlumnoYaExiste, so a change to that sentence shows in both messages.
QString textoAlumnoDosVecesEn(const QString& seccion)
{
    return textoAlumnoYaExiste() + " \rNo puede inscribir al mismo alumno dos veces en " + seccion;
}

// Names the table and the columns that identify a row in it. The object is created at the first
// call and lives until the program ends, so the reference can be kept; the three functions below
// work alike.
const FusionPorClave& fusionAlumnos()
{
    static const FusionPorClave fusion{"ALUMNO", {"TIPO_DOC", "NRO_DOC"}};
    return fusion;
}

const FusionPorClave& fusionTutores()
{
    static const FusionPorClave fusion{"TUTOR", {"TIPO_DOC", "NRO_DOC"}};
    return fusion;
}

// The key is the pair of documents without ID_PARENTESCO: two links between the same student and
// tutor are the same link even when their kinship differs.
const FusionPorClave& fusionTutoresAlumnos()
{
    static const FusionPorClave fusion{"TUTOR_ALUMNO", {"TIPO_DOC_ALU", "NRO_DOC_ALU", "TIPO_DOC_TUT", "NRO_DOC_TUT"}};
    return fusion;
}

// The document alone is the key, the same one modificarAlumnoEspecial looks for when it decides
// between adding and updating.
const FusionPorClave& fusionAlumnosEspeciales()
{
    static const FusionPorClave fusion{"ALUMNO_ESPECIAL", {"TIPO_DOC", "NRO_DOC"}};
    return fusion;
}
