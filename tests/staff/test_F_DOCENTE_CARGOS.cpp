/*
 * Checks the card for a teacher and a post from three sides: rules and value conversions called
 * directly, the cascade that decides what each list offers, and the window itself driven as a user
 * would. The window tests share one order: the answers to message boxes are queued, the steps
 * inside the window are registered, and then a call on pofa opens it. What follows reads the
 * collected messages and the rows left in the test database, so a test fails both when the wrong
 * thing is said and when the wrong thing is stored.
 */
#include "PlantaDePrueba.h"

#include "core/CambiosVentana.h"
#include "core/ValidacionesPersona.h"
#include "data/Mdb.h"
#include "platform/db/Value.h"
#include "platform/ui/MaskedDateEdit.h"
#include "platform/ui/SqlModels.h"
#include "staff/F_DOCENTE_CARGOS.h"
#include "staff/FichaCargo.h"
#include "support/RecorridoTeclado.h"
#include "support/Teclear.h"
#include "support/WidgetDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

namespace {

// A valid DOCENTE post by hours at branch "P"; each case changes what it checks.
DatosCargoFicha cargoValido()
{
    DatosCargoFicha d;
    d.documento = "20555555";
    d.secuencia = "001";
    d.regimen = "D";
    // A position in the list of the regime, not a code: 0 is saved as T under regime D, and the
    // same number can mean another code under regime A.
    d.revista = 0;
    d.rama = "P";
    d.cargoBase = "MG";
    // Hours as the masked box shows them, with a decimal comma; they are stored without it, as
    // 1250.
    d.horas = "12,50";
    d.turno = "M";
    d.tipo = "H";
    d.funcion = "MG";
    return d;
}

// A teacher that passes every check against the year 2024. The values are positional, so their
// order must follow the members of the struct. The sex is 1 because 0 counts as not chosen.
DatosDocenteFicha docenteValido()
{
    return {"20555555", "PEREZ PAULA", 1, "15/05/1980", false};
}

// The user's choice on a list: the entry, then the handler a choice runs.
void elegir(QWidget& w, const char* nombre, int indice)
{
    auto& combo = findByName<QComboBox>(w, nombre);
    combo.setCurrentIndex(indice);
    // Qt emits activated for a choice made by the user, not for setCurrentIndex, so without this
    // line the window's handler would not run.
    emit combo.activated(indice);
}

// Chooses by the code bound to the entry instead of its position, so a test does not depend on how
// the list is sorted. If the code is missing, the ASSERT leaves this helper alone and the calling
// test goes on, already marked as failed.
void elegirCodigo(QWidget& w, const char* nombre, const QString& codigo)
{
    auto& combo = findByName<QComboBox>(w, nombre);
    ASSERT_TRUE(ui::setComboBoundValue(&combo, codigo)) << nombre << " " << codigo.toStdString();
    emit combo.activated(combo.currentIndex());
}

// The add card filled with a DOCENTE post of 12,50 hours.
void llenarAlta(QWidget& d, const QString& documento)
{
    findByName<QLineEdit>(d, "MSKED_DOCUMENTO").setText(documento);
    // setText does not emit editingFinished, so leaving the box is imitated here. It has to come
    // after the text is set, because the handler may ask about a document already stored and lock
    // the personal fields.
    emit findByName<QLineEdit>(d, "MSKED_DOCUMENTO").editingFinished();
    findByName<QLineEdit>(d, "TX_Apellido").setText("PEREZ PAULA");
    elegir(d, "cb_sexo", 0);
    findByName<ui::MaskedDateEdit>(d, "MSKED_FECHA_NACIMIENTO").setText("15/05/1980");
    findByName<QLineEdit>(d, "TX_Secuencia").setText("001");
    // The regime goes before the post and the function: the cascade that starts at the regime asks
    // for both to be cleared, so choosing them earlier could lose them.
    elegir(d, "cbo_reg_estat", 0);
    elegir(d, "cbo_revista", 0);
    elegirCodigo(d, "DBC_Cargo_Base", "MG");
    // This list holds the function the teacher performs, the one whose absence gives "Debe indicar
    // la función que desempeña"; it is saved in CI_CARGO.
    elegirCodigo(d, "DBC_Cargo_Interino", "MG");
    // Position 2 is the type by hours, saved as H, which makes the hours below compulsory.
    elegir(d, "cbo_CHM", 2);
    findByName<QLineEdit>(d, "mskHoras").setText("12,50");
    elegirCodigo(d, "DBC_Turnos", "M");
}

// Adds to the shared fixture one stored post that is complete enough for the card to be opened and
// saved without further changes, as the tests of modification need.
class FichaDePrueba : public PlantaDePrueba {
protected:
    // Teacher PEREZ PAULA with a DOCENTE post by hours, substitute, morning shift; answers both ids.
    std::pair<qint32, qint32> docenteConCargoPorHoras()
    {
        const qint32 id = docente("20555555", "PEREZ PAULA");
        const qint32 idCargo = cargo(id, "001");
        // Sets just the columns the card needs to be valid. The hours stay as cargo() wrote them,
        // which is why the card later shows 03,50.
        baseDatos().execute("UPDATE CargosPofa SET REG_ESTAT = 'D', REVISTA = 'S', CB_CHM = 'H', CB_TURNO = 'M', "
                            "CI_CARGO = 'MG' WHERE Id_Cargo = ?",
                            {idCargo});
        // Teacher first, post second, the order in which modificarDocente takes them.
        return {id, idCargo};
    }
};

}  // namespace

// Each case spoils one thing in a valid post and expects the message of the first check that
// fails, or an empty text if none does. The cases sit at the edges: category 31 passes, 32 is out
// of range and 100 already has too many digits. Hours 00,00 are missing for type H but accepted
// for type C, and a half filled mask such as 1_,__ gets a message of its own.
TEST_F(FichaDePrueba, LasComprobacionesDelCargoParanEnLaPrimeraFalla)
{
    const struct {
        const char* caso;
        // Applied to a fresh copy for each case, so that no change reaches the next one.
        std::function<void(DatosCargoFicha&)> cambiar;
        QString mensaje;
    } casos[] = {
        {"valido", [](DatosCargoFicha&) {}, ""},
        {"dos digitos", [](DatosCargoFicha& d) { d.secuencia = "12"; },
         "Verifique la secuencia. Debe completar con ceros a la izquierda."},
        {"cuatro digitos", [](DatosCargoFicha& d) { d.secuencia = "1234"; },
         "Verifique la secuencia. El máximo permitido es de tres dígitos."},
        {"ceros", [](DatosCargoFicha& d) { d.secuencia = "000"; }, "Debe ingresar el número de secuencia"},
        {"sin revista", [](DatosCargoFicha& d) { d.revista = -1; }, "Debe indicar la revista"},
        {"sin horas", [](DatosCargoFicha& d) { d.horas = "00,00"; }, "Debe ingresar horas/módulos"},
        {"horas a medias", [](DatosCargoFicha& d) { d.horas = "1_,__"; }, "Debe completar horas/módulos"},
        {"cargo sin horas", [](DatosCargoFicha& d) { d.tipo = "C"; d.horas = "00,00"; }, ""},
        {"sin tipo", [](DatosCargoFicha& d) { d.tipo = ""; }, "Debe indicar tipo"},
        {"sin funcion", [](DatosCargoFicha& d) { d.funcion = ""; }, "Debe indicar la función que desempeña"},
        {"importado solo funcion", [](DatosCargoFicha& d) { d.rrhh = true; d.secuencia = ""; d.revista = -1; }, ""},
        {"categoria 0", [](DatosCargoFicha& d) { d.regimen = "A"; d.categoria = "0"; d.horas = "30"; },
         "Debe ingresar la categoría"},
        {"categoria 32", [](DatosCargoFicha& d) { d.regimen = "A"; d.categoria = "32"; d.horas = "30"; },
         "La categoría debe estar entre 1 y 31"},
        {"categoria 100", [](DatosCargoFicha& d) { d.regimen = "A"; d.categoria = "100"; d.horas = "30"; },
         "Verifique la categoría. El máximo permitido es de 2 dígitos."},
        {"categoria 31", [](DatosCargoFicha& d) { d.regimen = "A"; d.categoria = "31"; d.horas = "30"; }, ""},
        {"regimen horario 00", [](DatosCargoFicha& d) { d.regimen = "A"; d.categoria = "31"; d.horas = "00"; },
         "Debe ingresar régimen horario"},
    };
    // This loop has to run before the post below is stored: the valid case uses document 20555555
    // with sequence 001 and would then be reported as a duplicate.
    for (const auto& c : casos) {
        DatosCargoFicha d = cargoValido();
        c.cambiar(d);
        const auto fallo = comprobarCargo(d, pofa);
        EXPECT_EQ(fallo ? fallo->mensaje : QString(), c.mensaje) << c.caso;
    }

    // A sequence the document already has, only while the sequence can be typed.
    cargo(docente("20555555", "PEREZ PAULA"), "001");
    DatosCargoFicha d = cargoValido();
    EXPECT_EQ(comprobarCargo(d, pofa)->mensaje, "Ya existe un cargo con secuencia 001\n para el documento 20555555");
    // This is the state of a card opened on a stored post, where the sequence box is disabled. The
    // post's own row would otherwise count as its duplicate and it could not be saved again.
    d.secuenciaEditable = false;
    EXPECT_FALSE(comprobarCargo(d, pofa));
}

// The birth date is judged against a year, not a full date: with 2024, a birth in May 2024 passes
// and one in May 2025 does not. 31/02/1980 has the right shape but is no real date. A document of
// seven digits is refused in both cases, but an imported teacher gets the message that asks for
// the letter F or M in front.
TEST_F(FichaDePrueba, LasComprobacionesDelDocenteMiranDocumentoYAnioDeNacimiento)
{
    const struct {
        std::function<void(DatosDocenteFicha&)> cambiar;
        QString mensaje;
    } casos[] = {
        {[](DatosDocenteFicha&) {}, ""},
        {[](DatosDocenteFicha& d) { d.fechaNac = "15/05/2024"; }, ""},
        {[](DatosDocenteFicha& d) { d.fechaNac = "15/05/2025"; },
         kNacimientoDespuesDelAnio},
        {[](DatosDocenteFicha& d) { d.fechaNac = "31/02/1980"; }, kFechaNacimientoInvalida},
        {[](DatosDocenteFicha& d) { d.documento = "1234567"; }, kVerifiqueDocDocente},
        {[](DatosDocenteFicha& d) { d.documento = "1234567"; d.rrhh = true; },
         "Para documentos menores a 10 millones, anteponer F o M según el sexo."},
        {[](DatosDocenteFicha& d) { d.sexo = 0; }, "Debe indicar el sexo del docente"},
    };
    for (const auto& c : casos) {
        DatosDocenteFicha d = docenteValido();
        c.cambiar(d);
        // The year is passed in, so the result does not change with the day the tests run.
        const auto fallo = comprobarDocente(d, 2024);
        // The cases have no name of their own, so the expected message identifies the one that
        // failed.
        EXPECT_EQ(fallo ? fallo->mensaje : QString(), c.mensaje) << c.mensaje.toStdString();
    }
}

// Follows the values of the card to the columns of the post. The regime decides where they go: for
// D the hours lose their comma and fill CB_HORAS, while for A the category takes the column of the
// post and the hours go to cb_regHora.
TEST_F(FichaDePrueba, ElCargoSeGuardaConSusCodigos)
{
    DatosCargoFicha docente = cargoValido();
    EXPECT_EQ(valoresCargo(docente, 7, clave).CB_HORAS, "1250");
    docente.tipo = "C";
    docente.horas = "00,00";
    // Position 2 of the D list is P. Further down, position 3, which exists in the longer list of
    // regime A, is S.
    docente.revista = 2;
    CargoPofa c = valoresCargo(docente, 7, clave);
    EXPECT_EQ(c.CB_HORAS, "0000");
    EXPECT_EQ(c.cb_chm, "C");
    EXPECT_EQ(c.revista, "P");
    // No career is stored as one blank, not as an empty text, so a comparison with "" would not
    // find it.
    EXPECT_EQ(c.Carrera, " ");

    DatosCargoFicha administrativo = cargoValido();
    administrativo.regimen = "A";
    administrativo.revista = 3;
    administrativo.categoria = "7";
    administrativo.horas = "05";
    c = valoresCargo(administrativo, 7, clave);
    EXPECT_EQ(c.reg_estat, "A");
    EXPECT_EQ(c.revista, "S");
    EXPECT_EQ(c.cb_cargo, "7");
    EXPECT_EQ(c.cb_regHora, "05");
}

// Checks what a choice sets off in the other controls. The members of the result are optional: one
// without a value means the cascade does not decide that control, while one that holds false
// orders it disabled. That is why some expectations read the member itself and others dereference
// it.
TEST_F(FichaDePrueba, LaCascadaSigueAlOrigen)
{
    // Builds the input of the cascade with the control the choice came from in origen. The
    // appointment and the career keep their defaults, since these cases do not set them.
    const auto base = [](const char* origen, const char* regimen, const char* rama, const char* tipo, int anio) {
        EntradaCascada e;
        e.origen = origen;
        e.regimen = regimen;
        e.rama = rama;
        e.tipo = tipo;
        e.anio = anio;
        e.dependencia = 1;
        return e;
    };

    // Regime: the administrative layout forbids year, career and area.
    ResultadoCascada r = actualizarCombos(base("RE", "A", "M", "H", 2), pofa);
    // Regime A offers four appointments and D three, so a position kept from the other regime
    // could name a different one or none.
    EXPECT_EQ(r.revistas->size(), 4);
    EXPECT_TRUE(*r.administrativo);
    EXPECT_TRUE(r.limpiarCargoBase && r.limpiarFuncion && r.limpiarAnio);
    EXPECT_FALSE(*r.anioHabilitado || *r.carreraHabilitada || *r.areaHabilitada);
    r = actualizarCombos(base("RE", "D", "M", "H", 2), pofa);
    EXPECT_EQ(r.revistas->size(), 3);
    EXPECT_TRUE(*r.anioHabilitado);
    EXPECT_FALSE(*r.carreraHabilitada);  // the year was cleared

    // Year: branches B and P take their areas by year, the others their careers.
    r = actualizarCombos(base("O", "D", "P", "H", 2), pofa);
    // Here the presence of the query is what counts; what it returns is checked in the next test.
    EXPECT_TRUE(r.areas);
    EXPECT_FALSE(*r.carreraHabilitada);
    r = actualizarCombos(base("O", "D", "M", "M", 2), pofa);
    // In branch M the areas depend on the career, so choosing a year brings the careers and leaves
    // the areas without a query until one is chosen.
    EXPECT_FALSE(r.areas);
    EXPECT_TRUE(r.carreras);

    // Type: a post by position leaves no year.
    r = actualizarCombos(base("TB", "D", "M", "C", 3), pofa);
    // The member holds a value and the value is false: the year box is to be disabled.
    EXPECT_FALSE(*r.anioHabilitado);
    EXPECT_TRUE(r.limpiarAnio);
    r = actualizarCombos(base("TB", "A", "M", "C", 3), pofa);
    // Here the member itself is empty: under regime A the type says nothing about the year, which
    // the choice of regime has already disabled.
    EXPECT_FALSE(r.anioHabilitado);
}

// What each list of the card offers after a choice, as its entries read.
TEST_F(FichaDePrueba, LasListasDeLaCascadaMuestranLoDeSuRamaAnioYCarrera)
{
    // Branch P pairs its areas without career by year; its MATEM reads apart from the other branches'.
    baseDatos().execute("INSERT INTO Areas_AsignaturasPofa (rama, area_asignatura, descripcion) VALUES "
                        "('P', 'PLENG', 'PRÁCTICAS DEL LENGUAJE'), ('P', 'MATEM', 'MATEMÁTICA EN PRIMARIA'), "
                        "('P', 'CNAT', 'CIENCIAS NATURALES')");
    // The rows of branch P carry a blank career of five spaces. Year 2 gets PLENG and MATEM, year
    // 3 gets CNAT and year 1 nothing, which gives the cases below a full, a different and an empty
    // list.
    baseDatos().execute("INSERT INTO Carrera_Area_AsignaturaPofa (rama, carrera, anio, area_asignatura, area, "
                        "asignatura) VALUES ('P', '     ', 2, 'PLENG', 'S', 'N'), ('P', '     ', 2, 'MATEM', 'S', "
                        "'N'), ('P', '     ', 3, 'CNAT', 'S', 'N')");

    // Runs the query that the cascade returned and joins one column of its rows in the order they
    // come, so the sorting is checked too. It answers "-" when the cascade gave no query and an
    // empty text when the query found no rows; the cases rely on that difference.
    const auto entradas = [](const std::optional<ConsultaSql>& c, const char* columna) {
        if (!c)
            return QString("-");
        QStringList filas;
        db::Recordset r = baseDatos().openRecordset(c->sql, c->params);
        for (; !r.eof(); r.moveNext())
            filas << db::toText(r.value(QString::fromLatin1(columna)));
        return filas.join(" | ");
    };
    const QString cargosP = "BIBLIOTECARIO | DIRECTOR | MAESTRO DE GRADO | MAESTRO ESPECIAL | ORIENTADOR EDUCACIONAL | "
                            "SECRETARIO | VICEDIRECTOR";
    // The functions add three administrative posts to the seven of the branch; the base posts
    // offered under regime D leave them out.
    const QString cargosPConAdministrativos =
        "AUXILIAR ADMINISTRATIVO | BIBLIOTECARIO | DIRECTOR | ENCARGADO DE MEDIOS DE APOYO TÉCNICO PEDAGÓGICO | "
        "MAESTRO DE GRADO | MAESTRO ESPECIAL | ORIENTADOR EDUCACIONAL | SECRETARIO | SECRETARIO ADMINISTRATIVO | "
        "VICEDIRECTOR";
    // These seven areas also appear in the list of year 1 without a career, which merges all the
    // careers. There each of them must be read once, although several careers may share it.
    const QString bachillerPrimero = "BIOLOGÍA | EDUCACIÓN FÍSICA | GEOGRAFÍA | HISTORIA | INGLÉS | "
                                     "LENGUA Y LITERATURA | MATEMÁTICA";

    // Tells the loop which query of the result a case looks at.
    enum Lista { Funciones, CargosBase, Carreras, Areas };
    const struct {
        const char* caso;
        const char* origen;
        const char* regimen;
        int revista;
        const char* rama;
        const char* tipo;
        int anio;
        // One blank stands for a post without career; "TQUIM " keeps its trailing blank as part of
        // the value passed to the cascade.
        const char* carrera;
        Lista lista;
        QString filas;
    } casos[] = {
        {"P suplente: funciones", "RB", "D", 1, "P", "C", 0, "", Funciones, cargosPConAdministrativos},
        {"P suplente: cargos base", "RB", "D", 1, "P", "C", 0, "", CargosBase, cargosP},
        {"P administrativo: funciones", "R", "A", 0, "P", "C", 0, "", Funciones, cargosPConAdministrativos},
        {"P administrativo: sin cargo base", "R", "A", 0, "P", "C", 0, "", CargosBase, "-"},
        {"P año 2", "O", "D", 0, "P", "H", 2, "", Areas, "MATEMÁTICA EN PRIMARIA | PRÁCTICAS DEL LENGUAJE"},
        {"P año 3", "O", "D", 0, "P", "H", 3, "", Areas, "CIENCIAS NATURALES"},
        {"P año 1 sin áreas", "O", "D", 0, "P", "H", 1, "", Areas, ""},
        {"P no tiene carreras", "O", "D", 0, "P", "H", 2, "", Carreras, "-"},
        {"B año 3", "O", "D", 0, "B", "H", 3, "", Areas,
         "CONSTRUCCIÓN DE CIUDADANÍA | EDUCACIÓN ARTÍSTICA | EDUCACIÓN FÍSICA | INGLÉS | MATEMÁTICA | "
         "PRÁCTICAS DEL LENGUAJE"},
        {"M año 2: carreras", "O", "D", 0, "M", "M", 2, "", Carreras,
         "BACHILLER | TÉCNICO AGROPECUARIO | TÉCNICO EN ELECTROMECÁNICA | TÉCNICO QUÍMICO"},
        {"M año 2: áreas por carrera", "O", "D", 0, "M", "M", 2, "", Areas, "-"},
        {"A año 4: carreras", "O", "D", 0, "A", "H", 4, "", Carreras, "ARTES VISUALES | FORMACIÓN MUSICAL"},
        {"M bachiller año 1", "C", "D", 0, "M", "H", 1, "BACH", Areas, bachillerPrimero},
        {"M química año 3", "C", "D", 0, "M", "H", 3, "TQUIM ", Areas,
         "FÍSICA | LENGUA Y LITERATURA | MATEMÁTICA | QUÍMICA | TALLER"},
        {"M sin carrera año 1: cada área una vez", "C", "D", 0, "M", "H", 1, " ", Areas,
         "BIOLOGÍA | EDUCACIÓN FÍSICA | ELECTROTECNIA | FÍSICA | GEOGRAFÍA | HISTORIA | INGLÉS | "
         "LENGUA Y LITERATURA | MATEMÁTICA | PRODUCCIÓN AGROPECUARIA | QUÍMICA | TALLER"},
        {"A música año 2", "C", "D", 0, "A", "H", 2, "MUSIC", Areas, "INSTRUMENTO | LENGUAJE MUSICAL"},
    };
    for (const auto& c : casos) {
        EntradaCascada e;
        e.origen = c.origen;
        e.regimen = c.regimen;
        e.revista = c.revista;
        e.rama = c.rama;
        e.tipo = c.tipo;
        e.anio = c.anio;
        e.carrera = c.carrera;
        e.dependencia = 1;
        const ResultadoCascada r = actualizarCombos(e, pofa);
        // The column changes with the list: posts are read from desc_cargo, careers from
        // descripcion and areas from desc_area.
        const QString vistas = c.lista == Funciones    ? entradas(r.funciones, "desc_cargo")
                               : c.lista == CargosBase ? entradas(r.cargosBase, "desc_cargo")
                               : c.lista == Carreras   ? entradas(r.carreras, "descripcion")
                                                       : entradas(r.areas, "desc_area");
        EXPECT_EQ(vistas.toStdString(), c.filas.toStdString()) << c.caso;
    }
}

// Goes through a whole addition, from the keyboard order of the empty card to the joined row of
// teacher and post.
TEST_F(FichaDePrueba, AltaDeDocenteConCargoYTecladoDeLaFicha)
{
    dialogos.answer();  // saved
    bool avisado = false;
    // This registers the steps; they run once agregarDocente has the window open, so the variables
    // they capture must outlive that call.
    dialogos.driveModal([&](QDialog& d) {
        comprobarTeclado(d, "MSKED_DOCUMENTO");
        // The signal hands over a bool by reference, and the test keeps the value it carried, not
        // just the fact that it was emitted. The dialog is the context object, so the connection
        // ends with it.
        QObject::connect(static_cast<F_DOCENTE_CARGOS*>(&d), &F_DOCENTE_CARGOS::DocenteNuevo, &d,
                [&](bool& nuevo) { avisado = nuevo; });
        llenarAlta(d, "20555555");
        clickButton(d, "cmdGuardarAlta");
        return 0;
    });
    pofa.agregarDocente(false);
    EXPECT_EQ(dialogos.texts(), QStringList{"Datos personales y cargo agregados con éxito"});
    EXPECT_TRUE(avisado);
    // Traces the typed values to their columns: 15/05/1980 becomes 19800515, 12,50 becomes 1250,
    // and the first position of the regime, the appointment and the third of the type become D, T
    // and H.
    EXPECT_EQ(filas("SELECT P.APELLIDO, P.FNACIM, C.SECUENCIA, C.REG_ESTAT, C.REVISTA, C.CB_RAMA, C.CB_CARGO, "
                    "C.CB_HORAS, C.CB_CHM, C.CB_TURNO, C.CI_CARGO, C.CB_CLAVE FROM PersonalPofa P JOIN CargosPofa C "
                    "ON C.Id_Docente = P.Id_Docente"),
              QStringList{"PEREZ PAULA/19800515/001/D/T/P/MG/1250/H/M/MG/1001PP0001"});
}

// Regime A swaps the list of base posts for the category box. Choosing the type by hours then
// brings a warning and puts the list back on CARGO instead of waiting for the save to refuse it.
TEST_F(FichaDePrueba, UnAdministrativoNoEsPorHoras)
{
    dialogos.answer();  // the warning
    dialogos.driveModal([&](QDialog& d) {
        elegir(d, "cbo_reg_estat", 1);
        // isVisibleTo asks whether the control would show within the dialog, so the answer does
        // not depend on the dialog being on screen at that moment.
        EXPECT_FALSE(findByName<QComboBox>(d, "DBC_Cargo_Base").isVisibleTo(&d));
        EXPECT_TRUE(findByName<QLineEdit>(d, "TXT_Categoria").isVisibleTo(&d));
        elegir(d, "cbo_CHM", 2);
        EXPECT_EQ(findByName<QComboBox>(d, "cbo_CHM").currentText(), "CARGO");
        return 0;
    });
    pofa.agregarDocente(false);
    // Stops the test here if the count is wrong, since the lines below read the first box.
    ASSERT_EQ(dialogos.boxes().size(), 1);
    EXPECT_EQ(dialogos.boxes().at(0).text, "Para estatuto administrativo sólo puede indicar cargo");
    EXPECT_EQ(dialogos.boxes().at(0).icon, ui::MessageIcon::Warning);
}

TEST_F(FichaDePrueba, UnDocumentoCargadoSoloAgregaUnCargo)
{
    const qint32 id = docente("20555555", "PEREZ PAULA");
    cargo(id, "001");
    dialogos.answer(ui::MessageResult::Yes);  // add a post
    dialogos.answer();                        // saved
    dialogos.driveModal([&](QDialog& d) {
        // Setting the document raises the question, which takes the Yes queued above. The fields
        // are then filled by program, which works on a disabled box too, so the next line has to
        // check the lock explicitly.
        llenarAlta(d, "20555555");
        EXPECT_FALSE(findByName<QLineEdit>(d, "TX_Apellido").isEnabled());
        // llenarAlta leaves 001, which this teacher already has; with it the save would be refused
        // as a duplicate.
        findByName<QLineEdit>(d, "TX_Secuencia").setText("002");
        clickButton(d, "cmdGuardarAlta");
        return 0;
    });
    pofa.agregarDocente(false);
    EXPECT_EQ(dialogos.boxes().at(0).text,
              "El documento ingresado ya existe en la base de datos.\n¿Desea agregar un cargo?");
    EXPECT_EQ(filas("SELECT count(*) FROM PersonalPofa"), QStringList{"1"});
    EXPECT_EQ(filas("SELECT Id_Docente, SECUENCIA FROM CargosPofa ORDER BY SECUENCIA"),
              (QStringList{QString("%1/001").arg(id), QString("%1/002").arg(id)}));
}

// Answering No does not open the way to a second teacher with the same document: the question
// returns at each save until the post is accepted as hers. Four answers are queued, in the order
// in which the boxes appear.
TEST_F(FichaDePrueba, UnDocumentoCargadoEsUnSoloDocenteAunqueSeRespondaNo)
{
    const qint32 id = docente("20555555", "PEREZ PAULA");
    cargo(id, "001");
    const QString pregunta = "El documento ingresado ya existe en la base de datos.\n¿Desea agregar un cargo?";
    dialogos.answer(ui::MessageResult::No);   // leaving the document
    dialogos.answer(ui::MessageResult::No);   // saving: still another teacher
    dialogos.answer(ui::MessageResult::Yes);  // saving again: the post is hers
    dialogos.answer();                        // saved
    dialogos.driveModal([&](QDialog& d) {
        teclear(d, "MSKED_DOCUMENTO", "20555555");
        EXPECT_EQ(dialogos.texts(), QStringList{pregunta});
        // This fires the handler of the document again with the same number. The question is not
        // repeated, as the two messages counted after the save show: one from leaving the box and
        // one from saving.
        llenarAlta(d, "20555555");
        teclear(d, "TX_Apellido", "PEREZ PAOLA");
        teclear(d, "TX_Secuencia", "002");
        clickButton(d, "cmdGuardarAlta");
        EXPECT_EQ(dialogos.texts(), (QStringList{pregunta, pregunta}));
        // After No, the focus returns to the document, the value that has to change if this really
        // is another person.
        EXPECT_EQ(QApplication::focusWidget(), &findByName<QLineEdit>(d, "MSKED_DOCUMENTO"));
        EXPECT_EQ(filas("SELECT count(*) FROM CargosPofa"), QStringList{"1"});
        clickButton(d, "cmdGuardarAlta");
        return 0;
    });
    pofa.agregarDocente(false);
    EXPECT_EQ(dialogos.texts(),
              (QStringList{pregunta, pregunta, pregunta, "Datos personales y cargo agregados con éxito"}));
    // The stored teacher wins over the card: neither the name PEREZ PAOLA nor the typed birth date
    // of 15 May replaces what was there.
    EXPECT_EQ(filas("SELECT Id_Docente, APELLIDO, FNACIM FROM PersonalPofa"),
              QStringList{QString("%1/PEREZ PAULA/19800115").arg(id)});
    EXPECT_EQ(filas("SELECT Id_Docente, SECUENCIA FROM CargosPofa ORDER BY SECUENCIA"),
              (QStringList{QString("%1/001").arg(id), QString("%1/002").arg(id)}));
}

TEST_F(FichaDePrueba, UnaFallaAlGuardarElCargoNoDejaAlDocente)
{
    // In SQLite, ABORT undoes the failing statement but not earlier ones of the same transaction.
    // A teacher inserted before the post would therefore remain unless the save itself takes the
    // row back.
    baseDatos().execute("CREATE TRIGGER falla BEFORE INSERT ON CargosPofa BEGIN SELECT RAISE(ABORT, 'sin lugar'); END");
    dialogos.answer(2, ui::MessageResult::Ok);
    dialogos.driveModal([&](QDialog& d) {
        llenarAlta(d, "20555555");
        clickButton(d, "cmdGuardarAlta");
        // The card stays open after the failure, so what was typed is still there for another try.
        EXPECT_TRUE(d.isVisible());
        return 0;
    });
    pofa.agregarDocente(false);
    ASSERT_EQ(dialogos.texts().size(), 2);
    EXPECT_EQ(dialogos.texts().at(0), "No se pudieron agregar los datos personales y cargo");
    EXPECT_TRUE(dialogos.texts().at(1).contains("sin lugar"));
    EXPECT_EQ(filas("SELECT count(*) FROM PersonalPofa"), QStringList{"0"});
    EXPECT_EQ(filas("SELECT count(*) FROM CargosPofa"), QStringList{"0"});
}

// Opens a stored post, checks that codes are shown as descriptions, and saves one change for each
// table. S reads SUPLENTE and MG reads MAESTRO DE GRADO.
TEST_F(FichaDePrueba, LaFichaCargaYModificaUnCargo)
{
    const auto [id, idCargo] = docenteConCargoPorHoras();
    dialogos.answer();  // modified
    dialogos.driveModal([&](QDialog& d) {
        EXPECT_FALSE(findByName<QLineEdit>(d, "TX_Secuencia").isEnabled());
        // Stored as 0350; the card puts the comma back, and the 04,00 set below returns to the
        // table as 0400.
        EXPECT_EQ(findByName<QLineEdit>(d, "mskHoras").text(), "03,50");
        EXPECT_EQ(findByName<QComboBox>(d, "cbo_revista").currentText(), "SUPLENTE");
        EXPECT_EQ(findByName<QComboBox>(d, "DBC_Cargo_Base").currentText(), "MAESTRO DE GRADO");
        findByName<QLineEdit>(d, "TX_Apellido").setText("PEREZ PAULA ANDREA");
        findByName<QLineEdit>(d, "mskHoras").setText("04,00");
        clickButton(d, "cmdGuardar");
        return 0;
    });
    pofa.modificarDocente(id, idCargo);
    EXPECT_EQ(dialogos.texts(), QStringList{"Datos personales y cargo modificados con éxito"});
    EXPECT_EQ(filas("SELECT P.APELLIDO, C.CB_HORAS, C.REVISTA FROM PersonalPofa P JOIN CargosPofa C ON "
                    "C.Id_Docente = P.Id_Docente"),
              QStringList{"PEREZ PAULA ANDREA/0400/S"});
}

TEST_F(FichaDePrueba, UnCargoPorHorasCargaAnioCarreraYAsignatura)
{
    const qint32 id = docente("20555555", "PEREZ PAULA");
    const qint32 idCargo = cargo(id, "001");
    // A post whose lists depend on one another: the year decides the careers, and the year with
    // the career decides the areas. Loading has to fill them in that order, or BACH and LENG would
    // have no entry to select.
    baseDatos().execute("UPDATE CargosPofa SET REG_ESTAT = 'D', REVISTA = 'T', CB_RAMA = 'M', CB_CHM = 'H', "
                        "ANIO = 1, CARRERA = 'BACH', AREA = 'LENG' WHERE Id_Cargo = ?",
                        {idCargo});
    // Nothing is changed or saved in this card, so no answer is queued.
    dialogos.driveModal([&](QDialog& d) {
        EXPECT_EQ(findByName<QComboBox>(d, "cbo_año").currentText(), "1");
        for (const char* nombre : {"cbo_año", "DBC_Carrera", "DBC_AreaAsignatura"})
            EXPECT_TRUE(findByName<QComboBox>(d, nombre).isEnabled()) << nombre;
        EXPECT_EQ(findByName<QComboBox>(d, "DBC_Carrera").currentText(), "BACHILLER");
        EXPECT_EQ(findByName<QComboBox>(d, "DBC_AreaAsignatura").currentText(), "LENGUA Y LITERATURA");
        return 0;
    });
    pofa.modificarDocente(id, idCargo);
}

TEST_F(FichaDePrueba, DeUnCargoImportadoSoloCambiaLaFuncion)
{
    // The third argument marks the teacher as imported, as it does for the post in the next line.
    const qint32 id = docente("20555555", "PEREZ PAULA", true);
    const qint32 idCargo = cargo(id, "001", true);
    dialogos.answer(2, ui::MessageResult::Ok);
    dialogos.driveModal([&](QDialog& d) {
        EXPECT_FALSE(findByName<QWidget>(d, "TX_Apellido").isEnabled());
        EXPECT_FALSE(findByName<QWidget>(d, "TX_Secuencia").isEnabled());
        EXPECT_FALSE(findByName<QWidget>(d, "cmdGuardarCargo").isEnabled());
        // Even with everything else locked, the function is still required, so this first save
        // ends in a message and the second one succeeds.
        clickButton(d, "cmdGuardar");  // no function yet
        elegirCodigo(d, "DBC_Cargo_Interino", "MG");
        clickButton(d, "cmdGuardar");
        return 0;
    });
    pofa.modificarDocente(id, idCargo);
    EXPECT_EQ(dialogos.texts(), (QStringList{"Debe indicar la función que desempeña",
                                             "Datos personales y cargo modificados con éxito"}));
    // Just CI_CARGO takes the choice; the base post and the hours keep their stored values.
    EXPECT_EQ(filas("SELECT CI_CARGO, CB_CARGO, CB_HORAS FROM CargosPofa"), QStringList{"MG/MG/0350"});
}

TEST_F(FichaDePrueba, LaFichaGuardadaSigueGuardandoYAlCerrarPreguntaPorLoNoGuardado)
{
    const auto [id, idCargo] = docenteConCargoPorHoras();
    baseDatos().execute("UPDATE PersonalPofa SET SEXO = 'X' WHERE Id_Docente = ?", {id});
    // Three plain answers, for the missing sex and the two saves; then Yes to saving on close, and
    // one more for the message of that save.
    dialogos.answer(3, ui::MessageResult::Ok);
    dialogos.answer(ui::MessageResult::Yes);
    dialogos.answer();
    dialogos.driveModal([&](QDialog& d) {
        // A code the list does not hold chooses nothing: the card asks for it instead of writing "M".
        EXPECT_EQ(findByName<QComboBox>(d, "cb_sexo").currentIndex(), -1);
        clickButton(d, "cmdGuardar");
        elegir(d, "cb_sexo", 0);
        clickButton(d, "cmdGuardar");
        EXPECT_TRUE(findByName<QWidget>(d, "cmdGuardar").isEnabled()) << "a later change can be saved";
        // Typed like a user, so that the card notices a change made after a successful save.
        teclear(d, "TX_Apellido", "PEREZ ANDREA");
        clickButton(d, "cmdGuardar");
        teclear(d, "TX_Apellido", "PEREZ PAULA ANDREA");
        // The name was changed after the last save, so closing asks first; Yes saves and then
        // closes the card.
        clickButton(d, "cmdCerrar");
        EXPECT_FALSE(d.isVisible());
        return 0;
    });
    pofa.modificarDocente(id, idCargo);
    EXPECT_EQ(dialogos.texts(), (QStringList{"Debe indicar el sexo del docente",
                                             "Datos personales y cargo modificados con éxito",
                                             "Datos personales y cargo modificados con éxito",
                                             kPreguntaGuardarAlCerrar,
                                             "Datos personales y cargo modificados con éxito"}));
    // The last name typed is in the table, which shows that the save made on closing wrote it. F
    // comes from position 0 of the list of sexes.
    EXPECT_EQ(filas("SELECT APELLIDO, SEXO FROM PersonalPofa"), QStringList{"PEREZ PAULA ANDREA/F"});
}
