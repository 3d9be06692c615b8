/*
 * Runs the steps that take a 4.1 database to the 5.0 layout. The import comes first: it brings in
 * the new tables and, on the way, carries the school's old timetables and teachers into them. The
 * physical education offers are then turned into modality and terminality codes, after which their
 * source tables are no longer needed. Dropping those, together with the older tables, is therefore
 * the last step. Keys and tutor table settings are reused from the 4.0 step.
 */
#include "upgrade_tool/Mod41.h"

#include "upgrade_tool/CodigosActualizacion.h"
#include "upgrade_tool/Mod40.h"
#include "upgrade_tool/PasosComunes.h"
#include "platform/db/SkippingWrites.h"

namespace {

// The school's old tables wait under these two names while the new ones take SECCION_HORARIO and
// DOCENTE_A_CARGO.
const QString kHorarioAnterior = "SECCION_HORARIO_ANT";
const QString kDocentesAnteriores = "DOCENTE_A_CARGO_ANT";

// The weekday columns of the old one-row-per-section timetable, Monday (1) to Sunday (7).
const QStringList kDias = {"Lunes", "Martes", "Miercoles", "Jueves", "Viernes", "Sabado", "Domingo"};

}  // namespace

void ejecutarActualizador41(Modificador& m)
{
    // Must come before agregarOfertasFisica, which selects from tables this step brings in.
    importarTablasReferencia41(m);
    actualizarConsultas41(m);
    agregarOfertasFisica(m);
    insertarCodigosEstados41(m);
    crearClavesReferencia41(m);
    ajustarRptTutores41(m);
    actualizarDuracionSecciones(m);
    borrarTablasAnteriores41(m);
}

void importarTablasReferencia41(Modificador& m)
{
    reemplazarTabla(m, "DATO_BIBLIOTECA", {"idDato"});
    importarTablasNuevas41(m);
}

void importarTablasNuevas41(Modificador& m)
{
    for (const char* tabla : {"OFERTAS_FISICA", "COD_CATEGORIAS", "ESPECIALIDAD_FISICA", "DIFICULTAD_MOTORA"})
        reemplazarTabla(m, tabla);
    reemplazarTabla(m, "CICLOS_FISICA", {"codigo"});
    reemplazarTabla(m, "TS_DIAS", {"idDia"});
    // The old tables are moved aside before the replacements below, which would otherwise take the
    // place of the school's own rows. The two results decide whether there is anything to convert.
    const bool horario = apartarTabla(m, "SECCION_HORARIO", kHorarioAnterior);
    const bool docentes = apartarTabla(m, "DOCENTE_A_CARGO", kDocentesAnteriores);
    reemplazarTabla(m, "DOCENTE_A_CARGO",
                    {"TIPO_DOC", "NRO_DOC", "ID_SECCION", "IDDIA", "CLAVE", "ANIO_LECTIVO", "COD_SIT_REV"});
    reemplazarTabla(m, "SECCION_HORARIO", {"ID_SECCION", "CLAVE", "ANIO_LECTIVO", "iddia"});
    // One old table is enough to start; convertirHorarios looks for each of them itself. Both new
    // tables, with their keys, are in place by now to receive the rows.
    if (horario || docentes)
        convertirHorarios(m);
    reemplazarTabla(m, "ABREV_MODAL_CEF");
    reemplazarTabla(m, "VAZIzoz_CEF");
}

void convertirHorarios(Modificador& m)
{
    esquema::EsquemaBD e = m.esquemaBD();
    db::Database& base = m.bases().baseDatos();
    // The column LunesInicio marks the old layout with a pair of columns per weekday. Without it
    // the rows are already in the newer shape and are copied by column name in the other branch.
    if (e.existeCampoBD(kHorarioAnterior, "LunesInicio")) {
        emit m.Avance("Convirtiendo los horarios de las secciones...");
        // One row per section becomes one row per weekday with hours, and its holder and
        // substitute become teachers in charge on those days (the substitute in situation 4).
        for (int i = 0; i < kDias.size(); ++i) {
            // The list counts from 0 and IDDIA from 1: i = 2 is "Miercoles", stored as day 3 and
            // read from MiercolesInicio and MiercolesFin.
            const QString dia = QString::number(i + 1);
            // Shared by the three inserts. It ends inside its WHERE clause, so the teacher inserts
            // can append a further AND condition.
            const QString desde = " FROM " + kHorarioAnterior + " WHERE " + kDias[i] + "Inicio IS NOT NULL";
            // A section with hours on Monday and Thursday only gives two rows, with IDDIA 1 and 4;
            // a day whose start is NULL gives none.
            db::executeSkippingViolations(base, "INSERT INTO SECCION_HORARIO (ID_SECCION, CLAVE, ANIO_LECTIVO, IDDIA, "
                                                "CICLOLECT_ACCIONVER, NOMSECCEXTENS, CANTTOTAL, CANTVARONES, CANTMUJERES, HORAINICIO, "
                                                "HORAFIN) SELECT ID_SECCION, CLAVE, ANIO_LECTIVO, " + dia + ", CicloLect_AccionVer, "
                                                "NomSeccExtens, CANT_TOT_SECC, CANT_VAR_SECC, CANT_MUJ_SECC, " + kDias[i] + "Inicio, " +
                                                kDias[i] + "Fin" + desde);
            // The holder, with the situation stored in the old row; a section without a holder's
            // number adds nothing.
            db::executeSkippingViolations(base, "INSERT INTO DOCENTE_A_CARGO (TIPO_DOC, NRO_DOC, ID_SECCION, IDDIA, CLAVE, "
                                                "ANIO_LECTIVO, COD_SIT_REV) SELECT TIPO_DOC, NRO_DOC, ID_SECCION, " + dia +
                                                ", CLAVE, ANIO_LECTIVO, COD_SIT_REV" + desde + " AND NRO_DOC IS NOT NULL");
            // The substitute, with the fixed situation 4. COD_SIT_REV is part of the key, so one
            // document can stand twice on the same day and section only under different
            // situations.
            db::executeSkippingViolations(base, "INSERT INTO DOCENTE_A_CARGO (TIPO_DOC, NRO_DOC, ID_SECCION, IDDIA, CLAVE, "
                                                "ANIO_LECTIVO, COD_SIT_REV) SELECT TIPO_DOC_SUPL, NRO_DOC_SUPL, ID_SECCION, " + dia +
                                                ", CLAVE, ANIO_LECTIVO, 4" + desde + " AND NRO_DOC_SUPL IS NOT NULL");
        }
    } else if (base.tableExists(kHorarioAnterior)) {
        copiarFilasPorNombre(m, kHorarioAnterior, "SECCION_HORARIO");
    }
    // Applies to either timetable layout: teachers already kept in a table of their own join those
    // derived from the weekdays.
    if (base.tableExists(kDocentesAnteriores))
        copiarFilasPorNombre(m, kDocentesAnteriores, "DOCENTE_A_CARGO");
    // Last, since everything above reads from these two tables.
    e.borrarTablaBD({kHorarioAnterior, kDocentesAnteriores});
}

void actualizarConsultas41(Modificador& m)
{
    reemplazarConsulta(m, "Rpt_AlumnosSeccion");
    actualizarConsultasReportes41(m);
}

void actualizarConsultasReportes41(Modificador& m)
{
    for (const char* consulta :
         {"alumnosPorNivelEdadEspecial", "cantidadAlumnosEspecial", "Rpt_Agrupar", "Rpt_Agrupar_l5", "Rpt_Agrupar1_L8",
          "Rpt_Agrupar2_L8", "Rpt_AlumnosSeccion_esp", "Rpt_Anexarmatriz_L8", "Rpt_Generarmatriz_L5",
          "Rpt_Generarmatriz_L6", "Rpt_Generarmatriz_L8", "Rpt_Integrados1", "Rpt_Integrados2", "Rpt_Integrados3",
          "Rpt_sexo", "Rpt_sintesis_especial1", "Rpt_Sintesis_Seccion_esp"})
        reemplazarConsulta(m, consulta);
}

void agregarOfertasFisica(Modificador& m)
{
    insertarModalidadesFisica(m);
    insertarTerminalidadesFisica(m);
}

// The NOT EXISTS test lets the step run again without doubling codes: offer 12 becomes modality
// 4012, and is passed over once level 28 holds 4012.
void insertarModalidadesFisica(Modificador& m)
{
    // Each offer becomes a modality of level 28 with the code 4000 plus the offer's.
    m.esquemaBD().insertarRegistroBD("COD_MODALIDAD", " (COD_NIVEL, COD_MODALIDAD, NOM_MODALIDAD)",
                                     " SELECT 28, 4000 + O.CODOFERTA, O.NOMOFERTA FROM OFERTAS_FISICA O "
                                     "WHERE NOT EXISTS (SELECT 1 FROM COD_MODALIDAD C WHERE C.COD_NIVEL = 28 AND "
                                     "C.COD_MODALIDAD = 4000 + O.CODOFERTA)");
}

void insertarTerminalidadesFisica(Modificador& m)
{
    // Motor difficulties and specialities become terminalities of their offer's modality.
    const QString columnas =
        " (COD_MODALIDAD, COD_TERMINALIDAD, NOM_TERMNALIDAD, AGREGADA, DURACION, TIPO_TERMINALIDAD)";
    // The placeholder takes the code column of the table being read. The text starts with AND,
    // which is why the SELECT below supplies WHERE 1 = 1 for it to follow.
    const QString nueva = " AND NOT EXISTS (SELECT 1 FROM COD_TERMINALIDAD C WHERE C.COD_MODALIDAD = "
                          "4000 + T.CODOFERTA AND C.COD_TERMINALIDAD = T.%1)";
    // The order decides ties: if both tables have code 3 for offer 12, the first insert takes 4012
    // with 3, and the second finds it there and leaves its own row out.
    for (const auto& [tabla, codigo, nombre] :
         QList<std::tuple<QString, QString, QString>>{{"DIFICULTAD_MOTORA", "CODDIFICULTAD", "NOMDIFICULTAD"},
                                                      {"ESPECIALIDAD_FISICA", "CODESPEC", "NOMESPEC"}})
        m.esquemaBD().insertarRegistroBD("COD_TERMINALIDAD", columnas,
                                         " SELECT 4000 + T.CODOFERTA, T." + codigo + ", T." + nombre +
                                             ", 'N', 0, NULL FROM " + tabla + " T WHERE 1 = 1" + nueva.arg(codigo));
}

void insertarCodigosEstados41(Modificador& m)
{
    insertarCodigos(m, codigosEstados41());
}

void crearClavesReferencia41(Modificador& m)
{
    crearClavesReferencia(m, {"ID_PROGRAMA", "CLAVE"});
}

void ajustarRptTutores41(Modificador& m)
{
    ajustarRptTutores(m);
}

void actualizarDuracionSecciones(Modificador& m)
{
    // Only the exact value 3 changes; other durations stay, and a second run finds nothing left to
    // convert.
    m.esquemaBD().actualizarRegistrosBD("SECCIONES", "SET DURACION = 180", "WHERE DURACION = 3");
}

void borrarTablasAnteriores41(Modificador& m)
{
    // OFERTAS_FISICA, DIFICULTAD_MOTORA and ESPECIALIDAD_FISICA were brought in by this same
    // upgrade and read by agregarOfertasFisica, so they can go only after it.
    for (const char* tabla :
         {"ANIOEST_ESPEC", "AREA_ESPEC", "ATE_NEE", "ATE_NEE_ESPEC", "CICLOS_ESPEC", "COD_LUGAR_CLASE_ESPEC",
          "COD_NIVEL_ESPEC", "COD_TURNOS_ESPEC", "CONDICION", "DISCAPAC", "DISCAPAC_CODS", "DISCAPAC_PREDOM",
          "ESPECIALIDAD", "SECCIONES_Y_SECC_NEE", "OFERTAS_FISICA", "DIFICULTAD_MOTORA", "ESPECIALIDAD_FISICA",
          "COD_CATEGORIAS", "COD_LUGAR_CLASE_CEF"})
        m.esquemaBD().borrarTablaBD({tabla});
}
