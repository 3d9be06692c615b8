/*
 * Answers special-education requests for section texts, areas, programmes, import tasks, study
 * years and enrolment counts. Some members only pass fixed arguments to shared helpers, while
 * areas and ultimoAnio write their own SQL. cantidadInscripciones gathers four counts, taken for
 * one school key and one year, into a single value.
 */
#include "establishment/EstablecimientoEspecial.h"

#include "data/Mdb.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/db/Sql.h"


QString EstablecimientoEspecial::textoSeccion(qint32 idSeccion, short AnioLectivo, db::Recordset* dt, bool bajas)
{
    // Going through the virtual textoSecc means that an override there changes this member too.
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
    // With a cycle given, tabla must be ee_ANIOS_ESTUDIO, because FROM lists only tabla while the
    // grouping names that table. Grouping also means that a level without study years yields no
    // row, not a row with a null maximum.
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

QVariant EstablecimientoEspecial::cantidadInscripciones(short)
{
    // The working year, whatever year the caller passes.
    const QString clave = establecimientoActual().Clave();
    const short anio = retornarAnioLectivo();
    InscripcionesPorArea cantidades;
    cantidades.pedagogica = cantidadAluPorAreaPeda(clave, anio, 1);
    cantidades.preOcupacional = cantidadAluPorAreaPreTa(clave, anio, 2);
    cantidades.integracion = cantidadAluPorAreaInte(clave, anio, 4);
    cantidades.formacionProfesional = cantidadAluPorAreaFP(clave, anio, 5);
    // The struct travels inside the QVariant, so callers read it back with
    // value<InscripcionesPorArea>().
    return QVariant::fromValue(cantidades);
}
