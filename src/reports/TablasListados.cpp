#include "reports/TablasListados.h"

#include "data/Mdb.h"
#include "data/Mdb_TolkReportesTablas.h"
#include "platform/db/Recordset.h"
#include "platform/db/Value.h"

void rehacerTablaListado(const QString& tabla, const std::function<ConsultaSql()>& consulta)
{
    reconstruirTablas({tabla}, [&] {
        borrarTablasTrabajo({tabla});
        const ConsultaSql texto = consulta();
        baseDatos().execute(texto.sql, texto.params);
    });
}

int contarValores(const QString& tabla, const QString& campo)
{
    db::Recordset rs = baseDatos().openRecordset("SELECT COUNT(" + validarCampo(tabla, campo) +
                                                 ") AS cantidad FROM " + validarTabla(tabla));
    return rs.eof() ? 0 : rs.value(0).toInt();
}
