/*
 * Drives the programmes window F_PROGRAMAS as a user would and then reads PROGRAMAS and
 * OTROS_PROGRAMAS to see what was stored. The fixture holds the shared steps: agregar fills one
 * entry and accepts it, while programas, otros and listados return the tables and the on-screen
 * list as texts to compare. A message needs its answer queued in dialogos before the click or key
 * that raises it. Within a test the entries build on the earlier ones, so the steps cannot be
 * reordered.
 */
#include "PerfilDePrueba.h"

#include "data/Mdb.h"
#include "profile/F_PROGRAMAS.h"
#include "support/RecorridoTeclado.h"
#include "support/WidgetDriver.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace {

constexpr int kLectura = 3;  // a catalogue programme of the branch
constexpr int kOtro = 26;
constexpr int kNinguno = 27;

class Programas : public PerfilDePrueba {
protected:
    // Two students enrolled in the working year.
    static void inscribirDos()
    {
        baseDatos().execute(
            "INSERT INTO SECCIONES (ID_SECCION, ANIO_LECTIVO, CLAVE, CT_TIPO_ED, CT_NIVEL, CT_ANO_ES, CT_TURNO, "
            "CT_SECCION, CT_TIPO_SE, COD_LUGAR, FECHA_INICIO) VALUES (1, 2026, ?, 1, 2, 1, 'M', 'A', 'I', 1, "
            "'2026-03-01')",
            {kClave});
        for (const char* nro : {"40111222", "40111223"}) {
            baseDatos().execute("INSERT INTO ALUMNO (TIPO_DOC, NRO_DOC, APELLIDOS, NOMBRES, SEXO, FECHA_NAC) "
                                "VALUES ('DNI', ?, 'PÉREZ', 'ANA', 'F', '2018-02-10')",
                                {QString::fromLatin1(nro)});
            // The highest id is read again for each student, so the second row gets a number of
            // its own. With these two rows the school's enrolment is 2.
            baseDatos().execute("INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, "
                                "ID_SECCION, FECHA_DESDE) VALUES (?, 'DNI', ?, 2026, ?, 1, '2026-03-01')",
                                {retornarMayorId("ID_INSCRIPCION", "INSCRIPCIONES") + 1, QString::fromLatin1(nro), kClave});
        }
    }
    static QLineEdit& caja(QDialog& d, const char* nombre) { return findByName<QLineEdit>(d, nombre); }
    static QComboBox& lista(QDialog& d, const char* nombre) { return findByName<QComboBox>(d, nombre); }
    static void elegir(QDialog& d, int codigo)
    {
        auto& combo = lista(d, "CbDenominacion");
        combo.setCurrentIndex(combo.findData(codigo));
        // findData gives -1 for a code the list does not have. The assertion then leaves only this
        // function, so the calling test goes on with nothing chosen.
        ASSERT_GE(combo.currentIndex(), 0) << codigo;
    }
    // Adds an entry: the messages it shows are answered.
    void agregar(QDialog& d, int codigo, const QString& matricula, const QString& comunidad, int mensajes = 1,
                 const QString& nombre = {}, const QString& dependencia = {})
    {
        clickButton(d, "BtnAgregar");
        elegir(d, codigo);
        // Only an "other" programme needs a name and a dependency from the user; a catalogue one
        // brings its own.
        if (codigo == kOtro) {
            caja(d, "TbDenominacion").setText(nombre);
            lista(d, "CbDependencia").setCurrentText(dependencia);
        }
        // Typed key by key, because the window checks the amount while it is being entered.
        QTest::keyClicks(&caja(d, "TbMatricula"), matricula);
        QTest::keyClicks(&caja(d, "TbComunidad"), comunidad);
        // Queued before the click, because the messages come up while BtnAceptar is being handled.
        // The count must match what is shown: 1 for a success or a single refusal, 2 when both
        // missing-data messages appear.
        dialogos.answer(mensajes, ui::MessageResult::Ok);
        clickButton(d, "BtnAceptar");
        // After a refusal BtnCancelar is still enabled. Cancelling drops the entry, so the next
        // call can start from BtnAgregar again.
        if (findByName<QWidget>(d, "BtnCancelar").isEnabled())
            clickButton(d, "BtnCancelar");
    }
    static QStringList programas()
    {
        // A row reads as id, programme, matrícula, comunidad and other id, with "-" where no
        // amount was given: "41/27/-/-/0" is row 41, programme 27, without recipients and without
        // a row in OTROS_PROGRAMAS.
        return filas("SELECT ID_PROGRAMA, ID_DATO, MATRICULA, COMUNIDAD, ID_OTROS FROM PROGRAMAS WHERE CLAVE = ? "
                     "ORDER BY ID_PROGRAMA",
                     {kClave});
    }
    static QStringList otros()
    {
        return filas("SELECT ID_OTROS, DESCRIPCION, DEPENDENCIA FROM OTROS_PROGRAMAS WHERE CLAVE = ? ORDER BY ID_OTROS",
                     {kClave});
    }
    static QStringList listados(QDialog& d)
    {
        QStringList textos;
        auto& lb = findByName<QListWidget>(d, "LbProgramas");
        for (int i = 0; i < lb.count(); ++i)
            textos << lb.item(i)->text();
        return textos;
    }
};

}  // namespace

TEST_F(Programas, NoneOnlyOnAnEmptyListAndCatalogueProgrammesOnce)
{
    inscribirDos();
    // Ids continue from the highest of the whole table.
    baseDatos().execute("INSERT INTO PROGRAMAS (ID_PROGRAMA, CLAVE, ID_DATO, ID_OTROS) VALUES (40, '1001EP0002', 27, 0)");
    conVentana([] { F_PROGRAMAS().abrir(); },
               [&](QDialog& d) {
                   comprobarTeclado(d, "BtnAgregar");
                   EXPECT_FALSE(findByName<QWidget>(d, "BtnEliminar").isEnabled());
                   agregar(d, kNinguno, "", "");
                   // Row 40 belongs to another school, yet it pushes this school's first id to 41.
                   EXPECT_EQ(programas(), QStringList{"41/27/-/-/0"});

                   // Recipients above the enrolment (2) are emptied at once.
                   clickButton(d, "BtnAgregar");
                   // A real programme takes the place of "none": once this entry is accepted a
                   // single row is left, with id 41 again but programme 3.
                   elegir(d, kLectura);
                   EXPECT_EQ(caja(d, "TbDependencia").text(), "Nacional");
                   // The message appears on the keystroke itself, so its answer has to be waiting
                   // before the 3 is typed.
                   dialogos.answer();
                   QTest::keyClicks(&caja(d, "TbMatricula"), "3");
                   EXPECT_EQ(ultimoMensaje(), "La cantidad de alumnos expresada, no puede ser mayor a la cantidad de "
                                              "alumnos del establecimiento.");
                   EXPECT_EQ(caja(d, "TbMatricula").text(), "");
                   // 2 equals the enrolment and is accepted, so the limit is inclusive. Community
                   // recipients are not held to it: 15 passes, and the total is 2 + 15 = 17.
                   QTest::keyClicks(&caja(d, "TbMatricula"), "2");
                   QTest::keyClicks(&caja(d, "TbComunidad"), "15");
                   EXPECT_EQ(caja(d, "TbTotal").text(), "17");
                   dialogos.answer();
                   clickButton(d, "BtnAceptar");
                   EXPECT_EQ(ultimoMensaje(), "El Programa - Plan se agregó con éxito");
                   EXPECT_EQ(programas(), QStringList{"41/3/2/15/0"});

                   agregar(d, kNinguno, "", "");
                   EXPECT_EQ(ultimoMensaje(), "No puede seleccionar no posee, si tiene planes cargados.");
                   // 1 is within the enrolment, so the refusal comes from programme 3 being in the
                   // list already.
                   agregar(d, kLectura, "1", "");
                   EXPECT_EQ(ultimoMensaje(), "No puede puede repetir programas o planes...");
                   EXPECT_EQ(programas(), QStringList{"41/3/2/15/0"});

                   findByName<QListWidget>(d, "LbProgramas").setCurrentRow(0);
                   EXPECT_EQ(caja(d, "TbDependencia1").text(), "Nacional");
                   EXPECT_EQ(caja(d, "TbDestinatarios").text(), "Matrícula: 2   Comunidad: 15");
               });
}

TEST_F(Programas, OtherProgrammesAreThreeAtMostWithTheirOwnNames)
{
    conVentana([] { F_PROGRAMAS().abrir(); },
               [&](QDialog& d) {
                   // Without name, dependency and recipients: both messages.
                   agregar(d, kOtro, "", "", 2);
                   EXPECT_EQ(dialogos.texts().mid(dialogos.texts().size() - 2),
                             (QStringList{"Debe completar la denominacion y la dependencia. ",
                                          "Debe ingresar la cantidad de destinatarios. "}));
                   agregar(d, kOtro, "", "10", 1, "PEÑA", "Provincial");
                   agregar(d, kOtro, "", "5", 1, "SAN JOSE", "Local-Municipal");
                   // Counts as a repeat of PEÑA: letter case, Ñ included, and the trailing blank
                   // are ignored, and a different dependency does not make it another programme.
                   agregar(d, kOtro, "", "5", 1, "peña ", "Nacional");
                   EXPECT_EQ(ultimoMensaje(), "No puede puede repetir programas o planes...");
                   agregar(d, kOtro, "", "5", 1, "HUERTA", "Nacional");
                   // PEÑA, SAN JOSE and HUERTA fill the three places. The refused repeat took
                   // neither a place nor an id, since HUERTA is number 3.
                   agregar(d, kOtro, "", "5", 1, "CORO", "Nacional");
                   EXPECT_EQ(ultimoMensaje(), "No puede cargar más de tres programas o planes en la opción otros... ");
                   EXPECT_EQ(listados(d), (QStringList{"PEÑA", "SAN JOSE", "HUERTA"}));
                   EXPECT_EQ(otros(), (QStringList{"1/PEÑA/Provincial", "2/SAN JOSE/Local-Municipal", "3/HUERTA/Nacional"}));

                   // Deleting an other programme removes both rows.
                   dialogos.answer();
                   // With entries in the list but no row selected, the button only shows a
                   // message.
                   clickButton(d, "BtnEliminar");
                   EXPECT_EQ(ultimoMensaje(), "Debe seleccionar un elemento de la lista... ");
                   findByName<QListWidget>(d, "LbProgramas").setCurrentRow(1);
                   EXPECT_EQ(caja(d, "TbDependencia1").text(), "Local-Municipal");
                   dialogos.answer();
                   clickButton(d, "BtnEliminar");
                   EXPECT_EQ(ultimoMensaje(), "El Programa - Plan se eliminó con éxito");
               });
    // Deleting leaves a gap: SAN JOSE's id 2 is gone and HUERTA keeps 3.
    EXPECT_EQ(otros(), (QStringList{"1/PEÑA/Provincial", "3/HUERTA/Nacional"}));
    // In "3/26/-/5/3" the last number is the ID_OTROS that ties the row to HUERTA in
    // OTROS_PROGRAMAS.
    EXPECT_EQ(programas(), (QStringList{"1/26/-/10/1", "3/26/-/5/3"})) << "no enrolment count given";
}

TEST_F(Programas, AFailureBetweenTheTwoInsertsLeavesNeither)
{
    fallarInsercion("PROGRAMAS", "1");
    conVentana([] { F_PROGRAMAS().abrir(); },
               [&](QDialog& d) {
                   agregar(d, kOtro, "", "10", 1, "PEÑA", "Provincial");
                   EXPECT_TRUE(ultimoMensaje().contains("falla de prueba")) << ultimoMensaje().toStdString();
               });
    // An other programme needs a row in each table. Unless both inserts are undone together, PEÑA
    // would stay here with no PROGRAMAS row pointing to it.
    EXPECT_EQ(otros(), QStringList{});
    EXPECT_EQ(programas(), QStringList{});
}
