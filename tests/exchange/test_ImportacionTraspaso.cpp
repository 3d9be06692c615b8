#include "AlumnosDelPase.h"
#include "ArchivoIntercambio.h"
#include "EscuelaExportable.h"

#include "data/Contexto.h"
#include "data/Mdb.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "abridores/AbridoresIntercambio.h"
#include "exchange/F_IMPORTAR_NUEVO.h"
#include "exchange/importacion/ComprobacionArchivo.h"
#include "exchange/importacion/iMPORTADOR.h"
#include "platform/db/Value.h"
#include "platform/ui/MaskedDateEdit.h"
#include "support/WidgetDriver.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

using Importaciones = decltype(AbridoresIntercambio::F_IMPORTAR_NUEVO);

const QString kBS = QStringLiteral("1002BS0001");
const QString kMM = QStringLiteral("1002MM0020");
const QString kMM2 = QStringLiteral("1002MM0030");
const QString kExito = QStringLiteral("Importación realizada con éxito.");
const QString kOtraEscuela = errorImportacion(kErrorOtroEstablecimiento).description();
const QString kFormato = errorImportacion(kErrorFormato).description();

// School 1002PP0015 of EscuelaExportable exports its 2026 students (AlumnosDelPase) as a
// third-cycle (kind 5) and a basic-secondary (kind 9) file; then the working database becomes
// another one, in the working year 2027, which receives them. The file's sections are of level
// 6 (12, articulated), 61 (15) and 67 (20).
// The receiving database holds three receiving schools (1002BS0001, 1002MM0020, 1002MM0030), BETO
// inscribed in each of them in 2020, CIRO with a temporary inscription in each, and ANA with an
// inscription in a school that receives nothing.
class ImportacionTraspaso : public EscuelaExportable {
protected:
    void SetUp() override
    {
        EscuelaExportable::SetUp();
        db::Database& b = baseDatos();
        b.execute("UPDATE SECCIONES SET ARTIC_EXTEN = 'ARTICULADA' WHERE ID_SECCION = 12");
        b.execute("UPDATE SECCIONES SET CT_NIVEL = 61 WHERE ID_SECCION = 15");
        b.execute("UPDATE SECCIONES SET CT_NIVEL = 67 WHERE ID_SECCION = 20");
        agregarAlumnosDelPase();
        tercerCiclo = archivos.exportar(5);
        polimodal = archivos.exportar(9);

        // The receiving database: none of the sender's rows.
        for (const char* tabla : {"SECCIONES", "INSCRIPCIONES", "ALUMNO", "DOCUMENTACION_ALUM", "SALUD_ALUM",
                                  "FICHA_SALUD_ALUM", "OTROS_DATOS_ALUM", "TUTOR", "TUTOR_ALUMNO", "ALUMNO_SAE",
                                  "ALUMNO_ESPECIAL", "SECCION_HORARIO", "DOCENTE_A_CARGO"})
            b.execute(QString("DELETE FROM ") + tabla);
        b.execute("INSERT INTO [MAESTRO ESTABLECIMIENTOS] (CLAVE, DEPEND, DTO, ORGANIZA, RAMA, NRO_EST, NOMBRE) VALUES "
                  "(?, '1', '002', 'BS', 'B', '0001', 'SECUNDARIA 1'), (?, '1', '002', 'MM', 'M', '0020', 'MEDIA 20'), "
                  "(?, '1', '002', 'MM', 'M', '0030', 'MEDIA 30')",
                  {kBS, kMM, kMM2});
        b.execute("INSERT INTO ALUMNO (TIPO_DOC, NRO_DOC, APELLIDOS, NOMBRES) VALUES "
                  "('DNI', '40000002', 'YA ESTABA', 'BETO'), ('DNI', '40000003', 'YA ESTABA', 'CIRO')");
        for (const QString& recibe : {kBS, kMM, kMM2}) {
            b.execute("INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, ID_SECCION, "
                      "FECHA_DESDE) SELECT COALESCE(MAX(ID_INSCRIPCION), 0) + 1, 'DNI', '40000002', 2020, ?, 1, "
                      "'2020-03-01' FROM INSCRIPCIONES",
                      {recibe});
            b.execute("INSERT INTO INSCRIPCIONES_TRANSITORIAS (TIPO_DOC, NRO_DOC, CLAVE, ANIO_LECTIVO, CT_TIPO_ED, "
                      "CT_NIVEL, CT_TURNO, CT_MODAL, COD_TERMINALIDAD, CT_ANO_ES, FECHA_DESDE) "
                      "VALUES ('DNI', '40000003', ?, 2027, 1, 61, 'T', -1, -1, 1, '2027-02-01')",
                      {recibe});
        }
        b.execute("INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, ID_SECCION, "
                  "FECHA_DESDE) VALUES (50, 'DNI', '40000001', 2027, '1002PP0099', 1, '2027-03-01')");
        asignarAnioLectivo(2027);
        fijarHoy(QDate(2027, 3, 1));
    }

    void ser(const QString& clave, const QString& organizacion)
    {
        auto escuela = crearEstablecimiento(organizacion);
        escuela->Clave(clave);
        asignarEstablecimientoActual(std::move(escuela));
    }

    QByteArray huella() const
    {
        QFile base(programa.rutaBase());
        EXPECT_TRUE(base.open(QIODevice::ReadOnly));
        return QCryptographicHash::hash(base.readAll(), QCryptographicHash::Sha256);
    }

    // The file imported by the importer in the mode; the steps it told, as "n state count".
    QStringList importar(const QString& ruta, short modo, const QString& fecha, short* error = nullptr)
    {
        QStringList estados;
        iMPORTADOR importador;
        QObject::connect(&importador, &iMPORTADOR::Estado,
                         [&](short n, const QString& estado, const QString& registros) {
                             estados << QString("%1 %2 %3").arg(n).arg(estado, registros);
                         });
        importador.inicializar(QFileInfo(ruta).fileName(), QFileInfo(ruta).absolutePath());
        importador.Importar(modo, fecha);
        if (error)
            *error = importador.error();
        return estados;
    }

    // Every row of the tables a hand-over writes, as text: what a second import must not change.
    static QStringList contenido()
    {
        QStringList filas;
        for (const char* tabla : {"SECCIONES", "INSCRIPCIONES", "INSCRIPCIONES_TRANSITORIAS", "ALUMNO",
                                  "DOCUMENTACION_ALUM", "SALUD_ALUM", "FICHA_SALUD_ALUM", "OTROS_DATOS_ALUM", "TUTOR",
                                  "TUTOR_ALUMNO"})
            for (const QString& fila : valores(baseDatos(), tabla, "quote(json_array(*))"))
                filas << tabla + (' ' + fila);
        return filas;
    }

    // The sections of the receiving school: "file year:level/modality year date [artic]".
    static QStringList seccionesDe(const QString& recibe)
    {
        return valores(baseDatos(), "SECCIONES",
                       "CASE WHEN CLAVE = '" + recibe +
                           "' THEN CT_ANO_ES || ':' || CT_NIVEL || '/' || IFNULL(CT_MODAL, '') || ' ' || "
                           "ANIO_LECTIVO || ' ' || IFNULL(FECHA_INICIO, '') || ' [' || IFNULL(ARTIC_EXTEN, 'NULL') || "
                           "']' END")
            .filter(QRegularExpression("."));
    }

    // The temporary inscriptions of the receiving school: "number year level/modality year-of-study
    // from to".
    static QStringList transitoriasDe(const QString& recibe)
    {
        return valores(baseDatos(), "INSCRIPCIONES_TRANSITORIAS",
                       "CASE WHEN CLAVE = '" + recibe +
                           "' THEN NRO_DOC || ' ' || ANIO_LECTIVO || ' ' || CT_NIVEL || '/' || CT_MODAL || ' ' || "
                           "CT_ANO_ES || ' ' || FECHA_DESDE || ' ' || IFNULL(FECHA_HASTA, '-') END")
            .filter(QRegularExpression("."));
    }

    ArchivoIntercambio archivos{destino.path()};
    QString tercerCiclo;
    QString polimodal;
};

QStringList tareas(const F_IMPORTAR_NUEVO& w, int columna)
{
    QStringList textos;
    for (int fila = 0; fila < w.MSFGListaTarea->rowCount(); ++fila) {
        const QTableWidgetItem* item = w.MSFGListaTarea->item(fila, columna);
        textos << (item ? item->text() : QString());
    }
    return textos;
}

// Each hand-over through the window: the entry, the date typed, the rewrite of the file's
// levels by the receiving school's type, the sections added and the temporary inscriptions,
// and the window's task list filled to its last row with the rows each step added.
TEST_F(ImportacionTraspaso, CadaPaseLlegaPorLaVentana)
{
    const struct {
        Abridor<void()> Importaciones::*entrada;
        QString archivo;
        QString recibe;
        const char* organizacion;
        QStringList agregadas;  // rows 4 to 12 of the task list
        QStringList secciones;
        QStringList transitorias;
    } casos[] = {
        {&Importaciones::AbrirImportar3Ciclo,
         tercerCiclo,
         kBS,
         "BS",
         {"3", "4", "2", "1", "2", "1", "2", "2", "4"},
         {"3:67/ 2027 2027-03-05 []", "8:61/0 2027 2027-03-05 []", "9:61/ 2027 2027-03-05 []"},
         {"1002BS00010007 2027 61/-1 9 2027-03-05 -", "123456789 2027 67/-1 3 2027-03-05 -",
          "40000001 2027 61/0 8 2027-03-05 -", "40000003 2027 61/-1 1 2027-02-01 -",
          "40000004 2027 61/-1 9 2027-03-05 -"}},
        // The documented students, and the undocumented one whose number carries no school key,
        // are in the database already: only the re-keyed ones arrive again.
        {&Importaciones::AbrirImportar3Ciclo,
         tercerCiclo,
         kMM,
         "MM",
         {"3", "1", "2", "1", "1", "1", "1", "1", "4"},
         {"3:67/ 2027 2027-03-05 []", "8:60/60 2027 2027-03-05 []", "9:61/ 2027 2027-03-05 []"},
         {"1002MM00200007 2027 61/-1 9 2027-03-05 -", "123456789 2027 67/-1 3 2027-03-05 -",
          "40000001 2027 60/60 8 2027-03-05 -", "40000003 2027 61/-1 1 2027-02-01 -",
          "40000004 2027 61/-1 9 2027-03-05 -"}},
        {&Importaciones::AbrirImportarBS,
         polimodal,
         kMM2,
         "MM",
         {"3", "1", "2", "1", "1", "1", "1", "1", "4"},
         {"3:63/63 2027 2027-03-05 []", "8:6/ 2027 2027-03-05 []", "9:60/60 2027 2027-03-05 []"},
         {"1002MM00300007 2027 60/60 9 2027-03-05 -", "123456789 2027 63/63 3 2027-03-05 -",
          "40000001 2027 6/-1 8 2027-03-05 -", "40000003 2027 61/-1 1 2027-02-01 -",
          "40000004 2027 60/60 9 2027-03-05 -"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.archivo.toStdString() + " into " + c.recibe.toStdString());
        ser(c.recibe, c.organizacion);
        const QVariant inscripciones = baseDatos().scalar("SELECT COUNT(*) FROM INSCRIPCIONES");
        dialogos.driveModal([&](QDialog& d) {
            auto& w = static_cast<F_IMPORTAR_NUEVO&>(d);
            dialogos.answerPath(c.archivo);
            clickButton(w, "btnArchivo");
            clickButton(w, "BtnAceptar");
            EXPECT_TRUE(w.frm3Ciclo->isVisible());
            QTest::keyClicks(w.MSKED_F_INSC, "05032027");
            dialogos.answer();
            clickButton(w, "btnAceptarAnio");
            EXPECT_EQ(dialogos.texts().constLast(), kExito);
            EXPECT_FALSE(w.frm3Ciclo->isVisible());
            EXPECT_EQ(tareas(w, 2), QStringList(12, "Hecho"));
            EXPECT_EQ(tareas(w, 1).mid(3), c.agregadas);
            return int(QDialog::Rejected);
        });
        (abridoresIntercambio().F_IMPORTAR_NUEVO.*c.entrada)();

        EXPECT_EQ(seccionesDe(c.recibe), c.secciones);
        EXPECT_EQ(transitoriasDe(c.recibe), c.transitorias);
        EXPECT_EQ(baseDatos().scalar("SELECT COUNT(*) FROM INSCRIPCIONES"), inscripciones) << "no inscription";
        EXPECT_FALSE(QFileInfo::exists(iMPORTADOR::carpetaImportacion()));
        EXPECT_TRUE(db::isEmpty(baseDatos().scalar("SELECT 1 FROM sqlite_temp_master WHERE type = 'table'")));
    }
}

// The importer alone, into the Secundaria Básica school: its steps go on from those of
// inicializar; undocumented students and tutors arrive re-keyed in every table; the sender
// becomes the recorded origin; a second import of the same file adds nothing.
TEST_F(ImportacionTraspaso, UnPaseSeImportaUnaSolaVez)
{
    ser(kBS, "BS");
    short error = 0;
    const QStringList estados = importar(tercerCiclo, 3, "05/03/2027", &error);
    EXPECT_EQ(error, 0);
    EXPECT_TRUE(dialogos.boxes().isEmpty()) << dialogos.texts().join('\n').toStdString();
    EXPECT_EQ(estados, (QStringList{"1 Copiando -", "1 Hecho -", "2 Descomprimiendo -", "2 Hecho -",
                                    "3 Verificando ...", "3 Hecho -", "4 Importando ...", "4 Hecho 3",
                                    "5 Importando ...", "5 Hecho 4", "6 Importando ...", "6 Hecho 2",
                                    "7 Importando ...", "7 Hecho 1", "8 Importando ...", "8 Hecho 2",
                                    "9 Importando ...", "9 Hecho 1", "10 Importando ...", "10 Hecho 2",
                                    "11 Importando ...", "11 Hecho 2", "12 Importando ...", "12 Hecho 4"}));

    db::Database& b = baseDatos();
    const QString ignacio = kBS + "0007";
    for (const char* tabla : {"ALUMNO", "DOCUMENTACION_ALUM", "SALUD_ALUM", "FICHA_SALUD_ALUM", "OTROS_DATOS_ALUM",
                              "INSCRIPCIONES_TRANSITORIAS"})
        EXPECT_EQ(b.scalar(QString("SELECT COUNT(*) FROM %1 WHERE TIPO_DOC = 'INDOCUMENTADO' AND NRO_DOC = ?").arg(tabla),
                           {ignacio})
                      .toInt(),
                  1)
            << tabla;
    EXPECT_EQ(valores(b, "TUTOR", "NRO_DOC || ' ' || NOMBRE"), (QStringList{"1002BS00010100 TOMAS", "20000001 TITO"}));
    EXPECT_EQ(valores(b, "TUTOR_ALUMNO", "NRO_DOC_ALU || ' ' || NRO_DOC_TUT"),
              (QStringList{"1002BS00010007 1002BS00010100", "40000001 20000001"}));
    // Nothing keeps the sender's generated numbers; the short one and the documented ones stay.
    EXPECT_EQ(valores(b, "ALUMNO", "NRO_DOC || ' ' || APELLIDOS || ' ' || NOMBRES"),
              (QStringList{"1002BS00010007 PRUEBA IGNACIO", "123456789 PRUEBA NUEVE", "40000001 PRUEBA ANA",
                           "40000002 YA ESTABA BETO", "40000003 YA ESTABA CIRO", "40000004 PRUEBA DORA"}));
    EXPECT_EQ(valores(b, "DOCUMENTACION_ALUM",
                      "NRO_DOC || ' ' || CLAVE || ' ' || DESCRIPCIONPROCEDENCIA || ' ' || DISTANCIA || ' ' || "
                      "IDPROCEDENCIA"),
              (QStringList{"1002BS00010007 1002BS0001 1002PP0015 0 1", "40000001 1002BS0001 1002PP0015 0 1"}));

    const QStringList antes = contenido();
    const QStringList otraVez = importar(ArchivoIntercambio::comprimir(archivos.extraer(tercerCiclo),
                                                                      destino.path() + "/OTRA_VEZ.ZIP"),
                                         3, "05/03/2027", &error);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(contenido(), antes);
    EXPECT_EQ(otraVez.filter(" Hecho ").mid(3), QStringList({"4 Hecho 0", "5 Hecho 0", "6 Hecho 0", "7 Hecho 0",
                                                            "8 Hecho 0", "9 Hecho 0", "10 Hecho 0", "11 Hecho 0",
                                                            "12 Hecho 0"}));
}

// A hand-over that cannot be taken is refused with one message and leaves the working database
// byte for byte as it was, with no import folder, work table or attached file behind; so does
// one that fails at its last step.
TEST_F(ImportacionTraspaso, UnPaseRechazadoNoCambiaNada)
{
    const auto cambiado = [&](const QString& nombre, const QString& sql) {
        const QString mdb = archivos.extraer(tercerCiclo);
        ArchivoIntercambio::alterar(mdb, sql);
        return ArchivoIntercambio::comprimir(mdb, destino.path() + '/' + nombre);
    };
    const struct {
        const char* caso;
        QString recibe;
        const char* organizacion;
        QString archivo;
        short modo;
        QString texto;
    } casos[] = {
        {"third cycle into a primary school", "1002PP0015", "PP", tercerCiclo, 3, kOtraEscuela},
        {"basic secondary into a Secundaria Básica school", kBS, "BS", polimodal, 6, kOtraEscuela},
        {"third cycle as basic secondary", kMM, "MM", tercerCiclo, 6, kFormato},
        {"a file of the receiving school itself", kBS, "BS",
         cambiado("PROPIO.ZIP", "UPDATE SECCIONES SET CLAVE = '1002BS0001'; UPDATE INSCRIPCIONES SET CLAVE = '1002BS0001'"),
         3, kFormato},
        {"inscriptions of two schools", kBS, "BS",
         cambiado("DOS.ZIP", "UPDATE INSCRIPCIONES SET CLAVE = '1002PP0099' WHERE NRO_DOC = '40000002'"), 3, kFormato},
        {"a table the merge reads is missing", kBS, "BS", cambiado("SIN_TUTORES.ZIP", "DROP TABLE TUTOR_ALUMNO"), 3,
         "'TUTOR_ALUMNO'"},
        {"the temporary inscriptions fail", kMM, "MM", tercerCiclo, 3, "Inscripción transitoria rechazada"},
    };
    baseDatos().execute("CREATE TRIGGER rechazo BEFORE INSERT ON INSCRIPCIONES_TRANSITORIAS "
                        "WHEN NEW.CLAVE = '1002MM0020' BEGIN SELECT RAISE(ABORT, 'Inscripción transitoria rechazada'); "
                        "END");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        ser(c.recibe, c.organizacion);
        const QByteArray antes = huella();
        dialogos.answer();
        short error = 0;
        const QStringList estados = importar(c.archivo, c.modo, "05/03/2027", &error);
        EXPECT_EQ(error, -1);
        ASSERT_FALSE(dialogos.boxes().isEmpty());
        EXPECT_EQ(dialogos.boxes().constLast().title, "Importación");
        EXPECT_TRUE(dialogos.boxes().constLast().text.contains(c.texto)) << dialogos.texts().constLast().toStdString();
        EXPECT_TRUE(estados.constLast().endsWith(" Error -")) << estados.join(", ").toStdString();
        EXPECT_EQ(huella(), antes) << "the working database changed";
        EXPECT_FALSE(QFileInfo::exists(iMPORTADOR::carpetaImportacion()));
        EXPECT_TRUE(db::isEmpty(baseDatos().scalar("SELECT 1 FROM sqlite_temp_master WHERE type = 'table'")));
        EXPECT_TRUE(db::isEmpty(baseDatos().scalar("SELECT 1 FROM pragma_database_list WHERE name = 'archivo'")));
    }
    EXPECT_EQ(dialogos.boxes().size(), qsizetype(std::size(casos)));
}

}  // namespace

// A generated number that, under the receiving school's key, already names another person here
// gives the incoming student (or tutor) the first free number of the recipe with "#" and a
// sequence, in every table, and his merge step says so; the person here keeps his rows. The
// same person here keeps his number and nothing is renumbered.
TEST_F(ImportacionTraspaso, UnNumeroGeneradoDeOtraPersonaNoSeComparte)
{
    const QString ignacio = kBS + "0007";
    const QString tomas = kBS + "0100";
    const auto indocumentados = [](const char* tabla, const QString& columna, const QString& tipo) {
        return valores(baseDatos(), tabla, "CASE WHEN " + tipo + " = 'INDOCUMENTADO' THEN " + columna + " END")
            .filter(QRegularExpression("."));
    };
    // The file itself holds another tutor numbered "#1" under the sender's key, which becomes the
    // receiving school's: that number is not free either.
    const QString mdb = archivos.extraer(tercerCiclo);
    ArchivoIntercambio::alterar(mdb, "INSERT INTO TUTOR (TIPO_DOC, NRO_DOC, APELLIDO, NOMBRE) VALUES "
                                     "('INDOCUMENTADO', '1002PP00150100#1', 'OTRA', 'PERSONA')");
    const QString conOtroUno = ArchivoIntercambio::comprimir(mdb, destino.path() + "/OTRO_UNO.ZIP");
    const struct {
        const char* caso;
        QString archivo;
        QString alumnoAqui;
        QString tutorAqui;
        QString nuevoAlumno;
        QString nuevoTutor;
        QStringList avisos;  // what the steps say of numbers changed
    } casos[] = {
        {"otras personas", tercerCiclo, "PEREYRA|JUAN CARLOS", "OTRO|TUTOR", ignacio + "#2", tomas + "#1",
         {"5 Hecho 4 (1 con otro número)", "10 Hecho 2 (1 con otro número)"}},
        // The students without a document came in the first time; the file's "#1" tutor comes in too.
        {"otras personas, y un #1 en el archivo", conOtroUno, "PEREYRA|JUAN CARLOS", "OTRO|TUTOR", ignacio + "#2",
         tomas + "#2", {"5 Hecho 2 (1 con otro número)", "10 Hecho 3 (1 con otro número)"}},
        {"las mismas personas", tercerCiclo, "PRUEBA|IGNACIO", "PRUEBA|TOMAS", ignacio, tomas, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        db::Database& b = baseDatos();
        b.execute("DELETE FROM ALUMNO WHERE TIPO_DOC = 'INDOCUMENTADO'; DELETE FROM TUTOR; DELETE FROM TUTOR_ALUMNO;"
                  "DELETE FROM DOCUMENTACION_ALUM; DELETE FROM SALUD_ALUM; DELETE FROM FICHA_SALUD_ALUM;"
                  "DELETE FROM OTROS_DATOS_ALUM; DELETE FROM INSCRIPCIONES_TRANSITORIAS WHERE TIPO_DOC = 'INDOCUMENTADO'");
        // A "#1" is taken already: the sequence goes on to the first free number.
        b.execute("INSERT INTO ALUMNO (TIPO_DOC, NRO_DOC, APELLIDOS, NOMBRES) VALUES ('INDOCUMENTADO', ?, ?, ?),"
                  " ('INDOCUMENTADO', ?, 'PRUEBA', 'OTRA')",
                  {ignacio, c.alumnoAqui.section('|', 0, 0), c.alumnoAqui.section('|', 1), ignacio + "#1"});
        b.execute("INSERT INTO TUTOR (TIPO_DOC, NRO_DOC, APELLIDO, NOMBRE) VALUES ('INDOCUMENTADO', ?, ?, ?)",
                  {tomas, c.tutorAqui.section('|', 0, 0), c.tutorAqui.section('|', 1)});
        ser(kBS, "BS");
        short error = 0;
        const QStringList estados = importar(c.archivo, 3, "05/03/2027", &error);
        EXPECT_EQ(error, 0);
        EXPECT_EQ(estados.filter("con otro número"), c.avisos) << estados.join(", ").toStdString();

        EXPECT_EQ(b.scalar("SELECT APELLIDOS || '|' || NOMBRES FROM ALUMNO WHERE NRO_DOC = ?", {ignacio}).toString(),
                  c.alumnoAqui);
        EXPECT_EQ(b.scalar("SELECT NOMBRES FROM ALUMNO WHERE NRO_DOC = ?", {c.nuevoAlumno}).toString(), "IGNACIO");
        for (const char* tabla : {"DOCUMENTACION_ALUM", "SALUD_ALUM", "FICHA_SALUD_ALUM", "OTROS_DATOS_ALUM",
                                  "INSCRIPCIONES_TRANSITORIAS"})
            EXPECT_EQ(indocumentados(tabla, "NRO_DOC", "TIPO_DOC").filter(kBS), QStringList{c.nuevoAlumno}) << tabla;
        EXPECT_EQ(b.scalar("SELECT APELLIDO || '|' || NOMBRE FROM TUTOR WHERE NRO_DOC = ?", {tomas}).toString(),
                  c.tutorAqui);
        EXPECT_EQ(indocumentados("TUTOR_ALUMNO", "NRO_DOC_ALU || ' ' || NRO_DOC_TUT", "TIPO_DOC_ALU"),
                  QStringList{c.nuevoAlumno + ' ' + c.nuevoTutor});
    }
}
