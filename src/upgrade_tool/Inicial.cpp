/*
 * Runs the whole upgrade behind a progress dialog. cargar takes the single-instance lock and sets
 * the texts; the first show event then queues ejecutar, which finds the database and chooses a
 * route. A file of the old engine is converted beside the original, upgraded there and swapped in
 * at the end; other cases go straight to procesarActualizacion. That method runs the Modificador
 * steps, compacts, and calls the swap if one was given. The work occupies the dialog's own thread,
 * so the labels are refreshed by hand, and the dialog refuses to close until terminada_ is set.
 */
#include "upgrade_tool/Inicial.h"

#include "esquema_bd/EsquemaBD.h"
#include "platform/db/MdbConverter.h"
#include "platform/shell/OwnerOnly.h"
#include "platform/shell/SingleInstanceLock.h"
#include "upgrade_tool/Gral.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <fcntl.h>
#include <unistd.h>

namespace {

QLabel* crearEtiqueta(QWidget* padre, const QString& nombre)
{
    auto* etiqueta = new QLabel(padre);
    etiqueta->setObjectName(nombre);
    etiqueta->setWordWrap(true);
    etiqueta->setMinimumWidth(420);
    return etiqueta;
}

// The files a conversion leaves beside the original while it is upgraded: the converted file,
// the upgrade's copy of it (whole or unfinished), and their journals.
void quitarConversion(const QString& convertida)
{
    // Three endings, each with and without a journal, make six names, such as
    // "<convertida>.respaldo-journal". A name that does not exist is simply passed over.
    for (const QString& copia : {QString(), QStringLiteral(".respaldo"), QStringLiteral(".respaldo.tmp")})
        for (const QString& journal : {QString(), QStringLiteral("-journal")})
            QFile::remove(convertida + copia + journal);
}

// A name beside `ruta` that no file has yet: "<ruta>.anterior", then "<ruta>.anterior2" ...
QString nombreRespaldoLibre(const QString& ruta)
{
    QString nombre = ruta + QStringLiteral(".anterior");
    for (int n = 2; QFileInfo::exists(nombre); ++n)
        nombre = ruta + QStringLiteral(".anterior") + QString::number(n);
    return nombre;
}

// The original under the backup name as well (the same file: its bytes are never rewritten),
// then the converted file takes its name in one step and the folder is written to disk. The
// second name shares the original's mode: that is made owner-only before the name exists.
bool ponerEnLugar(const QString& ruta, const QString& convertida)
{
    const QString respaldo = nombreRespaldoLibre(ruta);
    const QByteArray original = QFile::encodeName(ruta);
    // link() fails on a name already in use, so an earlier backup is not overwritten even if the
    // name was taken after it was chosen.
    if (!shell::makeOwnerOnly(ruta) || ::link(original.constData(), QFile::encodeName(respaldo).constData()) != 0) {
        informar(esquema::kTituloActualizacion,
                 QString("No se pudo guardar la base de datos anterior como \"%1\"; la base de datos quedó como "
                         "estaba.")
                     .arg(QFileInfo(respaldo).fileName()));
        return false;
    }
    // rename() replaces the original name in one step, so that name refers to either the old or
    // the new file throughout. If it fails, removing the backup takes away only the second name;
    // the data stays under the first.
    if (::rename(QFile::encodeName(convertida).constData(), original.constData()) != 0) {
        QFile::remove(respaldo);
        informar(esquema::kTituloActualizacion, "No se pudo poner la base de datos actualizada en su lugar; la base de "
                                                 "datos quedó como estaba.");
        return false;
    }
    // Without the fsync a power cut could lose the new directory entries. A folder that cannot be
    // opened does not undo the result, since the swap has already happened.
    const int carpeta = ::open(QFile::encodeName(QFileInfo(ruta).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (carpeta >= 0) {
        ::fsync(carpeta);
        ::close(carpeta);
    }
    return true;
}

}  // namespace

Inicial::Inicial(const QString& carpetaAplicacion, PasosActualizacion pasos, QWidget* parent)
    : QDialog(parent), carpeta_(carpetaAplicacion), pasos_(std::move(pasos))
{
    setObjectName("Inicial");
    auto* marco = new QGroupBox("Proceso de Actualización", this);
    marco->setObjectName("Frame1");
    LabLeyenda = crearEtiqueta(marco, "LabLeyenda");
    LabLeyenda1 = crearEtiqueta(marco, "LabLeyenda1");
    QFont negrita = LabLeyenda1->font();
    negrita.setBold(true);
    LabLeyenda1->setFont(negrita);
    LabActualizando = crearEtiqueta(marco, "LabActualizando");
    LabPalabra = crearEtiqueta(marco, "LabPalabra");
    auto* capas = new QVBoxLayout(marco);
    for (QLabel* etiqueta : {LabLeyenda, LabLeyenda1, LabActualizando, LabPalabra})
        capas->addWidget(etiqueta);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(marco);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

Inicial::~Inicial() = default;

// Gives false, after telling the user, when another instance holds the lock for this folder.
bool Inicial::cargar()
{
    mostrar(LabLeyenda, leyendaAplicacion());
    auto bloqueo = std::make_unique<shell::SingleInstanceLock>("Zelmo5", carpeta_);
    if (!bloqueo->tryLock()) {
        informar(esquema::kTituloActualizacion, "Ya se encuentra en ejecución una instancia de la actualización.");
        return false;
    }
    // Kept in the member so that the lock object outlives this call and covers the upgrade itself.
    bloqueo_ = std::move(bloqueo);
    setWindowTitle(nombreProductoAplicacion() + " " + textoVersionAplicacion());
    mostrar(LabLeyenda1, "Verificando base de datos...");
    return true;
}

void Inicial::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window can receive several show events; the flag lets only the first start the run. The
    // zero timer defers it until this event has been handled, so the window can appear first.
    if (!activada_) {
        activada_ = true;
        QTimer::singleShot(0, this, &Inicial::ejecutar);
    }
}

void Inicial::ejecutar()
{
    // Set here as well, so that a direct call is not followed by a second run when the dialog is
    // shown.
    activada_ = true;
    esperarEnPantalla();
    // The renaming comes before the search because it may create the very name searched for.
    // nombreAnterior is empty unless a rename took place, and only then is there a name to give
    // back.
    const QString nombreAnterior = normalizarNombreBase(carpeta_);
    const QString ruta = buscarArchivo(carpeta_, kNombreBaseHerramienta);
    if (!ruta.isEmpty() && db::isOldEngineFile(ruta)) {
        // An earlier version's file that was not converted keeps its name too.
        if (!actualizarArchivoAnterior(ruta) && !nombreAnterior.isEmpty() && !QFile::rename(ruta, nombreAnterior))
            informar(esquema::kTituloActualizacion,
                     QString("No se pudo devolver a la base de datos su nombre \"%1\"; se llama \"%2\".")
                         .arg(QFileInfo(nombreAnterior).fileName(), QFileInfo(ruta).fileName()));
    } else {
        procesarActualizacion();
    }
    // Must precede close(), which on a visible dialog goes through reject() and would be refused.
    terminada_ = true;
    close();
}

void Inicial::reject()
{
    if (terminada_)
        QDialog::reject();
}

// True only when the upgraded file has taken the original's place. Until ponerEnLugar runs, the
// work is done on the converted file, so a failed conversion or upgrade leaves the original's data
// untouched.
bool Inicial::actualizarArchivoAnterior(const QString& ruta)
{
    const QString convertida = ruta + QStringLiteral(".convertida");
    // What a run cut short left beside the original is this tool's own.
    quitarConversion(convertida);
    mostrar(LabLeyenda1, "Convirtiendo la base de datos de la versión anterior...");
    QApplication::setOverrideCursor(Qt::WaitCursor);
    db::MdbConversion hecho;
    try {
        hecho = db::convertMdb(ruta, convertida, esquema::claveBaseConfigurada());
    } catch (const db::DbError& e) {
        QApplication::restoreOverrideCursor();
        quitarConversion(convertida);
        mostrar(LabLeyenda1, "Verificación terminada...");
        informar(esquema::kTituloActualizacion,
                 "La base de datos no se pudo convertir; quedó como estaba.\n\n" + e.text());
        return false;
    }
    QApplication::restoreOverrideCursor();
    if (!hecho.lostIndexes.isEmpty())
        informar(esquema::kTituloActualizacion,
                 "En la base de datos de la versión anterior no se pudieron leer las columnas de:\n- " +
                     hecho.lostIndexes.join("\n- ") +
                     "\nLa actualización crea las claves y los índices que les falten a las tablas del programa.");
    // The lambda holds references to local variables, which is sound because procesarActualizacion
    // calls it before returning.
    const bool puesta = procesarActualizacion(convertida, [&] { return ponerEnLugar(ruta, convertida); });
    // Needed on both outcomes: after a swap the converted name is already gone and only leftovers
    // are removed; after a failure the converted file goes too.
    quitarConversion(convertida);
    return puesta;
}

void Inicial::esperarEnPantalla()
{
    QDeadlineTimer limite(2000);
    // Polls about every 10 ms until the window is exposed, for at most 2 seconds, so a display
    // that never reports exposure cannot block the upgrade. User input is left waiting.
    while (isVisible() && windowHandle() && !windowHandle()->isExposed() && !limite.hasExpired()) {
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(10);
    }
}

void Inicial::mostrar(QLabel* etiqueta, const QString& texto)
{
    etiqueta->setText(texto);
    etiqueta->repaint();
    // Long steps paint nothing while they run: the screen shows the text before they start.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Inicial::Proceso_Tarea(int, const QString& objetoDB)
{
    // The count doubles as a first-time mark here and later tells procesarActualizacion whether
    // anything was changed.
    if (cantidadTareas_ == 0)
        mostrar(LabLeyenda1, "Realizando cambios en la base de datos...");
    mostrar(LabActualizando, objetoDB);
    ++cantidadTareas_;
}

bool Inicial::procesarActualizacion(const QString& rutaBase, const std::function<bool()>& alTerminar)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    BasesHerramienta bases(carpeta_, rutaBase);
    Modificador proceso(bases, pasos_);
    // Connected before Iniciar, or the first tasks would go uncounted and a changed database could
    // pass for an unchanged one.
    connect(&proceso, &Modificador::Tarea, this, &Inicial::Proceso_Tarea);
    connect(&proceso, &Modificador::Avance, this, [this](const QString& texto) { mostrar(LabActualizando, texto); });
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    proceso.Iniciar();
    QApplication::restoreOverrideCursor();
    mostrar(LabLeyenda1, "Verificación terminada...");
    if (proceso.error())
        return false;
    // A converted file is a change of its own: it takes its place with nothing to upgrade too.
    if (cantidadTareas_ < 1 && !bases.compactacionPendiente() && !alTerminar) {
        informar(esquema::kTituloActualizacion, "No se han realizado cambios");
        return false;
    }
    mostrar(LabActualizando, {});
    mostrar(LabPalabra, "Compactando base de datos...");
    if (!bases.repararYCompactarBase())
        return false;
    mostrar(LabPalabra, "Compactación terminada.");
    if (alTerminar) {
        // The databases are closed before the callback, because it renames the file they were
        // working on. The success message waits until that has worked.
        bases.cerrarBasesDatos();
        if (!alTerminar())
            return false;
    }
    informar(esquema::kTituloActualizacion, kActualizacionTerminada);
    return true;
}
