/*
 * Runs the steps that take a 4.0 database to the 4.1 layout, in a fixed order, on the database
 * reached through the Modificador. Reference tables come first because later steps read them: the
 * health step looks texts up in OS. Other steps add columns or tables, then convert old values
 * into them before any old column is dropped. The work tables OS and EQ_INF go last, once their
 * readers have run. The key and tutor table helpers are also called by the 4.1 step.
 */
#include "upgrade_tool/Mod40.h"

#include "upgrade_tool/CodigosActualizacion.h"
#include "upgrade_tool/PasosComunes.h"
#include "platform/db/SkippingWrites.h"

void ejecutarActualizador40(Modificador& m)
{
    actualizarConsultas40(m);
    importarTablasReferencia40(m);
    crearTablaBiblioteca(m);
    insertarCodigosSecundariaBasica(m);
    agregarTieneObraSocial(m);
    actualizarDatosFichaSalud(m);
    agregarLugarNacimiento(m);
    agregarProcedencia(m);
    agregarDestinoInscripcion(m);
    actualizarPersonal(m);
    convertirEquipamientoInformatico(m);
    borrarTablasTrabajo40(m);
}

void actualizarConsultas40(Modificador& m)
{
    for (const char* consulta : {"indicadores_Hacinamiento", "saludAlumno_IMC", "RPT_Inscripcion"})
        reemplazarConsulta(m, consulta);
}

// The key of PROGRAMAS is a parameter because the callers differ: the 4.0 step passes ID_PROGRAMA
// alone, the 4.1 step ID_PROGRAMA with CLAVE. The tables named here must already have been brought
// in.
void crearClavesReferencia(Modificador& m, const QStringList& clavePROGRAMAS)
{
    esquema::EsquemaBD e = m.esquemaBD();
    e.crearClavePrimariaBD("SAE", {"Codigo"});
    e.crearClavePrimariaBD("DATO_MEDIO_AMBIENTE", {"CODIGO"});
    e.crearClavePrimariaBD("MEDIO_AMBIENTE", {"clave", "codigo"});
    e.permitirLongitudCeroBD("MEDIO_AMBIENTE", "descripcion", true);
    e.crearClavePrimariaBD("OTROS_PROGRAMAS", {"ID_OTROS", "CLAVE"});
    e.crearClavePrimariaBD("PROGRAMAS", clavePROGRAMAS);
    e.crearIndiceBD("PROGRAMAS", "clave", {"clave"});
    e.crearIndiceBD("PROGRAMAS", "ID_OTROS_PROYECTOS", {"ID_OTROS"});
    e.crearIndiceBD("PROGRAMAS", "ID_PROGRAMA", {"ID_DATO"});
    e.crearIndiceBD("PROGRAMAS", "ID_PROGRAMA1", {"ID_PROGRAMA"});
    e.crearClavePrimariaBD("DATO_PROGRAMA", {"ID_DATO"});
    e.crearClavePrimariaBD("NIVEL_PROGRAMA", {"COD_RAMA", "Id_dato"});
    e.crearIndiceBD("TS_DESFAVORABILIDAD", "idDesfavorabilidad", {"idDesfavorabilidad"});
    e.crearIndiceBD("TS_LOCALIDADES", "idLocalidad", {"idLocalidad"});
    e.crearIndiceBD("TS_TIPOS_DEPENDENCIA_PRIVADA", "idTipoDependenciaPrivada", {"idTipoDependenciaPrivada"});
}

void importarTablasReferencia40(Modificador& m)
{
    // The school's own answers (environment, programmes) are copied only when missing: a
    // database without the library table may well hold them.
    const QStringList respuestas = {"MEDIO_AMBIENTE", "OTROS_PROGRAMAS", "PROGRAMAS"};
    // OS is here only to be read by actualizarTieneObraSocial; borrarTablasTrabajo40 drops it
    // again at the end of the step.
    for (const char* tabla : {"SAE", "DATO_MEDIO_AMBIENTE", "MEDIO_AMBIENTE", "OTROS_PROGRAMAS", "PROGRAMAS",
                                 "DATO_PROGRAMA", "NIVEL_PROGRAMA", "TS_DESFAVORABILIDAD", "TS_LOCALIDADES",
                                 "TS_TIPOS_DEPENDENCIA_PRIVADA", "OS", "RptTUTORES"}) {
        if (respuestas.contains(tabla))
            importarSiFalta(m, tabla);
        else
            reemplazarTabla(m, tabla);
    }
    crearClavesReferencia(m, {"ID_PROGRAMA"});
    // RptTUTORES was replaced in the loop, so its settings are applied afterwards, to the new
    // table.
    ajustarRptTutores(m);
}

void ajustarRptTutores(Modificador& m)
{
    esquema::EsquemaBD e = m.esquemaBD();
    for (const char* campo : {"APELLIDO", "NOMBRE", "NACIONALIDAD", "OCUPACION", "DOMI_CALLE", "DOMI_NRO",
                                 "DOMI_PISO", "DOMI_TORRE", "DOMI_DPTO", "TELEFONO", "COD_POSTAL", "LOCALIDAD",
                                 "DESC_NIVEL_INSTRUC", "descripcionCategoria", "NOM_PARENTESCO"})
        e.permitirLongitudCeroBD("RptTUTORES", campo, true);
    // The key joins two documents: the same TIPO_DOC and NRO_DOC may stand under several
    // NRO_DOC_ALU, but only once under each.
    e.crearClavePrimariaBD("RptTUTORES", {"TIPO_DOC_ALU", "NRO_DOC_ALU", "TIPO_DOC", "NRO_DOC"});
    // Each index covers one column and carries that column's name.
    for (const char* indice :
         {"ID_NIVEL_INSTRUC", "ID_PARENTESCO", "ID_TUTOR_IMP", "idCategoriaOcupacion", "idEstadoDoc"})
        e.crearIndiceBD("RptTUTORES", indice, {indice});
}

void crearTablaBiblioteca(Modificador& m)
{
    esquema::EsquemaBD e = m.esquemaBD();
    // The table starts with the single column clave; idDato and valor follow, and the key needs
    // clave and idDato both in place. It allows one valor per clave and idDato.
    e.crearTablaBD("BIBLIOTECA", "clave", 13, 10, false);
    e.agregarCampoBD("BIBLIOTECA", "idDato", 9, 5, false);
    e.agregarCampoBD("BIBLIOTECA", "valor", 9, 2, false);
    e.crearClavePrimariaBD("BIBLIOTECA", {"clave", "idDato"});
}

void insertarCodigosSecundariaBasica(Modificador& m)
{
    insertarCodigos(m, codigosSecundariaBasica());
}

void agregarTieneObraSocial(Modificador& m)
{
    // The column has to exist before actualizarTieneObraSocial can fill it.
    m.esquemaBD().agregarCampoBD("SALUD_ALUM", "TieneOS", 2, 0, true);
    actualizarTieneObraSocial(m);
}

void actualizarTieneObraSocial(Modificador& m)
{
    esquema::EsquemaBD e = m.esquemaBD();
    // Needs OS, so it must run before the work tables are dropped. The order of the two updates
    // matters: should OS itself list a text such as "NINGUNA", the row gets 1 here and 0 from the
    // next update. A text in neither list, or a NULL, leaves TieneOS as it was.
    e.actualizarRegistrosBD("SALUD_ALUM", "SET TieneOS = 1", "WHERE OBRA_SOCIAL IN (SELECT ObraSocial FROM OS)");
    e.actualizarRegistrosBD("SALUD_ALUM", "SET TieneOS = 0", "WHERE OBRA_SOCIAL IN (?, ?, ?, ?)",
                            {"NO POSEE", "NO", "NO RESPONDE", "NINGUNA"});
}

void actualizarDatosFichaSalud(Modificador& m)
{
    esquema::EsquemaBD e = m.esquemaBD();
    // Both updates choose the row by idDato and write a fixed text, so running them again gives
    // the same result.
    e.actualizarRegistrosBD("DATO_FICHASALUD", "SET dato = ?", "WHERE idDato = 4",
                            {"ANTECEDENTE Tratamiento Alergia"});
    e.actualizarRegistrosBD("DATO_FICHASALUD", "SET dato = ?", "WHERE idDato = 3", {"ANTECEDENTE Alergia"});
}

void agregarLugarNacimiento(Modificador& m)
{
    esquema::EsquemaBD e = m.esquemaBD();
    e.agregarCampoBD("ALUMNO", "idLugarNac", 9, 0, true);
    e.borrarCampoBD("ALUMNO", {"Fecha_modif"});
}

void agregarProcedencia(Modificador& m)
{
    esquema::EsquemaBD e = m.esquemaBD();
    e.agregarCampoBD("DOCUMENTACION_ALUM", "idProcedenciaAmbito", 9, 0, true);
    e.agregarCampoBD("DOCUMENTACION_ALUM", "idProcedencia", 9, 0, true);
    e.agregarCampoBD("DOCUMENTACION_ALUM", "descripcionProcedencia", 13, 255, true);
    // Fills idProcedencia and descripcionProcedencia, which is why the columns are added first;
    // idProcedenciaAmbito is not touched by the conversion.
    convertirProcedencia(m);
}

void convertirProcedencia(Modificador& m)
{
    if (!m.bases().existeTabla("DOCUMENTACION_ALUM"))
        return;
    esquema::EsquemaBD e = m.esquemaBD();
    // A later text wins: a school of origin over a province, a province over a country.
    const QList<std::pair<QString, int>> origenes = {
        {"PAIS_PROCEDENCIA", 3}, {"PROV_PROCEDENCIA", 2}, {"ESC_PROCEDENCIA", 1}};
    // Columns the table lacks are passed over. The second placeholder receives a column name, not
    // a text, so the UPDATE copies each row's own value. A row with PAIS_PROCEDENCIA "A" and
    // ESC_PROCEDENCIA "B" first becomes 3 and "A", then ends as 1 and "B". The test for a
    // non-empty text also leaves out NULL.
    for (const auto& [columna, id] : origenes)
        if (e.existeCampoBD("DOCUMENTACION_ALUM", columna))
            e.actualizarRegistrosBD("DOCUMENTACION_ALUM",
                                    QString("SET idProcedencia = %1, descripcionProcedencia = %2").arg(id).arg(columna),
                                    "WHERE " + columna + " <> ''");
    // Must follow the loop: only rows that no source column filled still have NULL here, and they
    // get 0 with an empty text.
    e.actualizarRegistrosBD("DOCUMENTACION_ALUM", "SET idProcedencia = 0, descripcionProcedencia = ''",
                            "WHERE idProcedencia IS NULL");
    // The values have been copied by now. ESC_PROCEDENCIA, the third source, stays in the table.
    e.borrarCampoBD("DOCUMENTACION_ALUM", {"PAIS_PROCEDENCIA", "PROV_PROCEDENCIA"});
}

void agregarDestinoInscripcion(Modificador& m)
{
    esquema::EsquemaBD e = m.esquemaBD();
    e.agregarCampoBD("INSCRIPCIONES", "idDestino", 9, 0, true);
    e.agregarCampoBD("INSCRIPCIONES", "idDestinoAmbito", 9, 0, true);
}

void actualizarPersonal(Modificador& m)
{
    if (!m.bases().existeTabla("PERSONAL"))
        return;
    esquema::EsquemaBD e = m.esquemaBD();
    e.agregarCampoBD("PERSONAL", "Sexo", 13, 1, true);
    e.crearClavePrimariaBD("PERSONAL", {"Tipo_doc", "Nro_doc"});
}

void convertirEquipamientoInformatico(Modificador& m)
{
    // Brought in before the check below, so the list of items is renewed even when the school has
    // no equipment table to convert.
    reemplazarTabla(m, "DATO_EQUIPAMIENTO_INFORMATICO", {"IdDato"});
    if (!m.bases().existeTabla("EQUIPAMIENTO_INFORMATICO"))
        return;
    db::Database& base = m.bases().baseDatos();
    emit m.Avance("Convirtiendo el equipamiento informático...");
    // Old items 1-3 (kinds of computer) become item 7, "1" per school and date when any
    // holds a value other than "0" or empty, else "0"; old item 4 becomes item 24 and old
    // item 5 item 41 ("1" or "0"). Other items are kept as they are.
    const QString conValor = "(VALOR IS NOT NULL AND VALOR <> '' AND VALOR <> '0')";
    // The test yields 1 or 0, never NULL, because it begins with IS NOT NULL, so max() works as
    // "any of them". Items 1, 2 and 3 with "0", "3" and "" on one date give 0, 1 and 0, hence a
    // single item 7 with "1". The rows are gathered in EQ_INF because up to three old ones fold
    // into one.
    base.makeTable("EQ_INF", "SELECT CLAVE AS Clave, FECHA AS Fecha, 7 AS Dato, "
                             "CASE WHEN max(" + conValor + ") THEN '1' ELSE '0' END AS Valor "
                             "FROM EQUIPAMIENTO_INFORMATICO WHERE DATO IN (1, 2, 3) GROUP BY CLAVE, FECHA");
    // Item 4 keeps its value exactly as stored; unlike item 5 it is not reduced to "1" or "0".
    base.execute("INSERT INTO EQ_INF (Clave, Fecha, Dato, Valor) "
                 "SELECT CLAVE, FECHA, 24, VALOR FROM EQUIPAMIENTO_INFORMATICO WHERE DATO = 4");
    base.execute("INSERT INTO EQ_INF (Clave, Fecha, Dato, Valor) "
                 "SELECT CLAVE, FECHA, 41, CASE WHEN " + conValor + " THEN '1' ELSE '0' END "
                 "FROM EQUIPAMIENTO_INFORMATICO WHERE DATO = 5");
    // Only after all three selects have read the old rows. The new numbers 7, 24 and 41 lie
    // outside this list, so rows already stored under them survive.
    base.execute("DELETE FROM EQUIPAMIENTO_INFORMATICO WHERE DATO IN (1, 2, 3, 4, 5)");
    // Ordering by rowid inserts the rows as they were gathered: item 7 first, then 24, then 41.
    db::executeSkippingViolations(base, "INSERT INTO EQUIPAMIENTO_INFORMATICO (CLAVE, FECHA, DATO, VALOR) "
                                        "SELECT Clave, Fecha, Dato, Valor FROM EQ_INF ORDER BY rowid");
}

void borrarTablasTrabajo40(Modificador& m)
{
    // Has to stay the last step: OS is read by the health insurance step and EQ_INF by the
    // equipment conversion.
    esquema::EsquemaBD e = m.esquemaBD();
    e.borrarTablaBD({"OS"});
    e.borrarTablaBD({"EQ_INF"});
}
