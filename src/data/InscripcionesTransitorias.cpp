#include "data/InscripcionesTransitorias.h"

#include "data/Mdb.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"

namespace {

const char* const kClave = " WHERE TIPO_DOC = ? AND NRO_DOC = ? AND CLAVE = ? AND ANIO_LECTIVO = ? AND CT_TIPO_ED = ? "
                           "AND CT_NIVEL = ? AND CT_TURNO = ? AND CT_ANO_ES = ? AND CT_MODAL = ? "
                           "AND COD_TERMINALIDAD = ?";

db::Params valoresClave(const QString& clave, short anio, const QString& tipoDoc, const QString& nroDoc,
                        const ClaveOferta& o)
{
    return {db::storedText(tipoDoc), db::storedText(nroDoc), clave, anio, o.tipoEducacion, o.nivel, o.turno,
            o.anioEstudio, o.modalidad, o.terminalidad};
}

}  // namespace

void agregarInscripcionTransitoria(const QString& clave, short anio, const QString& tipoDoc, const QString& nroDoc,
                                   const ClaveOferta& o, const QDate& fechaDesde, const QVariant& hermanos)
{
    baseDatos().execute(
        "INSERT INTO INSCRIPCIONES_TRANSITORIAS (TIPO_DOC, NRO_DOC, CLAVE, ANIO_LECTIVO, CT_TIPO_ED, CT_NIVEL, "
        "CT_ANO_ES, CT_TURNO, CODCICLO, CT_MODAL, COD_TERMINALIDAD, FECHA_DESDE, HNOS_EN_ESC) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {db::storedText(tipoDoc), db::storedText(nroDoc), clave, anio, o.tipoEducacion, o.nivel, o.anioEstudio,
         o.turno, o.ciclo, o.modalidad, o.terminalidad, db::storedDate(fechaDesde), hermanos});
}

bool modificarInscripcionTransitoria(const QString& clave, short anio, const QString& tipoDoc, const QString& nroDoc,
                                     const ClaveOferta& oferta, const QDate& fechaDesde, const QVariant& hermanos)
{
    db::Params valores{db::storedDate(fechaDesde), hermanos};
    valores.positional << valoresClave(clave, anio, tipoDoc, nroDoc, oferta).positional;
    baseDatos().execute(QString("UPDATE INSCRIPCIONES_TRANSITORIAS SET FECHA_DESDE = ?, HNOS_EN_ESC = ?") + kClave,
                        valores);
    return baseDatos().rowsAffected() > 0;
}

QVariant cicloInscripcionTransitoria(const QString& clave, short anio, const QString& tipoDoc, const QString& nroDoc,
                                     const ClaveOferta& oferta)
{
    db::Recordset rs = baseDatos().openRecordset(QString("SELECT CODCICLO FROM INSCRIPCIONES_TRANSITORIAS") + kClave,
                                                 valoresClave(clave, anio, tipoDoc, nroDoc, oferta));
    if (rs.eof())
        return QVariant();
    const QVariant ciclo = rs.value("CODCICLO");
    return ciclo.isNull() ? QVariant(-1) : ciclo;
}

void eliminarInscripcionTransitoriaOferta(const QString& clave, short anio, const QString& tipoDoc,
                                          const QString& nroDoc, const ClaveOferta& oferta)
{
    db::Params valores = valoresClave(clave, anio, tipoDoc, nroDoc, oferta);
    QString sql = QString("DELETE FROM INSCRIPCIONES_TRANSITORIAS") + kClave;
    if (oferta.ciclo != -1) {
        sql += " AND CODCICLO = ?";
        valores.positional << oferta.ciclo;
    }
    baseDatos().execute(sql, valores);
}

void eliminarInscripcionTransitoria(const QString& clave, const QString& tipoDoc, const QString& nroDoc,
                                    short anioLectivo)
{
    baseDatos().execute("DELETE FROM INSCRIPCIONES_TRANSITORIAS WHERE CLAVE = ? AND TIPO_DOC = ? AND NRO_DOC = ?"
                        " AND ANIO_LECTIVO = ?",
                        {clave, db::storedText(tipoDoc), db::storedText(nroDoc), anioLectivo});
}

int agregarInscripcionesTransitoriasDesde(db::Database& base, const QString& desde)
{
    const QString columnas = QStringLiteral("TIPO_DOC, NRO_DOC, CLAVE, ANIO_LECTIVO, CT_TIPO_ED, CT_NIVEL, CT_TURNO, "
                                            "CT_MODAL, COD_TERMINALIDAD, FECHA_DESDE, FECHA_HASTA, OTRA_TERM, "
                                            "HNOS_EN_ESC, CT_ANO_ES, CODCICLO");
    base.execute("INSERT INTO main.INSCRIPCIONES_TRANSITORIAS (" + columnas + ") SELECT " + columnas + " FROM " + desde);
    return base.rowsAffected();
}

QString condicionOfertaTransitoria(const ClaveOferta& o)
{
    const QString t = QStringLiteral("INSCRIPCIONES_TRANSITORIAS.");
    QString condicion = t + "CT_TIPO_ED = " + QString::number(o.tipoEducacion) + " AND " + t +
                        "CT_NIVEL = " + QString::number(o.nivel) + " AND " + t + "CT_ANO_ES = " +
                        QString::number(o.anioEstudio) + " AND " + t + "CT_TURNO = " + db::quote(o.turno);
    if (o.ciclo != -1)
        condicion += " AND " + t + "CODCICLO = " + QString::number(o.ciclo);
    if (o.modalidad != -1)
        condicion += " AND " + t + "CT_MODAL = " + QString::number(o.modalidad);
    if (o.terminalidad != -1)
        condicion += " AND " + t + "COD_TERMINALIDAD = " + QString::number(o.terminalidad);
    return condicion;
}
