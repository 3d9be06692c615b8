#include "PlantaDePrueba.h"

#include "data/Mdb.h"
#include "platform/db/DbError.h"
#include "platform/db/Value.h"

#include <QCryptographicHash>
#include <QFile>
#include <sqlite3.h>

namespace {

QByteArray huella(const QString& ruta)
{
    QFile archivo(ruta);
    archivo.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(archivo.readAll(), QCryptographicHash::Sha256);
}

// n teachers of the school (ids 101...) and their posts, spread round-robin, plus one teacher
// and post of another school.
QString personalCentral(int docentes, int cargos, const QString& clave)
{
    QStringList sql;
    for (int i = 1; i <= docentes; ++i)
        sql << QString("INSERT INTO PersonalGral VALUES (%1, '2000%2', 'DOCENTE %2', 'F', '19800101', 1);")
                   .arg(100 + i)
                   .arg(i, 4, 10, QChar('0'));
    for (int i = 1; i <= cargos; ++i) {
        const int d = (i - 1) % docentes + 1;
        sql << QString("INSERT INTO CargosGral (Id_Cargo, Id_Docente, DOCUMENTO, SECUENCIA, CB_CLAVE, CB_HORAS, RRHH, "
                       "NOEXISTE) VALUES (%1, %2, '2000%3', '%4', '%5', '0200', 1, 0);")
                   .arg(500 + i)
                   .arg(100 + d)
                   .arg(d, 4, 10, QChar('0'))
                   .arg(i)
                   .arg(clave);
    }
    sql << "INSERT INTO PersonalGral VALUES (900, '30000001', 'DE OTRA', 'M', '19700101', 1);"
        << "INSERT INTO CargosGral (Id_Cargo, Id_Docente, DOCUMENTO, SECUENCIA, CB_CLAVE) VALUES "
           "(900, 900, '30000001', '1', '1001PP0099');";
    return sql.join('\n');
}

// Runs `sql` on the central file straight through the engine, as the other programs that write
// it do: none of the program's checks stops what it writes.
void escribirPorOtroPrograma(const QString& ruta, const char* sql)
{
    sqlite3* base = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(ruta).constData(), &base), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(base, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(base);
    sqlite3_close(base);
}

}  // namespace

TEST_F(PlantaDePrueba, LaImportacionCopiaElPersonalDeLaEscuelaYAvisaSuAvance)
{
    const QString ruta = crearBaseCentral(personalCentral(12, 30, clave));
    const QByteArray antes = huella(ruta);
    QList<double> avance;
    QObject::connect(&pofa, &EstablecimientoPofa::PorcentajeRealizado, [&](double p) { avance << p; });

    ASSERT_TRUE(pofa.AbrirBase(carpetaCentral.path()));
    const int total = pofa.retornarCantidadDeRegistros(clave);
    EXPECT_EQ(total, 42);
    EXPECT_TRUE(pofa.CrearPofa(clave, total));
    EXPECT_EQ(avance, QList<double>({5.0 / 42, 10.0 / 42, 20.0 / 42, 30.0 / 42, 40.0 / 42}));
    EXPECT_EQ(contarRegistros("PersonalPofa"), 12);
    EXPECT_EQ(contarRegistros("CargosPofa"), 30);
    EXPECT_EQ(filas("SELECT Id_Docente, DOCUMENTO, RRHH FROM CargosPofa WHERE Id_Cargo = 513"),
              QStringList({"101/20000001/true"}));

    // A second run finds every id in place and leaves the rows as they are.
    baseDatos().execute("UPDATE PersonalPofa SET APELLIDO = 'CAMBIADO' WHERE Id_Docente = 101");
    dialogos.answer();
    EXPECT_TRUE(pofa.CrearPofa(clave, total));
    ASSERT_EQ(dialogos.texts().size(), 1);
    EXPECT_TRUE(dialogos.texts().at(0).startsWith("Ya estaban en la planta de personal y no se copiaron:\n"
                                                   "Docente 20000001 DOCENTE 0001\nDocente 20000002 DOCENTE 0002\n"));
    EXPECT_TRUE(dialogos.texts().at(0).endsWith("\ny 22 más.")) << dialogos.texts().at(0).toStdString();
    EXPECT_EQ(contarRegistros("PersonalPofa"), 12);
    EXPECT_EQ(contarRegistros("CargosPofa"), 30);
    EXPECT_EQ(filas("SELECT APELLIDO FROM PersonalPofa WHERE Id_Docente = 101"), QStringList({"CAMBIADO"}));
    pofa.cerrarBaseCentral();
    EXPECT_EQ(huella(ruta), antes);
}

TEST_F(PlantaDePrueba, UnaFallaEntreLosCargosNoDejaNadaDeLaImportacion)
{
    // A post id that is not a number cannot be stored here. The central file is written by other
    // programs: it is given one straight through the engine.
    const QString central = crearBaseCentral(personalCentral(3, 4, clave));
    escribirPorOtroPrograma(central, "ALTER TABLE CargosGral RENAME TO Cargos0; CREATE TABLE CargosGral AS SELECT * "
                                     "FROM Cargos0; DROP TABLE Cargos0; UPDATE CargosGral SET Id_Cargo = 'X4' WHERE "
                                     "Id_Cargo = 504;");
    docente("20111222", "PREVIO");
    ASSERT_TRUE(pofa.AbrirBase(carpetaCentral.path()));
    dialogos.answer(2, ui::MessageResult::Ok);
    EXPECT_FALSE(pofa.CrearPofa(clave, pofa.retornarCantidadDeRegistros(clave)));
    ASSERT_EQ(dialogos.boxes().size(), 2);
    EXPECT_EQ(dialogos.boxes()[0].text, "Los datos del establecimiento no pudieron ser generados");
    EXPECT_EQ(dialogos.boxes()[0].icon, ui::MessageIcon::Information);
    EXPECT_EQ(filas("SELECT APELLIDO FROM PersonalPofa"), QStringList({"PREVIO"}));
    EXPECT_EQ(contarRegistros("CargosPofa"), 0);
}

TEST_F(PlantaDePrueba, UnaBaseCentralAjenaODanadaSeRechaza)
{
    const struct {
        const char* caso;
        QString sql;  // run in a central database of ours; empty: a file that is not one
        QString mensaje;
    } casos[] = {
        {"sin la carpeta", "-", "La base de datos no se encuentra en la unidad seleccionada."},
        {"no es una base", "", "3343: El archivo no es una base de datos de este programa."},
        {"columnas distintas", "ALTER TABLE CargosGral DROP COLUMN NOEXISTE;",
         "3343: La base de datos de personal no tiene la tabla CargosGral con las columnas esperadas."},
        {"una vista", "DROP TABLE PersonalGral; CREATE VIEW PersonalGral AS SELECT * FROM CargosGral;",
         "3343: La base de datos de personal no tiene la tabla PersonalGral con las columnas esperadas."},
    };
    for (const auto& c : casos) {
        QFile::remove(carpetaCentral.filePath(EstablecimientoPofa::nombreBaseCentral()));
        if (c.sql.isEmpty()) {
            QFile basura(carpetaCentral.filePath(EstablecimientoPofa::nombreBaseCentral()));
            basura.open(QIODevice::WriteOnly);
            basura.write("no es una base de datos");
        } else if (c.sql != "-") {
            crearBaseCentral(c.sql);
        }
        dialogos.answer();
        EXPECT_FALSE(pofa.AbrirBase(carpetaCentral.path())) << c.caso;
        ASSERT_FALSE(dialogos.boxes().isEmpty());
        EXPECT_EQ(dialogos.boxes().last().text, c.mensaje) << c.caso;
        EXPECT_EQ(dialogos.boxes().last().title, db::kDatabaseBoxTitle) << c.caso;
        EXPECT_FALSE(baseDatos().scalar("SELECT 1 FROM pragma_database_list WHERE name = 'central_pofa'").isValid())
            << c.caso;
    }
}

// A central file that would put a post on the wrong teacher or on nobody, or whose rows of the
// school hold a text no one types or one that does not fit, is refused whole in words that name
// the teacher or post and the id (the table, column and row for a value), and nothing is written.
// Another school's rows are none of this import's business.
TEST_F(PlantaDePrueba, UnaBaseCentralQueNoSePuedeUbicarSeRechazaEntera)
{
    // Teachers 101 and 102 of the school (documents 20000001 and 20000002) with posts 501 and 502,
    // and teacher 900 of another school.
    const QString sinClave = "ALTER TABLE PersonalGral RENAME TO P0; CREATE TABLE PersonalGral AS SELECT * FROM P0; "
                             "DROP TABLE P0; ";
    const auto valor = [](const char* columna, const char* tabla, const QString& que, const char* fila) {
        return QString("La columna «%1» de la tabla «%2» de la base de datos de personal tiene %3 en la fila de clave "
                       "%4.")
            .arg(columna, tabla, que, fila);
    };
    const auto caracter = [](const char* escape) {
        return QString("un carácter que no se puede escribir (%1)").arg(escape);
    };
    const struct {
        const char* caso;
        QString sql;      // run on the central file by another program
        QString mensaje;  // none: the file is copied
    } casos[] = {
        {"two people under one id",
         sinClave + "UPDATE PersonalGral SET Id_Docente = 101 WHERE Id_Docente = 102",
         "La base de datos de personal tiene más de un docente con el id 101 (20000001 DOCENTE 0001; 20000002 "
         "DOCENTE 0002): no se sabe de cuál son sus cargos."},
        {"a post of a teacher the file does not have", "UPDATE CargosGral SET Id_Docente = 777 WHERE Id_Cargo = 502",
         "El cargo 502 de la base de datos de personal es del docente de id 777, que no está en ella."},
        {"a post of a teacher under another document",
         "UPDATE PersonalGral SET DOCUMENTO = '99999999' WHERE Id_Docente = 102",
         "El cargo 502 de la base de datos de personal es del docente de id 102 (99999999 DOCENTE 0002), cuyo "
         "documento no es el del cargo (20000002)."},
        {"a post without its teacher", "UPDATE CargosGral SET Id_Docente = NULL WHERE Id_Cargo = 502",
         "El cargo 502 de la base de datos de personal no nombra a su docente."},
        {"right-to-left override in a surname",
         "UPDATE PersonalGral SET APELLIDO = 'GOMEZ' || char(8238) || 'ZEL' WHERE Id_Docente = 101",
         valor("APELLIDO", "PersonalGral", caracter("\\u{202E}"), "101")},
        {"a terminal's clear-screen sequence in a section",
         "UPDATE CargosGral SET SECCION = 'A' || char(27) || '[2J' WHERE Id_Cargo = 501",
         valor("SECCION", "CargosGral", caracter("\\u{1B}"), "501")},
        {"a bell in a surname", "UPDATE PersonalGral SET APELLIDO = 'ANA' || char(7) WHERE Id_Docente = 102",
         valor("APELLIDO", "PersonalGral", caracter("\\u{7}"), "102")},
        {"a NUL inside a surname",
         "UPDATE PersonalGral SET APELLIDO = 'ANA' || char(0) || 'MARIA' WHERE Id_Docente = 101",
         valor("APELLIDO", "PersonalGral", caracter("\\u{0}"), "101")},
        {"a line break in a surname",
         "UPDATE PersonalGral SET APELLIDO = 'ANA' || char(10) || 'MARIA' WHERE Id_Docente = 101",
         valor("APELLIDO", "PersonalGral", "un salto de línea en un texto de una sola línea", "101")},
        // Written by another program, a surname of 100,000 characters with line breaks.
        {"a surname longer than its column",
         "UPDATE PersonalGral SET APELLIDO = replace(printf('%.*c', 20000, 'x'), 'x', 'ANA' || char(10, 13)) "
         "WHERE Id_Docente = 102",
         valor("APELLIDO", "PersonalGral", "un texto más largo que su tamaño", "102")},
        {"another school's teacher with a clear-screen sequence",
         "UPDATE PersonalGral SET APELLIDO = char(27) || '[2J' WHERE Id_Docente = 900", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        baseDatos().execute("DELETE FROM PersonalPofa");
        docente("30000000", "PREVIO");
        QFile::remove(carpetaCentral.filePath(EstablecimientoPofa::nombreBaseCentral()));
        escribirPorOtroPrograma(crearBaseCentral(personalCentral(2, 2, clave)), c.sql.toUtf8().constData());
        ASSERT_TRUE(pofa.AbrirBase(carpetaCentral.path()));
        const qsizetype antes = dialogos.boxes().size();
        if (c.mensaje.isEmpty()) {
            EXPECT_TRUE(pofa.CrearPofa(clave, pofa.retornarCantidadDeRegistros(clave)));
            EXPECT_EQ(contarRegistros("PersonalPofa"), 3);
            EXPECT_EQ(contarRegistros("CargosPofa"), 2);
            baseDatos().execute("DELETE FROM CargosPofa");
            continue;
        }
        dialogos.answer(2, ui::MessageResult::Ok);
        EXPECT_FALSE(pofa.CrearPofa(clave, pofa.retornarCantidadDeRegistros(clave)));
        const QStringList textos = dialogos.texts().mid(antes);
        EXPECT_EQ(textos, QStringList({"Los datos del establecimiento no pudieron ser generados", c.mensaje}));
        EXPECT_EQ(filas("SELECT DOCUMENTO, APELLIDO FROM PersonalPofa"), QStringList({"30000000/PREVIO"}));
        EXPECT_EQ(contarRegistros("CargosPofa"), 0);
    }
}
