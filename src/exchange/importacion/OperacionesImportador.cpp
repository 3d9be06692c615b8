/*
 * Works on temp copies of the file's tables, named with the suffix _CP, and adds rows from them to
 * the working database. A step that reports a count opens a task with iniciarTarea and has to
 * close it with terminarTarea on every return. Copies can outlive the step that made them and are
 * then reused, so a step that needs a new one drops the old one first.
 */
#include "exchange/importacion/OperacionesImportador.h"

#include "core/ModuleMensajes.h"
#include "data/RegistrosPofa.h"
#include "data/consultasSecciones.h"
#include "exchange/importacion/FusionImportacion.h"
#include "platform/db/Value.h"

#include <QStringList>

namespace {

int contarCargos(ContextoImportacion& ctx, const QString& tabla)
{
    return ctx.base.scalar("SELECT COUNT(ID_CARGO) FROM " + tabla + " WHERE CB_CLAVE = ?", {ctx.clave}).toInt();
}

}  // namespace

int importarPofa(ContextoImportacion& ctx)
{
    const short n = ctx.iniciarTarea();
    for (const char* tabla : {"PersonalPofa", "CargosPofa", "Otros_Cargos_Personal", "Secciones_Cargos_Personal"})
        traerTabla(ctx, QString::fromLatin1(tabla));

    // Only posts under the school's own CB_CLAVE count. Without one, the step ends here with
    // nothing replaced and no catalogue merged.
    if (contarCargos(ctx, "temp.CargosPofa_CP") == 0) {
        ctx.terminarTarea(n, 0);
        return 0;
    }
    int agregados = 0;
    // The count is tested first, so the question appears only when there is something to replace:
    // with 0 posts here the file's roster goes in unasked, with 5 the answer decides.
    const bool reemplazar =
        contarCargos(ctx, "CargosPofa") == 0 ||
        mostrarPregunta(QStringLiteral("Se incorporará la información sobre POFA contenida en la exportación. "
                                       "¿Desea incorporarlos?")) == respuestaSi;
    if (reemplazar) {
        traerTabla(ctx, QStringLiteral("SECCIONES"));  // kept when an earlier step left it
        reemplazarPlantelDesde(ctx.base, ctx.clave, QStringLiteral("temp.PersonalPofa_CP"));
        agregados = agregarCargosDesde(ctx.base, QStringLiteral("temp.CargosPofa_CP"));
        agregarOtrosCargosDesde(ctx.base, QStringLiteral("temp.Otros_Cargos_Personal_CP"), ctx.clave,
                                existeCampoEnArchivo(ctx, "Otros_Cargos_Personal", "Id_Laboral"));
        agregarSeccionesCargosDesde(ctx.base, QStringLiteral("temp.Secciones_Cargos_Personal_CP"),
                                    QStringLiteral("temp.SECCIONES_CP"), ctx.clave);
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
    // This one table decides for the whole set: without it no catalogue is merged, even if the
    // file has others.
    if (!existeTablaArchivo(ctx, QStringLiteral("Carrera_Area_AsignaturaPofa")))
        return;
    for (const QString& tabla : catalogosPofa())
        traerTabla(ctx, tabla);
    // Each copy is dropped after its rows are added.
    for (const QString& tabla : catalogosPofa()) {
        agregarCatalogoPofaFaltante(ctx.base, tabla, "temp." + tabla + "_CP");
        borrarTabla(ctx, tabla + "_CP");
    }
}

int importarInscripcionesTransitoriasCP(ContextoImportacion& ctx)
{
    // traerTabla keeps a copy that is already there, so the drop makes it read the file again.
    borrarTabla(ctx, QStringLiteral("INSCRIPCIONES_TRANSITORIAS_CP"));
    const short n = ctx.iniciarTarea();
    traerTabla(ctx, QStringLiteral("INSCRIPCIONES_TRANSITORIAS"));
    // Reads temp.SECCIONES_IMP and temp.SECCIONES_CP, so a section merge has to come before this
    // step.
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
        " WHERE NOT EXISTS (SELECT 1 FROM SECCIONES WHERE " + mismaSeccion("SECCIONES_CP", "SECCIONES") + ")";
    // Has to exist before insertarSeccionesNuevas, which writes the new ids into it. Sections
    // without a timetable keep 0, which agregarInscripciones takes as not added.
    ctx.base.makeTable("temp.SECCIONES_IMP", "SELECT SECCIONES_CP.*, 0 AS NUEVO_ID_SECCION FROM temp.SECCIONES_CP" +
                                                 sinSeccionAqui + " ORDER BY SECCIONES_CP.ID_MULTIPLE");
    borrarTabla(ctx, QStringLiteral("SECCIONES_IMP_CP"));
    // EXISTS instead of a join: a section with three timetable rows still gives one row here, and
    // so one new section.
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
    // The right-hand sides read the row as it was before the update, so each value moves one
    // column along: CT_NIVEL 5, CT_ANO_ES 3 becomes CT_NIVEL 28, CT_ANO_ES 5, CODCICLO 3. A second
    // run would shift the codes again.
    ctx.base.execute("UPDATE temp.SECCIONES_CP SET CT_MODAL = COD_TERMINALIDAD, COD_TERMINALIDAD = CODDISC, "
                     "CODDISC = CODCICLO, CODCICLO = CT_ANO_ES, CT_ANO_ES = CT_NIVEL, CT_NIVEL = 28");
    // Has to follow the shift, which would otherwise carry this value on into CT_MODAL.
    ctx.base.execute("UPDATE temp.SECCIONES_CP SET COD_TERMINALIDAD = CODATEN, CODATEN = 0 WHERE CODATEN > 0");
    // One statement, so that a place 2 becomes 3 and only a place 3 becomes 4.
    ctx.base.execute("UPDATE temp.SECCIONES_CP SET COD_LUGAR = CASE COD_LUGAR WHEN 2 THEN 3 ELSE 4 END "
                     "WHERE COD_LUGAR IN (2, 3)");
}

bool HayEquipamientoInformatico(ContextoImportacion& ctx)
{
    return !db::isEmpty(ctx.base.scalar("SELECT 1 FROM EQUIPAMIENTO_INFORMATICO WHERE CLAVE = ? LIMIT 1", {ctx.clave}));
}
