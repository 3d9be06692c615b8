/*
 * Exercises the staff list that pofa.abrirDocentes opens, and the choice and import windows that
 * come up when the school has no staff. The call blocks while a window is open, so drivers and
 * message replies are queued beforehand; replies are used up in order and must follow the sequence
 * of clicks. Afterwards the messages, the windows opened and the tables are compared. Tests on
 * ListaDePrueba share a ready roster and choose posts by row number, while those on PlantaDePrueba
 * begin without staff and add their own.
 */
#include "PlantaDePrueba.h"

#include "core/Reporte.h"
#include "data/Mdb.h"
#include "data/RegistrosPofa.h"
#include "platform/report/ReportControl.h"
#include "platform/ui/DataGrid.h"
#include "staff/FichaCargo.h"
#include "support/RecorridoTeclado.h"
#include "support/WidgetDriver.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The school's roster as the list shows it: surnames, sequences and the not-existing flag.
class ListaDePrueba : public PlantaDePrueba {
protected:
    // Leaves five rows, sorted by surname and sequence: 0 and 1 are ALVAREZ's two posts, 2 is
    // BENITEZ's only one, 3 is CASTRO's imported one and 4 is DIAZ's, linked to a section. The
    // tests use these numbers directly, so a teacher added in between would shift them.
    void SetUp() override
    {
        PlantaDePrueba::SetUp();
        alvarez = docente("20111111", "ALVAREZ ANA");
        cargo(alvarez, "1");
        cargo(alvarez, "2");
        benitez = docente("20222222", "BENITEZ BETO");
        cargo(benitez, "1");
        castro = docente("20333333", "CASTRO CARLA", true);
        cargo(castro, "1", true);
        diaz = docente("20444444", "DIAZ DORA");
        const qint32 vinculado = cargo(diaz, "1");
        seccion(10, "A");
        vincularSeccion(diaz, vinculado, 10);
    }

    // Opens the list and runs `usar` on it. The driver is queued before abrirDocentes because that
    // call returns only once the window is finished; by then the checks inside `usar` have run and
    // the tables can be examined.
    void conLista(const std::function<void(QDialog&)>& usar)
    {
        dialogos.driveModal([&](QDialog& d) {
            usar(d);
            return 0;
        });
        pofa.abrirDocentes();
    }

    static void elegir(QDialog& d, int fila) { findByName<ui::DataGrid>(d, "DBG_Docentes").setCurrentRow(fila); }

    // Reads the posts straight from the tables as "surname sequence mark", in the same order as
    // the list, so index 3 here and row 3 there are both CASTRO's post.
    QStringList cargos() const
    {
        return filas("SELECT P.APELLIDO || ' ' || C.SECUENCIA || ' ' || C.NOEXISTE FROM CargosPofa C JOIN PersonalPofa "
                     "P ON P.Id_Docente = C.Id_Docente ORDER BY P.APELLIDO, C.SECUENCIA");
    }

    // Filled by SetUp; some tests use them to delete every post but one teacher's.
    qint32 alvarez = 0, benitez = 0, castro = 0, diaz = 0;
};

}  // namespace

TEST_F(ListaDePrueba, LaListaSeRecorreConElTecladoYAbreSusVentanasHermanas)
{
    conLista([&](QDialog& d) {
        comprobarTeclado(d, "DBG_Docentes");
        for (const char* boton : {"BTN_agregar", "BTN_MODIFICAR", "BTN_Vincular_Seccion"})
            EXPECT_TRUE(findByName<QPushButton>(d, boton).isEnabled()) << boton;
        elegir(d, 4);
        EXPECT_EQ(findByName<QLineEdit>(d, "txtSituacionLaboral").text(), "NORMAL");
        EXPECT_EQ(findByName<QLineEdit>(d, "txtFecha_Novedad").text(), "01/03/2024");
        EXPECT_EQ(findByName<QLineEdit>(d, "txtHorasModulos").text(), "4");
        // Moving from DIAZ's linked post to an unlinked one has to clear what the former showed:
        // the date returns to its empty mask instead of keeping 01/03/2024.
        elegir(d, 0);
        EXPECT_EQ(findByName<QLineEdit>(d, "txtFecha_Novedad").text(), "__/__/____");
        EXPECT_TRUE(findByName<QLabel>(d, "lblDocente").text().startsWith("Documento: 20111111 - Secuencia: 1 - "));
    });
}

TEST_F(ListaDePrueba, SoloSeDaDeBajaUnCargoPropioSinVinculos)
{
    // Five clicks use seven replies: one for each of the two refusals, one for the question
    // answered No, and two for each confirmed deletion, the question and then its result.
    dialogos.answer();                            // imported
    dialogos.answer();                            // linked
    dialogos.answer(ui::MessageResult::No);       // the user gives up
    dialogos.answer(ui::MessageResult::Yes);
    dialogos.answer();                            // one of two posts
    dialogos.answer(ui::MessageResult::Yes);
    dialogos.answer();                            // the only post
    conLista([&](QDialog& d) {
        // Row 1 is chosen three times on purpose. The first time ALVAREZ's second post is kept,
        // the second time it is deleted, and the rows below move up, so the third time row 1 is
        // BENITEZ's only post.
        for (int fila : {3, 4, 1, 1, 1}) {
            elegir(d, fila);
            clickButton(d, "BTN_DAR_BAJA");
        }
    });
    EXPECT_EQ(dialogos.texts(),
              QStringList({"El cargo no puede ser dado de baja", "Cargo vinculado\nNo puede ser eliminado",
                           "Si es el único cargo que tiene el docente, se darán de baja los datos personales del mismo. "
                           "\nProcede a la baja del cargo..?",
                           "Si es el único cargo que tiene el docente, se darán de baja los datos personales del mismo. "
                           "\nProcede a la baja del cargo..?",
                           "El cargo ha sido borrado con éxito",
                           "Si es el único cargo que tiene el docente, se darán de baja los datos personales del mismo. "
                           "\nProcede a la baja del cargo..?",
                           "Han sido borrados el cargo y los datos personales del docente"}));
    EXPECT_EQ(cargos(), QStringList({"ALVAREZ ANA 1 0", "CASTRO CARLA 1 0", "DIAZ DORA 1 0"}));
    // ALVAREZ keeps the personal data because one post remains; BENITEZ loses them together with
    // the only post.
    EXPECT_EQ(filas("SELECT APELLIDO FROM PersonalPofa ORDER BY APELLIDO"),
              QStringList({"ALVAREZ ANA", "CASTRO CARLA", "DIAZ DORA"}));
}

TEST_F(ListaDePrueba, ElUltimoCargoDadoDeBajaCierraLaLista)
{
    // Only posts are deleted here. The other teachers' personal data stay in PersonalPofa, and the
    // list still counts as empty once BENITEZ's post is gone.
    baseDatos().execute("DELETE FROM CargosPofa WHERE Id_Docente <> ?", {benitez});
    // Three boxes follow one click: the question, the result of the deletion and the notice that
    // the list will close.
    dialogos.answer(ui::MessageResult::Yes);
    dialogos.answer();
    dialogos.answer();
    conLista([&](QDialog& d) {
        clickButton(d, "BTN_DAR_BAJA");
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(dialogos.texts().last(), "No hay docentes cargados en el establecimiento.\nSe procederá a cerrar el "
                                       "formulario");
}

TEST_F(ListaDePrueba, NoExisteSeMarcaSoloEnUnCargoImportadoSinVinculos)
{
    // Both replies are for the refusals at the end; marking and unmarking CASTRO's post shows no
    // message.
    dialogos.answer(2, ui::MessageResult::Ok);
    conLista([&](QDialog& d) {
        auto& noExiste = findByName<QCheckBox>(d, "chkNoExiste");
        elegir(d, 3);
        noExiste.click();
        EXPECT_TRUE(noExiste.isChecked());
        EXPECT_FALSE(findByName<QPushButton>(d, "BTN_DAR_BAJA").isEnabled());
        // Saving the mark must not lose the place in the list, or the next click would act on
        // another post.
        EXPECT_EQ(findByName<ui::DataGrid>(d, "DBG_Docentes").currentRow(), 3);
        // Read while the window is still open, which shows that the click itself saves the mark,
        // without waiting for the list to close.
        EXPECT_EQ(cargos().at(3), "CASTRO CARLA 1 1");
        noExiste.click();
        EXPECT_FALSE(noExiste.isChecked());
        // Unmarking enables the button again, but that does not mean the post can be deleted: an
        // imported one is still refused when the button is pressed.
        EXPECT_TRUE(findByName<QPushButton>(d, "BTN_DAR_BAJA").isEnabled());
        // Row 4 has a section link and row 2 was entered by the user. Each refuses the mark for
        // its own reason, and the box must go back to unchecked after the click.
        for (int fila : {4, 2}) {
            elegir(d, fila);
            noExiste.click();
            EXPECT_FALSE(noExiste.isChecked());
        }
    });
    EXPECT_EQ(dialogos.texts(), QStringList({"El cargo tiene datos vinculados.\nNo puede ser modificado",
                                             "Datos personales y cargo agregado por el usuario.\nPuede ser eliminado"}));
    EXPECT_EQ(filas("SELECT count(*) FROM CargosPofa WHERE NOEXISTE <> 0"), QStringList({"0"}));
}

TEST_F(ListaDePrueba, LaBusquedaPideUnDocumentoCompleto)
{
    // Two replies for three searches, since the one that finds the teacher shows no message.
    dialogos.answer();
    dialogos.answer();
    conLista([&](QDialog& d) {
        auto& documento = findByName<QLineEdit>(d, "msk_documento");
        clickButton(d, "BTN_Buscar");
        // Seven digits are refused even though CASTRO's document begins with them: there is no
        // search by prefix. The next value has its eight digits but belongs to nobody, and the
        // last shows that a trailing blank does not prevent the match.
        documento.setText("2033333");
        clickButton(d, "cmdAceptarBusqueda");
        documento.setText("99999999");
        clickButton(d, "cmdAceptarBusqueda");
        documento.setText("20333333 ");
        clickButton(d, "cmdAceptarBusqueda");
        EXPECT_FALSE(findByName<QWidget>(d, "fmeBuscar").isVisible());
        EXPECT_EQ(findByName<ui::DataGrid>(d, "DBG_Docentes").currentRow(), 3);
    });
    EXPECT_EQ(dialogos.texts(), QStringList({kVerifiqueDocDocente,
                                             "Número de documento inexistente"}));
    EXPECT_EQ(dialogos.boxes().first().icon, ui::MessageIcon::Critical);
}

TEST_F(ListaDePrueba, LaDeclaracionJuradaNoSeEmiteConCargosSinVincular)
{
    // DIAZ's post is the only one linked, and none of the others is marked as not existing, so the
    // button ends in a single message and no driver for a preview is needed.
    dialogos.answer();
    conLista([&](QDialog& d) { clickButton(d, "BTN_DDJJ"); });
    EXPECT_EQ(dialogos.texts(), QStringList({"Faltan completar datos de la función y/o vincular cargos.\nLa "
                                             "declaración jurada no puede ser emitida."}));
}

TEST_F(ListaDePrueba, LaDeclaracionJuradaImprimeLaEscuelaYSusCargos)
{
    programa.copiarPlantillas();
    // With DIAZ's linked post as the only one left, the declaration has a single row to print.
    baseDatos().execute("DELETE FROM CargosPofa WHERE Id_Docente <> ?", {diaz});
    // The report prints from the generated table, so this has to run before rendering.
    pofa.generarDeclaracionJurada();
    report::ReportControl control;
    control.setReportFileName(rutaPlantillaReporte(QString(), "DeclaracionJuradaPofa.rpt"));
    // The comma before the closing quote belongs to the formula's text, and the check below
    // expects it in print.
    control.setFormula(0, "FEstablecimiento='ESCUELA DE PRUEBA (1001PP0001),'");
    control.setDataSource(&baseDatos());
    QString texto;
    // Zero means success. The test stops here otherwise, because the checks on `texto` would say
    // nothing useful after a failed rendering.
    ASSERT_EQ(control.renderText(texto), 0) << control.lastErrorText().toStdString();
    EXPECT_TRUE(texto.contains("ESCUELA DE PRUEBA (1001PP0001),")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("DIAZ DORA")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("NORMAL")) << texto.toStdString();
}

TEST_F(ListaDePrueba, LaDeclaracionJuradaLeeUnNoExisteVacioComoNoMarcado)
{
    programa.copiarPlantillas();
    baseDatos().execute("DELETE FROM CargosPofa WHERE Id_Docente <> ?", {diaz});
    // An empty mark has to behave as 0 in both places: the box stays unchecked, and the
    // declaration says "NORMAL" instead of "NO EXISTE".
    baseDatos().execute("UPDATE CargosPofa SET NOEXISTE = NULL");
    conLista([&](QDialog& d) {
        elegir(d, 0);
        EXPECT_FALSE(findByName<QCheckBox>(d, "chkNoExiste").isChecked());
        // The preview opens during the click on BTN_DDJJ while the list is still open, so its
        // driver must be waiting before that click.
        dialogos.driveModal([](QDialog&) { return 0; });
        clickButton(d, "BTN_DDJJ");
    });
    EXPECT_EQ(dialogos.modals(), (QStringList{"F_DOCENTES_DEL_ESTABLECIMIENTO", "ReportPreview"}));
    EXPECT_EQ(filas("SELECT Apellido, Secuencia, SituacionLaboral FROM DeclaracionJuradaPofa"),
              QStringList{"DIAZ DORA/1/NORMAL"});
}

TEST_F(PlantaDePrueba, UnaEscuelaSinPersonalLoImportaDesdeLaCarpetaElegida)
{
    crearBaseCentral("INSERT INTO PersonalGral VALUES (7, '20111222', 'GARCIA ANA', 'F', '19800101', 1);"
                     "INSERT INTO CargosGral (Id_Cargo, Id_Docente, DOCUMENTO, SECUENCIA, CB_CLAVE, RRHH) VALUES "
                     "(70, 7, '20111222', '1', '1001PP0001', 1);");
    // An empty folder for the first attempt: the import reports that the database is not there and
    // leaves the window open, so a second folder can be chosen in the same run.
    QTemporaryDir vacia;
    dialogos.driveModal([&](QDialog& d) {
        comprobarTeclado(d, "optSinDocentes0");
        clickButton(d, "cmdAceptar");
        // Passes on the result that the button gave the dialog. A fixed 0 is the value of a
        // rejected QDialog, whereas here the outcome decides whether the import window follows.
        return d.result();
    });
    dialogos.driveModal([&](QDialog& d) {
        comprobarTeclado(d, "drv_Pofa");
        dialogos.answerPath(vacia.path());
        clickButton(d, "btnCarpeta");
        dialogos.answer();
        clickButton(d, "btn_entrar");
        EXPECT_EQ(dialogos.texts().last(), "No se encuentra la base de datos en la unidad seleccionada");
        dialogos.answerPath(carpetaCentral.path());
        clickButton(d, "btnCarpeta");
        dialogos.answer();
        clickButton(d, "btn_entrar");
        return d.result();
    });
    pofa.abrirDocentes();
    EXPECT_EQ(dialogos.modals(), QStringList({"frmSinDocentes", "frm_Driver"}));
    EXPECT_EQ(dialogos.texts().last(), "Datos generados con éxito");
    // Teacher 7 and post 70 arrive under the ids they have in the central database, and the post
    // keeps its `RRHH` flag, the one that distinguishes imported posts from the user's own.
    EXPECT_EQ(filas("SELECT Id_Docente, APELLIDO FROM PersonalPofa"), QStringList({"7/GARCIA ANA"}));
    EXPECT_EQ(filas("SELECT Id_Cargo, RRHH FROM CargosPofa"), QStringList({"70/true"}));
}

TEST_F(PlantaDePrueba, LaImportacionNoMezclaLosIdsCentralesConLosCargadosAMano)
{
    // Another school's roster entered by hand under ids that the central database also uses.
    docente("20999999", "SOSA LUIS", false, 7);
    // Inserted directly because the fixture's cargo offers no way to choose the id, and this post
    // must have 70, the same as a central one.
    baseDatos().execute("INSERT INTO CargosPofa (Id_Cargo, Id_Docente, DOCUMENTO, SECUENCIA, CB_CLAVE) VALUES "
                        "(70, 7, '20999999', '1', '1001EP0002')");
    // This link names teacher 7 and post 70. Unless it moves along with SOSA's rows, it would end
    // up attached to GARCIA's imported post, which takes those same ids.
    vincularSeccion(7, 70, 10);
    // A teacher entered by hand elsewhere whom the central database lists as well.
    docente("20333444", "LOPEZ JUAN", false, 3);
    crearBaseCentral("INSERT INTO PersonalGral VALUES (7, '20111222', 'GARCIA ANA', 'F', '19800101', 1), "
                     "(8, '20333444', 'LOPEZ JUAN', 'M', '19750101', 1);"
                     "INSERT INTO CargosGral (Id_Cargo, Id_Docente, DOCUMENTO, SECUENCIA, CB_CLAVE, RRHH) VALUES "
                     "(70, 7, '20111222', '1', '1001PP0001', 1), (80, 8, '20333444', '1', '1001PP0001', 1);");
    dialogos.driveModal([&](QDialog& d) {
        clickButton(d, "cmdAceptar");
        return d.result();
    });
    dialogos.driveModal([&](QDialog& d) {
        dialogos.answerPath(carpetaCentral.path());
        clickButton(d, "btnCarpeta");
        // One reply for the list of teachers not copied and one for the final notice.
        dialogos.answer(2, ui::MessageResult::Ok);
        clickButton(d, "btn_entrar");
        return d.result();
    });
    pofa.abrirDocentes();
    EXPECT_EQ(dialogos.texts(), (QStringList{"Ya estaban en la planta de personal y no se copiaron:\n"
                                             "Docente 20333444 LOPEZ JUAN",
                                             "Datos generados con éxito"}));
    // The central rows keep their ids; the hand-entered ones move to ids of their own.
    EXPECT_EQ(filas("SELECT DOCUMENTO, Id_Docente FROM PersonalPofa ORDER BY DOCUMENTO"),
              (QStringList{"20111222/7", "20333444/3", "20999999/-1"}));
    // LOPEZ is recognised by document and keeps the local id 3. The central post 80 is still
    // copied, but under teacher 3 instead of the central 8; otherwise it would belong to nobody.
    EXPECT_EQ(filas("SELECT DOCUMENTO, Id_Cargo, Id_Docente FROM CargosPofa ORDER BY DOCUMENTO"),
              (QStringList{"20111222/70/7", "20333444/80/3", "20999999/-1/-1"}));
    EXPECT_EQ(filas("SELECT Id_Docente, Id_Cargo FROM Secciones_Cargos_Personal"), QStringList{"-1/-1"});
}

TEST_F(PlantaDePrueba, SinPersonalCancelarNoAbreNada)
{
    dialogos.driveModal([&](QDialog& d) {
        EXPECT_TRUE(findByName<QWidget>(d, "optSinDocentes1").isEnabled()) << "the manual load opens the card";
        clickButton(d, "cmdCancelar");
        return d.result();
    });
    pofa.abrirDocentes();
    // Cancelling ends the call at the first window: neither the folder window nor the list opens.
    EXPECT_EQ(dialogos.modals(), QStringList({"frmSinDocentes"}));
}

namespace {

// A teacher entered by hand, under the local id the roster gives him.
qint32 docenteLocal(const QString& documento, const QString& apellido)
{
    // Goes through the program's own class, not the fixture's insert, so that the id is the one
    // the program assigns. It is read back by document, which therefore has to be different for
    // each teacher in a test.
    DocentePofa d;
    d.documento = documento;
    d.apellido = apellido;
    d.Sexo = "F";
    d.agregarDocente();
    return baseDatos().scalar("SELECT Id_Docente FROM PersonalPofa WHERE DOCUMENTO = ?", {documento}).toInt();
}

}  // namespace

// PEREZ's post was linked in 2023: her leave is refused and the link stays hers. RUIZ, without
// links, leaves; GOMEZ, added next as the teacher card adds him, gets ids of his own, not RUIZ's.
TEST_F(PlantaDePrueba, UnaBajaNoDejaVinculosHuerfanosYUnIdNoSeDaDosVeces)
{
    const qint32 perez = docenteLocal("20111111", "PEREZ ANA");
    const qint32 cargoPerez = cargo(perez, "001");
    seccion(10, "A", 2023);
    vincularSeccion(perez, cargoPerez, 10, 2023);
    const qint32 ruiz = docenteLocal("20222222", "RUIZ EVA");
    const qint32 cargoRuiz = cargo(ruiz, "001");

    // PEREZ's click uses one reply, as the refusal comes before any question; RUIZ's uses two, the
    // question and the result.
    dialogos.answer();                        // PEREZ: linked in 2023
    dialogos.answer(ui::MessageResult::Yes);  // RUIZ
    dialogos.answer();                        // post and teacher gone
    dialogos.driveModal([&](QDialog& d) {
        auto& grilla = findByName<ui::DataGrid>(d, "DBG_Docentes");
        grilla.setCurrentRow(0);
        clickButton(d, "BTN_DAR_BAJA");
        // PEREZ's post was not deleted, so it still holds row 0 and RUIZ remains at row 1.
        grilla.setCurrentRow(1);
        clickButton(d, "BTN_DAR_BAJA");
        return 0;
    });
    pofa.abrirDocentes();
    EXPECT_EQ(dialogos.texts(),
              (QStringList{"Cargo vinculado en el año lectivo 2023\nNo puede ser eliminado",
                           "Si es el único cargo que tiene el docente, se darán de baja los datos personales del "
                           "mismo. \nProcede a la baja del cargo..?",
                           "Han sido borrados el cargo y los datos personales del docente"}));
    const qint32 gomez = docenteLocal("20333333", "GOMEZ LUIS");
    const qint32 cargoGomez = cargo(gomez, "001");
    // Local ids go downwards. If PEREZ had -1 and RUIZ -2, taking one below the lowest id present
    // would give GOMEZ -2 again after RUIZ leaves; a strictly lower id, such as -3, shows that the
    // old one is not reused.
    EXPECT_LT(gomez, ruiz);
    EXPECT_LT(cargoGomez, cargoRuiz);
    // The joins return a link only if its teacher and its post both exist. An orphaned link would
    // leave the result empty, and one attached to a reused id would show GOMEZ's name.
    EXPECT_EQ(filas("SELECT P.APELLIDO, S.AnioLectivo FROM Secciones_Cargos_Personal S JOIN PersonalPofa P ON "
                    "P.Id_Docente = S.Id_Docente JOIN CargosPofa C ON C.Id_Cargo = S.Id_Cargo"),
              QStringList{"PEREZ ANA/2023"});
}

// A link of an earlier year, to a section or to another situation, keeps the post. The teacher's
// id and the post's differ, so each is looked up as what it is.
TEST_F(PlantaDePrueba, UnCargoVinculadoEnOtroAnioPorCualquierVinculoNoSeDaDeBaja)
{
    // ALVAREZ's two posts put the numbering of teachers and posts out of step, so PEREZ is the
    // second teacher but has the third post.
    const qint32 alvarez = docenteLocal("20000000", "ALVAREZ JUAN");
    cargo(alvarez, "001");
    cargo(alvarez, "002");
    const qint32 perez = docenteLocal("20111111", "PEREZ ANA");
    const qint32 cargoPerez = cargo(perez, "003");
    ASSERT_NE(perez, cargoPerez);
    seccion(10, "A", 2023);
    struct Caso {
        const char* vinculo;
        std::function<void()> vincular;
    };
    const Caso casos[] = {
        {"otra situación", [&] { vincularOtros(perez, cargoPerez, 1, 2023); }},
        {"sección", [&] { vincularSeccion(perez, cargoPerez, 10, 2023); }},
    };
    // Both link tables are emptied in each round, so the refusal can come only from the link that
    // this case adds.
    for (const Caso& c : casos) {
        baseDatos().execute("DELETE FROM Otros_Cargos_Personal");
        baseDatos().execute("DELETE FROM Secciones_Cargos_Personal");
        c.vincular();
        // Messages accumulate over the rounds; the count taken here lets the check below look only
        // at those of the current one.
        const qsizetype antes = dialogos.texts().size();
        dialogos.answer();
        dialogos.driveModal([&](QDialog& d) {
            // ALVAREZ's posts take rows 0 and 1, which leaves PEREZ's at row 2; the label is
            // checked before the click to make sure of it.
            findByName<ui::DataGrid>(d, "DBG_Docentes").setCurrentRow(2);
            EXPECT_TRUE(findByName<QLabel>(d, "lblDocente").text().startsWith("Documento: 20111111")) << c.vinculo;
            clickButton(d, "BTN_DAR_BAJA");
            return 0;
        });
        pofa.abrirDocentes();
        EXPECT_EQ(dialogos.texts().mid(antes), QStringList{"Cargo vinculado en el año lectivo 2023\nNo puede ser eliminado"})
            << c.vinculo;
        // The refusal must also leave the post in the table, still under its own teacher.
        EXPECT_EQ(filas("SELECT Id_Docente FROM CargosPofa WHERE Id_Cargo = ?", {cargoPerez}),
                  QStringList{QString::number(perez)}) << c.vinculo;
    }
}
