#include "OperacionesDiarias.h"

#include "ConversionMdb.h"
#include "GeneradorEscuela.h"
#include "ServicioBanco.h"
#include "VersionesAnteriores.h"

#include "abridores/AbridoresSecciones.h"
#include "audit/EjecucionAuditoria.h"
#include "audit/FormAuditar.h"
#include "core/AjustesVentana.h"
#include "core/Mdb_TolkReportes.h"
#include "data/AnioHistorico.h"
#include "data/Contexto.h"
#include "data/FiltrosBusqueda.h"
#include "data/Mdb.h"
#include "data/Mod_Estado.h"
#include "data/consultasAlumnos.h"
#include "data/consultasInscripciones.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "establishment/EstablecimientoEspecial.h"
#include "establishment/VazIzoz.h"
#include "exchange/Exportador.h"
#include "exchange/F_EXPORTAR_NUEVO.h"
#include "exchange/importacion/ContextoImportacion.h"
#include "exchange/importacion/iMPORTADOR.h"
#include "history/Form_AlumnosHistorico.h"
#include "history/Form_SeccionesHistorico.h"
#include "platform/archive/Archive.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"
#include "platform/shell/FreedMemory.h"
#include "platform/ui/MaskedDateEdit.h"
#include "profile/F_DATOS_DIRECTOR.h"
#include "profile/F_ESTADO_BIBLIOTECA.h"
#include "profile/F_MEDIO_AMBIENTE.h"
#include "profile/F_OTROS_DATOS_ESTABLECIMIENTO.h"
#include "profile/F_PROGRAMAS.h"
#include "reports/F_OTROS_REPORTES_ALUMNOS.h"
#include "reports/F_REPORTES_ADICIONALES.h"
#include "sections/F_VER_SECCIONES.h"
#include "sections/GrillaSeccionesVentana.h"
#include "sections/ImpresionSecciones.h"
#include "session/RegistroVentanas.h"
#include "session/VerificacionExportacion.h"
#include "session/mod_Vantora.h"
#include "students/F_ALUMNOS_POR_SECCION.h"
#include "students/F_BUSCAR_ALUMNOS.h"
#include "students/MovimientoPromocion.h"
#include <sqlite3.h>
#include "platform/ui/DataGrid.h"
#include "platform/ui/SqlModels.h"
#include "staff/EstablecimientoPofa.h"
#include "staff/F_DOCENTES_DEL_ESTABLECIMIENTO.h"
#include "statistics/FormIndicadores.h"
#include "statistics/FormReporte.h"
#include "students/F_PLANILLA.h"
#include "upgrade_tool/Gral.h"
#include "upgrade_tool/Mod50.h"

#include <QApplication>
#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QRadioButton>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>
#include <thread>
#include <fcntl.h>
#include <unistd.h>
#include <utility>
#include <stdexcept>

namespace {

template <typename T>
T& control(QWidget& ventana, const char* nombre)
{
    T* hallado = ventana.findChild<T*>(QString::fromLatin1(nombre));
    if (!hallado)
        throw std::runtime_error(std::string("falta el control ") + nombre);
    return *hallado;
}

QWidget* ventanaPrincipal(const char* clase)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits(clase) && w->isVisible())
            return w;
    return nullptr;
}

// Ends the session as if the program had ended: every window goes, the database closes.
void cerrarSesion()
{
    QList<QPointer<QWidget>> ventanas;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!w->parentWidget())
            ventanas << w;
    for (const QPointer<QWidget>& w : ventanas)
        delete w.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    asignarEstablecimientoActual(nullptr);
    cerrarBase();
}

// The program's start after the database check: the login window, the user and his password,
// the main window of his school.
void iniciarPrograma()
{
    conectarBase();
    if (!mostrarInicioSesion())
        throw std::runtime_error("la ventana de ingreso no abrió");
    QCoreApplication::processEvents();
    QWidget* ingreso = ventanaPrincipal("F_CLAVE");
    if (!ingreso)
        throw std::runtime_error("no hay ventana de ingreso");
    auto& usuarios = control<QComboBox>(*ingreso, "DBCUsuarios");
    usuarios.setCurrentIndex(usuarios.findText(kUsuarioEscuelaGrande));
    control<QLineEdit>(*ingreso, "TX_PASSWORD").setText(kContrasenaEscuelaGrande);
    control<QPushButton>(*ingreso, "BTN_INICIAR").click();
    QCoreApplication::processEvents();
    if (!ventanaPrincipal("F_MENU_PPAL"))
        throw std::runtime_error("el ingreso no llegó a la ventana principal");
}

// The school's database as the run starts, kept in `carpeta` before the program opens it: the
// upgrade line starts from it, so it upgrades the same file alone or after the other lines (which
// leave rows in the work tables and add schools of their own).
QString guardarEscuelaInicial(const QString& carpeta)
{
    const QString origen = contexto().carpetaProgramaFija + '/' + retornarNombreBase();
    const QString copia = carpeta + "/escuela.mdb";
    if (!QFile::copy(origen, copia))
        throw std::runtime_error("no se pudo copiar la base para la actualización");
    db::restrictToOwner(copia);
    return copia;
}

// A folder of the upgrade tool with the school's database copied and made version "40", and the
// reference database beside it.
void prepararActualizacion(const QString& carpeta, const QString& origen)
{
    const QString destino = carpeta + '/' + kNombreBaseHerramienta;
    QFile::remove(destino);
    QFile::remove(destino + ".respaldo");
    QFile::remove(carpeta + '/' + kNombreBaseActualizacion);
    if (!QFile::copy(origen, destino) ||
        !QFile::copy(contexto().carpetaProgramaFija + '/' + kNombreBaseActualizacion,
                     carpeta + '/' + kNombreBaseActualizacion))
        throw std::runtime_error("no se pudo preparar la carpeta de la actualización");
    auto base = db::Database::open(destino, ";uid=admin;PWD=" + retornarClaveBase());
    convertirAVersion(*base, "40");
    if (base->tableExists("BIBLIOTECA"))
        throw std::runtime_error("la copia no quedó en la versión 4.0");
}

// What Zelmo5 does with that folder: the upgrade, then the check and compaction. The 4.0 path
// ends with "La base de datos ya ha sido actualizada." after a real upgrade too: the version the
// file reads afterwards shows that every step ran.
void actualizarCarpeta(const QString& carpeta)
{
    BasesHerramienta bases(carpeta);
    Modificador modificador(bases, pasosZelmo());
    modificador.Iniciar();
    if (modificador.error() || !bases.repararYCompactarBase())
        throw std::runtime_error("la actualización falló");
    if (bases.retornarVersionBase() != kVersionActualHerramienta || !bases.existeTabla("BIBLIOTECA"))
        throw std::runtime_error("la actualización no llevó la base a la versión actual");
}

// The upgrade's floor, on a 4.0 copy of its own: the engine's check of the file, the statements
// one upgrade sends to it (recorded once, with their values) in one transaction, the compaction
// into a new file and that file's check, with the connection's settings of the tool. The copy
// taken before the upgrade and the password's check are not the engine's work and are left out.
class PisoActualizacion {
public:
    explicit PisoActualizacion(QString escuela) : escuela_(std::move(escuela)) {}

    // Untimed, before each run: a new 4.0 copy; the first time, one upgrade is recorded on a
    // copy before it.
    void preparar()
    {
        prepararActualizacion(carpeta_.path(), escuela_);
        if (!sentencias_.isEmpty())
            return;
        {
            BasesHerramienta bases(carpeta_.path());
            Grabacion grabacion(bases.baseDatos().handle());
            Modificador modificador(bases, pasosZelmo());
            modificador.Iniciar();
            if (modificador.error())
                throw std::runtime_error("la actualización grabada falló");
            sentencias_ = grabacion.sentencias;
        }
        prepararActualizacion(carpeta_.path(), escuela_);
    }

    void correr()
    {
        const QString compactada = carpeta_.filePath("compactada.mdb");
        QFile::remove(compactada);
        sqlite3* base = abrir(carpeta_.filePath(kNombreBaseHerramienta), SQLITE_OPEN_READWRITE);
        try {
            ejecutarSql(base, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; PRAGMA mmap_size=0;"
                              " PRAGMA temp_store=FILE; PRAGMA locking_mode=EXCLUSIVE; PRAGMA cache_size=-4096;");
            // The recorded column checks call the data layer's refusal; none refuses here.
            sqlite3_create_function_v2(base, "sys_chk_refuse", 4, SQLITE_UTF8 | SQLITE_INNOCUOUS, nullptr, rechazar,
                                       nullptr, nullptr, nullptr);
            revisar(base);
            QUrl uri = QUrl::fromLocalFile(carpeta_.filePath(kNombreBaseActualizacion));
            uri.setQuery("mode=ro");
            conRuta(base, "ATTACH DATABASE ? AS referencia", uri.toString(QUrl::FullyEncoded));
            ejecutarSql(base, "BEGIN");
            for (const QByteArray& sql : sentencias_) {
                const QByteArray palabra = primeraPalabra(sql);
                if (palabra != "ATTACH" && palabra != "DETACH" && !::correr(base, sql))
                    throw std::runtime_error("una sentencia de la actualización no se repite");
            }
            ejecutarSql(base, "COMMIT");
            // The new file is written to disk once, while its check reads it, as the tool does.
            ejecutarSql(base, "PRAGMA synchronous=OFF");
            conRuta(base, "VACUUM main INTO ?", compactada);
        } catch (...) {
            sqlite3_close(base);
            throw;
        }
        sqlite3_close(base);
        const int archivo = ::open(QFile::encodeName(compactada).constData(), O_RDONLY | O_CLOEXEC);
        if (archivo < 0)
            throw std::runtime_error("el piso no pudo abrir la base compactada");
        bool escrita = false;
        std::thread escribiendo([&] { escrita = ::fsync(archivo) == 0; });
        sqlite3* nueva = abrir(compactada, SQLITE_OPEN_READONLY);
        try {
            revisar(nueva);
        } catch (...) {
            sqlite3_close(nueva);
            escribiendo.join();
            ::close(archivo);
            throw;
        }
        sqlite3_close(nueva);
        escribiendo.join();
        ::close(archivo);
        if (!escrita)
            throw std::runtime_error("el piso no pudo escribir la base compactada");
        QFile::remove(compactada);
    }

private:
    static void rechazar(sqlite3_context* contexto, int, sqlite3_value**)
    {
        sqlite3_result_error(contexto, "valor rechazado", -1);
    }
    static sqlite3* abrir(const QString& ruta, int modo)
    {
        sqlite3* base = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(ruta).constData(), &base, modo | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
            sqlite3_close(base);
            throw std::runtime_error("el piso no pudo abrir " + ruta.toStdString());
        }
        return base;
    }
    // One statement with a file's name bound to it, run to its end.
    static void conRuta(sqlite3* base, const char* sql, const QString& ruta)
    {
        sqlite3_stmt* sentencia = nullptr;
        const QByteArray texto = ruta.toUtf8();
        int rc = sqlite3_prepare_v2(base, sql, -1, &sentencia, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_bind_text(sentencia, 1, texto.constData(), int(texto.size()), SQLITE_TRANSIENT);
        if (rc == SQLITE_OK)
            rc = sqlite3_step(sentencia);
        sqlite3_finalize(sentencia);
        if (rc != SQLITE_DONE)
            throw std::runtime_error(std::string("el piso no pudo ejecutar ") + sql + ": " + sqlite3_errmsg(base));
    }
    // The engine's quick check, as the tool makes it of each file it opens unchecked.
    static void revisar(sqlite3* base)
    {
        if (!::correr(base, "PRAGMA quick_check"))
            throw std::runtime_error("el piso no pudo revisar la base");
    }

    QTemporaryDir carpeta_;
    QString escuela_;
    QList<QByteArray> sentencias_;
};

// The rows the operations work on, read once the school is open.
struct Datos {
    qint32 seccionMayor = 0;
    qint32 inscripcion = 0;  // the first student of that section
    QString descripcion;

    void leer()
    {
        if (seccionMayor != 0)
            return;
        const short anio = retornarAnioLectivo();
        seccionMayor = baseDatos()
                           .scalar("SELECT ID_SECCION FROM INSCRIPCIONES WHERE CLAVE = ? AND ANIO_LECTIVO = ?"
                                   " AND FECHA_HASTA IS NULL GROUP BY ID_SECCION ORDER BY count(*) DESC, ID_SECCION"
                                   " LIMIT 1",
                                   {kClaveEscuelaGrande, anio})
                           .toInt();
        inscripcion = baseDatos()
                          .scalar("SELECT min(ID_INSCRIPCION) FROM INSCRIPCIONES WHERE ID_SECCION = ?"
                                  " AND ANIO_LECTIVO = ? AND CLAVE = ? AND FECHA_HASTA IS NULL",
                                  {seccionMayor, anio, kClaveEscuelaGrande})
                          .toInt();
        descripcion = establecimientoActual().textoSeccion(seccionMayor, anio);
    }
};

// Runs `abrir`, which opens a modal window, while `conductor` works that window as the user does;
// answers the messages shown meanwhile.
QStringList conducirVentana(const std::function<int(QDialog&)>& conductor, const std::function<void()>& abrir)
{
    auto& dialogos = dynamic_cast<ServicioBanco&>(ui::DialogService::instance());
    dialogos.tomarMensajes();
    dialogos.conducir(conductor);
    try {
        abrir();
    } catch (...) {
        dialogos.conducir({});
        throw;
    }
    dialogos.conducir({});
    return dialogos.tomarMensajes();
}

// A new student each time, admitted into the large section through his student file as the
// secretary does it: the file opened to add, the document typed and left, the personal data, the
// date of inscription and the first entry condition, "Guardar"; the save must say
// "Alumno agregado con éxito".
void admitirAlumnoNuevo(qint32 idSeccion, int numero)
{
    const int anioLectivo = retornarAnioLectivo();
    const QString anio = QString::number(anioLectivo);
    // A child of the section's school age, with a document number of those born that year.
    int edad = 0;
    baseDatos().forEachRow(
        "SELECT CT_TIPO_ED, CT_NIVEL, CT_ANO_ES FROM SECCIONES WHERE ID_SECCION = ? AND ANIO_LECTIVO = ? AND CLAVE = ?",
        {idSeccion, anioLectivo, kClaveEscuelaGrande}, [&](const QVector<QVariant>& fila) {
            edad = retornarEdadSobreedad(fila[0].toInt(), fila[1].toInt(), fila[2].toInt());
        });
    const int nacido = edad > 0 ? anioLectivo - edad : 2017;
    const qint64 dni = baseDatos().scalar("SELECT LS FROM DNI_LI_L WHERE ANIO_NAC = ?", {nacido}).toLongLong() -
                       1000 + numero;
    const QStringList mensajes = conducirVentana(
        [&](QDialog& ficha) {
            auto& tipos = control<QComboBox>(ficha, "CB_TIPODOC");
            tipos.setCurrentIndex(tipos.findText("DNI"));
            auto& documento = control<QLineEdit>(ficha, "MSKED_NRO_DOC");
            documento.setText(QString::number(dni));
            emit documento.editingFinished();
            control<QLineEdit>(ficha, "TX_APELL_ALUMNO").setText("NÚÑEZ D'ALESSANDRO");
            control<QLineEdit>(ficha, "TX_NOMBRE_ALUMNO").setText("IÑAKI");
            auto& sexos = control<QComboBox>(ficha, "cb_sexo");
            sexos.setCurrentIndex(sexos.findText("Masculino"));
            control<QLineEdit>(ficha, "MSKED_FECHA_NACIMIENTO").setText("10/02/" + QString::number(nacido));
            control<QLineEdit>(ficha, "MSKED_F_INSC").setText("01/04/" + anio);
            auto& condicion = control<QComboBox>(ficha, "DBCCondicion");
            condicion.setCurrentIndex(0);
            emit condicion.activated(0);
            control<QPushButton>(ficha, "btnGuardarAgregarAlumnoInscripcion").click();
            return int(QDialog::Rejected);
        },
        [idSeccion] { establecimientoActual().agregarAlumno(idSeccion); });
    if (mensajes.size() != 1 || !mensajes[0].endsWith(": Alumno agregado con éxito"))
        throw std::runtime_error("el alta no se guardó: " + mensajes.join(" | ").toStdString());
}

// A section of the year after the working one holding 1,000 of the large school's students, made
// once; answers its id and description.
std::pair<qint32, QString> seccionDeMilAlumnos(short anio)
{
    constexpr qint32 kSeccion = 9999;
    db::Database& base = baseDatos();
    if (base.scalar("SELECT count(*) FROM SECCIONES WHERE ID_SECCION = ? AND ANIO_LECTIVO = ? AND CLAVE = ?",
                    {kSeccion, anio, kClaveEscuelaGrande})
            .toInt() == 0) {
        db::Transaction t(base);
        base.execute("INSERT INTO SECCIONES (ID_SECCION, ANIO_LECTIVO, CLAVE, CT_TIPO_ED, CT_NIVEL, CT_ANO_ES, CODCICLO,"
                     " CT_TURNO, CT_SECCION, CT_TIPO_SE, CT_MODAL, COD_TERMINALIDAD, COD_LUGAR, ID_MULTIPLE)"
                     " VALUES (?, ?, ?, 1, 6, 1, 0, 'M', 'Z', 'I', 0, 0, 1, 0)",
                     {kSeccion, anio, kClaveEscuelaGrande});
        base.execute("CREATE TEMP TABLE mil AS SELECT (SELECT max(ID_INSCRIPCION) FROM INSCRIPCIONES)"
                     " + row_number() OVER (ORDER BY NRO_DOC) AS id, TIPO_DOC, NRO_DOC FROM INSCRIPCIONES"
                     " WHERE CLAVE = ? AND ANIO_LECTIVO = ? AND FECHA_HASTA IS NULL ORDER BY NRO_DOC LIMIT 1000",
                     {kClaveEscuelaGrande, short(anio - 1)});
        base.execute("INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, ID_SECCION,"
                     " FECHA_DESDE) SELECT id, TIPO_DOC, NRO_DOC, ?, ?, ?, ? FROM temp.mil",
                     {anio, kClaveEscuelaGrande, kSeccion, QString::number(anio) + "-03-01"});
        base.execute("INSERT INTO ESTADO_INSCRIPCION (ID_INSCRIPCION, ID_ESTADO, FECHA_ESTADO_DESDE)"
                     " SELECT id, 55, ? FROM temp.mil",
                     {QString::number(anio) + "-03-01"});
        base.execute("DROP TABLE temp.mil");
        t.commit();
    }
    return {kSeccion, establecimientoActual().textoSeccion(kSeccion, anio)};
}

// A special-education school with the large school's sections and students of the year, spread
// over the areas, levels and cycles of special education; made once. Answers the school.
std::unique_ptr<EstablecimientoEspecial> escuelaEspecialGrande(short anio)
{
    const QString clave = QStringLiteral("1002EE0015");
    db::Database& base = baseDatos();
    if (base.scalar("SELECT count(*) FROM SECCIONES WHERE CLAVE = ?", {clave}).toInt() == 0) {
        db::Transaction t(base);
        base.execute("INSERT INTO SECCIONES (ID_SECCION, ANIO_LECTIVO, CLAVE, CT_TIPO_ED, CT_NIVEL, CT_ANO_ES, CODCICLO,"
                     " CT_TURNO, CT_SECCION, CT_TIPO_SE, CT_MODAL, COD_TERMINALIDAD, COD_LUGAR, ID_MULTIPLE)"
                     " SELECT S.ID_SECCION, S.ANIO_LECTIVO, ?, 2, C.CT_NIVEL, 0, C.CODCICLO, S.CT_TURNO, S.CT_SECCION,"
                     " S.CT_TIPO_SE, C.CODAREA, 0, 1, 0 FROM SECCIONES AS S INNER JOIN (SELECT row_number() OVER"
                     " (ORDER BY CODAREA, CT_NIVEL, CODCICLO) - 1 AS N, * FROM ee_CICLOS) AS C"
                     " ON C.N = S.ID_SECCION % (SELECT count(*) FROM ee_CICLOS)"
                     " WHERE S.CLAVE = ? AND S.ANIO_LECTIVO = ?",
                     {clave, kClaveEscuelaGrande, anio});
        const int mayor = base.scalar("SELECT max(ID_INSCRIPCION) FROM INSCRIPCIONES").toInt();
        base.execute("INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, ID_SECCION,"
                     " FECHA_DESDE, FECHA_HASTA, FECHA_BAJA) SELECT ? + row_number() OVER (ORDER BY ID_INSCRIPCION),"
                     " TIPO_DOC, NRO_DOC, ANIO_LECTIVO, ?, ID_SECCION, FECHA_DESDE, FECHA_HASTA, FECHA_BAJA"
                     " FROM INSCRIPCIONES WHERE CLAVE = ? AND ANIO_LECTIVO = ?",
                     {mayor, clave, kClaveEscuelaGrande, anio});
        t.commit();
    }
    auto escuela = std::make_unique<EstablecimientoEspecial>();
    escuela->Clave(clave);
    return escuela;
}

// The large school's staff of the year, made once: a teacher for each section, with a post linked
// to it, as the sworn statement lists them.
void personalDeLaEscuela(short anio)
{
    db::Database& base = baseDatos();
    if (base.scalar("SELECT count(*) FROM CargosPofa WHERE CB_CLAVE = ?", {kClaveEscuelaGrande}).toInt() > 0)
        return;
    db::Transaction t(base);
    base.execute("INSERT INTO PersonalPofa (Id_Docente, DOCUMENTO, APELLIDO, SEXO, FNACIM)"
                 " SELECT ID_SECCION, 20000000 + ID_SECCION, 'DOCENTE ' || ID_SECCION, 'F', '19800101'"
                 " FROM SECCIONES WHERE CLAVE = ? AND ANIO_LECTIVO = ?",
                 {kClaveEscuelaGrande, anio});
    base.execute("INSERT INTO CargosPofa (Id_Cargo, Id_Docente, DOCUMENTO, SECUENCIA, REVISTA, CB_CLAVE, CB_CARGO,"
                 " CI_CARGO, RRHH, NOEXISTE) SELECT Id_Docente, Id_Docente, DOCUMENTO, '1', 'T', ?, 'MG', 'MG', 1, 0"
                 " FROM PersonalPofa WHERE APELLIDO LIKE 'DOCENTE %'",
                 {kClaveEscuelaGrande});
    base.execute("INSERT INTO Secciones_Cargos_Personal (Id_Docente, Id_Cargo, Id_Seccion, AnioLectivo, Clave,"
                 " HorasModulos, Id_Laboral) SELECT Id_Docente, Id_Cargo, Id_Docente, ?, CB_CLAVE, 0, 1"
                 " FROM CargosPofa WHERE CB_CLAVE = ?",
                 {anio, kClaveEscuelaGrande});
    t.commit();
}

// The search window's statement: its type box starts on "DNI", which the search sends too.
ConsultaSql busqueda(const QString& apellido)
{
    FiltroAlumno filtro;
    filtro.apellido = apellido;
    filtro.tipoDoc = QStringLiteral("DNI");
    filtro.Clave = kClaveEscuelaGrande;
    filtro.AnioLectivo = QString::number(retornarAnioLectivo());
    return filtro.retornarBusqueda();
}

// Copies every page of the database `origen` into `destino` through the engine: the target keeps
// its connection, its settings and its windows' statements, and holds the same file afterwards.
void copiarPaginas(sqlite3* origen, sqlite3* destino)
{
    sqlite3_backup* copia = sqlite3_backup_init(destino, "main", origen, "main");
    if (!copia)
        throw std::runtime_error(std::string("no se pudo copiar la base: ") + sqlite3_errmsg(destino));
    const int rc = sqlite3_backup_step(copia, -1);
    sqlite3_backup_finish(copia);
    if (rc != SQLITE_DONE)
        throw std::runtime_error(std::string("no se pudo copiar la base: ") + sqlite3_errstr(rc));
}

// A database file of the benchmark's own, opened by the bare engine.
class BaseSuelta {
public:
    BaseSuelta(const QString& ruta, int modo)
    {
        if (sqlite3_open_v2(QFile::encodeName(ruta).constData(), &base_, modo, nullptr) != SQLITE_OK) {
            sqlite3_close(base_);
            throw std::runtime_error("no se pudo abrir " + ruta.toStdString());
        }
    }
    ~BaseSuelta() { sqlite3_close(base_); }
    BaseSuelta(const BaseSuelta&) = delete;
    BaseSuelta& operator=(const BaseSuelta&) = delete;
    sqlite3* handle() const { return base_; }

private:
    sqlite3* base_ = nullptr;
};

// The open database's pages kept in a file of their own, and put back.
void guardarBase(const QString& ruta)
{
    QFile::remove(ruta);
    BaseSuelta copia(ruta, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    db::restrictToOwner(ruta);
    copiarPaginas(baseDatos().handle(), copia.handle());
}

void restaurarBase(const QString& ruta)
{
    BaseSuelta copia(ruta, SQLITE_OPEN_READONLY);
    copiarPaginas(copia.handle(), baseDatos().handle());
    baseDatos().noteOutsideWrite();
}

// The school that the first VaVeDo line adds for itself (a copy of the large school's year), made
// untimed before its runs and taken out once the line is measured: the lines after it work on the
// file's own schools.
class EscuelaAgregada {
public:
    void preparar(short anio)
    {
        const QString original = carpeta_.filePath("original.mdb");
        if (!QFile::exists(original))
            guardarBase(original);
        escuelaEspecialGrande(anio);
    }
    void cerrar()
    {
        const QString original = carpeta_.filePath("original.mdb");
        if (QFile::exists(original)) {
            restaurarBase(original);
            QFile::remove(original);
        }
    }

private:
    QTemporaryDir carpeta_;
};

// The large school's periodic file merged into a fresh database that has only its master row and
// login, as on a new installation: the file and the empty database are made once; before each run
// the program's own database gets the empty one's pages, and once the line is measured the school
// as it was comes back for the lines after it.
class ImportacionNueva {
public:
    // Untimed, before each run of the merge: the program's database emptied.
    void preparar()
    {
        crearArchivo();
        const QString original = carpeta_.filePath("original.mdb");
        if (!QFile::exists(original))
            guardarBase(original);
        restaurarBase(vacia_);
        // The click comes to a program at rest, as after a wait between two clicks: its schema
        // read, and the pages and heap that the making of the file and the copies used given back.
        baseDatos().scalar("SELECT count(*) FROM sqlite_master");
        db::releaseCachedPages();
        shell::returnFreedMemory();
    }
    // Once the line is measured: the school as it was.
    void cerrar()
    {
        const QString original = carpeta_.filePath("original.mdb");
        if (QFile::exists(original)) {
            restaurarBase(original);
            QFile::remove(original);
        }
    }
    // The whole import as the user runs it: the archive copied, extracted, checked and merged by
    // the importer into the program's database.
    void importar()
    {
        iMPORTADOR importador;
        importador.inicializar(QFileInfo(zip_).fileName(), QFileInfo(zip_).absolutePath());
        importador.Importar(5, {});
        if (importador.error() != 0)
            throw std::runtime_error("la importación falló");
        // RENDIMIENTO_IMPORTACION=<file>: the base after the import is kept there, to compare two
        // versions' merges.
        if (const QString copia = qEnvironmentVariable("RENDIMIENTO_IMPORTACION"); !copia.isEmpty())
            guardarBase(copia);
    }
    // The same file copied by the bare engine into another empty copy: attach and one
    // INSERT ... SELECT per table in one transaction.
    void piso()
    {
        crearArchivo();
        const QByteArray ruta = copiaVacia().toUtf8();
        sqlite3* base = nullptr;
        sqlite3_open_v2(ruta.constData(), &base, SQLITE_OPEN_READWRITE, nullptr);
        // The page caches the program's merge uses.
        sqlite3_exec(base, "PRAGMA main.cache_size=-4096", nullptr, nullptr, nullptr);
        sqlite3_stmt* adjuntar = nullptr;
        const QByteArray archivo = archivo_.toUtf8();
        sqlite3_prepare_v2(base, "ATTACH DATABASE ? AS archivo", -1, &adjuntar, nullptr);
        sqlite3_bind_text(adjuntar, 1, archivo.constData(), int(archivo.size()), SQLITE_TRANSIENT);
        int rc = sqlite3_step(adjuntar);
        sqlite3_finalize(adjuntar);
        if (rc == SQLITE_DONE)
            sqlite3_exec(base, "PRAGMA archivo.cache_size=-1024", nullptr, nullptr, nullptr);
        const QByteArray sql = ("BEGIN; " + copias_ + " COMMIT;").toUtf8();
        if (rc == SQLITE_DONE)
            rc = sqlite3_exec(base, sql.constData(), nullptr, nullptr, nullptr);
        const std::string error = sqlite3_errmsg(base);
        sqlite3_close(base);
        if (rc != SQLITE_OK && rc != SQLITE_DONE)
            throw std::runtime_error(error);
    }

private:
    void crearArchivo()
    {
        if (!archivo_.isEmpty())
            return;
        const short anio = retornarAnioLectivo();
        Exportador exportador;
        exportador.Iniciar(anio, kClaveEscuelaGrande, carpeta_.path(), 8, {}, "Final " + QString::number(anio));
        exportador.Comprimir(true);
        exportador.Copiar(false);
        if (exportador.error() != 0)
            throw std::runtime_error("la exportación falló");
        zip_ = carpeta_.filePath(Exportador::nombreBase(8, kClaveEscuelaGrande) + ".ZIP");
        archivo_ = carpeta_.filePath("archivo.mdb");
        archive::extractSingleEntry(zip_, archivo_);
        // The empty database: the working one without the schools' rows but the large school's
        // master row and login. The health forms and absences hang on inscriptions without a
        // school key, and the file carries them under other names: they are emptied by name.
        vacia_ = carpeta_.filePath("vacia.mdb");
        guardarBase(vacia_);
        auto base = db::Database::open(vacia_, contexto().conexionBase, true);
        base->attachReadOnly(archivo_, kEsquemaArchivo);
        for (const QString& tabla : base->tableNames()) {
            const QString nombre = db::quoteIdentifier(tabla);
            const bool enArchivo = !db::isEmpty(base->scalar(
                "SELECT 1 FROM archivo.sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE", {tabla}));
            if (tabla == "MAESTRO ESTABLECIMIENTOS" || tabla == "USUARIOS") {
                base->execute("DELETE FROM main." + nombre + " WHERE CLAVE IS NOT ?", {kClaveEscuelaGrande});
            } else if (tabla == "COD_TERMINALIDAD") {
                base->execute("DELETE FROM main.COD_TERMINALIDAD WHERE AGREGADA = 'S'");
            } else if (enArchivo || tabla == "FICHA_SALUD_ALUM" || tabla == "INASISTENCIAS" ||
                       base->fieldNames(tabla).contains("CLAVE", Qt::CaseInsensitive)) {
                base->execute("DELETE FROM main." + nombre);
            }
            if (!enArchivo || tabla == "MAESTRO ESTABLECIMIENTOS" || tabla == "USUARIOS")
                continue;
            QStringList comunes;
            for (const QString& c : base->fieldNames(tabla))
                if (!db::isEmpty(base->scalar("SELECT 1 FROM pragma_table_info(?, 'archivo') WHERE name = ? "
                                              "COLLATE NOCASE", {tabla, c})))
                    comunes << db::quoteIdentifier(c);
            copias_ += "INSERT OR IGNORE INTO main." + nombre + " (" + comunes.join(", ") + ") SELECT " +
                       comunes.join(", ") + " FROM archivo." + nombre + "; ";
        }
        base->detach(kEsquemaArchivo);
        base->compact();
    }
    QString copiaVacia()
    {
        const QString ruta = carpeta_.filePath(QString("nueva%1.mdb").arg(++copias));
        QFile::copy(vacia_, ruta);
        return ruta;
    }

    QTemporaryDir carpeta_;
    QString zip_;
    QString archivo_;
    QString vacia_;
    QString copias_;
    int copias = 0;
};


// A window built and one of its buttons clicked, as the user does it: `preparar` sets its
// controls first. What the click runs is timed whole, its report included.
template <typename Ventana>
void clic(const std::function<void(Ventana&)>& preparar, const char* boton)
{
    Ventana ventana;
    preparar(ventana);
    control<QPushButton>(ventana, boton).click();
}

// The period listings of the working year (new inscriptions or withdrawals).
void listadoDelPeriodo(const char* opcion)
{
    const QString anio = QString::number(retornarAnioLectivo());
    clic<F_REPORTES_ADICIONALES>([&](F_REPORTES_ADICIONALES& v) {
        control<QRadioButton>(v, opcion).click();
        control<ui::MaskedDateEdit>(v, "MSKED_DESDE").setText("01/01/" + anio);
        control<ui::MaskedDateEdit>(v, "MSKED_HASTA").setText("31/12/" + anio);
    }, "BTN_VISUALIZAR");
}

// The listings of the school's students, every section.
void listadoDeAlumnos(const char* opcion)
{
    clic<F_OTROS_REPORTES_ALUMNOS>([&](F_OTROS_REPORTES_ALUMNOS& v) {
        control<QRadioButton>(v, opcion).click();
        control<QCheckBox>(v, "CHK_TODOS").click();
    }, "BTN_VISUALIZAR");
}

// The large school's end-of-year movement as the secretary makes it, section after section on the
// program's own database: the movement window opened on the section through the school's branch
// (its chooser answered "Que no tienen condición final"), the condition promoted (5), or in the
// last year graduated passing to the next level (10), the date, the same section of the next year
// as target (the section picker answers it), every student
// ticked, the movement made and its question answered Yes; each section's result must be
// "Operación realizada con éxito". Before each run the program's database gets back the school
// as it was, its pages copied in from a copy taken once, and the next year's sections; once the
// line is measured the school as it was comes back for the lines after it. Each section's movement
// is the secretary's own transaction: the floor commits once per section, as the run does.
class MovimientoEscuela {
public:
    void preparar()
    {
        const short anio = retornarAnioLectivo();
        const QString original = carpeta_.filePath("original.mdb");
        if (!QFile::exists(original))
            guardarBase(original);
        else
            restaurarBase(original);
        db::Database& base = baseDatos();
        db::Transaction t(base);
        base.execute("CREATE TEMP TABLE siguientes AS SELECT * FROM SECCIONES WHERE CLAVE = ? AND ANIO_LECTIVO = ?",
                     {kClaveEscuelaGrande, anio});
        base.execute("UPDATE temp.siguientes SET ANIO_LECTIVO = ANIO_LECTIVO + 1");
        base.execute("INSERT INTO SECCIONES SELECT * FROM temp.siguientes");
        base.execute("DROP TABLE temp.siguientes");
        t.commit();
        if (secciones_.isEmpty())
            for (db::Recordset rs = base.openRecordset(
                     "SELECT DISTINCT ID_SECCION FROM INSCRIPCIONES WHERE CLAVE = ? AND ANIO_LECTIVO = ?"
                     " AND FECHA_HASTA IS NULL AND FECHA_BAJA IS NULL ORDER BY ID_SECCION",
                     {kClaveEscuelaGrande, anio});
                 !rs.eof(); rs.moveNext())
                secciones_ << rs.value(0).toInt();
    }
    void mover()
    {
        const QString fecha = "14/05/" + QString::number(retornarAnioLectivo());
        auto& dialogos = dynamic_cast<ServicioBanco&>(ui::DialogService::instance());
        dialogos.responder(kPregunta, ui::MessageResult::Yes);
        dialogos.tomarMensajes();
        qint32 destino = 0;
        abridoresSecciones().F_SELECCIONAR_SECCIONES.abrirPromocion = [&destino](qint32, short, short, short, short) {
            return SeccionElegida{.idSeccion = destino};
        };
        dialogos.conducir([&](QDialog& ventana) {
            if (ventana.objectName() == "F_MovimientoAnterior") {
                control<QPushButton>(ventana, "BTN_Final").click();
                return ventana.result();
            }
            auto& condicion = control<QComboBox>(ventana, "DBCEstados");
            if (!ui::setComboBoundValue(&condicion, 5) && !ui::setComboBoundValue(&condicion, 10))
                throw std::runtime_error("la sección no ofrece la condición promovido ni la de egresado que pasa");
            control<ui::MaskedDateEdit>(ventana, "MSKED_fecha_promocion").setText(fecha);
            control<QPushButton>(ventana, control<QGroupBox>(ventana, "frmDestino").isVisibleTo(&ventana)
                                              ? "BTN_seccionesDestino"
                                              : "btnDestino")
                .click();
            control<QCheckBox>(ventana, "chkTodos").click();
            control<QPushButton>(ventana, "BTN_agregar").click();
            control<QPushButton>(ventana, "BTN_salir").click();
            return ventana.result();
        });
        const auto terminar = [&dialogos] {
            dialogos.conducir({});
            registrarVentanas();
        };
        try {
            for (qint32 seccion : std::as_const(secciones_)) {
                destino = seccion;
                establecimientoActual().abrirMovimientoAlumnos(seccion, -1);
                const QStringList mensajes = dialogos.tomarMensajes();
                if (mensajes.size() != 2 || !mensajes[0].endsWith(": " + kPregunta) ||
                    !mensajes[1].endsWith(": Operación realizada con éxito"))
                    throw std::runtime_error("la sección " + std::to_string(seccion) +
                                             " no se movió: " + mensajes.join(" | ").toStdString());
            }
        } catch (...) {
            terminar();
            throw;
        }
        terminar();
        // RENDIMIENTO_MOVIDA=<file>: the moved school is kept there, to compare two versions' rows.
        const QString movida = qEnvironmentVariable("RENDIMIENTO_MOVIDA");
        if (!movida.isEmpty() && baseDatos().transactionDepth() == 0)
            guardarBase(movida);
    }

    // Once the line is measured: the school as it was for the lines after it.
    void cerrar()
    {
        restaurarBase(carpeta_.filePath("original.mdb"));
        QFile::remove(carpeta_.filePath("original.mdb"));
    }

private:
    const QString kPregunta = QStringLiteral("¿Esta seguro que desea realizar el movimiento de alumnos?");
    QTemporaryDir carpeta_;
    QList<qint32> secciones_;
};

// What the menu checks before the periodic file, filled once as the secretary fills it: the
// school's address and contacts, then the director (responsible for the program too), the
// library, the computers, the environment and a programme, each through its window and saved.
void completarDatosExportacion()
{
    static bool completos = false;
    if (std::exchange(completos, true))
        return;
    baseDatos().execute("UPDATE \"MAESTRO ESTABLECIMIENTOS\" SET CALLE = 'MITRE', NRO = '10', CTE = '02923', "
                        "TE = '4455', E_MAIL = 'escuela@abc.edu.ar', CP = '6430', DESC_LOC = 'CARHUE', IDAMBITO = 1, "
                        "IDCOOPERADORA = 1, IDCATEGORIA = 1 WHERE CLAVE = ?",
                        {kClaveEscuelaGrande});
    const auto guardar = [](QDialog& ventana, const char* boton) {
        control<QPushButton>(ventana, boton).click();
        return int(QDialog::Rejected);
    };
    const auto elegir = [](QDialog& ventana, const QString& opcion) { control<QRadioButton>(ventana, qPrintable(opcion)).click(); };
    conducirVentana(
        [&](QDialog& d) {
            control<QLineEdit>(d, "MSKED_NRO_DOC").setText("20123456");
            control<QLineEdit>(d, "TX_apellido").setText("DIRECTORA");
            control<QLineEdit>(d, "TX_nombre").setText("MARTA");
            control<QComboBox>(d, "cb_sexo").setCurrentIndex(1);
            control<QCheckBox>(d, "chk_vantora").click();
            return guardar(d, "BtnGuardar");
        },
        [] { F_DATOS_DIRECTOR().abrir(); });
    conducirVentana(
        [&](QDialog& d) {
            elegir(d, "Option1_1");
            return guardar(d, "BtnGuardarEstado");
        },
        [] { F_ESTADO_BIBLIOTECA().abrir(); });
    conducirVentana(
        [&](QDialog& d) {
            for (const char* o : {"optTelevisor", "optVideo", "optMultimedia", "optScanner", "optWebcam",
                                  "optLectora", "optComputadora", "optLaboratorio"})
                elegir(d, QString::fromLatin1(o) + "_1");
            return guardar(d, "BtnGuardar");
        },
        [] { F_OTROS_DATOS_ESTABLECIMIENTO().abrir(); });
    conducirVentana(
        [&](QDialog& d) {
            control<QCheckBox>(d, "chkProyecto_1").click();
            control<QCheckBox>(d, "chkSalud_1").click();
            return guardar(d, "BtnGuardar");
        },
        [] { F_MEDIO_AMBIENTE().abrir(); });
    conducirVentana(
        [&](QDialog& d) {
            control<QPushButton>(d, "BtnAgregar").click();
            auto& denominacion = control<QComboBox>(d, "CbDenominacion");
            denominacion.setCurrentIndex(denominacion.findData(27));
            return guardar(d, "BtnAceptar");
        },
        [] { F_PROGRAMAS().abrir(); });
    if (const auto rechazo = controlarExportacion(tipoExportacion::periodica, kClaveEscuelaGrande))
        throw std::runtime_error("la escuela no quedó lista para exportar: " + rechazo->mensaje.toStdString());
}

// The school's audit report copied to `copia`, and every row of the tables an audit fills, in
// their order, to `copia`.tablas.
void guardarAuditoria(const QString& copia)
{
    QFile::remove(copia);
    QFile::copy(carpetaReportes() + establecimientoActual().Clave() + ".txt", copia);
    QFile tablas(copia + ".tablas");
    if (!tablas.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    for (const char* tabla :
         {"errores_importacion_alumnos", "errores_importacion_secciones", "errores_importacion_tutores",
          "errores_consolidacion", "errores_consolidacion_clave", "errores_consolidacion_establecimiento",
          "errores_consolidacion_secciones", "erroresConsolidacionAlumnoDocumento", "EDADALUMNO",
          "cantidadAlumnosSeccion", "cantidadVaronesSeccion", "validarSeccionesMultiples_1"}) {
        tablas.write(baseDatos().scalar("SELECT sql FROM sqlite_master WHERE name = ?", {tabla}).toString().toUtf8() +
                     "\n");
        for (db::Recordset r = baseDatos().openRecordset(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(tabla));
             !r.eof(); r.moveNext()) {
            QStringList valores;
            for (int i = 0; i < r.fieldCount(); ++i)
                valores << (r.value(i).isNull() ? QStringLiteral("NULL") : r.value(i).toString());
            tablas.write(valores.join('|').toUtf8() + "\n");
        }
    }
}

// The periodic file of the year as the secretary makes it: the menu's command (its checks of the
// school's data passed), the export window of type 8, the period "Final <year>", the folder,
// "Aceptar" (its checks of pending students answered Yes); the window must say
// "Exportación realizada con éxito.".
void exportarPorLaVentana(short anio)
{
    static QTemporaryDir destino;
    dynamic_cast<ServicioBanco&>(ui::DialogService::instance())
        .responder(QStringLiteral("¿Desea continuar con la exportación?"), ui::MessageResult::Yes);
    const QStringList mensajes = conducirVentana(
        [&](QDialog& ventana) {
            auto& matricula = control<QComboBox>(ventana, "cbMatricula");
            matricula.setCurrentIndex(matricula.findText("Final " + QString::number(anio)));
            control<QLineEdit>(ventana, "Dir").setText(destino.path());
            control<QPushButton>(ventana, "BtnAceptar").click();
            return int(QDialog::Rejected);
        },
        [] {
            QWidget* menu = ventanaPrincipal("F_MENU_PPAL");
            QAction* exportar = menu ? menu->findChild<QAction*>(QStringLiteral("Exportar_Korva")) : nullptr;
            if (!exportar)
                throw std::runtime_error("falta el menú de la exportación periódica");
            exportar->trigger();
        });
    if (mensajes.isEmpty() || !mensajes.last().endsWith(": Exportación realizada con éxito."))
        throw std::runtime_error("la exportación falló: " + mensajes.join(" | ").toStdString());
    // RENDIMIENTO_EXPORTACION=<file>: the archive written is kept there, to compare two versions' files.
    const QString copia = qEnvironmentVariable("RENDIMIENTO_EXPORTACION");
    if (!copia.isEmpty()) {
        QFile::remove(copia);
        for (const QFileInfo& archivo : QDir(destino.path()).entryInfoList({"*.ZIP"}, QDir::Files))
            QFile::copy(archivo.filePath(), copia);
    }
}

// A window opened once and kept (copies share it), so that a line can time what its activation
// recomputes.
// The section chosen in the list of sections.
void elegirSeccion(F_VER_SECCIONES& ventana, qint32 seccion)
{
    auto& grilla = control<ui::DataGrid>(ventana, "DBG_SECCIONES");
    for (int fila = 0; idSeccionActual(grilla) != seccion; ++fila) {
        if (fila >= grilla.model()->rowCount())
            throw std::runtime_error("la sección no está en la lista de secciones");
        grilla.setCurrentRow(fila);
    }
}

template <typename Ventana>
class VentanaAbierta {
public:
    explicit VentanaAbierta(std::function<void(Ventana&)> abrir) : estado_(std::make_shared<Estado>())
    {
        estado_->abrir = std::move(abrir);
    }
    Ventana& operator()() const
    {
        if (!estado_->ventana) {
            estado_->ventana = std::make_unique<Ventana>();
            estado_->abrir(*estado_->ventana);
        }
        return *estado_->ventana;
    }

private:
    struct Estado {
        std::function<void(Ventana&)> abrir;
        std::unique_ptr<Ventana> ventana;
    };
    std::shared_ptr<Estado> estado_;
};

}  // namespace

QList<Operacion> operacionesDiarias()
{
    auto datos = std::make_shared<Datos>();
    auto actualizacion = std::make_shared<QTemporaryDir>();
    const QString escuela = guardarEscuelaInicial(actualizacion->path());
    auto pisoActualizacion = std::make_shared<PisoActualizacion>(escuela);
    VentanaAbierta<F_BUSCAR_ALUMNOS> buscador([](F_BUSCAR_ALUMNOS&) {});
    const auto buscar = [buscador](const QString& apellido) {
        F_BUSCAR_ALUMNOS& ventana = buscador();
        control<QLineEdit>(ventana, "TX_APELLIDO").setText(apellido);
        control<QPushButton>(ventana, "BTN_BUSCAR").click();
    };
    VentanaAbierta<F_VER_SECCIONES> secciones([](F_VER_SECCIONES& v) { v.abrir(AjustesVentana{}); });
    VentanaAbierta<F_ALUMNOS_POR_SECCION> alumnos([datos](F_ALUMNOS_POR_SECCION& v) {
        datos->leer();
        v.abrir(AjustesVentana{}, datos->seccionMayor);
    });
    auto altas = std::make_shared<int>(0);
    auto importacion = std::make_shared<ImportacionNueva>();
    auto movimiento = std::make_shared<MovimientoEscuela>();
    auto agregada = std::make_shared<EscuelaAgregada>();
    const short anio = retornarAnioLectivo();

    return {
        Operacion{"inicio: base abierta, ingreso y ventana principal", iniciarPrograma, {}, cerrarSesion}.sinPiso(),
        {"secciones: abrir la lista del año", [] { establecimientoActual().abrirSecciones(); }},
        {"secciones: lista del año con sus cantidades, al volver a ella",
         [secciones] { secciones().Form_Activate(); },
         [anio] {
             // The window reads the list again; the school's counts stand while nothing was written.
             leerConSqlite(establecimientoActual().sqlSecciones(QString(), anio, false, QString(), 0));
         }},
        {"alumnos: abrir los de la sección más grande",
         [datos] {
             datos->leer();
             establecimientoActual().abrirAlumnos(datos->seccionMayor, 6);
         }},
        {"alumnos: los de la sección más grande, al volver a ellos",
         [alumnos] { alumnos().Form_Activate(); },
         [datos, anio] { leerConSqlite(sqlAlumnosSeccion(datos->seccionMayor, anio)); }},
        {"búsqueda: apellidos que empiezan con \"GO\"", [buscar] { buscar("GO"); },
         [] { leerConSqlite(busqueda("GO")); }},
        {"búsqueda: sin criterios", [buscar] { buscar(QString()); },
         [] { leerConSqlite(busqueda(QString())); }},
        {"ficha: abrir la de un alumno",
         [datos] {
             datos->leer();
             establecimientoActual().modificarAlumno(datos->seccionMayor, datos->inscripcion);
         }},
        Operacion{"ficha: alta de un alumno nuevo, de abrir su ficha a guardarla", [datos, altas] {
             datos->leer();
             admitirAlumnoNuevo(datos->seccionMayor, ++*altas);
         }}.escribe(),
        {"estado actual: reconstrucción de la escuela y el año",
         [anio] { calcularUltimosEstados(kClaveEscuelaGrande, anio); },
         [anio] {
             leerConSqlite({"SELECT E.ID_INSCRIPCION, E.ID_ESTADO, E.FECHA_ESTADO_DESDE, E.FECHA_ESTADO_HASTA"
                            " FROM ESTADO_INSCRIPCION E INNER JOIN INSCRIPCIONES I"
                            " ON E.ID_INSCRIPCION = I.ID_INSCRIPCION WHERE I.CLAVE = ? AND I.ANIO_LECTIVO = ?",
                            {kClaveEscuelaGrande, anio}});
         }},
        {"pdf: impresión de la sección más grande", [datos, secciones] {
             datos->leer();
             F_VER_SECCIONES& ventana = secciones();
             elegirSeccion(ventana, datos->seccionMayor);
             control<QPushButton>(ventana, "BTN_IMPR_SECC").click();
         }},
        // From the click that closes the students' window to the list of sections brought up to
        // date and the program idle.
        {"secciones: cerrar los alumnos de la sección más grande, hasta la lista al día", [datos, secciones] {
             datos->leer();
             F_VER_SECCIONES& ventana = secciones();
             elegirSeccion(ventana, datos->seccionMayor);
             auto& dialogos = dynamic_cast<ServicioBanco&>(ui::DialogService::instance());
             dialogos.conducir([](QDialog& alumnos) {
                 empezarReloj();
                 alumnos.reject();
                 return int(QDialog::Rejected);
             });
             try {
                 control<QPushButton>(ventana, "BTN_VER_ALUMN").click();
             } catch (...) {
                 dialogos.conducir({});
                 throw;
             }
             dialogos.conducir({});
             QCoreApplication::processEvents();
         }},
        {"pdf: ficha de inscripción", [datos] {
             datos->leer();
             Establecimiento& e = establecimientoActual();
             emitirFichaInscripcion(datos->inscripcion, e.alumnoSalud(), e.alumnoSae());
         }},
        {"años anteriores: abrir las secciones del año", [] {
             Form_SeccionesHistorico ventana;
             ventana.abrir(AjustesVentana{});
         }},
        {"años anteriores: alumnos de la sección más grande", [datos, anio] {
             datos->leer();
             asignarAnioHistorico(anio);
             Form_AlumnosHistorico ventana;
             ventana.abrir(datos->seccionMayor, false);
         }},
        {"auditoría: los controles del año con su informe", [] {
             // Its window on screen, as the person sees its progress list.
             FormAuditar ventana;
             ventana.show();
             QCoreApplication::processEvents();
             control<QPushButton>(ventana, "CommandIniciar").click();
             // RENDIMIENTO_AUDITORIA=<file>: the school's report is kept there, and the rows of the
             // tables the run filled beside it (<file>.tablas), to compare two versions' runs.
             if (const QString copia = qEnvironmentVariable("RENDIMIENTO_AUDITORIA"); !copia.isEmpty())
                 guardarAuditoria(copia);
         }},
        Operacion{"vavedo: generación de una escuela especial de 5.000 alumnos",
                  [anio] { escuelaEspecialGrande(anio)->VazIzozDatos(anio); }, {},
                  [agregada, anio] { agregada->preparar(anio); }}
            .alTerminar([agregada] { agregada->cerrar(); }),
        {"indicadores: cálculo del año con su informe", [] {
             FormIndicadores ventana;
             control<QPushButton>(ventana, "btn_genarar").click();
             control<QPushButton>(ventana, "btn_Imprimir").click();
         }},
        {"vavedo", [anio] { generarVazIzoz(establecimientoActual(), anio); }},
        {"estadísticas: alumnos por edad de la escuela, con su informe", [] {
             FormReporte ventana;
             control<QPushButton>(ventana, "btn_genarar").click();
             control<QPushButton>(ventana, "btn_Imprimir").click();
         }},
        {"secciones: síntesis de las secciones, con su informe", [secciones] {
             F_VER_SECCIONES& ventana = secciones();
             control<ui::DataGrid>(ventana, "DBG_SECCIONES").setCurrentRow(0);
             control<QPushButton>(ventana, "BTN_IMPR_RESUM").click();
         }},
        {"listados: listado personalizado de la escuela con todos sus datos, a planilla", [] {
             F_PLANILLA ventana;
             for (const char* boton : {"btn_paso1", "chk_todos", "btn_paso2", "BtAgregarTodos", "btn_paso3",
                                       "btnSiguiente3", "BTN_ASENTAR_PLANILLA"}) {
                 QAbstractButton& b = control<QAbstractButton>(ventana, boton);
                 if (!b.isEnabled())
                     throw std::runtime_error(std::string("el listado personalizado no habilita ") + boton);
                 b.click();
             }
             // RENDIMIENTO_PLANILLA=<file>: the sheet written is kept there, to compare two versions' parts.
             const QString copia = qEnvironmentVariable("RENDIMIENTO_PLANILLA");
             if (!copia.isEmpty()) {
                 QFile::remove(copia);
                 // The export adds its extension to the name the chooser answers.
                 QFile::copy(dynamic_cast<ServicioBanco&>(ui::DialogService::instance()).rutaArchivo() + ".xlsx",
                             copia);
             }
         }},
        {"docentes: declaración jurada de la escuela, con su informe", [anio] {
             personalDeLaEscuela(anio);
             EstablecimientoPofa pofa;
             F_DOCENTES_DEL_ESTABLECIMIENTO ventana;
             ventana.EstabPofa = &pofa;
             control<QPushButton>(ventana, "BTN_DDJJ").click();
         }},
        {"listados: listado A de la escuela, con su informe", [] { listadoDeAlumnos("optListadoA"); }},
        // Apart: every page of its report drawn, to a PDF.
        {"listados: listado A de la escuela, todas las páginas a PDF", [] {
             auto& dialogos = dynamic_cast<ServicioBanco&>(ui::DialogService::instance());
             dialogos.todasLasPaginas(true);
             try {
                 listadoDeAlumnos("optListadoA");
             } catch (...) {
                 dialogos.todasLasPaginas(false);
                 throw;
             }
             dialogos.todasLasPaginas(false);
         }},
        {"listados: alumnos y tutores de la escuela, con su informe", [] { listadoDeAlumnos("optTutores"); }},
        {"listados: nuevas inscripciones del año, con su informe", [] { listadoDelPeriodo("optNuevas"); }},
        {"listados: bajas del año, con su informe", [] { listadoDelPeriodo("optBajas"); }},
        Operacion{"fin de año: movimiento de toda la escuela", [movimiento] { movimiento->mover(); }, {},
                  [movimiento] { movimiento->preparar(); }, 5}
            .confirmaCadaAccion()
            .alTerminar([movimiento] { movimiento->cerrar(); }),
        // Through the menu, on a school whose data the menu asks for are filled (untimed, once).
        {"exportacion: archivo periódico del año (tipo 8)", [anio] { exportarPorLaVentana(anio); }, {},
         completarDatosExportacion},
        Operacion{"importacion: archivo periódico de la escuela en una base nueva (tipo 8)",
                  [importacion] { importacion->importar(); }, [importacion] { importacion->piso(); },
                  [importacion] { importacion->preparar(); }}
            .alTerminar([importacion] { importacion->cerrar(); }),
        Operacion{"actualizacion: base 4.0 de la escuela hasta 50SP08, con copia y compactación",
                  [carpeta = actualizacion] { actualizarCarpeta(carpeta->path()); },
                  [pisoActualizacion] { pisoActualizacion->correr(); },
                  [carpeta = actualizacion, escuela] { prepararActualizacion(carpeta->path(), escuela); }, 5}
            .conAntesDelPiso([pisoActualizacion] { pisoActualizacion->preparar(); })
            .deTodoElArchivo(),
        {"conversion: muestra Jet 3 (3.202 filas) a SQLite; piso: sus filas como texto",
         [carpeta = actualizacion] { convertirMuestra(carpeta->filePath("convertida.db")); },
         [carpeta = actualizacion] { copiarFilasMuestra(carpeta->filePath("filas.db")); },
         [carpeta = actualizacion] { QFile::remove(carpeta->filePath("convertida.db")); }},
        // Last: it adds a year to the school.
        {"pdf: impresión de una sección de 1.000 alumnos", [anio] {
             const short siguiente = short(anio + 1);
             const auto preparada = seccionDeMilAlumnos(siguiente);
             asignarAnioLectivo(siguiente);
             try {
                 imprimirSeccion(preparada.first, preparada.second);
             } catch (...) {
                 asignarAnioLectivo(anio);
                 throw;
             }
             asignarAnioLectivo(anio);
         }},
    };
}

int filaSeccionMayor()
{
    const bool sinSesion = !ventanaPrincipal("F_MENU_PPAL");
    if (sinSesion)
        iniciarPrograma();
    Datos datos;
    datos.leer();
    int fila = -1;
    {
        F_VER_SECCIONES ventana;
        ventana.abrir(AjustesVentana{});
        elegirSeccion(ventana, datos.seccionMayor);
        fila = control<ui::DataGrid>(ventana, "DBG_SECCIONES").currentIndex().row();
    }
    if (sinSesion)
        cerrarSesion();
    return fila;
}
