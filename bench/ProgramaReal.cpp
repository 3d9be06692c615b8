#include "ProgramaReal.h"

#include "data/Mdb.h"
#include "data/mod_Variables.h"
#include "platform/db/Database.h"
#include "platform/db/Sql.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace {

const QString kNombreBase = QStringLiteral("Base de Datos1.mdb");
// The year the generated schools work in.
constexpr int kAnioGenerado = 2024;
constexpr qint64 kMs = 1000000;
// Idle: none of the program's threads has run for this long, and none is waiting for a processor.
constexpr qint64 kReposoNs = 100 * kMs;
// Less than this on a processor is no work the person waits for (the idle wake-ups that give
// freed memory back, a blinking cursor): it counts once it adds up.
constexpr qint64 kTrabajoNs = 1 * kMs;
constexpr qint64 kLimiteNs = 60000 * kMs;

qint64 ahoraNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

QByteArray leer(const QString& ruta)
{
    QFile archivo(ruta);
    return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
}

void copiarCarpeta(const QString& carpeta, const QString& destino)
{
    const QString origen = QFileInfo(carpeta).absoluteFilePath();
    QDirIterator it(origen, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString archivo = it.next();
        const QString relativo = QDir(origen).relativeFilePath(archivo);
        if (relativo.compare(kNombreBase, Qt::CaseInsensitive) == 0)
            continue;
        QDir().mkpath(QFileInfo(destino + '/' + relativo).path());
        if (!QFile::copy(archivo, destino + '/' + relativo))
            throw std::runtime_error("no se pudo copiar " + archivo.toStdString());
    }
}

// Every working year of the database moves by the difference to today's, through negative
// years so that no key meets another on the way: its login meets a working day's data (without
// them, its first activation offers to copy last year's sections).
void moverAnios(const QString& ruta)
{
    auto base = db::Database::open(ruta, ";uid=admin;PWD=" + retornarClaveBase());
    db::Transaction cambio(*base);
    const int desplazamiento = QDate::currentDate().year() - kAnioGenerado;
    QStringList tablas;
    for (db::Recordset r = base->openRecordset("SELECT name FROM sqlite_master AS m WHERE type = 'table' AND EXISTS"
                                               " (SELECT * FROM pragma_table_info(m.name) WHERE name = 'ANIO_LECTIVO')");
         !r.eof(); r.moveNext())
        tablas << db::quoteIdentifier(r.value("name").toString());
    for (const QString& tabla : tablas) {
        base->execute("UPDATE " + tabla + " SET ANIO_LECTIVO = -(ANIO_LECTIVO + ?) WHERE ANIO_LECTIVO > 0", {desplazamiento});
        base->execute("UPDATE " + tabla + " SET ANIO_LECTIVO = -ANIO_LECTIVO WHERE ANIO_LECTIVO < 0");
    }
    cambio.commit();
}

}  // namespace

bool ProgramaReal::disponible()
{
    for (const char* herramienta : {"Xvfb", "xev", "xdotool", "stdbuf"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(herramienta)).isEmpty())
            return false;
    return true;
}

ProgramaReal::ProgramaReal(const QString& carpetaPrograma, const QString& rutaBase)
{
    if (!disponible())
        throw std::runtime_error("faltan Xvfb, xev, xdotool o stdbuf");
    copiarCarpeta(carpetaPrograma, carpeta_.path());
    QFile::setPermissions(carpeta_.filePath("Vantora50"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!QFile::copy(rutaBase, this->rutaBase()))
        throw std::runtime_error("no se pudo copiar la base");
    moverAnios(this->rutaBase());

    // -noreset: a server that resets when its last client leaves refuses whoever connects meanwhile.
    // RENDIMIENTO_PANTALLA=:<n> gives the display; else the server takes the first free one.
    const QString pantalla = qEnvironmentVariable("RENDIMIENTO_PANTALLA");
    const QStringList comun{"-noreset", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"};
    servidor_.start(QStringLiteral("Xvfb"), (pantalla.isEmpty() ? QStringList{"-displayfd", "1"} : QStringList{pantalla}) + comun);
    entorno_ = QProcessEnvironment::systemEnvironment();
    if (pantalla.isEmpty()) {
        if (!servidor_.waitForReadyRead(10000))
            throw std::runtime_error("Xvfb no arrancó");
        entorno_.insert("DISPLAY", ":" + QString::fromLatin1(servidor_.readLine()).trimmed());
    } else {
        entorno_.insert("DISPLAY", pantalla);
        servidor_.waitForStarted();
        // Ready once a client can connect to it.
        for (int i = 0; i < 100; ++i) {
            QProcess prueba;
            prueba.setProcessEnvironment(entorno_);
            prueba.start(QStringLiteral("xdotool"), {"getdisplaygeometry"});
            prueba.waitForFinished();
            if (prueba.exitCode() == 0 && prueba.exitStatus() == QProcess::NormalExit)
                break;
            if (servidor_.state() != QProcess::Running)
                throw std::runtime_error("Xvfb no arrancó en " + pantalla.toStdString());
            QThread::msleep(100);
        }
    }
    entorno_.insert("QT_QPA_PLATFORM", "xcb");
    entorno_.insert("XDG_RUNTIME_DIR", carpeta_.path());
    // The root window's map events, one line each as they come: a window is waited for on
    // them, without looking at the display again and again.
    eventos_.setProcessEnvironment(entorno_);
    eventos_.start(QStringLiteral("stdbuf"), {"-oL", "xev", "-root", "-event", "substructure"});
    if (!eventos_.waitForStarted())
        throw std::runtime_error("xev no arrancó");
    QThread::msleep(300);  // xev has chosen the root window's events before a program maps one
}

ProgramaReal::~ProgramaReal()
{
    terminar();
    for (QProcess* proceso : {&eventos_, &servidor_}) {
        proceso->kill();
        proceso->waitForFinished();
    }
}

QString ProgramaReal::rutaBase() const
{
    return carpeta_.filePath(kNombreBase);
}

qint64 ProgramaReal::pid() const
{
    return vantora_ ? vantora_->processId() : 0;
}

bool ProgramaReal::iniciar()
{
    terminar();
    seguirVentanas();
    pila_.clear();
    hilosVistos_.clear();
    vantora_ = std::make_unique<QProcess>();
    vantora_->setProcessEnvironment(entorno_);
    vantora_->setWorkingDirectory(carpeta_.path());
    vantora_->start(carpeta_.filePath("Vantora50"), {});
    if (!vantora_->waitForStarted())
        return false;
    const qint64 limite = ahoraNs() + 30000 * kMs;
    while (ahoraNs() < limite && vantora_->state() == QProcess::Running) {
        eventos_.waitForReadyRead(50);
        seguirVentanas();
        if (!pila_.isEmpty())
            return true;
    }
    return false;
}

void ProgramaReal::terminar()
{
    if (!vantora_)
        return;
    vantora_->kill();
    vantora_->waitForFinished();
    vantora_.reset();
}

void ProgramaReal::seguirVentanas()
{
    // xev writes two lines an event: "MapNotify event, ..." then "    event 0x.., window 0x..,
    // override NO". Menus and tooltips (override YES) are not windows the focus goes back to.
    static const QRegularExpression ventana(QStringLiteral("window (0x[0-9a-f]+), override (YES|NO)"));
    static const QRegularExpression otra(QStringLiteral("event 0x[0-9a-f]+, window (0x[0-9a-f]+)"));
    static QByteArray tipo;
    eventos_.waitForReadyRead(0);
    while (eventos_.canReadLine()) {
        const QString linea = QString::fromLatin1(eventos_.readLine());
        if (!linea.startsWith(' ')) {
            tipo = linea.section(' ', 0, 0).toLatin1();
            continue;
        }
        if (tipo == "MapNotify") {
            const auto m = ventana.match(linea);
            if (m.hasMatch() && m.captured(2) == "NO")
                pila_.append(m.captured(1));
        } else if (tipo == "UnmapNotify" || tipo == "DestroyNotify") {
            const auto m = otra.match(linea);
            if (m.hasMatch())
                pila_.removeAll(m.captured(1));
        }
        tipo.clear();
    }
}

QStringList ProgramaReal::ventanas()
{
    seguirVentanas();
    return pila_;
}

qint64 ProgramaReal::cpuNs(bool todosLosHilos)
{
    const QString carpeta = QString("/proc/%1/task").arg(pid());
    if (!todosLosHilos)
        return leer(carpeta + QString("/%1/schedstat").arg(pid())).split(' ').value(0).toLongLong();
    for (const QString& hilo : QDir(carpeta).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QByteArray estado = leer(carpeta + '/' + hilo + "/schedstat");
        if (!estado.isEmpty())
            hilosVistos_[hilo] = estado.split(' ').value(0).toLongLong();
    }
    qint64 suma = 0;
    for (const qint64 tiempo : std::as_const(hilosVistos_))
        suma += tiempo;
    return suma;
}

// Idle is what the person waits for: every thread of the program (the window's, the engine's
// and paint workers, a check left to another thread) is blocked, the window's in its event loop
// with nothing pending. Seen from outside: no thread has run for 100 ms, and none is waiting for
// a processor (on a busy machine a thread that has work may not be running). The work ended the
// last time one of them was seen to run; the 100 ms of watching are not the program's. The
// threads' times are read every 2 ms, and their states only at the end: the reading is light
// beside the program's work.
ProgramaReal::Tramo ProgramaReal::esperarReposo(qint64 desdeNs, bool todosLosHilos, const std::function<bool()>& listo)
{
    const qint64 inicio = ahoraNs();
    if (desdeNs == 0)
        desdeNs = inicio;
    const qint64 cpuInicio = cpuNs(todosLosHilos);
    qint64 anterior = cpuInicio;
    qint64 ultimo = desdeNs;
    for (;;) {
        QThread::usleep(2000);
        const qint64 ahora = ahoraNs();
        if (ahora - inicio > kLimiteNs)
            throw std::runtime_error("el programa no quedó en reposo");
        if (!vantora_ || vantora_->state() != QProcess::Running)
            throw std::runtime_error("el programa terminó");
        const qint64 cpu = cpuNs(todosLosHilos);
        if (cpu - anterior >= kTrabajoNs) {
            anterior = cpu;
            ultimo = ahora;
        }
        if (ahora - ultimo < kReposoNs || (listo && !listo()))
            continue;
        bool esperando = false;
        const QString carpeta = QString("/proc/%1/task").arg(pid());
        const QStringList hilos = todosLosHilos ? QDir(carpeta).entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                                                : QStringList{QString::number(pid())};
        for (const QString& hilo : hilos) {
            const QByteArray stat = leer(carpeta + '/' + hilo + "/stat");
            esperando |= stat.mid(stat.lastIndexOf(')') + 2, 1) == "R";
        }
        if (!esperando)
            break;
        ultimo = ahora;
    }
    seguirVentanas();
    return {(ultimo - desdeNs) / 1e6, (cpuNs(todosLosHilos) - cpuInicio) / 1e6};
}

void ProgramaReal::xdotool(const QStringList& argumentos)
{
    QProcess orden;
    orden.setProcessEnvironment(entorno_);
    orden.start(QStringLiteral("xdotool"), argumentos);
    orden.waitForStarted();
    // Its keys are in the server once it has ended.
    esperarReposo(0, true, [&] { return orden.state() == QProcess::NotRunning || orden.waitForFinished(0); });
}

void ProgramaReal::enfocar()
{
    seguirVentanas();
    if (!pila_.isEmpty())
        xdotool({"windowfocus", "--sync", pila_.last()});
}

ProgramaReal::Tramo ProgramaReal::tecla(const QString& nombre, Efecto efecto)
{
    // xdotool is started ahead, connects to the server and waits for its command on its input:
    // its own start is not the program's time.
    QProcess envio;
    envio.setProcessEnvironment(entorno_);
    envio.start(QStringLiteral("xdotool"), {"-"});
    envio.waitForStarted();
    const qint64 arranque = ahoraNs();
    esperarReposo();
    const qint64 resto = 200 * kMs - (ahoraNs() - arranque);
    if (resto > 0)
        QThread::usleep(resto / 1000);
    const QStringList antes = ventanas();
    const qint64 cpuAntes = cpuNs();
    const qint64 desde = ahoraNs();
    envio.write("key " + nombre.toLatin1() + "\n");
    envio.waitForBytesWritten(1000);
    envio.closeWriteChannel();
    const auto hecho = [&] {
        seguirVentanas();
        if (efecto == Efecto::ventanaNueva)
            return std::any_of(pila_.begin(), pila_.end(), [&](const QString& v) { return !antes.contains(v); });
        return !antes.isEmpty() && !pila_.contains(antes.last());
    };
    const auto listo = [&] {
        if (hecho())
            return true;
        if (ahoraNs() - desde > 30000 * kMs)
            throw std::runtime_error("la tecla " + nombre.toStdString() +
                                     (efecto == Efecto::ventanaNueva ? " no abrió ninguna ventana" : " no cerró la ventana"));
        return false;
    };
    Tramo tramo = esperarReposo(desde, true, listo);
    tramo.cpuMs = (cpuNs() - cpuAntes) / 1e6;
    envio.waitForFinished();
    return tramo;
}
