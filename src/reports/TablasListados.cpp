#include "reports/TablasListados.h"

#include "data/Mdb.h"
#include "data/Mdb_TolkReportesTablas.h"
#include "platform/db/BulkCopy.h"
#include "platform/db/Recordset.h"
#include "platform/db/Value.h"

#include <QRegularExpression>

namespace {

QString creacionDe(const QString& tabla)
{
    return "CREATE TABLE " + tabla + " AS ";
}

// Answers the columns the text computes, which a copy of more of its rows checks; every column
// when the text is not a make-table read straight from the school's tables.
QStringList llenarTablaListado(const QString& tabla, const ConsultaSql& texto, db::Database::CheckValues comprobar)
{
    const QString creacion = creacionDe(tabla);
    if (comprobar == db::Database::CheckValues::computed && texto.sql.startsWith(creacion, Qt::CaseInsensitive))
        return baseDatos().makeTable(tabla, texto.sql.mid(creacion.size()), texto.params, comprobar);
    baseDatos().execute(texto.sql, texto.params);
    return baseDatos().fieldNames(tabla);
}

}  // namespace

void rehacerTablaListado(const QString& tabla, const std::function<ConsultaSql()>& consulta,
                         db::Database::CheckValues comprobar)
{
    reconstruirTablas({tabla}, [&] {
        borrarTablasTrabajo({tabla});
        llenarTablaListado(tabla, consulta(), comprobar);
    });
}

void rehacerTablaListadoPorSecciones(const QString& tabla, const std::function<ConsultaSql(qint32)>& consulta,
                                     const QString& clave, short anio)
{
    constexpr auto comprobar = db::Database::CheckValues::computed;
    const ConsultaSql todas = consulta(-1);
    const QString creacion = creacionDe(tabla);
    static const QRegularExpression distintas(R"(^\s*SELECT\s+DISTINCT\b)", QRegularExpression::CaseInsensitiveOption);
    QList<qint32> secciones;
    bool sinSeccion = false;
    for (db::Recordset rs = baseDatos().openRecordset("SELECT DISTINCT ID_SECCION FROM INSCRIPCIONES WHERE CLAVE = ? "
                                                      "AND ANIO_LECTIVO = ? ORDER BY ID_SECCION",
                                                      {clave, anio});
         !rs.eof(); rs.moveNext()) {
        sinSeccion = sinSeccion || db::isNullOrEmpty(rs.value(0));
        secciones << rs.value(0).toInt();
    }
    if (secciones.isEmpty() || sinSeccion || !todas.sql.startsWith(creacion, Qt::CaseInsensitive) ||
        distintas.match(todas.sql.mid(creacion.size())).hasMatch()) {
        rehacerTablaListado(tabla, [&] { return todas; }, comprobar);
        return;
    }
    // Every section's text is the same, its values bound apart.
    const ConsultaSql primera = consulta(secciones.first());
    QList<db::Params> resto;
    for (qsizetype i = 1; i < secciones.size(); ++i) {
        ConsultaSql texto = consulta(secciones[i]);
        if (texto.sql != primera.sql) {
            rehacerTablaListado(tabla, [&] { return todas; }, comprobar);
            return;
        }
        resto << texto.params;
    }
    reconstruirTablas({tabla}, [&] {
        borrarTablasTrabajo({tabla});
        const QStringList calculadas = llenarTablaListado(tabla, primera, comprobar);
        if (resto.isEmpty())
            return;
        baseDatos().writeChangedPages();
        // The same columns as the first section's, read from the same tables: the columns it
        // computes are checked in one pass after the copy, as the first section's were.
        db::copyCheckedRows(baseDatos(), tabla, baseDatos().fieldNames(tabla), primera.sql.mid(creacion.size()), resto,
                            calculadas);
    });
}

int contarValores(const QString& tabla, const QString& campo)
{
    db::Recordset rs = baseDatos().openRecordset("SELECT COUNT(" + validarCampo(tabla, campo) +
                                                 ") AS cantidad FROM " + validarTabla(tabla));
    return rs.eof() ? 0 : rs.value(0).toInt();
}
