#include "EstablecimientoDePrueba.h"
#include "core/AccionesVentana.h"
#include "data/Contexto.h"
#include "data/Mdb.h"
#include "data/consultasSecciones.h"
#include "data/docente.h"
#include "data/mod_Variables.h"
#include "support/ProgramaTemporal.h"
#include "support/ScriptedDialogService.h"

#include <QDateTime>
#include <stdexcept>
#include <tuple>
#include <gtest/gtest.h>

using ui::MessageResult;

namespace {

const QString kClave = "1001PP0001";
const QString kOtraClave = "1002PP0002";

// A row of SECCIONES as the fixtures need it.
struct Seccion {
    int id;
    short anio = 2009;
    QString clave = kClave;
    QString nombre = "A";
    int grupo = 0;
    QString tipo = "I";
    int anioEstudio = 1;
    int ciclo = 0;
    bool baja = false;
    int nivel = 3;
    int tipoEducacion = 1;
    QString turno = "M";
};

void agregar(const Seccion& s)
{
    baseDatos().execute(
        "INSERT INTO SECCIONES (ID_SECCION, ANIO_LECTIVO, CLAVE, CT_SECCION, ID_MULTIPLE, CT_TIPO_SE, CT_ANO_ES, "
        "CODCICLO, FECHA_BAJA, CT_NIVEL, CT_TIPO_ED, CT_TURNO, COD_LUGAR, ARTIC_EXTEN, FECHA_INICIO, FECHA_FIN, "
        "CT_MODAL, COD_TERMINALIDAD, CODATEN, CODDISC, OTRA_TERM, DESCTIPSEC) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, '', '2009-03-01', '2009-12-15', 0, 0, 0, 0, '', '')",
        {s.id, s.anio, s.clave, s.nombre, s.grupo, s.tipo, s.anioEstudio, s.ciclo,
         s.baja ? QVariant(QDate(2009, 4, 1)) : db::nullValue(), s.nivel, s.tipoEducacion, s.turno});
}

QVariant campo(const QString& columna, int id, short anio = 2009, const QString& clave = kClave)
{
    return baseDatos().scalar("SELECT " + columna + " FROM SECCIONES WHERE ID_SECCION = ? AND ANIO_LECTIVO = ? "
                              "AND CLAVE = ?",
                              {id, anio, clave});
}

void inscribir(int idInscripcion, int idSeccion, bool abierta)
{
    baseDatos().execute("INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, "
                        "ID_SECCION, FECHA_DESDE, FECHA_HASTA) VALUES (?, 'DNI', ?, 2009, ?, ?, '2009-03-01', ?)",
                        {idInscripcion, QString::number(idInscripcion), kClave, idSeccion,
                         abierta ? db::nullValue() : QVariant(QDate(2009, 5, 1))});
}

int filas(const QString& sql, const db::Params& params = {})
{
    return baseDatos().scalar("SELECT COUNT(*) FROM (" + sql + ")", params).toInt();
}

QList<int> ids(const ConsultaSql& consulta)
{
    QList<int> lista;
    for (auto rs = baseDatos().openRecordset(consulta.sql, consulta.params); !rs.eof(); rs.moveNext())
        lista << rs.value(0).toInt();
    return lista;
}

class ConsultasSecciones : public ::testing::Test {
protected:
    void SetUp() override
    {
        programa.copiarBaseCompleta();
        programa.conectar();
        asignarAnioLectivo(2009);
        fijarHoy(QDate(2009, 6, 15));
    }

    ProgramaTemporal programa;
    EstablecimientoDePrueba escuela;
    ScriptedDialogService dialogos;
};

void insertarSimple(const QString& nombre, const QString& fechaInicio, const QString& fechaFin)
{
    insertarSeccion({.nombre = nombre,
                     .tipoEducacion = 1,
                     .nivel = 3,
                     .anioEstudio = 2,
                     .turno = "M",
                     .tipoSeccion = "I",
                     .descripcionTipoSeccion = "INDEPENDIENTE",
                     .lugar = 1,
                     .modalidad = 0,
                     .terminalidad = 0,
                     .ciclo = 0,
                     .duracion = 180,
                     .discapacidad = -1,
                     .atencion = -1,
                     .articulacion = "ART",
                     .otraTerminalidad = "",
                     .nroResolucion = "R-12",
                     .modificado = true,
                     .idMultiple = 0,
                     .fechaInicio = fechaInicio,
                     .fechaFin = fechaFin});
}

void cambiar(int id, const QString& tipo, const QString& nombre, int grupo, const QString& fechaInicio = "",
             const QString& fechaFin = "")
{
    actualizarSeccion(id,
                      {.nombre = nombre,
                       .tipoEducacion = 1,
                       .nivel = 3,
                       .anioEstudio = 9,
                       .turno = "T",
                       .tipoSeccion = tipo,
                       .descripcionTipoSeccion = "DESC",
                       .lugar = 3,
                       .modalidad = 0,
                       .terminalidad = 0,
                       .ciclo = 0,
                       .duracion = 90,
                       .discapacidad = -1,
                       .atencion = -1,
                       .articulacion = "OTRA ESCUELA",
                       .otraTerminalidad = "",
                       .nroResolucion = "R-1",
                       .modificado = false,
                       .fechaInicio = fechaInicio,
                       .fechaFin = fechaFin},
                      grupo);
}

}  // namespace

// ---- Adding and changing

TEST_F(ConsultasSecciones, LaPrimeraSeccionTieneId1YLasSiguientesSiguenAlMayorDeCualquierEscuelaYAnio)
{
    insertarSimple("A", "01/03/2009", "");
    EXPECT_EQ(campo("CT_SECCION", 1).toString(), "A");

    agregar({.id = 7, .anio = 2008, .clave = kOtraClave});
    escuela.clave = kOtraClave;
    insertarSimple("B", "01/03/2009", "30/11/2009");
    EXPECT_EQ(campo("CT_SECCION", 8, 2009, kOtraClave).toString(), "B");
    EXPECT_EQ(campo("FECHA_FIN", 8, 2009, kOtraClave).toDate(), QDate(2009, 11, 30));
}

TEST_F(ConsultasSecciones, AgregarEscribeLasColumnasDelAnioYEscuelaActualesYSinFechaFinLaDejaVacia)
{
    insertarSimple("A", "01/03/2009", "");
    db::Recordset rs = baseDatos().openRecordset("SELECT * FROM SECCIONES");
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.value("ANIO_LECTIVO").toInt(), 2009);
    EXPECT_EQ(rs.value("CLAVE").toString(), kClave);
    EXPECT_EQ(rs.value("CT_ANO_ES").toInt(), 2);
    EXPECT_EQ(rs.value("DURACION").toInt(), 180);
    EXPECT_EQ(rs.value("CODDISC").toInt(), -1);
    EXPECT_EQ(rs.value("NRO_RESOLUCION").toString(), "R-12");
    EXPECT_EQ(rs.value("DESCTIPSEC").toString(), "INDEPENDIENTE");
    EXPECT_TRUE(rs.value("MODIFICADO").toBool());
    EXPECT_EQ(rs.value("ID_MULTIPLE").toInt(), 0);
    EXPECT_EQ(rs.value("FECHA_INICIO").toDate(), QDate(2009, 3, 1));
    EXPECT_TRUE(db::isNull(rs.value("FECHA_FIN")));
    EXPECT_TRUE(db::isNull(rs.value("FECHA_BAJA")));
}

// The empty mask is no date: an end date left so stays Null, a start date left so is
// refused by name, and changing a section with masks keeps both dates.
TEST_F(ConsultasSecciones, LaMascaraVaciaEsUnaFechaNoIngresada)
{
    insertarSimple("A", "01/03/2009", "__/__/____");
    EXPECT_TRUE(db::isNull(campo("FECHA_FIN", 1)));

    for (const QString inicio : {"", "__/__/____"}) {
        try {
            insertarSimple("B", inicio, "");
            ADD_FAILURE() << "aceptó la fecha de inicio '" << inicio.toStdString() << "'";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.description(), "Debe ingresar la fecha de inicio.");
        }
    }
    EXPECT_EQ(baseDatos().scalar("SELECT count(*) FROM SECCIONES").toInt(), 1);

    cambiar(1, "I", "C", 0, "__/__/____", "__/__/____");
    EXPECT_EQ(campo("CT_SECCION", 1).toString(), "C");
    EXPECT_EQ(campo("FECHA_INICIO", 1).toDate(), QDate(2009, 3, 1));
    EXPECT_TRUE(db::isNull(campo("FECHA_FIN", 1)));
}

TEST_F(ConsultasSecciones, CambiarConFechasVaciasConservaAmbasFechasYElGrupo)
{
    agregar({.id = 4, .grupo = 2});
    cambiar(4, "I", "B", 9);
    EXPECT_EQ(campo("CT_SECCION", 4).toString(), "B");
    EXPECT_EQ(campo("CT_ANO_ES", 4).toInt(), 9);
    EXPECT_EQ(campo("FECHA_INICIO", 4).toDate(), QDate(2009, 3, 1));
    EXPECT_EQ(campo("FECHA_FIN", 4).toDate(), QDate(2009, 12, 15));
    EXPECT_EQ(campo("ID_MULTIPLE", 4).toInt(), 2);

    cambiar(4, "I", "B", 2, "10/03/2009", "01/12/2009");
    EXPECT_EQ(campo("FECHA_INICIO", 4).toDate(), QDate(2009, 3, 10));
    EXPECT_EQ(campo("FECHA_FIN", 4).toDate(), QDate(2009, 12, 1));
}

TEST_F(ConsultasSecciones, CambiarUnaSeccionQueNoEstaMuestraElErrorYNoEscribe)
{
    agregar({.id = 4, .anio = 2008});
    dialogos.answer();
    ejecutarAccion([&] { cambiar(4, "I", "B", 0); });
    EXPECT_EQ(dialogos.texts(), QStringList{"No se encontró la Sección en la tabla SECCIONES"});
    EXPECT_EQ(campo("CT_SECCION", 4, 2008).toString(), "A");
}

// Every column of the row, as "COLUMNA=valor", Null apart.
QStringList filaCompleta(int id)
{
    db::Recordset rs = baseDatos().openRecordset("SELECT * FROM SECCIONES WHERE ID_SECCION = ?", {id});
    QStringList fila;
    for (int i = 0; i < rs.fieldCount(); ++i)
        fila << rs.fieldName(i) + "=" + (db::isNull(rs.value(i)) ? QString("<Null>") : rs.value(i).toString());
    return fila;
}

TEST_F(ConsultasSecciones, UnCambioEscribeSoloLasColumnasDelRegistroYSinGrupoNoLasLleva)
{
    agregar({.id = 1, .grupo = 5, .tipo = "M"});
    agregar({.id = 2, .grupo = 5, .tipo = "M"});
    QStringList esperada = filaCompleta(1);
    esperada.replaceInStrings("CT_SECCION=A", "CT_SECCION=Z");
    const QStringList otra = filaCompleta(2);

    actualizarSeccion(1, {.nombre = " Z ", .tipoSeccion = "M"});
    EXPECT_EQ(filaCompleta(1), esperada);
    EXPECT_EQ(filaCompleta(2), otra);

    EXPECT_THROW(actualizarSeccion(1, {}), std::logic_error);
    EXPECT_EQ(filaCompleta(1), esperada);
}

TEST_F(ConsultasSecciones, AgregarGuardaCeroTextoVacioOFalsoEnLasColumnasQueElRegistroNoNombra)
{
    EXPECT_EQ(insertarSeccion({.nombre = "A", .fechaInicio = "01/03/2009"}), 1);
    const struct {
        const char* columna;
        const char* tipo;
        const char* valor;
    } esperadas[] = {{"CT_TIPO_ED", "integer", "0"},   {"CT_TURNO", "text", ""},    {"CT_TIPO_SE", "text", ""},
                     {"DESCTIPSEC", "text", ""},       {"COD_LUGAR", "integer", "0"}, {"DURACION", "integer", "0"},
                     {"ARTIC_EXTEN", "text", ""},      {"NRO_RESOLUCION", "text", ""}, {"MODIFICADO", "integer", "0"},
                     {"ID_MULTIPLE", "integer", "0"},  {"FECHA_FIN", "null", ""}};
    for (const auto& e : esperadas) {
        const QString columna = QString::fromLatin1(e.columna);
        EXPECT_EQ(campo("typeof(" + columna + ")", 1).toString(), e.tipo) << e.columna;
        EXPECT_EQ(campo("COALESCE(" + columna + ", '')", 1).toString(), e.valor) << e.columna;
    }
}

TEST_F(ConsultasSecciones, UnTipoMultipleOFusionadoLlevaSusValoresATodoElGrupo)
{
    struct Caso {
        QString tipo;
        bool seExtiende;
    };
    for (const Caso& c : {Caso{"M", true}, Caso{"FPA", true}, Caso{"I", false}}) {
        baseDatos().execute("DELETE FROM SECCIONES");
        agregar({.id = 1, .grupo = 5, .anioEstudio = 1});
        agregar({.id = 2, .grupo = 5, .anioEstudio = 2, .baja = true});
        agregar({.id = 3, .grupo = 6});
        agregar({.id = 2, .anio = 2008, .grupo = 5});
        agregar({.id = 9, .clave = kOtraClave, .grupo = 5});
        cambiar(1, c.tipo, "Z", 5);

        EXPECT_EQ(campo("CT_SECCION", 2).toString(), c.seExtiende ? "Z" : "A") << c.tipo.toStdString();
        EXPECT_EQ(campo("CT_TIPO_SE", 2).toString(), c.seExtiende ? c.tipo : "I") << c.tipo.toStdString();
        EXPECT_EQ(campo("CT_TURNO", 2).toString(), c.seExtiende ? "T" : "M");
        EXPECT_EQ(campo("COD_LUGAR", 2).toInt(), c.seExtiende ? 3 : 1);
        EXPECT_EQ(campo("ARTIC_EXTEN", 2).toString(), c.seExtiende ? "OTRA ESCUELA" : "");
        EXPECT_EQ(campo("CT_ANO_ES", 2).toInt(), 2) << "the year of study stays";
        const std::tuple<int, short, QString> fuera[] = {{3, 2009, kClave}, {2, 2008, kClave}, {9, 2009, kOtraClave}};
        for (const auto& [id, anio, clave] : fuera)
            EXPECT_EQ(campo("CT_SECCION", id, anio, clave).toString(), "A") << "outside the group, year or school";
    }
}

TEST_F(ConsultasSecciones, UnaSeccionMultipleSinGrupoNoCambiaLasSeccionesIndependientes)
{
    agregar({.id = 1, .tipo = "M"});
    agregar({.id = 2});
    cambiar(1, "M", "Z", 0);
    EXPECT_EQ(campo("CT_SECCION", 1).toString(), "Z");
    EXPECT_EQ(campo("CT_SECCION", 2).toString(), "A");
}

TEST_F(ConsultasSecciones, CambiarEsTodoONada)
{
    agregar({.id = 1, .grupo = 5});
    agregar({.id = 2, .grupo = 5});
    baseDatos().execute("CREATE TEMP TRIGGER falla BEFORE UPDATE ON SECCIONES WHEN NEW.ID_SECCION = 2 "
                        "BEGIN SELECT RAISE(ABORT, 'x'); END");
    EXPECT_THROW(cambiar(1, "M", "Z", 5), db::DbError);
    EXPECT_EQ(campo("CT_SECCION", 1).toString(), "A");
    EXPECT_EQ(campo("CT_TIPO_SE", 1).toString(), "I");
}

// ---- Dropping

TEST_F(ConsultasSecciones, DarDeBaja)
{
    struct Caso {
        const char* nombre;
        bool abierta;         // the section still has an open inscription
        bool conCerrada;      // and/or one that has ended
        QString impedimento;  // empty: dropped
    };
    const Caso casos[] = {
        {"con alumnos", true, true,
         "La Sección no se puede dar de baja porque tiene 1 alumnos inscriptos.\rPara dar de baja la Sección no "
         "debe tener alumnos."},
        {"alumnos que se fueron", false, true, ""},
        {"vacía", false, false, ""},
    };
    for (const Caso& c : casos) {
        baseDatos().execute("DELETE FROM SECCIONES; DELETE FROM INSCRIPCIONES");
        agregar({.id = 4});
        if (c.abierta)
            inscribir(1, 4, true);
        if (c.conCerrada)
            inscribir(2, 4, false);
        EXPECT_EQ(impedimentoBajaSeccion(4), c.impedimento) << c.nombre;
        if (c.impedimento.isEmpty()) {
            darBajaSeccion(4);
        } else {
            try {
                darBajaSeccion(4);
                ADD_FAILURE() << c.nombre << ": no error";
            } catch (const std::runtime_error& e) {
                EXPECT_EQ(QString::fromUtf8(e.what()), c.impedimento) << c.nombre;
            }
        }
        EXPECT_EQ(campo("FECHA_BAJA", 4).toDate(), c.impedimento.isEmpty() ? QDate(2009, 6, 15) : QDate()) << c.nombre;
    }
}

TEST_F(ConsultasSecciones, DarDeBajaUnaSeccionQueNoEstaNoInformaExito)
{
    agregar({.id = 4, .anio = 2008});
    try {
        darBajaSeccion(4);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), "No se encontró la Sección en la tabla SECCIONES");
    }
    EXPECT_TRUE(db::isNull(campo("FECHA_BAJA", 4, 2008)));
}

// ---- Checks

TEST_F(ConsultasSecciones, existeSeccionIgual)
{
    agregar({.id = 1, .nombre = "A", .grupo = 5, .anioEstudio = 2});
    agregar({.id = 2, .nombre = "B", .baja = true});
    agregar({.id = 3, .anio = 2008, .nombre = "C"});
    struct Caso {
        const char* nombre;
        QString seccion;
        int anioEstudio, idExcluido, grupoExcluido, modalidad;
        QString otraTerm;
        bool existe;
    };
    const Caso casos[] = {
        {"igual", "A", -1, -1, -1, -1, "", true},
        {"nombre en minúscula", "a", -1, -1, -1, -1, "", true},
        {"misma, año de estudio dado", "A", 2, -1, -1, -1, "", true},
        {"otro año de estudio", "A", 3, -1, -1, -1, "", false},
        {"su propio id se excluye", "A", -1, 1, -1, -1, "", false},
        {"otro id excluido", "A", -1, 7, -1, -1, "", true},
        {"su grupo se excluye", "A", -1, -1, 5, -1, "", false},
        {"otra modalidad", "A", -1, -1, -1, 4, "", false},
        {"otra terminalidad escrita", "A", -1, -1, -1, -1, "X", false},
        {"dada de baja", "B", -1, -1, -1, -1, "", false},
        {"de otro año lectivo", "C", -1, -1, -1, -1, "", false},
        {"texto malicioso", "' OR 1=1 --", -1, -1, -1, -1, "", false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(existeSeccionIgual(kClave, 1, 3, "I", c.seccion, "M", c.anioEstudio, -1, c.idExcluido,
                                     c.grupoExcluido, c.modalidad, -1, -1, -1, c.otraTerm, ""),
                  c.existe)
            << c.nombre;
}

TEST_F(ConsultasSecciones, existeSeccionGrupoAnioBuscaPorAnioDeEstudioOPorCiclo)
{
    agregar({.id = 1, .grupo = 5, .anioEstudio = 2, .ciclo = 0});
    agregar({.id = 2, .grupo = 5, .anioEstudio = 0, .ciclo = 3});
    agregar({.id = 3, .grupo = 5, .anioEstudio = 4, .baja = true});
    agregar({.id = 4, .clave = kOtraClave, .grupo = 5, .anioEstudio = 6});
    struct Caso {
        int grupo, anioEstudio, ciclo;
        bool existe;
    };
    const Caso casos[] = {{5, 2, -1, true}, {5, -1, 3, true}, {5, -1, 2, false}, {6, 2, -1, false},
                          {5, 4, -1, false}, {5, 6, -1, false}};
    for (const Caso& c : casos)
        EXPECT_EQ(existeSeccionGrupoAnio(c.grupo, c.anioEstudio, c.ciclo), c.existe)
            << c.grupo << " " << c.anioEstudio << " " << c.ciclo;
}

TEST_F(ConsultasSecciones, esSeccionUnicaSoloConExactamenteUnaSeccionViva)
{
    agregar({.id = 1, .nombre = "A", .grupo = 5});
    agregar({.id = 2, .nombre = "B", .grupo = 5});
    agregar({.id = 3, .nombre = "B", .grupo = 5});
    agregar({.id = 4, .nombre = "C", .grupo = 5, .baja = true});
    EXPECT_TRUE(esSeccionUnica(kClave, 1, 3, "A", "I", "M", 5));
    EXPECT_FALSE(esSeccionUnica(kClave, 1, 3, "B", "I", "M", 5));
    EXPECT_FALSE(esSeccionUnica(kClave, 1, 3, "C", "I", "M", 5));
}

TEST_F(ConsultasSecciones, existenSecciones)
{
    agregar({.id = 0, .anio = 2007});
    agregar({.id = 3, .anio = 2008, .baja = true});
    agregar({.id = 4, .anio = 2009});
    struct Caso {
        short anio;
        bool soloVigentes;
        bool existe;
    };
    const Caso casos[] = {{0, false, true},    {2007, false, true}, {2007, true, false}, {2008, true, false},
                          {2008, false, true}, {2009, true, true},  {2010, false, false}};
    for (const Caso& c : casos)
        EXPECT_EQ(existenSecciones(kClave, c.anio, c.soloVigentes), c.existe) << c.anio << " " << c.soloVigentes;
    EXPECT_FALSE(existenSecciones(kOtraClave, 0, false));
    EXPECT_FALSE(existenSecciones("' OR 1=1 --", 0, false));
}

TEST_F(ConsultasSecciones, CopiarLasSeccionesDelAnioAnteriorEsTodoONada)
{
    agregar({.id = 4, .anio = 2008});
    escuela.copiarSecciones = [](const QString& clave, short anio, short anterior) {
        baseDatos().execute("INSERT INTO SECCIONES (ID_SECCION, ANIO_LECTIVO, CLAVE, CT_SECCION) "
                            "SELECT ID_SECCION, ?, CLAVE, CT_SECCION FROM SECCIONES WHERE CLAVE = ? AND ANIO_LECTIVO = ?",
                            {anio, clave, anterior});
        if (anio == 2010)
            throw db::DbError(3022, "clave duplicada");
    };
    EXPECT_THROW(copiarSeccionesAnioAnterior(kClave, 2010, 2008), db::DbError);
    EXPECT_FALSE(existenSecciones(kClave, 2010, false));

    copiarSeccionesAnioAnterior(kClave, 2009, 2008);
    EXPECT_EQ(campo("CT_SECCION", 4, 2009).toString(), "A");
    EXPECT_EQ(baseDatos().transactionDepth(), 0);
}

// ---- Group lists

TEST_F(ConsultasSecciones, ListasDelGrupo)
{
    baseDatos().execute(
        "DELETE FROM ANIOS_ESTUDIO; DELETE FROM COD_TURNOS; DELETE FROM COD_NIVEL;"
        "INSERT INTO ANIOS_ESTUDIO (CT_TIPO_ED, CT_NIVEL, CT_ANO_ES, ANIO_EST) VALUES"
        " (1, 3, 1, '1° AÑO'), (1, 3, 2, '2° AÑO'), (1, 7, 1, 'PRIMER CICLO');"
        "INSERT INTO COD_TURNOS (CODIGO, CT_TIPO_ED, CT_NIVEL, DESCRIP) VALUES ('M', 1, 3, 'MAÑANA'), ('M', 1, 7, 'MAÑANA');"
        "INSERT INTO COD_NIVEL (CODIGO, DESCRIP) VALUES (3, 'EGB'), (7, 'ADULTOS');");
    agregar({.id = 1, .grupo = 5, .anioEstudio = 2});
    agregar({.id = 2, .grupo = 5, .anioEstudio = 1});
    agregar({.id = 3, .grupo = 5, .anioEstudio = 1, .baja = true});
    agregar({.id = 4, .grupo = 5, .anioEstudio = 0, .ciclo = 1, .nivel = 7});
    agregar({.id = 5, .grupo = 6});
    agregar({.id = 6, .grupo = 5, .tipoEducacion = 2});
    agregar({.id = 7, .anio = 2008, .grupo = 5});

    const ConsultaSql todos = sqlSeccionesGrupo(kClave, 1, 5, -1);
    EXPECT_EQ(ids(todos), (QList<int>{2, 1, 4}));  // the cycle stands for the year of study
    db::Recordset rs = baseDatos().openRecordset(todos.sql, todos.params);
    EXPECT_EQ(rs.value("Anio").toString(), "1° AÑO");
    EXPECT_EQ(rs.value("Turno").toString(), "MAÑANA");
    EXPECT_EQ(rs.value("Nombre").toString(), "A");
    EXPECT_EQ(rs.value("Nivel").toString(), "EGB");

    const ConsultaSql deUnNivel = sqlSeccionesGrupo(kClave, 1, 5, 3);
    EXPECT_EQ(ids(deUnNivel), (QList<int>{2, 1}));
    EXPECT_FALSE(baseDatos().openRecordset(deUnNivel.sql, deUnNivel.params).hasField("Nivel"));

    const ConsultaSql multiple = sqlSeccionesMultiple(kClave, 1, 5);
    EXPECT_EQ(ids(multiple), (QList<int>{4, 2, 1}));  // by level name, then year
    rs = baseDatos().openRecordset(multiple.sql, multiple.params);
    EXPECT_TRUE(db::isNull(rs.value("Anio"))) << "no cycle match here";
}

// ---- Timetables of physical-education groups

namespace {

docente unDocente(const QString& nro, const QString& apellido, const QString& situacion = "1",
                  const QString& tipo = "DNI")
{
    docente d;
    d.Tipo_doc = tipo;
    d.Nro_doc = nro;
    d.Apellidos = apellido;
    d.Nombre = "ANA";
    d.Telefono = "4444";
    d.Sexo = "F";
    d.SitRevista = situacion;
    return d;
}

class HorariosSeccion : public ConsultasSecciones {
protected:
    void SetUp() override
    {
        ConsultasSecciones::SetUp();
        baseDatos().execute("DELETE FROM TS_DIAS; INSERT INTO TS_DIAS (IDDIA, DESCRIPCION, ABREV) VALUES "
                            "(1, 'Lunes', 'LU'), (3, 'Miércoles', 'MI');"
                            "INSERT INTO PERSONAL (TIPO_DOC, NRO_DOC, APELLIDO, NOMBRE, TELEFONO) VALUES "
                            "('DNI', '111', 'VIEJO', 'ANA', '1111')");
    }
    const QList<HorarioDia> lineas{{"Lunes", QTime(8, 0), QTime(9, 30)}, {"MIÉRCOLES", QTime(14, 0), QTime(15, 0)}};
};

}  // namespace

TEST_F(HorariosSeccion, GuardarEscribeUnaFilaPorDiaYUnDocentePorDiaYAgregaAlPersonalQueFalta)
{
    guardarHorariosSeccion(4, 1, lineas, {unDocente("111", "VIEJO"), unDocente("222", "PEREZ", "4")}, "EXT", 30,
                           12, 18);

    db::Recordset dias = baseDatos().openRecordset("SELECT * FROM SECCION_HORARIO ORDER BY IDDIA");
    ASSERT_EQ(dias.recordCount(), 2);
    EXPECT_EQ(dias.value("IDDIA").toInt(), 1);
    EXPECT_EQ(dias.value("CLAVE").toString(), kClave);
    EXPECT_EQ(dias.value("ANIO_LECTIVO").toInt(), 2009);
    EXPECT_EQ(dias.value("CICLOLECT_ACCIONVER").toInt(), 1);
    EXPECT_EQ(dias.value("NOMSECCEXTENS").toString(), "EXT");
    EXPECT_EQ(dias.value("CANTTOTAL").toInt(), 30);
    EXPECT_EQ(dias.value("CANTVARONES").toInt(), 12);
    EXPECT_EQ(dias.value("CANTMUJERES").toInt(), 18);
    EXPECT_EQ(dias.value("HORAINICIO").toDateTime().time(), QTime(8, 0));
    EXPECT_EQ(dias.value("HORAFIN").toDateTime().time(), QTime(9, 30));
    dias.moveNext();
    EXPECT_EQ(dias.value("IDDIA").toInt(), 3);
    EXPECT_EQ(dias.value("HORAINICIO").toDateTime().time(), QTime(14, 0));

    EXPECT_EQ(filas("SELECT * FROM DOCENTE_A_CARGO WHERE ID_SECCION = 4 AND CLAVE = ? AND ANIO_LECTIVO = 2009",
                    {kClave}),
              4);
    EXPECT_EQ(filas("SELECT * FROM DOCENTE_A_CARGO WHERE NRO_DOC = '222' AND COD_SIT_REV = 4"), 2);
    EXPECT_EQ(baseDatos().scalar("SELECT APELLIDO FROM PERSONAL WHERE NRO_DOC = '222'").toString(), "PEREZ");
}

// Each teacher is the person of his own document in PERSONAL: one stored there keeps his names
// and takes the phone and sex the teachers' window let the user edit; one whose number is stored
// under another type of document is another person, added with his names. No row of the group
// points at a teacher PERSONAL does not name.
TEST_F(HorariosSeccion, CadaDocenteEsLaPersonaDeSuDocumento)
{
    const struct {
        const char* caso;
        docente maestro;
        QStringList personal;
    } casos[] = {
        {"stored, phone and sex edited", unDocente("111", "viejo"), {"DNI|111|VIEJO|ANA|4444|F"}},
        {"the number stored under another type", unDocente("111", "PEREZ", "1", "LE"),
         {"DNI|111|VIEJO|ANA|1111|null", "LE|111|PEREZ|ANA|4444|F"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        baseDatos().execute("DELETE FROM DOCENTE_A_CARGO; DELETE FROM SECCION_HORARIO; DELETE FROM PERSONAL;"
                            "INSERT INTO PERSONAL (TIPO_DOC, NRO_DOC, APELLIDO, NOMBRE, TELEFONO) VALUES "
                            "('DNI', '111', 'VIEJO', 'ANA', '1111')");
        guardarHorariosSeccion(4, 1, lineas, {c.maestro}, "", 0, 0, 0);

        EXPECT_EQ(baseDatos()
                      .scalar("SELECT group_concat(TIPO_DOC || '|' || NRO_DOC || '|' || APELLIDO || '|' || NOMBRE || "
                              "'|' || TELEFONO || '|' || coalesce(SEXO, 'null'), ';') FROM (SELECT * FROM PERSONAL "
                              "ORDER BY TIPO_DOC)")
                      .toString(),
                  c.personal.join(';'));
        // Both days, under the teacher's own document.
        EXPECT_EQ(filas("SELECT * FROM DOCENTE_A_CARGO WHERE TIPO_DOC = ? AND NRO_DOC = '111'", {c.maestro.Tipo_doc}),
                  2);
        EXPECT_EQ(filas("SELECT * FROM DOCENTE_A_CARGO AS D LEFT JOIN PERSONAL AS P ON P.TIPO_DOC = D.TIPO_DOC "
                        "AND P.NRO_DOC = D.NRO_DOC WHERE coalesce(P.APELLIDO, '') = ''"),
                  0);
    }
}

// A document PERSONAL keeps for someone else is not taken for the teacher: the save says whose
// it is and writes nothing.
TEST_F(HorariosSeccion, UnDocumentoDeOtraPersonaNoGuardaNada)
{
    const struct {
        QList<docente> docentes;
        QString mensaje;
    } casos[] = {
        {{unDocente("222", "PEREZ"), unDocente("111", "NUEVO", "4")},
         "El documento DNI 111 pertenece a VIEJO ANA. No se guardó el grupo."},
        // Two teachers of one document: the second is not the first.
        {{unDocente("222", "PEREZ", "4"), unDocente("222", "OTRO")},
         "El documento DNI 222 pertenece a PEREZ ANA. No se guardó el grupo."},
    };
    for (const auto& c : casos) {
        try {
            guardarHorariosSeccion(4, 1, lineas, c.docentes, "", 0, 0, 0);
            ADD_FAILURE() << "another person's document must stop the save";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), c.mensaje);
        }
        EXPECT_EQ(filas("SELECT * FROM SECCION_HORARIO"), 0);
        EXPECT_EQ(filas("SELECT * FROM DOCENTE_A_CARGO"), 0);
        EXPECT_EQ(filas("SELECT * FROM PERSONAL"), 1);
    }
}

TEST_F(HorariosSeccion, UnDiaQueNoEstaEnLaBaseNoGuardaNada)
{
    try {
        guardarHorariosSeccion(4, 1, {lineas[0], {"Feriado", QTime(10, 0), QTime(11, 0)}}, {unDocente("222", "P")},
                               "", 0, 0, 0);
        FAIL() << "a missing day must stop the save";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  "No se ha encontrado el día en la base, no se guardará el grupo ni sus horarios.");
    }
    EXPECT_EQ(filas("SELECT * FROM SECCION_HORARIO"), 0);
    EXPECT_EQ(filas("SELECT * FROM DOCENTE_A_CARGO"), 0);
    EXPECT_EQ(filas("SELECT * FROM PERSONAL WHERE NRO_DOC = '222'"), 0);
}

TEST_F(HorariosSeccion, UnGrupoPuedeTenerMasDe255Docentes)
{
    QList<docente> docentes;
    for (int i = 0; i < 300; ++i)
        docentes << unDocente(QString::number(1000 + i), "D");
    guardarHorariosSeccion(4, 1, {lineas[0]}, docentes, "", 0, 0, 0);
    EXPECT_EQ(filas("SELECT * FROM DOCENTE_A_CARGO"), 300);
}

TEST_F(HorariosSeccion, GuardarEsTodoONada)
{
    baseDatos().execute("CREATE TEMP TRIGGER falla BEFORE INSERT ON DOCENTE_A_CARGO WHEN NEW.IDDIA = 3 "
                        "BEGIN SELECT RAISE(ABORT, 'x'); END");
    EXPECT_THROW(guardarHorariosSeccion(4, 1, lineas, {unDocente("222", "PEREZ")}, "", 0, 0, 0), db::DbError);
    EXPECT_EQ(filas("SELECT * FROM SECCION_HORARIO"), 0);
    EXPECT_EQ(filas("SELECT * FROM DOCENTE_A_CARGO"), 0);
    EXPECT_EQ(filas("SELECT * FROM PERSONAL WHERE NRO_DOC = '222'"), 0);
}

TEST_F(HorariosSeccion, ReemplazarCambiaSoloLosHorariosDelGrupoYEsTodoONada)
{
    guardarHorariosSeccion(4, 1, {lineas[0]}, {unDocente("111", "VIEJO")}, "", 0, 0, 0);
    guardarHorariosSeccion(5, 1, {lineas[0]}, {unDocente("111", "VIEJO")}, "", 0, 0, 0);

    baseDatos().execute("CREATE TEMP TRIGGER falla BEFORE INSERT ON DOCENTE_A_CARGO WHEN NEW.NRO_DOC = '222' "
                        "BEGIN SELECT RAISE(ABORT, 'x'); END");
    EXPECT_THROW(reemplazarHorariosSeccion(4, 2, {lineas[1]}, {unDocente("222", "P")}, "", 0, 0, 0), db::DbError);
    EXPECT_EQ(filas("SELECT * FROM SECCION_HORARIO WHERE ID_SECCION = 4 AND IDDIA = 1"), 1);
    EXPECT_EQ(filas("SELECT * FROM DOCENTE_A_CARGO WHERE ID_SECCION = 4 AND NRO_DOC = '111'"), 1);

    baseDatos().execute("DROP TRIGGER temp.falla");
    reemplazarHorariosSeccion(4, 2, {lineas[1]}, {unDocente("222", "P")}, "", 0, 0, 0);
    EXPECT_EQ(filas("SELECT * FROM SECCION_HORARIO WHERE ID_SECCION = 4"), 1);
    EXPECT_EQ(baseDatos().scalar("SELECT IDDIA FROM SECCION_HORARIO WHERE ID_SECCION = 4").toInt(), 3);
    EXPECT_EQ(filas("SELECT * FROM DOCENTE_A_CARGO WHERE ID_SECCION = 4"), 1);
    EXPECT_EQ(filas("SELECT * FROM SECCION_HORARIO WHERE ID_SECCION = 5"), 1) << "other groups keep theirs";
    EXPECT_EQ(filas("SELECT * FROM DOCENTE_A_CARGO WHERE ID_SECCION = 5"), 1);
}

// ---- Staff lookups

TEST_F(ConsultasSecciones, PersonalPorDocumento)
{
    baseDatos().execute(
        "DELETE FROM CARGOS; INSERT INTO CARGOS (CARGO, DESCRIPCION) VALUES ('D', 'DIRECTOR');"
        "DELETE FROM COD_SITUAC_REVISTA;"
        "INSERT INTO COD_SITUAC_REVISTA (COD_SIT_REV, NOM_SIT_REV, ABREV_SIT_REV) VALUES (1, 'TITULAR', 'T');"
        "INSERT INTO PERSONAL (TIPO_DOC, NRO_DOC, APELLIDO, NOMBRE) VALUES ('DNI', '111', 'GOMEZ', 'ANA');"
        "INSERT INTO ESTABLECIMIENTO_PERSONAL (TIPO_DOC, NRO_DOC, CLAVE, CARGO, COD_SIT_REV) VALUES "
        "('DNI', '111', '1001PP0001', 'D', 1), ('DNI', '111', '1002PP0002', 'Z', 1);");
    const ConsultaSql consulta = sqlPersonalDocumento("DNI", "111");
    db::Recordset rs = baseDatos().openRecordset(consulta.sql + " ORDER BY COD_CARGO", consulta.params);
    ASSERT_EQ(rs.recordCount(), 2) << "roles in any school, posts without a name too";
    EXPECT_EQ(rs.value("APELLIDO").toString(), "GOMEZ");
    EXPECT_EQ(rs.value("CARGO").toString(), "DIRECTOR");
    EXPECT_EQ(rs.value("REVISTA").toString(), "TITULAR");
    EXPECT_TRUE(existePersonalEstablecimiento("DNI", "111"));
    EXPECT_FALSE(existePersonalEstablecimiento("DNI", "' OR 1=1 --"));
    const ConsultaSql malicioso = sqlPersonalDocumento("DNI", "' OR 1=1 --");
    EXPECT_EQ(filas(malicioso.sql, malicioso.params), 0);
}
