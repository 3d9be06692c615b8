#include "reports/TablasListados.h"

#include "data/Mdb.h"
#include "data/Mdb_TolkReportesTablas.h"
#include "platform/db/Recordset.h"
#include "platform/db/Value.h"

void rehacerTablaListado(const QString& tabla, const std::function<ConsultaSql()>& consulta,
                         db::Database::CheckValues comprobar)
{
    reconstruirTablas({tabla}, [&] {
        borrarTablasTrabajo({tabla});
        const ConsultaSql texto = consulta();
        const QString creacion = "CREATE TABLE " + tabla + " AS ";
        if (comprobar == db::Database::CheckValues::computed && texto.sql.startsWith(creacion, Qt::CaseInsensitive))
            baseDatos().makeTable(tabla, texto.sql.mid(creacion.size()), texto.params, comprobar);
        else
            baseDatos().execute(texto.sql, texto.params);
    });
}

int contarValores(const QString& tabla, const QString& campo)
{
    db::Recordset rs = baseDatos().openRecordset("SELECT COUNT(" + validarCampo(tabla, campo) +
                                                 ") AS cantidad FROM " + validarTabla(tabla));
    return rs.eof() ? 0 : rs.value(0).toInt();
}
