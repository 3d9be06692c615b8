/*
 * Drives the director's window as a user would and compares what the message boxes say, where the
 * focus lands and which rows are left in ESTABLECIMIENTO_PERSONAL and PERSONAL. The first table
 * holds a person's role in a school and the second the person, so a save may have to change one
 * and leave the other alone. The fixture fills boxes either directly or by typed keys, guardar
 * queues the reply to the box and then clicks, and roles and personas read the tables back as
 * text. Many tests open the window a second time to check that it loads what was saved.
 */
#include "PerfilDePrueba.h"

#include "core/CambiosVentana.h"
#include "core/ModuleMensajes.h"
#include "data/Mdb.h"
#include "platform/ui/KeyHooks.h"
#include "profile/F_DATOS_DIRECTOR.h"
#include "support/CajasQueTomanFoco.h"
#include "support/RecorridoTeclado.h"
#include "support/Teclear.h"
#include "support/WidgetDriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTest>

namespace {

// A second school, used to check that a save for kClave leaves other schools' rows as they were.
const QString kOtraEscuela = QStringLiteral("1001EP0002");
const QString kYaExisteTexto =
    QStringLiteral("Ya existe personal con este tipo y número de documento.\n¿Desea editar los datos?");

// The values of one person as the window's controls take them. sexo is an index into the combo,
// while PERSONAL stores a letter: index 1 is saved as "M" and 0 as "F". telefono is used only for
// the director.
struct Persona {
    QString tipo = "DNI";
    QString nro;
    QString apellido;
    QString nombre;
    int sexo = 1;  // 0 Femenino, 1 Masculino
    QString telefono;
};

class DatosDirector : public PerfilDePrueba {
protected:
    static QLineEdit& caja(QDialog& d, const char* nombre) { return findByName<QLineEdit>(d, nombre); }
    static QComboBox& lista(QDialog& d, const char* nombre) { return findByName<QComboBox>(d, nombre); }
    // Sets the controls directly. setText does not emit textEdited, so tests about what typing
    // sets off use teclear instead. DBCRevista is not touched: the window offers a value by
    // itself, which is why saved directors show COD_SIT_REV 3.
    static void escribirDirector(QDialog& d, const Persona& p)
    {
        lista(d, "cb_tipoDoc").setCurrentText(p.tipo);
        caja(d, "MSKED_NRO_DOC").setText(p.nro);
        caja(d, "TX_apellido").setText(p.apellido);
        caja(d, "TX_nombre").setText(p.nombre);
        lista(d, "cb_sexo").setCurrentIndex(p.sexo);
        caja(d, "TX_TELEFONO").setText(p.telefono);
    }
    // "D" selects DIRECTOR and any other cargo SECRETARIO; situacion 1 selects TITULAR and any
    // other TITULAR INTERINO. The defaults are therefore stored as SE and 2.
    static void escribirResponsable(QDialog& d, const Persona& p, const QString& cargo = "SE", int situacion = 2)
    {
        lista(d, "CB_TIPODOC_RESPONSABLE").setCurrentText(p.tipo);
        caja(d, "MskEd_nro_doc_responsable").setText(p.nro);
        caja(d, "TX_APELLIDO_RESPONSABLE").setText(p.apellido);
        caja(d, "TX_NOMBRE_RESPONSABLE").setText(p.nombre);
        lista(d, "cb_sexoResponsable").setCurrentIndex(p.sexo);
        auto& revista = lista(d, "DBC_REVISTA_RESPONSABLE");
        auto& cargos = lista(d, "DBC_cargo");
        // Searches by visible text, so the test does not depend on the order of the list. If no
        // item matches, the combo keeps its earlier selection without any error here.
        for (int i = 0; i < revista.count(); ++i)
            if (revista.itemText(i) == (situacion == 1 ? "TITULAR" : "TITULAR INTERINO"))
                revista.setCurrentIndex(i);
        for (int i = 0; i < cargos.count(); ++i)
            if (cargos.itemText(i) == (cargo == "D" ? "DIRECTOR" : "SECRETARIO"))
                cargos.setCurrentIndex(i);
    }
    void guardar(QDialog& d, int cajas = 1)
    {
        // The replies must be queued before the click, since the box opens while the click is
        // being handled. cajas is how many boxes the save is expected to show.
        dialogos.answer(cajas, ui::MessageResult::Ok);
        // As a click does, the focus leaves the box first and its checks run.
        findByName<QWidget>(d, "BtnGuardar").setFocus(Qt::MouseFocusReason);
        clickButton(d, "BtnGuardar");
    }
    // Ordering by rowid shows how a row was written: an updated row keeps its place, while a newly
    // inserted one comes last. Flags read as true or false, Null as "-" and an empty text as
    // nothing between the slashes.
    static QStringList roles()
    {
        return filas("SELECT TIPO_DOC, NRO_DOC, CLAVE, CARGO, COD_SIT_REV, RVANTORA, FECHA, COMENTARIO "
                     "FROM ESTABLECIMIENTO_PERSONAL ORDER BY rowid");
    }
    // Also in rowid order, so a person whose document was corrected in place can be told from one
    // added as a new row.
    static QStringList personas()
    {
        return filas("SELECT TIPO_DOC, NRO_DOC, APELLIDO, NOMBRE, TELEFONO, SEXO FROM PERSONAL ORDER BY rowid");
    }

    // Types each text into its control, in order.
    static void teclearTodo(QDialog& d, std::initializer_list<std::pair<const char*, const char*>> campos)
    {
        for (const auto& [control, texto] : campos)
            teclear(d, control, QString::fromUtf8(texto));
    }
    // The school's director and its responsible, as an earlier save left them.
    static void directorYResponsable()
    {
        // The doubled quote is SQL's escape, so the stored surname is D'ANGELO.
        baseDatos().execute("INSERT INTO PERSONAL (TIPO_DOC, NRO_DOC, APELLIDO, NOMBRE, TELEFONO, SEXO) VALUES "
                            "('DNI', '20123456', 'D''ANGELO', 'PEÑA', '4455', 'M'), "
                            "('DNI', '23456789', 'GÓMEZ', 'ANA', '', 'F')");
        // Both rows are dated 2026-03-01, before the test's today of 2026-03-05, so the date tells
        // whether a later save rewrote a row. ?1 appears twice and takes the single bound value
        // both times.
        baseDatos().execute("INSERT INTO ESTABLECIMIENTO_PERSONAL (TIPO_DOC, NRO_DOC, CLAVE, CARGO, COD_SIT_REV, "
                            "RVANTORA, FECHA, COMENTARIO) VALUES "
                            "('DNI', '20123456', ?1, 'D', 3, 0, '2026-03-01', ''), "
                            "('DNI', '23456789', ?1, 'SE', 2, 1, '2026-03-01', 'DE 8 A 12')",
                            {kClave});
    }

    // The apostrophe and the Ñ are there on purpose for the checks: a quote would break an SQL
    // statement put together from the raw text, and a wrong encoding would change the name.
    const Persona director{"DNI", "20123456", "D'ANGELO", "PEÑA", 1, "4455"};
    const Persona secretaria{"DNI", "23456789", "GÓMEZ", "ANA", 0, ""};
};

}  // namespace

TEST_F(DatosDirector, FirstSaveInsertsTheDirectorAndTheSecondUpdatesHim)
{
    conVentana([] { F_DATOS_DIRECTOR().abrir(); },
               [&](QDialog& d) {
                   comprobarTeclado(d, "cb_tipoDoc");
                   escribirDirector(d, director);
                   // Ticking it makes the director the responsible, which disables the group with
                   // the responsible's boxes.
                   findByName<QCheckBox>(d, "chk_vantora").click();
                   EXPECT_FALSE(findByName<QGroupBox>(d, "FR_RESPONSABLE").isEnabled());
                   guardar(d);
                   EXPECT_EQ(ultimoMensaje(), kDatosGuardados);
                   // Same window, second save: it has to find the row the first one inserted. A
                   // second insert would show up as two rows below.
                   caja(d, "TX_TELEFONO").setText("4466");
                   caja(d, "tx_observaciones").setText("TURNO MAÑANA");
                   guardar(d);
               });
    // One row after two saves, with the comment typed before the second.
    EXPECT_EQ(roles(), QStringList{"DNI/20123456/1001PP0001/D/3/true/2026-03-05/TURNO MAÑANA"});
    EXPECT_EQ(personas(), QStringList{"DNI/20123456/D'ANGELO/PEÑA/4466/M"});

    // A new window has to load these values from the database, since nothing is left of the first
    // one.
    conVentana([] { F_DATOS_DIRECTOR().abrir(); },
               [&](QDialog& d) {
                   EXPECT_EQ(caja(d, "TX_apellido").text(), "D'ANGELO");
                   EXPECT_EQ(caja(d, "TX_nombre").text(), "PEÑA");
                   EXPECT_EQ(lista(d, "cb_sexo").currentText(), "Masculino");
                   EXPECT_TRUE(findByName<QCheckBox>(d, "chk_vantora").isChecked());
               });
}

// What is pasted into the boxes holds one line of what a person types: a surname pasted with a
// line break keeps its words apart, a telephone pasted with a direction override is refused as it
// comes, and the save stores what the boxes show.
TEST_F(DatosDirector, PastedTextStaysOnOneLineAndWhatNoOneTypesIsRefused)
{
    conVentana([] { F_DATOS_DIRECTOR().abrir(); },
               [&](QDialog& d) {
                   escribirDirector(d, director);
                   findByName<QCheckBox>(d, "chk_vantora").click();
                   // The line break turns into a space and the letters into capitals.
                   pegar(d, "TX_apellido", "gómez\nde la cruz");
                   EXPECT_EQ(caja(d, "TX_apellido").text(), "GÓMEZ DE LA CRUZ");
                   dialogos.answer();
                   // The paste is refused as a whole: the box keeps 4455 and does not take 445599
                   // with the odd character dropped.
                   pegar(d, "TX_TELEFONO", QString("4455") + QChar(0x202E) + "99");
                   EXPECT_EQ(caja(d, "TX_TELEFONO").text(), "4455");
                   EXPECT_EQ(ultimoMensaje(), ui::untypeableRefusal(QString(QChar(0x202E))));
                   guardar(d);
                   EXPECT_EQ(ultimoMensaje(), "Los datos se guardaron correctamente.");
               });
    EXPECT_EQ(personas(), QStringList{"DNI/20123456/GÓMEZ DE LA CRUZ/PEÑA/4455/M"});
}

// All the cases run in one window and each step mends what the previous refusal complained of, so
// their order matters. A new check has to be inserted at the place where the save makes it.
TEST_F(DatosDirector, ChecksRefuseInOrderAndNothingIsSaved)
{
    // Each refusal leaves the focus on the field it names.
    struct Caso {
        std::function<void(QDialog&)> paso;
        QString mensaje;
        QString foco;
    };
    const Persona responsable = secretaria;
    // The order of the checks shows in the number 123: with the sex still missing, the message is
    // about the sex, and only once that is chosen does the length of the DNI get refused.
    const Caso casos[] = {
        {[](QDialog&) {}, "Debe ingresar el apellido del director del establecimiento.", "TX_apellido"},
        {[](QDialog& d) { caja(d, "TX_apellido").setText("D'ANGELO"); },
         "Debe ingresar el nombre del director del establecimiento.", "TX_nombre"},
        {[](QDialog& d) { caja(d, "TX_nombre").setText("PEÑA"); },
         "Debe ingresar el número de documento del director del establecimiento.", "MSKED_NRO_DOC"},
        {[](QDialog& d) { caja(d, "MSKED_NRO_DOC").setText("123"); },
         "Debe ingresar el sexo del director del establecimiento.", "cb_sexo"},
        {[](QDialog& d) { lista(d, "cb_sexo").setCurrentIndex(1); },
         "El nro. de Documento debe ser de 8 dígitos para el tipo 'DNI'. De ser necesario anteponga 0 al número "
         "para completar los espacios",
         "MSKED_NRO_DOC"},
        {[](QDialog& d) {
             // Mends the number and empties the situation in one step, because the window starts
             // with a situation already chosen.
             caja(d, "MSKED_NRO_DOC").setText("20123456");
             lista(d, "DBCRevista").setCurrentIndex(-1);
         },
         "Debe ingresar la situación de revista del director del establecimiento.", "DBCRevista"},
        {[](QDialog& d) { lista(d, "DBCRevista").setCurrentIndex(0); },
         "Debe ingresar el apellido del responsable de Vantora.", "TX_APELLIDO_RESPONSABLE"},
        {[&](QDialog& d) { escribirResponsable(d, responsable, "D", 1); },
         "Verifique el cargo y la situación de revista del responsable de Vantora.", "DBC_cargo"},
        {[&](QDialog& d) {
             // Post D with situation 1 was refused in the case before; with 2 it passes, and the
             // save gets as far as comparing the documents.
             escribirResponsable(d, responsable, "D", 2);
             // Replaces the 23456789 that escribirResponsable has just set with the director's own
             // number.
             caja(d, "MskEd_nro_doc_responsable").setText("20123456");
         },
         "El director y el responsable de Vantora no pueden tener el mismo documento.", "MskEd_nro_doc_responsable"},
    };
    conVentana([] { F_DATOS_DIRECTOR().abrir(); },
               [&](QDialog& d) {
                   for (const Caso& c : casos) {
                       c.paso(d);
                       guardar(d);
                       EXPECT_EQ(ultimoMensaje(), c.mensaje);
                       // Read after the box has closed, so it is the focus the user is left with.
                       EXPECT_EQ(QApplication::focusWidget()->objectName(), c.foco) << c.mensaje.toStdString();
                   }
                   // The same number under another type is another person.
                   lista(d, "CB_TIPODOC_RESPONSABLE").setCurrentText("PASAPORTE EXTRANJERO");
                   guardar(d);
                   EXPECT_EQ(ultimoMensaje(), kDatosGuardados);
               });
    // A responsible with post "D" and a situation above 1 is loaded again as responsible.
    EXPECT_EQ(roles(), (QStringList{"DNI/20123456/1001PP0001/D/3/false/2026-03-05/",
                                    "PASAPORTE EXTRANJERO/20123456/1001PP0001/D/2/true/2026-03-05/"}));
    conVentana([] { F_DATOS_DIRECTOR().abrir(); },
               [&](QDialog& d) {
                   EXPECT_EQ(caja(d, "TX_APELLIDO_RESPONSABLE").text(), "GÓMEZ");
                   EXPECT_EQ(lista(d, "CB_TIPODOC_RESPONSABLE").currentText(), "PASAPORTE EXTRANJERO");
                   EXPECT_EQ(caja(d, "TX_apellido").text(), "D'ANGELO");
               });
}

// Changing the director to someone already in PERSONAL has to move the role and keep both persons,
// each with their own data.
TEST_F(DatosDirector, AnExistingPersonBecomesTheDirectorWithoutTouchingTheFormerOne)
{
    // She is in PERSONAL but has no role in any school, so the window may take her over once the
    // user agrees.
    baseDatos().execute("INSERT INTO PERSONAL (TIPO_DOC, NRO_DOC, APELLIDO, NOMBRE, TELEFONO, SEXO) VALUES "
                        "('DNI', '30111222', 'RUIZ', 'MARTA', '111', 'F')");
    conVentana([] { F_DATOS_DIRECTOR().abrir(); },
               [&](QDialog& d) {
                   escribirDirector(d, director);
                   findByName<QCheckBox>(d, "chk_vantora").click();
                   guardar(d);
               });
    conVentana([] { F_DATOS_DIRECTOR().abrir(); },
               [&](QDialog& d) {
                   // No: the number keeps the focus and nothing is filled in.
                   dialogos.answer(ui::MessageResult::No);
                   teclear(d, "MSKED_NRO_DOC", "30111222");
                   EXPECT_EQ(ultimoMensaje(),
                             "Ya existe personal con este tipo y número de documento.\n¿Desea editar los datos?");
                   EXPECT_EQ(caja(d, "TX_apellido").text(), "D'ANGELO");
                   EXPECT_EQ(QApplication::focusWidget(), &caja(d, "MSKED_NRO_DOC"));
                   dialogos.answer(ui::MessageResult::Yes);
                   // Typing the same number again asks again: the earlier No is not remembered.
                   teclear(d, "MSKED_NRO_DOC", "30111222");
                   EXPECT_EQ(caja(d, "TX_apellido").text(), "RUIZ");
                   EXPECT_EQ(lista(d, "cb_sexo").currentText(), "Femenino");
                   // The director before her was the responsible, but the tick does not pass to
                   // her. Without the click below, the save would demand a separate responsible.
                   EXPECT_FALSE(findByName<QCheckBox>(d, "chk_vantora").isChecked());
                   findByName<QCheckBox>(d, "chk_vantora").click();
                   guardar(d);
                   EXPECT_EQ(ultimoMensaje(), kDatosGuardados);
               });
    // The school still has a single role of director, now hers. D'ANGELO keeps his PERSONAL row,
    // and her telephone 111 shows that her data were loaded and not replaced by his.
    EXPECT_EQ(roles(), QStringList{"DNI/30111222/1001PP0001/D/3/true/2026-03-05/"});
    EXPECT_EQ(personas(), (QStringList{"DNI/30111222/RUIZ/MARTA/111/F", "DNI/20123456/D'ANGELO/PEÑA/4455/M"}));
}

TEST_F(DatosDirector, TheResponsibleFlagMovesBetweenTheDirectorAndAnotherPerson)
{
    // Another school's staff keeps its own responsible.
    baseDatos().execute("INSERT INTO ESTABLECIMIENTO_PERSONAL (TIPO_DOC, NRO_DOC, CLAVE, CARGO, COD_SIT_REV, RVANTORA) "
                        "VALUES ('DNI', '23456789', ?, 'SE', 2, 1)",
                        {kOtraEscuela});
    conVentana([] { F_DATOS_DIRECTOR().abrir(); },
               [&](QDialog& d) {
                   escribirDirector(d, director);
                   escribirResponsable(d, secretaria);
                   caja(d, "TX_HORARIO").setText("DE 8 A 12");
                   guardar(d);
               });
    // The secretary has one row for each school. Only the row of 1001PP0001 carries today's date
    // and the hours.
    EXPECT_EQ(roles(), (QStringList{"DNI/23456789/1001EP0002/SE/2/true/-/-", "DNI/20123456/1001PP0001/D/3/false/2026-03-05/",
                                    "DNI/23456789/1001PP0001/SE/2/true/2026-03-05/DE 8 A 12"}));

    conVentana([] { F_DATOS_DIRECTOR().abrir(); },
               [&](QDialog& d) {
                   EXPECT_EQ(caja(d, "TX_HORARIO").text(), "DE 8 A 12");
                   EXPECT_EQ(lista(d, "DBC_cargo").currentText(), "SECRETARIO");
                   // Hands the flag to the director. The save then empties the responsible's
                   // boxes, although they were filled when the window opened.
                   findByName<QCheckBox>(d, "chk_vantora").click();
                   guardar(d);
                   EXPECT_EQ(caja(d, "TX_NOMBRE_RESPONSABLE").text(), "");
                   EXPECT_EQ(caja(d, "MskEd_nro_doc_responsable").text(), "");
               });
    // Only the flagged rows are read: there must be one for each school, whoever holds it.
    EXPECT_EQ(filas("SELECT NRO_DOC, CLAVE FROM ESTABLECIMIENTO_PERSONAL WHERE RVANTORA <> 0 ORDER BY rowid"),
              (QStringList{"23456789/1001EP0002", "20123456/1001PP0001"}));

    // Back to another responsible: the director loses the flag.
    conVentana([] { F_DATOS_DIRECTOR().abrir(); },
               [&](QDialog& d) {
                   // The box was loaded ticked, so this click unticks it and opens the
                   // responsible's group again.
                   findByName<QCheckBox>(d, "chk_vantora").click();
                   EXPECT_TRUE(findByName<QGroupBox>(d, "FR_RESPONSABLE").isEnabled());
                   escribirResponsable(d, secretaria);
                   guardar(d);
               });
    EXPECT_EQ(filas("SELECT NRO_DOC, CLAVE FROM ESTABLECIMIENTO_PERSONAL WHERE RVANTORA <> 0 ORDER BY rowid"),
              (QStringList{"23456789/1001EP0002", "23456789/1001PP0001"}));
}

TEST_F(DatosDirector, AFailureAfterTheDirectorsRowsLeavesNoneOfThem)
{
    // The trigger matches only the responsible's number, so the director's own row in PERSONAL can
    // be inserted before the failure comes.
    fallarInsercion("PERSONAL", "NEW.NRO_DOC = '23456789'");
    conVentana([] { F_DATOS_DIRECTOR().abrir(); },
               [&](QDialog& d) {
                   escribirDirector(d, director);
                   escribirResponsable(d, secretaria);
                   guardar(d);
                   EXPECT_TRUE(ultimoMensaje().contains("falla de prueba")) << ultimoMensaje().toStdString();
               });
    // Both tables are empty: what was written for the director is undone together with the row
    // that failed.
    EXPECT_EQ(roles(), QStringList{});
    EXPECT_EQ(personas(), QStringList{});
    // A transaction left open would take in later writes, so the failed save has to end its own.
    EXPECT_EQ(baseDatos().transactionDepth(), 0);
}

TEST_F(DatosDirector, AnotherPersonsDocumentIsRefusedBeforeAnythingIsWritten)
{
    directorYResponsable();
    baseDatos().execute("INSERT INTO PERSONAL (TIPO_DOC, NRO_DOC, APELLIDO, NOMBRE, TELEFONO, SEXO) VALUES "
                        "('DNI', '30111222', 'RUIZ', 'MARTA', '111', 'F')");
    // Taken before the first case. Since no case may write anything, the same copies serve for all
    // of them and the database needs no reset in between.
    const QStringList rolesAntes = roles();
    const QStringList personasAntes = personas();
    struct Caso {
        const char* numero;
        bool directorResponsable;  // the director takes the responsible's place
        ui::MessageResult editar;  // the answer to "¿Desea editar los datos?"
        QString mensaje;
    };
    const QString deGomez = "El documento DNI 23456789 pertenece a GÓMEZ ANA, del personal del establecimiento.\n"
                            "Verifique el número de documento del director del establecimiento.";
    // GÓMEZ ANA belongs to the school's staff, so her number is refused whatever the answer about
    // editing. RUIZ MARTA has no role, and it is the No that gets her number refused; a Yes is
    // covered by the test where an existing person becomes director.
    const Caso casos[] = {
        {"23456789", true, ui::MessageResult::No, deGomez},
        {"23456789", true, ui::MessageResult::Yes, deGomez},
        {"23456789", false, ui::MessageResult::No, deGomez},
        // Not of the school, and the user chose not to edit her: her names stay hers.
        {"30111222", true, ui::MessageResult::No,
         "El documento DNI 30111222 pertenece a RUIZ MARTA.\n"
         "Verifique el número de documento del director del establecimiento."},
    };
    for (const Caso& c : casos) {
        conVentana([] { F_DATOS_DIRECTOR().abrir(); },
                   [&](QDialog& d) {
                       // Two ways of taking her out of the responsible's place: the tick, or
                       // another number in her box. With 27333444 there, 23456789 is no longer
                       // shown for the responsible, so the refusal has to come from the stored
                       // rows.
                       if (c.directorResponsable)
                           findByName<QCheckBox>(d, "chk_vantora").click();
                       else
                           teclear(d, "MskEd_nro_doc_responsable", "27333444");
                       dialogos.answer(c.editar);
                       teclear(d, "MSKED_NRO_DOC", c.numero);
                       EXPECT_EQ(ultimoMensaje(), kYaExisteTexto);
                       // Clicks without guardar's step of moving the focus first, and queues a
                       // single reply, meant for the refusal.
                       dialogos.answer(ui::MessageResult::Ok);
                       clickButton(d, "BtnGuardar");
                       EXPECT_EQ(ultimoMensaje(), c.mensaje);
                       EXPECT_EQ(QApplication::focusWidget(), &caja(d, "MSKED_NRO_DOC"));
                   });
        EXPECT_EQ(roles(), rolesAntes) << c.numero;
        EXPECT_EQ(personas(), personasAntes) << c.numero;
    }
}

// Correcting the director's number may change the person's row only if no one else refers to it;
// otherwise a new person is added and the old one stays.
TEST_F(DatosDirector, ANewDocumentForTheDirectorLeavesThePersonOthersUse)
{
    struct Caso {
        const char* usadoPor;
        // A statement run before the window opens that makes something else refer to document
        // 20123456.
        QString otroUso;
        QStringList personas;
    };
    const QString gomez = "DNI/23456789/GÓMEZ/ANA//F";
    // With no other use, 20123456 becomes 20123457 in the same row, so it still comes first. With
    // another use, the old row stays first, and 20123457 is added after GÓMEZ with the same names
    // and telephone.
    const Caso casos[] = {
        // Nobody else: the person row follows the corrected document.
        {"nadie", "", {"DNI/20123457/D'ANGELO/PEÑA/4455/M", gomez}},
        {"otra escuela",
         "INSERT INTO ESTABLECIMIENTO_PERSONAL (TIPO_DOC, NRO_DOC, CLAVE, CARGO, COD_SIT_REV, RVANTORA) "
         "VALUES ('DNI', '20123456', '1001EP0002', 'D', 3, 0)",
         {"DNI/20123456/D'ANGELO/PEÑA/4455/M", gomez, "DNI/20123457/D'ANGELO/PEÑA/4455/M"}},
        {"una sección",
         "INSERT INTO DOCENTE_A_CARGO (TIPO_DOC, NRO_DOC, ID_SECCION, CLAVE, ANIO_LECTIVO, IDDIA, COD_SIT_REV) "
         "VALUES ('DNI', '20123456', 7, '1001PP0001', 2026, 1, 1)",
         {"DNI/20123456/D'ANGELO/PEÑA/4455/M", gomez, "DNI/20123457/D'ANGELO/PEÑA/4455/M"}},
    };
    for (const Caso& c : casos) {
        // Each case needs the starting rows exactly, so the tables that an earlier case or its
        // save wrote to are emptied.
        baseDatos().execute("DELETE FROM PERSONAL");
        baseDatos().execute("DELETE FROM ESTABLECIMIENTO_PERSONAL");
        baseDatos().execute("DELETE FROM DOCENTE_A_CARGO");
        directorYResponsable();
        if (!c.otroUso.isEmpty())
            baseDatos().execute(c.otroUso);
        conVentana([] { F_DATOS_DIRECTOR().abrir(); },
                   [&](QDialog& d) {
                       teclear(d, "MSKED_NRO_DOC", "20123457");
                       dialogos.answer(ui::MessageResult::Ok);
                       clickButton(d, "BtnGuardar");
                       EXPECT_EQ(ultimoMensaje(), kDatosGuardados);
                   });
        EXPECT_EQ(personas(), c.personas) << c.usadoPor;
        // In every case the role is updated in place: the director's row is still first and no row
        // with the old number is left in this school.
        EXPECT_EQ(filas("SELECT NRO_DOC, CARGO FROM ESTABLECIMIENTO_PERSONAL WHERE CLAVE = ? ORDER BY rowid", {kClave}),
                  (QStringList{"20123457/D", "23456789/SE"}))
            << c.usadoPor;
    }
}

// Rows the window did not write (a vice-director from an import, the responsible's own role)
// stay: a save writes the director's and the responsible's rows, and an earlier responsible
// only loses his flag.
TEST_F(DatosDirector, ASaveTouchesOnlyTheDirectorAndTheResponsible)
{
    // Dated 2025-03-01 and not the responsible, so any write to this row would change the text.
    const QString vice = "DNI/24111222/1001PP0001/VD/2/false/2025-03-01/TURNO TARDE";
    // The date is that of the save, not the 2026-03-01 it was inserted with: the director's row is
    // written even when nothing was changed.
    const QString directorGuardado = "DNI/20123456/1001PP0001/D/3/false/2026-03-05/";
    struct Caso {
        const char* que;
        std::function<void(QDialog&)> cambio;
        QStringList roles;
        int personas;
    };
    // The dates show which rows were written. With nothing changed, both the director and the
    // responsible get 2026-03-05; once she is replaced, the former responsible goes from true to
    // false and keeps her 2026-03-01.
    const Caso casos[] = {
        {"nada cambiado", [](QDialog&) {},
         {directorGuardado, "DNI/23456789/1001PP0001/SE/2/true/2026-03-05/DE 8 A 12", vice},
         3},
        {"el director es el responsable",
         [](QDialog& d) { teclear(d, "chk_vantora", " "); },
         {"DNI/20123456/1001PP0001/D/3/true/2026-03-05/", "DNI/23456789/1001PP0001/SE/2/false/2026-03-01/DE 8 A 12",
          vice},
         3},
        {"otra persona es la responsable",
         [](QDialog& d) {
             TecleoSeguido tecleo;
             // Only these five fields are typed. The hours "DE 8 A 12" stay in their box from the
             // former responsible and are saved with the new one, as the expected row shows.
             teclearTodo(d, {{"MskEd_nro_doc_responsable", "27333444"},
                             {"TX_APELLIDO_RESPONSABLE", "LUNA"},
                             {"TX_NOMBRE_RESPONSABLE", "EVA"},
                             {"cb_sexoResponsable", "F"},
                             {"DBC_cargo", "PRE"}});
         },
         {directorGuardado, "DNI/23456789/1001PP0001/SE/2/false/2026-03-01/DE 8 A 12", vice,
          "DNI/27333444/1001PP0001/PR/2/true/2026-03-05/DE 8 A 12"},
         4},
        // His role as vice-director becomes the responsible's; no second row of his is written.
        {"el vicedirector es el responsable",
         [this](QDialog& d) {
             // He is already in PERSONAL, so the window asks whether to edit him. Yes fills in his
             // data, including the hours "TURNO TARDE" that end up in the expected row.
             dialogos.answer(ui::MessageResult::Yes);
             teclear(d, "MskEd_nro_doc_responsable", "24111222");
         },
         {directorGuardado, "DNI/23456789/1001PP0001/SE/2/false/2026-03-01/DE 8 A 12",
          "DNI/24111222/1001PP0001/VD/2/true/2026-03-05/TURNO TARDE"},
         3},
    };
    for (const Caso& c : casos) {
        // Starts each case from the same three persons, so 3 means no one was added and 4 that the
        // new responsible was.
        baseDatos().execute("DELETE FROM PERSONAL");
        baseDatos().execute("DELETE FROM ESTABLECIMIENTO_PERSONAL");
        directorYResponsable();
        baseDatos().execute("INSERT INTO PERSONAL (TIPO_DOC, NRO_DOC, APELLIDO, NOMBRE, SEXO) VALUES "
                            "('DNI', '24111222', 'ROJAS', 'LUIS', 'M')");
        baseDatos().execute("INSERT INTO ESTABLECIMIENTO_PERSONAL (TIPO_DOC, NRO_DOC, CLAVE, CARGO, COD_SIT_REV, "
                            "RVANTORA, FECHA, COMENTARIO) VALUES ('DNI', '24111222', ?, 'VD', 2, 0, '2025-03-01', "
                            "'TURNO TARDE')",
                            {kClave});
        conVentana([] { F_DATOS_DIRECTOR().abrir(); },
                   [&](QDialog& d) {
                       c.cambio(d);
                       guardar(d);
                       EXPECT_EQ(ultimoMensaje(), kDatosGuardados) << c.que;
                   });
        EXPECT_EQ(roles(), c.roles) << c.que;
        EXPECT_EQ(filas("SELECT count(*) FROM PERSONAL"), QStringList{QString::number(c.personas)}) << c.que;
    }
}

// No post may be assumed for the responsible: the save has to stop until the user picks one.
TEST_F(DatosDirector, TheResponsiblesPostStartsEmptyAndMustBeChosen)
{
    TecleoSeguido tecleo;
    conVentana([] { F_DATOS_DIRECTOR().abrir(); },
               [&](QDialog& d) {
                   EXPECT_EQ(lista(d, "DBC_cargo").currentIndex(), -1);
                   // All that the save needs is typed except the post, so the refusal can only be
                   // about it.
                   teclearTodo(d, {{"cb_tipoDoc", "DNI"},
                                   {"MSKED_NRO_DOC", "20123456"},
                                   {"TX_apellido", "PAZ"},
                                   {"TX_nombre", "JUAN"},
                                   {"cb_sexo", "M"},
                                   {"CB_TIPODOC_RESPONSABLE", "DNI"},
                                   {"MskEd_nro_doc_responsable", "23456789"},
                                   {"TX_APELLIDO_RESPONSABLE", "GOMEZ"},
                                   {"TX_NOMBRE_RESPONSABLE", "ANA"},
                                   {"cb_sexoResponsable", "F"}});
                   guardar(d);
                   EXPECT_EQ(ultimoMensaje(), "Debe ingresar el cargo del responsable de Vantora.");
                   EXPECT_EQ(QApplication::focusWidget(), &lista(d, "DBC_cargo"));
                   // Typed letters select SECRETARIO, which is stored as SE.
                   teclear(d, "DBC_cargo", "SEC");
                   guardar(d);
                   EXPECT_EQ(ultimoMensaje(), kDatosGuardados);
               });
    EXPECT_EQ(filas("SELECT NRO_DOC, CARGO, RVANTORA FROM ESTABLECIMIENTO_PERSONAL ORDER BY rowid"),
              (QStringList{"20123456/D/false", "23456789/SE/true"}));
}

TEST_F(DatosDirector, ASaveThatRefusesAsksNothingOfTheBoxThatHeldTheFocus)
{
    directorYResponsable();
    // Compared at the end, when the window has been closed with No.
    const QStringList personasAntes = personas();
    // As a real box does, the refusal takes the focus from the number box being typed in.
    CajasQueTomanFoco cajas;
    cajas.driveModal([&](QDialog& d) {
        auto& numero = caja(d, "MSKED_NRO_DOC");
        numero.setFocus(Qt::TabFocusReason);
        // Selects the old number, so that the digits typed next replace it instead of being added
        // to it.
        QTest::keyClick(&numero, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&numero, "23456789");
        cajas.answer();
        // Saves with the shortcut while the number box still has the focus, so the box itself has
        // not been left when the save starts. It is the refusal that takes the focus away.
        QTest::keyClick(&numero, Qt::Key_G, Qt::AltModifier);
        // Lets events run for up to two seconds until the box has been recorded; the checks that
        // follow need it to have been shown.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !cajas.boxes().isEmpty(); }, 2000));
        EXPECT_EQ(caja(d, "TX_apellido").text(), "D'ANGELO") << "the typed name stays";
        // Closing over the number typed asks; No leaves everything as it was.
        cajas.answer(ui::MessageResult::No);
        // Sent to whichever control has the focus after the refusal, as a real key press would be.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
        return 0;
    });
    F_DATOS_DIRECTOR().abrir();
    // Only the refusal and the question on closing. The question about editing an existing person
    // is not there, though the number typed is GÓMEZ ANA's and its box lost the focus.
    EXPECT_EQ(cajas.texts(),
              (QStringList{"El documento DNI 23456789 pertenece a GÓMEZ ANA, del personal del establecimiento.\n"
                           "Verifique el número de documento del director del establecimiento.",
                           kPreguntaGuardarAlCerrar}));
    EXPECT_EQ(personas(), personasAntes);
}

// A responsible who holds the post of director (an interim one) has a row of post 'D' too. Rows
// written by another program may come in any order: the director is the one that is not the
// responsible's, whichever was written first.
TEST_F(DatosDirector, AResponsibleWithTheDirectorsPostIsNeverTakenForTheDirector)
{
    baseDatos().execute("INSERT INTO PERSONAL (TIPO_DOC, NRO_DOC, APELLIDO, NOMBRE, TELEFONO, SEXO) VALUES "
                        "('DNI', '20123456', 'D''ANGELO', 'PEÑA', '4455', 'M'), "
                        "('DNI', '23456789', 'GÓMEZ', 'ANA', '', 'F')");
    // Both rows have post D and the responsible's comes first, so taking the first D as the
    // director would pick the wrong person. Only RVANTORA, 1 against 0, separates their parts.
    baseDatos().execute("INSERT INTO ESTABLECIMIENTO_PERSONAL (TIPO_DOC, NRO_DOC, CLAVE, CARGO, COD_SIT_REV, "
                        "RVANTORA, FECHA, COMENTARIO) VALUES "
                        "('DNI', '23456789', ?1, 'D', 2, 1, '2026-03-01', 'DE 8 A 12'), "
                        "('DNI', '20123456', ?1, 'D', 3, 0, '2026-03-01', '')",
                        {kClave});
    conVentana([] { F_DATOS_DIRECTOR().abrir(); },
               [&](QDialog& d) {
                   EXPECT_EQ(caja(d, "MSKED_NRO_DOC").text(), "20123456");
                   EXPECT_FALSE(findByName<QCheckBox>(d, "chk_vantora").isChecked());
                   EXPECT_EQ(caja(d, "MskEd_nro_doc_responsable").text(), "23456789");
                   EXPECT_EQ(lista(d, "DBC_cargo").currentText(), "DIRECTOR");
                   // A change to the director alone, so the save shows which of the two persons it
                   // writes it to.
                   caja(d, "TX_TELEFONO").setText("4466");
                   guardar(d);
                   EXPECT_EQ(ultimoMensaje(), kDatosGuardados);
               });
    // Each row keeps its own situation, flag and comment after the save, and their order is
    // unchanged, so neither was swapped with the other or inserted again.
    EXPECT_EQ(filas("SELECT NRO_DOC, CARGO, COD_SIT_REV, RVANTORA, COMENTARIO FROM ESTABLECIMIENTO_PERSONAL "
                    "ORDER BY rowid"),
              (QStringList{"23456789/D/2/true/DE 8 A 12", "20123456/D/3/false/"}));
    EXPECT_EQ(filas("SELECT TELEFONO FROM PERSONAL WHERE NRO_DOC = '20123456'"), QStringList{"4466"});
}
