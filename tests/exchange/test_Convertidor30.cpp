#include "Base30DePrueba.h"

#include "esquema_bd/EsquemaBD.h"
#include "exchange/conversion/Modificador30.h"
#include "exchange/conversion/Reparar.h"
#include "exchange/importacion/ConversionImportacion.h"
#include "platform/db/Value.h"
#include "support/ScriptedDialogService.h"

#include <gtest/gtest.h>

#include <QPair>
#include <QRegularExpression>

#include <algorithm>
#include "support/ImpresionQt.h"

namespace {

QString texto(const QVariant& v)
{
    return v.isNull() ? QString("<null>") : v.toString();
}

// The rows of a query, each as its values joined by "|".
QStringList filas(db::Database& base, const QString& sql)
{
    QStringList salida;
    db::Recordset rs = base.openRecordset(sql);
    for (; !rs.eof(); rs.moveNext()) {
        QStringList valores;
        for (int i = 0; i < rs.fieldCount(); ++i)
            valores << texto(rs.value(i));
        salida << valores.join('|');
    }
    return salida;
}

using Tareas = QList<QPair<int, QString>>;

// Runs the converter on the fixture; answers the tasks it announced.
Tareas convertir(Base30DePrueba& prueba, bool* error = nullptr)
{
    Tareas tareas;
    conversion::Modificador modificador(prueba.base(), prueba.trabajo());
    QObject::connect(&modificador, &conversion::Modificador::Tarea,
                     [&](int t, const QString& o) { tareas.push_back({t, o}); });
    modificador.Iniciar();
    if (error)
        *error = modificador.error();
    return tareas;
}

TEST(Reparar30, LimpiaSeccionesTemporalesRepetidosYHuerfanos)
{
    Base30DePrueba prueba;
    db::Database& b = prueba.base();
    conversion::reparar(b).Iniciar();

    // The tutor repeated keeps its first row whole; a tutor without a type goes, one
    // without links stays.
    EXPECT_EQ(filas(b, "SELECT NRO_DOC, APELLIDO, NOMBRE, DESC_NIVEL_INSTRUC FROM TUTOR ORDER BY rowid"),
              QStringList({"1000|GOMEZ|ANA|PRIMARIO", "0601RF0001T0601RF0001|SIN|DOCUMENTO|<null>",
                           "3000|SUELTO|UNO|<null>"}));
    // The TEMPORAL section goes with its inscription and that inscription's state; so do
    // the inscription of a missing student, the repeated inscription 17 and their states.
    EXPECT_EQ(filas(b, "SELECT ID_SECCION FROM SECCIONES WHERE ID_SECCION = 6"), QStringList());
    EXPECT_EQ(filas(b, "SELECT ID_INSCRIPCION FROM INSCRIPCIONES ORDER BY ID_INSCRIPCION"),
              QStringList({"10", "11", "12", "13", "14"}));
    EXPECT_EQ(filas(b, "SELECT DISTINCT ID_INSCRIPCION FROM ESTADO_INSCRIPCION ORDER BY 1"),
              QStringList({"10", "11", "13", "14"}));
    EXPECT_EQ(filas(b, "SELECT COUNT(*) FROM ESTADO_INSCRIPCION WHERE ID_INSCRIPCION = 10"), QStringList({"1"}));
    // Students without an inscription go (400 lost his with the TEMPORAL section); so do
    // their health and documentation rows, matched on type and number, not on their text
    // joined ("DN" + "I100" is not "DNI" + "100").
    EXPECT_EQ(filas(b, "SELECT NRO_DOC FROM ALUMNO ORDER BY rowid"),
              QStringList({"100", "0601RF0001-1", "300"}));
    EXPECT_EQ(filas(b, "SELECT TIPO_DOC || '/' || NRO_DOC FROM SALUD_ALUM ORDER BY rowid"),
              QStringList({"DNI/100", "INDOCUMENTADO/0601RF0001-1"}));
    EXPECT_EQ(filas(b, "SELECT NRO_DOC FROM DOCUMENTACION ORDER BY rowid"),
              QStringList({"100", "0601RF0001-1"}));
    // Links to a missing tutor or student go; the link of student 500 stays, as he was
    // still there when the links were repaired.
    EXPECT_EQ(filas(b, "SELECT NRO_DOC_ALU || '/' || NRO_DOC_TUT FROM TUTOR_ALUMNO ORDER BY rowid"),
              QStringList({"100/1000", "0601RF0001-1/0601RF0001T0601RF0001", "500/3000"}));
    // An open inscription in state 99: the student has not left.
    EXPECT_EQ(filas(b, "SELECT TIPO_BAJA FROM ALUMNO WHERE NRO_DOC = '100'"), QStringList({"<null>"}));
}

TEST(Reparar30, SaludVaciaNoSeRepara)
{
    // An empty SALUD_ALUM is not looked at, whatever its columns.
    Base30DePrueba prueba;
    prueba.base().execute("DROP TABLE SALUD_ALUM");
    prueba.base().execute("CREATE TABLE SALUD_ALUM (OTRO TEXT)");
    EXPECT_NO_THROW(conversion::reparar(prueba.base()).Iniciar());
}

TEST(Reparar30, OperacionesSueltas)
{
    Base30DePrueba prueba;
    db::Database& b = prueba.base();
    conversion::reparar reparacion(b);
    // A tutor without a document type, then the tutor repeated.
    for (const int numero : {3058, db::err::DuplicateKey}) {
        try {
            reparacion.crearIndicePrimario("TUTOR");
            ADD_FAILURE() << "se esperaba el error " << numero;
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.number(), numero);
        }
        b.execute("DELETE FROM TUTOR WHERE TIPO_DOC IS NULL");
    }
    EXPECT_NO_THROW(reparacion.crearIndicePrimario("SECCIONES"));
    b.execute("INSERT INTO INSCRIPCIONES (ANIO_LECTIVO, CLAVE, ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ID_SECCION) "
              "VALUES (2005, '0601RF0001', 40, 'DNI', '100', 77)");
    reparacion.borrarSinSeccion("INSCRIPCIONES");
    EXPECT_EQ(filas(b, "SELECT COUNT(*) FROM INSCRIPCIONES WHERE ID_SECCION = 77"), QStringList({"0"}));
    EXPECT_EQ(filas(b, "SELECT COUNT(*) FROM INSCRIPCIONES"), QStringList({"8"}));
}

TEST(Convertidor30, PasosDeLaConversion)
{
    Base30DePrueba prueba;
    db::Database& b = prueba.base();
    ScriptedDialogService dialogos;
    bool error = true;
    const Tareas tareas = convertir(prueba, &error);
    ASSERT_FALSE(error) << dialogos.texts().join("\n").toStdString();
    EXPECT_EQ(tareas, Tareas({{6, "Creando secciones Jardin..."},
                              {6, "Creando secciones Maternal..."},
                              {1, "Eliminando Columnas..."},
                              {6, "Actualizando tabla SECCIONES..."},
                              {4, "Agregar tabla ESTADO_COMPENSACION..."},
                              {6, "Migrando estados compensación..."},
                              {0, "Agregando columnas INSCRIPCIONES..."},
                              {0, "Agregando columnas DOCUMENTACION..."},
                              {0, "Agregando columnas SALUD_ALUM..."},
                              {0, "Agregando columnas INSCRIPCIONES..."},
                              {6, "Migrando tabla SECCIONES..."},
                              {2, "Actualizando registros..."}}));

    // State 6 passing mathematics and English: areas 2 and 5, open. The state itself, an
    // end-of-year condition of an open inscription, goes.
    EXPECT_EQ(filas(b, "SELECT ID_AREA_EGB, ID_INSCRIPCION, ID_ESTADO, FECHA_DESDE, FECHA_HASTA "
                       "FROM ESTADO_COMPENSACION ORDER BY ID_AREA_EGB"),
              QStringList({"2|14|6|2005-12-15|<null>", "5|14|6|2005-12-15|<null>"}));
    EXPECT_EQ(filas(b, "SELECT COUNT(*) FROM ESTADO_INSCRIPCION WHERE ID_INSCRIPCION = 14"), QStringList({"0"}));
    EXPECT_EQ(b.fieldType("ESTADO_COMPENSACION", "ID_INSCRIPCION"), db::dao::Long);

    // Sibling and withdrawal data on the highest inscription only; health flags on all.
    EXPECT_EQ(filas(b, "SELECT ID_INSCRIPCION, HNOS_EN_ESC, MOTIVO, DESTINO, FECHA_BAJA, ESC_DESTINO, "
                       "INF_SALU_COMPL, INF_SALU_ACTU FROM INSCRIPCIONES WHERE NRO_DOC = '100' "
                       "ORDER BY ID_INSCRIPCION"),
              QStringList({"10|<null>|<null>|<null>|<null>|<null>|true|false",
                           "11|<null>|<null>|<null>|<null>|<null>|true|false",
                           "12|2|MUDANZA|CORDOBA|2005-11-02|0601PR0002|true|false"}));
    // Documentation with the student's origin, under the school's new key.
    EXPECT_EQ(filas(b, "SELECT CLAVE, CONST_ESTUDIO, DISTANCIA, ESC_PROCEDENCIA, PAIS_PROCEDENCIA, LEGAJO "
                       "FROM DOCUMENTACION_ALUM WHERE NRO_DOC = '100'"),
              QStringList({"0601DF0001|1|5|0601PR0009|URUGUAY|77"}));

    // "RF" becomes "DF" everywhere the merge reads, inside generated numbers too (twice in
    // the tutor's); the load statistics keep theirs.
    EXPECT_EQ(filas(b, "SELECT COUNT(*) FROM DETALLE_CARGA_USUARIOS WHERE CLAVE = '0601RF0001'"), QStringList({"1"}));
    b.execute("DROP TABLE DETALLE_CARGA_USUARIOS");
    b.execute("DROP TABLE ESTADISTICA_CARGA");
    EXPECT_FALSE(Base30DePrueba::volcado(b).contains("RF0001")) << Base30DePrueba::volcado(b).toStdString();
    EXPECT_EQ(filas(b, "SELECT NRO_DOC FROM TUTOR WHERE TIPO_DOC = 'INDOCUMENTADO'"),
              QStringList({"0601DF0001T0601DF0001"}));
    EXPECT_EQ(filas(b, "SELECT NRO_DOC_ALU || '/' || NRO_DOC_TUT FROM TUTOR_ALUMNO WHERE ID_PARENTESCO = 2"),
              QStringList({"0601DF0001-1/0601DF0001T0601DF0001"}));
    EXPECT_EQ(filas(b, "SELECT DISTINCT CLAVE FROM SECCIONES UNION SELECT CLAVE FROM \"MAESTRO ESTABLECIMIENTOS\""),
              QStringList({"0601DF0001"}));

    // State 98 closes its inscription, so its end-of-year condition stays.
    EXPECT_EQ(filas(b, "SELECT FECHA_BAJA, FECHA_HASTA FROM INSCRIPCIONES WHERE ID_INSCRIPCION = 13"),
              QStringList({"2005-06-10|2005-06-10"}));
    EXPECT_EQ(filas(b, "SELECT ID_ESTADO FROM ESTADO_INSCRIPCION WHERE ID_INSCRIPCION = 13 ORDER BY ID_ESTADO"),
              QStringList({"1", "98", "99"}));

    // Sections by school year: kindergarten and maternal each in a group of their own above
    // the working database's 7; a section without inscriptions kept in the year it began
    // (else the file's latest); independent sections in no group.
    EXPECT_EQ(filas(b, "SELECT ID_SECCION, ANIO_LECTIVO, CT_TIPO_ED, CT_NIVEL, CT_ANO_ES, CT_TIPO_SE, ID_MULTIPLE, "
                       "COD_LUGAR, CT_MODAL, COD_TERMINALIDAD FROM SECCIONES ORDER BY ID_SECCION, ANIO_LECTIVO"),
              QStringList({"1|2005|1|1|5|M|8|1|<null>|<null>", "2|2005|1|41|4|M|9|1|<null>|<null>",
                           "3|2005|1|17|1|M|10|1|<null>|<null>", "4|2005|1|17|1|M|11|1|<null>|<null>",
                           "5|2004|1|2|3|I|0|1|<null>|<null>", "5|2005|1|2|3|I|0|1|<null>|<null>",
                           "7|2003|1|2|5|I|0|1|<null>|<null>", "8|2005|1|46|1|I|0|1|46|4601",
                           "9|2005|1|6|1|I|0|1|<null>|<null>"}));
    EXPECT_TRUE(dialogos.boxes().isEmpty());
}

// The 4.0 layout the next converter reads: the tables and their columns.
const QList<QPair<QString, QStringList>> kDisposicion40 = {
    {"ALUMNO", {"APELLIDOS", "CANT_HNOS", "COD_POSTAL", "DOMI1_CALLE", "DOMI1_DPTO", "DOMI1_NRO", "DOMI1_PISO",
                "DOMI1_TORRE", "EMAIL", "FECHA_NAC", "IDESTADODOC", "LENGUA_HABLADA", "LOCALIDAD", "LUGAR_NAC",
                "MODIFICADO", "NACIONALIDAD", "NOMBRES", "NRO_DOC", "SEXO", "TELEFONO1", "TIPO_DOC"}},
    {"COD_TERMINALIDAD", {"AGREGADA", "COD_MODALIDAD", "COD_TERMINALIDAD", "DURACION", "NOM_TERMNALIDAD",
                          "TIPO_TERMINALIDAD"}},
    {"DETALLE_CARGA_USUARIOS", {"CLAVE", "FECHA", "USUARIO"}},
    {"DOCUMENTACION_ALUM", {"ACTUAL_DNI", "ANIO_EST_PROCED", "CLAVE", "CONST_DOC", "CONST_DOMIC", "CONST_ESTUDIO",
                            "DISTANCIA", "ESC_CONCURRENCIA", "ESC_PROCEDENCIA", "FOTC_PART_NAC",
                            "FOTOC_CONST_ESTUDIO", "FOTOC_DNI", "LEGAJO", "LIBRO_MATRIZ", "MODIFICADO", "NRO_DOC",
                            "NRO_FOLIO", "PAIS_PROCEDENCIA", "PROV_PROCEDENCIA", "REPITENTE_EN_PROCED",
                            "TIPO_DOC"}},
    {"ESTADISTICA_CARGA", {"ANIO_LECTIVO", "CANTIDAD", "CLAVE"}},
    {"ESTADO_COMPENSACION", {"FECHA_DESDE", "FECHA_HASTA", "ID_AREA_EGB", "ID_ESTADO", "ID_INSCRIPCION"}},
    {"ESTADO_INSCRIPCION", {"COMENT_ESTADO", "FECHA_ESTADO_DESDE", "FECHA_ESTADO_HASTA", "ID_ESTADO",
                            "ID_INSCRIPCION"}},
    {"INSCRIPCIONES", {"ANIO_LECTIVO", "CLAVE", "DESTINO", "ESC_DESTINO", "FECHA_BAJA", "FECHA_DESDE",
                       "FECHA_HASTA", "FECHA_MODIF", "HNOS_EN_ESC", "ID_INSCRIPCION", "ID_SECCION", "INF_SALU_ACTU",
                       "INF_SALU_COMPL", "MODIFICADO", "MOTIVO", "NRO_DOC", "OTRA_CAUSA", "TIPO_BAJA", "TIPO_DOC"}},
    {"MAESTRO ESTABLECIMIENTOS", {"CALLE", "CLAVE", "CP", "CTE", "DEPEND", "DESC_LOC", "DTO", "E_MAIL", "IDAMBITO",
                                  "IDCATEGORIA", "IDCOOPERADORA", "IDSUBVENCION", "MODIFICADO", "NOMBRE", "NRO",
                                  "NRO_EST", "ORGANIZA", "PARAJE", "RAMA", "RPV", "TE"}},
    {"SALUD_ALUM", {"DIRFAMILIAR", "DIRHOSPITAL", "DIRMEDICO", "FAMILIAR", "HOSPITAL", "MEDICO", "MODIFICADO",
                    "NRO_AFILIADO", "NRO_DOC", "OBRA_SOCIAL", "TIPO_DOC"}},
    {"SECCIONES", {"ANIO_LECTIVO", "ARTIC_EXTEN", "CLAVE", "CODATEN", "CODCICLO", "CODDISC", "COD_LUGAR",
                   "COD_TERMINALIDAD", "CT_ANO_ES", "CT_MODAL", "CT_NIVEL", "CT_SECCION", "CT_TIPO_ED", "CT_TIPO_SE",
                   "CT_TURNO", "DESCTIPSEC", "DURACION", "FECHA_BAJA", "FECHA_FIN", "FECHA_INICIO", "ID_MULTIPLE",
                   "ID_SECCION", "MODIFICADO", "NRO_RESOLUCION", "OTRA_TERM"}},
    {"TUTOR", {"APELLIDO", "COD_POSTAL", "DOMI_CALLE", "DOMI_DPTO", "DOMI_NRO", "DOMI_PISO", "DOMI_TORRE",
               "ESJEFEHOGAR", "HASTA_ANIO", "IDCATEGORIAOCUPACION", "IDESTADODOC", "ID_NIVEL_INSTRUC",
               "ID_TUTOR_IMP", "LOCALIDAD", "MODIFICADO", "NACIONALIDAD", "NOMBRE", "NRO_DOC", "OCUPACION",
               "TELEFONO", "TIPO_DOC", "VIVE_CON"}},
    {"TUTOR_ALUMNO", {"ID_PARENTESCO", "MODIFICADO", "NRO_DOC_ALU", "NRO_DOC_TUT", "TIPO_DOC_ALU",
                      "TIPO_DOC_TUT"}},
};

TEST(Convertidor30, DejaLaDisposicion40)
{
    for (const bool educacionFisica : {false, true}) {
        SCOPED_TRACE(educacionFisica ? "educación física" : "formación profesional");
        Base30DePrueba prueba(educacionFisica);
        db::Database& b = prueba.base();
        const QStringList horario = Base30DePrueba::columnas(b, "SECCION_HORARIO");
        const QStringList docentes = educacionFisica ? filas(b, "SELECT * FROM DOCENTE ORDER BY rowid") : QStringList();
        ScriptedDialogService dialogos;
        bool error = true;
        convertir(prueba, &error);
        ASSERT_FALSE(error);

        QStringList esperadas;
        for (const auto& [tabla, columnas] : kDisposicion40) {
            esperadas << tabla;
            EXPECT_EQ(Base30DePrueba::columnas(b, tabla), columnas) << tabla.toStdString();
        }
        if (educacionFisica) {
            // The old timetable and the teachers go on as they were, for the next converter
            // and the merge.
            esperadas << "DOCENTE" << "SECCION_HORARIO";
            EXPECT_EQ(Base30DePrueba::columnas(b, "SECCION_HORARIO"), horario);
            EXPECT_EQ(filas(b, "SELECT * FROM DOCENTE ORDER BY rowid"), docentes);
            EXPECT_EQ(filas(b, "SELECT ID_SECCION, CLAVE, ANIO_LECTIVO, NRO_DOC, NRO_DOC_SUPL, LunesInicio, "
                               "JuevesInicio FROM SECCION_HORARIO"),
                      QStringList({"5|0601FC0001|2005|7000|7001|08:00|10:00"}));
        }
        QStringList tablas = b.tableNames();
        std::sort(tablas.begin(), tablas.end());
        std::sort(esperadas.begin(), esperadas.end());
        EXPECT_EQ(tablas, esperadas);
    }
}

TEST(Convertidor30, UnFalloDejaLaBaseSinConvertir)
{
    struct Caso {
        const char* nombre;
        const char* preparar;
        const char* causa;
    };
    const Caso casos[] = {
        // The key change of step 15 fails.
        {"cambio de clave", "CREATE TRIGGER falla BEFORE UPDATE ON \"MAESTRO ESTABLECIMIENTOS\" "
                            "BEGIN SELECT RAISE(ABORT, 'cambio de clave rechazado'); END",
         "cambio de clave rechazado"},
        // The repair fails: the state table is missing.
        {"reparación", "DROP TABLE ESTADO_INSCRIPCION", "ESTADO_INSCRIPCION"},
        // A kindergarten study year that does not begin with a number (the first step).
        {"año de estudio", "UPDATE SECCIONES SET CT_ANO_ES = 'A' WHERE ID_SECCION = 2", "13: "},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Base30DePrueba prueba;
        prueba.base().execute(caso.preparar);
        const QString antes = Base30DePrueba::volcado(prueba.base());
        const QString trabajoAntes = Base30DePrueba::volcado(prueba.trabajo());
        ScriptedDialogService dialogos;
        dialogos.answer(2, ui::MessageResult::Ok);

        EXPECT_FALSE(convertirBase30(prueba.base(), prueba.trabajo()));

        ASSERT_EQ(dialogos.boxes().size(), 2);
        EXPECT_EQ(dialogos.boxes()[0].title, esquema::kTituloActualizacion);
        EXPECT_EQ(dialogos.boxes()[0].text, "La transformación de la exportación 3.0 no se pudo realizar");
        EXPECT_EQ(dialogos.boxes()[0].icon, ui::MessageIcon::Information);
        EXPECT_EQ(dialogos.boxes()[1].title, esquema::kTituloActualizador);
        EXPECT_TRUE(dialogos.boxes()[1].text.contains(QRegularExpression("^\\d+: .+")) &&
                    dialogos.boxes()[1].text.contains(caso.causa))
            << dialogos.boxes()[1].text.toStdString();
        EXPECT_EQ(prueba.base().transactionDepth(), 0);
        EXPECT_EQ(Base30DePrueba::volcado(prueba.base()), antes);
        EXPECT_EQ(Base30DePrueba::volcado(prueba.trabajo()), trabajoAntes);
    }
}

TEST(Convertidor30, OpcionesDelEsquema)
{
    // The converter finds tables without regard to case, columns only exactly, and adds a
    // column without looking.
    Base30DePrueba prueba;
    esquema::OpcionesEsquema opciones;
    opciones.tablasSinMayusculas = opciones.camposExactos = opciones.agregarSinComprobar = true;
    esquema::EsquemaBD conversion(prueba.base(), opciones);
    esquema::EsquemaBD herramienta(prueba.base());
    EXPECT_TRUE(conversion.existeTablaBD("secciones"));
    EXPECT_FALSE(herramienta.existeTablaBD("secciones"));
    EXPECT_TRUE(conversion.existeCampoBD("salud_alum", "OBRA_SOCIAL"));
    EXPECT_FALSE(conversion.existeCampoBD("SALUD_ALUM", "Obra_Social"));
    EXPECT_TRUE(herramienta.existeCampoBD("SALUD_ALUM", "Obra_Social"));
    herramienta.agregarCampoBD("SALUD_ALUM", "OBRA_SOCIAL", 13, 50, true);  // already there: nothing
    EXPECT_THROW(conversion.agregarCampoBD("SALUD_ALUM", "OBRA_SOCIAL", 13, 50, true), db::DbError);
}

}  // namespace
