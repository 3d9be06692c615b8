#include "establishment/EstablecimientoEspecial.h"

#include "core/mod_Variables.h"
#include "data/Mdb.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/db/Sql.h"

#include <QWidget>

QString EstablecimientoEspecial::textoSeccion(qint32 idSeccion, short AnioLectivo, db::Recordset* dt, bool bajas)
{
    return textoSecc(idSeccion, AnioLectivo, dt, bajas);
}

QString EstablecimientoEspecial::textoSecc(qint32 idSeccion, short AnioLectivo, db::Recordset* dt, bool bajas)
{
    return describirSeccionPropia(idSeccion, AnioLectivo, dt, bajas);
}

ConsultaSql EstablecimientoEspecial::areas()
{
    return {"select * from ee_AREAS where sinefecto=false order by codarea", {}};
}

short EstablecimientoEspecial::ultimoAnio(qint32 codigoNivel, const QString& tabla, const QString& Campo, short ciclo)
{
    const QString t = db::quoteIdentifier(tabla);
    QString sql = "SELECT Max(" + t + "." + db::quoteIdentifier(Campo) + ") AS anio FROM " + t;
    // The form by cycle always names the study-year table.
    if (ciclo == 999)
        sql += " GROUP BY " + t + ".CT_NIVEL HAVING " + t + ".CT_NIVEL=" + QString::number(codigoNivel);
    else
        sql += " GROUP BY ee_ANIOS_ESTUDIO.CT_NIVEL, ee_ANIOS_ESTUDIO.CODCICLO HAVING ee_ANIOS_ESTUDIO.CT_NIVEL=" +
               QString::number(codigoNivel) + " AND ee_ANIOS_ESTUDIO.CODCICLO=" + QString::number(ciclo);
    return static_cast<short>(baseDatos().scalar(sql).toInt());
}

ConsultaSql EstablecimientoEspecial::Programas()
{
    return sqlProgramas(idRama(), false);
}

void EstablecimientoEspecial::importacionTareas30(QTableWidget* listaTarea)
{
    escribirTareasImportacion30(listaTarea, ClaseEstablecimiento::Especial);
}

QVariant EstablecimientoEspecial::cantidadInscripciones(short, QWidget* f)
{
    // Areas 1, 2, 4 and 5: pedagogical, pre-occupational, integration and vocational training.
    const QString clave = establecimientoActual().Clave();
    const short anio = retornarAnioLectivo();
    const std::pair<const char*, short> cantidades[] = {
        {"TX_CANT_PEDA", cantidadAluPorAreaPeda(clave, anio, 1)},
        {"TX_CANT_PREOCU", cantidadAluPorAreaPreTa(clave, anio, 2)},
        {"TX_CANT_INTEG", cantidadAluPorAreaInte(clave, anio, 4)},
        {"TX_CANT_FORPROF", cantidadAluPorAreaFP(clave, anio, 5)},
    };
    if (!f)
        return {};
    for (const auto& [caja, cantidad] : cantidades) {
        if (QWidget* control = f->findChild<QWidget*>(caja))
            control->setProperty("text", QString::number(cantidad));
    }
    if (QWidget* marco = f->findChild<QWidget*>("FrmCantInscrip"))
        marco->setVisible(true);
    return {};
}
