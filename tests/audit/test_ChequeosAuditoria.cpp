#include "EscuelaAuditada.h"

#include "audit/ConsultasAuditoria.h"
#include "audit/EjecucionAuditoria.h"
#include "audit/Mod_Auditoria.h"
#include "audit/archivo.h"
#include "data/Mdb.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Value.h"

#include <QFile>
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

// The school's report names a secondary school without its first cycle.
QStringList reportadoSinOcc(const QString& reporte)
{
    consultas textos;
    textos.leerConsultasImportacion();
    return reporte.contains(textos.buscarTexto(69)) ? QStringList{"sin OCC"} : QStringList{};
}

struct Caso {
    qint32 id;
    std::function<void(EscuelaDePrueba&)> preparar;
    QStringList esperado;  // exactly what the check reports
};

class Chequeos : public EscuelaAuditada {
protected:
    void auditarEscuela()
    {
        archivo general;
        ASSERT_TRUE(general.crear(::carpetaReportes() + "ReporteGeneral.txt", archivo::Apertura::Agregar));
        EXPECT_EQ(auditar(*escuela, 2024, general), FinAuditoria::completa);
        general.Cerrar();
    }

    // Each case on a school emptied of sections and students: the check reports exactly its rows.
    void comprobar(const QList<Caso>& casos)
    {
        for (const Caso& caso : casos) {
            SCOPED_TRACE(caso.id);
            for (const char* tabla : {"SECCIONES", "ALUMNO", "INSCRIPCIONES", "ESTADO_INSCRIPCION"})
                baseDatos().execute(QStringLiteral("DELETE FROM ") + tabla);
            baseDatos().execute("UPDATE \"MAESTRO ESTABLECIMIENTOS\" SET ORGANIZA = 'PP' WHERE CLAVE = ?",
                                {QString(kClave)});
            QFile::remove(carpetaReportes() + kClave + ".txt");
            escuela->codigos = {6};
            escuela->tipo = 1;
            caso.preparar(*escuela);
            auditarEscuela();
            EXPECT_EQ(caso.id == 69 ? reportadoSinOcc(QString::fromUtf8(leer(QString(kClave) + ".txt")))
                                    : reportados(caso.id),
                      caso.esperado);
        }
    }

    // `cantidad` students of the sex withdrawn from the section ("<prefijo>BAJA1"...) and as many
    // whose inscription in it has ended ("<prefijo>HASTA1"...).
    static void inscribirRetirados(int idSeccion, const QString& prefijo, int cantidad, const QString& sexo)
    {
        for (const QString columna : {"FECHA_BAJA", "FECHA_HASTA"}) {
            const QString grupo = prefijo + columna.mid(6);
            inscribirVarios(idSeccion, grupo, cantidad, sexo);
            baseDatos().execute("UPDATE INSCRIPCIONES SET " + columna + " = '2024-04-01' WHERE NRO_DOC LIKE ?",
                                {grupo + "%"});
        }
    }

    // Four sections of the check's kind, inscribed one under its minimum, at its minimum, at
    // its maximum and one over it: the first and the last are out of range. The levels take
    // turns.
    static void seccionesEnElLimite(int tipoEducacion, const QList<int>& niveles, const QString& tipo, int anio,
                                    int minimo, int maximo)
    {
        const QList<std::pair<QString, int>> secciones = {
            {"MENOS", minimo - 1}, {"MINIMO", minimo}, {"MAXIMO", maximo}, {"MAS", maximo + 1}};
        for (int i = 0; i < secciones.size(); ++i) {
            const int id = 101 + i;
            seccion(id, secciones[i].first, tipoEducacion, niveles[i % niveles.size()], anio, tipo);
            inscribirVarios(id, secciones[i].first, secciones[i].second, "F");
        }
    }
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
        // 49: a repeater (state 59) whose age is not over his year's (6 in first year).
        {49,
         [](EscuelaDePrueba&) {
             seccion(1, "A", 1, 6, 1);
             alumno("SEIS", "PAZ", "EVA", "F", "2018-01-01");
             alumno("SIETE", "PAZ", "LUIS", "M", "2017-01-01");
             alumno("SEIS60", "PAZ", "ANA", "F", "2018-01-01");
             estado(inscribir(1, "SEIS"), 59);
             estado(inscribir(1, "SIETE"), 59);
             estado(inscribir(1, "SEIS60"), 60);
         },
         {"SEIS"}},
        {74,
         [](EscuelaDePrueba&) {
             seccion(1, "A", 1, 6, 1);
             for (const char* doc : {"59", "60"})
                 alumno(doc, "PAZ", doc, "F", "2014-05-05");
             estado(inscribir(1, "59"), 59);
             estado(inscribir(1, "60"), 60);
         },
         {"60"}},
        // More than three live inscriptions in vocational training; one in level 6 does not count.
        {52,
         [](EscuelaDePrueba& e) {
             e.codigos = {6, 45};
             seccion(1, "FP", 1, 45, 1);
             seccion(2, "A", 1, 6, 1);
             for (const char* doc : {"CUATRO", "TRES", "MEZCLA"})
                 alumno(doc, "PAZ", doc, "F", "2000-05-05");
             for (int i = 0; i < 4; ++i)
                 inscribir(1, "CUATRO");
             for (int i = 0; i < 3; ++i) {
                 inscribir(1, "TRES");
                 inscribir(1, "MEZCLA");
             }
             inscribir(2, "MEZCLA");
         },
         {"CUATRO"}},
        // Night shift in levels 7 and 3 of common education only.
        {58,
         [](EscuelaDePrueba& e) {
             e.codigos = {6, 7};
             seccion(1, "NOCHE", 1, 7, 1, "I", 0, "N");
             seccion(2, "MANANA", 1, 7, 1, "I", 0, "M");
             seccion(3, "NOCHE6", 1, 6, 1, "I", 0, "N");
         },
         {"NOCHE"}},
        {69,
         [](EscuelaDePrueba& e) {
             e.codigos = {34, 7};
             baseDatos().execute("UPDATE \"MAESTRO ESTABLECIMIENTOS\" SET ORGANIZA = 'MT' WHERE CLAVE = ?",
                                 {QString(kClave)});
             seccion(1, "A", 1, 7, 1);
             alumno("1", "PAZ", "EVA", "F", "2008-01-01");
             inscribir(1, "1");
         },
         {"sin OCC"}},
        {69,
         [](EscuelaDePrueba& e) {
             e.codigos = {34, 7};
             baseDatos().execute("UPDATE \"MAESTRO ESTABLECIMIENTOS\" SET ORGANIZA = 'MT' WHERE CLAVE = ?",
                                 {QString(kClave)});
             seccion(1, "A", 1, 34, 1);
             alumno("1", "PAZ", "EVA", "F", "2011-01-01");
             inscribir(1, "1");
         },
         {}},
        // The enrolment ranges; a section outside the check's kind is left alone however few
        // it has.
        {29,
         [](EscuelaDePrueba& e) {
             e.tipo = 3;
             seccionesEnElLimite(3, {6}, "I", 1, 5, 39);
             seccion(1, "CUARTO", 3, 6, 4, "I");
             inscribirVarios(1, "C", 1, "F");
         },
         {"MAS", "MENOS"}},
        {59,
         [](EscuelaDePrueba& e) {
             e.tipo = 3;
             seccionesEnElLimite(3, {6}, "M", 1, 5, 39);
             seccion(1, "INDEP", 3, 6, 1, "I");
             inscribirVarios(1, "C", 1, "F");
         },
         {"MAS", "MENOS"}},
        {41,
         [](EscuelaDePrueba&) {
             seccionesEnElLimite(1, {6}, "MR", 2, 5, 39);
             seccion(1, "INDEP", 1, 6, 1, "I");
             inscribirVarios(1, "C", 1, "F");
         },
         {"MAS", "MENOS"}},
        {33,
         [](EscuelaDePrueba&) {
             seccionesEnElLimite(1, {6}, "IR", 3, 5, 45);
             seccion(1, "MULT", 1, 6, 1, "M");
             inscribirVarios(1, "C", 1, "F");
         },
         {"MAS", "MENOS"}},
        {42,
         [](EscuelaDePrueba& e) {
             e.codigos = {1};
             seccionesEnElLimite(1, {1}, "I", 1, 5, 39);
             seccion(1, "RURAL", 1, 1, 1, "IR");
             inscribirVarios(1, "C", 1, "F");
         },
         {"MAS", "MENOS"}},
        // Each level of the list is checked, in adult and in common education.
        {43,
         [](EscuelaDePrueba& e) {
             e.tipo = 3;
             e.codigos = {3, 7};
             seccionesEnElLimite(3, {3, 7}, "I", 1, 9, 59);
         },
         {"MENOS", "MAS"}},
        {43,
         [](EscuelaDePrueba& e) {
             e.codigos = {42, 46};
             seccionesEnElLimite(1, {42, 46}, "I", 1, 9, 59);
             seccion(1, "OCHO", 1, 6, 1, "I");
             inscribirVarios(1, "C", 8, "F");
         },
         {"MENOS", "MAS"}},
        {44,
         [](EscuelaDePrueba& e) {
             e.codigos = {7, 3};
             seccionesEnElLimite(1, {7, 3}, "I", 1, 6, 55);
         },
         {"MAS", "MENOS"}},
        // A share is judged only with ten boys or more: no boy, or nine, is never reported.
        {71,
         [](EscuelaDePrueba&) {
             const struct {
                 const char* nombre;
                 int varones;
                 int mujeres;
             } secciones[] = {{"NENAS", 0, 30}, {"NUEVE", 9, 60}, {"DIEZ", 10, 50}, {"MIXTA", 30, 30}, {"VARONES", 40, 5}};
             int id = 0;
             for (const auto& s : secciones) {
                 ++id;
                 seccion(id, s.nombre, 1, 6, 1 + id % 6);
                 if (s.varones > 0)
                     inscribirVarios(id, QString(s.nombre) + "M", s.varones, "M");
                 inscribirVarios(id, QString(s.nombre) + "F", s.mujeres, "F");
             }
         },
         {"DIEZ", "VARONES"}},
    };
    comprobar(casos);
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

// A check whose procedure has no texts row stops the audit before it starts, naming the row,
// rather than being left out without a word.
TEST_F(Chequeos, UnChequeoSinTextoDetieneLaAuditoria)
{
    baseDatos().execute("DELETE FROM textosImportacion WHERE PROCEDIMIENTO = '_I_Obtener_Reinscriptos'");
    consultas textos;
    textos.leerConsultasImportacion();
    try {
        ::crearChequeos(textos, kClave);
        ADD_FAILURE() << "the audit went on without the check";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.number(), db::err::ItemNotFound);
        EXPECT_EQ(e.description(), "Falta el texto del control «_I_Obtener_Reinscriptos» de la auditoría; la "
                                   "auditoría no se puede realizar.");
    }
}

// Each of the four dates is judged against 1 January 1900: the day before is out of range, the
// day itself and the one after are not, and an empty date is never.
TEST_F(Chequeos, LasFechasAnterioresA1900SonInvalidasEnCadaColumna)
{
    const struct {
        const char* columna;
        const char* fecha;
        bool invalida;
    } casos[] = {
        {"FECHA_NAC", "1899-12-31", true},    {"FECHA_NAC", "1900-01-01", false},    {"FECHA_NAC", "1900-01-02", false},
        {"FECHA_BAJA", "1899-12-31", true},   {"FECHA_BAJA", "1900-01-01", false},   {"FECHA_BAJA", "1900-01-02", false},
        {"FECHA_DESDE", "1899-12-31", true},  {"FECHA_DESDE", "1900-01-01", false},  {"FECHA_DESDE", "1900-01-02", false},
        {"FECHA_HASTA", "1899-12-31", true},  {"FECHA_HASTA", "1900-01-01", false},  {"FECHA_HASTA", "1900-01-02", false},
        {"FECHA_HASTA", nullptr, false},
    };
    seccion(1, "A", 1, 6, 1);
    QStringList esperados;
    int n = 0;
    for (const auto& c : casos) {
        const QString nro = QString::number(50000 + ++n);
        alumno(nro, "ALUMNO", QString::fromLatin1(c.columna), "F", "2014-05-05");
        const int id = inscribir(1, nro);
        const QVariant fecha = c.fecha ? QVariant(QString::fromLatin1(c.fecha)) : QVariant();
        if (QLatin1String(c.columna) == QLatin1String("FECHA_NAC"))
            baseDatos().execute("UPDATE ALUMNO SET FECHA_NAC = ? WHERE NRO_DOC = ?", {fecha, nro});
        else
            baseDatos().execute(QStringLiteral("UPDATE INSCRIPCIONES SET %1 = ? WHERE ID_INSCRIPCION = ?")
                                    .arg(QLatin1String(c.columna)),
                                {fecha, id});
        if (c.invalida)
            esperados << nro;
    }
    QStringList listados;
    const InscripcionesAuditadas inscripciones(kClave, 2024);
    for (const AlumnoAuditoria& a : buscarAlumnosFechasInvalidas())
        listados << a.nroDoc;
    EXPECT_EQ(listados, esperados);
}

// A section's size and its share of boys count its live inscriptions only: those withdrawn from
// it or ended in it are left out, however many.
TEST_F(Chequeos, LasCantidadesPorSeccionCuentanSoloLasInscripcionesVigentes)
{
    comprobar({
        {42,
         [](EscuelaDePrueba& e) {
             e.codigos = {1};
             seccion(1, "POCOS", 1, 1, 1);
             inscribirVarios(1, "POCOS", 4, "F");
             inscribirRetirados(1, "POCOS", 3, "F");
             seccion(2, "LLENA", 1, 1, 1);
             inscribirVarios(2, "LLENA", 39, "F");
             inscribirRetirados(2, "LLENA", 3, "F");
         },
         {"POCOS"}},
        // MIXTA has a third of boys; VARONES five sixths.
        {71,
         [](EscuelaDePrueba&) {
             seccion(1, "MIXTA", 1, 6, 1);
             inscribirVarios(1, "MIXTAM", 10, "M");
             inscribirVarios(1, "MIXTAF", 20, "F");
             inscribirRetirados(1, "MIXTAM", 25, "M");
             seccion(2, "VARONES", 1, 6, 2);
             inscribirVarios(2, "VARONESM", 10, "M");
             inscribirVarios(2, "VARONESF", 2, "F");
             inscribirRetirados(2, "VARONESF", 15, "F");
         },
         {"VARONES"}},
    });
}
