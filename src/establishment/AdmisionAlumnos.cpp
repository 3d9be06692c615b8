// The members with which the student windows admit a student: the student file prepared for
// the branch, the check of a typed document against the section or for a temporary inscription,
// and the special-education row.
#include "data/Mdb.h"
#include "data/consultasAlumnos.h"
#include "data/consultasInscripciones.h"
#include "establishment/AbridoresEstablecimiento.h"
#include "establishment/AjustesFichaAlumno.h"
#include "establishment/EstablecimientoActual.h"
#include "establishment/EstablecimientoEspecial.h"
#include "establishment/EstablecimientoGral.h"
#include "establishment/EstablecimientoRama.h"
#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"
#include "platform/db/Value.h"

#include <functional>
#include <optional>

namespace {

using C = ClaseEstablecimiento;

// The check of a typed document, for a definitive inscription into a section or for a temporary
// one (no section). permiteDoble: whether one more inscription at the section's level is allowed;
// puntoAnio: what follows the year in the refusals. Without an open inscription, a definitive one
// looks at the year's withdrawn inscriptions and a temporary one at the open temporary
// inscriptions.
AdmisionDocumento validarAdmision(const QString& tipoDoc, const QString& nroDoc, std::optional<qint32> idSeccion,
                         short AnioLectivo, const QString& clave, const Establecimiento& palabras,
                         const std::function<bool()>& permiteDoble, const QString& puntoAnio)
{
    using Caso = AdmisionDocumento::Caso;
    // With no student stored there is nothing to ask or refuse, so the case goes back without a
    // text.
    if (!existeAlumno(tipoDoc, nroDoc))
        return {Caso::SinAlumno, {}};
    const QString editar = QStringLiteral("\r¿Desea editar los datos?");
    // The question that stands when no later branch replaces it: an open inscription exists and a
    // second one is allowed, or a temporary admission found nothing open.
    QString pregunta = textoAlumnoYaExiste() + editar;
    // An open inscription of the year is looked at before anything else, for both kinds of
    // admission; withdrawn and temporary ones matter only when there is none.
    if (existeInscripcionActiva(tipoDoc, nroDoc, AnioLectivo, clave)) {
        // The year shown in the refusal is looked up from the student's inscription instead of
        // being taken from AnioLectivo.
        const short anio = retornarAnioInscripcionAlumno(tipoDoc, nroDoc, clave, false);
        // The same section twice is refused before the level's rule is asked, so a level that
        // allows several inscriptions does not let this through. A temporary admission has no
        // section and skips the check.
        if (idSeccion && existeAlumnoEnSeccion(tipoDoc, nroDoc, AnioLectivo, clave, *idSeccion))
            return {Caso::Rechazo, textoAlumnoDosVecesEn(palabras.palabraSeccion(false, true, false))};
        // The rule comes as a function so that its queries run only once an open inscription has
        // been found.
        if (!permiteDoble())
            return {Caso::Rechazo, "El alumno ya está inscripto en el Establecimiento en el año lectivo " +
                                       QString::number(anio) + puntoAnio + "\rNo se puede inscribir al alumno en dos o más " +
                                       palabras.palabraSeccion(true, false, false)};
    } else if (!idSeccion) {
        // A temporary admission meets the same rule again, this time against the open temporary
        // inscriptions.
        if (existeInscripcionTransitoriaActiva(tipoDoc, nroDoc, AnioLectivo, clave)) {
            const short anio = retornarAnioInscripcionAlumno(tipoDoc, nroDoc, clave, true);
            if (!permiteDoble())
                return {Caso::Rechazo,
                        "El alumno ya esta inscripto transitoriamente en el Establecimiento en el año lectivo " +
                            QString::number(anio) + puntoAnio + "\rNo se puede inscribir al alumno más de una vez"};
            // A second temporary inscription is allowed, so the question names the one already
            // there.
            pregunta = QStringLiteral("Ya existe un alumno inscripto transitoriamente con este tipo y número de "
                                      "documento.") +
                       editar;
        }
    } else if (existeInscripcionBaja(tipoDoc, nroDoc, AnioLectivo, clave)) {
        // A withdrawn inscription does not block: the question offers to recover it, and the
        // answer is left to the caller.
        pregunta = QStringLiteral("El alumno tiene una inscripción dada de baja.\r¿Quiere recuperarlo de la baja?");
    } else {
        pregunta = QStringLiteral("El alumno ya tiene una inscripción.\r¿Quiere inscribirlo en este establecimiento?");
    }
    // Whatever was not refused ends as a question, so an existing student is not admitted without
    // a confirmation.
    return {Caso::Pregunta, pregunta};
}

// Special education: the level's prerequisite comes before anything else, even for a document
// with no student; then the check with the branch's own rule for a second inscription.
AdmisionDocumento validarAdmisionEspecial(EstablecimientoEspecial& especial, const QString& tipoDoc, const QString& nroDoc,
                                 std::optional<qint32> idSeccion, short nivel, qint32 modalidad, short AnioLectivo)
{
    if (!especial.nivelPermiteCompatible(nivel, modalidad, tipoDoc, nroDoc, AnioLectivo))
        return {AdmisionDocumento::Caso::Rechazo, QStringLiteral("El alumno debe estar inscripto en el ÁREA PEDAGÓGICA o PARASISTEMÁTICA")};
    // The function refers to this call's parameters by reference, which holds because
    // validarAdmision uses it before returning and does not keep it.
    return validarAdmision(
        tipoDoc, nroDoc, idSeccion, AnioLectivo, especial.Clave(), especial,
        [&] { return especial.nivelPermiteInscripcionDoble(nivel, modalidad, tipoDoc, nroDoc, AnioLectivo); }, ". ");
}

// The student holds an open inscription of the school and year in a section of that level and area.
bool inscriptoEnNivelArea(qint32 nivel, qint32 area, short anio, const QString& clave, const QString& tipoDoc,
                          const QString& nroDoc)
{
    // The join needs school and year besides the section number, so that a section is matched only
    // within its own school and year. An empty FECHA_HASTA marks the inscription as open. The
    // values are bound in the order of the marks: level, area, year, school, document type and
    // number.
    return existenRegistros("INSCRIPCIONES INNER JOIN SECCIONES ON INSCRIPCIONES.ID_SECCION = SECCIONES.ID_SECCION "
                            "AND INSCRIPCIONES.CLAVE = SECCIONES.CLAVE "
                            "AND INSCRIPCIONES.ANIO_LECTIVO = SECCIONES.ANIO_LECTIVO",
                            "WHERE SECCIONES.CT_NIVEL = ? AND SECCIONES.CT_MODAL = ? AND INSCRIPCIONES.ANIO_LECTIVO = ? "
                            "AND INSCRIPCIONES.CLAVE = ? AND INSCRIPCIONES.TIPO_DOC = ? "
                            "AND INSCRIPCIONES.NRO_DOC = ? AND INSCRIPCIONES.FECHA_HASTA IS NULL",
                            {nivel, area, anio, clave, db::storedText(tipoDoc), db::storedText(nroDoc)});
}

// The columns of ALUMNO_ESPECIAL that get a value: only those given.
QList<std::pair<QString, QVariant>> columnasEspeciales(const QString& discapacidad, const QString& condicion,
                                                       const QString& medicacion, const QString& esc_integracion,
                                                       const QString& clave, const QString& lug_integracion)
{
    // An empty text adds no column, so an insert leaves that column to the table and an update
    // keeps what was stored. The names are fixed here, which matters because the callers put them
    // straight into the SQL.
    QList<std::pair<QString, QVariant>> c;
    if (!discapacidad.isEmpty())
        c.append({"CODDISC", discapacidad.toLongLong()});
    if (!condicion.isEmpty())
        c.append({"CODCOND", condicion.toLongLong()});
    if (!medicacion.isEmpty())
        c.append({"MEDICACION", medicacion});
    // esc_integracion only decides whether the column is written; the value stored is clave.
    if (!esc_integracion.isEmpty())
        c.append({"ESC_INTEGRACION", clave});
    if (!lug_integracion.isEmpty())
        c.append({"LUGAR_INTEGRACION", lug_integracion});
    return c;
}

void insertarAlumnoEspecial(const QString& tipoDoc, const QString& nroDoc,
                            const QList<std::pair<QString, QVariant>>& columnas)
{
    // Names, marks and values grow in step, so the same position in each belongs to the same
    // column. With CODDISC and MEDICACION given, the names are "TIPO_DOC, NRO_DOC, CODDISC,
    // MEDICACION" with four marks and four values.
    QString nombres = "TIPO_DOC, NRO_DOC";
    QString marcas = "?, ?";
    db::Params valores{db::storedText(tipoDoc), db::storedText(nroDoc)};
    for (const auto& [columna, valor] : columnas) {
        nombres += ", " + columna;
        marcas += ", ?";
        valores.positional << valor;
    }
    baseDatos().execute("INSERT INTO ALUMNO_ESPECIAL (" + nombres + ") VALUES (" + marcas + ")", valores);
}

// Titles of the list of a section's students of an earlier year, and the buttons it shows.
struct FilaHistorico {
    C clase;
    const char* titulo;  // nullptr: "ALUMNOS DEL " and the branch's word
    // True shows the grades button; false leaves it as the window has it.
    bool calificaciones;
    // Three states: true shows the button, false hides it, and no value leaves it as the window
    // has it.
    std::optional<bool> sae;
};

// A branch needs exactly one row here: without one the window opens with no title set, and with
// two the later row's settings would be applied after the first's.
const FilaHistorico kHistorico[] = {
    {C::Inicial, "ALUMNOS DE LA SECCIÓN", false, {}},    {C::EGBA, "ALUMNOS DE LA SECCIÓN", false, {}},
    {C::CEC, "ALUMNOS DE LA SECCIÓN", false, {}},        {C::EGB, "ALUMNOS DE LA SECCIÓN", true, {}},
    {C::BS, "ALUMNOS DE LA SECCIÓN", true, {}},          {C::Polimodal, "ALUMNOS DE LA DIVISIÓN", false, {}},
    {C::AE, "ALUMNOS DEL GRUPO", false, false},          {C::AA, "ALUMNOS DE LA SECCIÓN", false, false},
    {C::CENS, "ALUMNOS DE LA SECCIÓN", false, false},    {C::FP, "ALUMNOS DEL CURSO", false, false},
    {C::FC, "ALUMNOS DEL GRUPO", false, {}},             {C::Especial, nullptr, false, true},
};

}  // namespace

// ---- General part

AdmisionDocumento EstablecimientoGral::validaInscripcion(const QString& tipoDoc, const QString& nroDoc, qint32 idSeccion,
                                             short nivel, qint32 /*modalidad*/, short AnioLectivo)
{
    // Kept in a local because both the check and the rule passed to it use the same key.
    const QString clave = Clave();
    // The general branches decide by level alone, so the modality is ignored; the wording comes
    // from the current establishment.
    return validarAdmision(
        tipoDoc, nroDoc, idSeccion, AnioLectivo, clave, establecimientoActual(),
        [&] { return nivelPermiteInscripcionDoble(nivel, tipoDoc, nroDoc, AnioLectivo, clave); }, ".");
}

AdmisionDocumento EstablecimientoGral::validaInscripcionTransitoria(const QString& tipoDoc, const QString& nroDoc, short nivel,
                                                        qint32 /*modalidad*/, short AnioLectivo)
{
    const QString clave = Clave();
    // No section is passed, which is what makes validarAdmision treat the admission as temporary.
    return validarAdmision(
        tipoDoc, nroDoc, std::nullopt, AnioLectivo, clave, establecimientoActual(),
        [&] { return nivelPermiteInscripcionDoble(nivel, tipoDoc, nroDoc, AnioLectivo, clave); }, ".");
}

bool EstablecimientoGral::nivelPermiteInscripcionDoble(short ct_nivel, const QString& tipoDoc, const QString& nroDoc,
                                                       short AnioLectivo, const QString& clave)
{
    // Lists the levels of the student's inscriptions for that year and school, each to be compared
    // with the level now asked for.
    const ConsultaSql niveles = sqlNivelesInscripcionAlumno(tipoDoc, nroDoc, AnioLectivo, clave);
    db::Recordset rs = baseDatos().openRecordset(niveles.sql, niveles.params);
    for (; !rs.eof(); rs.moveNext()) {
        // One incompatible level is enough to refuse. With inscriptions at levels 2 and 5, both
        // pairs have to be compatible with ct_nivel; with no inscriptions the answer is true.
        if (!existeNivelCompatible(ct_nivel, static_cast<short>(rs.value(0).toInt())))
            return false;
    }
    return true;
}

// ---- Branches

void EstablecimientoRama::agregarAlumno(qint32 idSeccion, const QString& tipoDoc, const QString& nroDoc,
                                        const QString& hnosEsc, const QString& fechaDesde)
{
    // A group of an extension in another educational service has no students in the program; the
    // window has said so.
    if (clase() == C::FC && OtroServEducativo(idSeccion, 0, true))
        return;
    // The flag tells the settings apart: true for a student being added, false in modificarAlumno.
    const AjustesVentana ajustes = ajustesFichaAlumno(clase(), true);
    // Both parts of the document are needed to open the file with them filled in. If either is
    // empty the plain form opens, and hnosEsc and fechaDesde are not passed on.
    if (!tipoDoc.isEmpty() && !nroDoc.isEmpty())
        abridoresEstablecimiento().F_ALUMNO_FLIA.abrirAgregarTransitorio(idSeccion, tipoDoc, nroDoc, hnosEsc,
                                                                         fechaDesde, ajustes);
    else
        abridoresEstablecimiento().F_ALUMNO_FLIA.abrirAgregar(idSeccion, ajustes);
}

void EstablecimientoRama::modificarAlumno(qint32 idSeccion, qint32 idInscripcion)
{
    // The existing inscription identifies the student here, so no document is passed.
    abridoresEstablecimiento().F_ALUMNO_FLIA.abrirModificar(idSeccion, idInscripcion,
                                                         ajustesFichaAlumno(clase(), false));
}

void EstablecimientoRama::abrirAlumnosHistorico(qint32 idSeccion, bool baja)
{
    AjustesVentana ajustes;
    // Looks up the row of the current branch; the settings gathered from it are handed to the
    // window when it opens.
    for (const FilaHistorico& f : kHistorico) {
        if (f.clase != clase())
            continue;
        // The table holds the titles as UTF-8 bytes, so they are decoded as such to keep the
        // accents. Special education has no fixed title and builds one from its own word for a
        // section.
        const QString titulo = f.titulo ? QString::fromUtf8(f.titulo)
                                        : "ALUMNOS DEL " + palabraSeccion(false, false).toUpper();
        ajustes.texto(QStringLiteral("L_TITULO"), titulo);
        if (f.calificaciones)
            ajustes.visible(QStringLiteral("BTN_CALIF_ASIST"), true);
        // This tests whether a value was given, not what it is: false still enters and hides the
        // button.
        if (f.sae)
            ajustes.visible(QStringLiteral("BTN_SAE"), *f.sae);
    }
    abridoresEstablecimiento().Form_AlumnosHistorico.abrir(idSeccion, baja, ajustes);
}

// ---- Special education

AdmisionDocumento EstablecimientoEspecial::validaInscripcion(const QString& tipoDoc, const QString& nroDoc, qint32 idSeccion,
                                                 short nivel, qint32 modalidad, short AnioLectivo)
{
    // This branch passes the modality on, because its levels are identified by level and area
    // together.
    return validarAdmisionEspecial(*this, tipoDoc, nroDoc, idSeccion, nivel, modalidad, AnioLectivo);
}

AdmisionDocumento EstablecimientoEspecial::validaInscripcionTransitoria(const QString& tipoDoc, const QString& nroDoc,
                                                            short nivel, qint32 modalidad, short AnioLectivo)
{
    // Without a section the same check runs as a temporary admission, prerequisite included.
    return validarAdmisionEspecial(*this, tipoDoc, nroDoc, std::nullopt, nivel, modalidad, AnioLectivo);
}

bool EstablecimientoEspecial::nivelPermiteInscripcionDoble(short ct_nivel, qint32 ct_modal, const QString& tipoDoc,
                                                           const QString& nroDoc, short AnioLectivo)
{
    // A level is identified by its code within an area, so both are needed to find its flag.
    db::Recordset rs = baseDatos().openRecordset("SELECT MULTIPLE FROM ee_NIVEL WHERE CODIGO = ? AND CODAREA = ?",
                                                 {ct_nivel, ct_modal});
    // A level not listed for that area allows no second inscription.
    if (rs.eof())
        return false;
    // A level whose flag was never set is held once, like one set to false.
    if (rs.value(0).toInt() != 0)
        return true;
    // For a level held once, only an open inscription in the same level and area blocks: one at
    // another level, or in another area, still lets the student in.
    return !inscriptoEnNivelArea(ct_nivel, ct_modal, AnioLectivo, Clave(), tipoDoc, nroDoc);
}

bool EstablecimientoEspecial::nivelPermiteCompatible(short ct_nivel, qint32 ct_modal, const QString& tipoDoc,
                                                     const QString& nroDoc, short AnioLectivo)
{
    // The wanted level is matched against the COMPATIBLE columns, and AREA and NIVEL name what the
    // student must already hold. A row with AREA 1, NIVEL 2, AREACOMPATIBLE 3 and NIVELCOMPATIBLE
    // 4 means that level 4 of area 3 asks for an open inscription in level 2 of area 1. The first
    // row by rowid is the one used.
    db::Recordset rs = baseDatos().openRecordset(
        "SELECT AREA, NIVEL FROM ee_NIVEL_COMPATIBLE WHERE AREACOMPATIBLE = ? AND NIVELCOMPATIBLE = ? ORDER BY rowid",
        {ct_modal, ct_nivel});
    // No row means the level has no prerequisite, so the student passes.
    if (rs.eof())
        return true;
    return inscriptoEnNivelArea(rs.value("NIVEL").toInt(), rs.value("AREA").toInt(), AnioLectivo, Clave(), tipoDoc,
                                nroDoc);
}

void EstablecimientoEspecial::agregarAlumnoDisc(const QString& tipoDoc, const QString& nroDoc,
                                                const QString& discapacidad, const QString& condicion,
                                                const QString& medicacion, const QString& esc_integracion,
                                                const QString& clave, const QString& lug_integracion)
{
    // Inserts without looking for an earlier row, so it is meant for a document that has none;
    // modificarAlumnoDisc looks first.
    insertarAlumnoEspecial(
        tipoDoc, nroDoc,
        columnasEspeciales(discapacidad, condicion, medicacion, esc_integracion, clave, lug_integracion));
}

void EstablecimientoEspecial::modificarAlumnoDisc(const QString& tipoDoc, const QString& nroDoc,
                                                  const QString& discapacidad, const QString& condicion,
                                                  const QString& medicacion, const QString& esc_integracion,
                                                  const QString& clave, const QString& lug_integracion)
{
    const auto columnas =
        columnasEspeciales(discapacidad, condicion, medicacion, esc_integracion, clave, lug_integracion);
    // Used twice: to look for the row, and as the last values of the UPDATE.
    const db::Params documento{db::storedText(tipoDoc), db::storedText(nroDoc)};
    // A student without a row gets one here, even when no other value was given; the row then
    // holds just the document.
    if (!existenRegistros("ALUMNO_ESPECIAL", "WHERE TIPO_DOC = ? AND NRO_DOC = ?", documento))
        return insertarAlumnoEspecial(tipoDoc, nroDoc, columnas);
    // An empty value leaves what was stored.
    if (columnas.isEmpty())
        return;
    // The assignments and their values are built in the same order, since the marks are bound by
    // position.
    QStringList asignaciones;
    db::Params valores;
    for (const auto& [columna, valor] : columnas) {
        asignaciones << columna + " = ?";
        valores.positional << valor;
    }
    // The document goes last because the marks of the WHERE follow those of the SET. With only
    // CODCOND 3 given, the statement is "SET CODCOND = ? WHERE TIPO_DOC = ? AND NRO_DOC = ?" and
    // the values are 3, the type and the number.
    valores.positional << documento.positional;
    baseDatos().execute("UPDATE ALUMNO_ESPECIAL SET " + asignaciones.join(", ") + " WHERE TIPO_DOC = ? AND NRO_DOC = ?",
                        valores);
}
