/*
 * Turns an import sequence into an ordered list of steps, and either runs that list or tells which
 * tables and columns it reads. pasos builds the list from the sequence and the school's type;
 * ejecutar walks it to merge, and tablasLeidas walks the same list, so what is checked follows
 * what is merged. A table step goes through fusionarTabla, which picks the kind of merge by the
 * table's name. The order matters: sections go in before the steps that use their new ids, and
 * inscriptions before the rows that hang on them. Steps hand results to later ones through
 * temporary tables.
 */
#include "exchange/importacion/FusionImportacion.h"
#include "exchange/importacion/FusionSql.h"

#include "data/DocumentacionAlumno.h"
#include "data/FichaSalud.h"
#include "data/Mdb_Tolk.h"
#include "data/PersonalEstablecimiento.h"
#include "data/ProgramasEstablecimiento.h"
#include "data/consultasAlumnos.h"
#include "data/consultasCalificaciones.h"
#include "data/consultasEstablecimiento.h"
#include "data/consultasInscripcionesEstados.h"
#include "data/consultasPersonal.h"
#include "data/consultasSecciones.h"
#include "platform/db/DbError.h"
#include "platform/db/Sql.h"
#include "platform/db/Value.h"

#include <functional>

using namespace fusion;

namespace {

// A plain merge: the file's rows whose key the working table lacks, by the table's writer.
struct Fusion {
    QString archivo;                       // the file's table
    const FusionPorClave& (*escritor)();  // the working table's merge
};

const QList<Fusion>& fusiones()
{
    // The order here has no bearing on the import, which follows pasos. Each entry holds a
    // function, so a writer is asked for only when a lookup or a merge needs it.
    static const QList<Fusion> lista = {
        {"ALUMNO", fusionAlumnos},
        {"DOCUMENTACION_ALUM", fusionDocumentacionAlumnos},
        {"SALUD_ALUM", fusionSaludAlumnos},
        {"ALUMNO_ESPECIAL", fusionAlumnosEspeciales},
        {"TUTOR", fusionTutores},
        {"TUTOR_ALUMNO", fusionTutoresAlumnos},
        {"OTROS_DATOS_ALUM", fusionOtrosDatosAlumnos},
        {"FICHA_SALUD_ALUM_FDA", fusionFichasSalud},
        {"EQUIPAMIENTO_INFORMATICO", fusionEquipamientoInformatico},
        {"ESTABLECIMIENTO_PERSONAL", fusionPersonalEstablecimiento},
        {"PERSONAL", fusionPersonal},
        {"BIBLIOTECA", fusionBiblioteca},
        {"MEDIO_AMBIENTE", fusionMedioAmbiente},
        {"PROGRAMAS", fusionProgramas},
        {"OTROS_PROGRAMAS", fusionOtrosProgramas},
    };
    return lista;
}

// Rows that hang on an inscription: they come with the inscriptions this import added, under
// their new ids. The file's table has the working table's name.
using Dependiente = const FilasDeInscripcion& (*)();

const QList<Dependiente>& dependientes()
{
    static const QList<Dependiente> lista = {fusionCalificaciones, fusionServicioSae, fusionEstadosInscripcion,
                                             fusionEstadosCompensacion};
    return lista;
}

// Either name finds the entry, the file's or the working table's, and the first match wins. Null
// means no plain merge exists, and the callers then try the other kinds. The pointer stays valid
// because the list is static.
const Fusion* buscarFusion(const QString& tabla)
{
    for (const Fusion& f : fusiones())
        if (f.archivo.compare(tabla, Qt::CaseInsensitive) == 0 ||
            f.escritor().tabla.compare(tabla, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

const FilasDeInscripcion* buscarDependiente(const QString& tabla)
{
    for (const Dependiente d : dependientes())
        if (d().tabla.compare(tabla, Qt::CaseInsensitive) == 0)
            return &d();
    return nullptr;
}

// A missing table fails the step with its name.
void exigirTabla(ContextoImportacion& ctx, const QString& tabla)
{
    if (!existeTablaArchivo(ctx, tabla))
        throw db::DbError(3078, QStringLiteral("El archivo no tiene la tabla «%1».").arg(tabla));
}

int insertarFaltantes(ContextoImportacion& ctx, const Fusion& f)
{
    // Checked first, so that a missing table is reported by its name and not as a failure of the
    // merge's own statement.
    exigirTabla(ctx, f.archivo);
    const FusionPorClave& escritor = f.escritor();
    return escritor.agregarFaltantesDesde(ctx.base, tablaArchivo(f.archivo),
                                          copiaComprobada(ctx, f.archivo, escritor.tabla));
}

int insertarDependientes(ContextoImportacion& ctx, const FilasDeInscripcion& d)
{
    exigirTabla(ctx, d.tabla);
    // The inscriptions step must have run by now. Its map of file ids to new ids is absent when
    // the file's ids of the added inscriptions are not distinct; INSCRIPCIONES_IMP then takes its
    // place, and the second value, true, tells the writer so.
    const NuevosIdsInscripcion nuevos = existeTablaTrabajo(ctx, kNuevosIdsInscripcion)
                                            ? NuevosIdsInscripcion{"temp." + kNuevosIdsInscripcion}
                                            : NuevosIdsInscripcion{QStringLiteral("temp.INSCRIPCIONES_IMP"), true};
    return d.agregarDesde(ctx.base, tablaArchivo(d.tabla), nuevos, copiaComprobada(ctx, d.tabla, d.tabla));
}

// The file's teachers in charge of the sections this import added.
int insertarDocentesACargo(ContextoImportacion& ctx)
{
    return agregarDocentesACargoDesde(ctx.base, tablaArchivo("DOCENTE_A_CARGO"), kSeccionesNuevas);
}

// One step: Estado before and after, the count of rows added.
int paso(ContextoImportacion& ctx, const std::function<int()>& trabajo)
{
    // If the work throws, the step stays announced but is not reported as done, and the error goes
    // on to the caller.
    const short n = ctx.iniciarTarea();
    const int cantidad = trabajo();
    ctx.terminarTarea(n, cantidad);
    return cantidad;
}

}  // namespace

// The plain merges are tried first, then the rows that hang on inscriptions, then DOCENTE_A_CARGO.
// A name that fits none of them throws before any step is started, so it uses up no step number.
int fusionarTabla(ContextoImportacion& ctx, const QString& tabla)
{
    if (const Fusion* f = buscarFusion(tabla))
        return paso(ctx, [&] { return insertarFaltantes(ctx, *f); });
    if (const FilasDeInscripcion* d = buscarDependiente(tabla))
        return paso(ctx, [&] { return insertarDependientes(ctx, *d); });
    if (tabla.compare("DOCENTE_A_CARGO", Qt::CaseInsensitive) == 0)
        return paso(ctx, [&] { return insertarDocentesACargo(ctx); });
    throw db::DbError(3265, QStringLiteral("Importación: no hay una fusión de la tabla «%1».").arg(tabla));
}

namespace {

void importarProgramas(ContextoImportacion& ctx)
{
    // A file without these tables merges nothing here. The step counts the rows of both tables.
    paso(ctx, [&] {
        int agregadas = 0;
        for (const QString& tabla : {QStringLiteral("PROGRAMAS"), QStringLiteral("OTROS_PROGRAMAS")}) {
            if (!existeTablaArchivo(ctx, tabla))
                continue;
            try {
                // Both names are entries of fusiones, so the lookup finds them. A merge that
                // throws adds nothing to the count, and the loop still goes on to the other table.
                agregadas += insertarFaltantes(ctx, *buscarFusion(tabla));
            } catch (const db::DbError&) {
                // A table the merge cannot take (one statement: nothing of it was added) is left
                // out and the import goes on.
            }
        }
        return agregadas;
    });
}

void importarHorarios(ContextoImportacion& ctx)
{
    paso(ctx,
         [&] { return agregarHorariosSeccionesDesde(ctx.base, tablaArchivo("SECCION_HORARIO"), kSeccionesNuevas); });
}

// Physical-education 3.0 files: the per-day table the conversion made, and the old
// one-row-per-section table kept as SECCION_HORARIO_CP for the teachers in charge.
void importarHorarios30(ContextoImportacion& ctx)
{
    // Leaves two temporary tables that importarDocentesACargo30 reads, so this step has to run
    // before it: SECCION_HORARIO_CP, the old table as it came, and SECCION_HORARIO_IMP, the day
    // rows of the added sections with their new section id.
    paso(ctx, [&] {
        traerTabla(ctx, "SECCION_HORARIO");
        borrarTabla(ctx, "SECCION_HORARIO_IMP");
        const QString dias = tablaArchivo("SECCION_HORARIO_NUEVA");
        // deSeccionesNuevas supplies the statement from its FROM on. The column list relies on its
        // aliases: F for the day rows, S for the new sections.
        ctx.base.makeTable("temp.SECCION_HORARIO_IMP",
                           "SELECT F.*, S.NUEVO_ID_SECCION" + deSeccionesNuevas(dias, kSeccionesNuevas));
        return agregarHorariosSeccionesDesde(ctx.base, dias, kSeccionesNuevas);
    });
}

void importarDocentes30(ContextoImportacion& ctx)
{
    // The last two arguments name the columns of DOCENTE with the person's names; tablasLeidas
    // asks for the same two, next to the document's type and number.
    paso(ctx, [&] { return agregarPersonasFaltantesDesde(ctx.base, tablaArchivo("DOCENTE"), "APELLIDOS", "NOMBRES"); });
}

// Holders and substitutes of the old layout, one row for each day with a start time, on the
// new sections that received day rows.
void importarDocentesACargo30(ContextoImportacion& ctx)
{
    paso(ctx, [&] {
        return agregarDocentesACargo30Desde(ctx.base, "temp.SECCION_HORARIO_CP", "temp.SECCION_HORARIO_IMP");
    });
}

// The file's orientations that added sections use and that the working table lacks (same
// modality, code and name) come in under the next free codes of their modality; only the
// added sections are pointed at them.
void importarTerminalidades(ContextoImportacion& ctx)
{
    paso(ctx, [&] {
        borrarTabla(ctx, "COD_TERMINALIDAD_IMP");
        // One row for each orientation to add: COD_VIEJO is the code the file's sections carry,
        // COD_NUEVO the one it gets here. The two writers below both work from this table.
        ctx.base.execute("CREATE TABLE temp.COD_TERMINALIDAD_IMP (COD_MODALIDAD LONG, COD_VIEJO LONG, COD_NUEVO LONG,"
                         " NOM_TERMNALIDAD TEXT(255) COLLATE NOCASE, AGREGADA TEXT(10) COLLATE NOCASE, DURACION SHORT)");
        // The new code is the modality's highest working code plus the row's position within that
        // modality. If the highest is 12 and the file brings two missing orientations, they get 13
        // and 14; a modality with no codes yet starts at 0 + 1 = 1. The GROUP BY folds repeated
        // rows into one, so a repeat takes no second code, and MAX settles which AGREGADA and
        // DURACION it keeps. NUEVO_ID_SECCION <> 0 leaves out the sections that were not added.
        ctx.base.execute(
            "INSERT INTO temp.COD_TERMINALIDAD_IMP (COD_MODALIDAD, COD_VIEJO, COD_NUEVO, NOM_TERMNALIDAD, AGREGADA,"
            " DURACION) SELECT T.COD_MODALIDAD, T.COD_TERMINALIDAD, IFNULL((SELECT MAX(W.COD_TERMINALIDAD)"
            " FROM main.COD_TERMINALIDAD AS W WHERE W.COD_MODALIDAD = T.COD_MODALIDAD), 0)"
            " + ROW_NUMBER() OVER (PARTITION BY T.COD_MODALIDAD ORDER BY T.COD_TERMINALIDAD, T.NOM_TERMNALIDAD),"
            " T.NOM_TERMNALIDAD, T.AGREGADA, T.DURACION FROM (SELECT F.COD_MODALIDAD, F.COD_TERMINALIDAD,"
            " F.NOM_TERMNALIDAD, MAX(F.AGREGADA) AS AGREGADA, MAX(F.DURACION) AS DURACION FROM " +
            tablaArchivo("COD_TERMINALIDAD") +
            " AS F WHERE EXISTS (SELECT 1 FROM temp.SECCIONES_IMP AS S WHERE S.NUEVO_ID_SECCION <> 0"
            " AND S.CT_MODAL = F.COD_MODALIDAD AND S.COD_TERMINALIDAD = F.COD_TERMINALIDAD)"
            " AND NOT EXISTS (SELECT 1 FROM main.COD_TERMINALIDAD AS W WHERE " +
            mismosValores({"COD_MODALIDAD", "COD_TERMINALIDAD", "NOM_TERMNALIDAD"}, "W", "F") +
            ") GROUP BY F.COD_MODALIDAD, F.COD_TERMINALIDAD, F.NOM_TERMNALIDAD) AS T");
        // The orientations go in before the sections are changed, so that no section is pointed at
        // a code that is not there yet.
        const int cantidad = agregarTerminalidadesDesde(ctx.base, "temp.COD_TERMINALIDAD_IMP");
        cambiarTerminalidadSeccionesDesde(ctx.base, "temp.COD_TERMINALIDAD_IMP", kSeccionesNuevas);
        // Copies the codes the added sections now hold back into the work table, so that a step
        // reading SECCIONES_IMP later sees the working database's codes and not the file's.
        ctx.base.execute("UPDATE temp.SECCIONES_IMP AS S SET COD_TERMINALIDAD = W.COD_TERMINALIDAD"
                         " FROM main.SECCIONES AS W WHERE W.ID_SECCION = S.NUEVO_ID_SECCION"
                         " AND W.CLAVE = S.CLAVE AND W.ANIO_LECTIVO = S.ANIO_LECTIVO");
        return cantidad;
    });
}

bool esFisica(const ContextoImportacion& ctx)
{
    return ctx.idTipoOrganizacion.compare("FC", Qt::CaseInsensitive) == 0;
}

bool esEspecial(const ContextoImportacion& ctx)
{
    return ctx.idRama.compare("E", Qt::CaseInsensitive) == 0;
}

// One step of a sequence: a table merged by fusionarTabla, or one of the named steps.
enum class Accion { tabla, secciones, inscripciones, horarios, horarios30, docentes30, docentesACargo30,
                    terminalidades, programas };
// tabla is filled only for Accion::tabla; the other actions know their own tables.
struct Paso {
    Accion accion;
    QString tabla = {};
};

QList<Paso> tablas(const QStringList& nombres)
{
    QList<Paso> pasos;
    for (const QString& t : nombres)
        pasos.push_back({Accion::tabla, t});
    return pasos;
}

QList<Paso> pasos(SecuenciaImportacion secuencia, const ContextoImportacion& ctx)
{
    QList<Paso> p;
    // For a school outside special education the list is empty and adds no step, so
    // ALUMNO_ESPECIAL is neither merged nor listed as read. Only the older sequences use this; the
    // current one names the table for every school.
    const auto especial = [&] { return esEspecial(ctx) ? tablas({"ALUMNO_ESPECIAL"}) : QList<Paso>{}; };
    switch (secuencia) {
    case SecuenciaImportacion::actual:
        p << Paso{Accion::secciones} << Paso{Accion::inscripciones}
          << tablas({"CALIFICACIONES", "ALUMNO_SAE", "ESTADO_INSCRIPCION", "ESTADO_COMPENSACION", "ALUMNO",
                     "DOCUMENTACION_ALUM", "SALUD_ALUM", "ALUMNO_ESPECIAL", "TUTOR_ALUMNO", "TUTOR"})
          << Paso{Accion::horarios} << Paso{Accion::terminalidades}
          << tablas({"FICHA_SALUD_ALUM_FDA", "OTROS_DATOS_ALUM", "EQUIPAMIENTO_INFORMATICO",
                     "ESTABLECIMIENTO_PERSONAL", "PERSONAL", "DOCENTE_A_CARGO", "BIBLIOTECA"})
          << Paso{Accion::programas} << tablas({"MEDIO_AMBIENTE"});
        break;
    case SecuenciaImportacion::v30:
        // The three timetable steps keep this order because the last reads the temporary tables
        // the first one makes. They need the sections already added, as they work on the new ids.
        p << Paso{Accion::secciones};
        if (esFisica(ctx))
            p << Paso{Accion::horarios30} << Paso{Accion::docentes30} << Paso{Accion::docentesACargo30};
        p << Paso{Accion::terminalidades} << tablas({"ALUMNO"}) << especial()
          << tablas({"DOCUMENTACION_ALUM", "SALUD_ALUM", "TUTOR", "TUTOR_ALUMNO"}) << Paso{Accion::inscripciones}
          << tablas({"ESTADO_INSCRIPCION", "ESTADO_COMPENSACION"});
        break;
    case SecuenciaImportacion::v40:
    case SecuenciaImportacion::v41:
        // Both versions share these steps, and 4.1 only appends to them. Inscriptions come after
        // sections and students here, and are followed at once by the rows that need their new
        // ids.
        p << tablas({"EQUIPAMIENTO_INFORMATICO", "PERSONAL", "ESTABLECIMIENTO_PERSONAL"}) << Paso{Accion::secciones}
          << Paso{Accion::terminalidades} << tablas({"ALUMNO", "DOCUMENTACION_ALUM", "SALUD_ALUM"}) << especial()
          << tablas({"FICHA_SALUD_ALUM_FDA", "OTROS_DATOS_ALUM", "TUTOR", "TUTOR_ALUMNO"})
          << Paso{Accion::inscripciones}
          << tablas({"CALIFICACIONES", "ALUMNO_SAE", "ESTADO_INSCRIPCION", "ESTADO_COMPENSACION"});
        if (secuencia == SecuenciaImportacion::v41)
            p << tablas({"BIBLIOTECA"}) << Paso{Accion::programas} << tablas({"MEDIO_AMBIENTE"});
        break;
    }
    return p;
}

void ejecutar(SecuenciaImportacion secuencia, ContextoImportacion& ctx)
{
    // The list is complete before the first step runs, so nothing a step changes can alter it. An
    // error in one step ends the run; undoing the earlier ones is left to the import's
    // transaction.
    for (const Paso& p : pasos(secuencia, ctx)) {
        switch (p.accion) {
        case Accion::tabla: fusionarTabla(ctx, p.tabla); break;
        case Accion::secciones: importarSecciones(ctx); break;
        case Accion::inscripciones: importarInscripciones(ctx); break;
        case Accion::horarios: importarHorarios(ctx); break;
        case Accion::horarios30: importarHorarios30(ctx); break;
        case Accion::docentes30: importarDocentes30(ctx); break;
        case Accion::docentesACargo30: importarDocentesACargo30(ctx); break;
        case Accion::terminalidades: importarTerminalidades(ctx); break;
        case Accion::programas: importarProgramas(ctx); break;
        }
    }
}

}  // namespace

void importarActual(ContextoImportacion& ctx)
{
    ejecutar(SecuenciaImportacion::actual, ctx);
}

void importar30(ContextoImportacion& ctx)
{
    ejecutar(SecuenciaImportacion::v30, ctx);
}

void Importar40(ContextoImportacion& ctx)
{
    ejecutar(SecuenciaImportacion::v40, ctx);
}

void Importar41(ContextoImportacion& ctx)
{
    ejecutar(SecuenciaImportacion::v41, ctx);
}

// Merges nothing, but ctx must already hold idTipoOrganizacion and idRama: they decide whether the
// 3.0 timetable tables and, in the older sequences, ALUMNO_ESPECIAL are listed. The tables come
// out in the order of the steps, which is also the order in which the value checks go through
// them.
QList<db::TableRead> tablasLeidas(SecuenciaImportacion secuencia, const ContextoImportacion& ctx)
{
    // A file of this version has every column of the working tables; older layouts, converted,
    // need only the keys of the plain merges (the columns both have are copied).
    QList<db::TableRead> leidas;
    const auto leer = [&](const QString& tabla, const QStringList& columnas) {
        leidas.push_back({tabla, columnas});
    };
    for (const Paso& p : pasos(secuencia, ctx)) {
        switch (p.accion) {
        case Accion::tabla:
            if (const Fusion* f = buscarFusion(p.tabla)) {
                const FusionPorClave& escritor = f->escritor();
                // A writer that names its columns needs those in every sequence; the choice by
                // version below is only for writers that name none.
                if (!escritor.columnas.isEmpty())
                    leer(f->archivo, escritor.columnas);
                else
                    leer(f->archivo,
                         secuencia == SecuenciaImportacion::actual ? columnasBase(ctx, escritor.tabla) : escritor.clave);
            } else if (const FilasDeInscripcion* d = buscarDependiente(p.tabla)) {
                leer(d->tabla, QStringList{d->idInscripcion} + d->columnas);
            } else {
                // A table found in neither list is taken to be DOCENTE_A_CARGO. A new table step
                // must therefore be entered in fusiones or dependientes, or it would be listed
                // here under the wrong name.
                leer("DOCENTE_A_CARGO", columnasDeDocentesACargo());
            }
            break;
        case Accion::secciones: leer("SECCIONES", columnasDeSecciones()); break;
        case Accion::inscripciones: leer("INSCRIPCIONES", columnasDeInscripciones()); break;
        case Accion::horarios: leer("SECCION_HORARIO", columnasDeHorariosSeccion()); break;
        case Accion::horarios30: leer("SECCION_HORARIO_NUEVA", columnasDeHorariosSeccion()); break;
        case Accion::docentes30: leer("DOCENTE", {"TIPO_DOC", "NRO_DOC", "APELLIDOS", "NOMBRES"}); break;
        case Accion::docentesACargo30:
            // importarHorarios30 copies this table and importarDocentesACargo30 reads the copy, so
            // the columns are asked of the file's own table: the section, the holder, the
            // substitute and the start of each day.
            leer("SECCION_HORARIO", QStringList{"ID_SECCION", "TIPO_DOC", "NRO_DOC", "COD_SIT_REV", "TIPO_DOC_SUPL",
                                                "NRO_DOC_SUPL"} + columnasInicioDias30());
            break;
        case Accion::terminalidades: leer("COD_TERMINALIDAD", columnasDeTerminalidades()); break;
        // Listing these tables would make them required, while importarProgramas passes over one
        // the file lacks.
        case Accion::programas: break;  // read when present
        }
    }
    return leidas;
}
