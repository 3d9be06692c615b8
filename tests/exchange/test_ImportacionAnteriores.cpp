// Files of earlier versions through the import dialog and the importer: recognition, staging
// copy, conversion, checks and merge, end to end.

#include "ArchivoIntercambio.h"
#include "Base30DePrueba.h"
#include "Base40DePrueba.h"
#include "EscuelaExportable.h"

#include "data/Mdb.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "abridores/AbridoresIntercambio.h"
#include "exchange/F_IMPORTAR_NUEVO.h"
#include "exchange/importacion/ComprobacionArchivo.h"
#include "exchange/importacion/ConversionImportacion.h"
#include "exchange/importacion/FusionImportacion.h"
#include "exchange/importacion/iMPORTADOR.h"
#include "platform/archive/Archive.h"
#include "platform/db/MdbConverter.h"
#include "platform/db/OutsideDatabase.h"
#include "platform/db/Value.h"
#include "support/WidgetDriver.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTableWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <optional>
#include <sqlite3.h>

namespace {

const QString kExito = QStringLiteral("Importación realizada con éxito.");
const QString kOtraEscuela = errorImportacion(kErrorOtroEstablecimiento).description();

// Rows of a query on the working database as sorted texts, values joined by "|".
QStringList filas(const QString& sql)
{
    QStringList lista;
    for (db::Recordset r = baseDatos().openRecordset(sql); !r.eof(); r.moveNext()) {
        QStringList campos;
        for (int i = 0; i < r.fieldCount(); ++i)
            campos << (r.value(i).isNull() ? QStringLiteral("-") : db::toText(r.value(i)));
        lista << campos.join('|');
    }
    std::sort(lista.begin(), lista.end());
    return lista;
}

// The expected rows, sorted as filas() sorts them.
QStringList ordenadas(QStringList lista)
{
    std::sort(lista.begin(), lista.end());
    return lista;
}

int contar(const QString& tabla)
{
    return baseDatos().scalar("SELECT COUNT(*) FROM main.\"" + tabla + '"').toInt();
}

// The current school: its master row in the working database and the establishment object.
void ser(const QString& clave)
{
    baseDatos().execute("INSERT OR IGNORE INTO [MAESTRO ESTABLECIMIENTOS] (CLAVE, DEPEND, DTO, ORGANIZA, RAMA, NRO_EST, "
                        "NOMBRE) VALUES (?, '0', ?, ?, ?, ?, 'ESCUELA')",
                        {clave, clave.mid(1, 3), clave.mid(4, 2), clave.mid(4, 1), clave.right(4)});
    auto escuela = crearEstablecimiento(clave.mid(4, 2));
    ASSERT_TRUE(escuela);
    escuela->Clave(clave);
    asignarEstablecimientoActual(std::move(escuela));
}

QByteArray huella(const ProgramaTemporal& programa)
{
    QFile base(programa.rutaBase());
    EXPECT_TRUE(base.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(base.readAll(), QCryptographicHash::Sha256);
}

// One run of "Importar datos exportados con versiones anteriores" on a file.
struct Corrida {
    short modo = -1;        // the mode the window took from the file
    QStringList tareas;     // the task rows
    QStringList estados;    // their state column
    QList<ScriptedDialogService::Box> cajas;  // the boxes this run showed
};

Corrida importarAnterior(ScriptedDialogService& dialogos, const QString& ruta, int cajas)
{
    Corrida corrida;
    const qsizetype antes = dialogos.boxes().size();
    dialogos.answer(cajas, ui::MessageResult::Ok);
    dialogos.driveModal([&](QDialog& d) {
        auto& w = static_cast<F_IMPORTAR_NUEVO&>(d);
        w.CbTipoArchivo->setCurrentIndex(ruta.endsWith(".ZIP", Qt::CaseInsensitive) ? 0 : 1);
        dialogos.answerPath(ruta);
        clickButton(w, "btnArchivo");
        clickButton(w, "BtnAceptar");
        corrida.modo = w.modo();
        for (int fila = 0; fila < w.MSFGListaTarea->rowCount(); ++fila) {
            corrida.tareas << w.MSFGListaTarea->item(fila, 0)->text();
            corrida.estados << w.MSFGListaTarea->item(fila, 2)->text();
        }
        return int(QDialog::Rejected);
    });
    abridoresIntercambio().F_IMPORTAR_NUEVO.AbrirImportarVTAnterior();
    corrida.cajas = dialogos.boxes().mid(antes);
    return corrida;
}

// However a run ends: no import folder, no work table, nothing attached.
void comprobarLimpieza()
{
    EXPECT_FALSE(QFileInfo::exists(iMPORTADOR::carpetaImportacion())) << "the import folder is left";
    EXPECT_TRUE(db::isEmpty(baseDatos().scalar("SELECT 1 FROM sqlite_temp_master WHERE type = 'table'")))
        << "a work table is left";
    EXPECT_TRUE(db::isEmpty(baseDatos().scalar("SELECT 1 FROM pragma_database_list WHERE name = 'archivo'")))
        << "the file is still attached";
}

// A run that succeeded in `modo`: the one success box.
void comprobarExito(const Corrida& corrida, short modo)
{
    EXPECT_EQ(corrida.modo, modo);
    ASSERT_EQ(corrida.cajas.size(), 1);
    EXPECT_EQ(corrida.cajas[0].text, kExito);
    comprobarLimpieza();
}

// A refused or failed import leaves the working database as it was.
void comprobarNadaCambio(const ProgramaTemporal& programa, const QByteArray& antes)
{
    EXPECT_EQ(huella(programa), antes) << "the working database changed";
    comprobarLimpieza();
}

// Refuses one kind of change to one table on every connection opened, while it lives, to a
// file of the import folder: the staging copy's converters fail there as the engine would
// fail them, whatever they run.
class RechazoEnCopia {
public:
    RechazoEnCopia(int accion, const char* tabla)
    {
        accion_ = accion;
        tabla_ = tabla;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&instalar));
    }
    ~RechazoEnCopia() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&instalar)); }
    RechazoEnCopia(const RechazoEnCopia&) = delete;
    RechazoEnCopia& operator=(const RechazoEnCopia&) = delete;

private:
    static int instalar(sqlite3* base, char**, const void*)
    {
        const char* archivo = sqlite3_db_filename(base, "main");
        if (archivo && QFileInfo(QString::fromUtf8(archivo)).absolutePath() ==
                           QFileInfo(iMPORTADOR::carpetaImportacion()).absoluteFilePath())
            sqlite3_set_authorizer(base, &autorizar, nullptr);
        return SQLITE_OK;
    }
    static int autorizar(void*, int accion, const char* tabla, const char*, const char*, const char*)
    {
        return accion == accion_ && tabla && qstricmp(tabla, tabla_) == 0 ? SQLITE_DENY : SQLITE_OK;
    }
    static inline int accion_ = 0;
    static inline const char* tabla_ = nullptr;
};

// Files of 3.0 and 4.0 in a program folder whose working database has only the school's row.
class ImportacionAnteriores : public Base40DePrueba {
protected:
    void TearDown() override { asignarEstablecimientoActual(nullptr); }

    // Opens the working database (after the 4.0 files are made: they read its schema) and
    // makes `clave` the current school.
    void conectar(const QString& clave, short anio)
    {
        completa.reset();
        programa.conectar();
        asignarAnioLectivo(anio);
        ser(clave);
    }

    // The fixture's 3.0 database as a file of the folder, bare or zipped.
    QString archivo30(bool educacionFisica, bool comprimido)
    {
        Base30DePrueba prueba(educacionFisica);
        const QString origen = prueba.base().path();
        prueba.base().close();
        const QString mdb = carpeta.filePath("BASE30.MDB");
        QFile::remove(mdb);
        EXPECT_TRUE(QFile::copy(origen, mdb));
        return comprimido ? comprimir(mdb, "EXPORTACION30.ZIP") : mdb;
    }

    // The fixture's 4.0 file with the rest of a 4.0 export (this version's tables, a tutor, a
    // state), its IT items the school's, its kind and version; zipped.
    QString archivo40()
    {
        auto base = crearBase40();
        db::Database& b = *base;
        const auto definicion = [&](const QString& tabla) {
            return completa->scalar("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?", {tabla})
                .toString();
        };
        for (const char* tabla : {"TUTOR", "TUTOR_ALUMNO", "ESTABLECIMIENTO_PERSONAL", "OTROS_DATOS_ALUM",
                                  "CALIFICACIONES", "ALUMNO_SAE", "ESTADO_INSCRIPCION", "ESTADO_COMPENSACION",
                                  "COD_TERMINALIDAD"})
            b.execute(definicion(tabla));
        QString ficha = definicion("FICHA_SALUD_ALUM");
        b.execute(ficha.replace(ficha.indexOf("FICHA_SALUD_ALUM"), 16, "FICHA_SALUD_ALUM_FDA"));
        b.execute("INSERT INTO TUTOR (TIPO_DOC, NRO_DOC, APELLIDO, NOMBRE) VALUES ('DNI', '20000009', 'PRUEBA', 'TITO')");
        b.execute("INSERT INTO TUTOR_ALUMNO (TIPO_DOC_ALU, NRO_DOC_ALU, TIPO_DOC_TUT, NRO_DOC_TUT, ID_PARENTESCO) "
                  "VALUES ('DNI', '40000002', 'DNI', '20000009', 1)");
        b.execute("INSERT INTO ESTADO_INSCRIPCION (ID_INSCRIPCION, ID_ESTADO, FECHA_ESTADO_DESDE) "
                  "VALUES (3, 99, '2026-03-02')");
        b.execute("UPDATE EQUIPAMIENTO_INFORMATICO SET CLAVE = '1002PP0015' WHERE CLAVE = 'A'");
        b.execute("DELETE FROM EQUIPAMIENTO_INFORMATICO WHERE CLAVE <> '1002PP0015'");
        b.createProperty("VantoraVersion", "40");
        b.createProperty("TipoExportacion", short(1));
        const QString ruta = b.path();
        base.reset();
        return comprimir(ruta, "EXPORTACION40.ZIP");
    }

    QString comprimir(const QString& mdb, const QString& nombre)
    {
        const QString zip = carpeta.filePath(nombre);
        QFile::remove(zip);
        return ArchivoIntercambio::comprimir(mdb, zip);
    }
};

// The 3.0 database after repair and both converters has every table and column the 3.0
// sequence reads, and its whole-table merges lose no column of the file (the working ALUMNO
// keeps no change flag).
TEST_F(ImportacionAnteriores, LaBase30ConvertidaTieneLoQueLeeLaFusion)
{
    for (const bool fisica : {false, true}) {
        SCOPED_TRACE(fisica ? "educación física" : "formación profesional");
        Base30DePrueba prueba(fisica);
        ASSERT_TRUE(convertirBase30(prueba.base(), prueba.trabajo()));
        ContextoImportacion ctx(prueba.trabajo(), {});
        ctx.idTipoOrganizacion = fisica ? "FC" : "DF";
        ctx.idRama = ctx.idTipoOrganizacion.left(1);
        const QList<db::TableRead> leidas = tablasLeidas(SecuenciaImportacion::v30, ctx);
        const QString ruta = prueba.base().path();
        prueba.base().close();
        auto convertida = db::OutsideDatabase::open(ruta);
        EXPECT_NO_THROW(convertida->checkLayout(leidas));
        for (const char* tabla : {"ALUMNO", "DOCUMENTACION_ALUM", "SALUD_ALUM", "TUTOR", "TUTOR_ALUMNO"}) {
            QStringList perdidas;
            const QStringList trabajo = columnas(*completa, tabla);
            for (const db::OutsideColumn& c : convertida->columns(tabla))
                if (!trabajo.contains(c.name.toUpper()))
                    perdidas << c.name.toUpper();
            EXPECT_EQ(perdidas, QString(tabla) == "ALUMNO" ? QStringList{"MODIFICADO"} : QStringList()) << tabla;
        }
    }
}

// What a 3.0 import of the fixture's database adds, for the school `clave` whose undocumented
// student is `indocumentado`; answers the run.
struct Esperado30 {
    QString clave;
    QString indocumentado;
};

void comprobarImportacion30(const Corrida& corrida, const Esperado30& e)
{
    comprobarExito(corrida, 2);
    EXPECT_EQ(corrida.estados, QStringList(corrida.tareas.size(), "Hecho")) << corrida.tareas.join(", ").toStdString();

    // Sections by school year; kindergarten and maternal ones each in a group of its own.
    EXPECT_EQ(filas("SELECT ANIO_LECTIVO, CT_SECCION, ID_MULTIPLE > 0 FROM SECCIONES WHERE CLAVE = '" + e.clave + "'"),
              QStringList({"2003|F|0", "2004|E|0", "2005|A|1", "2005|B|1", "2005|C|1", "2005|D|1", "2005|E|0",
                           "2005|G|0", "2005|H|0"}));
    EXPECT_EQ(baseDatos().scalar("SELECT COUNT(DISTINCT ID_MULTIPLE) FROM SECCIONES WHERE ID_MULTIPLE > 0").toInt(), 4);
    const QString seccion = " INNER JOIN SECCIONES AS S ON S.ID_SECCION = I.ID_SECCION AND S.CLAVE = I.CLAVE"
                            " AND S.ANIO_LECTIVO = I.ANIO_LECTIVO";
    const QString x = e.indocumentado;
    EXPECT_EQ(filas("SELECT I.NRO_DOC, I.ANIO_LECTIVO, S.CT_SECCION, I.FECHA_HASTA FROM INSCRIPCIONES AS I" + seccion),
              ordenadas(QStringList({"100|2004|E|2004-12-20", "100|2005|A|-", "100|2005|E|-", "300|2005|D|-",
                           x + "|2005|C|2005-06-10"})));
    EXPECT_EQ(filas("SELECT I.NRO_DOC, I.ANIO_LECTIVO, S.CT_SECCION, E.ID_ESTADO FROM ESTADO_INSCRIPCION AS E"
                    " INNER JOIN INSCRIPCIONES AS I ON I.ID_INSCRIPCION = E.ID_INSCRIPCION" + seccion),
              ordenadas(QStringList({"100|2004|E|1", "100|2005|E|99", x + "|2005|C|1", x + "|2005|C|98", x + "|2005|C|99"})));
    EXPECT_EQ(filas("SELECT I.NRO_DOC, S.CT_SECCION, E.ID_AREA_EGB FROM ESTADO_COMPENSACION AS E"
                    " INNER JOIN INSCRIPCIONES AS I ON I.ID_INSCRIPCION = E.ID_INSCRIPCION" + seccion),
              QStringList({"300|D|2", "300|D|5"}));
    EXPECT_EQ(filas("SELECT NRO_DOC, APELLIDOS FROM ALUMNO"), ordenadas(QStringList({"100|PEREZ", "300|ROJAS", x + "|SIN"})));
    EXPECT_EQ(filas("SELECT NRO_DOC, CLAVE, idProcedencia, descripcionProcedencia FROM DOCUMENTACION_ALUM"),
              ordenadas(QStringList({"100|" + e.clave + "|1|0601PR0009", x + '|' + e.clave + "|0|"})));
    EXPECT_EQ(filas("SELECT NRO_DOC, TieneOS FROM SALUD_ALUM"), ordenadas(QStringList({"100|1", x + "|0"})));
    EXPECT_EQ(contar("TUTOR"), 3);
    EXPECT_EQ(contar("TUTOR_ALUMNO"), 3);
}

QStringList cantidades(const QStringList& tablas)
{
    QStringList lista;
    for (const QString& t : tablas)
        lista << t + '=' + QString::number(contar(t));
    return lista;
}

const QStringList kTablas30 = {"SECCIONES",  "INSCRIPCIONES", "ESTADO_INSCRIPCION", "ESTADO_COMPENSACION",
                               "ALUMNO",     "DOCUMENTACION_ALUM", "SALUD_ALUM", "TUTOR",
                               "TUTOR_ALUMNO", "SECCION_HORARIO", "DOCENTE_A_CARGO", "PERSONAL"};

// "Versiones anteriores" recognises the 3.0 database, the window takes mode 2 and the school's
// 3.0 tasks, and the repaired and converted copy is merged. A second run adds nothing.
TEST_F(ImportacionAnteriores, UnaBase30DeFormacionProfesionalSeConvierteYSeImporta)
{
    conectar("0601DF0001", 2005);
    const QString archivo = archivo30(false, false);
    comprobarImportacion30(importarAnterior(dialogos, archivo, 1), {"0601DF0001", "0601DF0001-1"});
    EXPECT_EQ(contar("SECCION_HORARIO") + contar("DOCENTE_A_CARGO") + contar("PERSONAL"), 0);

    const QStringList antes = cantidades(kTablas30);
    const Corrida otra = importarAnterior(dialogos, archivo, 1);
    EXPECT_EQ(otra.cajas.size(), 1);
    EXPECT_EQ(cantidades(kTablas30), antes);
}

// A physical-education school's 3.0 archive: the same, and the old one-row timetable comes as
// one row per weekday with hours, its holder and substitute as teachers in charge of each
// day, all under the section's new id. Its sections are of a multiple level: their open
// inscriptions come too.
TEST_F(ImportacionAnteriores, UnaBase30DeEducacionFisicaTraeHorariosYDocentes)
{
    conectar("0601FC0001", 2005);
    const QString archivo = archivo30(true, true);
    comprobarImportacion30(importarAnterior(dialogos, archivo, 1), {"0601FC0001", "0601RF0001-1"});

    const QString seccion = " INNER JOIN SECCIONES AS S ON S.ID_SECCION = H.ID_SECCION AND S.CLAVE = H.CLAVE"
                            " AND S.ANIO_LECTIVO = H.ANIO_LECTIVO";
    EXPECT_EQ(filas("SELECT S.ANIO_LECTIVO, S.CT_SECCION, H.IDDIA, H.NomSeccExtens, H.horaInicio, H.horaFin"
                    " FROM SECCION_HORARIO AS H" + seccion),
              QStringList({"2005|E|1|NATACION|08:00|09:00", "2005|E|4|NATACION|10:00|11:00"}));
    EXPECT_EQ(filas("SELECT H.NRO_DOC, S.ANIO_LECTIVO, S.CT_SECCION, H.IDDIA, H.COD_SIT_REV FROM DOCENTE_A_CARGO AS H" +
                    seccion),
              QStringList({"7000|2005|E|1|1", "7000|2005|E|4|1", "7001|2005|E|1|4", "7001|2005|E|4|4"}));
    EXPECT_EQ(filas("SELECT NRO_DOC, APELLIDO, NOMBRE FROM PERSONAL"),
              QStringList({"7000|TITULAR|TINA", "7001|SUPLENTE|SARA"}));

    const QStringList antes = cantidades(kTablas30);
    const Corrida otra = importarAnterior(dialogos, archivo, 1);
    EXPECT_EQ(otra.cajas.size(), 1);
    EXPECT_EQ(cantidades(kTablas30), antes);
}

// The 4.0 archive: recognised (mode 1), converted to 4.1 on the staging copy, merged by the 4.0
// sequence: origins as codes, the insurance flag, IT items re-coded, staff, tutors and states
// under the new ids; a school of another branch than special education gets no ALUMNO_ESPECIAL.
TEST_F(ImportacionAnteriores, UnArchivo40SeConvierteYSeImporta)
{
    const QString archivo = archivo40();
    conectar("1002PP0015", 2026);
    const Corrida corrida = importarAnterior(dialogos, archivo, 1);
    comprobarExito(corrida, 1);
    // Outside special education the students' special-data row is passed over, not left out:
    // every row of the task list ends "Hecho".
    EXPECT_EQ(corrida.estados, QStringList(corrida.tareas.size(), "Hecho")) << corrida.tareas.join(", ").toStdString();

    EXPECT_EQ(filas("SELECT I.NRO_DOC, S.ANIO_LECTIVO, S.COD_LUGAR FROM INSCRIPCIONES AS I INNER JOIN SECCIONES AS S"
                    " ON S.ID_SECCION = I.ID_SECCION AND S.CLAVE = I.CLAVE AND S.ANIO_LECTIVO = I.ANIO_LECTIVO"),
              QStringList({"40000001|2026|1", "40000002|2026|1", "40000003|2026|1", "40000004|2026|1"}));
    EXPECT_EQ(contar("SECCIONES"), 3);
    EXPECT_EQ(filas("SELECT NRO_DOC, idProcedencia, descripcionProcedencia FROM DOCUMENTACION_ALUM"),
              QStringList({"40000001|1|0101AA0001", "40000002|2|SALTA", "40000003|3|CHILE", "40000004|0|"}));
    EXPECT_EQ(filas("SELECT NRO_DOC, TieneOS FROM SALUD_ALUM"),
              QStringList({"1|0", "2|0", "3|0", "4|0", "5|0", "6|0", "7|1", "8|1", "9|1"}));
    EXPECT_EQ(filas("SELECT CLAVE, DATO, VALOR FROM EQUIPAMIENTO_INFORMATICO"),
              QStringList({"1002PP0015|24|12", "1002PP0015|41|0", "1002PP0015|7|0", "1002PP0015|9|X"}));
    EXPECT_EQ(filas("SELECT NRO_DOC, APELLIDO FROM PERSONAL"), QStringList({"20000001|PROFE"}));
    EXPECT_EQ(filas("SELECT NRO_DOC_ALU, NRO_DOC_TUT FROM TUTOR_ALUMNO"), QStringList({"40000002|20000009"}));
    EXPECT_EQ(filas("SELECT I.NRO_DOC, E.ID_ESTADO FROM ESTADO_INSCRIPCION AS E INNER JOIN INSCRIPCIONES AS I"
                    " ON I.ID_INSCRIPCION = E.ID_INSCRIPCION"),
              QStringList({"40000003|99"}));
    EXPECT_EQ(contar("ALUMNO_ESPECIAL"), 0);
}

// A failed conversion or another school's file ends the import: the converter's own two boxes
// (or the refusal), no success message, no merge step begun, the working database
// byte-identical and nothing left behind.
TEST_F(ImportacionAnteriores, UnaConversionFallidaOArchivoDeOtraEscuelaNoCambianNada)
{
    const QString archivo3 = archivo30(false, true);
    const QString archivo4 = archivo40();
    conectar("1002PP0015", 2026);
    struct Caso {
        const char* nombre;
        QString archivo;
        QString clave;  // the current school
        int accion;     // refused in the staging copy (0: nothing)
        const char* tabla;
        short modo;
        QStringList cajas;  // "title: text"
    };
    const QString fallo30 = "Actualización: La transformación de la exportación 3.0 no se pudo realizar";
    const QString fallo40 = "Actualización: La transformación de la exportación no se pudo realizar";
    const QString motor = "Actualizador: 3146: Error del motor de base de datos: not authorized";
    const QString rechazo = "Importación: " + kOtraEscuela;
    const Caso casos[] = {
        // Step 15 of the 3.0 converter: the school's new key.
        {"3.0, cambio de clave", archivo3, "0601DF0001", SQLITE_UPDATE, "MAESTRO ESTABLECIMIENTOS", 2,
         {fallo30, motor}},
        // Step 9 of the 4.0 converter: the IT items.
        {"4.0, equipamiento", archivo4, "1002PP0015", SQLITE_DELETE, "EQUIPAMIENTO_INFORMATICO", 1,
         {fallo40, motor}},
        {"3.0 de otra escuela", archivo3, "0601DF0002", 0, nullptr, 2, {rechazo}},
        {"4.0 de otra escuela", archivo4, "1002PP0016", 0, nullptr, 1, {rechazo}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        ser(caso.clave);
        const QByteArray antes = huella(programa);
        std::optional<RechazoEnCopia> rechazoEnCopia;
        if (caso.accion != 0)
            rechazoEnCopia.emplace(caso.accion, caso.tabla);
        const Corrida corrida = importarAnterior(dialogos, caso.archivo, int(caso.cajas.size()));
        rechazoEnCopia.reset();

        EXPECT_EQ(corrida.modo, caso.modo);
        QStringList cajas;
        for (const ScriptedDialogService::Box& b : corrida.cajas)
            cajas << b.title + ": " + b.text;
        EXPECT_EQ(cajas, caso.cajas);
        EXPECT_EQ(corrida.estados.mid(0, 3), QStringList({"Hecho", "Hecho", "Error"}));
        EXPECT_EQ(corrida.estados.mid(3), QStringList(corrida.estados.size() - 3, QString()));
        comprobarNadaCambio(programa, antes);
    }
}

// The public Jet 3 sample under the name of an export, bare or zipped; `bytes` of it (-1 all).
QString archivoDelMotorAnterior(const QTemporaryDir& carpeta, const QString& nombre, qint64 bytes, bool comprimido)
{
    QFile muestra(QString(VANTORA_FUENTES_DIR) + "/tests/data/jet/nwind.mdb");
    EXPECT_TRUE(muestra.open(QIODevice::ReadOnly));
    const QString mdb = carpeta.filePath(nombre + ".MDB");
    QFile salida(mdb);
    EXPECT_TRUE(salida.open(QIODevice::WriteOnly | QIODevice::Truncate));
    salida.write(muestra.read(bytes < 0 ? muestra.size() : bytes));
    salida.close();
    if (!comprimido)
        return mdb;
    const QString zip = carpeta.filePath(nombre + ".ZIP");
    QFile::remove(zip);
    return ArchivoIntercambio::comprimir(mdb, zip);
}

// A 4.0 file of the earlier versions' engine is converted into the private import folder before
// any check, and from there takes the path of the old-layout file: the reader hands over the
// fixture's 4.0 file (the library's reader is tested on the public sample files).
TEST_F(ImportacionAnteriores, UnArchivo40DelMotorAnteriorSeConvierteAntesDeComprobarse)
{
    const QString vieja = carpeta.filePath("vieja.db");
    archive::extractSingleEntry(archivo40(), vieja);
    const QString archivo = archivoDelMotorAnterior(carpeta, "ANTERIOR40", -1, true);
    conectar("1002PP0015", 2026);
    QStringList leidos;
    const db::MdbReader antes = db::replaceMdbReader([&](const QString& origen, const QString& destino, const QString&) {
        const QDir privada(iMPORTADOR::carpetaImportacion());
        leidos << privada.relativeFilePath(origen) + " -> " + privada.relativeFilePath(destino);
        EXPECT_TRUE(QFile::copy(vieja, destino));
        return db::MdbConversion{};
    });
    const Corrida corrida = importarAnterior(dialogos, archivo, 1);
    db::replaceMdbReader(antes);
    EXPECT_EQ(leidos, QStringList{"ANTERIOR40.mdb -> convertida.db"});
    comprobarExito(corrida, 1);
    EXPECT_EQ(contar("SECCIONES"), 3);
    EXPECT_EQ(filas("SELECT NRO_DOC_ALU, NRO_DOC_TUT FROM TUTOR_ALUMNO"), QStringList({"40000002|20000009"}));
}

// A file of the old engine that cannot be read, bare or zipped, is refused with the reader's
// reason before anything else; nothing changes and nothing is left.
TEST_F(ImportacionAnteriores, UnArchivoDelMotorAnteriorQueNoSeLeeSeRechazaDiciendoPorQue)
{
    conectar("1002PP0015", 2026);
    for (const bool comprimido : {false, true}) {
        SCOPED_TRACE(comprimido ? "ZIP" : "MDB");
        const QString archivo = archivoDelMotorAnterior(carpeta, "DANADO", 700000, comprimido);
        const QByteArray antes = huella(programa);
        const Corrida corrida = importarAnterior(dialogos, archivo, 1);
        ASSERT_EQ(corrida.cajas.size(), 1);
        EXPECT_EQ(corrida.cajas[0].title, "Importación");
        EXPECT_TRUE(corrida.cajas[0].text.startsWith("El archivo «DANADO.mdb» está dañado ("))
            << corrida.cajas[0].text.toStdString();
        EXPECT_EQ(corrida.estados.mid(0, 3), QStringList({"Hecho", "Hecho", "Error"}));
        comprobarNadaCambio(programa, antes);
    }
}

// A file of 4.1 (this version's periodic file given kind 6 and version "41"): recognised as
// such (mode 4) and merged by the 4.1 sequence into the school that lost its data; the
// 4.1 sequence brings no special-education rows, timetables or teachers in charge.
class Importacion41 : public EscuelaExportable {};

TEST_F(Importacion41, UnArchivo41SeImportaConSuSecuencia)
{
    ArchivoIntercambio archivos(destino.path());
    const QString mdb = archivos.exportarBase(8);
    ArchivoIntercambio::cambiarTipo(mdb, 6, "41");
    db::Database& b = baseDatos();
    for (const char* tabla : {"SECCIONES", "INSCRIPCIONES", "ALUMNO_SAE", "ALUMNO", "ALUMNO_ESPECIAL", "TUTOR",
                              "TUTOR_ALUMNO", "FICHA_SALUD_ALUM", "PERSONAL", "ESTABLECIMIENTO_PERSONAL",
                              "SECCION_HORARIO", "DOCENTE_A_CARGO"})
        b.execute(QString("DELETE FROM \"%1\"").arg(tabla));

    comprobarExito(importarAnterior(dialogos, mdb, 1), 4);

    EXPECT_EQ(filas("SELECT A.NOMBRES, S.ANIO_LECTIVO, S.CT_ANO_ES FROM INSCRIPCIONES AS I INNER JOIN SECCIONES AS S"
                    " ON S.ID_SECCION = I.ID_SECCION AND S.CLAVE = I.CLAVE AND S.ANIO_LECTIVO = I.ANIO_LECTIVO"
                    " INNER JOIN ALUMNO AS A ON A.TIPO_DOC = I.TIPO_DOC AND A.NRO_DOC = I.NRO_DOC"),
              QStringList({"ANA|2025|7", "ANA|2026|8", "BETO|2026|9", "CIRO|2026|3", "DORA|2025|8"}));
    EXPECT_EQ(filas("SELECT A.NRO_DOC, A.ANIO_LECTIVO, S.CODIGO FROM ALUMNO_SAE AS S INNER JOIN INSCRIPCIONES AS A"
                    " ON A.ID_INSCRIPCION = S.IDINSCRIPCION"),
              QStringList({"40000001|2026|1", "40000004|2025|1"}));
    EXPECT_EQ(filas("SELECT NRO_DOC, DATO, VALOR FROM FICHA_SALUD_ALUM"), QStringList({"40000001|1|S"}));
    EXPECT_EQ(filas("SELECT NRO_DOC_ALU, NRO_DOC_TUT FROM TUTOR_ALUMNO"), QStringList({"40000001|20000001"}));
    EXPECT_EQ(filas("SELECT NRO_DOC, CARGO FROM ESTABLECIMIENTO_PERSONAL"), QStringList({"30000001|D"}));
    EXPECT_EQ(contar("PERSONAL"), 2);
    EXPECT_EQ(contar("ALUMNO_ESPECIAL") + contar("SECCION_HORARIO") + contar("DOCENTE_A_CARGO"), 0);
}

}  // namespace
