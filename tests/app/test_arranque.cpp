#include "core/VersionPrograma.h"
#include "data/CreacionBase.h"
#include "data/Mdb.h"
#include "platform/db/DbError.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <functional>
#include <stdexcept>
#include <sys/stat.h>

namespace {

// The real program in a program folder of its own, under a virtual X server.
class ProgramaReal {
public:
    ~ProgramaReal()
    {
        vantora_.kill();
        vantora_.waitForFinished();
        // Asked to end, the server removes its lock and socket: the next server starts clean.
        servidor_.terminate();
        if (!servidor_.waitForFinished(5000)) {
            servidor_.kill();
            servidor_.waitForFinished();
        }
    }

    // False when the machine lacks the X tools; the caller skips.
    bool preparar()
    {
        const QString xvfb = QStandardPaths::findExecutable("Xvfb");
        xwininfo_ = QStandardPaths::findExecutable("xwininfo");
        if (xvfb.isEmpty() || xwininfo_.isEmpty())
            return false;
        if (!QFile::copy(QString(VANTORA_PROGRAMA_DIR) + "/Vantora50", carpeta_.filePath("Vantora50")))
            throw std::runtime_error("no se pudo copiar el programa a " + carpeta_.path().toStdString());
        QFile::setPermissions(carpeta_.filePath("Vantora50"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // -noreset: each xwininfo below is the server's only client while the program starts, and
        // a server that resets when its last client leaves refuses whoever connects meanwhile.
        servidor_.start(xvfb, {"-displayfd", "1", "-noreset", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
        if (!servidor_.waitForReadyRead(10000))
            return false;
        pantalla_ = ":" + QString::fromLatin1(servidor_.readLine()).trimmed();
        return true;
    }

    QString ruta(const QString& nombre) const { return carpeta_.filePath(nombre); }

    void iniciar()
    {
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert("DISPLAY", pantalla_);
        entorno.insert("QT_QPA_PLATFORM", "xcb");
        entorno.insert("XDG_RUNTIME_DIR", carpeta_.path());
        // Settings of its own: other tests running at the same time write the user's.
        entorno.insert("XDG_CONFIG_HOME", carpeta_.filePath("ajustes"));
        vantora_.setProcessEnvironment(entorno);
        vantora_.setWorkingDirectory(carpeta_.path());
        vantora_.start(carpeta_.filePath("Vantora50"), {});
        vantora_.waitForStarted();
    }

    // The id of the top-level window with this title, 0 when it does not show within the time.
    unsigned long esperarVentana(const QString& titulo, int milisegundos = 5000)
    {
        const QRegularExpression linea("(0x[0-9a-f]+) \"" + QRegularExpression::escape(titulo) + "\"");
        QElapsedTimer reloj;
        reloj.start();
        while (reloj.elapsed() < milisegundos) {
            QProcess ventanas;
            ventanas.start(xwininfo_, {"-display", pantalla_, "-root", "-tree"});
            ventanas.waitForFinished();
            const QRegularExpressionMatch m = linea.match(QString::fromUtf8(ventanas.readAllStandardOutput()));
            if (m.hasMatch())
                return m.captured(1).toULong(nullptr, 16);
            QThread::msleep(20);
        }
        return 0;
    }

    // Closes the window as its close box would: the X library (loaded here, so the tests do not
    // link it) sends it the window manager's "delete window" message.
    void cerrarVentana(unsigned long ventana)
    {
        struct Mensaje {
            int type;
            unsigned long serial;
            int send_event;
            void* display;
            unsigned long window, message_type;
            int format;
            long datos[5];
        };
        union Evento {
            Mensaje mensaje;
            long relleno[24];
        };
        void* x11 = dlopen("libX11.so.6", RTLD_NOW);
        ASSERT_NE(x11, nullptr);
        auto abrir = reinterpret_cast<void* (*)(const char*)>(dlsym(x11, "XOpenDisplay"));
        auto atomo = reinterpret_cast<unsigned long (*)(void*, const char*, int)>(dlsym(x11, "XInternAtom"));
        auto enviar = reinterpret_cast<int (*)(void*, unsigned long, int, long, Evento*)>(dlsym(x11, "XSendEvent"));
        auto cerrar = reinterpret_cast<int (*)(void*)>(dlsym(x11, "XCloseDisplay"));
        void* pantalla = abrir(pantalla_.toLatin1().constData());
        ASSERT_NE(pantalla, nullptr);
        Evento e{};
        e.mensaje.type = 33;  // ClientMessage
        e.mensaje.window = ventana;
        e.mensaje.message_type = atomo(pantalla, "WM_PROTOCOLS", 0);
        e.mensaje.format = 32;
        e.mensaje.datos[0] = long(atomo(pantalla, "WM_DELETE_WINDOW", 0));
        enviar(pantalla, ventana, 0, 0, &e);
        cerrar(pantalla);  // sends what is pending
        dlclose(x11);
    }

    // What to print when a window does not show: whether the program still runs, what it wrote
    // and which windows the server has.
    QString estado()
    {
        vantora_.waitForFinished(0);  // a program that has ended is seen as ended
        QString texto = vantora_.state() == QProcess::NotRunning
                            ? QString("el programa terminó (estado %1, código %2)")
                                  .arg(vantora_.exitStatus() == QProcess::NormalExit ? "normal" : "caída")
                                  .arg(vantora_.exitCode())
                            : QString("el programa sigue en marcha");
        if (vantora_.error() != QProcess::UnknownError)
            texto += " (" + vantora_.errorString() + ")";
        texto += "\nsalida: " + QString::fromUtf8(vantora_.readAllStandardOutput() + vantora_.readAllStandardError());
        QProcess ventanas;
        ventanas.start(xwininfo_, {"-display", pantalla_, "-root", "-tree"});
        ventanas.waitForFinished();
        return texto + "\nventanas:\n" + QString::fromUtf8(ventanas.readAllStandardOutput());
    }

    // The exit status once the program ends, -1 when it does not end in time.
    int esperarFin(int milisegundos = 30000)
    {
        if (!vantora_.waitForFinished(milisegundos) || vantora_.exitStatus() != QProcess::NormalExit)
            return -1;
        return vantora_.exitCode();
    }

private:
    QTemporaryDir carpeta_;
    QProcess servidor_, vantora_;
    QString xwininfo_, pantalla_;
};

}  // namespace

// The login window appears (how fast is the benchmark's job).
TEST(Arranque, LaVentanaDeInicioAparece)
{
    ProgramaReal programa;
    if (!programa.preparar())
        GTEST_SKIP() << "Xvfb o xwininfo no están instalados";
    crearBaseTrabajo(programa.ruta("Base de Datos1.mdb"), retornarClaveBase(), QString(VANTORA_FUENTES_DIR) + "/src/data");

    programa.iniciar();
    EXPECT_NE(programa.esperarVentana(tituloPrograma(), 120000), 0u)
        << "no apareció la ventana \"" << tituloPrograma().toStdString() << "\"\n" << programa.estado().toStdString();
}

// A start that ends on an error shows the box titled db::kDatabaseBoxTitle and, once it is closed,
// ends with a status other than 0. (The texts of the box are checked in-process, through the dialog seam.)
TEST(Arranque, UnArranqueFallidoTerminaConEstadoDeError)
{
    struct Caso {
        const char* nombre;
        std::function<void(const QString&)> preparar;
    } casos[] = {
        {"base faltante", [](const QString&) {}},
        {"base dañada",
         [](const QString& ruta) {
             crearBaseTrabajo(ruta, retornarClaveBase(), QString(VANTORA_FUENTES_DIR) + "/src/data");
             QFile f(ruta);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.seek(f.size() / 2);
             f.write(QByteArray(65536, '\x5A'));
         }},
    };
    for (const Caso& c : casos) {
        ProgramaReal programa;
        if (!programa.preparar())
            GTEST_SKIP() << "Xvfb o xwininfo no están instalados";
        c.preparar(programa.ruta("Base de Datos1.mdb"));
        programa.iniciar();
        // Generous: a loaded machine or the sanitizer build starts slowly.
        const unsigned long caja = programa.esperarVentana(db::kDatabaseBoxTitle, 120000);
        ASSERT_NE(caja, 0u) << c.nombre << ": no apareció la caja \"Base de datos\"\n"
                            << programa.estado().toStdString();
        EXPECT_EQ(programa.esperarVentana(tituloPrograma(), 200), 0u) << c.nombre;
        programa.cerrarVentana(caja);
        const int fin = programa.esperarFin();
        EXPECT_EQ(fin, 1) << c.nombre << ": " << programa.estado().toStdString();
    }
}

// The build keeps a working database that holds data, and leaves it (and the reference
// database) readable and writable by its owner only.
TEST(CrearBases, LasBasesQuedanSoloParaSuDueno)
{
    QTemporaryDir programa;
    const QString trabajo = programa.filePath("Base de Datos1.mdb");
    crearBaseTrabajo(trabajo, retornarClaveBase(), QString(VANTORA_FUENTES_DIR) + "/src/data");
    {
        auto base = db::Database::open(trabajo, ";uid=admin;PWD=" + retornarClaveBase());
        base->execute("INSERT INTO USUARIOS (USUARIO, PRIVILEGIO, PSW, CLAVE) VALUES ('ANA', 1, 'X', '1001PP0001')");
    }
    ::chmod(QFile::encodeName(trabajo).constData(), 0644);  // as older builds left it

    QProcess crear;
    crear.start(VANTORA_CREAR_BASES, {programa.path(), QString(VANTORA_FUENTES_DIR) + "/src/data"});
    ASSERT_TRUE(crear.waitForFinished(60000));
    ASSERT_EQ(crear.exitCode(), 0) << crear.readAllStandardError().toStdString();
    EXPECT_TRUE(crear.readAllStandardOutput().contains("Se conserva"));
    for (const QString& nombre : {QString("Base de Datos1.mdb"), QString("bdUpdate.mdb")}) {
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(programa.filePath(nombre)).constData(), &st), 0) << nombre.toStdString();
        EXPECT_EQ(st.st_mode & 0777, 0600u) << nombre.toStdString();
    }
}
