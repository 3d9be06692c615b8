/*
 * Takes a database of the current layout backwards, one release at a time. The conversions are
 * cumulative: the 5.0 step runs for every version, the 4.1 step works on its result, and the 4.0
 * step on the result of both, so each may count on what the earlier ones left. Tables are reshaped
 * by renaming them aside, filling the new form from the old one and dropping the old one last. The
 * version property is written at the end, in the same transaction as the changes.
 */
#include "VersionesAnteriores.h"

#include "platform/db/Database.h"
#include "platform/db/Sql.h"
#include "upgrade_tool/CodigosActualizacion.h"

namespace {

// The position gives the day number (Lunes is IDDIA 1, Domingo 7) and the text is the prefix of
// the column names, so neither the order nor the spelling can change freely.
const QStringList kDias = {"Lunes", "Martes", "Miercoles", "Jueves", "Viernes", "Sabado", "Domingo"};

void escribirVersion(db::Database& base, const QString& version)
{
    if (base.propertyExists("VantoraVersion"))
        base.setProperty("VantoraVersion", version);
    else
        base.createProperty("VantoraVersion", version);
}

// Removes the rows the upgrade adds, by their keys.
void quitarCodigos(db::Database& base, const QList<InsertCodigo>& filas)
{
    // The key is the first `columnasClave` columns of the row, with their values at the same
    // positions: 2 gives "A = ? AND B = ?". It must be at least 1, or nothing would follow WHERE.
    for (const InsertCodigo& fila : filas) {
        QStringList condicion;
        db::Params params;
        for (int i = 0; i < fila.columnasClave; ++i) {
            condicion << db::quoteIdentifier(fila.columnas[i]) + " = ?";
            params.positional << fila.valores[i];
        }
        base.execute("DELETE FROM " + db::quoteIdentifier(fila.tabla) + " WHERE " + condicion.join(" AND "), params);
    }
}

// The table made again from its own rows: no key, no defaults.
void sinClave(db::Database& base, const QString& tabla)
{
    // The rename frees the name for the new table, and the copy can go only once its rows have
    // been read.
    const QString copia = tabla + "_COPIA";
    base.execute("ALTER TABLE " + db::quoteIdentifier(tabla) + " RENAME TO " + db::quoteIdentifier(copia));
    base.makeTable(tabla, "SELECT * FROM " + db::quoteIdentifier(copia));
    base.dropTable(copia);
}

// Shared by 5.0 and its service packs: among them only the version property differs.
void layout50(db::Database& base)
{
    quitarCodigos(base, codigosNiveles());
    sinClave(base, "ALUMNO_ESPECIAL");
    // The password column as wide as a typed password.
    base.rebuildTable("USUARIOS", [](QList<db::FieldDef>& campos) {
        for (db::FieldDef& f : campos)
            if (f.name.compare("PSW", Qt::CaseInsensitive) == 0)
                f.type = "TEXT(25)";
    });
}

// One row per section with the hours of each day, its holder and its substitute.
void horarioPorSeccion(db::Database& base)
{
    // Turns the day rows into columns: for i = 0, the row with IDDIA 1 gives LunesInicio and
    // LunesFin. max() skips the nulls of the other days; a day without a row stays null, and with
    // several rows the latest start and the latest end are kept.
    QStringList dias;
    for (int i = 0; i < kDias.size(); ++i)
        dias << QString("max(CASE WHEN H.IDDIA = %1 THEN H.HORAINICIO END) AS %2Inicio, "
                        "max(CASE WHEN H.IDDIA = %1 THEN H.HORAFIN END) AS %2Fin")
                    .arg(i + 1)
                    .arg(kDias[i]);
    // %1 is the column wanted and %2 the test on COD_SIT_REV: "<> 4" picks the holder, "= 4" the
    // substitute. Each column has its own subquery, so the shared ORDER BY is what makes them
    // agree on one teacher. With none found the column is null.
    const QString docente = "(SELECT D.%1 FROM DOCENTE_A_CARGO D WHERE D.ID_SECCION = H.ID_SECCION AND "
                            "D.CLAVE = H.CLAVE AND D.ANIO_LECTIVO = H.ANIO_LECTIVO AND D.COD_SIT_REV %2 "
                            "ORDER BY D.IDDIA, D.NRO_DOC LIMIT 1)";
    base.execute("ALTER TABLE SECCION_HORARIO RENAME TO SECCION_HORARIO_DIAS");
    base.execute("CREATE TABLE SECCION_HORARIO (ID_SECCION LONG, CLAVE TEXT(10) COLLATE NOCASE, ANIO_LECTIVO SHORT, "
                 "CicloLect_AccionVer BYTE, NomSeccExtens TEXT(50) COLLATE NOCASE, CANT_TOT_SECC SHORT, "
                 "CANT_VAR_SECC SHORT, CANT_MUJ_SECC SHORT, " +
                 [] {
                     QStringList c;
                     for (const QString& d : kDias)
                         c << d + "Inicio DATETIME" << d + "Fin DATETIME";
                     return c.join(", ");
                 }() +
                 ", TIPO_DOC TEXT(30) COLLATE NOCASE, NRO_DOC TEXT(50) COLLATE NOCASE, COD_SIT_REV SHORT, "
                 "TIPO_DOC_SUPL TEXT(30) COLLATE NOCASE, NRO_DOC_SUPL TEXT(50) COLLATE NOCASE)");
    // No column list, so values go in by position: 8 of the section, 14 of the days, 3 of the
    // holder and 2 of the substitute, in the order of the CREATE TABLE above.
    base.execute("INSERT INTO SECCION_HORARIO SELECT H.ID_SECCION, H.CLAVE, H.ANIO_LECTIVO, "
                 "max(H.CICLOLECT_ACCIONVER), max(H.NOMSECCEXTENS), max(H.CANTTOTAL), max(H.CANTVARONES), "
                 "max(H.CANTMUJERES), " +
                 dias.join(", ") + ", " + docente.arg("TIPO_DOC", "<> 4") + ", " + docente.arg("NRO_DOC", "<> 4") +
                 ", " + docente.arg("COD_SIT_REV", "<> 4") + ", " + docente.arg("TIPO_DOC", "= 4") + ", " +
                 docente.arg("NRO_DOC", "= 4") +
                 " FROM SECCION_HORARIO_DIAS H GROUP BY H.ID_SECCION, H.CLAVE, H.ANIO_LECTIVO");
    base.dropTable("SECCION_HORARIO_DIAS");
    // Dropped only now, because the INSERT reads the teachers from it.
    base.dropTable("DOCENTE_A_CARGO");
}

void layout41(db::Database& base)
{
    quitarCodigos(base, codigosEstados41());
    // A modality's code is 4000 plus the offer's: offer 12 is modality 4012.
    const QString fisica = "SELECT 4000 + CODOFERTA FROM OFERTAS_FISICA";
    base.execute("DELETE FROM COD_TERMINALIDAD WHERE COD_MODALIDAD IN (" + fisica + ")");
    base.execute("DELETE FROM COD_MODALIDAD WHERE COD_NIVEL = 28 AND COD_MODALIDAD IN (" + fisica + ")");
    base.dropTable("TS_DIAS");
    horarioPorSeccion(base);
    base.execute("UPDATE SECCIONES SET DURACION = 3 WHERE DURACION = 180");
    // Created empty, all with the same two columns. A table already there would make the CREATE
    // fail, so the list must hold only names absent from the current layout.
    for (const QString& tabla : tablasAnteriores41())
        base.execute("CREATE TABLE " + db::quoteIdentifier(tabla) + " (CODIGO LONG, DESCRIPCION TEXT(50))");
}

void layout40(db::Database& base)
{
    base.dropTable("BIBLIOTECA");
    quitarCodigos(base, codigosSecundariaBasica());
    base.dropField("SALUD_ALUM", "TIENEOS");
    base.dropField("ALUMNO", "IDLUGARNAC");
    base.execute("ALTER TABLE ALUMNO ADD COLUMN Fecha_modif DATETIME");
    base.execute("ALTER TABLE DOCUMENTACION_ALUM ADD COLUMN PAIS_PROCEDENCIA TEXT(50) COLLATE NOCASE");
    base.execute("ALTER TABLE DOCUMENTACION_ALUM ADD COLUMN PROV_PROCEDENCIA TEXT(50) COLLATE NOCASE");
    // Origin 3 puts the description in the country, 2 in the province, and other origins leave
    // both null. It must run after the columns are added and before the source fields are dropped
    // below.
    base.execute("UPDATE DOCUMENTACION_ALUM SET "
                 "PAIS_PROCEDENCIA = CASE WHEN IDPROCEDENCIA = 3 THEN DESCRIPCIONPROCEDENCIA END, "
                 "PROV_PROCEDENCIA = CASE WHEN IDPROCEDENCIA = 2 THEN DESCRIPCIONPROCEDENCIA END");
    for (const char* campo : {"IDPROCEDENCIA", "IDPROCEDENCIAAMBITO", "DESCRIPCIONPROCEDENCIA"})
        base.dropField("DOCUMENTACION_ALUM", campo);
    base.dropField("INSCRIPCIONES", "IDDESTINO");
    base.dropField("INSCRIPCIONES", "IDDESTINOAMBITO");
    base.dropField("PERSONAL", "SEXO");
    // The questionnaire of 4.0 had five items: computers, three more kinds of them, Internet
    // and printers.
    base.execute("DELETE FROM EQUIPAMIENTO_INFORMATICO WHERE DATO NOT IN (7, 24, 41)");
    // One CASE reads each old value once, so a new number is not converted again. ELSE stands for
    // 41 and relies on the DELETE above: without it the other items would become 5 too.
    base.execute("UPDATE EQUIPAMIENTO_INFORMATICO SET DATO = CASE DATO WHEN 7 THEN 1 WHEN 24 THEN 4 ELSE 5 END");
}

}  // namespace

QStringList versionesAnteriores()
{
    return {"40", "41", "50", "50SP1", "50SP2", "50SP4"};
}

QStringList tablasAnteriores41()
{
    return {"ANIOEST_ESPEC",   "AREA_ESPEC",      "ATE_NEE",         "ATE_NEE_ESPEC",        "CICLOS_ESPEC",
            "COD_LUGAR_CLASE_ESPEC", "COD_NIVEL_ESPEC", "COD_TURNOS_ESPEC", "CONDICION",       "DISCAPAC",
            "DISCAPAC_CODS",   "DISCAPAC_PREDOM", "ESPECIALIDAD",    "SECCIONES_Y_SECC_NEE", "COD_CATEGORIAS",
            "COD_LUGAR_CLASE_CEF"};
}

// The text is not checked: one that is neither "41" nor "40" gets the 5.0 layout and is stamped as
// given.
void convertirAVersion(db::Database& base, const QString& version)
{
    db::Transaction t(base);
    layout50(base);
    if (version == "41" || version == "40")
        layout41(base);
    if (version == "40")
        layout40(base);
    escribirVersion(base, version);
    t.commit();
}
