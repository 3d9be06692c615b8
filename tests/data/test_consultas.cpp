#include "data/Mdb.h"
#include "support/NombreCaso.h"
#include "support/ProgramaTemporal.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <algorithm>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

// The stored queries of the database, run by name on a small school the way their callers run
// them: each one exists, runs with the parameters its caller sets, and gives the columns its
// caller or report template reads.

namespace {

const QString kClave = "1234PP0005";     // an EGB school
const QString kEspecial = "1234EE0002";  // a special-education school
const QString kOtra = "9999PP0009";      // a school whose rows must never show up
constexpr int kAnio = 2024;

// EGB school, 2024. Section 1 has every code named; section 2 names a year of study, a shift and
// a place with no code row (its cycle 2 does name "2º AÑO"); section 3 has no students; section 4
// only an inscription closed without a drop date.
//   101 PEREZ F  sec 1 open        two tutors: ZAPATA recorded first, ALVAREZ second
//   102 GOMEZ M  sec 1 open        also an open inscription of 2023
//   103 DIAZ  M  sec 1 withdrawn   (closed with a drop date)
//   104 LOPEZ F  sec 2 open
//   105 RUIZ  M  sec 4 closed without a drop date
//   106 SOSA  M  another school
// Special-education school, 2024, by area (CT_MODAL) and attention (CODATEN):
//   sec 1 pedagogical at home, initial level   201 F (disability 2, condition 1), 202 M (2, none)
//   sec 2 pedagogical in hospital, primary     203 M (3, 2)
//   sec 3 pre-occupational, carpentry          204 F (3, 1)
//   sec 4 vocational, 1st cycle                205 M (7, 1)
//   sec 5 integration in a common school       201 again
//   206 (2, 1) withdrawn from sec 1 and open in sec 6, a dropped section.
const char* const kEscuela = R"sql(
INSERT INTO "MAESTRO ESTABLECIMIENTOS" (CLAVE, NOMBRE) VALUES
  ('1234PP0005', 'ESCUELA N 5'), ('1234EE0002', 'ESCUELA ESPECIAL N 2'), ('9999PP0009', 'OTRA ESCUELA');

INSERT INTO SECCIONES (ID_SECCION, ANIO_LECTIVO, CLAVE, CT_TIPO_ED, CT_NIVEL, CT_ANO_ES, CODCICLO, CT_TURNO,
                       CT_SECCION, CT_TIPO_SE, CT_MODAL, COD_TERMINALIDAD, COD_LUGAR, CODATEN, ID_MULTIPLE, FECHA_BAJA)
VALUES (1, 2024, '1234PP0005', 1, 6, 1, 2, 'M', 'A', 'I', 0, 0, 1, 0, 0, NULL),
       (2, 2024, '1234PP0005', 1, 6, 9, 2, 'X', 'B', 'I', 0, 0, 9, 0, 0, NULL),
       (3, 2024, '1234PP0005', 1, 6, 3, 1, 'M', 'C', 'I', 0, 0, 1, 0, 0, NULL),
       (4, 2024, '1234PP0005', 1, 6, 4, 2, 'T', 'D', 'I', 0, 0, 1, 0, 0, NULL),
       (1, 2023, '1234PP0005', 1, 6, 1, 1, 'M', 'A', 'I', 0, 0, 1, 0, 0, NULL),
       (1, 2024, '9999PP0009', 1, 6, 1, 1, 'M', 'A', 'I', 0, 0, 1, 0, 0, NULL),
       (1, 2024, '1234EE0002', 2, 1, 3, 2, 'M', 'A', 'I', 1, 0, 5, 4, 0, NULL),
       (2, 2024, '1234EE0002', 2, 6, 1, 1, 'T', 'B', 'I', 1, 0, 6, 5, 0, NULL),
       (3, 2024, '1234EE0002', 2, 50, 1, 1, 'M', 'C', 'I', 2, 1, 1, 1, 0, NULL),
       (4, 2024, '1234EE0002', 2, 20, 1, 1, 'M', 'D', 'I', 5, 0, 1, 1, 0, NULL),
       (5, 2024, '1234EE0002', 2, 62, 1, 1, 'M', 'E', 'I', 4, 0, 7, 2, 0, NULL),
       (6, 2024, '1234EE0002', 2, 1, 3, 2, 'M', 'F', 'I', 1, 0, 5, 4, 0, '2024-05-01');

INSERT INTO ALUMNO (TIPO_DOC, NRO_DOC, APELLIDOS, NOMBRES, SEXO, FECHA_NAC, NACIONALIDAD) VALUES
  ('DNI', '101', 'PEREZ', 'ANA', 'F', '2014-05-10', 'ARGENTINA'),
  ('DNI', '102', 'GOMEZ', 'LUIS', 'M', '2014-02-01', 'ARGENTINA'),
  ('DNI', '103', 'DIAZ', 'JUAN', 'M', '2014-08-20', 'ARGENTINA'),
  ('DNI', '104', 'LOPEZ', 'EVA', 'F', '2020-01-15', 'ARGENTINA'),
  ('DNI', '105', 'RUIZ', 'TOMAS', 'M', '2014-03-03', 'ARGENTINA'),
  ('DNI', '106', 'SOSA', 'PEDRO', 'M', '2014-04-04', 'ARGENTINA'),
  ('DNI', '201', 'BENITEZ', 'LUZ', 'F', '2020-01-01', 'ARGENTINA'),
  ('DNI', '202', 'CABRERA', 'ANDRES', 'M', '2019-01-01', 'ARGENTINA'),
  ('DNI', '203', 'FUNES', 'MATEO', 'M', '2016-01-01', 'ARGENTINA'),
  ('DNI', '204', 'HERRERA', 'SOFIA', 'F', '2009-01-01', 'ARGENTINA'),
  ('DNI', '205', 'IBARRA', 'LUCAS', 'M', '2007-01-01', 'ARGENTINA'),
  ('DNI', '206', 'JUAREZ', 'DIEGO', 'M', '2018-01-01', 'ARGENTINA');

INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, ID_SECCION, FECHA_DESDE,
                           FECHA_HASTA, FECHA_BAJA) VALUES
  (1, 'DNI', '101', 2024, '1234PP0005', 1, '2024-03-01', NULL, NULL),
  (2, 'DNI', '102', 2024, '1234PP0005', 1, '2024-03-01', NULL, NULL),
  (3, 'DNI', '103', 2024, '1234PP0005', 1, '2024-03-01', '2024-06-30', '2024-06-30'),
  (4, 'DNI', '104', 2024, '1234PP0005', 2, '2024-03-01', NULL, NULL),
  (5, 'DNI', '105', 2024, '1234PP0005', 4, '2024-03-01', '2024-07-15', NULL),
  (6, 'DNI', '102', 2023, '1234PP0005', 1, '2023-03-01', NULL, NULL),
  (7, 'DNI', '106', 2024, '9999PP0009', 1, '2024-03-01', NULL, NULL),
  (11, 'DNI', '201', 2024, '1234EE0002', 1, '2024-03-01', NULL, NULL),
  (12, 'DNI', '202', 2024, '1234EE0002', 1, '2024-03-01', NULL, NULL),
  (13, 'DNI', '203', 2024, '1234EE0002', 2, '2024-03-01', NULL, NULL),
  (14, 'DNI', '204', 2024, '1234EE0002', 3, '2024-03-01', NULL, NULL),
  (15, 'DNI', '205', 2024, '1234EE0002', 4, '2024-03-01', NULL, NULL),
  (16, 'DNI', '201', 2024, '1234EE0002', 5, '2024-03-01', NULL, NULL),
  (17, 'DNI', '206', 2024, '1234EE0002', 1, '2024-03-01', '2024-04-30', '2024-04-30'),
  (18, 'DNI', '206', 2024, '1234EE0002', 6, '2024-03-01', NULL, NULL);

INSERT INTO TUTOR (TIPO_DOC, NRO_DOC, APELLIDO, NOMBRE, NACIONALIDAD, OCUPACION, ID_NIVEL_INSTRUC,
                   IDCATEGORIAOCUPACION) VALUES
  ('DNI', '902', 'ZAPATA', 'JORGE', 'ARGENTINA', 'ALBAÑIL', 1, 1),
  ('DNI', '901', 'ALVAREZ', 'MARTA', 'PARAGUAYA', NULL, NULL, NULL);
INSERT INTO TUTOR_ALUMNO (TIPO_DOC_ALU, NRO_DOC_ALU, TIPO_DOC_TUT, NRO_DOC_TUT, ID_PARENTESCO) VALUES
  ('DNI', '101', 'DNI', '902', 1),
  ('DNI', '101', 'DNI', '901', NULL);

INSERT INTO SALUD_ALUM (TIPO_DOC, NRO_DOC, OBRA_SOCIAL, NRO_AFILIADO) VALUES ('DNI', '101', 'IOMA', '4455');
INSERT INTO DOCUMENTACION_ALUM (TIPO_DOC, NRO_DOC, CLAVE, LEGAJO) VALUES
  ('DNI', '101', '1234PP0005', 15), ('DNI', '101', '9999PP0009', 99);

-- persons (2) and rooms (3) of the home
INSERT INTO OTROS_DATOS_ALUM (TIPO_DOC, NRO_DOC, DATO, VALOR) VALUES
  ('DNI', '101', 2, 6), ('DNI', '101', 3, 2),
  ('DNI', '102', 2, 7), ('DNI', '102', 3, 2),
  ('DNI', '103', 2, 8), ('DNI', '103', 3, 1),
  ('DNI', '104', 2, 4), ('DNI', '104', 3, 0),
  ('DNI', '106', 2, 5), ('DNI', '106', 3, 1);

-- height (9, cm) and weight (10, kg); ages in months for the health listing
INSERT INTO FICHA_SALUD_ALUM (TIPO_DOC, NRO_DOC, DATO, VALOR, FECHA) VALUES
  ('DNI', '101', 9, '139.5', '2024-04-01'), ('DNI', '101', 10, '29.6', '2024-04-10'),
  ('DNI', '102', 9, '130', '2024-04-01'), ('DNI', '102', 10, '50', '2024-04-01'),
  ('DNI', '103', 9, '120', '2024-04-01'),
  ('DNI', '104', 9, '100', '2024-04-01'), ('DNI', '104', 10, '18', '2024-04-01'),
  ('DNI', '105', 9, '120', '2024-04-01'), ('DNI', '105', 10, '0', '2024-04-01'),
  ('DNI', '106', 9, '120', '2024-04-01'), ('DNI', '106', 10, '60', '2024-04-01');
INSERT INTO EDADALUMNO (TIPO_DOC, NRO_DOC, EDAD, IDSECCION, ANIO_LECTIVO) VALUES
  ('DNI', '101', 120, 1, 2024), ('DNI', '102', 120, 1, 2024), ('DNI', '103', 120, 1, 2024),
  ('DNI', '104', 48, 2, 2024), ('DNI', '105', 120, 4, 2024),
  ('DNI', '201', 4, 1, 2024), ('DNI', '202', 5, 1, 2024), ('DNI', '203', 8, 2, 2024),
  ('DNI', '204', 15, 3, 2024), ('DNI', '205', 17, 4, 2024);
INSERT INTO TMP_SALUDALUMNO (CLAVE, ANIO_LECTIVO) VALUES ('1234PP0005', 2024);

INSERT INTO ALUMNO_ESPECIAL (TIPO_DOC, NRO_DOC, CODDISC, CODCOND, ESC_INTEGRACION) VALUES
  ('DNI', '201', 2, 1, '1234PP0005'), ('DNI', '202', 2, 0, NULL), ('DNI', '203', 3, 2, NULL),
  ('DNI', '204', 3, 1, NULL), ('DNI', '205', 7, 1, NULL), ('DNI', '206', 2, 1, NULL);
)sql";

enum class Efecto {
    Lee,        // a record set the caller opens
    CreaTabla,  // make-table: the caller drops the table first
    Agrega,     // append to a table of the schema: the caller empties it first
    Actualiza,  // update of a work table made before
};

struct Paso {
    QString nombre;
    QVariantMap parametros;
};

struct Consulta {
    QString nombre;
    QVariantMap parametros;  // what the caller sets
    Efecto efecto;
    QString tabla;           // the work table it makes, fills or updates
    QStringList columnas;    // what the caller or the report reads
    std::vector<Paso> antes; // the queries that make the tables it reads
    int filas;               // rows on the fixture; -1 where they follow the code tables
};

void PrintTo(const Consulta& c, std::ostream* os) { *os << c.nombre.toStdString(); }

const QVariantMap kEscuelaAnio{{"pClave", kClave}, {"pAnioLectivo", kAnio}};
const QVariantMap kEspecialAnio{{"pClave", kEspecial}, {"pAnioLectivo", kAnio}};
const QVariantMap kEstadistica{{"panio", kAnio}, {"pClave", kEspecial}};
const QVariantMap kDomiciliaria{{"panio", kAnio}, {"pClave", kEspecial}, {"pAtencion", 4}};
const QVariantMap kHospitalaria{{"panio", kAnio}, {"pClave", kEspecial}, {"pAtencion", 5}};
const QVariantMap kSeccionUno{{"pAnioLectivo", kAnio}, {"pClave", kClave}, {"pId_Seccion", 1}};

const QStringList kPorSexo{"CLAVE", "ANIO_LECTIVO", "ID_SECCION", "SEXO", "Cantidad"};
const QStringList kCombinacion{"CLAVE", "ANIO_LECTIVO", "ID_SECCION", "M", "F", "T"};
const QStringList kBajas{"BM", "BF", "BT"};
const QStringList kColumnasSeccion{"CT_TIPO_ED", "CT_NIVEL", "CT_ANO_ES", "CODCICLO", "CT_TURNO", "CT_SECCION",
                                   "CT_TIPO_SE", "DESCTIPSEC", "CT_MODAL", "COD_TERMINALIDAD", "DURACION",
                                   "CODDISC", "CODATEN", "COD_LUGAR", "ARTIC_EXTEN", "OTRA_TERM", "NRO_RESOLUCION",
                                   "ID_MULTIPLE", "FECHA_INICIO", "FECHA_FIN", "MODIFICADO", "FECHA_BAJA"};
const QStringList kNombresCodigos{"TIPO_ED_DESC1", "NIVEL_DESC2", "ANIOS_ESTUDIO_DESC3", "TURNOS_DESC4",
                                  "TIPSEC_DESC5", "MODALIDAD_DESC6", "TERMNALIDAD_DESC7", "LUGAR_CLASE_DESC8"};
const QStringList kSecciones =
    QStringList{"ID_SECCION", "ANIO_LECTIVO", "CLAVE"} + kColumnasSeccion + QStringList{"M", "F", "T"} + kNombresCodigos;
const QStringList kSeccionesH = kSecciones + kBajas;
const QStringList kAlumnos = QStringList{"APELLIDOS", "NOMBRES", "LUGAR_NAC", "FECHA_NAC", "Edad", "TIPO_DOC",
                                         "NRO_DOC", "SEXO", "NACIONALIDAD1", "DOMI1_CALLE", "DOMI1_NRO",
                                         "DOMI1_PISO", "DOMI1_TORRE", "DOMI1_DPTO", "LOCALIDAD", "TELEFONO1",
                                         "Repitiente", "APELLIDO", "NOMBRE", "NACIONALIDAD", "OCUPACION"} +
                             kColumnasSeccion + QStringList{"M", "F", "T"} + kNombresCodigos +
                             QStringList{"ID_INSCRIPCION", "FECHA_DESDE"};
const QStringList kTutores{"TIPO_DOC_ALU", "NRO_DOC_ALU", "TIPO_DOC", "NRO_DOC", "APELLIDO", "NOMBRE",
                           "NACIONALIDAD", "OCUPACION", "DESC_NIVEL_INSTRUC", "descripcionCategoria",
                           "NOM_PARENTESCO", "ID_PARENTESCO"};
const QStringList kInscripcion{"ID_INSCRIPCION", "CLAVE", "ANIO_LECTIVO", "ID_SECCION", "FECHA_DESDE",
                               "ESTABLECIMIENTO", "TIPO_DOC", "NRO_DOC", "APELLIDOS", "NOMBRES", "SEXO",
                               "FECHA_NAC", "OBRA_SOCIAL", "NRO_AFILIADO"};
const QStringList kSalud{"ID_SECCION", "TIPO_DOC", "NRO_DOC", "SEXO", "edad", "IMC", "PESO", "TALLA"};
const QStringList kMatrizL3{"CODDISC", "CODCOND", "JI_V", "JI_M", "ED_PRIMARIA_1C_V", "ED_PRIMARIA_1C_M",
                            "ED_PRIMARIA_2C_V", "ED_PRIMARIA_2C_M", "ED_SECUNDARIA_1C_V", "ED_SECUNDARIA_1C_M",
                            "ED_SECUNDARIA_2C_V", "ED_SECUNDARIA_2C_M"};
const QStringList kMatrizL8{"SEGUN", "Nivel_Cod", "Atencion_Cod", "Cant"};

const Paso kCombinar{"Rpt_Sintesis_CombinacionSeccionSexo", kEscuelaAnio};
const Paso kContar{"Rpt_Sintesis_AlumnosXSeccion", kEscuelaAnio};
const Paso kCombinarH{"Rpt_Sintesis_CombinacionSeccionSexo_historico", kEscuelaAnio};
const Paso kContarBajas{"Rpt_Sintesis_AlumnosXSeccion_historico_Bajas", kEscuelaAnio};

// No caller runs the last ten; the database keeps them, so they only have to run.
const std::vector<Consulta> kConsultas = {
    // Section synthesis, working year and previous year
    {"Rpt_Sintesis_CombinacionSeccionSexo", kEscuelaAnio, Efecto::CreaTabla, "CombinacionSeccionSexo", kCombinacion, {}, 2},
    {"Rpt_Sintesis_AlumnosXSeccion", kEscuelaAnio, Efecto::CreaTabla, "AlumnosXSeccion", kPorSexo, {}, 3},
    {"Rpt_Sintesis_TotalM", {}, Efecto::Actualiza, "CombinacionSeccionSexo", {"M"}, {kCombinar, kContar}, 2},
    {"Rpt_Sintesis_TotalF", {}, Efecto::Actualiza, "CombinacionSeccionSexo", {"F"}, {kCombinar, kContar}, 2},
    {"Rpt_Sintesis_TotalT", {}, Efecto::Actualiza, "CombinacionSeccionSexo", {"T"}, {kCombinar}, 2},
    {"Rpt_Sintesis_CombinacionSeccionSexo_historico", kEscuelaAnio, Efecto::CreaTabla, "CombinacionSeccionSexo",
     kCombinacion + kBajas, {}, 3},
    {"Rpt_Sintesis_AlumnosXSeccion_historico", kEscuelaAnio, Efecto::CreaTabla, "AlumnosXSeccion", kPorSexo, {}, 4},
    {"Rpt_Sintesis_AlumnosXSeccion_historico_Bajas", kEscuelaAnio, Efecto::CreaTabla, "AlumnosXSeccion_Bajas",
     kPorSexo, {}, 1},
    {"Rpt_Sintesis_TotalM_Bajas", {}, Efecto::Actualiza, "CombinacionSeccionSexo", {"BM"}, {kCombinarH, kContarBajas}, 3},
    {"Rpt_Sintesis_TotalF_Bajas", {}, Efecto::Actualiza, "CombinacionSeccionSexo", {"BF"}, {kCombinarH, kContarBajas}, 3},
    {"Rpt_Sintesis_TotalT_Bajas", {}, Efecto::Actualiza, "CombinacionSeccionSexo", {"BT"}, {kCombinarH}, 3},
    {"Rpt_Sintesis_Seccion", {}, Efecto::CreaTabla, "Rpt_Secciones", kSecciones, {kCombinar}, 2},
    {"Rpt_Sintesis_Seccion_AE_CEC", {}, Efecto::CreaTabla, "Rpt_Secciones", kSecciones, {kCombinar}, 2},
    {"Rpt_Sintesis_Seccion_historico", {}, Efecto::CreaTabla, "Rpt_Secciones", kSeccionesH, {kCombinarH}, 3},
    {"Rpt_Sintesis_historico_AE_CEC", {}, Efecto::CreaTabla, "Rpt_Secciones", kSeccionesH, {kCombinarH}, 3},
    {"Rpt_Sintesis_Seccion_esp", {}, Efecto::CreaTabla, "Rpt_Secciones", kSecciones,
     {{"Rpt_Sintesis_CombinacionSeccionSexo", kEspecialAnio}}, 6},
    // Prints of one section, one student, one inscription
    {"Rpt_AlumnosSeccion", kSeccionUno, Efecto::CreaTabla, "Rpt_Alumnos", kAlumnos,
     {kCombinar, {"Rpt_Sintesis_Seccion", {}}}, 2},
    {"Rpt_TUTORES", {{"pTipoDoc", "DNI"}, {"pNroDoc", "101"}}, Efecto::Agrega, "RptTUTORES", kTutores, {}, 2},
    {"Rpt_Inscripcion", {{"clave", kClave}, {"idInscripcion", 1}}, Efecto::CreaTabla, "RPTInscripcion", kInscripcion,
     {}, 1},
    // Health listing and indicators
    {"saludAlumno_Talla_Peso", {}, Efecto::Lee, {}, {"ID_SECCION", "Tipo_doc", "Nro_doc", "Fecha", "PESO", "TALLA"}, {}, 5},
    {"saludAlumno_IMC", {}, Efecto::Lee, {}, kSalud, {}, 3},
    {"saludALumno_ProblemasNutricion", {}, Efecto::CreaTabla, "saludAlumno_Nutricion", kSalud, {}, 1},
    {"indicadores_hacinamiento", {{"clave", kClave}, {"anio", kAnio}}, Efecto::Lee, {}, {"hacinamiento"}, {}, 2},
    // Special-education statistics sheets L3 to L8
    {"Rpt_Generarmatriz_L3", {}, Efecto::Agrega, "L3MATRIZ", kMatrizL3, {}, -1},
    {"Rpt_Generarmatriz_L4", {}, Efecto::Agrega, "L3MATRIZ", kMatrizL3, {}, -1},
    {"Rpt_Generarmatriz_L5", {}, Efecto::Agrega, "L5MATRIZ", {"CODDISC", "OM_V", "OM_M", "PT_V", "PT_M"}, {}, -1},
    {"Rpt_Generarmatriz_L6", {}, Efecto::Agrega, "L6MATRIZ",
     {"CODDISC", "1C_V", "1C_M", "2C_V", "2C_M", "3C_V", "3C_M", "SC_V", "SC_M"}, {}, -1},
    {"Rpt_Generarmatriz_L7", {}, Efecto::Agrega, "L7MATRIZ",
     {"CODDISC", "JI_V", "JI_M", "ED_PRIMARIA_1C_V", "ED_PRIMARIA_1C_M", "ED_PRIMARIA_2C_V", "ED_PRIMARIA_2C_M",
      "ED_SECUND_1C_V", "ED_SECUND_1C_M", "ED_SECUND_2C_V", "ED_SECUND_2C_M", "OTRA_OFER_V", "OTRA_OFER_M",
      "PUESTO_TRAB_V", "PUESTO_TRAB_M"},
     {}, -1},
    {"Rpt_Generarmatriz_L8", {}, Efecto::Agrega, "L8MATRIZ", kMatrizL8, {}, -1},
    {"Rpt_Anexarmatriz_L8", {}, Efecto::Agrega, "L8MATRIZ", kMatrizL8, {}, -1},
    {"Rpt_Agrupar", kDomiciliaria, Efecto::Agrega, "L3AGRUPAR", {"coddisc", "CODCOND", "ct_nivel", "codciclo", "Sexo", "cant"},
     {}, 2},
    {"Rpt_Agrupar_l5", kEstadistica, Efecto::Agrega, "L5AGRUPAR", {"coddisc", "ct_nivel", "Sexo", "cant"}, {}, 1},
    {"Rpt_Agrupar_l6", kEstadistica, Efecto::Agrega, "L6AGRUPAR", {"coddisc", "codciclo", "Sexo", "cant"}, {}, 1},
    {"Rpt_Agrupar_l7", kEstadistica, Efecto::Agrega, "L7AGRUPAR", {"coddisc", "ct_nivel", "codciclo", "Sexo", "cant"},
     {}, 1},
    {"Rpt_Agrupar1_L8", kEstadistica, Efecto::Lee, {}, {"ct_nivel", "codaten", "cant"}, {}, 1},
    {"Rpt_Agrupar2_L8", kEstadistica, Efecto::Lee, {}, {"ct_nivel", "COD_LUGAR", "cant"}, {}, 1},
    // Kept without a caller
    {"Rpt_AlumnosSeccion_esp", {{"pAnioLectivo", kAnio}, {"pClave", kEspecial}, {"pId_Seccion", 1}}, Efecto::Lee, {},
     {}, {}, 2},
    {"Rpt_Integrados1", kEspecialAnio, Efecto::Lee, {}, {}, {}, 1},
    {"Rpt_Integrados2", kEspecialAnio, Efecto::Lee, {}, {}, {}, 1},
    {"Rpt_Integrados3", kEspecialAnio, Efecto::Lee, {}, {}, {}, 1},
    {"Rpt_sexo", kEspecialAnio, Efecto::Lee, {}, {}, {}, 5},
    {"Rpt_sintesis_especial1", kEspecialAnio, Efecto::Lee, {}, {}, {}, 5},
    {"alumnosPorNivelEdadEspecial", kEspecialAnio, Efecto::Lee, {}, {}, {}, 6},
    {"cantidadAlumnosEspecial", kEspecialAnio, Efecto::Lee, {}, {}, {}, 4},
    {"Rpt_pedagogicaCombinacion_L3", kEstadistica, Efecto::Lee, {}, {}, {}, 2},
    {"Rpt_pedagogicaCombinacion_L4", kEstadistica, Efecto::Lee, {}, {}, {}, 1},
};

const Consulta& buscarConsulta(const QString& nombre)
{
    for (const Consulta& c : kConsultas)
        if (c.nombre.compare(nombre, Qt::CaseInsensitive) == 0)
            return c;
    throw std::logic_error("consulta sin caso: " + nombre.toStdString());
}

// Rows as "a:b:c", Null as "-" (standard strings, so that a failure prints them).
using Filas = std::vector<std::string>;

Filas filas(db::Recordset rs)
{
    Filas salida;
    for (; !rs.eof(); rs.moveNext()) {
        QStringList campos;
        for (int i = 0; i < rs.fieldCount(); ++i)
            campos << (db::isNull(rs.value(i)) ? QString("-") : rs.value(i).toString());
        salida.push_back(campos.join(':').toStdString());
    }
    return salida;
}

Filas ordenadas(Filas f)
{
    std::sort(f.begin(), f.end());
    return f;
}

Filas filas(const QString& sql, const db::Params& params = {})
{
    return filas(baseDatos().openRecordset(sql, params));
}

class EscuelaDePrueba {
protected:
    EscuelaDePrueba()
    {
        programa.copiarBaseCompleta();
        programa.conectar();
        baseDatos().execute(kEscuela);
    }

    // Runs a stored query as its caller does and returns what the caller reads: the record set,
    // or the work table afterwards.
    static db::Recordset correr(const QString& nombre, const QVariantMap& parametros)
    {
        const Consulta& c = buscarConsulta(nombre);
        db::Database& base = baseDatos();
        switch (c.efecto) {
        case Efecto::Lee:
            return base.openQueryDef(nombre, parametros);
        case Efecto::CreaTabla:
            base.execute("DROP TABLE IF EXISTS " + c.tabla);
            break;
        case Efecto::Agrega:
            base.execute("DELETE FROM " + c.tabla);
            break;
        case Efecto::Actualiza:
            break;
        }
        base.runQueryDef(nombre, parametros);
        return base.openRecordset("SELECT * FROM " + c.tabla);
    }
    static db::Recordset correr(const Paso& paso) { return correr(paso.nombre, paso.parametros); }

    // The synthesis work tables of a school and year, as the section synthesis builds them.
    static void armarSintesis(const QVariantMap& escuelaAnio, bool anioAnterior = false)
    {
        if (anioAnterior) {
            for (const char* nombre : {"Rpt_Sintesis_CombinacionSeccionSexo_historico", "Rpt_Sintesis_AlumnosXSeccion_historico",
                                       "Rpt_Sintesis_AlumnosXSeccion_historico_Bajas"})
                correr(nombre, escuelaAnio);
            for (const char* nombre : {"Rpt_Sintesis_TotalM", "Rpt_Sintesis_TotalF", "Rpt_Sintesis_TotalT",
                                       "Rpt_Sintesis_TotalM_Bajas", "Rpt_Sintesis_TotalF_Bajas", "Rpt_Sintesis_TotalT_Bajas"})
                correr(nombre, {});
            return;
        }
        correr("Rpt_Sintesis_CombinacionSeccionSexo", escuelaAnio);
        correr("Rpt_Sintesis_AlumnosXSeccion", escuelaAnio);
        for (const char* nombre : {"Rpt_Sintesis_TotalM", "Rpt_Sintesis_TotalF", "Rpt_Sintesis_TotalT"})
            correr(nombre, {});
    }

    ProgramaTemporal programa;
};

class ConsultaGuardada : public EscuelaDePrueba, public ::testing::TestWithParam<Consulta> {};

TEST_P(ConsultaGuardada, CorreYDaLoQueLeeSuLlamador)
{
    const Consulta& c = GetParam();
    ASSERT_TRUE(baseDatos().queryDefExists(c.nombre));
    try {
        for (const Paso& paso : c.antes)
            correr(paso);
        db::Recordset rs = correr(c.nombre, c.parametros);
        for (const QString& columna : c.columnas) {
            EXPECT_TRUE(rs.hasField(columna)) << "falta la columna " << columna.toStdString();
        }
        if (c.filas >= 0) {
            EXPECT_EQ(rs.recordCount(), c.filas);
        }
    } catch (const db::DbError& e) {
        FAIL() << e.text().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Consultas, ConsultaGuardada, ::testing::ValuesIn(kConsultas), PorNombre());

class ConsultasGuardadas : public EscuelaDePrueba, public ::testing::Test {};

TEST_F(ConsultasGuardadas, LaBaseTieneCadaConsultaYNingunaMas)
{
    QStringList enLaBase, conCaso;
    for (const QString& nombre : baseDatos().queryDefNames())
        enLaBase << nombre.toLower();
    for (const Consulta& c : kConsultas)
        conCaso << c.nombre.toLower();
    enLaBase.sort();
    conCaso.sort();
    EXPECT_EQ(enLaBase, conCaso);

    // Names as the import and the upgrade spell them.
    for (const char* nombre : {"saludAlumno_ProblemasNutricion", "indicadores_Hacinamiento", "RPT_Inscripcion"})
        EXPECT_TRUE(baseDatos().queryDefExists(nombre)) << nombre;
}

TEST_F(ConsultasGuardadas, SintesisDelAnioCuentaLasInscripcionesAbiertasPorSexo)
{
    armarSintesis(kEscuelaAnio);
    // Section 2 has girls only; the withdrawn boy, section 3 (no students), section 4 (closed
    // inscription), last year and the other school stay out.
    EXPECT_EQ(filas("SELECT CLAVE, ANIO_LECTIVO, ID_SECCION, M, F, T FROM CombinacionSeccionSexo ORDER BY ID_SECCION"),
              (Filas{"1234PP0005:2024:1:1:1:2", "1234PP0005:2024:2:0:1:1"}));

    // The table is made, not refilled: the caller drops it first.
    EXPECT_THROW(baseDatos().runQueryDef("Rpt_Sintesis_CombinacionSeccionSexo", kEscuelaAnio), db::DbError);
}

TEST_F(ConsultasGuardadas, SintesisDeUnAnioAnteriorSeparaLasBajas)
{
    armarSintesis(kEscuelaAnio, true);
    // Section 4 counts though its only inscription closed; the withdrawn boy goes to BM, the boy
    // closed without a drop date stays in M.
    EXPECT_EQ(filas("SELECT ID_SECCION, M, F, T, BM, BF, BT FROM CombinacionSeccionSexo ORDER BY ID_SECCION"),
              (Filas{"1:1:1:2:1:0:1", "2:0:1:1:0:0:0", "4:1:0:1:0:0:0"}));
}

TEST_F(ConsultasGuardadas, SeccionesDeLaSintesisConLosNombresDeSusCodigos)
{
    struct Caso {
        const char* consulta;
        QVariantMap escuelaAnio;
        const char* secciones;
        Filas esperado;  // ID_SECCION:M:F:T and the eight names
    };
    const std::vector<Caso> casos = {
        // A code without a row keeps the section, with that name empty.
        {"Rpt_Sintesis_Seccion", kEscuelaAnio, "1, 2",
         {"1:1:1:2:EDUCACIÓN COMÚN:E.G.B. / EDUCACIÓN PRIMARIA:1º AÑO:MAÑANA:INDEPENDIENTE:-:-:SEDE",
          "2:0:1:1:EDUCACIÓN COMÚN:E.G.B. / EDUCACIÓN PRIMARIA:-:-:INDEPENDIENTE:-:-:-"}},
        // Section 2's cycle names its year; section 1's own year wins over its cycle's, once.
        {"Rpt_Sintesis_Seccion_AE_CEC", kEscuelaAnio, "1, 2",
         {"1:1:1:2:EDUCACIÓN COMÚN:E.G.B. / EDUCACIÓN PRIMARIA:1º AÑO:MAÑANA:INDEPENDIENTE:-:-:SEDE",
          "2:0:1:1:EDUCACIÓN COMÚN:E.G.B. / EDUCACIÓN PRIMARIA:2º AÑO:-:INDEPENDIENTE:-:-:-"}},
        // Special education names its codes from the tables of each section's area; its section
        // types hold for every level.
        {"Rpt_Sintesis_Seccion_esp", kEspecialAnio, "1, 3",
         {"1:1:1:2:EDUCACIÓN ESPECIAL:INICIAL:SALA DE 3 AÑOS:MAÑANA:PURA:PEDAGÓGICA:-:DOMICILIO DEL ALUMNO",
          "3:0:1:1:EDUCACIÓN ESPECIAL:ORIENTACIÓN MANUAL:1º AÑO:MAÑANA:PURA:PRE-OCUPACIONAL:CARPINTERÍA:SEDE"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.consulta);
        armarSintesis(c.escuelaAnio);
        correr(c.consulta, {});
        EXPECT_EQ(filas(QString("SELECT ID_SECCION, M, F, T, %1 FROM Rpt_Secciones WHERE ID_SECCION IN (%2)"
                                " ORDER BY ID_SECCION")
                            .arg(kNombresCodigos.join(", "), c.secciones)),
                  c.esperado);
    }
}

TEST_F(ConsultasGuardadas, AlumnosDeUnaSeccionConSuPrimerTutor)
{
    armarSintesis(kEscuelaAnio);
    correr("Rpt_Sintesis_Seccion", {});
    correr("Rpt_AlumnosSeccion", kSeccionUno);
    // One row per student, whatever the number of tutors; the tutor recorded first, though both
    // his document and his surname sort after the other's.
    EXPECT_EQ(filas("SELECT NRO_DOC, APELLIDOS, FECHA_NAC, APELLIDO, NOMBRE, OCUPACION, CT_SECCION, NIVEL_DESC2, T,"
                    " ID_INSCRIPCION, FECHA_DESDE, Edad, Repitiente FROM Rpt_Alumnos ORDER BY NRO_DOC"),
              (Filas{"101:PEREZ:2014-05-10:ZAPATA:JORGE:ALBAÑIL:A:E.G.B. / EDUCACIÓN PRIMARIA:2:1:2024-03-01:-:-",
                     "102:GOMEZ:2014-02-01:-:-:-:A:E.G.B. / EDUCACIÓN PRIMARIA:2:2:2024-03-01:-:-"}));

    // A section missing from Rpt_Secciones gives no students.
    baseDatos().execute("DELETE FROM Rpt_Secciones WHERE ID_SECCION = 2");
    EXPECT_EQ(correr("Rpt_AlumnosSeccion", {{"pAnioLectivo", kAnio}, {"pClave", kClave}, {"pId_Seccion", 2}}).recordCount(),
              0);
}

TEST_F(ConsultasGuardadas, TutoresDeUnAlumnoConLosNombresDeSusCodigos)
{
    correr("Rpt_TUTORES", {{"pTipoDoc", "DNI"}, {"pNroDoc", "101"}});
    // A tutor without level of instruction, occupation category or relationship still gives a row.
    EXPECT_EQ(filas("SELECT TIPO_DOC_ALU, NRO_DOC_ALU, NRO_DOC, APELLIDO, NACIONALIDAD, DESC_NIVEL_INSTRUC,"
                    " descripcionCategoria, NOM_PARENTESCO, ID_PARENTESCO FROM RptTUTORES ORDER BY NRO_DOC"),
              (Filas{"DNI:101:901:ALVAREZ:PARAGUAYA:-:-:-:-",
                     "DNI:101:902:ZAPATA:ARGENTINA:PRIMARIO / E.G.B. COMPLETO:TRABAJO PERMANENTE:PADRE:1"}));
}

TEST_F(ConsultasGuardadas, FichaDeInscripcionConLaEscuelaYLaObraSocial)
{
    correr("Rpt_Inscripcion", {{"clave", kClave}, {"idInscripcion", 1}});
    // One row, though the student handed documents in at another school too.
    EXPECT_EQ(filas("SELECT ID_INSCRIPCION, ESTABLECIMIENTO, NRO_DOC, APELLIDOS, LEGAJO, OBRA_SOCIAL, NRO_AFILIADO"
                    " FROM RPTInscripcion"),
              Filas{"1:ESCUELA N 5:101:PEREZ:15:IOMA:4455"});
}

TEST_F(ConsultasGuardadas, SaludTallaPesoIndiceYProblemasDeNutricion)
{
    // The health listing names the school and year in a table it makes again.
    baseDatos().execute("DROP TABLE TMP_SALUDALUMNO");
    baseDatos().execute("CREATE TABLE TMP_SALUDALUMNO AS SELECT CLAVE, ANIO_LECTIVO FROM INSCRIPCIONES"
                        " WHERE CLAVE = '1234PP0005' AND ANIO_LECTIVO = 2024 GROUP BY CLAVE, ANIO_LECTIVO");

    // One row per student of the school and year with a height or weight, the latest date.
    EXPECT_EQ(ordenadas(filas(correr("saludAlumno_Talla_Peso", {}))),
              (Filas{"1:DNI:101:2024-04-10:29.6:139.5", "1:DNI:102:2024-04-01:50:130", "1:DNI:103:2024-04-01:-:120",
                     "2:DNI:104:2024-04-01:18:100", "4:DNI:105:2024-04-01:0:120"}));

    // Weight and height are rounded before dividing (30 / 1.40²); a missing or "0" weight leaves
    // the student out.
    Filas indices;
    for (db::Recordset rs = correr("saludAlumno_IMC", {}); !rs.eof(); rs.moveNext())
        indices.push_back(QString("%1:%2:%3:%4")
                              .arg(rs.value("NRO_DOC").toString(), rs.value("SEXO").toString(),
                                   rs.value("edad").toString())
                              .arg(rs.value("IMC").toDouble(), 0, 'f', 2)
                              .toStdString());
    EXPECT_EQ(ordenadas(indices), (Filas{"101:F:120:15.31", "102:M:120:29.59", "104:F:48:18.00"}));

    // Outside the 5th to 95th percentile of sex and age: 102 above it; 104 lies exactly on P95.
    correr("saludALumno_ProblemasNutricion", {});
    EXPECT_EQ(filas("SELECT ID_SECCION, TIPO_DOC, NRO_DOC, SEXO, edad, round(IMC, 2), PESO, TALLA"
                    " FROM saludAlumno_Nutricion"),
              Filas{"1:DNI:102:M:120:29.59:50:130"});
}

TEST_F(ConsultasGuardadas, HacinamientoDeLasInscripcionesActivas)
{
    // Persons per room as a real number: 7 / 2 is crowded, 6 / 2 is not. No row for the withdrawn
    // student, a home without rooms, the student who did not answer, or the other school.
    Filas hacinamiento;
    for (db::Recordset rs = correr("indicadores_hacinamiento", {{"clave", kClave}, {"anio", kAnio}}); !rs.eof();
         rs.moveNext())
        hacinamiento.push_back(
            (rs.value("NRO_DOC").toString() + ":" + QString::number(rs.value("hacinamiento").toDouble())).toStdString());
    EXPECT_EQ(ordenadas(hacinamiento), (Filas{"101:3", "102:3.5"}));
}

TEST_F(ConsultasGuardadas, CadaAgrupacionEspecialTieneSuFilaEnLaMatriz)
{
    struct Caso {
        const char* matriz;   // makes the empty matrix
        const char* agrupar;  // counts the students
        QVariantMap parametros;
        Filas esperado;       // the grouping rows
        const char* fila;     // the matrix row the build updates for a grouping row
    };
    const std::vector<Caso> casos = {
        // Disability 2 without a condition still has its row (condition 0).
        {"Rpt_Generarmatriz_L3", "Rpt_Agrupar", kDomiciliaria, {"2:0:1:2:M:1", "2:1:1:2:F:1"},
         "L3MATRIZ WHERE CODDISC = :coddisc AND CODCOND = :CODCOND"},
        {"Rpt_Generarmatriz_L4", "Rpt_Agrupar", kHospitalaria, {"3:2:6:1:M:1"},
         "L3MATRIZ WHERE CODDISC = :coddisc AND CODCOND = :CODCOND"},
        {"Rpt_Generarmatriz_L5", "Rpt_Agrupar_l5", kEstadistica, {"3:50:F:1"}, "L5MATRIZ WHERE CODDISC = :coddisc"},
        {"Rpt_Generarmatriz_L6", "Rpt_Agrupar_l6", kEstadistica, {"7:1:M:1"}, "L6MATRIZ WHERE CODDISC = :coddisc"},
        {"Rpt_Generarmatriz_L7", "Rpt_Agrupar_l7", kEstadistica, {"2:62:1:F:1"}, "L7MATRIZ WHERE CODDISC = :coddisc"},
        {"Rpt_Generarmatriz_L8", "Rpt_Agrupar1_L8", kEstadistica, {"62:2:1"},
         "L8MATRIZ WHERE SEGUN = 0 AND Nivel_Cod = :ct_nivel AND Atencion_Cod = :codaten"},
        {"Rpt_Anexarmatriz_L8", "Rpt_Agrupar2_L8", kEstadistica, {"62:7:1"},
         "L8MATRIZ WHERE SEGUN = 1 AND Nivel_Cod = :ct_nivel AND Atencion_Cod = :COD_LUGAR"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.agrupar);
        correr(c.matriz, {});
        db::Recordset grupos = correr(c.agrupar, c.parametros);
        EXPECT_EQ(ordenadas(filas(grupos.clone())), c.esperado);
        for (; !grupos.eof(); grupos.moveNext()) {
            QVariantMap fila;
            for (int i = 0; i < grupos.fieldCount(); ++i)
                fila.insert(grupos.fieldName(i), grupos.value(i));
            // Exactly one: a missing row loses the count, a repeated one prints the disability twice.
            EXPECT_EQ(baseDatos().scalar(QString("SELECT count(*) FROM ") + c.fila, db::Params(fila)).toInt(), 1)
                << "fila " << grupos.absolutePosition();
        }
    }
}

}  // namespace
