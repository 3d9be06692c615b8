// Times the program's daily operations on a database made by generar_escuela and prints a
// table; also writes the figures as JSON. Built with the tests, not shipped in the program folder.
//
//   rendimiento <program folder> <generated database> <json file> [reference json file]
//
// With a reference (the figures of a run on 5,000 students), each line also gives its growth:
// its median over the reference's. The benchmark keeps its settings in a folder of its own.

#include "GeneradorEscuela.h"
#include "Medicion.h"
#include "OperacionesDiarias.h"
#include "ProgramaReal.h"
#include "ServicioBanco.h"
#include "VentanasReales.h"

#include "data/Contexto.h"
#include "data/Mdb.h"
#include "data/mod_Variables.h"
#include "platform/db/Database.h"
#include "platform/db/Sql.h"
#include "platform/shell/DesktopOpener.h"
#include "platform/shell/FreedMemory.h"
#include "platform/ui/PaintThreads.h"
#include "session/RegistroVentanas.h"
#include "support/CarpetasPropias.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <optional>
#include <stdexcept>
#include <sys/resource.h>
#include <utility>

namespace {

constexpr short kAnio = 2024;
// Fresh sessions of the real program for each window line: their medians are its figures
// (RENDIMIENTO_SESIONES=<n> sets another number, for profiling).
constexpr int kSesionesVentanas = 5;
const QString kNombreBase = QStringLiteral("Base de Datos1.mdb");

// From starting the real program on the generated database to its login window on a real X
// server, once on a file it checked when it last closed it and once on a changed file, which
// pays the integrity check.
QList<Medida> medirInicio(ProgramaReal& programa, const std::function<void()>& sellar, const QString& ajustes)
{
    enum class Hasta { ventana, ventanaEnReposo, programaEnReposo };
    // From its start to its window mapped; then on until the window's thread, or the whole
    // program, is idle (the watching that tells it is not the program's time). Its CPU time is
    // read before it goes.
    const auto iniciar = [&](Hasta hasta) {
        if (!programa.iniciar())
            throw std::runtime_error("la ventana de ingreso no apareció");
        if (hasta != Hasta::ventana) {
            QElapsedTimer espera;
            espera.start();
            const ProgramaReal::Tramo tramo = programa.esperarReposo(0, hasta == Hasta::programaEnReposo);
            descontarDelReloj(espera.nsecsElapsed() / 1e6 - tramo.paredMs);
        }
        cpuOtrosProcesosMs += programa.cpuNs() / 1e6;
        programa.terminar();
    };
    const auto sinSello = [&] { QSettings(ajustes, QSettings::IniFormat).remove("base/verificada"); };
    return {
        medir({"inicio: programa nuevo hasta la ventana de ingreso", [&] { iniciar(Hasta::ventana); }, {}, sellar, 5}),
        // The check reads every page of the file: every school's.
        medir(Operacion{"inicio: con la verificación de un archivo cambiado", [&] { iniciar(Hasta::ventana); }, {},
                        sinSello, 5}
                  .deTodoElArchivo()),
        medir(Operacion{"inicio: con la verificación de un archivo cambiado, hasta la ventana en reposo",
                        [&] { iniciar(Hasta::ventanaEnReposo); }, {}, sinSello, 5}
                  .deTodoElArchivo()),
        medir(Operacion{"inicio: con la verificación de un archivo cambiado, hasta el programa en reposo",
                        [&] { iniciar(Hasta::programaEnReposo); }, {}, sinSello, 5}
                  .deTodoElArchivo()),
    };
}

// The event loop left to wait, as the program's between two operations.
void esperarComoElPrograma()
{
    QEventLoop espera;
    QTimer::singleShot(400, &espera, &QEventLoop::quit);
    espera.exec();
}

// The resident peak so far, in MB: before the lines reset it.
double memoriaPicoMb()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss / 1024.0;
}

QJsonValue numeroONulo(const std::optional<double>& valor)
{
    return valor ? QJsonValue(*valor) : QJsonValue();
}

}  // namespace

// The offscreen platform says at every window that it cannot pass size hints on: nothing to
// report here.
QtMessageHandler manejadorAnterior = nullptr;

void filtrarMensajes(QtMsgType tipo, const QMessageLogContext& contexto, const QString& mensaje)
{
    if (!mensaje.contains(QLatin1String("propagateSizeHints")))
        manejadorAnterior(tipo, contexto, mensaje);
}

int main(int argc, char** argv)
{
    // Home, settings and the other folders of its own, for the program it starts too: the user's
    // are not touched.
    const CarpetasPropias carpetas;
    if (!carpetas.valida()) {
        std::fprintf(stderr, "no se pudieron crear las carpetas propias del banco de pruebas\n");
        return 1;
    }
    const QString ajustes = qEnvironmentVariable("XDG_CONFIG_HOME") + "/Vantora/Vantora50.ini";
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");  // the start-up run gets its own X server
    QApplication app(argc, argv);
    manejadorAnterior = qInstallMessageHandler(filtrarMensajes);
    if (argc < 4) {
        std::fprintf(stderr, "uso: rendimiento <carpeta del programa> <base generada> <archivo json>\n");
        return 2;
    }
    const QString carpetaPrograma = QString::fromLocal8Bit(argv[1]);
    const QString baseGenerada = QString::fromLocal8Bit(argv[2]);
    const QString archivoJson = QString::fromLocal8Bit(argv[3]);

    // A program folder of the benchmark's own: the generated database and the templates.
    QTemporaryDir trabajo;
    contexto().carpetaProgramaFija = trabajo.path();
    for (const QString& carpeta : {QStringLiteral("Rpts"), QStringLiteral("VAZIzoZ")}) {
        QDir().mkpath(trabajo.filePath(carpeta));
        for (const QString& plantilla : QDir(carpetaPrograma + '/' + carpeta).entryList(QDir::Files))
            QFile::copy(carpetaPrograma + '/' + carpeta + '/' + plantilla, trabajo.filePath(carpeta + '/' + plantilla));
    }
    const QString rutaBase = trabajo.filePath(kNombreBase);
    QFile::copy(carpetaPrograma + "/bdUpdate.mdb", trabajo.filePath("bdUpdate.mdb"));  // for the upgrade
    if (!QFile::copy(baseGenerada, rutaBase)) {
        std::fprintf(stderr, "no se pudo copiar %s\n", argv[2]);
        return 1;
    }
    // Every student of the large school has an inscription in the working year.
    int alumnos = 0;
    int escuelas = 1;
    try {
        auto base = db::Database::open(rutaBase, ";uid=admin;PWD=" + retornarClaveBase());
        alumnos = base->scalar("SELECT count(DISTINCT NRO_DOC) FROM INSCRIPCIONES WHERE CLAVE = ?"
                               " AND ANIO_LECTIVO = ?",
                               {kClaveEscuelaGrande, kAnio})
                      .toInt();
        // A file of several schools of the same size (all of them but the two small ones).
        escuelas = base->scalar("SELECT count(*) FROM (SELECT CLAVE FROM INSCRIPCIONES WHERE ANIO_LECTIVO = ?"
                                " GROUP BY CLAVE HAVING count(DISTINCT NRO_DOC) >= ?)",
                                {kAnio, alumnos})
                       .toInt();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }

    // RENDIMIENTO_SOLO=<texto> times only the operations whose name holds it (after the login),
    // for profiling one of them; one that starts with "inicio" also times the real program's start,
    // and "ventana real" its windows.
    const QString solo = qEnvironmentVariable("RENDIMIENTO_SOLO");
    QList<Medida> medidas;
    // The real program on a copy of the school as generated, on an X server of its own: nothing
    // when Xvfb or the tools that drive it are not installed.
    std::unique_ptr<ProgramaReal> programa;
    if (ProgramaReal::disponible() && (solo.isEmpty() || solo.startsWith("inicio") || solo.startsWith("ventana real"))) {
        try {
            programa = std::make_unique<ProgramaReal>(carpetaPrograma, rutaBase);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "programa real: %s\n", e.what());
        }
    }
    // Killed, the program leaves no stamp: the one of a clean close is written here.
    const auto sellar = [&] {
        QSettings(ajustes, QSettings::IniFormat).setValue("base/verificada", db::Database::fileStamp(programa->rutaBase()));
    };
    if (programa && (solo.isEmpty() || solo.startsWith("inicio")))
        medidas.append(medirInicio(*programa, sellar, ajustes));
    // Each line resets the peak: the whole run's is the largest of theirs and of what came before.
    double memoriaTotal = memoriaPicoMb();

    shell::returnFreedMemoryWhenIdle();
    ui::paintFillsOnOneWorker();
    registrarVentanas();
    fijarHoy(QDate(kAnio, 5, 15));
    asignarAnioLectivo(kAnio);
    ServicioBanco dialogos(trabajo.filePath("reporte.pdf"));
    ui::DialogService::setInstance(&dialogos);
    // A spreadsheet written is not opened.
    shell::setDocumentOpener([](const QUrl&) { return true; });
    try {
        QList<Operacion> operaciones = operacionesDiarias();
        TrazaSentencias traza;
        esperarComoElPrograma();
        for (const Operacion& operacion : operaciones) {
            if (!solo.isEmpty() && !operacion.nombre.contains(solo) && !operacion.nombre.startsWith("inicio"))
                continue;
            Operacion seguida = operacion;
            seguida.ejecutar = [&traza, ejecutar = operacion.ejecutar] {
                traza.seguir();
                ejecutar();
                traza.pausar();
            };
            MedidorMemoria memoria;
            dialogos.tomarErrores();
            medidas.append(medir(seguida, &memoria));
            medidas.last().memoria = memoria.terminar();
            medidas.last().pasos = traza.pasosPorCorrida(operacion.repeticiones + 1);
            if (operacion.terminar)
                operacion.terminar();
            // The pause between two clicks: the program gives the freed heap back while it waits.
            esperarComoElPrograma();
            anotarReposo(*medidas.last().memoria);
            traza.informar(operacion.nombre, operacion.repeticiones + 1);
            if (const QStringList errores = dialogos.tomarErrores(); !errores.isEmpty())
                medidas.last().error = errores.first();
            for (const QString& mensaje : dialogos.tomarMensajes())
                std::fprintf(stderr, "%s: %s\n", qPrintable(operacion.nombre), qPrintable(mensaje));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    // The windows as a person meets them, in the real program: the row of the largest section is
    // read from the list in this process first.
    if (programa && (solo.isEmpty() || solo.startsWith("ventana real"))) {
        try {
            medidas.append(medirVentanasReales(*programa, sellar, filaSeccionMayor(),
                                                qEnvironmentVariableIntValue("RENDIMIENTO_SESIONES") > 0
                                                    ? qEnvironmentVariableIntValue("RENDIMIENTO_SESIONES")
                                                    : kSesionesVentanas));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "ventanas reales: %s\n", e.what());
        }
        programa.reset();
    }

    // The medians of the reference run, by operation.
    QHash<QString, double> referencia, referenciaPared, referenciaPasos;
    int alumnosReferencia = 0;
    if (argc > 4) {
        QFile archivo(QString::fromLocal8Bit(argv[4]));
        if (archivo.open(QIODevice::ReadOnly)) {
            const QJsonObject json = QJsonDocument::fromJson(archivo.readAll()).object();
            alumnosReferencia = json.value("alumnos").toInt();
            for (const QJsonValue& o : json.value("operaciones").toArray())
            {
                referencia.insert(o["nombre"].toString(), o["cpu_ms"].toDouble());
                referenciaPared.insert(o["nombre"].toString(), o["mediana_ms"].toDouble());
                if (o["pasos_vm"].isDouble())
                    referenciaPasos.insert(o["nombre"].toString(), o["pasos_vm"].toDouble());
            }
        }
    }
    // The ratio to the floor is of CPU times (user + system): on a shared machine the wall clock
    // also counts the others' work. The growth is given both ways, CPU and wall, and a line passes
    // its limit when either does. Against a run of one school, a file of several gives each line's
    // cost over it (at most 1.2); a larger school its growth (at most 4.5 for four times the
    // students, 2.3 for twice as many).
    const bool variasEscuelas = escuelas > 1;
    const double limite = variasEscuelas                                                   ? 1.2
                          : alumnosReferencia > 0 && alumnos <= 2.5 * alumnosReferencia ? 2.3
                                                                                           : 4.5;
    std::printf("%-62s %10s %10s %10s %10s %10s %10s %7s %7s %7s %6s %9s %8s %8s %8s %8s %8s %8s %6s %7s %9s %8s\n", "operación",
                "primera ms", "mediana ms", "peor ms", "cpu ms", "piso ms", "piso cpu", "razón",
                variasEscuelas ? "÷1 cpu" : "crece", variasEscuelas ? "÷1 pared" : "pared", "sent.", "resid. MB", "anón. MB", "bases MB", "motor MB",
                "antes MB", "después", "anón. d.", "carga", "ref. ms", "pasos M", "crece p.");
    QJsonArray operaciones;
    const auto cifra = [](const std::optional<double>& valor, int decimales) {
        return valor ? QString::number(*valor, 'f', decimales) : QStringLiteral("-");
    };
    QStringList pasados, todoElArchivo, pisoMayor, fallidas;
    // The largest of each peak over the run, with its line.
    struct Mayor {
        double mb = 0;
        QString linea;
        void ver(double valor, const QString& nombre)
        {
            if (valor > mb)
                *this = {valor, nombre};
        }
    } residente{memoriaTotal, QStringLiteral("antes de las líneas")}, anonima, archivos,
        bases{0, QStringLiteral("ninguna línea mapea una base")};
    for (const Medida& m : medidas) {
        // A line that ended in an error message did not do its work: its times are not given.
        if (!m.error.isEmpty()) {
            std::printf("%-62s falló: %s\n", qPrintable(m.nombre), qPrintable(m.error));
            fallidas << m.nombre;
            operaciones.append(QJsonObject{{"nombre", m.nombre}, {"error", m.error}, {"primera_ms", QJsonValue()},
                                           {"mediana_ms", QJsonValue()}, {"peor_ms", QJsonValue()},
                                           {"cpu_ms", QJsonValue()}, {"piso_ms", QJsonValue()},
                                           {"piso_cpu_ms", QJsonValue()}, {"carga", m.carga},
                                           {"todo_el_archivo", m.todoElArchivo}});
            continue;
        }
        std::optional<double> razon;
        if (m.pisoCpu && *m.pisoCpu > 0)
            razon = m.cpu / m.pisoCpu.value();
        std::optional<double> crecimiento, crecimientoPared;
        if (referencia.value(m.nombre) > 0)
            crecimiento = m.cpu / referencia.value(m.nombre);
        if (referenciaPared.value(m.nombre) > 0)
            crecimientoPared = m.mediana / referenciaPared.value(m.nombre);
        // Where both runs counted the engine's steps, the growth is judged on them: the machine's
        // load moves the times, not the steps.
        std::optional<double> crecimientoPasos;
        if (m.pasos && referenciaPasos.value(m.nombre) > 0)
            crecimientoPasos = *m.pasos / referenciaPasos.value(m.nombre);
        if (crecimientoPasos ? *crecimientoPasos > limite
                             : (crecimiento && *crecimiento > limite) || (crecimientoPared && *crecimientoPared > limite))
            (variasEscuelas && m.todoElArchivo ? todoElArchivo : pasados)
                << QString("%1 (cpu %2, pared %3, pasos %4)")
                       .arg(m.nombre, QString::number(crecimiento.value_or(0), 'f', 2),
                            QString::number(crecimientoPared.value_or(0), 'f', 2), cifra(crecimientoPasos, 2));
        const auto mb = [&](double MemoriaLinea::*campo) {
            return m.memoria ? std::optional<double>((*m.memoria).*campo) : std::nullopt;
        };
        // A floor that costs more than its line is no floor: it is said so below the table.
        if (m.pisoCpu && *m.pisoCpu > m.cpu)
            pisoMayor << QString("%1 (cpu %2 ms, piso %3 ms)")
                             .arg(m.nombre, QString::number(m.cpu, 'f', 1), QString::number(*m.pisoCpu, 'f', 1));
        std::printf("%-62s %10.1f %10.1f %10.1f %10.1f %10s %10s %7s %7s %7s %6d %9s %8s %8s %8s %8s %8s %8s %6.2f %7s %9s %8s\n",
                    qPrintable(m.nombre),
                    m.primera, m.mediana, m.peor, m.cpu, qPrintable(cifra(m.piso, 1)), qPrintable(cifra(m.pisoCpu, 1)),
                    qPrintable(cifra(razon, 1)), qPrintable(cifra(crecimiento, 2)),
                    qPrintable(cifra(crecimientoPared, 2)), m.sentencias,
                    qPrintable(cifra(mb(&MemoriaLinea::picoMb), 0)), qPrintable(cifra(mb(&MemoriaLinea::anonimoMb), 0)),
                    qPrintable(cifra(mb(&MemoriaLinea::basesMb), 0)), qPrintable(cifra(mb(&MemoriaLinea::motorMb), 0)),
                    qPrintable(cifra(mb(&MemoriaLinea::inicioMb), 0)), qPrintable(cifra(mb(&MemoriaLinea::despuesMb), 0)),
                    qPrintable(cifra(mb(&MemoriaLinea::anonimoDespuesMb), 0)), m.carga,
                    qPrintable(cifra(m.referencia > 0 ? std::optional<double>(m.referencia) : std::nullopt, 1)),
                    qPrintable(cifra(m.pasos ? std::optional<double>(*m.pasos / 1e6) : std::nullopt, 3)),
                    qPrintable(cifra(crecimientoPasos, 2)));
        if (m.memoria) {
            residente.ver(m.memoria->picoMb, m.nombre);
            anonima.ver(m.memoria->anonimoMb, m.nombre);
            archivos.ver(m.memoria->archivosMb, m.nombre);
            bases.ver(m.memoria->basesMb, m.nombre);
        }
        operaciones.append(QJsonObject{{"nombre", m.nombre}, {"primera_ms", m.primera}, {"mediana_ms", m.mediana},
                                       {"peor_ms", m.peor}, {"cpu_ms", m.cpu}, {"piso_ms", numeroONulo(m.piso)},
                                       {"piso_cpu_ms", numeroONulo(m.pisoCpu)}, {"razon", numeroONulo(razon)},
                                       {variasEscuelas ? "razon_una_escuela" : "crecimiento", numeroONulo(crecimiento)},
                                       {variasEscuelas ? "razon_una_escuela_pared" : "crecimiento_pared",
                                        numeroONulo(crecimientoPared)},
                                       {"todo_el_archivo", m.todoElArchivo},
                                       {"carga", m.carga},
                                       {"referencia_maquina_ms", m.referencia > 0 ? QJsonValue(m.referencia) : QJsonValue()},
                                       {"piso_mayor_que_la_linea", m.pisoCpu.has_value() && *m.pisoCpu > m.cpu},
                                       {"pasos_vm", numeroONulo(m.pasos)},
                                       {"crecimiento_pasos", numeroONulo(crecimientoPasos)},
                                       {"sentencias_piso", m.sentencias},
                                       {"memoria_residente_pico_mb", numeroONulo(mb(&MemoriaLinea::picoMb))},
                                       {"memoria_anonima_pico_mb", numeroONulo(mb(&MemoriaLinea::anonimoMb))},
                                       {"memoria_archivos_pico_mb", numeroONulo(mb(&MemoriaLinea::archivosMb))},
                                       {"memoria_bases_mapeadas_pico_mb", numeroONulo(mb(&MemoriaLinea::basesMb))},
                                       {"memoria_motor_pico_mb", numeroONulo(mb(&MemoriaLinea::motorMb))},
                                       {"memoria_residente_antes_mb", numeroONulo(mb(&MemoriaLinea::inicioMb))},
                                       {"memoria_residente_despues_mb", numeroONulo(mb(&MemoriaLinea::despuesMb))},
                                       {"memoria_anonima_despues_mb",
                                        numeroONulo(mb(&MemoriaLinea::anonimoDespuesMb))}});
    }
    // What each memory column counts, in the printed summary and in the JSON.
    const QJsonObject leyenda{
        {"memoria_residente_pico_mb",
         "pico residente del proceso en la línea (VmHWM, lo que ve quien mira el proceso): anónima más archivos"},
        {"memoria_anonima_pico_mb", "pico de las páginas residentes sin archivo (montón y pilas), muestreado cada 2 ms"},
        {"memoria_archivos_pico_mb",
         "pico de las páginas residentes de archivos, muestreado cada 2 ms: bibliotecas y bases mapeadas"},
        {"memoria_bases_mapeadas_pico_mb",
         "parte de ese pico que son páginas de las bases que el motor mapea: el pico de archivos menos las "
         "bibliotecas residentes al terminar la línea"},
        {"memoria_motor_pico_mb", "pico del montón propio del motor (cachés de páginas, ordenamientos, tablas "
                                  "temporales), parte de la anónima"},
        {"memoria_residente_antes_mb", "memoria residente al empezar la línea: lo que dejaron las anteriores"},
        {"memoria_residente_despues_mb", "memoria residente al terminar la línea, tras la espera entre dos clics: lo "
                                         "que la línea deja a las siguientes"},
        {"memoria_anonima_despues_mb", "la parte anónima (montón y pilas) de esa memoria en reposo"},
        {"pasos_vm", "pasos de la máquina virtual del motor por corrida en la conexión del programa (pasos M: "
                     "millones): el trabajo del motor, que la carga de la máquina no mueve; el crecimiento se juzga "
                     "con ellos donde ambas corridas los tienen"},
        {"referencia_maquina_ms", "ms de CPU de un trabajo fijo (ordenar 400.000 números) al terminar la línea: la "
                                  "velocidad de la máquina en ese momento, mayor cuando otros la ocupan"},
    };
    std::printf("memoria, pico de cada línea en MB: resid. = %s; anón. = %s; bases = %s; motor = %s; antes = %s; "
                "después = %s; anón. d. = %s\n",
                qPrintable(leyenda["memoria_residente_pico_mb"].toString()),
                qPrintable(leyenda["memoria_anonima_pico_mb"].toString()),
                qPrintable(leyenda["memoria_bases_mapeadas_pico_mb"].toString()),
                qPrintable(leyenda["memoria_motor_pico_mb"].toString()),
                qPrintable(leyenda["memoria_residente_antes_mb"].toString()),
                qPrintable(leyenda["memoria_residente_despues_mb"].toString()),
                qPrintable(leyenda["memoria_anonima_despues_mb"].toString()));
    std::printf("ref. ms = %s\n", qPrintable(leyenda["referencia_maquina_ms"].toString()));
    std::printf("pasos M = %s\n", qPrintable(leyenda["pasos_vm"].toString()));
    std::printf("memoria pico de la corrida: residente %.0f MB (%s); anónima %.0f MB (%s); archivos %.0f MB (%s); "
                "bases mapeadas %.0f MB (%s)\n",
                residente.mb, qPrintable(residente.linea), anonima.mb, qPrintable(anonima.linea), archivos.mb,
                qPrintable(archivos.linea), bases.mb, qPrintable(bases.linea));
    if (!pasados.isEmpty())
        std::printf("%s %.1f: %s\n", variasEscuelas ? "sobre una escuela, más de" : "crecen más de", limite,
                    qPrintable(pasados.join("; ")));
    if (!fallidas.isEmpty())
        std::printf("fallaron (un mensaje de error; sin cifras): %s\n", qPrintable(fallidas.join("; ")));
    if (!pisoMayor.isEmpty())
        std::printf("el piso cuesta más que la línea (no es un piso): %s\n", qPrintable(pisoMayor.join("; ")));
    if (!todoElArchivo.isEmpty())
        std::printf("de todo el archivo (trabajan sobre todas sus escuelas, crecen con él), más de %.1f: %s\n", limite,
                    qPrintable(todoElArchivo.join("; ")));
    // Times depend on what else the machine is doing.
    QFile archivoCarga("/proc/loadavg");
    QString carga;
    if (archivoCarga.open(QIODevice::ReadOnly))
        carga = QString::fromLatin1(archivoCarga.readLine()).trimmed();
    std::printf("carga de la máquina: %s\n", qPrintable(carga));
    QFile salida(archivoJson);
    if (!salida.open(QIODevice::WriteOnly))
        return 1;
    salida.write(QJsonDocument(QJsonObject{{"alumnos", alumnos},
                                           {"escuelas", escuelas},
                                           {"memoria_residente_pico_mb", residente.mb},
                                           {"memoria_residente_pico_linea", residente.linea},
                                           {"memoria_anonima_pico_mb", anonima.mb},
                                           {"memoria_anonima_pico_linea", anonima.linea},
                                           {"memoria_archivos_pico_mb", archivos.mb},
                                           {"memoria_archivos_pico_linea", archivos.linea},
                                           {"memoria_bases_mapeadas_pico_mb", bases.mb},
                                           {"memoria_bases_mapeadas_pico_linea", bases.linea},
                                           {"memoria_leyenda", leyenda},
                                           {"carga", carga},
                                           {"operaciones", operaciones}})
                     .toJson());
    return 0;
}
