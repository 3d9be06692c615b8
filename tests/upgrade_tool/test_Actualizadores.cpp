/*
 * Upgrades school databases from older layouts and checks what comes out: rows, keys, indexes,
 * defaults, stored queries and stored passwords. All but one of the tests build a CarpetaVersion,
 * some of them altering its database or its copy of the reference first, and run the tool with an
 * exact number of expected message boxes. They then connect to the result and query it through the
 * shared baseDatos() connection, which is closed again before the file's bytes are read or the
 * tool runs once more. The remaining test looks only at the shipped reference, and the last one
 * enters through Inicial with a replaced file reader.
 */
#include "BasesDePrueba.h"
#include "VersionesAnteriores.h"

#include "core/VersionPrograma.h"
#include "data/Mdb.h"
#include "data/consultasUsuarios.h"
#include "esquema_bd/EsquemaBD.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/db/MdbConverter.h"
#include "platform/db/PasswordHash.h"
#include "session/InicioSesion.h"
#include "support/ProgramaTemporal.h"
#include "support/ScriptedDialogService.h"
#include "upgrade_tool/CodigosActualizacion.h"
#include "upgrade_tool/Gral.h"
#include "upgrade_tool/Inicial.h"
#include "upgrade_tool/Mod50.h"
#include "upgrade_tool/Modificador.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Works on the shared connection, so the test must have called conectar() first; files opened by
// path are queried through their own Database object.
QVariant valor(const QString& sql, const db::Params& params = {})
{
    return baseDatos().scalar(sql, params);
}

// Also serves to read a single number such as MATRICULA. A null value reads as 0.
int contar(const QString& sql, const db::Params& params = {})
{
    return valor(sql, params).toInt();
}

// The stored queries the steps from 4.0 on take from the reference.
QStringList consultasDeLosPasos()
{
    return {
        "indicadores_Hacinamiento", "saludAlumno_IMC", "RPT_Inscripcion", "Rpt_AlumnosSeccion",
        "alumnosPorNivelEdadEspecial", "cantidadAlumnosEspecial", "Rpt_Agrupar", "Rpt_Agrupar_l5", "Rpt_Agrupar1_L8",
        "Rpt_Agrupar2_L8", "Rpt_AlumnosSeccion_esp", "Rpt_Anexarmatriz_L8", "Rpt_Generarmatriz_L5",
        "Rpt_Generarmatriz_L6", "Rpt_Generarmatriz_L8", "Rpt_Integrados1", "Rpt_Integrados2", "Rpt_Integrados3",
        "Rpt_sexo", "Rpt_sintesis_especial1", "Rpt_Sintesis_Seccion_esp", "Rpt_Agrupar_l6", "Rpt_Agrupar_l7",
        "Rpt_Generarmatriz_L3", "Rpt_Generarmatriz_L4", "Rpt_Generarmatriz_L7", "Rpt_pedagogicaCombinacion_L3",
        "Rpt_pedagogicaCombinacion_L4"};
}

// The table made again from its own rows: no key, no index.
void sinClaveNiIndices(db::Database& base, const QString& tabla)
{
    // The table is moved aside first, which frees its name for the new one.
    const QString copia = tabla + "_COPIA";
    // Views that name the table keep naming it.
    base.execute("PRAGMA legacy_alter_table = ON");
    // Without the legacy setting SQLite would rewrite those views to the _COPIA name, and they
    // would be left naming a table that is dropped below.
    base.execute("ALTER TABLE [" + tabla + "] RENAME TO [" + copia + "]");
    // The setting holds for the whole connection, so it is turned off at once and later renames
    // behave as usual.
    base.execute("PRAGMA legacy_alter_table = OFF");
    base.makeTable(tabla, "SELECT * FROM [" + copia + "]");
    // The old table still carries the key and the indexes, and they go with it; its rows have been
    // read by now.
    base.dropTable(copia);
}

}  // namespace

// Takes the same school through the upgrade from each older version. It checks the passwords in
// the upgraded file and in its backup, then the program's own login, then the rows loaded by
// cargarEscuela, and at last that a second run leaves the file alone.
TEST(Actualizadores, CadaVersionLlegaALaActualConLosDatosDeLaEscuela)
{
    for (const QString& version : versionesAnteriores()) {
        // Adds the version to each failure message of this pass, since all versions share the same
        // checks.
        SCOPED_TRACE(version.toStdString());
        CarpetaVersion carpeta(version);
        // Starts as the opposite of the expected value, so the check below fails if the flag is
        // never written.
        bool error = true;
        // Only version "40" ends with a message box here. For the others no answer is queued, so a
        // single box would fail the test.
        EXPECT_EQ(carpeta.actualizar(version == "40" ? 1 : 0, &error),
                  version == "40" ? QStringList{kBaseYaActualizada} : QStringList{});
        EXPECT_FALSE(error);

        // No password is left scrambled, not even of a user who never logs in again: neither in
        // the upgraded file nor in the copy kept beside it, which gives the same login.
        for (const QString& archivo : {carpeta.rutaBase(), carpeta.rutaBase() + ".respaldo"}) {
            // Opened by path and read-only, because the backup is a second file that baseDatos()
            // does not reach and the check must not change either one.
            auto base = db::Database::openReadOnly(archivo, ";PWD=" + esquema::claveBaseConfigurada());
            const QString psw = base->scalar("SELECT PSW FROM USUARIOS WHERE USUARIO = 'DIRECTOR'").toString();
            // The prefix shows only the form of the stored value. The check after it shows that
            // the hash was made from the plain password: a hash of the scrambled text would pass
            // the first and fail the second.
            EXPECT_TRUE(psw.startsWith("$argon2id$")) << archivo.toStdString() << ": " << psw.toStdString();
            EXPECT_TRUE(db::verifyPassword("SECRETO", psw)) << archivo.toStdString();
            // Closes the database before the same file is read as raw bytes.
            base.reset();
            // Not even in the file's free pages.
            QFile archivoBase(archivo);
            // A file that did not open would give no bytes, and the search below would pass
            // without having looked at anything.
            ASSERT_TRUE(archivoBase.open(QIODevice::ReadOnly));
            // A query sees only live rows, while SQLite can leave the bytes of replaced ones in
            // the file, so the whole content is searched.
            EXPECT_FALSE(archivoBase.readAll().contains("[NM]Qa]")) << archivo.toStdString();
        }
        carpeta.conectar();
        EXPECT_TRUE(verificarVersionBase());
        // The password proved is stored as a hash, and a new login takes one.
        EXPECT_TRUE(verificarContrasenaUsuario("DIRECTOR", "secreto"));
        EXPECT_TRUE(valor("SELECT PSW FROM USUARIOS WHERE USUARIO = 'DIRECTOR'").toString().startsWith("$argon2id$"));
        // The upgraded hash matched "SECRETO" above, so a login with "secreto" passes only because
        // the program's login ignores case.
        EXPECT_TRUE(verificarContrasenaUsuario("DIRECTOR", "secreto"));
        ASSERT_NO_THROW(agregarUsuario("otro", 1, "Otra clave", "1001PP0013"));
        // Created as "otro" with "Otra clave" and looked up as "OTRO" with "otra clave", so a new
        // user's name and password are matched without regard to case too.
        EXPECT_TRUE(verificarContrasenaUsuario("OTRO", "otra clave"));
        EXPECT_EQ(crearEstablecimientoSesion("DIRECTOR").resultado, ResultadoSesion::Iniciada);
        // The current establishment is shared by the whole process, so it is cleared before the
        // next version's database comes in.
        asignarEstablecimientoActual(nullptr);

        EXPECT_EQ(valor("SELECT NOMBRE FROM [MAESTRO ESTABLECIMIENTOS] WHERE CLAVE = ?", {kClaveVersion}).toString(),
                  "ESCUELA N° 12");
        EXPECT_EQ(contar("SELECT count(*) FROM ALUMNO"), 2);
        EXPECT_EQ(contar("SELECT count(*) FROM INSCRIPCIONES"), 2);
        // In SQL, || gives null as soon as one part is null, so losing any of the three columns
        // empties the whole text and cannot pass as a partial match.
        EXPECT_EQ(valor("SELECT CODDISC || '/' || CODCOND || '/' || MEDICACION FROM ALUMNO_ESPECIAL "
                        "WHERE NRO_DOC = '40111333'").toString(), "3/2/NINGUNA");
        // The inner SELECT sorts the rows so that group_concat joins them in a fixed order; the
        // later checks of this form do the same.
        EXPECT_EQ(valor("SELECT group_concat(IDDIA || ' ' || HORAINICIO, ', ') FROM (SELECT * FROM SECCION_HORARIO "
                        "ORDER BY IDDIA)").toString(), "1 08:00:00, 3 09:00:00");
        // Two teachers on two days must stay four rows. Day and document alone would not show a
        // mix-up of COD_SIT_REV, so it is part of the text: 1 for 20111111 and 4 for 20222222.
        EXPECT_EQ(valor("SELECT group_concat(IDDIA || ' ' || NRO_DOC || ' ' || COD_SIT_REV, ', ') FROM (SELECT * "
                        "FROM DOCENTE_A_CARGO ORDER BY IDDIA, COD_SIT_REV)").toString(),
                  "1 20111111 1, 1 20222222 4, 3 20111111 1, 3 20222222 4");
        EXPECT_EQ(valor("SELECT group_concat(DATO || '=' || VALOR, ' ') FROM (SELECT * FROM EQUIPAMIENTO_INFORMATICO "
                        "ORDER BY DATO)").toString(), "7=1 24=0 41=1");
        EXPECT_EQ(contar("SELECT count(*) FROM MEDIO_AMBIENTE"), 2);
        EXPECT_EQ(contar("SELECT MATRICULA FROM PROGRAMAS"), 40);
        EXPECT_EQ(valor("SELECT group_concat(IDPROCEDENCIA || ' ' || DESCRIPCIONPROCEDENCIA, ', ') FROM (SELECT * "
                        "FROM DOCUMENTACION_ALUM ORDER BY NRO_DOC)").toString(), "2 CÓRDOBA, 1 1001PP0001");
        EXPECT_EQ(valor("SELECT group_concat(TIENEOS, ',') FROM (SELECT * FROM SALUD_ALUM ORDER BY NRO_DOC)")
                      .toString(), "1,0");
        EXPECT_EQ(valor("SELECT group_concat(DURACION, ',') FROM (SELECT * FROM SECCIONES ORDER BY ID_SECCION)")
                      .toString(), "180,90");
        // The connection goes before the bytes are taken, so the comparison covers a closed file
        // and the tool can open it again.
        cerrarBase();

        const QByteArray antes = carpeta.bytesBase();
        // The file is current now, so each version gets the single message that only "40" gave the
        // first time.
        EXPECT_EQ(carpeta.actualizar(1), QStringList{kBaseYaActualizada});
        EXPECT_EQ(carpeta.bytesBase(), antes) << "a second run changes nothing";
    }
}

// Starts from version "40" and looks at the rows the steps add, the old values they convert and
// the tables they must not leave behind. The added school 'B' brings the edge cases: nulls, empty
// texts and several old answers that end up as one.
TEST(Actualizadores, LosPasosDejanSusFilasYTablas)
{
    // Origins, insurers and IT answers of a second school as the 4.0 layout had them.
    CarpetaVersion carpeta("40", [](db::Database& base) {
        base.execute("INSERT INTO DOCUMENTACION_ALUM (TIPO_DOC, NRO_DOC, CLAVE, PAIS_PROCEDENCIA, PROV_PROCEDENCIA, "
                     "ESC_PROCEDENCIA) VALUES ('DNI', '1', 'B', 'CHILE', 'SALTA', '1001PP0002'), "
                     "('DNI', '2', 'B', 'CHILE', 'SALTA', ''), ('DNI', '3', 'B', NULL, '', NULL)");
        base.execute("INSERT INTO SALUD_ALUM (TIPO_DOC, NRO_DOC, OBRA_SOCIAL) VALUES ('DNI', '1', 'PAMI'), "
                     "('DNI', '2', 'NINGUNA'), ('DNI', '3', 'OTRA')");
        // A code row already there stays one row.
        base.execute("INSERT INTO COD_TURNOS (CT_TIPO_ED, CT_NIVEL, CODIGO, DESCRIP) VALUES (1, 63, 'M', 'MAÑANA')");
        base.execute("INSERT INTO EQUIPAMIENTO_INFORMATICO (CLAVE, FECHA, DATO, VALOR) VALUES ('B', NULL, 1, '0'), "
                     "('B', NULL, 2, ''), ('B', NULL, 3, '0'), ('B', NULL, 5, '0'), ('B', NULL, 60, '3')");
    });
    EXPECT_EQ(carpeta.actualizar(1), QStringList{kBaseYaActualizada});
    carpeta.conectar();
    db::Database& base = baseDatos();

    EXPECT_EQ(base.primaryKey("BIBLIOTECA"), (QStringList{"clave", "idDato"}));
    EXPECT_EQ(base.primaryKey("COD_NIVEL"), QStringList{"CODIGO"});
    EXPECT_EQ(base.primaryKey("ALUMNO_ESPECIAL"), (QStringList{"TIPO_DOC", "NRO_DOC"}));

    // Each list is paired with its expected length. The lookup below goes only through the rows a
    // list still has, so without the number a row lost from the list would go unnoticed.
    const QList<std::pair<int, QList<InsertCodigo>>> listas = {
        {39, codigosSecundariaBasica()}, {41, codigosEstados41()}, {102, codigosNiveles()}};
    for (const auto& [cantidad, filas] : listas) {
        EXPECT_EQ(filas.size(), cantidad);
        for (const InsertCodigo& fila : filas) {
            QStringList condicion;
            db::Params params;
            for (int i = 0; i < fila.columnas.size(); ++i) {
                // IS is used because = never matches a null, and a code row may hold one. For the
                // columns CODIGO and DESCRIP the condition reads "[CODIGO] IS ? AND [DESCRIP] IS
                // ?", with the values bound in the same order.
                condicion << "[" + fila.columnas[i] + "] IS ?";
                params.positional << fila.valores[i];
            }
            // Exactly 1 fails both for a row that was not added and for one added twice.
            EXPECT_EQ(contar("SELECT count(*) FROM [" + fila.tabla + "] WHERE " + condicion.join(" AND "), params), 1)
                << fila.tabla.toStdString() << " " << fila.valores.value(fila.columnasClave - 1).toString().toStdString();
        }
    }
    EXPECT_EQ(valor("SELECT NOM_TERMNALIDAD FROM COD_TERMINALIDAD WHERE COD_TERMINALIDAD = 641001").toString(),
              "PRESTACIÓN DE SERVICIOS PARA EL TIEMPO");
    // The shipped file is read instead of the folder's copy, so the expected numbers come from a
    // file the tool was not given.
    auto referencia = db::Database::openReadOnly(referenciaDelPrograma(), {});
    // Every offer a modality 4000 + its code, every difficulty and speciality a terminality of it.
    QStringList ofertas;
    for (auto r = referencia->openRecordset("SELECT 4000 + CODOFERTA FROM OFERTAS_FISICA"); !r.eof(); r.moveNext())
        ofertas << r.value(0).toString();
    // Offers 1 and 2 would give " IN (4001, 4002)"; the entries are computed numbers, so they go
    // into the SQL without quotes.
    const QString enOfertas = " IN (" + ofertas.join(", ") + ")";
    EXPECT_EQ(contar("SELECT count(*) FROM COD_MODALIDAD WHERE COD_NIVEL = 28 AND COD_MODALIDAD" + enOfertas),
              ofertas.size());
    // One terminality is expected for each row of the two tables together: 3 difficulties and 4
    // specialities would make 7.
    EXPECT_EQ(contar("SELECT count(*) FROM COD_TERMINALIDAD WHERE COD_MODALIDAD" + enOfertas),
              referencia->scalar("SELECT (SELECT count(*) FROM DIFICULTAD_MOTORA) + "
                                 "(SELECT count(*) FROM ESPECIALIDAD_FISICA)").toInt());

    // A school as origin comes before the province: '1001PP0002' gives 1 although SALTA is filled
    // in as well. With an empty school the province gives 2, and with neither the result is 0 and
    // an empty description.
    EXPECT_EQ(valor("SELECT group_concat(IDPROCEDENCIA || ' ' || DESCRIPCIONPROCEDENCIA, ', ') FROM (SELECT * "
                    "FROM DOCUMENTACION_ALUM WHERE CLAVE = 'B' ORDER BY NRO_DOC)").toString(),
              "1 1001PP0002, 2 SALTA, 0 ");
    // 'PAMI' gives 1 and 'NINGUNA' gives 0, while 'OTRA' leaves the field null. ifnull turns that
    // into "-", because group_concat would skip a null and the list would read "1,0".
    EXPECT_EQ(valor("SELECT group_concat(ifnull(TIENEOS, '-'), ',') FROM (SELECT * FROM SALUD_ALUM "
                    "WHERE NRO_DOC IN ('1', '2', '3') ORDER BY NRO_DOC)").toString(), "1,0,-");
    // Five old answers come out as three: item 60 stays as it was, and items 1, 2, 3 and 5 are
    // gone, with 7 and 41 in their place. The empty text of item 2 counts as no value, like the
    // '0' of its neighbours.
    EXPECT_EQ(valor("SELECT group_concat(DATO || '=' || VALOR, ' ') FROM (SELECT * FROM EQUIPAMIENTO_INFORMATICO "
                    "WHERE CLAVE = 'B' ORDER BY DATO)").toString(), "7=0 41=0 60=3")
        << "old items 1-3 all without a value give \"0\"; another item is kept";
    // The school was loaded with RAMA 'X', so 'P' shows that the value was worked out again.
    EXPECT_EQ(valor("SELECT RAMA FROM [MAESTRO ESTABLECIMIENTOS] WHERE CLAVE = ?", {kClaveVersion}).toString(), "P");

    base.execute("INSERT INTO VAZIzoz_Especial_Fp (total) VALUES (NULL)");
    EXPECT_EQ(valor("SELECT varones + total0_5 + total19 + total30_100 FROM VAZIzoz_Especial_Fp").toInt(), 0);
    // CODDISC, CODCOND and MODIFICADO are left out of the insert, so "001" is made of their
    // defaults 0, 0 and 1. One missing default would make the whole text null.
    base.execute("INSERT INTO ALUMNO_ESPECIAL (TIPO_DOC, NRO_DOC, MEDICACION) VALUES ('DNI', '9', '')");
    EXPECT_EQ(valor("SELECT CODDISC || CODCOND || MODIFICADO FROM ALUMNO_ESPECIAL WHERE NRO_DOC = '9'").toString(),
              "001");

    // The names are collected first, so one failure lists all the tables left behind.
    QStringList restos;
    for (const QString& tabla : QStringList{"OS", "EQ_INF", "ACT_ME", "CLAVE_TMP", "OFERTAS_FISICA",
                                            "DIFICULTAD_MOTORA", "ESPECIALIDAD_FISICA"} + tablasAnteriores41())
        if (base.tableExists(tabla))
            restos << tabla;
    EXPECT_EQ(restos, QStringList{});
    EXPECT_FALSE(base.fieldNames("ALUMNO").contains("Fecha_modif", Qt::CaseInsensitive));
    cerrarBase();
}

// Keys, indexes, empty texts, defaults and stored queries of a 4.0 file that lacks them.
TEST(Actualizadores, LosPasosDejanClavesIndicesPredeterminadosYConsultas)
{
    CarpetaVersion carpeta("40", [](db::Database& base) {
        // With key and indexes gone from the file, the ones checked below can only come from the
        // steps.
        for (const char* tabla : {"PROGRAMAS", "PERSONAL"})
            sinClaveNiIndices(base, tabla);
        // The field now refuses an empty text, so the insert with DESCRIPCION '' further down goes
        // through only if a step lifts that.
        base.rebuildTable("MEDIO_AMBIENTE", [](QList<db::FieldDef>& campos) {
            for (db::FieldDef& f : campos)
                if (f.name.compare("DESCRIPCION", Qt::CaseInsensitive) == 0)
                    f.allowZeroLength = false;
        });
        // Each query is present beforehand with a wrong text, so a step that skipped queries
        // already there would leave "anterior" behind and fail the comparison at the end.
        for (const QString& consulta : consultasDeLosPasos()) {
            // The 4.0 layout need not hold all of these queries, so only an existing one is
            // deleted.
            if (base.queryDefExists(consulta))
                base.deleteQueryDef(consulta);
            base.createQueryDef(consulta, "SELECT 1 AS anterior");
        }
    });
    // The reference's tables as the steps take them: without keys, indexes or defaults, and the
    // tutors' report refusing empty texts.
    {
        // This is the folder's own copy. The block ends before the tool runs, so the changed file
        // is no longer held open here.
        auto referencia = db::Database::open(carpeta.carpeta() + kNombreBaseActualizacion, {});
        for (const char* tabla : {"RptTUTORES", "VAZIzoz_Especial", "VAZIzoz_Especial_Int", "ee_ANIOS_ESTUDIO",
                                  "ee_AREAS", "ee_ATE_NEE", "ee_CICLOS", "ee_COD_LUGAR_CLASE", "ee_COD_TURNOS",
                                  "ee_CONDICION", "ee_DISCAPACIDAD", "ee_DISCAPACIDAD_PREDOM", "ee_ESPECIALIDAD",
                                  "ee_NIVEL", "ee_NIVEL_COMPATIBLE", "ee_TIPOATENCION"})
            sinClaveNiIndices(*referencia, tabla);
        referencia->rebuildTable("RptTUTORES", [](QList<db::FieldDef>& campos) {
            for (db::FieldDef& f : campos)
                if (f.name == "APELLIDO" || f.name == "NOM_PARENTESCO")
                    f.allowZeroLength = false;
        });
    }
    EXPECT_EQ(carpeta.actualizar(1), QStringList{kBaseYaActualizada});
    carpeta.conectar();
    db::Database& base = baseDatos();
    esquema::EsquemaBD e(base);
    // The columns are joined in capitals because the files spell some names differently, such as
    // area and AREA; their order still counts.
    auto clave = [&](const QString& tabla) { return base.primaryKey(tabla).join(", ").toUpper().toStdString(); };

    EXPECT_EQ(clave("RptTUTORES"), "TIPO_DOC_ALU, NRO_DOC_ALU, TIPO_DOC, NRO_DOC");
    for (const char* indice : {"ID_NIVEL_INSTRUC", "ID_PARENTESCO", "ID_TUTOR_IMP", "idCategoriaOcupacion", "idEstadoDoc"})
        EXPECT_TRUE(e.existeIndiceBD("RptTUTORES", indice)) << indice;
    // Both text fields were made to refuse empty texts in the reference, so this row is accepted
    // only if the steps allow them again.
    EXPECT_NO_THROW(base.execute("INSERT INTO RptTUTORES (TIPO_DOC_ALU, NRO_DOC_ALU, TIPO_DOC, NRO_DOC, APELLIDO, "
                                 "NOM_PARENTESCO) VALUES ('DNI', '1', 'DNI', '2', '', '')"));
    EXPECT_NO_THROW(base.execute("INSERT INTO MEDIO_AMBIENTE (CLAVE, CODIGO, DESCRIPCION) VALUES (?, 9, '')", {kClaveVersion}));

    // The key of the 4.0 step stays through the 4.1 one (the id is unique in the whole table).
    EXPECT_EQ(clave("PROGRAMAS"), "ID_PROGRAMA");
    for (const char* indice : {"clave", "ID_OTROS_PROYECTOS", "ID_PROGRAMA", "ID_PROGRAMA1"})
        EXPECT_TRUE(e.existeIndiceBD("PROGRAMAS", indice)) << indice;
    EXPECT_EQ(clave("PERSONAL"), "TIPO_DOC, NRO_DOC");
    EXPECT_NO_THROW(base.execute("UPDATE PERSONAL SET SEXO = 'F' WHERE NRO_DOC = '20111111'"));

    // The special-education code tables refuse a repeated key.
    const QList<std::pair<QString, QString>> codigos = {
        {"ee_ANIOS_ESTUDIO", "CODAREA, CT_NIVEL, CODCICLO, CT_ANO_ES"},
        {"ee_AREAS", "CODAREA"},
        {"ee_ATE_NEE", "CODAREA, CODNIVEL, CODDISC, CODATEN"},
        {"ee_CICLOS", "CODAREA, CT_NIVEL, CODCICLO"},
        {"ee_COD_LUGAR_CLASE", "CODAREA, COD_LUGAR"},
        {"ee_COD_TURNOS", "CODAREA, CODIGO"},
        {"ee_CONDICION", "CODDISC, CODCOND"},
        {"ee_DISCAPACIDAD", "CODAREA, CT_NIVEL, CODDISC"},
        {"ee_DISCAPACIDAD_PREDOM", "CODDISC"},
        {"ee_ESPECIALIDAD", "CODAREA, CT_NIVEL, CODESPEC"},
        {"ee_NIVEL", "CODAREA, CODIGO"},
        {"ee_NIVEL_COMPATIBLE", "AREA, NIVEL, AREACOMPATIBLE, NIVELCOMPATIBLE"},
        {"ee_TIPOATENCION", "CODATEN"}};
    for (const auto& [tabla, columnas] : codigos) {
        EXPECT_EQ(clave(tabla), columnas.toStdString()) << tabla.toStdString();
        // Copying one of the table's own rows back into it repeats a key, which must raise
        // DbError. The table has to hold a row for this: from an empty one nothing would be
        // inserted and nothing thrown.
        EXPECT_THROW(base.execute("INSERT INTO [" + tabla + "] SELECT * FROM [" + tabla + "] LIMIT 1"), db::DbError)
            << tabla.toStdString();
    }

    // The counts of the special-education age tables start at 0.
    base.execute("INSERT INTO VAZIzoz_Especial (codarea) VALUES (1)");
    EXPECT_EQ(valor("SELECT total + varones + total0 + total1 + total19 + total20_100 FROM VAZIzoz_Especial").toInt(), 0);
    base.execute("INSERT INTO VAZIzoz_Especial_Int (codarea) VALUES (1)");
    EXPECT_EQ(valor("SELECT total + varones + total3 + total19 + total20_24 + total30_100 FROM VAZIzoz_Especial_Int")
                  .toInt(), 0);

    auto referencia = db::Database::openReadOnly(referenciaDelPrograma(), {});
    // The texts are compared with the shipped reference, so both a placeholder left in place and a
    // query taken over with changes are caught.
    for (const QString& consulta : consultasDeLosPasos())
        EXPECT_EQ(base.queryDefSql(consulta), referencia->queryDefSql(consulta)) << consulta.toStdString();
    cerrarBase();
}

// The layout of "50SP4" accepts a second ALUMNO_ESPECIAL row for the same student. The school's
// own row has CODDISC 3 and the added one 9, so the joined list must read "3": "9" would mean the
// wrong row stayed, "3,9" that both did.
TEST(Actualizadores, LasFilasDeNecesidadesEspecialesRepetidasDejanLaPrimera)
{
    CarpetaVersion carpeta("50SP4", [](db::Database& base) {
        base.execute("INSERT INTO ALUMNO_ESPECIAL (TIPO_DOC, NRO_DOC, CODDISC) VALUES ('DNI', '40111333', 9)");
    });
    EXPECT_EQ(carpeta.actualizar(0), QStringList{});
    carpeta.conectar();
    EXPECT_EQ(valor("SELECT group_concat(CODDISC) FROM ALUMNO_ESPECIAL").toString(), "3");
    cerrarBase();
}

// A failed step must undo all the work before it: the error flag is set, two boxes appear and the
// file stays the same byte for byte.
TEST(Actualizadores, UnaTablaQueFaltaEnLaReferenciaDejaLaBaseComoEstaba)
{
    CarpetaVersion carpeta("40");
    {
        auto referencia = db::Database::open(carpeta.carpeta() + kNombreBaseActualizacion, {});
        referencia->dropTable("RptDisc_Nivel");
    }
    const QByteArray antes = carpeta.bytesBase();
    // Here a failure is expected, so the flag starts as false.
    bool error = false;
    const QStringList mensajes = carpeta.actualizar(2, &error);
    EXPECT_TRUE(error);
    // Asserted because the next line reads the first message, which an empty list does not have.
    ASSERT_EQ(mensajes.size(), 2);
    EXPECT_TRUE(mensajes[0].startsWith(kActualizacionFallida));
    EXPECT_EQ(carpeta.bytesBase(), antes);
}

// Looks at the shipped file without running the tool, so a missing table, query or field is
// reported by its name.
TEST(Actualizadores, LaReferenciaTieneLasTablasYConsultasDeLosPasos)
{
    const QStringList tablas = {
        "SAE", "DATO_MEDIO_AMBIENTE", "MEDIO_AMBIENTE", "OTROS_PROGRAMAS", "PROGRAMAS", "DATO_PROGRAMA",
        "NIVEL_PROGRAMA", "TS_DESFAVORABILIDAD", "TS_LOCALIDADES", "TS_TIPOS_DEPENDENCIA_PRIVADA", "OS", "RptTUTORES",
        "DATO_EQUIPAMIENTO_INFORMATICO", "DATO_BIBLIOTECA", "OFERTAS_FISICA", "COD_CATEGORIAS", "ESPECIALIDAD_FISICA",
        "DIFICULTAD_MOTORA", "CICLOS_FISICA", "TS_DIAS", "DOCENTE_A_CARGO", "SECCION_HORARIO", "ABREV_MODAL_CEF",
        "VAZIzoz_CEF", "AREAS_NIVEL", "ANIOS_ESTUDIO", "COD_NIVEL", "TS_NIVEL_COMPATIBLE", "ACT_ME",
        "ALUMNO_ESPECIAL", "ee_ANIOS_ESTUDIO", "ee_AREAS", "ee_ATE_NEE", "ee_CICLOS", "ee_COD_LUGAR_CLASE",
        "ee_COD_TURNOS", "ee_CONDICION", "ee_DISCAPACIDAD", "ee_DISCAPACIDAD_PREDOM", "ee_ESPECIALIDAD", "ee_NIVEL",
        "ee_NIVEL_COMPATIBLE", "ee_TIPOATENCION", "L3AGRUPAR", "L3MATRIZ", "L5AGRUPAR", "L5MATRIZ", "L6AGRUPAR",
        "L6MATRIZ", "L7AGRUPAR", "L7MATRIZ", "L8MATRIZ", "VAZIzoz_Especial", "Rpt_Secciones_esp", "Rpt_TArea1",
        "Rpt_TArea2", "Rpt_TArea3", "Rpt_TArea4", "Rpt_TArea5", "RptDisc", "RptDisc_Nivel", "VAZIzoz_Especial_Fp",
        "VAZIzoz_Especial_Int"};
    const QStringList consultas = consultasDeLosPasos();
    // The two sizes guard the lists themselves: a name removed by accident stops the test here.
    // Adding a table or query means raising its number as well.
    ASSERT_EQ(tablas.size(), 63);
    ASSERT_EQ(consultas.size(), 28);
    auto referencia = db::Database::openReadOnly(referenciaDelPrograma(), {});
    // The key columns and the fields the steps set.
    const QList<std::pair<QString, QStringList>> campos = {
        {"ALUMNO_ESPECIAL", {"TIPO_DOC", "NRO_DOC", "CODDISC", "CODCOND", "MEDICACION", "ESC_INTEGRACION",
                             "LUGAR_INTEGRACION", "MODIFICADO"}},
        {"ACT_ME", {"CLAVE", "IDSERV", "DEPEND", "ORGANIZA", "IDCATEGORIA", "IDAMBITO", "DTO", "NRO_EST", "NOMBRE",
                    "CALLE", "NRO", "CTE", "TE", "RPV", "CP", "E_MAIL", "PARAJE", "DESC_LOC", "RAMA"}},
        {"COD_NIVEL", {"CODIGO"}},
        {"ee_NIVEL_COMPATIBLE", {"area", "nivel", "areaCompatible", "nivelCompatible"}},
        {"ee_ATE_NEE", {"CODAREA", "CODNIVEL", "CODDISC", "CODATEN"}},
        {"DOCENTE_A_CARGO", {"TIPO_DOC", "NRO_DOC", "ID_SECCION", "IDDIA", "CLAVE", "ANIO_LECTIVO", "COD_SIT_REV"}},
        {"OFERTAS_FISICA", {"CODOFERTA", "NOMOFERTA"}},
        {"DIFICULTAD_MOTORA", {"CODOFERTA", "CODDIFICULTAD", "NOMDIFICULTAD"}},
        {"ESPECIALIDAD_FISICA", {"CODOFERTA", "CODESPEC", "NOMESPEC"}},
        {"VAZIzoz_Especial", {"codarea", "total0", "total19", "total20_100"}},
        {"VAZIzoz_Especial_Fp", {"total0_5", "total6", "total20_24", "total30_100"}},
        {"VAZIzoz_Especial_Int", {"total3", "total19", "total25_29", "total30_100"}},
        {"RptTUTORES", {"TIPO_DOC_ALU", "descripcionCategoria", "NOM_PARENTESCO", "idEstadoDoc"}},
        {"OS", {"ObraSocial"}}};
    for (const QString& tabla : tablas)
        EXPECT_TRUE(referencia->tableExists(tabla)) << tabla.toStdString();
    for (const QString& consulta : consultas)
        EXPECT_TRUE(referencia->queryDefExists(consulta)) << consulta.toStdString();
    // Only the listed fields are required and further ones are accepted; case is ignored, as the
    // tables mix capitals and small letters.
    for (const auto& [tabla, columnas] : campos)
        for (const QString& columna : columnas)
            EXPECT_TRUE(referencia->fieldNames(tabla).contains(columna, Qt::CaseInsensitive))
                << tabla.toStdString() << "." << columna.toStdString();
}

// The establishments table is filled from ACT_ME, and a school that has a user keeps its own data.
// The three schools cover the cases: one in both places, one only in the reference, and one only
// in the old table without a user.
TEST(Actualizadores, ElMaestroSeRehaceDesdeLaReferenciaConservandoLaEscuelaDelUsuario)
{
    CarpetaVersion carpeta("50SP2", [](db::Database& base) {
        base.execute("INSERT INTO [MAESTRO ESTABLECIMIENTOS] (CLAVE, ORGANIZA, NOMBRE) VALUES "
                     "('1001JI0045', 'JI', 'JARDÍN SIN USUARIO')");
        // The school now has two users, and it must still come out as one row.
        base.execute("INSERT INTO USUARIOS (USUARIO, PRIVILEGIO, PSW, CLAVE) VALUES ('OTRO', 1, 'X', '1001PP0012')");
    });
    {
        auto referencia = db::Database::open(carpeta.carpeta() + kNombreBaseActualizacion, {});
        // 999999 is far above 32767, the most a Short holds, so this row also needs the Long
        // column checked at the end. Both rows carry RAMA 'Z', which must not reach the result: P
        // and J are expected.
        referencia->execute("INSERT INTO ACT_ME (CLAVE, ORGANIZA, RAMA, NOMBRE, CUE) VALUES "
                            "('1001PP0012', 'PP', 'Z', 'NOMBRE DE REFERENCIA', 555), "
                            "('1001JI0099', 'JI', 'Z', 'JARDÍN DE REFERENCIA', 999999)");
    }
    EXPECT_EQ(carpeta.actualizar(0), QStringList{});
    carpeta.conectar();
    EXPECT_EQ(valor("SELECT group_concat(CLAVE || ' ' || NOMBRE || ' ' || CUE || ' ' || RAMA, ', ') FROM (SELECT * "
                    "FROM [MAESTRO ESTABLECIMIENTOS] ORDER BY CLAVE)").toString(),
              "1001JI0099 JARDÍN DE REFERENCIA 999999 J, 1001PP0012 ESCUELA N° 12 555 P")
        << "the user's school keeps its own columns and takes the others from the reference; a school "
           "without a user that the reference lacks is gone";
    EXPECT_EQ(baseDatos().primaryKey("MAESTRO ESTABLECIMIENTOS"), QStringList{"CLAVE"});
    // A school's national code has six digits.
    EXPECT_EQ(baseDatos().fieldType("MAESTRO ESTABLECIMIENTOS", "CUE"), db::dao::Long);
    cerrarBase();
}

// A file of the earlier versions' engine takes, from its conversion on, the path of the
// old-layout file: the reader hands over the school in the 4.0 layout (the library's reader is
// tested on the public sample files), and the tool upgrades it, puts it in place and keeps the
// original beside it.
TEST(Actualizadores, UnArchivoDelMotorAnteriorSigueElCaminoDeSuConversion)
{
    CarpetaVersion carpeta("40");
    QTemporaryDir aparte;
    const QString vieja = aparte.filePath("vieja.db");
    // The school's database is moved away and a real file of the old engine takes its name, so the
    // tool meets that format at the place where it looks for its database.
    ASSERT_TRUE(QFile::rename(carpeta.rutaBase(), vieja));
    ASSERT_TRUE(QFile::copy(QString(VANTORA_FUENTES_DIR) + "/tests/data/jet/nwind.mdb", carpeta.rutaBase()));
    // QFile::copy takes over the permissions of the source, which may be read-only, while the tool
    // has to replace this file.
    QFile::setPermissions(carpeta.rutaBase(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray original = carpeta.bytesBase();
    QStringList leidos;
    // The reader is shared by the whole process, so the previous one is kept and put back below.
    // This one ignores the content of the old file and delivers the 4.0 school instead, noting
    // which file it was asked to read and where to write.
    const db::MdbReader antes = db::replaceMdbReader([&](const QString& origen, const QString& destino, const QString&) {
        leidos << QFileInfo(origen).fileName() + " -> " + QFileInfo(destino).fileName();
        EXPECT_TRUE(QFile::copy(vieja, destino));
        return db::MdbConversion{};
    });
    ScriptedDialogService dialogos;
    dialogos.answer(2, ui::MessageResult::Ok);
    {
        Inicial v(carpeta.carpeta(), pasosZelmo());
        ASSERT_TRUE(v.cargar());
        v.ejecutar();
    }
    db::replaceMdbReader(antes);
    // A single entry means the file was converted once, into a new file beside the original and
    // not over it.
    EXPECT_EQ(leidos, QStringList{"Base de Datos1.mdb -> Base de Datos1.mdb.convertida"});
    // The first message comes from the upgrade itself, as in the other runs from "40". The second
    // appears only on this path, since actualizar() runs Modificador without Inicial.
    EXPECT_EQ(dialogos.texts(), QStringList({kBaseYaActualizada, kActualizacionTerminada}));

    carpeta.conectar();
    EXPECT_TRUE(verificarVersionBase());
    EXPECT_EQ(contar("SELECT count(*) FROM ALUMNO"), 2);
    EXPECT_EQ(valor("SELECT group_concat(TIENEOS, ',') FROM (SELECT * FROM SALUD_ALUM ORDER BY NRO_DOC)").toString(),
              "1,0");
    cerrarBase();
    QFile respaldo(carpeta.rutaBase() + ".anterior");
    ASSERT_TRUE(respaldo.open(QIODevice::ReadOnly));
    // The file kept aside must be the old engine's own, not the converted 4.0 database, so it is
    // compared with the bytes taken before the run.
    EXPECT_EQ(respaldo.readAll(), original);
}
