#include "AlumnosDelPase.h"
#include "EscuelaExportable.h"

#include "data/Contexto.h"
#include "data/Mdb.h"
#include "exchange/Exportador.h"
#include "exchange/importacion/ComprobacionArchivo.h"
#include "exchange/importacion/TraspasoImportacion.h"
#include "platform/db/DbError.h"
#include "platform/db/OutsideDatabase.h"
#include "platform/db/Sql.h"
#include "platform/db/Value.h"

#include <QRegularExpression>
#include <functional>
#include <memory>

namespace {

const QString kRecibe = QStringLiteral("1002MM0020");

// The exporting school of EscuelaExportable hands over its 2026 students (AlumnosDelPase) to
// school 1002MM0020, whose working year is 2027.
class Traspaso : public EscuelaExportable {
protected:
    void SetUp() override
    {
        EscuelaExportable::SetUp();
        db::Database& b = baseDatos();
        b.execute("UPDATE SECCIONES SET ARTIC_EXTEN = 'ARTICULADA' WHERE ID_SECCION = 12");
        b.execute("UPDATE INSCRIPCIONES SET HNOS_EN_ESC = 2 WHERE ID_INSCRIPCION = 1");
        agregarAlumnosDelPase();
        contexto = std::make_unique<ContextoImportacion>(
            b, [this](short n, const QString& estado, const QString& registros) {
                eventos << QString("%1 %2 %3").arg(n).arg(estado, registros);
            });
        ctx().clave = kRecibe;
        ctx().idTipoOrganizacion = QStringLiteral("MM");
        ctx().anioLectivo = 2027;
        // The date typed in the import dialog, day first.
        ctx().fechaInscripcion = db::parseIsoDate(db::storedDate(QStringLiteral("05/03/2027")).toString());
        ctx().tarea = 3;
    }

    // The 2026 hand-over file of the given kind, extracted and opened as the staging copy.
    std::unique_ptr<db::Database> archivo(int tipo)
    {
        Exportador exportador;
        exportador.Iniciar(2026, clave, destino.path(), tipo, {}, {});
        exportador.Comprimir(true);
        exportador.Copiar(false);
        EXPECT_EQ(exportador.error(), 0);
        return abrirArchivo(destino.path() + '/' + Exportador::nombreBase(tipo, clave) + ".ZIP");
    }

    // The third-cycle file rewritten for a Secundaria Básica school, attached as the import does.
    void adjuntarTercerCicloEnBS()
    {
        ctx().idTipoOrganizacion = QStringLiteral("BS");
        auto staging = archivo(5);
        adaptarTercerCiclo(*staging, ctx(), 61, 0);
        const QString ruta = staging->path();
        staging.reset();
        baseDatos().attachReadOnly(ruta, kEsquemaArchivo);
    }

    // "id:level/modality" of every section of the file.
    static QStringList niveles(db::Database& base)
    {
        return valores(base, "SECCIONES", "ID_SECCION || ':' || CT_NIVEL || '/' || IFNULL(CT_MODAL, '')");
    }

    // Rows of the working temporary inscriptions, the key columns and dates.
    static QStringList transitorias()
    {
        return valores(baseDatos(), "INSCRIPCIONES_TRANSITORIAS",
                       "TIPO_DOC || '|' || NRO_DOC || '|' || CLAVE || '|' || ANIO_LECTIVO || '|' || CT_TIPO_ED || "
                       "'|' || CT_NIVEL || '|' || CT_TURNO || '|' || CT_MODAL || '|' || COD_TERMINALIDAD || '|' || "
                       "CT_ANO_ES || '|' || IFNULL(FECHA_DESDE, '') || '|' || IFNULL(FECHA_HASTA, '')");
    }

    ContextoImportacion& ctx() { return *contexto; }

    std::unique_ptr<ContextoImportacion> contexto;
    QStringList eventos;
};

// (kind, receiving type): the call the importer makes and the levels it leaves. The file's
// sections are of levels 6, 61 and 67, so each rewrite shows what it leaves alone too.
TEST_F(Traspaso, CadaTraspasoRecodificaSusNiveles)
{
    baseDatos().execute("UPDATE SECCIONES SET CT_NIVEL = 61 WHERE ID_SECCION = 15");
    baseDatos().execute("UPDATE SECCIONES SET CT_NIVEL = 67 WHERE ID_SECCION = 20");
    const struct {
        int tipo;
        const char* recibe;
        std::function<void(db::Database&, ContextoImportacion&)> adaptar;
        QStringList niveles;
    } casos[] = {
        {5, "BS", [](auto& s, auto& c) { adaptarTercerCiclo(s, c, 61, 0); }, {"12:61/0", "15:61/", "20:67/"}},
        {5, "MM", [](auto& s, auto& c) { adaptarTercerCiclo(s, c, 60, 60); }, {"12:60/60", "15:61/", "20:67/"}},
        {9, "MM", [](auto& s, auto& c) { adaptarPolimodal(s, c, 60, 63); }, {"12:6/", "15:60/60", "20:63/63"}},
    };
    for (const auto& c : casos) {
        ctx().idTipoOrganizacion = c.recibe;
        auto staging = archivo(c.tipo);
        c.adaptar(*staging, ctx());
        EXPECT_EQ(niveles(*staging), c.niveles) << c.tipo << ' ' << c.recibe;
    }
}

// Sections, inscriptions and documentation take the receiving key and year; generated numbers
// of undocumented persons take the receiving key wherever they stand; the file passes the
// layout check of the merge.
TEST_F(Traspaso, ElArchivoPasaALaEscuelaQueRecibe)
{
    auto staging = archivo(5);
    adaptarTercerCiclo(*staging, ctx(), 61, 0);

    EXPECT_EQ(valores(*staging, "SECCIONES", "DISTINCT CLAVE || ' ' || ANIO_LECTIVO || ' ' || FECHA_INICIO || ' [' || "
                                             "ARTIC_EXTEN || ']'"),
              QStringList{"1002MM0020 2027 2027-03-05 []"});
    EXPECT_EQ(valores(*staging, "INSCRIPCIONES", "DISTINCT CLAVE || ' ' || ANIO_LECTIVO || ' ' || "
                                                 "IFNULL(HNOS_EN_ESC, 'NULL')"),
              QStringList{"1002MM0020 2027 NULL"});

    const struct {
        const char* tabla;
        const char* tipo;
        const char* numero;
    } columnas[] = {
        {"INSCRIPCIONES", "TIPO_DOC", "NRO_DOC"},      {"ALUMNO", "TIPO_DOC", "NRO_DOC"},
        {"DOCUMENTACION_ALUM", "TIPO_DOC", "NRO_DOC"}, {"SALUD_ALUM", "TIPO_DOC", "NRO_DOC"},
        {"FICHA_SALUD_ALUM_FDA", "TIPO_DOC", "NRO_DOC"}, {"OTROS_DATOS_ALUM", "TIPO_DOC", "NRO_DOC"},
        {"TUTOR_ALUMNO", "TIPO_DOC_ALU", "NRO_DOC_ALU"},
    };
    for (const auto& c : columnas) {
        const QStringList indocumentados =
            valores(*staging, c.tabla, QString("CASE WHEN %1 = 'INDOCUMENTADO' THEN %2 END").arg(c.tipo, c.numero));
        EXPECT_TRUE(indocumentados.contains("1002MM00200007")) << c.tabla << ": " << indocumentados.join(' ').toStdString();
        EXPECT_FALSE(indocumentados.contains("1002PP00150007")) << c.tabla;
    }
    EXPECT_EQ(valores(*staging, "TUTOR", "NRO_DOC"), (QStringList{"1002MM00200100", "20000001"}));
    EXPECT_EQ(valores(*staging, "TUTOR_ALUMNO", "NRO_DOC_TUT"), (QStringList{"1002MM00200100", "20000001"}));
    // A number too short to carry a school key is kept; documented numbers are untouched.
    EXPECT_EQ(valores(*staging, "ALUMNO", "NRO_DOC"),
              (QStringList{"1002MM00200007", "123456789", "40000001", "40000002", "40000003", "40000004"}));

    EXPECT_EQ(valores(*staging, "DOCUMENTACION_ALUM",
                      "NRO_DOC || ' ' || CLAVE || ' ' || DESCRIPCIONPROCEDENCIA || ' ' || DISTANCIA || ' ' || "
                      "IDPROCEDENCIA"),
              (QStringList{"1002MM00200007 1002MM0020 1002PP0015 0 1", "40000001 1002MM0020 1002PP0015 0 1"}));

    const QString ruta = staging->path();
    staging.reset();
    auto leido = db::OutsideDatabase::open(ruta);
    EXPECT_NO_THROW(leido->checkLayout(tablasLeidasOtroEstablecimiento()));
}

// A file that does not come from one other school is refused before anything is rewritten; a
// failing rewrite leaves the staging copy as it was.
TEST_F(Traspaso, UnArchivoQueNoEsDeOtraEscuelaSeRechaza)
{
    const struct {
        const char* caso;
        const char* receptora;
        const char* cambio;
    } casos[] = {
        {"the school's own file", "1002PP0015", ""},
        {"sections of two schools",
         "1002MM0020",
         "INSERT INTO SECCIONES (ID_SECCION, ANIO_LECTIVO, CLAVE, CT_NIVEL) VALUES (99, 2026, '1002PP0099', 6)"},
        {"inscriptions of another school",
         "1002MM0020",
         "UPDATE INSCRIPCIONES SET CLAVE = '1002PP0099' WHERE NRO_DOC = '40000002'"},
        {"a section without key", "1002MM0020", "UPDATE SECCIONES SET CLAVE = NULL WHERE ID_SECCION = 20"},
        {"nothing to hand over", "1002MM0020", "DELETE FROM SECCIONES; DELETE FROM INSCRIPCIONES"},
    };
    for (const auto& c : casos) {
        auto staging = archivo(5);
        if (*c.cambio)
            staging->execute(c.cambio);
        const QStringList antes = niveles(*staging) + valores(*staging, "ALUMNO", "NRO_DOC");
        ctx().clave = c.receptora;
        try {
            adaptarTercerCiclo(*staging, ctx(), 61, 0);
            ADD_FAILURE() << c.caso << ": accepted";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.number(), 10002) << c.caso;
            EXPECT_EQ(e.description(), errorImportacion(kErrorFormato).description()) << c.caso;
        }
        EXPECT_EQ(niveles(*staging) + valores(*staging, "ALUMNO", "NRO_DOC"), antes) << c.caso;
    }

    auto staging = archivo(9);
    staging->execute("DROP TABLE OTROS_DATOS_ALUM");
    ctx().clave = kRecibe;
    EXPECT_THROW(adaptarPolimodal(*staging, ctx(), 60, 63), db::DbError);
    EXPECT_EQ(valores(*staging, "SECCIONES", "DISTINCT CLAVE"), QStringList{"1002PP0015"});
    EXPECT_TRUE(valores(*staging, "ALUMNO", "NRO_DOC").contains("1002PP00150007"));
}

// One temporary inscription per handed-over student, in his section's offer, from the typed
// date; none for a student who has any inscription or temporary inscription here; never a
// definitive inscription; a second run adds nothing.
TEST_F(Traspaso, CadaAlumnoRecibeUnaInscripcionTransitoria)
{
    adjuntarTercerCicloEnBS();
    db::Database& b = baseDatos();
    // BETO was inscribed here years ago; CIRO is already waiting for a place here.
    b.execute("INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, ID_SECCION) "
              "VALUES (50, 'DNI', '40000002', 2020, ?, 1)",
              {kRecibe});
    b.execute("INSERT INTO INSCRIPCIONES_TRANSITORIAS (TIPO_DOC, NRO_DOC, CLAVE, ANIO_LECTIVO, CT_TIPO_ED, CT_NIVEL, "
              "CT_TURNO, CT_MODAL, COD_TERMINALIDAD, CT_ANO_ES, FECHA_DESDE) "
              "VALUES ('DNI', '40000003', ?, 2026, 1, 61, 'T', -1, -1, 1, '2026-02-01')",
              {kRecibe});
    const QVariant inscripciones = b.scalar("SELECT COUNT(*) FROM INSCRIPCIONES");
    const QStringList esperadas{
        "DNI|40000001|1002MM0020|2027|1|61|M|0|-1|8|2027-03-05|",
        "DNI|40000003|1002MM0020|2026|1|61|T|-1|-1|1|2026-02-01|",
        "DNI|40000004|1002MM0020|2027|1|61|M|0|-1|9|2027-03-05|",
        "INDOCUMENTADO|1002MM00200007|1002MM0020|2027|1|61|M|0|-1|9|2027-03-05|",
        "INDOCUMENTADO|123456789|1002MM0020|2027|1|61|M|0|-1|3|2027-03-05|",
    };

    for (int vez = 0; vez < 2; ++vez) {
        db::Transaction transaccion(b);
        traerTabla(ctx(), "SECCIONES");  // left by the sections' step
        EXPECT_EQ(importarInscripcionesTransitorias(ctx()), vez == 0 ? 4 : 0);
        transaccion.commit();
        EXPECT_EQ(transitorias(), esperadas) << vez;
    }
    EXPECT_EQ(eventos, (QStringList{"4 Importando ...", "4 Hecho 4", "5 Importando ...", "5 Hecho 0"}));
    EXPECT_EQ(b.scalar("SELECT COUNT(*) FROM INSCRIPCIONES"), inscripciones);
    b.detach(kEsquemaArchivo);
}

// The whole hand-over into a Secundaria Básica school, twice. Waits for the plain merges and
// the sections' step: skipped while they answer "no disponible".
TEST_F(Traspaso, UnTraspasoCompletoSeImportaUnaSolaVez)
{
    adjuntarTercerCicloEnBS();
    db::Database& b = baseDatos();
    const auto importar = [&] {
        db::Transaction transaccion(b);
        Importar_OtroEstablecimiento(ctx());
        transaccion.commit();
        for (const QString& tabla : valores(b, "sqlite_temp_master", "CASE WHEN type = 'table' THEN name END"))
            if (!tabla.isEmpty())
                borrarTabla(ctx(), tabla);
    };
    const auto recuento = [&] {
        QStringList filas;
        for (const char* tabla : {"SECCIONES", "INSCRIPCIONES", "INSCRIPCIONES_TRANSITORIAS", "ALUMNO",
                                  "DOCUMENTACION_ALUM", "SALUD_ALUM", "FICHA_SALUD_ALUM", "OTROS_DATOS_ALUM", "TUTOR",
                                  "TUTOR_ALUMNO"})
            filas << tabla + (' ' + b.scalar(QString("SELECT COUNT(*) FROM ") + tabla).toString());
        return filas;
    };
    const QVariant inscripciones = b.scalar("SELECT COUNT(*) FROM INSCRIPCIONES");
    importar();

    EXPECT_EQ(valores(b, "SECCIONES", "CASE WHEN CLAVE = '1002MM0020' THEN (ID_SECCION > 20) || ' ' || ANIO_LECTIVO || "
                                      "' ' || FECHA_INICIO || ' [' || ARTIC_EXTEN || '] ' || CT_NIVEL || '/' || CT_MODAL "
                                      "END"),
              (QStringList{"", "", "", "", "", "", "1 2027 2027-03-05 [] 61/0", "1 2027 2027-03-05 [] 61/0",
                           "1 2027 2027-03-05 [] 61/0"}));
    for (const char* tabla : {"ALUMNO", "DOCUMENTACION_ALUM", "SALUD_ALUM", "FICHA_SALUD_ALUM", "OTROS_DATOS_ALUM",
                              "INSCRIPCIONES_TRANSITORIAS"})
        EXPECT_EQ(b.scalar(QString("SELECT COUNT(*) FROM ") + tabla + " WHERE NRO_DOC = '1002MM00200007'").toInt(), 1)
            << tabla;
    EXPECT_EQ(valores(b, "TUTOR_ALUMNO", "NRO_DOC_ALU || ' ' || NRO_DOC_TUT"),
              (QStringList{"1002MM00200007 1002MM00200100", "1002PP00150007 1002PP00150100", "40000001 20000001"}));
    EXPECT_EQ(b.scalar("SELECT COUNT(*) FROM TUTOR WHERE NRO_DOC = '1002MM00200100'").toInt(), 1);
    EXPECT_EQ(valores(b, "DOCUMENTACION_ALUM",
                      "CASE WHEN CLAVE = '1002MM0020' THEN NRO_DOC || ' ' || DESCRIPCIONPROCEDENCIA || ' ' || "
                      "DISTANCIA || ' ' || IDPROCEDENCIA END")
                  .filter(QRegularExpression(".")),
              (QStringList{"1002MM00200007 1002PP0015 0 1", "40000001 1002PP0015 0 1"}));
    EXPECT_EQ(b.scalar("SELECT COUNT(*) FROM INSCRIPCIONES_TRANSITORIAS WHERE CLAVE = '1002MM0020'").toInt(), 6);
    EXPECT_EQ(b.scalar("SELECT COUNT(*) FROM INSCRIPCIONES"), inscripciones);

    const QStringList antes = recuento();
    importar();
    EXPECT_EQ(recuento(), antes);
    b.detach(kEsquemaArchivo);
}

}  // namespace
