/*
 * Produces the age statistics of a school and year, and the counts of students, girls, repeaters
 * and re-enrolled that go with them. Generation runs in one transaction: ages first, then the
 * establishment's own figures, then a stamp for each of its tables saying which school and year
 * they belong to. Before stored figures are shown, that stamp can be checked, and a mismatch
 * raises an error. The queries by age depend on EDADALUMNO being filled beforehand, while the
 * other counts read the inscriptions directly.
 */
#include "establishment/EstablecimientoGral.h"
#include "establishment/VazIzoz.h"

#include "data/Mdb.h"
#include "data/consultasEdades.h"
#include "establishment/Establecimiento.h"

#include <QDate>
#include <stdexcept>

namespace {

// Holds the stamps: a row names a statistics table with the school key and year it was last
// generated for.
const QString kTablaGeneraciones = QStringLiteral("VAZIzoz_Generacion");

// Each inscription once (grouped by its row), with whether its student is a girl and whether
// it carries a repeating or a re-enrolled state: one look-up of the student (its sex, from the
// small index of sexes and births) and one of the inscription's states per inscription.
const char* const kConteos =
    "SELECT ID_SECCION, COUNT(*) AS alumnos, SUM(mujer) AS mujeres, SUM(repite) AS repitentes, "
    "SUM(repite * mujer) AS repitentesMujeres, SUM(reinscripto) AS reinscriptos, "
    "SUM(reinscripto * mujer) AS reinscriptosMujeres FROM (SELECT I.ID_SECCION AS ID_SECCION, "
    "COALESCE(A.SEXO = 'F', 0) AS mujer, COALESCE(MAX(X.ID_ESTADO IN (53, 59)), 0) AS repite, "
    "COALESCE(MAX(X.ID_ESTADO = 60), 0) AS reinscripto "
    "FROM INSCRIPCIONES I LEFT JOIN ALUMNO A INDEXED BY idxAlumnoSexoNacimiento "
    "ON A.TIPO_DOC = I.TIPO_DOC AND A.NRO_DOC = I.NRO_DOC "
    "LEFT JOIN ESTADO_INSCRIPCION X ON X.ID_INSCRIPCION = I.ID_INSCRIPCION AND X.ID_ESTADO IN (53, 59, 60) "
    "WHERE I.CLAVE = ? AND I.ANIO_LECTIVO = ? AND I.FECHA_BAJA IS NULL";

// Open inscriptions of live sections of the school and year, each once as F with its section's
// type and level and its student's age in that section (the smallest when the age table holds
// several), read through the age table's index; inscriptions without an age are left out.
ConsultaSql edadesSecciones(const QString& columnas, const QString& clave, short anio, qint32 idSeccion,
                            qint32 tipoEducacion, qint32 nivel, const QString& agrupar)
{
    ConsultaSql c;
    c.sql = "SELECT " + columnas +
            " FROM (SELECT INSCRIPCIONES.ID_SECCION AS ID_SECCION, INSCRIPCIONES.NRO_DOC AS NRO_DOC,"
            " SECCIONES.CT_TIPO_ED AS CT_TIPO_ED, SECCIONES.CT_NIVEL AS CT_NIVEL, MIN(E.EDAD) AS EDAD"
            " FROM INSCRIPCIONES INNER JOIN SECCIONES ON INSCRIPCIONES.ID_SECCION = SECCIONES.ID_SECCION"
            " AND INSCRIPCIONES.CLAVE = SECCIONES.CLAVE AND INSCRIPCIONES.ANIO_LECTIVO = SECCIONES.ANIO_LECTIVO"
            " INNER JOIN EDADALUMNO AS E ON E.TIPO_DOC = INSCRIPCIONES.TIPO_DOC"
            " AND E.NRO_DOC = INSCRIPCIONES.NRO_DOC AND E.IDSECCION = INSCRIPCIONES.ID_SECCION"
            " WHERE INSCRIPCIONES.FECHA_BAJA IS NULL AND INSCRIPCIONES.ANIO_LECTIVO = ?"
            " AND SECCIONES.CT_TIPO_ED = ? AND SECCIONES.CLAVE = ? AND SECCIONES.FECHA_BAJA IS NULL";
    // Positional values in the order of the text: year, type, key. The optional filters below add
    // their placeholder and their value together, section before level, to keep that order.
    c.params = {anio, tipoEducacion, clave};
    // -1 stands for no filter, here and for the level.
    if (idSeccion != -1) {
        c.sql += " AND INSCRIPCIONES.ID_SECCION = ?";
        c.params.positional.append(idSeccion);
    }
    if (nivel != -1) {
        c.sql += " AND SECCIONES.CT_NIVEL = ?";
        c.params.positional.append(nivel);
    }
    // The inner grouping by row leaves one line per inscription, which makes MIN(E.EDAD) the
    // smallest of its ages: with 8 and 9 stored, it is counted once, at 8. The outer grouping then
    // decides what is counted together, so the columns requested must suit it.
    c.sql += " GROUP BY INSCRIPCIONES.rowid) AS F GROUP BY " + agrupar;
    return c;
}

// Created on first use. NOCASE makes table names and keys match whatever their letter case.
void asegurarTablaGeneraciones()
{
    if (!existeTabla(kTablaGeneraciones))
        baseDatos().execute("CREATE TABLE " + kTablaGeneraciones +
                            " (TABLA TEXT(50) COLLATE NOCASE, CLAVE TEXT(10) COLLATE NOCASE, ANIO_LECTIVO SHORT)");
}

}  // namespace

// One row per section and age: three students aged 6 in section 10 give 10, 6, 3. Ages with no
// student have no row.
ConsultaSql consultaEdadesSecciones(const QString& clave, short anio, qint32 idSeccion, qint32 tipoEducacion,
                                    qint32 nivel)
{
    return edadesSecciones("F.ID_SECCION AS idSeccion, F.EDAD AS edad, Count(F.NRO_DOC) AS CuentaDeALUMNO", clave,
                           anio, idSeccion, tipoEducacion, nivel, "F.ID_SECCION, F.EDAD");
}

// With -1 it counts all the school's sections in one query. A section without open inscriptions
// gets no entry in the hash, so callers have to allow for a missing key.
QHash<qint32, ConteosSeccion> conteosVazIzoz(const QString& clave, short anio, qint32 idSeccion)
{
    // The base text stops inside the WHERE of its inner SELECT, so the section filter can be
    // appended before the parenthesis is closed.
    QString sql = QString::fromLatin1(kConteos);
    db::Params params{clave, anio};
    if (idSeccion != -1) {
        sql += " AND I.ID_SECCION = ?";
        params.positional.append(idSeccion);
    }
    // Joining the states can give several rows for an inscription, and grouping by its row folds
    // them back into one. A girl's inscription with states 53, 59 and 60 adds one to students,
    // girls, repeaters and re-enrolled, and one to each of the two counts of girls among them.
    sql += " GROUP BY I.rowid) GROUP BY ID_SECCION";
    QHash<qint32, ConteosSeccion> conteos;
    db::Recordset rs = baseDatos().openRecordset(sql, params);
    // The values fill ConteosSeccion by position, so their order here must match the order of its
    // fields.
    for (; !rs.eof(); rs.moveNext())
        conteos.insert(rs.value("ID_SECCION").toInt(),
                       {rs.value("alumnos").toInt(), rs.value("mujeres").toInt(), rs.value("repitentes").toInt(),
                        rs.value("repitentesMujeres").toInt(), rs.value("reinscriptos").toInt(),
                        rs.value("reinscriptosMujeres").toInt()});
    return conteos;
}

// These are the tables generarVazIzoz stamps. Some belong to more than one class, such as
// VAZIzoz_Adultos_Medio_Polimodal for Polimodal and CENS, so a table's name alone does not tell
// whose figures it holds.
QStringList tablasVazIzoz(ClaseEstablecimiento clase)
{
    using C = ClaseEstablecimiento;
    switch (clase) {
    case C::Inicial:
        return {"VAZIzoz_Inicial", "VAZIzoz_Inicial_Edades"};
    case C::EGB:
    case C::BS:
        return {"VAZIzoz_EGB"};
    case C::EGBA:
        return {"VAZIzoz_Adultos"};
    case C::AE:
        return {"VAZIzoz_Artistica_Infantil"};
    case C::CEC:
        return {"VAZIzoz_CEC_CEF"};
    case C::Polimodal:
        return {"VAZIzoz_Medio_Polimodal", "VAZIzoz_Adultos_Medio_Polimodal", "VAZIzoz_Formacion_Profesional"};
    case C::AA:
        return {"VAZIzoz_Artistica", "VAZIzoz_Artistica_TAP", "VAZIzoz_Artistica_Infantil"};
    case C::CENS:
        return {"VAZIzoz_Adultos_Medio_Polimodal"};
    case C::FP:
        return {"VAZIzoz_Formacion_Profesional"};
    case C::FC:
        return {"VAZIzoz_CEF"};
    case C::Especial:
        return {"VAZIzoz_Especial", "VAZIzoz_Especial_Int", "VAZIzoz_Especial_Fp"};
    // The general class has no tables of its own, so the list is empty and generating for it
    // leaves no stamp.
    case C::Gral:
        break;
    }
    return {};
}

void generarVazIzoz(Establecimiento& establecimiento, short anio)
{
    const QString clave = establecimiento.Clave();
    // Ages, figures and stamps are committed together at the end. An exception on the way skips
    // the commit, so new figures are not confirmed without their stamp.
    db::Transaction transaccion(baseDatos());
    // Has to precede VazIzozDatos, because the queries by age join EDADALUMNO and leave out
    // inscriptions without an age. The reference day is 30 June of the school year.
    calcularEdadesAlumnos(clave, QDate(anio, 6, 30), anio);
    establecimiento.VazIzozDatos(anio);
    asegurarTablaGeneraciones();
    for (const QString& tabla : tablasVazIzoz(establecimiento.clase())) {
        // Deletes by table name alone, whatever the school or year, so a table keeps a single
        // stamp. After one school generates 2019 and another 2020, only the second stamp remains.
        baseDatos().execute("DELETE FROM " + kTablaGeneraciones + " WHERE TABLA = ?", {tabla});
        baseDatos().execute("INSERT INTO " + kTablaGeneraciones + " (TABLA, CLAVE, ANIO_LECTIVO) VALUES (?, ?, ?)",
                            {tabla, clave, anio});
    }
    transaccion.commit();
}

// Returns quietly when the stamp matches table, school and year, and otherwise throws with a
// message meant for the user.
void exigirGeneracionVazIzozVigente(const QString& tabla, const QString& clave, short anio)
{
    // The existence test comes first because the stamp table is missing until something has been
    // generated, and querying it then would fail with a database error instead of this message.
    if (existeTabla(kTablaGeneraciones) &&
        existenRegistros(kTablaGeneraciones, "WHERE TABLA = ? AND CLAVE = ? AND ANIO_LECTIVO = ?", {tabla, clave, anio}))
        return;
    throw std::runtime_error(("Las estadísticas por edad guardadas no son de este establecimiento y del año lectivo " +
                              QString::number(anio) + ". Pulse 'Generar' antes de visualizarlas.")
                                 .toStdString());
}

// ---- Members of the general part

short EstablecimientoGral::VazIzozRepitentes(qint32 idSeccion, short anio)
{
    // A section without open inscriptions yields a default ConteosSeccion. The id must be a real
    // section: -1 would count the whole school and then look up a key that is not there. Each of
    // these four members runs the full query, so conteosVazIzoz is cheaper when several figures
    // are needed.
    return static_cast<short>(conteosVazIzoz(Clave(), anio, idSeccion).value(idSeccion).repitentes);
}

short EstablecimientoGral::VazIzozRepitentesMujeres(qint32 idSeccion, short anio)
{
    return static_cast<short>(conteosVazIzoz(Clave(), anio, idSeccion).value(idSeccion).repitentesMujeres);
}

short EstablecimientoGral::VazIzozReinscriptos(qint32 idSeccion, short anio)
{
    return static_cast<short>(conteosVazIzoz(Clave(), anio, idSeccion).value(idSeccion).reinscriptos);
}

short EstablecimientoGral::VazIzozReinscriptosMujeres(qint32 idSeccion, short anio)
{
    return static_cast<short>(conteosVazIzoz(Clave(), anio, idSeccion).value(idSeccion).reinscriptosMujeres);
}

// Uses the key it is given, not the object's own Clave().
ConsultaSql EstablecimientoGral::VazIzozAlumnosPorSeccionPorEdad(const QString& clave, short anio, qint32 idSeccion,
                                                                 qint32 tipoEducacion, qint32 nivel)
{
    return consultaEdadesSecciones(clave, anio, idSeccion, tipoEducacion, nivel);
}

ConsultaSql EstablecimientoGral::VazIzozAlumnosPorSeccionPorEdadEsp(const QString& clave, short anio,
                                                                    qint32 idSeccion, qint32 tipoEducacion,
                                                                    qint32 nivel)
{
    // Without a level the count is per section. With one, it covers the type and level across the
    // whole school, and idSeccion is not used. Both forms return only CuentaDeALUMNO, so the
    // caller must know what it asked for.
    if (nivel == -1)
        return edadesSecciones("Count(F.NRO_DOC) AS CuentaDeALUMNO", clave, anio, idSeccion, tipoEducacion, -1,
                               "F.ID_SECCION");
    return VazIzozAlumnosEspecialPorEdad(clave, anio, tipoEducacion, nivel);
}

// Passing -1 as nivel here would give one row for each level of the type, with nothing in the row
// to tell them apart.
ConsultaSql EstablecimientoGral::VazIzozAlumnosEspecialPorEdad(const QString& clave, short anio,
                                                               qint32 tipoEducacion, qint32 nivel)
{
    return edadesSecciones("Count(F.NRO_DOC) AS CuentaDeALUMNO", clave, anio, -1, tipoEducacion, nivel,
                           "F.CT_TIPO_ED, F.CT_NIVEL");
}

QString EstablecimientoGral::VazIzozBuscarAbreviatura(qint32 nivel, qint32 modalidad)
{
    // A modality of -1 means the level's own abbreviation is wanted. That lookup binds the level
    // as text, so 3 is compared as "3", while the modality lookup binds numbers.
    const QVariant v =
        modalidad != -1
            ? baseDatos().scalar("SELECT ABREVIATURA FROM modalidadReporte WHERE COD_NIVEL = ? AND COD_MODALIDAD = ?",
                                 {nivel, modalidad})
            : baseDatos().scalar("SELECT ABREVIATURA FROM nivelReporte WHERE CODIGO = ?", {QString::number(nivel)});
    // No abbreviation found gives an empty string, not an error.
    return db::isNull(v) ? QString() : v.toString();
}

// Builds the legend of the modality abbreviations present in a statistics table. Grouping lists
// each once, and LIMIT 1 takes a single name even if several modalities share the abbreviation.
// The table name is joined into the text, since a placeholder cannot stand for it, and passes
// through validarTabla first.
QString EstablecimientoGral::VazIzozReferencias(const QString& tabla)
{
    QString leyenda;
    db::Recordset rs = baseDatos().openRecordset(
        "SELECT T.modalidad, (SELECT R.NOM_MODALIDAD FROM modalidadReporte R WHERE R.ABREVIATURA = T.modalidad"
        " LIMIT 1) AS nombre FROM " +
        validarTabla(tabla) + " AS T GROUP BY T.modalidad");
    for (; !rs.eof(); rs.moveNext()) {
        const QVariant nombre = rs.value("nombre");
        // Abbreviations without a name are skipped. The others each add "abbreviation: name;  ",
        // so a non-empty legend ends with the separator.
        if (!db::isNull(nombre))
            leyenda += rs.value("modalidad").toString().trimmed() + ": " + nombre.toString().trimmed() + ";  ";
    }
    return leyenda;
}
