#include "ArchivoIntercambio.h"
#include "EscuelaExportable.h"
#include "EscuelaFusion.h"

#include "core/ValidacionesPersona.h"
#include "data/Mdb.h"
#include "esquema_bd/EsquemaBD.h"
#include "establishment/EstablecimientoActual.h"
#include "exchange/importacion/ComprobacionArchivo.h"
#include "exchange/importacion/iMPORTADOR.h"
#include "platform/db/ColumnTypes.h"
#include "platform/db/OutsideDatabase.h"
#include "platform/db/Sql.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <functional>
#include <sqlite3.h>

namespace {

const QString kOtraEscuela = errorImportacion(kErrorOtroEstablecimiento).description();
const QString kFormato = errorImportacion(kErrorFormato).description();
// Texts of the file that look like statements; they are stored as they are.
const QString kApellido = QStringLiteral("D'ANGELO'); DROP TABLE ALUMNO; --");
const QString kNombre = QStringLiteral("\"; DELETE FROM TUTOR /* ÑANDÚ");

// The twelve tables of a 3.0 database, one column each.
QString base30()
{
    QString sql;
    for (const char* t : {"ALUMNO", "COD_TERMINALIDAD", "DETALLE_CARGA_USUARIOS", "DOCUMENTACION", "ESTADISTICA_CARGA",
                          "ESTADO_INSCRIPCION", "INSCRIPCIONES", "SALUD_ALUM", "SECCIONES", "TUTOR", "TUTOR_ALUMNO"})
        sql += QString("CREATE TABLE \"%1\" (ID LONG);").arg(t);
    return sql + "CREATE TABLE \"MAESTRO ESTABLECIMIENTOS\" (CLAVE TEXT(10)); "
                 "INSERT INTO \"MAESTRO ESTABLECIMIENTOS\" VALUES ('1002PP0015');";
}

class Importacion : public EscuelaExportable {
protected:
    struct Caso {
        const char* nombre;
        std::function<QString()> archivo;  // the file chosen
        short modo;
        QString titulo = {};  // of the last box the import shows; none: the import runs
        QString texto = {};
        int cajas = 1;  // boxes of a refusal
        QString tutor = QStringLiteral("PRUEBA|TITO");  // brought back by a run
    };

    QByteArray huella() const
    {
        QFile base(programa.rutaBase());
        EXPECT_TRUE(base.open(QIODevice::ReadOnly));
        return QCryptographicHash::hash(base.readAll(), QCryptographicHash::Sha256);
    }

    // Imports the file in the mode; answers the boxes it showed.
    QList<ScriptedDialogService::Box> correr(const QString& ruta, short modo, const QString& fecha = {}, int respuestas = 0)
    {
        const qsizetype antes = dialogos.boxes().size();
        dialogos.answer(respuestas, ui::MessageResult::Ok);
        iMPORTADOR importador;
        importador.inicializar(QFileInfo(ruta).fileName(), QFileInfo(ruta).absolutePath());
        importador.Importar(modo, fecha);
        const QList<ScriptedDialogService::Box> cajas = dialogos.boxes().mid(antes);
        EXPECT_EQ(importador.error(), cajas.isEmpty() ? 0 : -1);
        return cajas;
    }
    // Imports the file in the mode, expecting it to fail with one box; answers the box.
    ScriptedDialogService::Box importar(const QString& ruta, short modo, const QString& fecha = {})
    {
        const QList<ScriptedDialogService::Box> cajas = correr(ruta, modo, fecha, 1);
        EXPECT_EQ(cajas.size(), 1);
        return cajas.isEmpty() ? ScriptedDialogService::Box{} : cajas.constLast();
    }

    // Each case's file imported in its mode: a refusal shows its box last and leaves the working
    // database as it was; a run with no title succeeds with no box and brings back the tutor
    // taken out of the working database before it.
    void comprobar(const std::vector<Caso>& casos)
    {
        for (const Caso& caso : casos) {
            SCOPED_TRACE(caso.nombre);
            const QString ruta = caso.archivo();
            const bool corre = caso.titulo.isEmpty();
            if (corre)
                baseDatos().execute("DELETE FROM TUTOR_ALUMNO; DELETE FROM TUTOR");
            const QByteArray antes = huella();
            const QStringList carpeta =
                QDir(programa.carpeta()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
            const QList<ScriptedDialogService::Box> cajas = correr(ruta, caso.modo, {}, corre ? 0 : caso.cajas);
            if (corre) {
                EXPECT_TRUE(cajas.isEmpty());
                EXPECT_EQ(valores(baseDatos(), "TUTOR_ALUMNO", "NRO_DOC_ALU || '-' || NRO_DOC_TUT"),
                          QStringList{"40000001-20000001"});
                EXPECT_EQ(valores(baseDatos(), "TUTOR", "APELLIDO || '|' || NOMBRE"), QStringList{caso.tutor});
            } else if (cajas.isEmpty()) {
                ADD_FAILURE() << "the file was not refused";
            } else {
                EXPECT_EQ(cajas.constLast().title, caso.titulo);
                // The archive library and the converter word their own refusals: only their box
                // is fixed.
                if (caso.titulo == "Descompresión") {
                    EXPECT_EQ(cajas.constLast().icon, ui::MessageIcon::None);
                }
                if (!caso.texto.isEmpty()) {
                    EXPECT_EQ(cajas.constLast().text, caso.texto);
                }
                EXPECT_EQ(huella(), antes) << "the working database changed";
            }
            sinRestos(carpeta);
        }
    }

    // Nothing of an import is left: no import folder, no file beside the working database, no
    // work table, no attached file.
    void sinRestos(const QStringList& carpeta)
    {
        EXPECT_FALSE(QFileInfo::exists(iMPORTADOR::carpetaImportacion())) << "the import folder is left";
        EXPECT_EQ(QDir(programa.carpeta()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), carpeta)
            << "something is left beside the working database";
        EXPECT_TRUE(db::isEmpty(baseDatos().scalar("SELECT 1 FROM sqlite_temp_master WHERE type = 'table'")))
            << "a work table is left";
        EXPECT_TRUE(db::isEmpty(baseDatos().scalar("SELECT 1 FROM pragma_database_list WHERE name = 'archivo'")))
            << "the file is still attached";
    }

    // The school's file of this version, extracted, with `sql` run on it.
    QString cambiada(const QString& sql, const db::Params& valores = {})
    {
        const QString mdb = archivos.exportarBase(8);
        if (valores.positional.isEmpty())
            ArchivoIntercambio::alterar(mdb, sql);
        else
            ArchivoIntercambio::alterar(mdb, [&](db::Database& base) { base.execute(sql, valores); });
        return mdb;
    }
    // The school's file, changed by `sql`, with the first page of the table's tree overwritten.
    QString danada(const QString& tabla, const QString& sql = QStringLiteral("SELECT 1"))
    {
        const QString mdb = cambiada(sql);
        qint64 pagina = 0, tamano = 0;
        {
            auto archivo = db::OutsideDatabase::open(mdb);
            pagina = archivo->scalar("SELECT rootpage FROM sqlite_schema WHERE name = ?", {tabla}).toLongLong();
            tamano = archivo->scalar("PRAGMA page_size").toLongLong();
        }
        QFile f(mdb);
        EXPECT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek((pagina - 1) * tamano);
        f.write(QByteArray(int(tamano), '\xA5'));
        return mdb;
    }
    // The school's file, changed by `sql`, with a table whose index sorts by a collation the
    // program lacks: the engine cannot end the file's check.
    QString conIntercalacionAjena(const QString& sql = QStringLiteral("SELECT 1"))
    {
        return cambiada(sql + "; CREATE TABLE EXTRA (X TEXT); INSERT INTO EXTRA VALUES ('RELLENO');"
                              " CREATE INDEX POR_X ON EXTRA (X); PRAGMA writable_schema = ON;"
                              " UPDATE sqlite_schema SET sql = 'CREATE INDEX POR_X ON EXTRA (X COLLATE ajena)'"
                              " WHERE name = 'POR_X'");
    }
    // The same tables and rows in a new file of UTF-16 text; `tipos` changes declared types
    // ("PSW TEXT(128)" -> "PSW TEXT(25)", as an older layout has them) and `despues` runs on it.
    QString enUtf16(const QString& mdb, const QPair<QString, QString>& tipos = {}, const QString& despues = {})
    {
        const QString ruta = destino.path() + "/UTF16.MDB";
        QFile::remove(ruta);
        auto origen = db::Database::open(mdb, QStringLiteral(";uid=admin;PWD="));
        QString esquema = QStringLiteral("PRAGMA encoding = 'UTF-16le';");
        QStringList tablas;
        for (db::Recordset r = origen->openRecordset("SELECT name, sql FROM sqlite_schema WHERE type = 'table'");
             !r.eof(); r.moveNext()) {
            tablas << r.value(0).toString();
            esquema += r.value(1).toString() + ';';
        }
        if (!tipos.first.isEmpty()) {
            EXPECT_TRUE(esquema.contains(tipos.first));
            esquema.replace(tipos.first, tipos.second);
        }
        // Each table as one bound JSON array of rows, written by the engine alone.
        sqlite3* base = nullptr;
        EXPECT_EQ(sqlite3_open(QFile::encodeName(ruta).constData(), &base), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(base, esquema.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        for (const QString& tabla : tablas) {
            QStringList columnas, valores;
            for (const QString& c : origen->fieldNames(tabla)) {
                valores << QString("value ->> %1").arg(columnas.size());
                columnas << '"' + c + '"';
            }
            const QString lista = columnas.join(", ");
            const QByteArray filas =
                origen->scalar("SELECT json_group_array(json_array(" + lista + ")) FROM \"" + tabla + '"')
                    .toString()
                    .toUtf8();
            const QByteArray sql =
                ("INSERT INTO \"" + tabla + "\" (" + lista + ") SELECT " + valores.join(", ") + " FROM json_each(?)")
                    .toUtf8();
            sqlite3_stmt* insercion = nullptr;
            EXPECT_EQ(sqlite3_prepare_v2(base, sql.constData(), -1, &insercion, nullptr), SQLITE_OK);
            sqlite3_bind_text(insercion, 1, filas.constData(), int(filas.size()), SQLITE_TRANSIENT);
            EXPECT_EQ(sqlite3_step(insercion), SQLITE_DONE) << sqlite3_errmsg(base);
            sqlite3_finalize(insercion);
        }
        EXPECT_EQ(sqlite3_exec(base, despues.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(base);
        return ruta;
    }
    QString deVersion(int tipo, const QString& version)
    {
        const QString mdb = archivos.exportarBase(8);
        ArchivoIntercambio::cambiarTipo(mdb, tipo, version);
        return mdb;
    }
    void ser(const QString& clave, const QString& organizacion)
    {
        auto escuela = crearEstablecimiento(organizacion);
        escuela->Clave(clave);
        asignarEstablecimientoActual(std::move(escuela));
    }

    ArchivoIntercambio archivos{destino.path()};
};

// Which (kind, mode) pairs run and which are refused; every outcome leaves the working
// database as it was, with no import folder, work table or attached file behind.
TEST_F(Importacion, ElTipoDelArchivoYElModoEligenLoQueCorre)
{
    const QString titulo = QStringLiteral("Importación");
    const std::vector<Caso> casos = {
        {"periodic archive, own file", [&] { return archivos.exportar(8); }, 5},
        {"backup archive, own file", [&] { return archivos.exportar(7); }, 5},
        {"bare database, no extraction", [&] { return archivos.exportarBase(7); }, 5},
        {"4.1 file", [&] { return deVersion(6, "41"); }, 4},
        {"4.0 file converted first", [&] { return deVersion(1, "40"); }, 1},
        {"3.0 database converted first",
         [&] {
             const QString ruta = destino.path() + "/BASE30.MDB";
             ArchivoIntercambio::crearBase(ruta, base30());
             return ruta;
         },
         // Its tables lack the columns the converter reads: the repair and the converter say so.
         2, esquema::kTituloActualizador, {}, 3},
        {"3.0 database as a file of this version",
         [&] {
             const QString ruta = destino.path() + "/VIEJA.MDB";
             ArchivoIntercambio::crearBase(ruta, base30());
             return ruta;
         },
         5, titulo, kFormato},
        {"periodic file as a hand-over", [&] { return archivos.exportar(8); }, 3, titulo, kFormato},
        {"file of this version opened as earlier", [&] { return archivos.exportar(8); }, 0, titulo, kFormato},
        {"food-service file", [&] { return archivos.exportar(2); }, 5, titulo, kFormato},
        {"health file", [&] { return archivos.exportar(3); }, 5, titulo, kFormato},
        {"third-cycle hand-over into a primary school", [&] { return archivos.exportar(5); }, 3, titulo, kOtraEscuela},
        {"basic-secondary hand-over into a primary school", [&] { return archivos.exportar(9); }, 6, titulo,
         kOtraEscuela},
        {"two dots: not an archive",
         [&] {
             const QString zip = destino.path() + "/V50.1002PP0015.ZIP";
             QFile::remove(zip);
             QFile::copy(archivos.exportar(8), zip);
             return zip;
         },
         5, titulo, kFormato},
        {"archive whose entry has another name",
         [&] { return ArchivoIntercambio::comprimir(archivos.exportarBase(8), destino.path() + "/OTRO.ZIP", "X.MDB"); },
         5, titulo, kFormato},
        // The file is checked while it is merged: a damage found by the check alone, or one the
        // merge reads first, refuses it all the same.
        {"damaged in a table the merge does not read",
         [&] { return danada("EXTRA", "CREATE TABLE EXTRA (X TEXT); INSERT INTO EXTRA VALUES ('RELLENO')"); }, 5,
         titulo, kFormato},
        {"damaged in a table the merge reads", [&] { return danada("TUTOR"); }, 5, titulo, kFormato},
        {"check the engine cannot end", [&] { return conIntercalacionAjena(); }, 5, titulo, kFormato},
        {"not a database",
         [&] {
             const QString ruta = destino.path() + "/TEXTO.MDB";
             QFile texto(ruta);
             EXPECT_TRUE(texto.open(QIODevice::WriteOnly));
             texto.write("no soy una base de datos");
             return ruta;
         },
         5, titulo, kFormato},
        {"archive that is not one",
         [&] {
             const QString ruta = destino.path() + "/ROTO.ZIP";
             QFile texto(ruta);
             EXPECT_TRUE(texto.open(QIODevice::WriteOnly));
             texto.write("no soy un archivo comprimido");
             return ruta;
         },
         5, QStringLiteral("Descompresión"), {}},
        {"missing file", [&] { return destino.path() + "/NO_ESTA.ZIP"; }, 5, QStringLiteral("Copia"),
         "No se encuentra el archivo «" + destino.path() + "/NO_ESTA.ZIP»."},
    };
    comprobar(casos);
    // A damaged file of another kind, or one whose check the engine cannot end, is not
    // recognised: the window keeps its mode.
    const auto tipo = [](const QString& archivo) {
        iMPORTADOR importador;
        importador.inicializar(QFileInfo(archivo).fileName(), QFileInfo(archivo).absolutePath());
        return importador.Tipo();
    };
    const QString aTipo41 = QStringLiteral("UPDATE sys_propiedades SET valor = '6' WHERE nombre = 'TipoExportacion'");
    EXPECT_EQ(tipo(danada("EXTRA", "CREATE TABLE EXTRA (X TEXT); INSERT INTO EXTRA VALUES ('RELLENO'); " + aTipo41)), -1);
    EXPECT_EQ(tipo(conIntercalacionAjena(aTipo41)), -1);
}

// Hand-overs go by the receiving school's organisation type; the file is another school's.
// One that runs adds the file's sections under the receiving key and one temporary inscription
// per student from the typed date.
TEST_F(Importacion, LosPasesSeAdaptanSegunLaEscuelaQueRecibe)
{
    const QString tercerCiclo = archivos.exportar(5);
    const QString polimodal = archivos.exportar(9);
    struct Pase {
        const char* clave;
        const char* organizacion;
        QString archivo;
        short modo;
        QString texto;  // of the refusal; none: it runs
    };
    const Pase pases[] = {
        {"1002BS0001", "BS", tercerCiclo, 3, {}},          {"1002MM0001", "MM", tercerCiclo, 3, {}},
        {"1002MM0002", "MM", polimodal, 6, {}},            {"1002BS0001", "BS", polimodal, 6, kOtraEscuela},
        {"1002PP0015", "PP", tercerCiclo, 3, kOtraEscuela},
    };
    for (const Pase& pase : pases) {
        SCOPED_TRACE(std::string(pase.clave) + " " + QFileInfo(pase.archivo).fileName().toStdString());
        ser(pase.clave, pase.organizacion);
        const QByteArray antes = huella();
        if (pase.texto.isEmpty()) {
            EXPECT_TRUE(correr(pase.archivo, pase.modo, "05/03/2026").isEmpty());
            const db::Params aqui{QString::fromLatin1(pase.clave)};
            EXPECT_GT(baseDatos().scalar("SELECT count(*) FROM SECCIONES WHERE CLAVE = ?", aqui).toInt(), 0);
            EXPECT_EQ(baseDatos()
                          .scalar("SELECT group_concat(DISTINCT FECHA_DESDE || ' ' || ANIO_LECTIVO) FROM "
                                  "INSCRIPCIONES_TRANSITORIAS WHERE CLAVE = ?",
                                  aqui)
                          .toString(),
                      "2026-03-05 2026");
            EXPECT_EQ(baseDatos().scalar("SELECT count(*) FROM INSCRIPCIONES_TRANSITORIAS WHERE CLAVE = ?", aqui).toInt(),
                      valores(*abrirArchivo(pase.archivo), "ALUMNO", "NRO_DOC").size());
        } else {
            EXPECT_EQ(importar(pase.archivo, pase.modo, "05/03/2026").text, pase.texto);
            EXPECT_EQ(huella(), antes);
        }
    }
    // A hand-over needs its date.
    ser("1002BS0009", "BS");
    EXPECT_EQ(importar(tercerCiclo, 3, "30/02/2026").text, kFechaInscripcionInvalida);
}

// A file from outside is refused, before anything is copied, when it is not what the import
// reads; files the engine writes in other ways are read.
TEST_F(Importacion, UnArchivoDeAfueraSeRechazaDiciendoPorQue)
{
    const QString titulo = QStringLiteral("Importación");
    const QString maestro = QStringLiteral("[MAESTRO ESTABLECIMIENTOS]");
    const QString columna = QStringLiteral("La columna «%1» de la tabla «MAESTRO ESTABLECIMIENTOS» del archivo tiene %2 "
                                           "en la fila de clave 1002PP0015.");
    const QString notaFuera = QStringLiteral("La columna «ID_AREA» de la tabla «CALIFICACIONES» del archivo tiene un "
                                             "número fuera del rango de su tipo (70000).");
    const QString fichaLarga = QStringLiteral("La columna «VALOR» de la tabla «FICHA_SALUD_ALUM_FDA» del archivo tiene "
                                              "un texto más largo que su tamaño en la fila de clave DNI, 40000001, 1.");
    const std::vector<Caso> casos = {
        {"view",
         [&] {
             return cambiada("DROP TABLE " + maestro + "; CREATE VIEW " + maestro +
                             " AS SELECT '1002PP0015' AS CLAVE");
         },
         5, titulo, "«MAESTRO ESTABLECIMIENTOS» es una vista en el archivo, no una tabla."},
        {"trigger",
         [&] { return cambiada("CREATE TRIGGER espia AFTER INSERT ON ALUMNO BEGIN DELETE FROM TUTOR; END"); }, 5,
         titulo, "El archivo contiene el desencadenador «espia»; no se aceptan archivos con desencadenadores."},
        {"column missing",
         [&] { return cambiada("ALTER TABLE " + maestro + " RENAME COLUMN CLAVE TO CLAVE_VIEJA"); }, 5, titulo,
         "La tabla «MAESTRO ESTABLECIMIENTOS» del archivo no tiene la columna «CLAVE»."},
        {"column type that could carry statements",
         [&] {
             return cambiada("CREATE TABLE EXTRA (A \"TEXT); DROP TABLE ALUMNO; --\")");
         },
         5, titulo, "La columna «A» de la tabla «EXTRA» del archivo tiene un tipo que no se reconoce."},
        {"computed column",
         [&] { return cambiada("CREATE TABLE EXTRA (A LONG, B LONG AS (A * 2))"); }, 5, titulo,
         "La tabla «EXTRA» del archivo tiene columnas calculadas; no se aceptan."},
        {"another school's file", [&] { return cambiada("UPDATE " + maestro + " SET CLAVE = '1002PP0099'"); }, 5,
         titulo, kOtraEscuela},
        {"no master row", [&] { return cambiada("DELETE FROM " + maestro); }, 5, titulo, kOtraEscuela},
        {"text longer than its column",
         [&] { return cambiada("UPDATE " + maestro + " SET NOMBRE = '" + QString(61, 'A') + "'"); }, 5, titulo,
         columna.arg("NOMBRE", "un texto más largo que su tamaño")},
        {"text that is not UTF-8",
         [&] { return cambiada("UPDATE " + maestro + " SET NOMBRE = CAST(X'41C328' AS TEXT)"); }, 5, titulo,
         columna.arg("NOMBRE", "un texto que no es válido")},
        {"number out of its type", [&] { return cambiada("UPDATE " + maestro + " SET ANEXO = 99999"); }, 5, titulo,
         columna.arg("ANEXO", "un número fuera del rango de su tipo (99999)")},
        {"section without level",
         [&] { return cambiada("UPDATE SECCIONES SET CT_NIVEL = NULL WHERE ID_SECCION = 15 AND ANIO_LECTIVO = 2026"); },
         5, titulo,
         "La columna «CT_NIVEL» de la tabla «SECCIONES» del archivo no tiene valor en la fila de clave 15, 2026, "
         "1002PP0015."},
        {"section without place",
         [&] { return cambiada("UPDATE SECCIONES SET COD_LUGAR = NULL WHERE ID_SECCION = 11"); }, 5, titulo,
         "La columna «COD_LUGAR» de la tabla «SECCIONES» del archivo no tiene valor en la fila de clave 11, 2025, "
         "1002PP0015."},
        {"date that does not exist",
         [&] { return cambiada("UPDATE INSCRIPCIONES SET FECHA_DESDE = '2026-02-30' WHERE NRO_DOC = '40000002'"); }, 5,
         titulo,
         "La columna «FECHA_DESDE» de la tabla «INSCRIPCIONES» del archivo tiene una fecha que no existe (2026-02-30) "
         "en la fila de clave 2."},
        {"unknown version",
         [&] { return cambiada("UPDATE sys_propiedades SET valor = '60' WHERE nombre = 'VantoraVersion'"); }, 5,
         titulo, "El archivo fue generado con la versión «60» del programa, que no se puede importar."},
        {"no version", [&] { return cambiada("DELETE FROM sys_propiedades WHERE nombre = 'VantoraVersion'"); }, 5,
         titulo, "El archivo no indica con qué versión del programa fue generado."},
        // Read and merged.
        {"file in WAL mode", [&] { return cambiada("PRAGMA journal_mode = WAL"); }, 5},
        {"file in UTF-16", [&] { return enUtf16(archivos.exportarBase(8)); }, 5},
        // Its working copy takes the program's sizes, as the merge of its UTF-8 twin does.
        {"file in UTF-16 of a layout that declares a text smaller than what it holds",
         [&] {
             return enUtf16(archivos.exportarBase(8), {"\"PSW\" TEXT(128)", "\"PSW\" TEXT(25)"},
                            "UPDATE USUARIOS SET PSW = '" + QString(89, 'H') + "'");
         },
         5},
        {"folder with an apostrophe",
         [&] {
             const QString carpeta = destino.path() + "/D'ANGELO";
             QDir().mkpath(carpeta);
             const QString zip = archivos.exportar(8);
             const QString copia = carpeta + '/' + QFileInfo(zip).fileName();
             QFile::remove(copia);
             QFile::copy(zip, copia);
             return copia;
         },
         5},
        // A documentation row without a key is no other school's: the merge leaves it out.
        {"documentation row without a key",
         [&] {
             return cambiada("INSERT INTO DOCUMENTACION_ALUM (TIPO_DOC, NRO_DOC, CLAVE) VALUES ('DNI', '40000001', NULL)");
         },
         5},
        // The values are checked while the file is merged, before the commit: the same refusals,
        // naming the first table read that has a value that does not fit.
        {"text longer than its column in a table copied whole",
         [&] { return cambiada("UPDATE TUTOR SET APELLIDO = '" + QString(51, 'A') + "'"); }, 5, titulo,
         "La columna «APELLIDO» de la tabla «TUTOR» del archivo tiene un texto más largo que su tamaño en la fila "
         "de clave DNI, 20000001."},
        {"grade out of its type, in a table without key",
         [&] { return cambiada("INSERT INTO CALIFICACIONES (ID_INSCRIPCION, ID_AREA, NOTA) VALUES (1, 70000, '7')"); },
         5, titulo, notaFuera},
        {"health sheet text longer than its column",
         [&] { return cambiada("UPDATE FICHA_SALUD_ALUM_FDA SET VALOR = '" + QString(256, 'S') + "'"); }, 5, titulo,
         fichaLarga},
        {"bad values in two tables copied whole: the first read is named",
         [&] {
             return cambiada("UPDATE FICHA_SALUD_ALUM_FDA SET VALOR = '" + QString(256, 'S') + "'; INSERT INTO CALIFICACIONES (ID_INSCRIPCION, "
                             "ID_AREA, NOTA) VALUES (1, 70000, '7')");
         },
         5, titulo, notaFuera},
        {"bad values in a small table read first and in a table copied whole after it",
         [&] {
             return cambiada("UPDATE FICHA_SALUD_ALUM_FDA SET VALOR = '" + QString(256, 'S') + "'; UPDATE SECCIONES SET CT_NIVEL = NULL "
                             "WHERE ID_SECCION = 15 AND ANIO_LECTIVO = 2026");
         },
         5, titulo,
         "La columna «CT_NIVEL» de la tabla «SECCIONES» del archivo no tiene valor en la fila de clave 15, 2026, "
         "1002PP0015."},
        {"text longer than its column, and in a later table checked before the merge",
         [&] {
             return cambiada("UPDATE ALUMNO SET APELLIDOS = '" + QString(51, 'A') +
                             "' WHERE NRO_DOC = '40000002'; INSERT INTO COD_TERMINALIDAD (COD_MODALIDAD, "
                             "COD_TERMINALIDAD, NOM_TERMNALIDAD) VALUES (1, 1, '" + QString(256, 'A') + "')");
         },
         5, titulo,
         "La columna «APELLIDOS» de la tabla «ALUMNO» del archivo tiene un texto más largo que su tamaño en la fila "
         "de clave DNI, 40000002."},
        // A number in a text column may not fit for the quick check; the exact one takes it.
        {"number in a text column", [&] { return cambiada("UPDATE TUTOR SET OCUPACION = 12345"); }, 5},
        {"statements and quotes in texts",
         [&] { return cambiada("UPDATE TUTOR SET APELLIDO = ?, NOMBRE = ?", {kApellido, kNombre}); }, 5, {}, {},
         1, kApellido + '|' + kNombre},
    };
    comprobar(casos);
}

// Every table the merge reads is checked: values of each column's type, and an own-school
// file's keys in every table that has one.
TEST_F(Importacion, SeCompruebanTodasLasTablasQueSeLeen)
{
    const QString mdb = archivos.exportarBase(8);
    const QList<db::TableRead> lecturas = {{"MAESTRO ESTABLECIMIENTOS", {"CLAVE"}},
                                           {"INSCRIPCIONES", {"CLAVE", "FECHA_DESDE"}}};
    const auto rechazo = [&](const QString& sql) -> QString {
        const QString copia = destino.path() + "/COPIA.MDB";
        QFile::remove(copia);
        QFile::copy(mdb, copia);
        ArchivoIntercambio::alterar(copia, sql);
        auto archivo = db::OutsideDatabase::open(copia);
        try {
            comprobarArchivo(*archivo, baseDatos(), lecturas, clave);
        } catch (const db::DbError& e) {
            return e.description();
        }
        return {};
    };
    EXPECT_EQ(rechazo("SELECT 1"), QString());
    const QString fecha = rechazo("UPDATE INSCRIPCIONES SET FECHA_DESDE = '2026-02-30' WHERE ID_INSCRIPCION = 2");
    EXPECT_TRUE(fecha.startsWith("La columna «FECHA_DESDE» de la tabla «INSCRIPCIONES» del archivo tiene una fecha que "
                                 "no existe (2026-02-30)"))
        << fecha.toStdString();
    EXPECT_EQ(rechazo("UPDATE INSCRIPCIONES SET CLAVE = '1002PP0099' WHERE ID_INSCRIPCION = 2"), kOtraEscuela);
    // A missing key is not another school's; where the merge needs it, the file is refused for it.
    EXPECT_TRUE(rechazo("UPDATE INSCRIPCIONES SET CLAVE = NULL WHERE ID_INSCRIPCION = 2")
                    .startsWith("La columna «CLAVE» de la tabla «INSCRIPCIONES» del archivo no tiene valor"));
    // The keys compare as the merge compares them.
    EXPECT_EQ(rechazo("UPDATE INSCRIPCIONES SET CLAVE = lower(CLAVE)"), QString());
}

// The texts of a file hold what a person types, on one line but in the columns of free text, and
// the rows other rows point at are one for each key: a file that breaks either, in a hostile
// file of this version or of an earlier one, is refused whole in words naming table, column (or
// key) and row, and nothing of it is written.
TEST_F(Importacion, UnArchivoConCaracteresQueNadieEscribeOConClavesRepetidasSeRechaza)
{
    const QString titulo = QStringLiteral("Importación");
    const auto caracter = [](const char* columna, const char* tabla, const char* escape, const char* fila) {
        return QString("La columna «%1» de la tabla «%2» del archivo tiene un carácter que no se puede escribir (%3) en "
                       "la fila de clave %4.")
            .arg(columna, tabla, escape, fila);
    };
    const auto repetida = [](const char* tabla, const char* clave) {
        return QString("La tabla «%1» del archivo tiene más de una fila de clave %2: las filas que la nombran no se "
                       "pueden ubicar.")
            .arg(tabla, clave);
    };
    const std::vector<Caso> casos = {
        {"right-to-left override in a surname",
         [&] {
             return cambiada("UPDATE ALUMNO SET APELLIDOS = 'GOMEZ' || char(8238) || 'ZEL' WHERE NRO_DOC = '40000002'");
         },
         5, titulo, caracter("APELLIDOS", "ALUMNO", "\\u{202E}", "DNI, 40000002")},
        {"right-to-left override in a section letter",
         [&] { return cambiada("UPDATE SECCIONES SET CT_SECCION = char(8238) || CT_SECCION WHERE ID_SECCION = 11"); },
         5, titulo, caracter("CT_SECCION", "SECCIONES", "\\u{202E}", "11, 2025, 1002PP0015")},
        {"a terminal's clear-screen sequence in a name",
         [&] { return cambiada("UPDATE TUTOR SET NOMBRE = 'TITO' || char(27) || '[2J'"); }, 5, titulo,
         caracter("NOMBRE", "TUTOR", "\\u{1B}", "DNI, 20000001")},
        {"a bell in a place",
         [&] { return cambiada("UPDATE INSCRIPCIONES SET OTRA_CAUSA = 'MUDANZA' || char(7) WHERE NRO_DOC = '40000002'"); },
         5, titulo, caracter("OTRA_CAUSA", "INSCRIPCIONES", "\\u{7}", "2")},
        {"a NUL inside a name",
         [&] { return cambiada("UPDATE ALUMNO SET NOMBRES = 'ANA' || char(0) || 'MARIA' WHERE NRO_DOC = '40000002'"); },
         5, titulo, caracter("NOMBRES", "ALUMNO", "\\u{0}", "DNI, 40000002")},
        {"a line break in a text of one line",
         [&] { return cambiada("UPDATE TUTOR SET APELLIDO = 'PRUEBA' || char(10) || 'DOS'"); }, 5, titulo,
         "La columna «APELLIDO» de la tabla «TUTOR» del archivo tiene un salto de línea en un texto de una sola línea "
         "en la fila de clave DNI, 20000001."},
        // Line breaks in free text and tabs anywhere are typed.
        {"line breaks in a comment and a tab in an occupation",
         [&] {
             return cambiada("UPDATE ESTADO_INSCRIPCION SET COMENT_ESTADO = 'PASA' || char(13, 10) || 'A 2DO'; "
                             "UPDATE TUTOR SET OCUPACION = 'DOCENTE' || char(9) || 'TARDE'");
         },
         5},
        {"a section repeated, which inscriptions point at",
         [&] { return cambiada("INSERT INTO SECCIONES SELECT * FROM SECCIONES WHERE ID_SECCION = 11"); }, 5, titulo,
         repetida("SECCIONES", "11, 2025, 1002PP0015")},
        {"an inscription's id given twice",
         [&] {
             return cambiada("UPDATE INSCRIPCIONES SET ID_INSCRIPCION = 2 WHERE ID_INSCRIPCION = "
                             "(SELECT max(ID_INSCRIPCION) FROM INSCRIPCIONES)");
         },
         5, titulo, repetida("INSCRIPCIONES", "2")},
        {"a student twice, in other capitals",
         [&] {
             return cambiada("INSERT INTO ALUMNO SELECT * FROM ALUMNO WHERE NRO_DOC = '40000002'; "
                             "UPDATE ALUMNO SET TIPO_DOC = 'dni' WHERE rowid = (SELECT max(rowid) FROM ALUMNO)");
         },
         5, titulo, repetida("ALUMNO", "DNI, 40000002")},
        {"a tutor twice in a file of version 4.1",
         [&] {
             const QString mdb = deVersion(6, "41");
             ArchivoIntercambio::alterar(mdb, "INSERT INTO TUTOR SELECT * FROM TUTOR");
             return mdb;
         },
         4, titulo, repetida("TUTOR", "DNI, 20000001")},
    };
    comprobar(casos);
}

// A value of the file quoted by a refusal is cut to a readable length, its line breaks and control
// characters written as escapes, so that the box fits the screen and still names table, column
// and row.
TEST_F(Importacion, UnValorEnormeDelArchivoSeMuestraCortadoYVisible)
{
    const QString titulo = QStringLiteral("Importación");
    // 100,000 characters: "ABC", a line break, "DEF", a carriage return, an escape and a tab, again and again.
    const QString conSaltos = "replace(printf('%.*c', 10000, 'x'), 'x', 'ABC' || char(10) || 'DEF' || char(13, 27, 9))";
    // 10,000 characters with no space to break a line at, after a right-to-left override.
    const QString sinEspacios = "char(8238) || 'Ñ' || printf('%.*c', 9998, 'N')";
    const QString grupo = QStringLiteral("ABC\\nDEF\\r\\u{1B}\\t");
    const QString cortadoConSaltos = grupo.repeated(3) + "ABC\\n…";
    const QString cortadoSinEspacios = "\\u{202E}Ñ" + QString(50, 'N') + "…";
    const std::vector<Caso> casos = {
        {"student key of 100,000 characters with line breaks",
         [&] { return cambiada("UPDATE ALUMNO SET NRO_DOC = " + conSaltos + " WHERE NRO_DOC = '40000002'"); }, 5, titulo,
         "La columna «NRO_DOC» de la tabla «ALUMNO» del archivo tiene un texto más largo que su tamaño en la fila de "
         "clave DNI, " + cortadoConSaltos + "."},
        {"tutor key of 10,000 characters without spaces",
         [&] { return cambiada("UPDATE TUTOR SET NRO_DOC = " + sinEspacios); }, 5, titulo,
         "La columna «NRO_DOC» de la tabla «TUTOR» del archivo tiene un texto más largo que su tamaño en la fila de "
         "clave DNI, " + cortadoSinEspacios + "."},
        {"number of 100,000 characters",
         [&] {
             return cambiada("UPDATE SECCIONES SET CT_NIVEL = " + conSaltos +
                             " WHERE ID_SECCION = 15 AND ANIO_LECTIVO = 2026");
         },
         5, titulo,
         "La columna «CT_NIVEL» de la tabla «SECCIONES» del archivo tiene un número fuera del rango de su tipo (" +
             cortadoConSaltos + ") en la fila de clave 15, 2026, 1002PP0015."},
        {"version of 100,000 characters",
         [&] { return cambiada("UPDATE sys_propiedades SET valor = " + conSaltos + " WHERE nombre = 'VantoraVersion'"); },
         5, titulo, "El archivo fue generado con la versión «" + cortadoConSaltos + "» del programa, que no se puede importar."},
        // A file read through a copy of the program's sizes: the copy refuses the key.
        {"UTF-16 file with the student key of 100,000 characters",
         [&] {
             return enUtf16(archivos.exportarBase(8), {},
                            "UPDATE ALUMNO SET NRO_DOC = " + conSaltos + " WHERE NRO_DOC = '40000002'");
         },
         5, titulo,
         "El campo es demasiado pequeño para aceptar la cantidad de datos que intentó agregar. Intente insertar o pegar "
         "menos datos. Tabla «ALUMNO», campo «NRO_DOC», fila TIPO_DOC = 'DNI', NRO_DOC = '" + grupo.repeated(5) +
             "ABC\\nDEF\\r\\u{1B}…', IDESTADODOC = NULL."},
    };
    comprobar(casos);
}

// The staging copy that conversions and hand-overs rewrite holds the file's tables and values,
// in the program's own text encoding, and nothing else of its schema.
TEST_F(Importacion, LaCopiaDeTrabajoTieneLasTablasDelArchivo)
{
    for (const char* codificacion : {"UTF-8", "UTF-16le"}) {
        SCOPED_TRACE(codificacion);
        const QString ruta = destino.path() + "/ORIGEN_" + codificacion + ".MDB";
        ArchivoIntercambio::crearBase(
            ruta, QString("PRAGMA encoding = '%1'; CREATE TABLE sys_propiedades (nombre TEXT, valor); "
                          "INSERT INTO sys_propiedades VALUES ('TipoExportacion', 5), ('VantoraVersion', '50SP08'); "
                          "CREATE TABLE \"MAESTRO ESTABLECIMIENTOS\" (CLAVE TEXT(10), NOMBRE TEXT(60), CUE SHORT, "
                          "LATITUD DOUBLE); "
                          "INSERT INTO \"MAESTRO ESTABLECIMIENTOS\" VALUES ('1002pp0015', 'ÑANDÚ''S', 7, 1.25), "
                          "(NULL, NULL, NULL, NULL); "
                          "CREATE VIEW ESCUELAS AS SELECT * FROM \"MAESTRO ESTABLECIMIENTOS\";")
                      .arg(codificacion));
        auto archivo = db::OutsideDatabase::open(ruta);
        const QString rutaCopia = destino.path() + "/copia_" + codificacion + ".db";
        auto copia = crearCopiaTrabajo(*archivo, baseDatos(), rutaCopia);
        EXPECT_EQ(copia->tableNames(), QStringList({"MAESTRO ESTABLECIMIENTOS"}));
        EXPECT_EQ(valores(*copia, "MAESTRO ESTABLECIMIENTOS", "CLAVE || '|' || NOMBRE || '|' || CUE || '|' || LATITUD"),
                  QStringList({"", "1002pp0015|ÑANDÚ'S|7|1.25"}));
        EXPECT_EQ(copia->scalar("SELECT count(*) FROM [MAESTRO ESTABLECIMIENTOS] WHERE CLAVE = '1002PP0015'").toInt(),
                  1)
            << "texts compare without regard to case";
        EXPECT_EQ(copia->scalar("SELECT type FROM pragma_table_info('MAESTRO ESTABLECIMIENTOS') WHERE name = 'CUE'")
                      .toString(),
                  "SHORT");
        EXPECT_EQ(copia->property("TipoExportacion").toInt(), 5);
        EXPECT_EQ(copia->scalar("PRAGMA encoding").toString(), "UTF-8");
        EXPECT_TRUE(db::isEmpty(copia->scalar("SELECT 1 FROM pragma_database_list WHERE name = 'origen'")));
    }
}

// A file of an older layout declares a text smaller than the program's column, and may spell the
// column's name in other letter case: its working copy gives the text the program's size all the
// same, so the value the program wrote into it since comes through.
TEST_F(Importacion, LaCopiaDeTrabajoDaAUnTextoElTamanoDelProgramaConOtrasMayusculas)
{
    const QString ruta = destino.path() + "/ANTERIOR.MDB";
    ArchivoIntercambio::crearBase(
        ruta, QString("CREATE TABLE USUARIOS (Psw TEXT(25)); INSERT INTO USUARIOS VALUES ('%1');"
                      "CREATE TABLE Secciones_Cargos_Personal (OBSERVACIONES TEXT(25));"
                      "INSERT INTO Secciones_Cargos_Personal VALUES ('%2');")
                  .arg(QString(128, 'H'), QString(255, 'O')));
    auto archivo = db::OutsideDatabase::open(ruta);
    auto copia = crearCopiaTrabajo(*archivo, baseDatos(), destino.path() + "/copia.db");
    const struct {
        const char* tabla;
        const char* columna;
        QString tipo;
        QString valor;
    } casos[] = {{"USUARIOS", "Psw", "TEXT(128)", QString(128, 'H')},
                 {"Secciones_Cargos_Personal", "OBSERVACIONES", "TEXT(255)", QString(255, 'O')}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.tabla);
        EXPECT_EQ(copia->scalar("SELECT type FROM pragma_table_info(?) WHERE name = ?", {caso.tabla, caso.columna})
                      .toString(),
                  caso.tipo);
        EXPECT_EQ(valores(*copia, caso.tabla, caso.columna), QStringList{caso.valor});
    }
}

// The steps the importer tells: copy, extraction and recognition, then the merge's.
TEST_F(Importacion, CuentaSusPasos)
{
    const QString zip = archivos.exportar(8);
    QStringList estados;
    iMPORTADOR importador;
    QObject::connect(&importador, &iMPORTADOR::Estado, [&](short n, const QString& estado, const QString& registros) {
        estados << QString("%1 %2 %3").arg(n).arg(estado, registros);
    });
    importador.inicializar(QFileInfo(zip).fileName(), QFileInfo(zip).absolutePath());
    EXPECT_EQ(importador.Tipo(), 8);
    EXPECT_EQ(importador.error(), 0);
    EXPECT_TRUE(QFileInfo::exists(iMPORTADOR::carpetaImportacion() + "/V50_1002PP0015_20260305.mdb"));
    EXPECT_FALSE(QFileInfo::exists(iMPORTADOR::carpetaImportacion() + "/V50_1002PP0015_20260305.ZIP"));
    EXPECT_EQ(QFileInfo(iMPORTADOR::carpetaImportacion()).permissions() & 0x0077, 0) << "the folder is private";
    importador.Importar(5, {});
    EXPECT_EQ(importador.error(), 0);
    EXPECT_TRUE(dialogos.boxes().isEmpty());
    ASSERT_GT(estados.size(), 6);
    EXPECT_EQ(estados.mid(0, 6), QStringList({"1 Copiando -", "1 Hecho -", "2 Descomprimiendo -", "2 Hecho -",
                                              "3 Verificando ...", "3 Hecho -"}));
    // The merge's steps go on from there, each begun and done, to the last of the window.
    EXPECT_EQ(estados.at(6), "4 Importando ...");
    EXPECT_EQ(estados.size(), 6 + 2 * 23);
    EXPECT_EQ(estados.constLast().section(' ', 0, 1), "26 Hecho");
}

}  // namespace

namespace {

// The school with groups, grades and states (EscuelaFusion) exported and imported whole through
// the importer, as the user does it.
class IdaYVuelta : public EscuelaFusion {
protected:
    void importar(const QString& zip)
    {
        iMPORTADOR importador;
        importador.inicializar(QFileInfo(zip).fileName(), QFileInfo(zip).absolutePath());
        importador.Importar(5, {});
        EXPECT_EQ(importador.error(), 0);
    }
    // "TABLE file=N here=M" of each table of the file attached as `esquema` (the code table of
    // orientations aside) whose distinct rows differ from those of the working table of that name
    // ("-" when there is none): the exporter may write a row twice.
    static QStringList tablasQueNoVuelven(db::Database& base, const QString& esquema)
    {
        QStringList lista;
        db::Recordset r = base.openRecordset("SELECT F.name, coalesce(W.name, '') FROM " + esquema +
                                             ".sqlite_master AS F LEFT JOIN main.sqlite_master AS W ON W.name = "
                                             "replace(F.name, '_FDA', '') AND W.type = 'table' WHERE F.type = "
                                             "'table' AND F.name NOT LIKE 'sys%' AND F.name <> 'COD_TERMINALIDAD' "
                                             "ORDER BY F.name");
        const auto distintas = [&](const QString& tabla) {
            return base.scalar("SELECT count(*) FROM (SELECT DISTINCT * FROM " + tabla + ")").toString();
        };
        for (; !r.eof(); r.moveNext()) {
            const QString enArchivo = distintas(esquema + ".\"" + r.value(0).toString() + '"');
            const QString aqui =
                r.value(1).toString().isEmpty() ? "-" : distintas("main.\"" + r.value(1).toString() + '"');
            if (aqui != enArchivo)
                lista << r.value(0).toString() + " file=" + enArchivo + " here=" + aqui;
        }
        return lista;
    }
    // The working tables with the school's own rows (keyed by school, person, inscription or
    // staff post) that the file attached as `esquema` does not hold.
    static QStringList tablasQueNoSalen(db::Database& base, const QString& esquema)
    {
        QStringList lista;
        for (db::Recordset r = base.openRecordset("SELECT name FROM main.sqlite_master AS T WHERE type = 'table' AND "
                                                  "name NOT LIKE 'sqlite%' AND EXISTS (SELECT 1 FROM pragma_table_info(T.name) AS C WHERE "
                                                  "upper(C.name) IN ('CLAVE', 'CB_CLAVE', 'NRO_DOC', 'DOCUMENTO', 'ID_INSCRIPCION')) AND name NOT IN "
                                                  "(SELECT replace(name, '_FDA', '') FROM " + esquema +
                                                  ".sqlite_master) ORDER BY name");
             !r.eof(); r.moveNext())
            if (base.scalar("SELECT count(*) FROM main.\"" + r.value(0).toString() + '"').toInt() > 0)
                lista << r.value(0).toString();
        return lista;
    }

    ArchivoIntercambio archivos{destino.path()};
};

// Kinds 8 and 7 into a database with only the school's master row and user give back every row
// of the file, texts byte for byte, but for the temporary inscriptions, the users and the school's
// own record; neither carries the absences by moment, the working days or the staff roster. A
// second import, or one into the school's own database, adds nothing. (What the help and the
// README say the backup keeps.)
TEST_F(IdaYVuelta, UnArchivoPropioVuelveEnteroYUnaSegundaVezNoAgregaNada)
{
    baseDatos().execute("UPDATE ALUMNO SET APELLIDOS = ?, NOMBRES = ? WHERE NRO_DOC = '40000002'",
                        {kApellido, kNombre});
    baseDatos().execute("INSERT INTO INASISTENCIAS (ID_INSCRIPCION, ID_MOMENTO, INASISTENCIAS) "
                        "SELECT ID_INSCRIPCION, 1, 3 FROM INSCRIPCIONES LIMIT 1");
    baseDatos().execute("INSERT INTO DIAS_HABILES_EGB (CLAVE, ANIO_LECTIVO, DIAS_HAB_TRIM_1, DIAS_HAB_TRIM_2, "
                        "DIAS_HAB_TRIM_3) VALUES (?, 2026, 60, 62, 58)",
                        {clave});
    // A temporary inscription of a student of the school.
    baseDatos().execute("INSERT INTO INSCRIPCIONES_TRANSITORIAS (TIPO_DOC, NRO_DOC, CLAVE, ANIO_LECTIVO, CT_TIPO_ED, "
                        "CT_NIVEL, CT_TURNO, CT_MODAL, COD_TERMINALIDAD, CT_ANO_ES, FECHA_DESDE) SELECT TIPO_DOC, "
                        "NRO_DOC, CLAVE, ANIO_LECTIVO, 1, 6, 'M', 0, 0, 1, '2026-03-02' FROM INSCRIPCIONES "
                        "WHERE CLAVE = ? ORDER BY ID_INSCRIPCION LIMIT 1",
                        {clave});
    ASSERT_EQ(baseDatos().scalar("SELECT count(*) FROM INSCRIPCIONES_TRANSITORIAS").toInt(), 1);
    // A post of the staff roster, and the school's own record filled.
    baseDatos().execute("INSERT INTO PersonalPofa (Id_Docente, DOCUMENTO, APELLIDO) VALUES (1, '30111222', 'ROSSI')");
    baseDatos().execute("INSERT INTO CargosPofa (Id_Docente, DOCUMENTO, CB_CLAVE) VALUES (1, '30111222', ?)", {clave});
    const QString registro = "SELECT TE, E_MAIL, IDAMBITO, IDCOOPERADORA, IDCATEGORIA FROM [MAESTRO ESTABLECIMIENTOS]";
    baseDatos().execute("UPDATE [MAESTRO ESTABLECIMIENTOS] SET TE = '4455', E_MAIL = 'ESCUELA15@EJEMPLO.AR', "
                        "IDAMBITO = 1, IDCOOPERADORA = 1, IDCATEGORIA = 2 WHERE CLAVE = ?",
                        {clave});
    const QString zips[] = {archivos.exportar(8), archivos.exportar(7)};
    // What each kind leaves out of the file, and what of the file a fresh database does not take.
    const QStringList noSalen = {"CargosPofa", "DIAS_HABILES_EGB", "INASISTENCIAS", "PersonalPofa"};
    // The temporary inscription goes out with its student's rows and is not taken back.
    const QStringList noVuelven = {"ALUMNO_TRANSITORIO file=1 here=-", "INSCRIPCIONES_TRANSITORIAS file=1 here=0",
                                   "TUTOR_ALUMNO_TRANSITORIO file=1 here=-", "TUTOR_TRANSITORIO file=1 here=-",
                                   "USUARIOS file=1 here=0"};
    for (const QString& zip : zips) {
        SCOPED_TRACE(zip.toStdString());
        baseDatos().attachReadOnly(archivos.extraer(zip), "origen");
        EXPECT_EQ(tablasQueNoSalen(baseDatos(), "origen"), noSalen);
        baseDatos().detach("origen");
    }
    for (const QString& zip : zips) {
        SCOPED_TRACE(zip.toStdString());
        const QStringList antes = cantidades(baseDatos());
        importar(zip);
        EXPECT_EQ(cantidades(baseDatos()), antes) << "into the school's own database";
    }
    for (const QString& zip : zips) {
        SCOPED_TRACE(zip.toStdString());
        const QString mdb = archivos.extraer(zip);
        cerrarBase();
        programa.copiarBaseCompleta();
        programa.conectar();
        db::Database& base = baseDatos();
        base.execute("INSERT INTO [MAESTRO ESTABLECIMIENTOS] (CLAVE, DEPEND, DTO, ORGANIZA, RAMA, NRO_EST, NOMBRE) "
                     "VALUES (?, '1', '002', 'PP', 'P', '0015', 'ESCUELA 15')",
                     {clave});
        const QString cache = base.scalar("PRAGMA cache_size").toString();
        const QStringList registroAntes = filas(base, registro);
        importar(zip);
        EXPECT_EQ(filas(base, registro), registroAntes) << "the school's own record stays as it was";
        // The smaller caches of the merge are the import's alone.
        EXPECT_EQ(base.scalar("PRAGMA cache_size").toString(), cache);

        base.attachReadOnly(mdb, "origen");
        EXPECT_EQ(tablasQueNoVuelven(base, "origen"), noVuelven);
        base.detach("origen");
        EXPECT_EQ(filas(base, "SELECT APELLIDOS, NOMBRES FROM ALUMNO WHERE NRO_DOC = '40000002'"),
                  QStringList{kApellido + '|' + kNombre});
        EXPECT_EQ(filas(base, "SELECT group_concat(CT_SECCION, '') FROM (SELECT ID_MULTIPLE, CT_SECCION FROM "
                              "SECCIONES WHERE ID_MULTIPLE <> 0 ORDER BY CT_SECCION) GROUP BY ID_MULTIPLE"),
                  (QStringList{"ABC", "DE"}));

        const QStringList antes = cantidades(base);
        importar(zip);
        EXPECT_EQ(cantidades(base), antes) << "a second time";
    }
}

// A school with a six-digit national code and every free text of its students, families,
// sections, inscriptions, states, grades and master row at its column's full size goes out in
// its backup (kind 7) and comes back whole into a fresh database.
TEST_F(IdaYVuelta, LosValoresEnElLimiteDeSuColumnaVanYVuelven)
{
    db::Database& trabajo = baseDatos();
    // Texts that name persons, places or codes that other rows point to keep their values.
    const QStringList tablas = {"MAESTRO ESTABLECIMIENTOS", "ALUMNO", "TUTOR", "SECCIONES", "INSCRIPCIONES",
                                "ESTADO_INSCRIPCION", "CALIFICACIONES", "SALUD_ALUM", "DOCUMENTACION_ALUM"};
    const QRegularExpression enlace("^(TIPO_DOC|NRO_DOC|CLAVE|CT_TURNO|CT_SECCION|CT_TIPO_SE|TIPO_BAJA|PSW)",
                                    QRegularExpression::CaseInsensitiveOption);
    QStringList llenas;
    for (const QString& tabla : tablas) {
        for (db::Recordset c = trabajo.openRecordset("SELECT name, type FROM pragma_table_info(?)", {tabla}); !c.eof();
             c.moveNext()) {
            const QString columna = c.value(0).toString();
            const auto tamanio = db::textSize(c.value(1).toString());
            if (!tamanio || enlace.match(columna).hasMatch())
                continue;
            trabajo.execute(QString("UPDATE %1 SET %2 = ?").arg(db::quoteIdentifier(tabla), db::quoteIdentifier(columna)),
                            {QString(*tamanio, QChar(0x00D1))});
            llenas << tabla + '.' + columna;
        }
    }
    trabajo.execute("UPDATE [MAESTRO ESTABLECIMIENTOS] SET CUE = 999999");
    // One character more is refused by the data layer.
    EXPECT_THROW(trabajo.execute("UPDATE ESTADO_INSCRIPCION SET COMENT_ESTADO = COMENT_ESTADO || 'X'"), db::DbError);

    const auto contenido = [&](db::Database& base) {
        QStringList filas;
        for (const QString& llena : llenas) {
            const QString tabla = llena.section('.', 0, 0), columna = llena.section('.', 1);
            filas << llena + '=' +
                         base.scalar(QString("SELECT group_concat(length(%2)) FROM (SELECT DISTINCT %2 FROM %1 WHERE "
                                             "%2 IS NOT NULL)")
                                         .arg(db::quoteIdentifier(tabla), db::quoteIdentifier(columna)))
                             .toString();
        }
        return filas << "CUE=" + base.scalar("SELECT CUE FROM [MAESTRO ESTABLECIMIENTOS] WHERE CLAVE = ?", {clave})
                                     .toString();
    };
    const QStringList antes = contenido(trabajo);
    EXPECT_EQ(antes.filter("=").size(), llenas.size() + 1);
    const QString zip = archivos.exportar(7);
    ASSERT_TRUE(QFileInfo::exists(zip)) << dialogos.texts().join('\n').toStdString();

    cerrarBase();
    programa.copiarBaseCompleta();
    programa.conectar();
    baseDatos().execute("INSERT INTO USUARIOS (USUARIO, PRIVILEGIO, PSW, CLAVE) VALUES ('ESC15', 1, 'x', ?)", {clave});
    baseDatos().execute("INSERT INTO [MAESTRO ESTABLECIMIENTOS] (CLAVE, NOMBRE) VALUES (?, 'ESCUELA 15')", {clave});
    importar(zip);
    EXPECT_TRUE(dialogos.boxes().isEmpty()) << dialogos.texts().join('\n').toStdString();
    QStringList despues = contenido(baseDatos());
    // The master row here is the one the school already had.
    EXPECT_EQ(despues.filter(QRegularExpression("^(ALUMNO|TUTOR|SECCIONES|INSCRIPCIONES|ESTADO_INSCRIPCION|"
                                                "CALIFICACIONES|SALUD_ALUM|DOCUMENTACION_ALUM)\\.")),
              antes.filter(QRegularExpression("^(ALUMNO|TUTOR|SECCIONES|INSCRIPCIONES|ESTADO_INSCRIPCION|"
                                              "CALIFICACIONES|SALUD_ALUM|DOCUMENTACION_ALUM)\\.")));
    const QString mdb = archivos.extraer(zip);
    baseDatos().attachReadOnly(mdb, "origen");
    EXPECT_EQ(baseDatos().scalar("SELECT CUE FROM origen.[MAESTRO ESTABLECIMIENTOS]").toInt(), 999999);
    EXPECT_EQ(baseDatos().scalar("SELECT max(length(NOMBRE)) FROM origen.[MAESTRO ESTABLECIMIENTOS]").toInt(), 60);
    baseDatos().detach("origen");
}

// A value that does not fit, found while the file is merged: every merge step is done, then the
// file's verification and the last step say "Error", and the refusal names the value.
TEST_F(Importacion, UnValorQueNoEntraLoDiceLaVerificacion)
{
    const QString mdb = cambiada("UPDATE TUTOR SET APELLIDO = '" + QString(51, 'A') + "'");
    QStringList estados;
    iMPORTADOR importador;
    QObject::connect(&importador, &iMPORTADOR::Estado, [&](short n, const QString& estado, const QString& registros) {
        estados << QString("%1 %2 %3").arg(n).arg(estado, registros);
    });
    const QByteArray antes = huella();
    dialogos.answer();
    importador.inicializar(QFileInfo(mdb).fileName(), QFileInfo(mdb).absolutePath());
    importador.Importar(5, {});
    EXPECT_EQ(importador.error(), -1);
    EXPECT_EQ(huella(), antes);
    ASSERT_EQ(dialogos.texts().size(), 1);
    EXPECT_EQ(dialogos.texts().constFirst(), "La columna «APELLIDO» de la tabla «TUTOR» del archivo tiene un texto más "
                                             "largo que su tamaño en la fila de clave DNI, 20000001.");
    ASSERT_EQ(estados.size(), 6 + 2 * 23 + 2);
    EXPECT_EQ(estados.at(5), "3 Hecho -");
    EXPECT_EQ(estados.at(estados.size() - 3).section(' ', 0, 1), "26 Hecho");
    EXPECT_EQ(estados.mid(estados.size() - 2), QStringList({"3 Error -", "26 Error -"}));
}

}  // namespace
