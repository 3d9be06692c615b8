#include "EscuelaFusion.h"

#include "data/Mdb.h"
#include "exchange/importacion/FusionImportacion.h"
#include "platform/db/Value.h"

#include <QFile>
#include <algorithm>
#include <map>

namespace {

// Each table as the school sees it: sections and inscriptions by what they are, not by id.
const QStringList kVistas = {
    "SELECT ANIO_LECTIVO, CLAVE, CT_TIPO_ED, CT_NIVEL, CT_ANO_ES, CODCICLO, CT_TURNO, CT_SECCION, CT_TIPO_SE, "
    "DESCTIPSEC, CT_MODAL, COD_TERMINALIDAD, DURACION, CODDISC, CODATEN, COD_LUGAR, ARTIC_EXTEN, OTRA_TERM, "
    "NRO_RESOLUCION, ID_MULTIPLE <> 0, FECHA_INICIO, FECHA_FIN, MODIFICADO, FECHA_BAJA FROM %1.SECCIONES",
    "SELECT I.TIPO_DOC, I.NRO_DOC, I.ANIO_LECTIVO, I.CLAVE, S.CT_ANO_ES, S.CT_SECCION, I.FECHA_DESDE, I.FECHA_HASTA, "
    "I.FECHA_BAJA, I.HNOS_EN_ESC, I.MODIFICADO FROM %1.INSCRIPCIONES I JOIN %1.SECCIONES S ON S.ID_SECCION = "
    "I.ID_SECCION AND S.ANIO_LECTIVO = I.ANIO_LECTIVO AND S.CLAVE = I.CLAVE",
    "SELECT I.NRO_DOC, I.ANIO_LECTIVO, C.ID_AREA, C.ID_MOMENTO, C.NOTA, C.INASISTENCIAS FROM %1.CALIFICACIONES C "
    "JOIN %1.INSCRIPCIONES I ON I.ID_INSCRIPCION = C.ID_INSCRIPCION",
    "SELECT I.NRO_DOC, I.ANIO_LECTIVO, E.ID_ESTADO, E.FECHA_ESTADO_DESDE FROM %1.ESTADO_INSCRIPCION E "
    "JOIN %1.INSCRIPCIONES I ON I.ID_INSCRIPCION = E.ID_INSCRIPCION",
    "SELECT I.NRO_DOC, I.ANIO_LECTIVO, E.ID_AREA_EGB, E.ID_ESTADO FROM %1.ESTADO_COMPENSACION E "
    "JOIN %1.INSCRIPCIONES I ON I.ID_INSCRIPCION = E.ID_INSCRIPCION",
    "SELECT I.NRO_DOC, I.ANIO_LECTIVO, A.CODIGO FROM %1.ALUMNO_SAE A JOIN %1.INSCRIPCIONES I "
    "ON I.ID_INSCRIPCION = A.IDINSCRIPCION",
    "SELECT S.CT_SECCION, S.ANIO_LECTIVO, H.IDDIA FROM %1.SECCION_HORARIO H JOIN %1.SECCIONES S "
    "ON S.ID_SECCION = H.ID_SECCION AND S.ANIO_LECTIVO = H.ANIO_LECTIVO AND S.CLAVE = H.CLAVE",
    "SELECT DISTINCT S.CT_SECCION, S.CT_ANO_ES, D.NRO_DOC, D.IDDIA FROM %1.DOCENTE_A_CARGO D JOIN %1.SECCIONES S "
    "ON S.ID_SECCION = D.ID_SECCION AND S.ANIO_LECTIVO = D.ANIO_LECTIVO AND S.CLAVE = D.CLAVE",
    "SELECT DISTINCT * FROM %1.ALUMNO", "SELECT DISTINCT * FROM %1.TUTOR", "SELECT DISTINCT * FROM %1.TUTOR_ALUMNO",
    "SELECT DISTINCT * FROM %1.DOCUMENTACION_ALUM", "SELECT DISTINCT * FROM %1.SALUD_ALUM",
    "SELECT DISTINCT * FROM %1.ALUMNO_ESPECIAL", "SELECT DISTINCT * FROM %1.OTROS_DATOS_ALUM",
    "SELECT DISTINCT * FROM %1.PERSONAL", "SELECT DISTINCT * FROM %1.ESTABLECIMIENTO_PERSONAL",
    "SELECT * FROM %1.EQUIPAMIENTO_INFORMATICO", "SELECT * FROM %1.BIBLIOTECA", "SELECT * FROM %1.MEDIO_AMBIENTE",
    "SELECT * FROM %1.PROGRAMAS", "SELECT * FROM %1.OTROS_PROGRAMAS",
    "SELECT COD_MODALIDAD, COD_TERMINALIDAD, NOM_TERMNALIDAD, DURACION FROM %1.COD_TERMINALIDAD "
    "WHERE AGREGADA = 'S'",
};

class FusionImportacion : public EscuelaFusion {};

// The working tables' own indexes, by name and definition.
const QString kIndices = "SELECT name, sql FROM %1.sqlite_master WHERE type = 'index' AND sql IS NOT NULL";

// Kinds 8 and 7 into a fresh database: every row of the file comes back under new ids counted
// from 1, each group under one new number; the same file again adds nothing.
TEST_F(FusionImportacion, UnArchivoPropioVuelveEnteroAUnaBaseNuevaYUnaSegundaVezNoAgregaNada)
{
    for (const int tipo : {8, 7}) {
        SCOPED_TRACE(tipo);
        const QString archivo = exportarExtraido(tipo);
        auto base = baseNueva();
        const QStringList indices = filas(*base, kIndices);
        importar(*base, archivo);
        // The inscriptions come in before their indexes are built, the grades into theirs: the same.
        EXPECT_EQ(filas(*base, kIndices), indices);
        EXPECT_EQ(filas(*base, "SELECT COUNT(*) FROM INSCRIPCIONES INDEXED BY idxInscripcionesEscuela WHERE CLAVE > '' "
                               "AND ANIO_LECTIVO = 2025 UNION ALL SELECT COUNT(*) FROM CALIFICACIONES INDEXED BY "
                               "idxCalificaciones WHERE ID_INSCRIPCION > 0"),
                  filas(*base, "SELECT COUNT(*) FROM INSCRIPCIONES NOT INDEXED WHERE CLAVE > '' AND ANIO_LECTIVO = 2025 "
                               "UNION ALL SELECT COUNT(*) FROM CALIFICACIONES NOT INDEXED WHERE ID_INSCRIPCION > 0"));

        base->attachReadOnly(archivo, kEsquemaArchivo);
        for (const QString& vista : kVistas) {
            const QStringList esperadas = filas(*base, vista, kEsquemaArchivo);
            EXPECT_FALSE(esperadas.isEmpty()) << vista.toStdString();
            EXPECT_EQ(filas(*base, vista), esperadas) << vista.toStdString();
        }
        base->detach(kEsquemaArchivo);
        EXPECT_EQ(filas(*base, "SELECT (SELECT MIN(ID_SECCION) FROM SECCIONES), (SELECT MIN(ID_INSCRIPCION) FROM INSCRIPCIONES)"),
                  QStringList{"1|1"});
        EXPECT_EQ(filas(*base, "SELECT group_concat(CT_SECCION, '') FROM (SELECT ID_MULTIPLE, CT_SECCION FROM "
                               "SECCIONES WHERE ID_MULTIPLE <> 0 ORDER BY CT_SECCION) GROUP BY ID_MULTIPLE"),
                  (QStringList{"ABC", "DE"}));
        // Steps 4 on, each begun and done; one count for each group and each single section.
        ASSERT_FALSE(eventos.empty());
        EXPECT_EQ(eventos.front().tarea, 4);
        EXPECT_EQ(eventos.front().estado, "Importando");
        EXPECT_EQ(eventos[1].registros, tipo == 8 ? "7" : "8");
        EXPECT_EQ(eventos.size(), 2 * 23u);
        EXPECT_EQ(eventos.back().tarea, 26);
        EXPECT_EQ(eventos.back().estado, "Hecho");

        const QStringList antes = cantidades(*base);
        importar(*base, archivo);
        EXPECT_EQ(cantidades(*base), antes);
    }
}

// Each step of the merge tells the rows it added to its tables: into a fresh database, what the
// tables hold after it; into the school's own database, nothing.
TEST_F(FusionImportacion, CadaPasoCuentaLoQueImporto)
{
    const struct {
        short tarea;
        QStringList tablas;
    } pasos[] = {
        {6, {"CALIFICACIONES"}},        {7, {"ALUMNO_SAE"}},          {8, {"ESTADO_INSCRIPCION"}},
        {9, {"ESTADO_COMPENSACION"}},   {10, {"ALUMNO"}},             {11, {"DOCUMENTACION_ALUM"}},
        {12, {"SALUD_ALUM"}},           {13, {"ALUMNO_ESPECIAL"}},    {14, {"TUTOR_ALUMNO"}},
        {15, {"TUTOR"}},                {16, {"SECCION_HORARIO"}},    {18, {"FICHA_SALUD_ALUM"}},
        {19, {"OTROS_DATOS_ALUM"}},     {20, {"EQUIPAMIENTO_INFORMATICO"}}, {21, {"ESTABLECIMIENTO_PERSONAL"}},
        {22, {"PERSONAL"}},             {23, {"DOCENTE_A_CARGO"}},    {24, {"BIBLIOTECA"}},
        {25, {"PROGRAMAS", "OTROS_PROGRAMAS"}}, {26, {"MEDIO_AMBIENTE"}},
    };
    const auto filasDe = [](db::Database& base, const QStringList& tablas) {
        int n = 0;
        for (const QString& t : tablas)
            n += base.scalar("SELECT COUNT(*) FROM main." + t).toInt();
        return n;
    };
    const QString archivo = exportarExtraido(7);
    auto base = baseNueva();
    std::map<short, int> antes;
    for (const auto& p : pasos)
        antes[p.tarea] = filasDe(*base, p.tablas);
    for (const bool propia : {false, true}) {
        SCOPED_TRACE(propia ? "into the school's own database" : "into a fresh database");
        db::Database& destino = propia ? baseDatos() : *base;
        importar(destino, archivo);
        for (const auto& p : pasos) {
            const auto hecho = std::find_if(eventos.begin(), eventos.end(), [&p](const Evento& e) {
                return e.tarea == p.tarea && e.estado == "Hecho";
            });
            ASSERT_NE(hecho, eventos.end()) << p.tarea;
            const int agregadas = propia ? 0 : filasDe(destino, p.tablas) - antes[p.tarea];
            EXPECT_EQ(hecho->registros, QString::number(agregadas)) << p.tablas.join(", ").toStdString();
            if (!propia) {
                EXPECT_GT(agregadas, 0) << p.tablas.join(", ").toStdString();
            }
        }
    }
}

TEST_F(FusionImportacion, ElArchivoDeLaEscuelaEnSuPropiaBaseNoAgregaNada)
{
    const QString archivo = exportarExtraido(7);
    const QStringList antes = cantidades(baseDatos());
    importar(baseDatos(), archivo);
    EXPECT_EQ(cantidades(baseDatos()), antes);
}

// A school that already has rows: an equal section takes the file's inscriptions whatever
// its place; an open inscription that clashes with one here is left out with its grades,
// states and food service, a closed one comes in; an orientation whose name stands here
// under another code comes in under the next code of its modality.
TEST_F(FusionImportacion, EnUnaBaseConDatosRespetaLoQueYaEsta)
{
    ASSERT_EQ(baseDatos().scalar("SELECT MULTIPLE FROM COD_NIVEL WHERE CODIGO = 6").toInt(), 0);
    baseDatos().execute("UPDATE INSCRIPCIONES SET FECHA_HASTA = '2026-06-30' WHERE ID_INSCRIPCION = 2");  // BETO
    // CIRO open twice in 2026 in the file: the second one clashes with the first.
    baseDatos().execute("INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, ID_SECCION) "
                        "VALUES (8, 'DNI', '40000003', 2026, ?, 12)",
                        {clave});
    const QString archivo = exportarExtraido(8);
    auto base = baseNueva();
    // The file's 8th year of 2026 here at another place; ANA and BETO open in 2026 here.
    base->execute("INSERT INTO SECCIONES (ID_SECCION, ANIO_LECTIVO, CLAVE, CT_TIPO_ED, CT_NIVEL, CT_ANO_ES, CT_TURNO, "
                  "CT_SECCION, CT_TIPO_SE, COD_LUGAR, ID_MULTIPLE) VALUES "
                  "(40, 2026, ?1, 1, 6, 8, 'M', 'A', 'I', 2, 0), (41, 2026, ?1, 1, 6, 6, 'M', 'Z', 'I', 1, 0)",
                  {clave});
    base->execute("INSERT INTO ALUMNO (TIPO_DOC, NRO_DOC, APELLIDOS, NOMBRES) VALUES ('DNI', '40000001', 'YA', 'ANA')");
    base->execute("INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, ID_SECCION, "
                  "FECHA_DESDE) VALUES (100, 'DNI', '40000001', 2026, ?1, 41, '2026-03-01'), "
                  "(101, 'DNI', '40000002', 2026, ?1, 41, '2026-03-01')",
                  {clave});
    base->execute("INSERT INTO COD_TERMINALIDAD (COD_MODALIDAD, COD_TERMINALIDAD, NOM_TERMNALIDAD, AGREGADA) "
                  "VALUES (90, 1, 'OTRA', 'S'), (90, 2, 'PROPIA', 'S')");
    importar(*base, archivo);

    // ANA's open one of the equal section clashes with 100 and stays out; BETO's closed one comes.
    EXPECT_EQ(filas(*base, "SELECT NRO_DOC, ANIO_LECTIVO, ID_SECCION FROM INSCRIPCIONES WHERE NRO_DOC = '40000001'"),
              (QStringList{"40000001|2025|" + base->scalar("SELECT ID_SECCION FROM SECCIONES WHERE ANIO_LECTIVO = 2025 "
                                                           "AND CT_ANO_ES = 7").toString(),
                           "40000001|2026|41"}));
    EXPECT_EQ(filas(*base, "SELECT I.ANIO_LECTIVO, C.NOTA FROM CALIFICACIONES C JOIN INSCRIPCIONES I "
                           "ON I.ID_INSCRIPCION = C.ID_INSCRIPCION"),
              QStringList{"2025|9"});
    EXPECT_EQ(filas(*base, "SELECT S.CT_ANO_ES FROM INSCRIPCIONES I JOIN SECCIONES S ON S.ID_SECCION = I.ID_SECCION "
                           "AND S.ANIO_LECTIVO = I.ANIO_LECTIVO WHERE I.NRO_DOC = '40000003'"),
              QStringList{"3"});
    EXPECT_EQ(filas(*base, "SELECT COUNT(*) FROM ESTADO_COMPENSACION"), QStringList{"0"});
    EXPECT_EQ(filas(*base, "SELECT FECHA_HASTA FROM INSCRIPCIONES WHERE NRO_DOC = '40000002'"),
              (QStringList{"2026-06-30", "∅"}));
    EXPECT_EQ(filas(*base, "SELECT COUNT(*) FROM SECCIONES WHERE ANIO_LECTIVO = 2026 AND CT_ANO_ES = 8"),
              QStringList{"1"});
    EXPECT_EQ(filas(*base, "SELECT I.NRO_DOC FROM ALUMNO_SAE A JOIN INSCRIPCIONES I ON I.ID_INSCRIPCION = "
                           "A.IDINSCRIPCION"),
              QStringList{"40000004"});  // DORA's of 2025
    EXPECT_EQ(filas(*base, "SELECT APELLIDOS FROM ALUMNO WHERE NRO_DOC = '40000001'"), QStringList{"YA"});
    // The orientation: a third code, pointed at by the 9th-year section only.
    EXPECT_EQ(filas(*base, "SELECT COD_TERMINALIDAD, NOM_TERMNALIDAD FROM COD_TERMINALIDAD WHERE COD_MODALIDAD = 90"),
              (QStringList{"1|OTRA", "2|PROPIA", "3|PROPIA"}));
    EXPECT_EQ(filas(*base, "SELECT CT_ANO_ES, COD_TERMINALIDAD FROM SECCIONES WHERE CT_MODAL = 90"),
              QStringList{"9|3"});
}

TEST_F(FusionImportacion, UnaEscuelaDeEducacionFisicaLlevaLaDuracionTrimestralA180)
{
    const QString archivo = exportarExtraido(8);
    auto base = baseNueva();
    importar(*base, archivo, "FC");
    EXPECT_EQ(filas(*base, "SELECT CT_SECCION, DURACION FROM SECCIONES WHERE ID_MULTIPLE <> 0"),
              (QStringList{"A|180", "B|180", "C|180", "D|0", "E|0"}));
}

// What the sequences read is what a file of this version has; the older ones read keys.
TEST_F(FusionImportacion, LasTablasLeidasEstanEnUnArchivoDeEstaVersion)
{
    const QString archivo = exportarExtraido(8);
    auto base = baseNueva();
    base->attachReadOnly(archivo, kEsquemaArchivo);
    ContextoImportacion ctx(*base, {});
    ctx.idRama = "E";
    for (const auto secuencia : {SecuenciaImportacion::actual, SecuenciaImportacion::v41}) {
        const QList<db::TableRead> leidas = tablasLeidas(secuencia, ctx);
        EXPECT_GE(leidas.size(), 20);
        for (const db::TableRead& t : leidas)
            for (const QString& c : t.columns)
                EXPECT_TRUE(existeCampoArchivo(ctx, t.table, c)) << t.table.toStdString() << '.' << c.toStdString();
    }
    const QList<db::TableRead> fisica = [&] {
        ctx.idTipoOrganizacion = "FC";
        return tablasLeidas(SecuenciaImportacion::v30, ctx);
    }();
    EXPECT_TRUE(std::any_of(fisica.cbegin(), fisica.cend(), [](const db::TableRead& t) {
        return t.table == "SECCION_HORARIO_NUEVA";
    }));
    base->detach(kEsquemaArchivo);
}

}  // namespace

// A converted 3.0 file of a physical-education school, holding only what the sequence reads:
// the day rows and the teachers in charge (holders and substitutes, one row for each day with a
// start time) come in on the section's new id.
TEST_F(FusionImportacion, UnArchivo30DeEducacionFisicaTraeHorariosYDocentesEnLaSeccionNueva)
{
    const QString ruta = nuevas.filePath("v30.mdb");
    {
        auto archivo = db::Database::create(ruta, QString());
        ContextoImportacion ctx(baseDatos(), {});
        ctx.idTipoOrganizacion = "FC";
        for (const db::TableRead& t : tablasLeidas(SecuenciaImportacion::v30, ctx))
            archivo->execute("CREATE TABLE IF NOT EXISTS \"" + t.table + "\" (" + t.columns.join(", ") + ')');
        archivo->execute("INSERT INTO SECCIONES (ID_SECCION, ANIO_LECTIVO, CLAVE, CT_TIPO_ED, CT_NIVEL, CT_ANO_ES, "
                         "CT_SECCION, ID_MULTIPLE, DURACION) VALUES (5, 2026, ?, 1, 6, 1, 'A', 0, 3)",
                         {clave});
        archivo->execute("INSERT INTO SECCION_HORARIO_NUEVA (ID_SECCION, CLAVE, ANIO_LECTIVO, IDDIA) VALUES "
                         "(5, ?1, 2026, 1), (5, ?1, 2026, 3)",
                         {clave});
        archivo->execute("INSERT INTO SECCION_HORARIO (ID_SECCION, TIPO_DOC, NRO_DOC, COD_SIT_REV, TIPO_DOC_SUPL, "
                         "NRO_DOC_SUPL, LUNESINICIO, MIERCOLESINICIO) VALUES "
                         "(5, 'DNI', '30000001', 1, 'DNI', '30000002', '08:00', '09:00')");
        archivo->execute("INSERT INTO DOCENTE VALUES ('DNI', '30000001', 'DOC', 'UNO'), ('DNI', '30000002', 'DOC', 'DOS')");
        archivo->execute("INSERT INTO ALUMNO (TIPO_DOC, NRO_DOC) VALUES ('DNI', '1')");
        archivo->execute("INSERT INTO INSCRIPCIONES (TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, ID_SECCION, ID_INSCRIPCION) "
                         "VALUES ('DNI', '1', 2026, ?, 5, 9)",
                         {clave});
        archivo->execute("INSERT INTO ESTADO_INSCRIPCION (ID_INSCRIPCION, ID_ESTADO) VALUES (9, 1)");
    }
    auto base = baseNueva();
    importar(*base, ruta, "FC", importar30);

    EXPECT_EQ(filas(*base, "SELECT ID_SECCION, DURACION FROM SECCIONES"), QStringList{"1|180"});
    EXPECT_EQ(filas(*base, "SELECT ID_SECCION, IDDIA FROM SECCION_HORARIO"), (QStringList{"1|1", "1|3"}));
    EXPECT_EQ(filas(*base, "SELECT NRO_DOC, APELLIDO, NOMBRE FROM PERSONAL"),
              (QStringList{"30000001|DOC|UNO", "30000002|DOC|DOS"}));
    EXPECT_EQ(filas(*base, "SELECT NRO_DOC, ID_SECCION, IDDIA, COD_SIT_REV FROM DOCENTE_A_CARGO"),
              (QStringList{"30000001|1|1|1", "30000001|1|3|1", "30000002|1|1|4", "30000002|1|3|4"}));
    EXPECT_EQ(filas(*base, "SELECT I.ID_INSCRIPCION, I.ID_SECCION, E.ID_ESTADO FROM INSCRIPCIONES I "
                           "JOIN ESTADO_INSCRIPCION E ON E.ID_INSCRIPCION = I.ID_INSCRIPCION"),
              QStringList{"1|1|1"});
}

// A file without the programmes merges the rest; one without a table the sequence needs fails
// naming it, and the caller's rollback leaves the database as it was.
TEST_F(FusionImportacion, UnaTablaQueFaltaEnElArchivo)
{
    const QString exportado = exportarExtraido(8);
    const auto sin = [&](const QString& tabla) {
        const QString ruta = nuevas.filePath("sin_" + tabla + ".mdb");
        QFile::copy(exportado, ruta);
        auto archivo = db::Database::open(ruta, QStringLiteral(";uid=admin;PWD="));
        archivo->execute("DROP TABLE " + tabla);
        return ruta;
    };
    auto base = baseNueva();
    importar(*base, sin("OTROS_PROGRAMAS"));
    EXPECT_EQ(filas(*base, "SELECT (SELECT COUNT(*) FROM PROGRAMAS), (SELECT COUNT(*) FROM OTROS_PROGRAMAS)"),
              QStringList{"1|0"});

    auto vacia = baseNueva();
    const QStringList antes = cantidades(*vacia);
    const QStringList indices = filas(*vacia, kIndices);
    try {
        importar(*vacia, sin("TUTOR"));
        ADD_FAILURE() << "sin TUTOR se importó";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.description(), "El archivo no tiene la tabla «TUTOR».");
    }
    EXPECT_EQ(cantidades(*vacia), antes);
    EXPECT_EQ(filas(*vacia, kIndices), indices);
}

// A file whose inscriptions and the rows that hang on them come last to first: each row still
// hangs on its inscription, and every index of the tables answers as the table does.
TEST_F(FusionImportacion, UnArchivoConSusFilasAlReves)
{
    const QString ruta = nuevas.filePath("alreves.mdb");
    QFile::copy(exportarExtraido(8), ruta);
    {
        auto archivo = db::Database::open(ruta, QStringLiteral(";uid=admin;PWD="));
        for (const char* tabla : {"INSCRIPCIONES", "CALIFICACIONES", "ESTADO_INSCRIPCION", "ESTADO_COMPENSACION",
                                  "ALUMNO_SAE"}) {
            archivo->execute(QString("CREATE TEMP TABLE R AS SELECT * FROM %1 ORDER BY rowid DESC").arg(tabla));
            archivo->execute(QString("DELETE FROM %1").arg(tabla));
            archivo->execute(QString("INSERT INTO %1 SELECT * FROM R").arg(tabla));
            archivo->execute("DROP TABLE R");
        }
    }
    auto base = baseNueva();
    importar(*base, ruta);
    EXPECT_EQ(filas(*base, "PRAGMA integrity_check"), QStringList{"ok"});
    base->attachReadOnly(ruta, kEsquemaArchivo);
    for (const QString& vista : kVistas)
        EXPECT_EQ(filas(*base, vista), filas(*base, vista, kEsquemaArchivo)) << vista.toStdString();
    // The inscriptions take their new ids in the order of the file's rows (one row: in order).
    const QString inscripciones = "SELECT group_concat(NRO_DOC || '/' || ANIO_LECTIVO, ' ') FROM (SELECT NRO_DOC, "
                                  "ANIO_LECTIVO FROM %1.INSCRIPCIONES ORDER BY ";
    EXPECT_EQ(filas(*base, inscripciones + "ID_INSCRIPCION)"), filas(*base, inscripciones + "rowid)", kEsquemaArchivo));
    base->detach(kEsquemaArchivo);
}

// A file whose inscriptions have no row ids, or columns that take the names of the row id:
// every inscription still comes in once, under its section, with what hangs on it.
TEST_F(FusionImportacion, InscripcionesDelArchivoSinRowidOConColumnasQueLlevanSuNombre)
{
    const struct {
        const char* nombre;
        QStringList cambios;
    } casos[] = {
        {"sin rowid",
         {"CREATE TABLE R AS SELECT * FROM INSCRIPCIONES", "DROP TABLE INSCRIPCIONES",
          "CREATE TABLE INSCRIPCIONES (TIPO_DOC TEXT(30), NRO_DOC TEXT(50), ANIO_LECTIVO SHORT, CLAVE TEXT(10), "
          "ID_SECCION LONG, FECHA_DESDE DATETIME, FECHA_HASTA DATETIME, FECHA_MODIF DATETIME, HNOS_EN_ESC BYTE, "
          "TIPO_BAJA TEXT(16), MOTIVO TEXT(50), DESTINO TEXT(50), OTRA_CAUSA TEXT(50), FECHA_BAJA DATETIME, "
          "ESC_DESTINO TEXT(10), INF_SALU_COMPL BIT, INF_SALU_ACTU BIT, IDDESTINO SHORT, IDDESTINOAMBITO SHORT, "
          "MODIFICADO BIT, ID_INSCRIPCION LONG PRIMARY KEY) WITHOUT ROWID",
          "INSERT INTO INSCRIPCIONES SELECT * FROM R ORDER BY ID_INSCRIPCION DESC", "DROP TABLE R"}},
        {"columnas rowid y _rowid_",
         {"ALTER TABLE INSCRIPCIONES ADD COLUMN \"ROWID\" LONG", "ALTER TABLE INSCRIPCIONES ADD COLUMN _ROWID_ LONG",
          "UPDATE INSCRIPCIONES SET \"ROWID\" = 1, _ROWID_ = 1"}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const QString ruta = nuevas.filePath(QString(caso.nombre).replace(' ', '_') + ".mdb");
        QFile::copy(exportarExtraido(8), ruta);
        {
            auto archivo = db::Database::open(ruta, QStringLiteral(";uid=admin;PWD="));
            for (const QString& cambio : caso.cambios)
                archivo->execute(cambio);
        }
        auto base = baseNueva();
        importar(*base, ruta);
        base->attachReadOnly(ruta, kEsquemaArchivo);
        for (const QString& vista : kVistas)
            EXPECT_EQ(filas(*base, vista), filas(*base, vista, kEsquemaArchivo)) << vista.toStdString();
        base->detach(kEsquemaArchivo);
    }
}

// A file with a student open twice in one year, into a base without open inscriptions of the
// school: the second one stays out, unless the level is multiple.
TEST_F(FusionImportacion, DosInscripcionesAbiertasDelMismoAnioEnElArchivo)
{
    baseDatos().execute("INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, ID_SECCION) "
                        "VALUES (8, 'DNI', '40000003', 2026, ?, 12)",
                        {clave});
    const QString archivo = exportarExtraido(8);
    for (const int multiple : {0, 1}) {
        SCOPED_TRACE(multiple);
        auto base = baseNueva();
        base->execute("UPDATE COD_NIVEL SET MULTIPLE = ? WHERE CODIGO = 6", {multiple});
        importar(*base, archivo);
        EXPECT_EQ(filas(*base, "SELECT COUNT(*) FROM INSCRIPCIONES WHERE NRO_DOC = '40000003' AND ANIO_LECTIVO = 2026 "
                               "AND FECHA_HASTA IS NULL"),
                  QStringList{QString::number(1 + multiple)});
    }
}

// The inscriptions added take the ids after the base's highest: up to the column's last value
// they come in; one past it refuses the file and leaves the base as it was.
TEST_F(FusionImportacion, LasInscripcionesNuevasNoPasanElUltimoIdDeLaColumna)
{
    const QString archivo = exportarExtraido(8);
    qint64 agregadas = 0;
    {
        auto leida = db::Database::open(archivo, QStringLiteral(";uid=admin;PWD="));
        agregadas = leida->scalar("SELECT COUNT(*) FROM INSCRIPCIONES").toLongLong();
    }
    for (const qint64 demas : {0, 1}) {
        SCOPED_TRACE(demas);
        auto base = baseNueva();
        base->execute("INSERT INTO INSCRIPCIONES (TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, ID_SECCION, ID_INSCRIPCION)"
                      " VALUES ('DNI', '1', 2020, ?, 1, ?)",
                      {clave, qint64(2147483647) - agregadas + demas});
        const QStringList antes = cantidades(*base);
        if (demas == 0) {
            importar(*base, archivo);
            EXPECT_EQ(filas(*base, "SELECT MAX(ID_INSCRIPCION), COUNT(*) FROM INSCRIPCIONES"),
                      QStringList{QString("2147483647|%1").arg(agregadas + 1)});
            continue;
        }
        try {
            importar(*base, archivo);
            ADD_FAILURE() << "se importó pasando el último id";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.description(), "Desbordamiento. Tabla «INSCRIPCIONES», campo «ID_INSCRIPCION», fila "
                                       "ID_INSCRIPCION = 2147483648.");
        }
        EXPECT_EQ(cantidades(*base), antes);
    }
}

// A file that gives two of its inscriptions the same id: the grades and states of that id go
// with each of the two new inscriptions.
TEST_F(FusionImportacion, DosInscripcionesDelArchivoConElMismoIdLlevanCadaUnaLoQueCuelgaDeEl)
{
    const QString ruta = nuevas.filePath("repetido.mdb");
    QFile::copy(exportarExtraido(8), ruta);
    QString conNotas, otra;
    {
        auto archivo = db::Database::open(ruta, QStringLiteral(";uid=admin;PWD="));
        conNotas = archivo->scalar("SELECT MIN(ID_INSCRIPCION) FROM CALIFICACIONES").toString();
        otra = archivo->scalar("SELECT MAX(ID_INSCRIPCION) FROM INSCRIPCIONES WHERE ID_INSCRIPCION <> ?", {conNotas})
                   .toString();
        archivo->execute("DELETE FROM CALIFICACIONES WHERE ID_INSCRIPCION = ?", {otra});
        archivo->execute("DELETE FROM ESTADO_INSCRIPCION WHERE ID_INSCRIPCION = ?", {otra});
        archivo->execute("UPDATE INSCRIPCIONES SET ID_INSCRIPCION = ? WHERE ID_INSCRIPCION = ?", {conNotas, otra});
    }
    auto base = baseNueva();
    importar(*base, ruta);
    base->attachReadOnly(ruta, kEsquemaArchivo);
    for (const QString& tabla : {QStringLiteral("CALIFICACIONES"), QStringLiteral("ESTADO_INSCRIPCION")}) {
        const QString porInscripcion = "SELECT I.NRO_DOC, COUNT(C.rowid) FROM %1.INSCRIPCIONES I LEFT JOIN %1." + tabla +
                                       " C ON C.ID_INSCRIPCION = I.ID_INSCRIPCION GROUP BY I.rowid";
        EXPECT_EQ(filas(*base, porInscripcion), filas(*base, porInscripcion, kEsquemaArchivo)) << tabla.toStdString();
    }
    base->detach(kEsquemaArchivo);
}
