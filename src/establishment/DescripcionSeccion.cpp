/*
 * Builds the one-line description of a section by filling a text pattern chosen by the class with
 * the columns of the current row. describirSeccion sends FC to a builder of its own, which adds
 * two optional parts, and the other classes through plantilla and completar. The names in braces
 * must match the columns of the class's section list.
 */
#include "establishment/DescripcionSeccion.h"

#include "platform/db/Recordset.h"
#include "platform/db/Value.h"

#include <QRegularExpression>

namespace {

using C = ClaseEstablecimiento;

// {W} is the word for a section; {column} the column's value as text (Null gives nothing).
const char* plantilla(C clase)
{
    switch (clase) {
    case C::CEC:
        return "Nivel:{nivel}- Año:{ANIO_EST}- Ciclo:{codciclo}- {W}: {ct_seccion}- Turno: {turno}- Tipo de {W}: "
               "{tipoSeccion}";
    case C::AE:
        return "Nivel:{nivel} - Nivel de cursado:{ciclo} - {W}: {ct_seccion} - Turno: {turno} - Tipo de {W}: "
               "{tipoSeccion} - Area: {nom_modalidad} - Disciplina: {NOM_TERMNALIDAD}";
    case C::Polimodal:
        return "Nivel:{nivel} - Año:{anio} - {W}: {ct_seccion} - Turno: {turno} - Tipo de {W}: {DESCTIPSEC} - "
               "Modalidad: {nom_modalidad} - TTP/Orientación/Especialidad: {TTPORIENTESP} - Lugar: "
               "{DICTADO_DE_CLASES}";
    case C::AA:
        return "Nivel:{nivel} - Año/Ciclo:{ANIO_EST} - {W}: {ct_seccion} - Turno: {turno} - Modalidad: "
               "{nom_modalidad} - Orientación: {NOM_TERMNALIDAD}";
    case C::CENS:
        return "Nivel:{nivel} - Año:{ANIO_EST} - {W}: {ct_seccion} - Turno: {turno} - Orientación: {nom_modalidad} - "
               "Especialidad: {NOM_TERMNALIDAD}";
    case C::FP:
        return "Nivel:{nivel} - Número de {W}: {ct_seccion} - Turno: {turno} - Tipo de {W}: {TIPO_SECCION} - Area: "
               "{Area} - Especialidad: {Especialidad} - Lugar: {lugar}";
    case C::Especial:
        return "Tipo de {W}: {DescripcionTipoSeccion} - Área:{DescripcionArea} - Nivel: {descripcionNivel} - "
               "Nombre de {W}: {DescripcionNombre} - Especialidad: {DescripcionEspecialidad} - Ciclo: "
               "{DescripcionCiclo} - Año: {DescripcionAnioEstudio} - Discapacidad: {DescripcionDiscapacidad} - "
               "Tipo de Atención: {DescripcionAtencion} - Turno: {DescripcionTurno} - Lugar: {DescripcionLugar}";
    // These classes share the pattern after the switch. FC is listed only to complete the switch,
    // as describirSeccion handles it earlier.
    case C::Gral:
    case C::Inicial:
    case C::EGB:
    case C::BS:
    case C::EGBA:
    case C::FC:
        break;
    }
    return "Nivel:{nivel} - Año:{ANIO_EST} - {W}: {ct_seccion} - Turno: {turno} - Tipo de {W}: {tipoSeccion}";
}

// Copies the text between the marks and puts a value in place of each mark. With the word "Curso",
// "Número de {W}: {ct_seccion}" becomes "Número de Curso: " followed by the column's text.
// Inserted values are not searched again, so braces inside a section's name stay as they are.
QString completar(const QString& texto, const db::Recordset& fila, const QString& palabra)
{
    // Static, so the expression is compiled once and not for every section described.
    static const QRegularExpression marca("\\{(\\w+)\\}");
    QString resultado;
    qsizetype desde = 0;
    for (auto it = marca.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        resultado += texto.mid(desde, m.capturedStart() - desde);
        const QString nombre = m.captured(1);
        // W is reserved for the word, so a column of that name could not be shown.
        resultado += nombre == "W" ? palabra : db::toText(fila.value(nombre));
        desde = m.capturedEnd();
    }
    // Adds what follows the last mark, or the whole text if it has none.
    return resultado + texto.mid(desde);
}

// The other offer and the other speciality appear only when the group has them.
QString describirGrupoFisica(const db::Recordset& fila, const QString& palabra)
{
    // The line is built in pieces because the optional texts belong in the middle, each right
    // after the field it completes.
    QString linea = completar("Ciclo:{ciclo} - Of. Educ.:{nom_modalidad}", fila, palabra);
    const QString otraOferta = db::toText(fila.value("OTRA_TERM"));
    // A Null column and an empty one both give empty text, so neither leaves a stray " - ".
    if (!otraOferta.isEmpty())
        linea += " - " + otraOferta;
    linea += completar(" - Espec./Dif.Motora:{NOM_TERMNALIDAD}", fila, palabra);
    const QString otraEspecialidad = db::toText(fila.value("DESCTIPSEC"));
    if (!otraEspecialidad.isEmpty())
        linea += " - " + otraEspecialidad;
    return linea + completar(" - Categoría:{ANIO_EST} - Subcat.:{subcategoria} - Nivel Aprend.:{nivelAprendizaje}"
                             " - {W}: {ct_seccion} - Turno: {turno}",
                             fila, palabra);
}

}  // namespace

QString describirSeccion(ClaseEstablecimiento clase, const db::Recordset& fila, const QString& palabra)
{
    if (clase == C::FC)
        return describirGrupoFisica(fila, palabra);
    return completar(QString::fromUtf8(plantilla(clase)), fila, palabra);
}
