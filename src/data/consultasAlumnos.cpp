#include "data/consultasAlumnos.h"

#include "data/Mdb.h"
#include "data/consultasValores.h"
#include "platform/db/Sql.h"
#include "platform/db/SqlFunctions.h"

#include <QVariant>

namespace {

QVariant texto(const QString& valor)
{
    return db::storedText(valor);
}

// A document in its stored form, as writers store it and checks compare it.
db::Params documento(const QString& tipoDoc, const QString& nroDoc)
{
    return db::Params{texto(tipoDoc), texto(nroDoc)};
}

QVariant nuloSiCero(short valor)
{
    return valor == 0 ? db::nullValue() : QVariant(valor);
}

QString lenguaGuardada(const QString& valor)
{
    const QString t = db::storedText(valor);
    return t == u"NINGUNA" ? QString("") : t;
}

// Every field of ALUMNO but the document, in the order the student file sets them.
db::Params valoresAlumno(const DatosAlumno& a)
{
    return db::Params{nuloSiCero(a.idEstadoDoc),
                      texto(a.apellidos),
                      texto(a.nombres),
                      a.sexo,
                      fechaObligatoria(a.fechaNacimiento, "la fecha de nacimiento"),
                      texto(a.nacionalidad),
                      nuloSiCero(a.idLugarNac),
                      texto(a.lugarNac),
                      lenguaGuardada(a.lenguaHablada),
                      texto(a.calle),
                      texto(a.numero),
                      texto(a.piso),
                      texto(a.torre),
                      texto(a.dpto),
                      texto(a.telefono),
                      texto(a.codigoPostal),
                      texto(a.localidad),
                      enteroONulo(a.cantHermanos, 0, 255)};
}

const QString kColumnasAlumno = QStringLiteral(
    "IDESTADODOC, APELLIDOS, NOMBRES, SEXO, FECHA_NAC, NACIONALIDAD, IDLUGARNAC, LUGAR_NAC, LENGUA_HABLADA, "
    "DOMI1_CALLE, DOMI1_NRO, DOMI1_PISO, DOMI1_TORRE, DOMI1_DPTO, TELEFONO1, COD_POSTAL, LOCALIDAD, CANT_HNOS");

db::Params valoresTutor(const DatosTutor& t)
{
    constexpr int minimoCorto = -32768, maximoCorto = 32767;
    return db::Params{nuloSiCero(t.idEstadoDoc),
                      texto(t.apellido),
                      texto(t.nombre),
                      texto(t.nacionalidad),
                      texto(t.calle),
                      texto(t.numero),
                      texto(t.piso),
                      texto(t.torre),
                      texto(t.dpto),
                      texto(t.telefono),
                      texto(t.codigoPostal),
                      texto(t.localidad),
                      texto(t.ocupacion),
                      enteroONulo(t.nivelInstruccion, minimoCorto, maximoCorto),
                      enteroONulo(t.hastaAnio, minimoCorto, maximoCorto),
                      t.viveCon,
                      t.esJefeHogar,
                      enteroONulo(t.idCategoriaOcupacion, minimoCorto, maximoCorto)};
}

const QString kColumnasTutor = QStringLiteral(
    "IDESTADODOC, APELLIDO, NOMBRE, NACIONALIDAD, DOMI_CALLE, DOMI_NRO, DOMI_PISO, DOMI_TORRE, DOMI_DPTO, "
    "TELEFONO, COD_POSTAL, LOCALIDAD, OCUPACION, ID_NIVEL_INSTRUC, HASTA_ANIO, VIVE_CON, ESJEFEHOGAR, "
    "IDCATEGORIAOCUPACION");

// "A = ?, B = ?, ..." for an UPDATE over the same columns.
QString asignaciones(const QString& columnas)
{
    QStringList partes;
    for (const QString& c : columnas.split(','))
        partes << c.trimmed() + " = ?";
    return partes.join(", ");
}

QString marcadores(int cantidad)
{
    QStringList m;
    for (int i = 0; i < cantidad; ++i)
        m << "?";
    return m.join(", ");
}

const QString kCondicionLink = QStringLiteral(
    "WHERE TIPO_DOC_ALU = ? AND NRO_DOC_ALU = ? AND TIPO_DOC_TUT = ? AND NRO_DOC_TUT = ?");

// The values of kCondicionLink: the student's document, then the tutor's.
db::Params documentosLink(const QString& tipoDocTut, const QString& nroDocTut, const QString& tipoDocAlu,
                          const QString& nroDocAlu)
{
    return db::Params{texto(tipoDocAlu), texto(nroDocAlu), texto(tipoDocTut), texto(nroDocTut)};
}

// The columns of ALUMNO_ESPECIAL that get a value: only those given.
QList<std::pair<QString, QVariant>> columnasEspeciales(const DatosEspecialesAlumno& d)
{
    QList<std::pair<QString, QVariant>> c;
    if (!d.discapacidad.isEmpty())
        c.append({"CODDISC", d.discapacidad.toLongLong()});
    if (!d.condicion.isEmpty())
        c.append({"CODCOND", d.condicion.toLongLong()});
    if (!d.medicacion.isEmpty())
        c.append({"MEDICACION", d.medicacion});
    if (!d.escuelaIntegradora.isEmpty())
        c.append({"ESC_INTEGRACION", d.claveIntegradora});
    if (!d.lugarIntegracion.isEmpty())
        c.append({"LUGAR_INTEGRACION", d.lugarIntegracion});
    return c;
}

}  // namespace

// ---- Students

void insertarAlumno(const DatosAlumno& alumno)
{
    db::Params valores = valoresAlumno(alumno);
    valores.positional.prepend(texto(alumno.nroDoc));
    valores.positional.prepend(texto(alumno.tipoDoc));
    baseDatos().execute("INSERT INTO ALUMNO (TIPO_DOC, NRO_DOC, " + kColumnasAlumno + ") VALUES (" +
                            marcadores(valores.positional.size()) + ")",
                        valores);
}

void actualizarAlumno(const DatosAlumno& alumno)
{
    if (!existeAlumno(alumno.tipoDoc, alumno.nroDoc))
        throw db::DbError(db::err::NoCurrentRecord, QStringLiteral("El alumno a modificar no existe en la base de datos"));
    db::Params valores = valoresAlumno(alumno);
    valores.positional << texto(alumno.tipoDoc) << texto(alumno.nroDoc);
    baseDatos().execute("UPDATE ALUMNO SET " + asignaciones(kColumnasAlumno) + " WHERE TIPO_DOC = ? AND NRO_DOC = ?",
                        valores);
}

void agregarAlumnoEspecial(const QString& tipoDoc, const QString& nroDoc, const DatosEspecialesAlumno& datos)
{
    QStringList nombres{"TIPO_DOC", "NRO_DOC"};
    db::Params valores = documento(tipoDoc, nroDoc);
    for (const auto& [columna, valor] : columnasEspeciales(datos)) {
        nombres << columna;
        valores.positional << valor;
    }
    baseDatos().execute(db::insertStatement("ALUMNO_ESPECIAL", nombres), valores);
}

void modificarAlumnoEspecial(const QString& tipoDoc, const QString& nroDoc, const DatosEspecialesAlumno& datos)
{
    const db::Params clave = documento(tipoDoc, nroDoc);
    if (!existenRegistros("ALUMNO_ESPECIAL", "WHERE TIPO_DOC = ? AND NRO_DOC = ?", clave))
        return agregarAlumnoEspecial(tipoDoc, nroDoc, datos);
    const auto columnas = columnasEspeciales(datos);
    // An empty value leaves what was stored.
    if (columnas.isEmpty())
        return;
    QStringList asignaciones;
    db::Params valores;
    for (const auto& [columna, valor] : columnas) {
        asignaciones << columna + " = ?";
        valores.positional << valor;
    }
    valores.positional << clave.positional;
    baseDatos().execute("UPDATE ALUMNO_ESPECIAL SET " + asignaciones.join(", ") + " WHERE TIPO_DOC = ? AND NRO_DOC = ?",
                        valores);
}

// ---- Tutors and links

void agregarTutor(const DatosTutor& tutor)
{
    db::Params valores = valoresTutor(tutor);
    valores.positional.prepend(texto(tutor.nroDoc));
    valores.positional.prepend(texto(tutor.tipoDoc));
    baseDatos().execute("INSERT INTO TUTOR (TIPO_DOC, NRO_DOC, " + kColumnasTutor + ") VALUES (" +
                            marcadores(valores.positional.size()) + ")",
                        valores);
}

void modificarTutor(const DatosTutor& tutor)
{
    db::Params valores = valoresTutor(tutor);
    valores.positional << texto(tutor.tipoDoc) << texto(tutor.nroDoc);
    baseDatos().execute("UPDATE TUTOR SET " + asignaciones(kColumnasTutor) + " WHERE TIPO_DOC = ? AND NRO_DOC = ?",
                        valores);
}

void agregarTutorAlumno(const QString& tipoDocTut, const QString& nroDocTut, const QString& tipoDocAlu,
                        const QString& nroDocAlu, short idParentesco)
{
    baseDatos().execute(
        "INSERT INTO TUTOR_ALUMNO (TIPO_DOC_ALU, NRO_DOC_ALU, TIPO_DOC_TUT, NRO_DOC_TUT, ID_PARENTESCO) "
        "VALUES (?, ?, ?, ?, ?)",
        {texto(tipoDocAlu), texto(nroDocAlu), texto(tipoDocTut), texto(nroDocTut), idParentesco});
}

void modificarParentesco(const QString& tipoDocTut, const QString& nroDocTut, const QString& tipoDocAlu,
                         const QString& nroDocAlu, short idParentesco)
{
    baseDatos().execute("UPDATE TUTOR_ALUMNO SET ID_PARENTESCO = ? " + kCondicionLink,
                        {idParentesco, texto(tipoDocAlu), texto(nroDocAlu), texto(tipoDocTut), texto(nroDocTut)});
}

bool quitarTutorAlumno(const QString& tipoDocTut, const QString& nroDocTut, const QString& tipoDocAlu,
                       const QString& nroDocAlu, bool borrarTutorSinAlumnos)
{
    // The link and the tutor's row go together or not at all.
    db::Transaction transaccion(baseDatos());
    baseDatos().execute("DELETE FROM TUTOR_ALUMNO " + kCondicionLink,
                        documentosLink(tipoDocTut, nroDocTut, tipoDocAlu, nroDocAlu));
    if (baseDatos().rowsAffected() == 0)
        return false;
    if (borrarTutorSinAlumnos && contarAlumnosTutor(tipoDocTut, nroDocTut) == 0)
        baseDatos().execute("DELETE FROM TUTOR WHERE TIPO_DOC = ? AND NRO_DOC = ?", documento(tipoDocTut, nroDocTut));
    transaccion.commit();
    return true;
}

// ---- Checks and lookups

bool existeAlumno(const QString& tipoDoc, const QString& nroDoc)
{
    return existenRegistros("ALUMNO", "WHERE TIPO_DOC = ? AND NRO_DOC = ?", documento(tipoDoc, nroDoc));
}

bool existeTutor(const QString& tipoDoc, const QString& nroDoc)
{
    return existenRegistros("TUTOR", "WHERE TIPO_DOC = ? AND NRO_DOC = ?", documento(tipoDoc, nroDoc));
}

bool existeTutorAlumno(const QString& tipoDocTut, const QString& nroDocTut, const QString& tipoDocAlu,
                       const QString& nroDocAlu)
{
    return existenRegistros("TUTOR_ALUMNO", kCondicionLink,
                            documentosLink(tipoDocTut, nroDocTut, tipoDocAlu, nroDocAlu));
}

bool existeParentescoAlumno(const QString& tipoDocAlu, const QString& nroDocAlu, short idParentesco)
{
    return existenRegistros("TUTOR_ALUMNO", "WHERE TIPO_DOC_ALU = ? AND NRO_DOC_ALU = ? AND ID_PARENTESCO = ?",
                            {texto(tipoDocAlu), texto(nroDocAlu), idParentesco});
}

bool existeOtroTutorParentesco(const QString& tipoDocAlu, const QString& nroDocAlu, const QString& tipoDocTut,
                               const QString& nroDocTut, short idParentesco)
{
    return existenRegistros("TUTOR_ALUMNO",
                            "WHERE TIPO_DOC_ALU = ? AND NRO_DOC_ALU = ? AND ID_PARENTESCO = ? "
                            "AND NOT (TIPO_DOC_TUT = ? AND NRO_DOC_TUT = ?)",
                            {texto(tipoDocAlu), texto(nroDocAlu), idParentesco, texto(tipoDocTut), texto(nroDocTut)});
}

int contarAlumnosTutor(const QString& tipoDocTut, const QString& nroDocTut)
{
    return baseDatos()
        .scalar("SELECT count(NRO_DOC_ALU) FROM TUTOR_ALUMNO WHERE TIPO_DOC_TUT = ? AND NRO_DOC_TUT = ?",
                documento(tipoDocTut, nroDocTut))
        .toInt();
}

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
    return edad.isNull() ? 0 : edad.toInt();
}

// ---- SQL texts

ConsultaSql sqlDatosAlumno(const QString& tipoDoc, const QString& nroDoc)
{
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

ConsultaSql sqlTutores()
{
    return {"SELECT DISTINCT TUTOR.* FROM TUTOR ORDER BY APELLIDO COLLATE ESPANOL, NOMBRE COLLATE ESPANOL", {}};
}

ConsultaSql sqlBusquedaAlumnos(const ConsultaSql& condicion)
{
    // A search without criteria still lists only open inscriptions of live sections.
    const QString texto = condicion.sql.trimmed();
    const bool sinCriterios = texto.isEmpty() || texto.compare(u"WHERE", Qt::CaseInsensitive) == 0;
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

ConsultaSql sqlSaeVigentes()
{
    return {"SELECT * FROM SAE WHERE CODIGOVIGENTE <> 0", {}};
}

QString textoAlumnoYaExiste()
{
    return QStringLiteral("Ya existe un alumno con este tipo y número de documento.");
}

QString textoAlumnoDosVecesEn(const QString& seccion)
{
    return textoAlumnoYaExiste() + " \rNo puede inscribir al mismo alumno dos veces en " + seccion;
}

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

const FusionPorClave& fusionTutoresAlumnos()
{
    static const FusionPorClave fusion{"TUTOR_ALUMNO", {"TIPO_DOC_ALU", "NRO_DOC_ALU", "TIPO_DOC_TUT", "NRO_DOC_TUT"}};
    return fusion;
}

const FusionPorClave& fusionAlumnosEspeciales()
{
    static const FusionPorClave fusion{"ALUMNO_ESPECIAL", {"TIPO_DOC", "NRO_DOC"}};
    return fusion;
}
