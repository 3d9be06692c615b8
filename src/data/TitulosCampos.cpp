/*
 * Turns a database column name into the caption a grid shows for it. The captions of the student,
 * tutor and health tables and a local list are gathered into one hash at the first lookup, which
 * later lookups share. The grids reach it through the function that registrarTitulosCampos hands
 * to the ui layer.
 */
#include "data/TitulosCampos.h"

#include "data/TablaAlumno.h"
#include "data/TablaSaludAlumno.h"
#include "data/TablaTutor.h"
#include "platform/ui/SqlModels.h"

#include <QHash>

namespace {

// The fields the lists of inscriptions, sections and states show, besides the columns of the
// tables that list their own (students, tutors, health).
constexpr struct {
    // Write the name in upper case: tituloCampo looks names up in upper case, so any other
    // spelling is never found.
    const char* campo;
    const char* titulo;
} kTitulos[] = {
    {"NOM_PARENTESCO", "Parentesco"},
    {"DESC_NIVEL_INSTRUC", "Instrucción"},
    {"FECHA_DESDE", "Desde"},
    {"FECHA_HASTA", "Hasta"},
    {"FECHA_BAJA", "Baja"},
    {"HNOS_EN_ESC", "Hermanos en la escuela"},
    {"INF_SALU_COMPL", "Ficha de salud completa"},
    {"INF_SALU_ACTU", "Ficha de salud actualizada"},
    {"ID_INSCRIPCION", "Inscripción"},
    {"ID_SECCION", "Sección"},
    {"CT_SECCION", "Sección"},
    {"ANIO_EST", "Año"},
    {"ANIO_LECTIVO", "Año lectivo"},
    {"TURNO", "Turno"},
    {"DESCR_ESTADO", "Condición"},
    {"ESTADO", "Condición"},
    {"SAE", "SAE"},
    {"DESCRIPCION", "Descripción"},
    {"OBSERVACIONES", "Observaciones"},
    {"ID_ESTADO", "Condición"},
    {"FECHA_ESTADO_DESDE", "Condición desde"},
    {"FECHA_ESTADO_HASTA", "Condición hasta"},
    {"COMENT_ESTADO", "Comentario"},
};

// Columns with an empty caption are left out, so they answer like unknown fields.
template <typename Campo, std::size_t N>
void agregarTitulos(QHash<QString, QString>& titulos, const ColumnaTabla<Campo> (&columnas)[N])
{
    for (const ColumnaTabla<Campo>& c : columnas)
        if (*c.titulo)
            titulos.insert(QString::fromLatin1(c.nombre), QString::fromUtf8(c.titulo));
}

}  // namespace

QString tituloCampo(const QString& campo)
{
    // Inserting replaces an equal key, so for a repeated name the last table added wins, and
    // kTitulos comes last.
    static const QHash<QString, QString> titulos = [] {
        QHash<QString, QString> h;
        agregarTitulos(h, kColumnasAlumno);
        agregarTitulos(h, kColumnasTutor);
        agregarTitulos(h, kColumnasSaludAlumno);
        for (const auto& t : kTitulos)
            h.insert(QString::fromLatin1(t.campo), QString::fromUtf8(t.titulo));
        return h;
    }();
    return titulos.value(campo.toUpper());
}

void registrarTitulosCampos()
{
    ui::setFieldCaptions(tituloCampo);
}
