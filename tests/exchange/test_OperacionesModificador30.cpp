/*
 * Checks the operations that change a converted database of the old layout, by running them on a
 * small made-up one and reading back rows, columns, keys, indices and the notices they send. The
 * fixture keeps three databases apart: the working one connected through the temporary program,
 * the converted one that is changed, and bdUpdate.mdb in the program folder, from which reference
 * tables are copied. casos() pairs an operation with its expected notices and readings, and one
 * test walks that list with a fresh copy per case. The other tests cover what a single good run
 * can't show: undoing after a failure, a missing reference and a second run on the same database.
 */
#include "exchange/conversion/OperacionesModificador30.h"

#include "data/Mdb.h"
#include "support/ProgramaTemporal.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QHash>
#include <QTemporaryDir>

using conversion::OperacionesModificador30;

namespace {

// A small converted database of the old layout: the tables the operations read or change.
const char* kBaseConvertida = R"(
CREATE TABLE COD_ORGANIZACION (CODIGO TEXT(2) PRIMARY KEY, DESCRIP TEXT(50), RAMA TEXT(1), ESTABLECIMIENTO TEXT(2));
INSERT INTO COD_ORGANIZACION VALUES ('JN','JARDIN N','J','SI'), ('JO','JARDIN O','J','SI'), ('MX','MEDIA X','M','SI'),
  ('EP','PRIMARIA','E','SI');
CREATE TABLE ESTADO (ID_ESTADO SHORT PRIMARY KEY, DESCR_ESTADO TEXT(50));
INSERT INTO ESTADO VALUES (99, 'NUEVO'), (97, 'BAJA');
CREATE TABLE ESTADOS_ANUALES (ct_tipo_ed SHORT, CT_NIVEL LONG, ID_ESTADO SHORT);
INSERT INTO ESTADOS_ANUALES VALUES (1, 2, 98), (1, 2, 5);
CREATE TABLE ESTADOS_AL_CIERRE (COD_ORGANIZA TEXT(2), CT_NIVEL LONG, ID_ESTADO SHORT);
INSERT INTO ESTADOS_AL_CIERRE VALUES ('AB', 10, 1), ('AC', 10, 1), ('FP', 20, 2), ('DM', 30, 3), ('RF', 31, 3),
  ('EP', 2, 4), ('JN', 1, 5), ('SC', 1, 5), ('XX', 9, 9);
CREATE TABLE ESTADOS_TODOS (COD_ORGANIZA TEXT(2), CT_NIVEL LONG, ID_ESTADO SHORT);
INSERT INTO ESTADOS_TODOS VALUES ('EP', 2, 4), ('EP', 2, 51), ('MN', 1, 52), ('DF', 3, 54), ('DF', 3, 7);
CREATE TABLE ANIOEST (CT_TIPO_ED SHORT, CT_NIVEL LONG, CT_TIPO_SE TEXT(6), CT_ANO_ES LONG, ANIO_EST TEXT(30));
INSERT INTO ANIOEST VALUES (1, 1, 'M', 1, 'SALA 1'), (1, 17, 'M', 2, 'MATERNAL'), (1, 2, 'I', 1, 'PRIMERO'),
  (1, 2, 'F', 1, 'PRIMERO'), (1, 1, 'I', 5, 'SALA 5');
CREATE INDEX ANIOEST_NIVEL ON ANIOEST (CT_NIVEL);
CREATE TABLE CICLOS (CT_TIPO_ED SHORT, CT_NIVEL LONG, CODCICLO LONG, NOMCICLO TEXT(30));
INSERT INTO CICLOS VALUES (1, 5, 10, 'PRIMER CICLO');
CREATE TABLE MOTIVO_CAMBIO (COD_MOTICAM SHORT, NOM_MOTICAM TEXT(80));
INSERT INTO MOTIVO_CAMBIO VALUES (1, 'MUDANZA');
CREATE TABLE MOTIVO_ABANDONO (COD_MOTIHASTA SHORT, NOM_MOTIHASTA TEXT(80));
INSERT INTO MOTIVO_ABANDONO VALUES (1, 'TRABAJO'), (2, 'ENFERMEDAD');
CREATE TABLE COD_TURNOS (CT_TIPO_ED SHORT, CT_NIVEL LONG, CODIGO TEXT(1), DESCRIP TEXT(30),
  PRIMARY KEY (CT_TIPO_ED, CT_NIVEL, CODIGO));
INSERT INTO COD_TURNOS VALUES (1, 2, 'M', 'MAÑANA'), (1, 3, 'M', 'MAÑANA'), (1, 2, 'T', 'TARDE'), (1, 45, 'T', 'TARDE');
CREATE TABLE TIPSECC (CT_TIPO_ED SHORT, CT_NIVEL LONG, CT_TIPO_SE TEXT(6), DESCTIPSEC TEXT(50),
  PRIMARY KEY (CT_TIPO_ED, CT_NIVEL, CT_TIPO_SE));
INSERT INTO TIPSECC VALUES (1, 3, 'F', 'FUSIONADO');
CREATE TABLE "MAESTRO ESTABLECIMIENTOS" (CLAVE TEXT(10) PRIMARY KEY, NOMBRE TEXT(80));
INSERT INTO "MAESTRO ESTABLECIMIENTOS" VALUES ('0001RF0001', 'VIEJA');
CREATE INDEX ME_NOMBRE ON "MAESTRO ESTABLECIMIENTOS" (NOMBRE);
CREATE TABLE SECCIONES (ID_SECCION LONG PRIMARY KEY, CLAVE TEXT(10));
CREATE INDEX SECCIONES_CLAVE ON SECCIONES (CLAVE);
CREATE INDEX SECCIONES_DOS ON SECCIONES (CLAVE, ID_SECCION);
CREATE TABLE INSCRIPCIONES (ID_INSCRIPCION LONG PRIMARY KEY, ID_SECCION LONG, NRO_DOC TEXT(50));
INSERT INTO INSCRIPCIONES VALUES (1, 5, '1'), (2, 0, '2'), (3, 0, '3');
CREATE INDEX INSCRIPCIONES_SECCION ON INSCRIPCIONES (ID_SECCION);
CREATE TABLE secciones_copia (ID LONG);
CREATE INDEX COPIA_ID ON secciones_copia (ID);
CREATE TABLE CARGOS (CARGO TEXT(50), VIEJO TEXT(10));
INSERT INTO CARGOS VALUES ('VIEJO', 'X');
CREATE TABLE textosImportacion (procedimiento TEXT(100), titulo TEXT(100), titulo_reporte LONGTEXT,
  idTitulo LONG PRIMARY KEY);
INSERT INTO textosImportacion VALUES ('_I_A', 'A', 'edad', 54), ('_I_B', 'B', 'tpp', 69);
CREATE TABLE TBL_SECCION (X LONG);
CREATE TABLE VAZIzoz_CEC (X LONG);
CREATE TABLE ENCABEZADOS (X LONG);
CREATE TABLE "_A_Buscar_Alumno_por_idTutor" (X LONG);
CREATE TABLE CALIFICACIONES_EGB (ID_INSCRIPCION LONG, ID_AREA_EGB SHORT, CALIF_TRIM_1 TEXT(10), INAS_TRIM_1 DOUBLE,
  CALIF_TRIM_2 TEXT(10), INAS_TRIM_2 DOUBLE, CALIF_TRIM_3 TEXT(10), INAS_TRIM_3 DOUBLE, CALIF_FINAL TEXT(10),
  COMP_1ER_PERIODO TEXT(10), COMP_2DO_PERIODO TEXT(10), COMP_3ER_PERIODO TEXT(10), OBSERVACION TEXT(50));
INSERT INTO CALIFICACIONES_EGB VALUES (1, 2, '7', 3, '', 1, NULL, NULL, '8', NULL, NULL, '6', 'BIEN'),
  (2, 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, '4', NULL, NULL, NULL);
CREATE TABLE RPT_CALIF_SECC (NOMBRE TEXT(50), NRO_EST LONG, CT_ANO_ES LONG, CT_SECCION TEXT(25),
  DESCR_AREA_EGB TEXT(50), CALIF_TRIM_1 TEXT(10));
CREATE TABLE VAZIzoz_Inicial (clave TEXT(10), anio TEXT(50), totalMujeres LONG, totalAlumnos LONG);
CREATE TABLE VAZIzoz_EGB (clave TEXT(10), ciclo TEXT(50), nombreSeccion TEXT(50), totalAlumnos LONG);
CREATE TABLE VAZIzoz_Artistica_Infantil (clave TEXT(10), modalidad LONG, nivel LONG, totalRepitentes LONG,
  totalRepitentesVarones LONG, nombreSeccion TEXT(50), ciclo TEXT(50), total5 LONG, total11 LONG, total17 LONG,
  total18_100 LONG, totalAlumnos LONG);
CREATE TABLE VAZIzoz_CEC_CEF (especialidad TEXT(255), viejo LONG);
)";

// The reference database's tables that the copies read.
const char* kReferencia = R"(
CREATE TABLE ACT_ME (CLAVE TEXT(10), NOMBRE TEXT(80));
INSERT INTO ACT_ME VALUES ('0001DF0001', 'NUEVA'), ('0002EP0001', 'OTRA');
CREATE TABLE ACT_CARGOS (CARGO TEXT(50), DESCRIPCION TEXT(80));
INSERT INTO ACT_CARGOS VALUES ('MG', 'MAESTRO DE GRADO');
CREATE TABLE ACT_DNI_LI_L (TIPO_DOC TEXT(30));
INSERT INTO ACT_DNI_LI_L VALUES ('DNI'), ('LE');
)";
// Kept apart from kReferencia so that a test can build a reference database without this table and
// make the copy fail at its last step, after the other tables have been copied.
const char* kPercentiles = R"(
CREATE TABLE ACT_percentilesIMC_edad (sexo TEXT(1), meses LONG, P5 DOUBLE, P95 DOUBLE);
INSERT INTO ACT_percentilesIMC_edad VALUES ('M', 60, 13.5, 18.1);
)";

// A database made once per run from `sql` (making one hashes its password: slow), copied
// by each test.
QString plantilla(const QString& sql)
{
    // Both statics last until the program ends, so the templates outlive the tests that copy them.
    static QTemporaryDir carpeta;
    // Keyed by the whole SQL text: kReferencia alone and kReferencia with kPercentiles are two
    // different templates, and a changed script can't pick up another script's file.
    static QHash<QString, QString> hechas;
    if (!hechas.contains(sql)) {
        // The count of templates made so far gives the name, plantilla0.mdb, then plantilla1.mdb.
        // It stays unique because entries are only added.
        const QString ruta = carpeta.filePath(QString("plantilla%1.mdb").arg(hechas.size()));
        // The database object is a temporary that goes away at the end of this statement, before a
        // caller copies the file. The password must be the one nuevaBase() opens the copy with.
        db::Database::create(ruta, "clave")->execute(sql);
        // Recorded only after the script has run, so a script that throws is not remembered as a
        // finished template.
        hechas.insert(sql, ruta);
    }
    return hechas.value(sql);
}

// One row of the table-driven test: an operation, the notices it must send and the readings that
// must hold afterwards.
struct Caso {
    const char* operacion;
    // A member pointer and not a bound call, because the object it runs on is replaced by
    // nuevaBase() before each case.
    void (OperacionesModificador30::*ejecutar)();
    QStringList tareas;                       // "kind:text"
    QList<QPair<QString, QString>> lecturas;  // what to read (leer) and what it gives
    // Only crearEstadosAnuales uses it: the fixture already has an ESTADOS_ANUALES, which must be
    // gone for the operation to build that table from ESTADOS_TODOS.
    QString antes = {};                       // run on the fixture first
};

// Owns the databases and the list of notices the tests compare. nuevaBase() can be called again
// inside a test to start over, while the reference database stays as crearReferencia() last left
// it.
class OperacionesConversion : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The full working database is needed besides the small converted one: the synthesis
        // queries are compared with the texts stored in it. It also comes first because the two
        // steps below write into the program's folder.
        programa.copiarBaseCompleta();
        programa.conectar();
        // The complete reference is the default, so a test that wants a failing or missing one has
        // to replace or remove it itself.
        crearReferencia(QString(kReferencia) + kPercentiles);
        nuevaBase();
    }

    // A fresh converted database, and the operations on it.
    void nuevaBase()
    {
        // The operations were built on *base, so they go before the assignment below destroys the
        // database they work on.
        operaciones.reset();
        // A new name each time, conversion1.mdb, conversion2.mdb and so on: QFile::copy does not
        // overwrite, so a repeated name would bring back the already changed database. The earlier
        // one is also still open at this point.
        const QString ruta = programa.carpeta() + QString("conversion%1.mdb").arg(++bases);
        QFile::copy(plantilla(kBaseConvertida), ruta);
        base = db::Database::open(ruta, ";uid=admin;PWD=clave");
        // Notices are kept as "kind:text", the form used in Caso::tareas, so kind 6 with an empty
        // text becomes "6:". The callback holds this fixture, whose tareas list is shared by the
        // successive databases of a test.
        operaciones = std::make_unique<OperacionesModificador30>(
            *base, [this](int tipo, const QString& texto) { tareas << QString::number(tipo) + ':' + texto; });
        // Drops what earlier operations sent, and anything sent while building the new object, so
        // that a comparison sees only the notices of the operation run next.
        tareas.clear();
    }

    // Puts a reference database made from the given script in the program folder, in place of any
    // that is there. Call it while no operation has the file attached.
    void crearReferencia(const QString& sql)
    {
        const QString ruta = programa.carpeta() + "bdUpdate.mdb";
        // QFile::copy refuses an existing destination. Without this removal a second call would
        // silently keep the former reference, and the test that needs an incomplete one would find
        // the complete one.
        QFile::remove(ruta);
        QFile::copy(plantilla(sql), ruta);
    }

    // "filas:<select>" rows as "a|b;c|d"; "columnas:", "clave:", "indices:" of a table;
    // "tablas:<a,b>" which of them exist; "consultas:" the stored queries.
    QString leer(const QString& que)
    {
        // Only the first colon separates the kind from the rest, so a select may itself contain
        // colons. "clave:SAE" gives "clave" and "SAE".
        const QString tipo = que.section(':', 0, 0);
        const QString resto = que.section(':', 1);
        if (tipo == "columnas")
            return base->fieldNames(resto).join(',');
        if (tipo == "clave")
            return base->primaryKey(resto).join(',');
        // Names come back in the order asked, not the database's, and absent ones are left out:
        // "TBL_SECCION,VAZIzoz_CEC,ENCABEZADOS,SECCIONES" gives "SECCIONES" when only that one
        // exists. An empty answer means that none does.
        if (tipo == "tablas") {
            QStringList presentes;
            for (const QString& t : resto.split(','))
                if (base->tableExists(t))
                    presentes << t;
            return presentes.join(',');
        }
        if (tipo == "consultas")
            return base->queryDefNames().join(',');
        // What remains is read as rows: for "filas" the rest is the select itself, while "indices"
        // puts its own query in its place.
        QString sql = resto;
        db::Params params;
        // SQLite stores no sql text for the indices it makes itself for a key, so only those from
        // CREATE INDEX are listed. That is why eliminarIndices can expect no indices on SECCIONES
        // and still find its key ID_SECCION. The table name is compared with case, so it must be
        // spelled as in the schema.
        if (tipo == "indices") {
            sql = "SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL AND tbl_name = ? ORDER BY name";
            params = db::Params{resto};
        }
        QStringList filas;
        for (db::Recordset r = base->openRecordset(sql, params); !r.eof(); r.moveNext()) {
            // A null is written as "-" and an empty text as nothing, which keeps the two apart in
            // the expected strings. Rows depend on the select's ORDER BY, so a reading of several
            // rows should have one.
            QStringList valores;
            for (int i = 0; i < r.fieldCount(); ++i)
                valores << (r.value(i).isNull() ? "-" : r.value(i).toString());
            filas << valores.join('|');
        }
        return filas.join(';');
    }

    // Members are destroyed in reverse order, so the operations go before the database they use,
    // and the database before the program whose folder holds its file. Keep this order when adding
    // members.
    ProgramaTemporal programa;
    std::unique_ptr<db::Database> base;
    std::unique_ptr<OperacionesModificador30> operaciones;
    QStringList tareas;
    // Number of the last converted database made in this test. It is not reset by nuevaBase(),
    // since the earlier files are still in the folder.
    int bases = 0;
};

using Ops = OperacionesModificador30;

const QList<Caso>& casos()
{
    // In migrarCalificaciones one wide row becomes a row per mark. Inscription 1, area 2 has
    // first-term mark 7 with 3 absences, third compensatory mark 6 and final mark 8, giving
    // moments 1, 6 and 7; its blank second-term mark gives no row, although it has 1 absence.
    // Inscription 2 has only the first compensatory mark, moment 4. In agregarTurnos level 45
    // already has shift T and still ends with two, so an existing key must not stop the insertion.
    static const QList<Caso> lista = {
        {"agregarOrganizacionCEBAS", &Ops::agregarOrganizacionCEBAS, {},
         {{"filas:SELECT * FROM COD_ORGANIZACION ORDER BY CODIGO", "EP|PRIMARIA|E|SI;MB|C.E.B.A.S.|M|SI"}}},
        {"actualizarEstados", &Ops::actualizarEstados, {"6:Actualizando tabla ESTADO..."},
         {{"filas:SELECT * FROM ESTADO ORDER BY ID_ESTADO", "60|REINSCRIPTO;97|BAJA;99|INGRESANTE"},
          {"filas:SELECT ID_ESTADO FROM ESTADOS_ANUALES ORDER BY ID_ESTADO", "5;60"}}},
        {"eliminarIndices", &Ops::eliminarIndices, {"2:Eliminando Indices..."},
         {{"indices:SECCIONES", ""}, {"indices:ANIOEST", ""}, {"indices:INSCRIPCIONES", ""},
          {"indices:MAESTRO ESTABLECIMIENTOS", ""}, {"clave:SECCIONES", "ID_SECCION"},
          {"indices:secciones_copia", "COPIA_ID"}}},
        {"crearEstadosPromocion", &Ops::crearEstadosPromocion,
         {"4:Agregar tabla ESTADOS_AL_CIERRE...", "6:", "6:", "6:", "6:", "6:", "6:", "6:"},
         {{"tablas:ESTADOS_AL_CIERRE,ESTADOS_PROMOCION", "ESTADOS_PROMOCION"},
          {"filas:SELECT * FROM ESTADOS_PROMOCION ORDER BY CT_NIVEL, ID_ESTADO",
           "1|1|5;2|2|4;-|9|9;4|10|1;0|20|2;3|30|3;3|31|3"}}},
        {"crearEstadosAnuales", &Ops::crearEstadosAnuales,
         {"4:Agregar tabla ESTADOS_TODOS...", "6:", "6:", "6:", "6:"},
         {{"tablas:ESTADOS_TODOS,ESTADOS_ANUALES", "ESTADOS_ANUALES"},
          {"filas:SELECT * FROM ESTADOS_ANUALES ORDER BY CT_NIVEL", "2|2|4;3|3|7"}},
         "DROP TABLE ESTADOS_ANUALES"},
        {"crearAniosEstudio", &Ops::crearAniosEstudio, {"4:Agregar tabla ANIOS_ESTUDIO...", "6:", "6:", "6:"},
         {{"tablas:ANIOEST,CICLOS,ANIOS_ESTUDIO", "ANIOS_ESTUDIO"},
          {"filas:SELECT * FROM ANIOS_ESTUDIO ORDER BY CT_NIVEL, CT_ANO_ES",
           "1|1|5|SALA 5;1|2|1|PRIMERO;1|5|10|PRIMER CICLO"}}},
        {"crearMotivosBaja", &Ops::crearMotivosBaja, {"4:Agregar tabla MOTIVO_BAJA..."},
         {{"tablas:MOTIVO_CAMBIO,MOTIVO_ABANDONO,MOTIVO_BAJA", "MOTIVO_BAJA"},
          {"clave:MOTIVO_BAJA", "idMotivo"},
          {"filas:SELECT * FROM MOTIVO_BAJA ORDER BY idMotivo", "1|MUDANZA|CAMBIO;2|TRABAJO|ABANDONO;3|ENFERMEDAD|ABANDONO"}}},
        {"crearUbicaciones", &Ops::crearUbicaciones, {"6:Agregando tabla TS_UBICACIONES..."},
         {{"columnas:TS_UBICACIONES", "Id,Descripcion"}, {"clave:TS_UBICACIONES", "Id"},
          {"filas:SELECT * FROM TS_UBICACIONES ORDER BY Id", "0|Sin datos;1|Urbano;2|Rural aglomerado;3|Rural disperso"}}},
        {"crearCategorias", &Ops::crearCategorias, {"6:Agregando tabla TS_CATEGORIAS..."},
         {{"filas:SELECT * FROM TS_CATEGORIAS ORDER BY Id", "0|Sin datos;1|Primera;2|Segunda;3|Tercera"}}},
        {"crearCooperadora", &Ops::crearCooperadora, {"6:Agregando tabla TS_COOPERADORA..."},
         {{"filas:SELECT * FROM TS_COOPERADORA ORDER BY Id",
           "0|Sin datos;1|Con personería jurídica;2|Sin personería jurídica;3|No"}}},
        {"crearSubvencion", &Ops::crearSubvencion, {"6:Agregando tabla TS_SUBVENCION..."},
         {{"filas:SELECT count(*), min(Descripcion), max(Id) FROM TS_SUBVENCION", "9|Oficial|8"},
          {"filas:SELECT Descripcion FROM TS_SUBVENCION WHERE Id = 2", "Subvención Total 100%"}}},
        {"crearOtrosDatosAlumno", &Ops::crearOtrosDatosAlumno, {"6:Agregando tabla OTROS_DATOS_ALUM..."},
         {{"columnas:OTROS_DATOS_ALUM", "Tipo_doc,Nro_doc,Dato,Valor,Descripcion,Fecha"},
          {"clave:OTROS_DATOS_ALUM", "Tipo_doc,Nro_doc,Dato"}}},
        {"crearDatosOtrosDatos", &Ops::crearDatosOtrosDatos, {"6:Migrando tabla DATO_OTROSDATOS..."},
         {{"clave:DATO_OTROSDATOS", "IdDato"},
          {"filas:SELECT count(*), max(IdDato) FROM DATO_OTROSDATOS", "7|7"},
          {"filas:SELECT * FROM DATO_OTROSDATOS WHERE IdDato IN (1, 4) ORDER BY IdDato",
           "1|Cantidad de libros en el hogar|-;4|Alumno trabaja|(si=0, no=1, no contesta=2)"}}},
        {"crearCategoriasOcupacion", &Ops::crearCategoriasOcupacion, {},
         {{"columnas:CATEGORIA_OCUPACION", "idCategoria,descripcion"}, {"clave:CATEGORIA_OCUPACION", "idCategoria"},
          {"filas:SELECT count(*), min(idCategoria), max(idCategoria) FROM CATEGORIA_OCUPACION", "10|1|10"},
          {"filas:SELECT descripcion FROM CATEGORIA_OCUPACION WHERE idCategoria IN (3, 10) ORDER BY 1",
           "CHANGAS/JORNADAS;OTROS"}}},
        {"crearSAE", &Ops::crearSAE, {"4:Agregar tabla SAE...", "6:", "6:", "6:", "6:", "6:", "6:"},
         {{"clave:SAE", "Codigo"}, {"clave:ALUMNO_SAE", "Codigo,IDinscripcion"},
          {"filas:SELECT * FROM SAE WHERE Codigo IN (1, 6) ORDER BY Codigo",
           "1|COMEDOR SIMPLE|1;6|COPA DE LECHE REFORZADA DOBLE|3"}}},
        {"agregarTurnos", &Ops::agregarTurnos, {"6:Agregando Turnos..."},
         {{"filas:SELECT CT_NIVEL, count(*) FROM COD_TURNOS GROUP BY CT_NIVEL ORDER BY CT_NIVEL",
           "2|2;3|1;42|2;43|2;44|2;45|2;46|2;47|2;48|2;49|2"}}},
        {"agregarTiposSeccion", &Ops::agregarTiposSeccion, {"6:Agregando Tipos de Sección..."},
         {{"filas:SELECT count(*) FROM TIPSECC", "26"},
          {"filas:SELECT CT_TIPO_SE, DESCTIPSEC FROM TIPSECC WHERE CT_NIVEL = 43 ORDER BY CT_TIPO_SE",
           "F|FUSIONADO;FT|FUSIONADO CON TTP;I|INDEPENDIENTE;IT|INDEPENDIENTE CON TTP"}}},
        {"crearEquipamientoInformatico", &Ops::crearEquipamientoInformatico,
         {"6:Agregando tabla EQUIPAMIENTO_INFORMATICO...", "6:Agregando tabla DATO_EQUIPAMIENTO_INFORMATICO..."},
         {{"columnas:EQUIPAMIENTO_INFORMATICO", "Clave,Fecha,Dato,Valor,Comentario"},
          {"clave:EQUIPAMIENTO_INFORMATICO", "Clave,Dato"}, {"clave:DATO_EQUIPAMIENTO_INFORMATICO", "IdDato"},
          {"filas:SELECT IdDato, Dato FROM DATO_EQUIPAMIENTO_INFORMATICO ORDER BY IdDato",
           "1|Uso administrativo;2|Uso Pedagógico;3|Ambos Usos;4|Conexión Internet;5|Impresoras"}}},
        {"crearInscripcionesTransitorias", &Ops::crearInscripcionesTransitorias,
         {"4:Agregando Tabla INSCRIPCIONES_TRANSITORIAS..."},
         {{"filas:SELECT ID_INSCRIPCION FROM INSCRIPCIONES", "1"},
          {"columnas:INSCRIPCIONES_TRANSITORIAS",
           "TIPO_DOC,NRO_DOC,CLAVE,ANIO_LECTIVO,CT_TIPO_ED,CT_NIVEL,CT_TURNO,CT_MODAL,COD_terminalidad,FECHA_DESDE,"
           "FECHA_HASTA,FECHA_BAJA,OTRA_TERM,HNOS_EN_ESC,CT_ANO_ES"},
          {"clave:INSCRIPCIONES_TRANSITORIAS",
           "TIPO_DOC,NRO_DOC,CLAVE,ANIO_LECTIVO,CT_TIPO_ED,CT_NIVEL,CT_TURNO,CT_ANO_ES,CT_MODAL,COD_terminalidad"}}},
        {"crearPersonal", &Ops::crearPersonal,
         {"6:Agregando tabla PERSONAL...", "6:Agregando tabla ESTABLECIMIENTO_PERSONAL...",
          "6:Agregando tabla COD_SITUAC_REVISTA..."},
         {{"clave:PERSONAL", "Tipo_doc,Nro_doc"}, {"clave:ESTABLECIMIENTO_PERSONAL", "Tipo_doc,Nro_doc,Clave,Cargo"},
          {"columnas:ESTABLECIMIENTO_PERSONAL", "Tipo_doc,Nro_doc,Clave,Cargo,Cod_sit_rev,RVantora,Fecha,Comentario"},
          {"filas:SELECT * FROM COD_SITUAC_REVISTA ORDER BY COD_SIT_REV",
           "1|TITULAR|T;2|TITULAR INTERINO|TI;3|PROVISIONAL|P;4|SUPLENTE|S"}}},
        {"actualizarTablasReferencia", &Ops::actualizarTablasReferencia,
         {"6:Actualizando tabla MAESTRO ESTABLECIMIENTOS...", "6:Actualizando tabla CARGOS...",
          "6:Actualizando tabla DNI_LI_L..."},
         {{"filas:SELECT * FROM \"MAESTRO ESTABLECIMIENTOS\" ORDER BY CLAVE", "0001DF0001|NUEVA;0002EP0001|OTRA"},
          {"clave:MAESTRO ESTABLECIMIENTOS", "CLAVE"},
          {"filas:SELECT * FROM CARGOS", "MG|MAESTRO DE GRADO"}, {"clave:CARGOS", "CARGO"},
          {"filas:SELECT * FROM DNI_LI_L ORDER BY 1", "DNI;LE"},
          {"filas:SELECT * FROM percentilesIMC_edad", "M|60|13.5|18.1"},
          {"filas:SELECT name FROM pragma_database_list WHERE name = 'referencia'", ""}}},
        {"eliminarTablas", &Ops::eliminarTablas, {"1:Eliminando Tablas..."},
         {{"tablas:TBL_SECCION,VAZIzoz_CEC,ENCABEZADOS,SECCIONES", "SECCIONES"}}},
        {"actualizarTextosImportacion", &Ops::actualizarTextosImportacion,
         {"6:Actualizando tabla textosImportacion...", "6:Actualizando tabla textosImportacion..."},
         {{"filas:SELECT idTitulo, substr(titulo_reporte, 1, 22) FROM textosImportacion ORDER BY idTitulo",
           "54|ADVERTENCIA: La edad d;69|ERROR: Su establecimie;74|ADVERTENCIA: VERIFIQUE"},
          {"tablas:_A_Buscar_Alumno_por_idTutor,TBL_SECCION", "TBL_SECCION"}}},
        {"migrarCalificaciones", &Ops::migrarCalificaciones,
         {"6:Agregando tabla CALIFICACIONES...", "6:Agregando tabla MOMENTO_CALIFICACION...",
          "6:Migrando CALIFICACIONES...", "6:Actualizando tabla RPT_CALIF_SECC..."},
         {{"filas:SELECT * FROM MOMENTO_CALIFICACION WHERE Id_momento IN (1, 4, 7) ORDER BY Id_momento",
           "1|1er. Informe|-;4|1er. Compensatorio|-;7|Informe final|-"},
          {"clave:MOMENTO_CALIFICACION", "Id_momento"},
          {"filas:SELECT * FROM CALIFICACIONES ORDER BY Id_inscripcion, Id_momento",
           "1|2|1|7|3|BIEN;1|2|6|6|-|BIEN;1|2|7|8|-|BIEN;2|1|4|4|-|-"},
          {"columnas:RPT_CALIF_SECC", "CALIF_TRIM_1,id_inscripcion,id_area"}}},
        {"actualizarTablasVavEdo", &Ops::actualizarTablasVavEdo,
         {"6:Actualizando tabla VAZIzoz_Inicial...", "6:Actualizando tabla VAZIzoz_EGB...",
          "6:Actualizando tabla VAZIzoz_Artistica_Infantil...", "6:Agregando tabla VAZIzoz_Artistica_TAP...",
          "6:Agregando tabla VAZIzoz_Inicial_edades..."},
         {{"columnas:VAZIzoz_Inicial",
           "clave,totalAlumnos,nivel,ciclo,turno,seccion,tipoSeccion,total2Jardin,total3Jardin,total4Jardin,"
           "total5Jardin,total6_100,total0_1,total1Maternal,total2Maternal"},
          {"columnas:VAZIzoz_EGB", "clave,totalAlumnos,seccion,totalReinscriptos,totalReinscriptosVarones"},
          {"columnas:VAZIzoz_Artistica_Infantil",
           "clave,totalAlumnos,seccion,especialidad,total5_9,total10_14,total15_19,total20_24,total25_29,total30_34,"
           "total35_39,total40_100"},
          {"columnas:VAZIzoz_Artistica_TAP",
           "especialidad,anio,turno,seccion,totalAlumnos,totalVarones,total0_10,total10,total11,total12,total13,"
           "total14,total15,total16,total17,total18,total19,total20_24,total25_100"},
          {"columnas:VAZIzoz_CEC_CEF", "especialidad,viejo"},
          {"columnas:VAZIzoz_Inicial_edades", "nivel,ciclo,totalAlumnos,totalVarones"},
          {"tablas:VAZIzoz_Medio_Polimodal,VAZIzoz_Adultos,VAZIzoz_Artistica", ""}}},
    };
    return lista;
}

// Since each case starts from its own copy, the order of the list doesn't matter and an operation
// can't lean on tables left by another.
TEST_F(OperacionesConversion, CadaOperacionDejaSusTablasColumnasClavesFilasYTareas)
{
    for (const Caso& caso : casos()) {
        // The cases share the assertions below, so without the operation's name a failure would
        // not tell which of them it belongs to.
        SCOPED_TRACE(caso.operacion);
        nuevaBase();
        if (!caso.antes.isEmpty())
            base->execute(caso.antes);
        // A DbError is recorded as a failure of this case only, and the loop goes on with the
        // next. Any other kind of exception would end the whole test.
        try {
            ((*operaciones).*caso.ejecutar)();
        } catch (const db::DbError& e) {
            ADD_FAILURE() << e.what();
            continue;
        }
        // Compares order and number as well as text: crearEstadosPromocion must send its opening
        // notice and then exactly seven empty ones of kind 6.
        EXPECT_EQ(tareas, caso.tareas);
        for (const auto& [que, esperado] : caso.lecturas)
            EXPECT_EQ(leer(que), esperado) << que.toStdString();
    }
}

// Compares the stored queries with those of the working database, then provokes a name clash to
// see that creating them is all or nothing.
TEST_F(OperacionesConversion, LasConsultasDeSintesisTomanElTextoDeLaBaseDeTrabajo)
{
    operaciones->crearConsultasSintesis();
    // Stops the test here if the count is wrong, because first() and last() below may not be
    // called on an empty list.
    ASSERT_EQ(tareas.size(), 20);
    EXPECT_EQ(tareas.first(), "6:Creando consulta Rpt_Sintesis_CombinacionSeccionSexo...");
    EXPECT_EQ(tareas.last(), "6:Creando consulta saludAlumno_ProblemasNutricion...");
    EXPECT_EQ(base->queryDefNames().size(), 20);
    for (const QString& nombre : QStringList{"Rpt_TUTORES", "Rpt_Sintesis_TotalF_bajas", "saludAlumno_IMC"})
        EXPECT_EQ(base->queryDefSql(nombre), baseDatos().queryDefSql(nombre)) << nombre.toStdString();

    // A query of one of those names already there: an error, and none of the others is left.
    nuevaBase();
    // Needs the fresh database: the first one already holds the twenty queries, so a clash there
    // would not show whether the ones created before it are undone.
    base->createQueryDef("Rpt_Sintesis_TotalT", "SELECT 1");
    EXPECT_THROW(operaciones->crearConsultasSintesis(), db::DbError);
    EXPECT_EQ(base->queryDefNames(), QStringList{"Rpt_Sintesis_TotalT"});
}

// Runs the copy three times, against an incomplete, a complete and a missing reference, to see
// that a failure leaves the old tables and doesn't block a later run.
TEST_F(OperacionesConversion, UnaCopiaDeReferenciaQueFallaNoCambiaNada)
{
    // The reference database without the percentiles: the last copy fails.
    crearReferencia(kReferencia);
    EXPECT_THROW(operaciones->actualizarTablasReferencia(), db::DbError);
    EXPECT_EQ(leer("filas:SELECT * FROM \"MAESTRO ESTABLECIMIENTOS\""), "0001RF0001|VIEJA");
    // The old row also shows that the old layout is back, as a finished copy would have replaced
    // CARGOS with the reference's columns CARGO and DESCRIPCION.
    EXPECT_EQ(leer("filas:SELECT * FROM CARGOS"), "VIEJO|X");
    // Neither table is in the converted database at the start, so an empty answer means that the
    // DNI_LI_L copied before the failure was undone too.
    EXPECT_EQ(leer("tablas:DNI_LI_L,percentilesIMC_edad"), "");
    // Detached: it can run again once the reference is complete.
    crearReferencia(QString(kReferencia) + kPercentiles);
    // Uses the same object and the same open database as the failed run on purpose. With a fresh
    // one, a reference left attached would go unnoticed.
    operaciones->actualizarTablasReferencia();
    EXPECT_EQ(leer("filas:SELECT * FROM CARGOS"), "MG|MAESTRO DE GRADO");

    // No reference database in the program folder: 3024, nothing changed.
    nuevaBase();
    QFile::remove(programa.carpeta() + "bdUpdate.mdb");
    // A plain try instead of EXPECT_THROW, because the error's number has to be read and not just
    // its type.
    try {
        operaciones->actualizarTablasReferencia();
        ADD_FAILURE() << "sin bdUpdate.mdb";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.number(), 3024);
    }
    EXPECT_EQ(leer("filas:SELECT * FROM CARGOS"), "VIEJO|X");
}

// Runs ten operations twice on one database, as the list of cases gives each just one run, and
// checks that the second round neither throws nor adds rows.
TEST_F(OperacionesConversion, LasTablasCreadasSoloCuandoFaltanNoSeRepiten)
{
    // The second round is hard on crearMotivosBaja in particular: its first run removes
    // MOTIVO_CAMBIO and MOTIVO_ABANDONO, so it has no source left to read and must notice that
    // MOTIVO_BAJA exists.
    const QList<void (Ops::*)()> creadoras = {&Ops::crearMotivosBaja,         &Ops::crearUbicaciones,
                                             &Ops::crearDatosOtrosDatos,     &Ops::crearCategoriasOcupacion,
                                             &Ops::crearSAE,                 &Ops::crearEquipamientoInformatico,
                                             &Ops::crearPersonal,            &Ops::migrarCalificaciones,
                                             &Ops::crearInscripcionesTransitorias, &Ops::agregarTiposSeccion};
    // A single row of nine counts, which leer() joins with "|", so one string comparison covers
    // the nine tables in this order.
    const QString conteo = "filas:SELECT (SELECT count(*) FROM MOTIVO_BAJA), (SELECT count(*) FROM TS_UBICACIONES), "
                           "(SELECT count(*) FROM DATO_OTROSDATOS), (SELECT count(*) FROM CATEGORIA_OCUPACION), "
                           "(SELECT count(*) FROM SAE), (SELECT count(*) FROM DATO_EQUIPAMIENTO_INFORMATICO), "
                           "(SELECT count(*) FROM COD_SITUAC_REVISTA), (SELECT count(*) FROM MOMENTO_CALIFICACION), "
                           "(SELECT count(*) FROM TIPSECC)";
    for (auto op : creadoras)
        ((*operaciones).*op)();
    const QString primera = leer(conteo);
    // Pins the first round to known figures, so that two equally wrong rounds can't pass as equal.
    // MOTIVO_BAJA has 3 rows, 1 from MOTIVO_CAMBIO and 2 from MOTIVO_ABANDONO; the 26 of TIPSECC
    // include the one the fixture already had.
    EXPECT_EQ(primera, "3|4|7|10|6|5|4|7|26");
    // A new row in INSCRIPCIONES with no section stays: the table it precedes is there.
    base->execute("INSERT INTO INSCRIPCIONES VALUES (9, 0, '9')");
    for (auto op : creadoras)
        ((*operaciones).*op)();
    EXPECT_EQ(leer(conteo), primera);
    // The row counted is inscription 9. Inscriptions 2 and 3, which also had section 0, went in
    // the first round, when crearInscripcionesTransitorias made its table.
    EXPECT_EQ(leer("filas:SELECT count(*) FROM INSCRIPCIONES WHERE ID_SECCION = 0"), "1");
}

}  // namespace
