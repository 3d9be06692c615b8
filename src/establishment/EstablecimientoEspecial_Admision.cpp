// Special education's check of a typed document and its students' own row.
#include "data/Mdb.h"
#include "data/consultasAlumnos.h"
#include "establishment/AdmisionDocumento.h"
#include "establishment/EstablecimientoEspecial.h"
#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"
#include "platform/db/Value.h"

#include <optional>

namespace {

// Special education: the level's prerequisite comes before anything else, even for a document
// with no student; then the check with the branch's own rule for a second inscription.
AdmisionDocumento validarAdmisionEspecial(EstablecimientoEspecial& especial, const QString& tipoDoc, const QString& nroDoc,
                                 std::optional<qint32> idSeccion, short nivel, qint32 modalidad, short AnioLectivo)
{
    // An id of level and area that no row of ee_NIVEL_COMPATIBLE names passes here, so this
    // refusal reaches only levels that have a prerequisite. The return skips validarAdmision
    // altogether.
    if (!especial.nivelPermiteCompatible(nivel, modalidad, tipoDoc, nroDoc, AnioLectivo))
        return {AdmisionDocumento::Caso::Rechazo, QStringLiteral("El alumno debe estar inscripto en el ÁREA PEDAGÓGICA o PARASISTEMÁTICA")};
    // idSeccion is handed on as received: a section id from validaInscripcion, empty from
    // validaInscripcionTransitoria. The lambda holds references to this call's parameters, so it
    // may run only while validarAdmision is executing and must not be kept.
    return validarAdmision(
        tipoDoc, nroDoc, idSeccion, AnioLectivo, especial.Clave(), especial,
        [&] { return especial.nivelPermiteInscripcionDoble(nivel, modalidad, tipoDoc, nroDoc, AnioLectivo); }, ". ");
}

// The student holds an open inscription of the school and year in a section of that level and area.
bool inscriptoEnNivelArea(qint32 nivel, qint32 area, short anio, const QString& clave, const QString& tipoDoc,
                          const QString& nroDoc)
{
    // A section is matched by id, school and year together, so all three stay in the join. The
    // values bind by position, level before area; both are integers, and a swap would compile and
    // search the wrong section. The document goes through db::storedText before it is compared.
    return existenRegistros("INSCRIPCIONES INNER JOIN SECCIONES ON INSCRIPCIONES.ID_SECCION = SECCIONES.ID_SECCION "
                            "AND INSCRIPCIONES.CLAVE = SECCIONES.CLAVE "
                            "AND INSCRIPCIONES.ANIO_LECTIVO = SECCIONES.ANIO_LECTIVO",
                            "WHERE SECCIONES.CT_NIVEL = ? AND SECCIONES.CT_MODAL = ? AND INSCRIPCIONES.ANIO_LECTIVO = ? "
                            "AND INSCRIPCIONES.CLAVE = ? AND INSCRIPCIONES.TIPO_DOC = ? "
                            "AND INSCRIPCIONES.NRO_DOC = ? AND INSCRIPCIONES.FECHA_HASTA IS NULL",
                            {nivel, area, anio, clave, db::storedText(tipoDoc), db::storedText(nroDoc)});
}

}  // namespace

AdmisionDocumento EstablecimientoEspecial::validaInscripcion(const QString& tipoDoc, const QString& nroDoc, qint32 idSeccion,
                                                 short nivel, qint32 modalidad, short AnioLectivo)
{
    return validarAdmisionEspecial(*this, tipoDoc, nroDoc, idSeccion, nivel, modalidad, AnioLectivo);
}

// Has no section to name, so it passes std::nullopt; the prerequisite and the rule for a second
// inscription are the same as in validaInscripcion.
AdmisionDocumento EstablecimientoEspecial::validaInscripcionTransitoria(const QString& tipoDoc, const QString& nroDoc,
                                                            short nivel, qint32 modalidad, short AnioLectivo)
{
    return validarAdmisionEspecial(*this, tipoDoc, nroDoc, std::nullopt, nivel, modalidad, AnioLectivo);
}

// Answers from the level's MULTIPLE flag first and from the student's inscriptions only when the
// flag is 0 or null. With MULTIPLE 0 for level 6 of area 1, a student already enrolled there gets
// false and one enrolled only in level 65 gets true.
bool EstablecimientoEspecial::nivelPermiteInscripcionDoble(short ct_nivel, qint32 ct_modal, const QString& tipoDoc,
                                                           const QString& nroDoc, short AnioLectivo)
{
    db::Recordset rs = baseDatos().openRecordset("SELECT MULTIPLE FROM ee_NIVEL WHERE CODIGO = ? AND CODAREA = ?",
                                                 {ct_nivel, ct_modal});
    // A level and area pair absent from ee_NIVEL is refused without looking at inscriptions.
    if (rs.eof())
        return false;
    // A level whose flag was never set is held once, like one set to false.
    if (rs.value(0).toInt() != 0)
        return true;
    // The search is limited to this school and year, so an inscription elsewhere or in an earlier
    // year does not block.
    return !inscriptoEnNivelArea(ct_nivel, ct_modal, AnioLectivo, Clave(), tipoDoc, nroDoc);
}

bool EstablecimientoEspecial::nivelPermiteCompatible(short ct_nivel, qint32 ct_modal, const QString& tipoDoc,
                                                     const QString& nroDoc, short AnioLectivo)
{
    // The level being entered is looked up in the COMPATIBLE columns; AREA and NIVEL of the row
    // found name the prerequisite. Only the first row is read, and the order by rowid keeps that
    // choice stable.
    db::Recordset rs = baseDatos().openRecordset(
        "SELECT AREA, NIVEL FROM ee_NIVEL_COMPATIBLE WHERE AREACOMPATIBLE = ? AND NIVELCOMPATIBLE = ? ORDER BY rowid",
        {ct_modal, ct_nivel});
    // No row means the level has no prerequisite, so any student may enter.
    if (rs.eof())
        return true;
    // A row with AREA 1, NIVEL 6, AREACOMPATIBLE 3 and NIVELCOMPATIBLE 2 makes area 3, level 2
    // depend on an open inscription in area 1, level 6.
    return inscriptoEnNivelArea(rs.value("NIVEL").toInt(), rs.value("AREA").toInt(), AnioLectivo, Clave(), tipoDoc,
                                nroDoc);
}

void EstablecimientoEspecial::agregarAlumnoDisc(const QString& tipoDoc, const QString& nroDoc,
                                                const QString& discapacidad, const QString& condicion,
                                                const QString& medicacion, const QString& esc_integracion,
                                                const QString& clave, const QString& lug_integracion)
{
    // The six texts fill the row by position. They share one type, so the compiler would not
    // notice two of them exchanged; modificarAlumnoDisc must keep the same order.
    agregarAlumnoEspecial(tipoDoc, nroDoc,
                          {discapacidad, condicion, medicacion, esc_integracion, clave, lug_integracion});
}

void EstablecimientoEspecial::modificarAlumnoDisc(const QString& tipoDoc, const QString& nroDoc,
                                                  const QString& discapacidad, const QString& condicion,
                                                  const QString& medicacion, const QString& esc_integracion,
                                                  const QString& clave, const QString& lug_integracion)
{
    modificarAlumnoEspecial(tipoDoc, nroDoc,
                            {discapacidad, condicion, medicacion, esc_integracion, clave, lug_integracion});
}
