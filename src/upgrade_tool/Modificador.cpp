/*
 * Picks the upgrade steps from the version of the working database and runs them. Iniciar first
 * makes the checks that can end the run with nothing changed, then takes the copy, and only then
 * opens the transaction in which the steps, the keys and the new version are written. A DbError or
 * other std::exception on the way ends in fallar, which rolls back or, if that fails, puts the
 * copy back. The steps receive this object and reach the database through it.
 */
#include "upgrade_tool/Modificador.h"

#include "upgrade_tool/ClavesEsquema.h"
#include "upgrade_tool/Gral.h"

#include <QFileInfo>
#include <QList>

namespace {

struct Paso {
    QString nombre;
    PasosActualizacion::Paso accion;
};

// Tables that a database of this program holds in every version it upgrades: a file without
// them (any other database) is not taken for one of version "40".
const char* const kTablasDelPrograma[] = {"ALUMNO", "INSCRIPCIONES", "SECCIONES", "USUARIOS",
                                          "MAESTRO ESTABLECIMIENTOS"};

struct Rama {
    int tarea = 0;
    QString texto;
    QList<Paso> pasos;
};

}  // namespace

Modificador::Modificador(BasesHerramienta& bases, PasosActualizacion pasos, QObject* parent)
    : QObject(parent), bases_(bases), pasos_(std::move(pasos))
{
}

esquema::EsquemaBD Modificador::esquemaBD()
{
    // The lambda holds `this`, so the returned helper must not outlive this object.
    return esquema::EsquemaBD(bases_.baseDatos(), [this](const QString& linea) { emit Avance(linea); });
}

void Modificador::escribirVersion(const QString& version)
{
    db::Database& base = bases_.baseDatos();
    if (base.propertyExists("VantoraVersion"))
        base.setProperty("VantoraVersion", version);
    else
        base.createProperty("VantoraVersion", version);
}

void Modificador::Iniciar()
{
    // Turns true only once the copy is complete, so that after an earlier failure fallar says
    // nothing of a copy or of a restored file.
    bool respaldada = false;
    try {
        // A damaged database was refused when it was opened.
        db::Database& base = bases_.baseDatos();
        // A file without BIBLIOTECA is taken as "40" without reading a version, provided that it
        // has every table of kTablasDelPrograma; with SECCIONES missing, for instance, it ends in
        // fallar before the copy.
        const bool sinBiblioteca = !bases_.existeTabla("BIBLIOTECA");
        if (sinBiblioteca)
            for (const char* tabla : kTablasDelPrograma)
                if (!bases_.existeTabla(tabla))
                    throw db::DbError(db::err::UnrecognizedFormat, db::kNotProgramDatabase);
        const QString version = sinBiblioteca ? QString("40") : bases_.retornarVersionBase();
        if (version == kVersionActualHerramienta) {
            informar(esquema::kTituloActualizacion, kBaseYaActualizada);
            return;
        }

        // The versions enter one six-step sequence at different points: "40" runs a40, a41, three
        // times vacio and a50; "41" the last five, "50" the last four, "50SP1" three, "50SP2" two
        // and "50SP4" only a50. The list stays empty for other versions and for a "41" that
        // already has TS_DIAS, which are refused below.
        const Paso a40{"Actualizador40", pasos_.actualizador40};
        const Paso a41{"Actualizador41", pasos_.actualizador41};
        const Paso vacio{"PasoVacio", pasos_.pasoVacio};
        const Paso a50{"Actualizador50", pasos_.actualizador50};
        Rama rama;
        if (version == "40")
            rama = {7, "Ejecutando Actualizador40.....", {a40, a41, vacio, vacio, vacio, a50}};
        else if (version == "41" && !bases_.existeTabla("TS_DIAS"))
            rama = {4, "Ejecutando Actualizador41.....", {a41, vacio, vacio, vacio, a50}};
        else if (version == "50")
            rama = {7, "Ejecutando Actualizador50.....", {vacio, vacio, vacio, a50}};
        else if (version == "50SP1")
            rama = {3, "Importando tablas.....", {vacio, vacio, a50}};
        else if (version == "50SP2")
            rama = {3, "Importando tablas.....", {vacio, a50}};
        else if (version == "50SP4")
            rama = {3, "Importando tablas.....", {a50}};
        if (rama.pasos.isEmpty()) {
            error_ = true;
            informar(esquema::kTituloActualizacion,
                     QString("La base de datos tiene la versión «%1», que no se puede actualizar.")
                         .arg(version.isEmpty() ? "ninguna" : version));
            return;
        }
        // Checked for the whole list before the copy: calling an empty std::function would throw
        // std::bad_function_call, perhaps with earlier steps already run.
        for (const Paso& paso : rama.pasos) {
            if (!paso.accion) {
                error_ = true;
                informar(esquema::kTituloActualizacion, paso.nombre + ": no disponible en esta versión");
                return;
            }
        }

        emit Avance("Copiando la base de datos...");
        bases_.respaldar();
        respaldada = true;
        base.beginTransaction();
        if (sinBiblioteca)
            escribirVersion("40");
        emit Tarea(rama.tarea, rama.texto);
        for (const Paso& paso : rama.pasos) {
            emit Avance("Ejecutando " + paso.nombre + "...");
            paso.accion(*this);
        }
        emit Avance("Verificando las claves y los índices...");
        esquema::EsquemaBD e = esquemaBD();
        crearClavesEsquema(e, base, bases_.baseActualizacion());
        // Written last in the same transaction, so the file cannot carry the new version without
        // the steps and keys that go with it.
        escribirVersion(kVersionActualHerramienta);
        base.commitTransaction();
        // The 4.0 path is a test of its own: its database now reads as the current one.
        if (version == "40")
            informar(esquema::kTituloActualizacion, kBaseYaActualizada);
    } catch (const db::DbError& e) {
        fallar(e.number(), e.description(), respaldada);
    } catch (const std::exception& e) {
        fallar(db::err::Generic, QString::fromUtf8(e.what()), respaldada);
    }
}

void Modificador::fallar(int numero, const QString& descripcion, bool respaldada)
{
    error_ = true;
    QString texto = kActualizacionFallida;
    // Every change ran in one transaction: undone, the file is again exactly what was copied.
    bool deshecha = false;
    if (bases_.estaBaseAbierta()) {
        db::Database& base = bases_.baseDatos();
        try {
            // After an error before beginTransaction the depth is 0: nothing is rolled back and
            // `deshecha` still becomes true.
            while (base.transactionDepth() > 0)
                base.rollbackTransaction();
            deshecha = true;
        } catch (const db::DbError&) {
            // The copy below puts the file back whatever the rollback left.
        }
    }
    // The copy is put back only when the rollback failed: `||` skips restaurarRespaldo() when
    // `deshecha` is true.
    if (respaldada)
        texto += deshecha || bases_.restaurarRespaldo() ? "\n\nLa base de datos quedó como estaba antes de la actualización."
                                            : "\n\nNo se pudo restaurar la copia de la base de datos tomada antes de "
                                              "la actualización (\"" +
                                                  QFileInfo(bases_.rutaRespaldo()).fileName() + "\").";
    informar(esquema::kTituloActualizacion, texto);
    // Error 91 means that a database is not open, a failure the opening has already shown, so its
    // number gets no second message.
    if (numero != kErrorObjetoNoEstablecido)
        informar(esquema::kTituloActualizador, QString("%1: %2").arg(numero).arg(descripcion));
}
