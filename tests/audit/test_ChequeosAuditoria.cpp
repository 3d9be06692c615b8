#include "EscuelaAuditada.h"

#include "audit/ConsultasAuditoria.h"
#include "audit/EjecucionAuditoria.h"
#include "audit/Mod_Auditoria.h"
#include "audit/archivo.h"
#include "data/Mdb.h"
#include "platform/db/Recordset.h"
#include "platform/db/Value.h"

#include <functional>

namespace {

// What a check reported: the document numbers of its student rows, the section names of its
// section rows, the levels of its establishment rows.
QStringList reportados(qint32 id)
{
    QStringList valores;
    for (const char* sql :
         {"SELECT NRO_DOC FROM errores_importacion_alumnos WHERE IDTITULO = ?",
          "SELECT NRODOC FROM errores_consolidacion WHERE IDTITULO = ?",
          "SELECT CT_SECCION FROM errores_importacion_secciones WHERE IDTITULO = ?",
          "SELECT 'nivel ' || NIVEL FROM errores_consolidacion_establecimiento WHERE IDTITULO = ?"})
        for (db::Recordset r = baseDatos().openRecordset(sql, {id}); !r.eof(); r.moveNext())
            valores << db::toText(r.value(0));
    return valores;
}

class Chequeos : public EscuelaAuditada {
protected:
    void auditarEscuela()
    {
        archivo general;
        ASSERT_TRUE(general.crear(::carpetaReportes() + "ReporteGeneral.txt", archivo::Apertura::Agregar));
        EXPECT_EQ(auditar(*escuela, 2024, general), FinAuditoria::completa);
        general.Cerrar();
    }
};

struct Caso {
    qint32 id;
    std::function<void(EscuelaDePrueba&)> preparar;
    QStringList esperado;  // exactly what the check reports
};

}  // namespace

// Each check reports the row that breaks its rule and leaves alone the one that keeps it.
TEST_F(Chequeos, CadaChequeoReportaSoloLoQueFallaSuRegla)
{
    const QList<Caso> casos = {
        {1,
         [](EscuelaDePrueba&) {
             seccion(1, "UNICO", 1, 6, 1, "M");
             seccion(2, "DOBLE", 1, 6, 1, "M");
             seccion(3, "DOBLE", 1, 6, 2, "M");
         },
         {"UNICO"}},
        {22,
         [](EscuelaDePrueba&) {
             seccion(1, "ADULTOS", 3, 6, 1);
             seccion(2, "COMUN", 1, 6, 1);
             for (const char* doc : {"53ADULTOS", "53COMUN", "59COMUN"})
                 alumno(doc, "REPITE", doc, "F", "2014-05-05");
             estado(inscribir(1, "53ADULTOS"), 53);
             estado(inscribir(2, "53COMUN"), 53);
             estado(inscribir(2, "59COMUN"), 59);
         },
         {"53ADULTOS", "59COMUN"}},
        {31,
         [](EscuelaDePrueba&) {
             seccion(1, "A", 1, 6, 1);
             alumno("CEDULA", "PAZ", "EVA", "F", "2017-05-05", "CÉDULA IDENTIDAD ARGENTINA");
             alumno("LIBRETA", "PAZ", "LUIS", "M", "2017-05-05", "LE");
             inscribir(1, "CEDULA", "CÉDULA IDENTIDAD ARGENTINA");
             inscribir(1, "LIBRETA", "LE");
         },
         {"LIBRETA"}},
        {47,
         [](EscuelaDePrueba&) {
             seccion(1, "A", 1, 6, 1);
             alumno("VIEJO", "PAZ", "EVA", "F", "1930-05-05");
             alumno("FUTURO", "PAZ", "ANA", "F", "2025-05-05");
             alumno("BIEN", "PAZ", "LUIS", "M", "1934-01-01");
             for (const char* doc : {"VIEJO", "FUTURO", "BIEN"})
                 inscribir(1, doc);
         },
         {"VIEJO", "FUTURO"}},
        // First year's age is 6: from 4 to 10 is right. A student with a closed inscription
        // besides the live one is reported once.
        {48,
         [](EscuelaDePrueba&) {
             seccion(1, "A", 1, 6, 1);
             seccion(2, "B", 1, 6, 1);
             alumno("MAYOR", "PAZ", "EVA", "F", "2013-05-05");
             alumno("BIEN", "PAZ", "LUIS", "M", "2014-05-05");
             inscribir(1, "MAYOR");
             baseDatos().execute("UPDATE INSCRIPCIONES SET FECHA_HASTA = '2024-04-01' WHERE ID_INSCRIPCION = ?",
                                 {inscribir(2, "MAYOR")});
             inscribir(1, "BIEN");
         },
         {"MAYOR"}},
        {54,
         [](EscuelaDePrueba& e) {
             e.codigos = {6, 28};
             seccion(1, "MAYORES", 1, 28, 0, "I", 8);
             alumno("JOVEN", "PAZ", "EVA", "F", "1980-01-01");
             alumno("MAYOR", "PAZ", "LUIS", "M", "1960-01-01");
             inscribir(1, "JOVEN");
             inscribir(1, "MAYOR");
         },
         {"JOVEN"}},
        {57,
         [](EscuelaDePrueba&) {
             seccion(1, "NATACION", 1, 28, 0, "I", 1);
             alumno("CUATRO", "PAZ", "EVA", "F", "2014-01-01");
             alumno("TRES", "PAZ", "LUIS", "M", "2014-01-01");
             for (int i = 0; i < 4; ++i)
                 inscribir(1, "CUATRO");
             for (int i = 0; i < 3; ++i)
                 inscribir(1, "TRES");
         },
         {"CUATRO"}},
        // Level 6 has its six years of study; level 7 only one of its three.
        {64,
         [](EscuelaDePrueba& e) {
             e.codigos = {6, 7};
             alumno("1", "PAZ", "EVA", "F", "2014-01-01");
             for (int anio = 1; anio <= 6; ++anio) {
                 seccion(anio, QString::number(anio), 1, 6, anio);
                 inscribir(anio, "1");
             }
             seccion(7, "S", 1, 7, 1);
             inscribir(7, "1");
         },
         {"nivel 7"}},
        {71,
         [](EscuelaDePrueba&) {
             seccion(1, "NENAS", 1, 6, 1);
             seccion(2, "MIXTA", 1, 6, 2);
             inscribirVarios(1, "F", 30, "F");
             inscribirVarios(2, "M", 30, "M");
             inscribirVarios(2, "X", 30, "F");
         },
         {"NENAS"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.id);
        for (const char* tabla : {"SECCIONES", "ALUMNO", "INSCRIPCIONES", "ESTADO_INSCRIPCION"})
            baseDatos().execute(QStringLiteral("DELETE FROM ") + tabla);
        escuela->codigos = {6};
        escuela->tipo = 1;
        caso.preparar(*escuela);
        auditarEscuela();
        EXPECT_EQ(reportados(caso.id), caso.esperado);
    }
}

// The shipped texts carry every check of the list, with the id the list expects.
TEST_F(Chequeos, CadaChequeoTieneSuTexto)
{
    consultas textos;
    textos.leerConsultasImportacion();
    for (const DefinicionChequeo& d : definicionesChequeos())
        for (const char* procedimiento : {d.procedimiento, d.procedimientoEspecial})
            if (procedimiento) {
                const consulta* fila = textos.buscarProcedimiento(QString::fromUtf8(procedimiento));
                ASSERT_NE(fila, nullptr) << procedimiento;
                EXPECT_EQ(fila->idTitulo, d.idTitulo) << procedimiento;
                EXPECT_FALSE(textos.buscarTexto(d.idTitulo).isEmpty()) << procedimiento;
            }
}

// A check whose procedure has no texts row is left out rather than run twice under its
// neighbour's id.
TEST_F(Chequeos, UnChequeoSinTextoNoSeCrea)
{
    baseDatos().execute("DELETE FROM textosImportacion WHERE PROCEDIMIENTO = '_I_Obtener_Reinscriptos'");
    consultas textos;
    textos.leerConsultasImportacion();
    const auto chequeos = ::crearChequeos(textos, kClave);
    QList<qint32> ids;
    for (const auto& c : chequeos.importacion)
        ids << c->idTitulo();
    EXPECT_EQ(ids, (QList<qint32>{1, 47, 54, 48, 31, 49, 22}));
    EXPECT_EQ(chequeos.consolidacion.size(), 3u);
    EXPECT_EQ(chequeos.secciones.size(), 10u);
}
