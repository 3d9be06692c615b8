#include "exchange/importacion/OperacionesImportador.h"

#include "core/ModuleMensajes.h"
#include "data/RegistrosPofa.h"
#include "exchange/importacion/FusionImportacion.h"
#include "exchange/importacion/FusionSql.h"
#include "platform/db/SkippingWrites.h"
#include "platform/db/Sql.h"
#include "platform/db/Value.h"

#include <QStringList>

namespace {

// "a.X = b.X AND ..." over the columns.
QString igualdades(const QString& a, const QString& b, const QStringList& columnas)
{
    QStringList partes;
    for (const QString& c : columnas)
        partes << a + '.' + c + " = " + b + '.' + c;
    return partes.join(" AND ");
}

int contarCargos(ContextoImportacion& ctx, const QString& tabla)
{
    return ctx.base.scalar("SELECT COUNT(ID_CARGO) FROM " + tabla + " WHERE CB_CLAVE = ?", {ctx.clave}).toInt();
}

// Rows of the copy `<tabla>_CP` whose key the working table lacks; the copy is dropped after.
void insertarFaltantes(ContextoImportacion& ctx, const QString& tabla, const QStringList& columnas,
                       const QStringList& clave)
{
    const QString copia = tabla + "_CP";
    QStringList origen;
    for (const QString& c : columnas)
        origen << "C." + c;
    db::executeSkippingViolations(ctx.base, "INSERT INTO " + tabla + " (" + columnas.join(", ") + ") SELECT " + origen.join(", ") +
                                            " FROM temp." + copia + " C WHERE NOT EXISTS (SELECT 1 FROM " + tabla + " T WHERE " +
                                            igualdades("C", "T", clave) + ")");
    borrarTabla(ctx, copia);
}

void reemplazarPlantel(ContextoImportacion& ctx)
{
    ctx.base.execute("DELETE FROM CargosPofa WHERE CB_CLAVE = ?", {ctx.clave});
    ctx.base.execute("DELETE FROM Otros_Cargos_Personal WHERE CLAVE = ?", {ctx.clave});
    ctx.base.execute("DELETE FROM Secciones_Cargos_Personal WHERE CLAVE = ?", {ctx.clave});
    db::executeSkippingViolations(ctx.base, "INSERT INTO PersonalPofa (Id_Docente, DOCUMENTO, APELLIDO, SEXO, FNACIM, RRHH) "
                                            "SELECT PP.Id_Docente, PP.DOCUMENTO, PP.APELLIDO, PP.SEXO, PP.FNACIM, PP.RRHH "
                                            "FROM temp.PersonalPofa_CP PP WHERE NOT EXISTS "
                                            "(SELECT 1 FROM PersonalPofa WHERE PersonalPofa.Id_Docente = PP.Id_Docente)");
}

int agregarCargos(ContextoImportacion& ctx)
{
    const QString columnas = "Id_Cargo, Id_Docente, DOCUMENTO, SECUENCIA, SUBSECUENCIA, ESTADO, REVISTA, REG_ESTAT, "
                             "CB_CLAVE, CB_APOYO, CB_RAMA, CB_CARGO, CB_HORAS, CB_REGHORA, CB_TURNO, CB_CHM, "
                             "CI_CARGO, RRHH, CARRERA, AREA, ANIO, SECCION, NOEXISTE";
    db::executeSkippingViolations(ctx.base, "INSERT INTO CargosPofa (" + columnas + ") SELECT " + columnas +
                                            " FROM temp.CargosPofa_CP");
    return ctx.base.rowsAffected();
}

// The file's other posts of the posts now here, under new ids. A file of the earlier layout has
// no working situation: 1 and blank keys.
void agregarOtrosCargos(ContextoImportacion& ctx)
{
    const QString situacion = existeCampoEnArchivo(ctx, "Otros_Cargos_Personal", "Id_Laboral")
                                  ? "OCP.Id_Laboral, OCP.ClavePasoA, OCP.ClaveProvieneDe"
                                  : "1, ' ', ' '";
    db::executeSkippingViolations(ctx.base, 
        "INSERT INTO Otros_Cargos_Personal (ID_OTROS, ID_DOCENTE, ID_CARGO, ID_LABORAL, CLAVEPASOA, CLAVEPROVIENEDE, "
        "ID_FRENTEALUMNADO, ANIOLECTIVO, CLAVE, FECHA, OBSERVACIONES) "
        "SELECT ? + ROW_NUMBER() OVER (ORDER BY OCP.Id_Otros), OCP.Id_Docente, OCP.Id_Cargo, " +
            situacion +
            ", OCP.Id_FrenteAlumnado, OCP.AnioLectivo, OCP.Clave, OCP.Fecha, OCP.Observaciones "
            "FROM temp.Otros_Cargos_Personal_CP OCP "
            "INNER JOIN CargosPofa ON OCP.Clave = CargosPofa.CB_CLAVE AND OCP.Id_Docente = CargosPofa.Id_Docente "
            "AND OCP.Id_Cargo = CargosPofa.Id_Cargo "
            "INNER JOIN PersonalPofa ON PersonalPofa.Id_Docente = CargosPofa.Id_Docente "
            "WHERE CargosPofa.CB_CLAVE = ?",
        {fusion::mayorValor(ctx, "Otros_Cargos_Personal", "ID_OTROS"), ctx.clave});
}

// The file's section links of the posts now here, each to the section here that is the same
// as its section in the file; a link whose section has no counterpart stays out.
void agregarSeccionesCargos(ContextoImportacion& ctx)
{
    db::executeSkippingViolations(ctx.base, 
        "INSERT INTO Secciones_Cargos_Personal (Id_DCS, Id_Docente, Id_Cargo, Id_Seccion, AnioLectivo, Clave, Fecha, "
        "Observaciones, HorasModulos, Carrera, Area_Asignatura, Id_Laboral, ClavePasoA, ClaveProvieneDe) "
        "SELECT ? + ROW_NUMBER() OVER (ORDER BY SCP.Id_DCS), SCP.Id_Docente, SCP.Id_Cargo, SEC.ID_SECCION, "
        "SCP.AnioLectivo, SCP.Clave, SCP.Fecha, SCP.Observaciones, SCP.HorasModulos, SCP.Carrera, "
        "SCP.Area_Asignatura, SCP.Id_Laboral, SCP.ClavePasoA, SCP.ClaveProvieneDe "
        "FROM temp.Secciones_Cargos_Personal_CP SCP "
        "INNER JOIN CargosPofa CP ON SCP.Clave = CP.CB_CLAVE AND SCP.Id_Docente = CP.Id_Docente "
        "AND SCP.Id_Cargo = CP.Id_Cargo "
        "INNER JOIN temp.SECCIONES_CP SEC_CP ON SCP.Id_Seccion = SEC_CP.ID_SECCION AND SCP.Clave = SEC_CP.CLAVE "
        "AND SCP.AnioLectivo = SEC_CP.ANIO_LECTIVO "
        "INNER JOIN SECCIONES SEC ON " +
            igualdades("SEC_CP", "SEC", fusion::kIdentidadSeccion) + " WHERE SEC.CLAVE = ?",
        {fusion::mayorValor(ctx, "Secciones_Cargos_Personal", "Id_DCS"), ctx.clave});
}

}  // namespace

int importarPofa(ContextoImportacion& ctx)
{
    const short n = ctx.iniciarTarea();
    for (const char* tabla : {"PersonalPofa", "CargosPofa", "Otros_Cargos_Personal", "Secciones_Cargos_Personal"})
        traerTabla(ctx, QString::fromLatin1(tabla));

    if (contarCargos(ctx, "temp.CargosPofa_CP") == 0) {
        ctx.terminarTarea(n, 0);
        return 0;
    }
    int agregados = 0;
    const bool reemplazar =
        contarCargos(ctx, "CargosPofa") == 0 ||
        mostrarPregunta(QStringLiteral("Se incorporará la información sobre POFA contenida en la exportación. "
                                       "¿Desea incorporarlos?")) == respuestaSi;
    if (reemplazar) {
        traerTabla(ctx, QStringLiteral("SECCIONES"));  // kept when an earlier step left it
        reemplazarPlantel(ctx);
        agregados = agregarCargos(ctx);
        agregarOtrosCargos(ctx);
        agregarSeccionesCargos(ctx);
    }
    importarCatalogosPofa(ctx);
    ctx.terminarTarea(n, agregados);
    return agregados;
}

void insertarOtroCargo(ContextoImportacion& ctx, const VincularOtros& fila)
{
    fila.insertar(ctx.base, fila.Id_Otros);
}

void insertarSeccionCargo(ContextoImportacion& ctx, const VincularSecciones& fila)
{
    fila.insertar(ctx.base, fila.Id_DCS);
}

bool existeCampoEnArchivo(ContextoImportacion& ctx, const QString& tabla, const QString& campo)
{
    return existeTablaArchivo(ctx, tabla) && existeCampoArchivo(ctx, tabla, campo);
}

void importarCatalogosPofa(ContextoImportacion& ctx)
{
    if (!existeTablaArchivo(ctx, QStringLiteral("Carrera_Area_AsignaturaPofa")))
        return;
    for (const char* tabla : {"Areas_AsignaturasPofa", "Carrera_Area_AsignaturaPofa", "CarrerasPofa"})
        traerTabla(ctx, QString::fromLatin1(tabla));
    insertarFaltantes(ctx, "Areas_AsignaturasPofa", {"RAMA", "AREA_ASIGNATURA", "DESCRIPCION"},
                      {"RAMA", "AREA_ASIGNATURA"});
    insertarFaltantes(ctx, "Carrera_Area_AsignaturaPofa",
                      {"RAMA", "CARRERA", "ANIO", "AREA_ASIGNATURA", "AREA", "ASIGNATURA"},
                      {"RAMA", "CARRERA", "AREA_ASIGNATURA", "ANIO"});
    insertarFaltantes(ctx, "CarrerasPofa", {"RAMA", "CARRERA", "DESCRIPCION"}, {"RAMA", "CARRERA"});
}

int importarInscripcionesTransitoriasCP(ContextoImportacion& ctx)
{
    borrarTabla(ctx, QStringLiteral("INSCRIPCIONES_TRANSITORIAS_CP"));
    const short n = ctx.iniciarTarea();
    traerTabla(ctx, QStringLiteral("INSCRIPCIONES_TRANSITORIAS"));
    const int agregadas = agregarInscripciones(ctx);
    ctx.terminarTarea(n, agregadas);
    return agregadas;
}

int importarSeccionesHorario(ContextoImportacion& ctx)
{
    const short n = ctx.iniciarTarea();
    traerTabla(ctx, QStringLiteral("SECCIONES"));
    traerTabla(ctx, QStringLiteral("SECCION_HORARIO"));
    const QString sinSeccionAqui =
        " WHERE NOT EXISTS (SELECT 1 FROM SECCIONES WHERE " + igualdades("SECCIONES_CP", "SECCIONES", fusion::kIdentidadSeccion) + ")";
    ctx.base.makeTable("temp.SECCIONES_IMP", "SELECT SECCIONES_CP.*, 0 AS NUEVO_ID_SECCION FROM temp.SECCIONES_CP" +
                                                 sinSeccionAqui + " ORDER BY SECCIONES_CP.ID_MULTIPLE");
    borrarTabla(ctx, QStringLiteral("SECCIONES_IMP_CP"));
    ctx.base.makeTable("temp.SECCIONES_IMP_CP",
                       "SELECT SECCIONES_CP.* FROM temp.SECCIONES_CP WHERE EXISTS (SELECT 1 FROM temp.SECCION_HORARIO_CP H "
                       "WHERE H.ID_SECCION = SECCIONES_CP.ID_SECCION AND H.CLAVE = SECCIONES_CP.CLAVE "
                       "AND H.ANIO_LECTIVO = SECCIONES_CP.ANIO_LECTIVO)");
    const int agregadas = insertarSeccionesNuevas(ctx, QStringLiteral("SECCIONES_IMP_CP"));
    ctx.terminarTarea(n, agregadas);
    return agregadas;
}

void adaptarSecciones30(ContextoImportacion& ctx)
{
    ctx.base.execute("UPDATE temp.SECCIONES_CP SET CT_MODAL = COD_TERMINALIDAD, COD_TERMINALIDAD = CODDISC, "
                     "CODDISC = CODCICLO, CODCICLO = CT_ANO_ES, CT_ANO_ES = CT_NIVEL, CT_NIVEL = 28");
    ctx.base.execute("UPDATE temp.SECCIONES_CP SET COD_TERMINALIDAD = CODATEN, CODATEN = 0 WHERE CODATEN > 0");
    // One statement, so that a place 2 becomes 3 and only a place 3 becomes 4.
    ctx.base.execute("UPDATE temp.SECCIONES_CP SET COD_LUGAR = CASE COD_LUGAR WHEN 2 THEN 3 ELSE 4 END "
                     "WHERE COD_LUGAR IN (2, 3)");
}

bool HayEquipamientoInformatico(ContextoImportacion& ctx)
{
    return !db::isEmpty(ctx.base.scalar("SELECT 1 FROM EQUIPAMIENTO_INFORMATICO WHERE CLAVE = ? LIMIT 1", {ctx.clave}));
}
