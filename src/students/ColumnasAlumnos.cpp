/*
 * Dresses the columns of a student list's model by field name: each column's format is read, given
 * a caption or date format or hidden where its name calls for it, and put back. Names are compared
 * without case, so a query may list its columns in whatever order and case.
 */
#include "students/ColumnasAlumnos.h"

#include "platform/ui/SqlModels.h"

namespace {

struct Titulo {
    const char* campo;
    const char* titulo;
};

constexpr Titulo kTitulos[] = {
    {"SEXO", "Sexo"},
    {"APELLIDOS", "Apellidos"},
    {"NOMBRES", "Nombres"},
    {"TIPO_DOC", "Tipo Documento"},
    {"NRO_DOC", "Número"},
    {"FECHA_NAC", "Fecha de nacimiento"},
    {"LUGAR_NAC", "Lugar de nacimiento"},
    {"NACIONALIDAD", "Nacionalidad"},
    {"CALLE", "Calle"},
    {"NRO", "Nro."},
    {"PISO", "Piso"},
    {"TORRE", "Torre"},
    {"DPTO", "Dpto."},
    {"TELEFONO", "Teléfono"},
    {"LOCALIDAD", "Localidad"},
};

}  // namespace

void titularColumnasAlumnos(ui::SqlQueryModel& modelo)
{
    for (int columna = 0; columna < modelo.columnFormatCount(); ++columna) {
        ui::ColumnFormat formato = modelo.columnFormat(columna);
        if (formato.field.compare(u"ID_INSCRIPCION", Qt::CaseInsensitive) == 0)
            formato.visible = false;
        for (const Titulo& t : kTitulos) {
            if (formato.field.compare(QLatin1String(t.campo), Qt::CaseInsensitive) == 0)
                formato.caption = QString::fromUtf8(t.titulo);
        }
        if (formato.field.compare(u"FECHA_NAC", Qt::CaseInsensitive) == 0)
            formato.format = QStringLiteral("dd/mm/yyyy");
        // formato is a copy, so the changes reach the model only here.
        modelo.setColumnFormat(columna, formato);
    }
}
