// Times the program's daily operations on a generated school and prints a table; also writes
// the figures as JSON. Built with the tests, not shipped in the program folder.
//
//   rendimiento <program folder> <data folder> <json file> [students]

#include "core/Contexto.h"
#include "core/Mod_Estado.h"
#include "data/CreacionBase.h"
#include "data/Mdb.h"
#include "data/Mod_Indicadores.h"
#include "establishment/EstablecimientoEGB.h"
#include "platform/ui/SqlModels.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <sys/resource.h>

namespace {

const QString kEscuela = "1002PP0015";
const short kAnio = 2024;
constexpr int kRepeticiones = 7;

struct Medida {
    QString nombre;
    double mediana = 0;
    double peor = 0;
};

// Runs `operacion` several times (after one unmeasured run) and keeps the median and the worst.
Medida medir(const QString& nombre, const std::function<void()>& operacion, int repeticiones = kRepeticiones)
{
    operacion();
    QList<double> tiempos;
    for (int i = 0; i < repeticiones; ++i) {
        QElapsedTimer reloj;
        reloj.start();
        operacion();
        tiempos.append(reloj.nsecsElapsed() / 1e6);
    }
    std::sort(tiempos.begin(), tiempos.end());
    return {nombre, tiempos[tiempos.size() / 2], tiempos.last()};
}

// One school's year: `alumnos` inscriptions over 200 sections, each with a closed admission and
// two open states on one day, so the current-state rebuild has ties to break.
void generarEscuela(int alumnos)
{
    db::Database& base = baseDatos();
    base.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?)"
                 " INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, ID_SECCION,"
                 " FECHA_DESDE) SELECT i, 'DNI', CAST(30000000 + i AS TEXT), ?, ?, i % 200, '2024-03-01' FROM n",
                 {alumnos, kAnio, kEscuela});
    base.execute("INSERT INTO ESTADO_INSCRIPCION (ID_INSCRIPCION, ID_ESTADO, FECHA_ESTADO_DESDE, FECHA_ESTADO_HASTA)"
                 " SELECT ID_INSCRIPCION, 51, '2024-03-01', '2024-06-01' FROM INSCRIPCIONES;"
                 "INSERT INTO ESTADO_INSCRIPCION (ID_INSCRIPCION, ID_ESTADO, FECHA_ESTADO_DESDE)"
                 " SELECT ID_INSCRIPCION, 55, '2024-06-01' FROM INSCRIPCIONES;"
                 "INSERT INTO ESTADO_INSCRIPCION (ID_INSCRIPCION, ID_ESTADO, FECHA_ESTADO_DESDE)"
                 " SELECT ID_INSCRIPCION, iif(ID_INSCRIPCION % 2, 3, 80), '2024-06-01' FROM INSCRIPCIONES;");
}

// What the indicators read besides: the students, 200 EGB sections of years of study 1 to 9 in
// the year and the one before, and the same students in that earlier year, closed.
void generarDatosIndicadores(int alumnos)
{
    db::Database& base = baseDatos();
    base.execute("INSERT INTO ALUMNO (TIPO_DOC, NRO_DOC, APELLIDOS, NOMBRES, SEXO, NACIONALIDAD)"
                 " SELECT TIPO_DOC, NRO_DOC, 'PEREZ', 'ANA', 'F', iif(ID_INSCRIPCION % 20, 'ARGENTINA', 'PARAGUAYA')"
                 " FROM INSCRIPCIONES");
    for (short anio : {short(kAnio - 1), kAnio})
        base.execute("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 199)"
                     " INSERT INTO SECCIONES (ID_SECCION, ANIO_LECTIVO, CLAVE, CT_TIPO_ED, CT_NIVEL, CT_ANO_ES,"
                     " CT_TURNO, CT_SECCION, CT_TIPO_SE, FECHA_INICIO) SELECT i, ?, ?, 1, 6, i % 9 + 1,"
                     " iif(i % 2, 'M', 'T'), CAST(i AS TEXT), 'I', '2023-03-01' FROM n",
                     {anio, kEscuela});
    base.execute("INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, ID_SECCION,"
                 " FECHA_DESDE) SELECT ID_INSCRIPCION + ?, TIPO_DOC, NRO_DOC, ?, CLAVE, ID_SECCION, '2023-03-01'"
                 " FROM INSCRIPCIONES WHERE ANIO_LECTIVO = ?",
                 {alumnos, kAnio - 1, kAnio});
    base.execute("INSERT INTO ESTADO_INSCRIPCION (ID_INSCRIPCION, ID_ESTADO, FECHA_ESTADO_DESDE)"
                 " SELECT ID_INSCRIPCION, 5, '2023-12-01' FROM INSCRIPCIONES WHERE ANIO_LECTIVO = ?",
                 {kAnio - 1});
}

// From starting the real program to its login window on a real X server; empty when Xvfb is
// not installed.
std::optional<Medida> medirInicio(const QString& carpetaPrograma, const QString& carpetaDatos)
{
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    const QString xwininfo = QStandardPaths::findExecutable("xwininfo");
    if (xvfb.isEmpty() || xwininfo.isEmpty())
        return std::nullopt;
    QTemporaryDir programa;
    QFile::copy(carpetaPrograma + "/Vantora50", programa.filePath("Vantora50"));
    QFile::setPermissions(programa.filePath("Vantora50"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    crearBaseTrabajo(programa.filePath("Base de Datos1.mdb"), retornarClaveBase(), carpetaDatos);

    QProcess servidor;
    servidor.start(xvfb, {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
    if (!servidor.waitForReadyRead(10000))
        return std::nullopt;
    const QString pantalla = ":" + QString::fromLatin1(servidor.readLine()).trimmed();
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert("DISPLAY", pantalla);
    entorno.insert("QT_QPA_PLATFORM", "xcb");
    entorno.insert("XDG_RUNTIME_DIR", programa.path());

    const Medida medida = medir("inicio: ventana de ingreso", [&] {
        QProcess vantora;
        vantora.setProcessEnvironment(entorno);
        vantora.setWorkingDirectory(programa.path());
        vantora.start(programa.filePath("Vantora50"), {});
        vantora.waitForStarted();
        QElapsedTimer limite;
        limite.start();
        bool visible = false;
        while (!visible && limite.elapsed() < 30000) {
            QProcess ventanas;
            ventanas.start(xwininfo, {"-display", pantalla, "-root", "-tree"});
            ventanas.waitForFinished();
            visible = ventanas.readAllStandardOutput().contains("\"Vantora 5.0\"");
            if (!visible)
                QThread::msleep(5);
        }
        vantora.kill();
        vantora.waitForFinished();
    }, 5);
    servidor.kill();
    servidor.waitForFinished();
    return medida;
}

long memoriaPicoMb()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss / 1024;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");  // the start-up run gets its own X server
    QApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "uso: rendimiento <carpeta del programa> <carpeta de datos> <archivo json> [alumnos]\n");
        return 2;
    }
    const QString carpetaPrograma = QString::fromLocal8Bit(argv[1]);
    const QString carpetaDatos = QString::fromLocal8Bit(argv[2]);
    const QString archivoJson = QString::fromLocal8Bit(argv[3]);
    const int alumnos = argc > 4 ? std::atoi(argv[4]) : 5000;

    QList<Medida> medidas;
    if (auto inicio = medirInicio(carpetaPrograma, carpetaDatos))
        medidas.append(*inicio);

    QTemporaryDir trabajo;
    contexto().carpetaProgramaFija = trabajo.path();
    crearBaseTrabajo(trabajo.filePath("Base de Datos1.mdb"), retornarClaveBase(), carpetaDatos);
    conectarBase();
    if (!estaBaseAbierta())
        return 1;
    generarEscuela(alumnos);

    medidas.append(medir("grilla: primera página de las inscripciones", [] {
        ui::SqlQueryModel modelo(baseDatos());
        modelo.setQuery("SELECT ID_INSCRIPCION, TIPO_DOC, NRO_DOC FROM INSCRIPCIONES ORDER BY NRO_DOC DESC");
    }));
    medidas.append(medir("estado actual: reconstrucción de la escuela y el año",
                         [] { calcularUltimosEstados(kEscuela, kAnio); }));
    generarDatosIndicadores(alumnos);
    medidas.append(medir("indicadores: cálculo del año (EGB)", [] {
        EstablecimientoEGB egb;
        generarIndicadores(kEscuela, kAnio, [&egb](const QString& c, short a) { return egb.indicadores(c, a); });
    }));
    cerrarBase();

    std::printf("%-55s %12s %12s\n", "operación", "mediana ms", "peor ms");
    QJsonArray operaciones;
    for (const Medida& m : medidas) {
        std::printf("%-55s %12.1f %12.1f\n", qPrintable(m.nombre), m.mediana, m.peor);
        operaciones.append(QJsonObject{{"nombre", m.nombre}, {"mediana_ms", m.mediana}, {"peor_ms", m.peor},
                                       {"piso_ms", QJsonValue()}, {"razon", QJsonValue()}});
    }
    const long memoria = memoriaPicoMb();
    std::printf("memoria pico: %ld MB\n", memoria);
    QFile salida(archivoJson);
    if (!salida.open(QIODevice::WriteOnly))
        return 1;
    salida.write(QJsonDocument(QJsonObject{{"alumnos", alumnos}, {"memoria_pico_mb", qint64(memoria)},
                                           {"operaciones", operaciones}})
                     .toJson());
    return 0;
}
