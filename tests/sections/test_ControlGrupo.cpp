#include "FormularioDePrueba.h"

#include "core/ModuleMensajes.h"
#include "data/Mdb.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/SqlModels.h"
#include "sections/TextosSeccion.h"
#include "support/NombreCaso.h"
#include "support/WidgetDriver.h"

#include <QAbstractItemModel>
#include <QDialog>
#include <QItemSelectionModel>
#include <QTest>

// The steps every grouped-section form shares, once for each branch: a group built row by row,
// rows added to it and a member changed in modify mode.

namespace {

using Icono = ui::MessageIcon;

// The school also holds rows no window of the test writes: a single section, a section of another
// group and, under the name the tests give their group, a section of another school.
class EscuelaConOtrasFilas : public FormularioDePrueba {
protected:
    void agregarAjenas()
    {
        agregarSeccion({90, 0, 1, "AJENA"});
        agregarSeccion({91, 0, 2, "OTRO GRUPO", "M", "T", 77});
        agregarSeccion({92, 0, 1, "SOL", "M", "M", 5, 0, 1, "1001XX0099"});
    }
    // Those rows whole, every column.
    static QStringList ajenas()
    {
        return filasDe("SELECT * FROM SECCIONES WHERE ID_SECCION IN (90, 91, 92) ORDER BY ID_SECCION");
    }
};

// A row of the grid clicked, then Down on the grid: while the form adds, no row shows as chosen
// and the box of the row's own value still shows `mostrada`.
void comprobarGrillaSinEleccion(QDialog& v, const char* nombreGrilla, const char* lista, const QString& mostrada)
{
    auto& grilla = findByName<ui::DataGrid>(v, nombreGrilla);
    clicarEnFila(v, nombreGrilla, 0);
    v.activateWindow();
    grilla.setFocus(Qt::OtherFocusReason);
    pulsar(v, Qt::Key_Down);
    EXPECT_EQ(grilla.currentRow(), -1) << "no row shows as chosen";
    EXPECT_TRUE(grilla.selectionModel()->selectedRows().isEmpty());
    EXPECT_EQ(elegida(v, lista), mostrada) << "no row is loaded";
}

struct Rama {
    const char* nombre;
    ClaseEstablecimiento clase;
    const char* clave;
    // Chooses what the group's rows share (a group type, shift, place), names it and chooses the
    // first row's year, in the order the form's rules allow.
    void (*llenar)(QDialog& v, const QString& nombre, const QString& fila);
    const char* listaFila;
    const char* listaFilaModificar;
    QStringList filas;  // three rows' entries, their codes
    QStringList codigos;
    const char* columnaFila;
    const char* grilla;
    const char* nuevaFilaM;
    const char* guardarFilaM;
    const char* finM;
    const char* guardarM;
    bool grillaCarga;  // a move in the grid shows its row in the boxes (adult EGB only takes its record)
};

void PrintTo(const Rama& r, std::ostream* os) { *os << r.nombre; }

void llenarInicial(QDialog& v, const QString& nombre, const QString& fila)
{
    elegir(v, "DBCTipoSeccion", "INTEGRADA");
    elegir(v, "dbcAnio", fila);
    elegir(v, "dbcTurno", "MAÑANA");
    escribir(v, "tx_nombre", nombre);
}

void llenarCEC(QDialog& v, const QString& nombre, const QString& fila)
{
    elegir(v, "DBCGrupo", "C.E.C. - GRUPOS POR EDAD");
    elegir(v, "DBCTipoSeccion", "INTEGRADA");
    elegir(v, "DBCCiclo", fila);
    elegir(v, "dbcTurno", "TARDE");
    elegir(v, "DBCLugar", "SEDE");
    escribir(v, "tx_nombre", nombre);
}

void llenarAE(QDialog& v, const QString& nombre, const QString& fila)
{
    elegir(v, "DBCNivel", baseDatos().scalar("SELECT DESCRIP FROM COD_NIVEL WHERE CODIGO = 36").toString());
    elegir(v, "DBCTipoSeccion", "FUSIONADO");
    elegir(v, "DBCNivelCursado", fila);
    elegir(v, "dbcTurno", "MAÑANA");
    elegir(v, "DBCLugar", "SEDE");
    escribir(v, "tx_nombre", nombre);
}

// The year decides the places offered: it comes before the place.
void llenarEGB(QDialog& v, const QString& nombre, const QString& fila)
{
    elegir(v, "DBCTipoSeccion", "MÚLTIPLE");
    elegir(v, "DBCAnio", fila);
    elegir(v, "DBCTurnos", "MAÑANA");
    escribir(v, "tx_nombre", nombre);
    elegir(v, "DBCLugarClase", "SEDE");
}

void llenarEGBA(QDialog& v, const QString& nombre, const QString& fila)
{
    elegir(v, "DBCTipoSeccion", "AGRUPADA");
    elegir(v, "DBCAnio", fila);
    elegir(v, "DBCTurnos", "MAÑANA");
    escribir(v, "tx_nombre", nombre);
    elegir(v, "DBCLugarClase", "SEDE");
}

const Rama kRamas[] = {
    {"Inicial", ClaseEstablecimiento::Inicial, "1001JI0001", llenarInicial, "dbcAnio", "dbcAnio",
     {"SALA DE 3 AÑOS", "SALA DE 4 AÑOS", "SALA DE 5 AÑOS"}, {"3", "4", "5"}, "CT_ANO_ES", "DBG_SeccionMultiple",
     "btn_NuevoM", "btn_guardarAnioM", "btn_FinM", "btn_guardarM", true},
    {"CEC", ClaseEstablecimiento::CEC, "1001SC0006", llenarCEC, "DBCCiclo", "DBCCiclo",
     {"3 AÑOS", "4 AÑOS", "5 AÑOS"}, {"3", "4", "5"}, "CT_ANO_ES", "DBG_ANIOS_MULT", "btn_NuevoM", "btn_GuardarAnioM", "btn_FinM",
     "btn_GuardarM", true},
    {"AE", ClaseEstablecimiento::AE, "1001AE0008", llenarAE, "DBCNivelCursado", "DBCNivelCursado",
     {"NIVEL I (4 A 6 AÑOS)", "NIVEL II (6 A 8 AÑOS)", "NIVEL III (8 A 10 AÑOS)"}, {"10", "11", "12"}, "CODCICLO",
     "DBG_seccionmultiple", "btn_nuevoM", "btn_guardarAnioM", "btn_finM", "btn_guardarM", true},
    {"EGB", ClaseEstablecimiento::EGB, "1001PP0005", llenarEGB, "DBCAnio", "dbcAnioM",
     {"1º AÑO", "2º AÑO", "3º AÑO"}, {"1", "2", "3"}, "CT_ANO_ES", "DBG_SeccionMultiple", "btn_NuevoM", "btn_guardarAnioM",
     "btn_FinM", "btn_guardarM", true},
    {"EGBA", ClaseEstablecimiento::EGBA, "1001DA0004", llenarEGBA, "DBCAnio", "DBCAnio",
     {"PRIMER CICLO", "SEGUNDO CICLO", "TERCER CICLO"}, {"1", "2", "3"}, "CT_ANO_ES", "DBG_SeccionMultiple",
     "btn_NuevoM", "btn_guardarAnioM", "btn_FinM", "btn_guardarM", false},
};

// The rows ("row code:name:group") are the first two codes, named SOL, under one group.
void esperarDosFilasSol(const QStringList& filasGrupo, const QStringList& codigos)
{
    ASSERT_EQ(filasGrupo.size(), 2);
    const QString idGrupo = filasGrupo[0].section(':', 2);
    EXPECT_NE(idGrupo, "0");
    EXPECT_EQ(filasGrupo, (QStringList{codigos[0] + ":SOL:" + idGrupo, codigos[1] + ":SOL:" + idGrupo}));
}

class ControlDeGrupo : public EscuelaConOtrasFilas, public ::testing::WithParamInterface<Rama> {
protected:
    void SetUp() override { iniciar(GetParam().clase, GetParam().clave); }

    // The rows as "row code:name:group".
    QStringList grupo() const
    {
        return filas(QStringLiteral("%1, CT_SECCION, ID_MULTIPLE").arg(QString::fromLatin1(GetParam().columnaFila)));
    }
    // The icons of the boxes shown, from the `desde`th on.
    QList<Icono> iconos(int desde = 0) const
    {
        QList<Icono> lista;
        for (const auto& caja : dialogos.boxes().mid(desde))
            lista << caja.icon;
        return lista;
    }
};

}  // namespace

TEST_P(ControlDeGrupo, AGroupIsBuiltRowByRowAndItsNameIsTakenOnlyOnce)
{
    const Rama& r = GetParam();
    dialogos.answer(4, ui::MessageResult::Ok);
    dialogos.answer(ui::MessageResult::Yes);
    dialogos.answer();
    abrirAgregar([&](QDialog& v) {
        r.llenar(v, "SOL", r.filas[0]);
        clickButton(v, "BTN_GUARDAR_ANIO");
        EXPECT_FALSE(habilitado(v, "BTN_CERRAR")) << "a started group is finished with Fin carga";
        elegir(v, r.listaFila, r.filas[0]);
        clickButton(v, "BTN_GUARDAR_ANIO");
        elegir(v, r.listaFila, r.filas[1]);
        clickButton(v, "BTN_GUARDAR_ANIO");
        clickButton(v, "BTN_Fin_multiple");
        EXPECT_TRUE(habilitado(v, "BTN_CERRAR"));
        // Another group of the same name, type and shift is refused at its first row.
        r.llenar(v, "SOL", r.filas[2]);
        clickButton(v, "BTN_GUARDAR_ANIO");
    });
    EXPECT_EQ(iconos(), (QList<Icono>{Icono::Information, Icono::Information, Icono::Critical, Icono::Information,
                                      Icono::Question, Icono::Critical}));
    esperarDosFilasSol(grupo(), r.codigos);
}

TEST_P(ControlDeGrupo, InModifyModeRowsAreAddedAndTheMemberChosenInTheGridIsTheOneChanged)
{
    const Rama& r = GetParam();
    dialogos.answer(3, ui::MessageResult::Ok);
    dialogos.answer(ui::MessageResult::Yes);
    abrirAgregar([&](QDialog& v) {
        r.llenar(v, "SOL", r.filas[0]);
        clickButton(v, "BTN_GUARDAR_ANIO");
        elegir(v, r.listaFila, r.filas[1]);
        clickButton(v, "BTN_GUARDAR_ANIO");
        clickButton(v, "BTN_Fin_multiple");
    });
    const qint32 primera = filas("ID_SECCION").first().toInt();
    const QString idGrupo = grupo().first().section(':', 2);
    const int antes = dialogos.boxes().size();

    dialogos.answer(ui::MessageResult::Ok);
    dialogos.answer(ui::MessageResult::Yes);
    dialogos.answer(2, ui::MessageResult::Ok);
    abrirModificar(primera, [&](QDialog& v) {
        EXPECT_EQ(elegida(v, r.listaFilaModificar), r.filas[0]);
        clickButton(v, r.nuevaFilaM);
        EXPECT_FALSE(habilitado(v, "BTN_CERRAR"));
        elegir(v, r.listaFilaModificar, r.filas[2]);
        clickButton(v, r.guardarFilaM);
        clickButton(v, r.finM);
        EXPECT_TRUE(habilitado(v, "BTN_CERRAR"));
        clicarFila(v, r.grilla, 1);
        if (r.grillaCarga) {
            EXPECT_EQ(elegida(v, r.listaFilaModificar), r.filas[1]) << "the grid's row is loaded";
        }
        // Moved to a year its group holds: refused, and the form shows the grid's row as stored.
        elegir(v, r.listaFilaModificar, r.filas[0]);
        clickButton(v, r.guardarM);
        auto& grilla = findByName<ui::DataGrid>(v, r.grilla);
        EXPECT_EQ(elegida(v, r.listaFilaModificar),
                  grilla.queryModel()->value(grilla.currentRow(), QStringLiteral("Anio")).toString());
        escribir(v, "tx_nombre", "LUNA");
        clickButton(v, r.guardarM);
    });
    EXPECT_EQ(iconos(antes), (QList<Icono>{Icono::Information, Icono::Question, Icono::Critical, Icono::Information}));
    EXPECT_EQ(dialogos.texts().last(), kModificacionesRealizadas);
    EXPECT_EQ(grupo(), (QStringList{r.codigos[0] + ":LUNA:" + idGrupo, r.codigos[1] + ":LUNA:" + idGrupo,
                                    r.codigos[2] + ":LUNA:" + idGrupo}));
}

// A first row whose write fails leaves the next try a first row: the notice again and a group id.
TEST_P(ControlDeGrupo, AFailedFirstRowIsStillTheFirst)
{
    const Rama& r = GetParam();
    baseDatos().execute("CREATE TEMP TRIGGER sin_secciones BEFORE INSERT ON SECCIONES "
                        "BEGIN SELECT RAISE(ABORT, 'sin lugar'); END");
    dialogos.answer(4, ui::MessageResult::Ok);
    abrirAgregar([&](QDialog& v) {
        r.llenar(v, "SOL", r.filas[0]);
        clickButton(v, "BTN_GUARDAR_ANIO");
        baseDatos().execute("DROP TRIGGER sin_secciones");
        clickButton(v, "BTN_GUARDAR_ANIO");
    });
    const QStringList textos = dialogos.texts();
    ASSERT_EQ(textos.size(), 4);
    EXPECT_EQ(textos[2], textos[0]) << "the first row's notice again";
    EXPECT_EQ(iconos(), (QList<Icono>{Icono::Information, Icono::Critical, Icono::Information, Icono::Information}));
    const QStringList filasGrupo = grupo();
    ASSERT_EQ(filasGrupo.size(), 1);
    EXPECT_NE(filasGrupo[0].section(':', 2), "0");
}

// While a group is added every save adds a row: the grid lists the rows stored, but a click or a
// key on it chooses none and loads none, and the save adds the row the boxes show.
TEST_P(ControlDeGrupo, WhileAddingTheGridTakesNoChoiceAndTheSaveAddsTheRowShown)
{
    const Rama& r = GetParam();
    agregarAjenas();
    const QStringList antes = ajenas();
    dialogos.answer(4, ui::MessageResult::Ok);
    abrirAgregar([&](QDialog& v) {
        r.llenar(v, "SOL", r.filas[0]);
        clickButton(v, "BTN_GUARDAR_ANIO");
        elegir(v, r.listaFila, r.filas[1]);
        clickButton(v, "BTN_GUARDAR_ANIO");
        auto& grilla = findByName<ui::DataGrid>(v, r.grilla);
        ASSERT_EQ(grilla.model()->rowCount(), 2);
        elegir(v, r.listaFila, r.filas[2]);
        comprobarGrillaSinEleccion(v, r.grilla, r.listaFila, r.filas[2]);
        clickButton(v, "BTN_GUARDAR_ANIO");
        EXPECT_EQ(grilla.model()->rowCount(), 3);
        EXPECT_EQ(grilla.currentRow(), -1);
    });
    EXPECT_EQ(ajenas(), antes);
    const QStringList filasGrupo = grupo().mid(2);
    ASSERT_EQ(filasGrupo.size(), 3);
    const QString idGrupo = filasGrupo[0].section(':', 2);
    EXPECT_NE(idGrupo, "0");
    EXPECT_EQ(filasGrupo, (QStringList{r.codigos[0] + ":SOL:" + idGrupo, r.codigos[1] + ":SOL:" + idGrupo,
                                       r.codigos[2] + ":SOL:" + idGrupo}));
}

INSTANTIATE_TEST_SUITE_P(Ramas, ControlDeGrupo, ::testing::ValuesIn(kRamas), PorNombre());

// The branches whose group frame has one "Guardar" that adds or rewrites a row, a "Nueva" that
// starts a further row and a "Finalizar".

namespace {

struct RamaMarco {
    const char* nombre;
    ClaseEstablecimiento clase;
    const char* clave;
    // Everything the group's rows share, named, and the first row.
    void (*llenar)(QDialog& v, const QString& nombre, const QString& fila);
    // The row's own values, after "Nueva".
    void (*elegirFila)(QDialog& v, const QString& fila);
    QStringList filas;
    QStringList codigos;  // CT_ANO_ES of the rows
    const char* grilla;
    const char* guardar;
    const char* nueva;
    const char* finalizar;
    const char* caja;  // the group's name
    const char* agregada;
    const char* modificada;
    const char* preguntaRenombre;
    const char* noEncontrada;
    const char* listaFila;  // the row's own year
    const char* turno;
};

void PrintTo(const RamaMarco& r, std::ostream* os) { *os << r.nombre; }

const QString kNivelSecundario = "EDUCACIÓN SECUNDARIA BÁSICA (EGB 3)";

void elegirAnioSecundaria(QDialog& v, const QString& fila)
{
    elegir(v, "CbAnio", fila);
}

// A fused division of the basic secondary level: each row its own study year.
void llenarPolimodal(QDialog& v, const QString& nombre, const QString& fila)
{
    elegir(v, "CbNivel", kNivelSecundario);
    clickButton(v, "ChkFusionada");
    elegir(v, "CbModalidad", "EDUCACIÓN SECUNDARIA BÁSICA");
    elegir(v, "CbAnio", fila);
    elegir(v, "DBCTurno", "MAÑANA");
    escribir(v, "TxtNombreSeccion", nombre);
    elegir(v, "CbLugardeClases", "SEDE");
}

void elegirAnioEspecial(QDialog& v, const QString& fila)
{
    elegir(v, "DBCbCiclo", "PRIMER CICLO");
    elegir(v, "DBCbAnio", fila);
    elegir(v, "DBCbDiscapacidad", "DISCAPACIDAD INTELECTUAL MODERADA");
    elegir(v, "DBCbTipoAtencion", "ATENCIÓN EN SEDE");
}

void llenarEspecial(QDialog& v, const QString& nombre, const QString& fila)
{
    elegir(v, "DBCbTipoSeccion", "AGRUPADA");
    elegir(v, "DBCbArea", "PEDAGÓGICA");
    elegir(v, "DBCbNivel", "PRIMARIA");
    elegirAnioEspecial(v, fila);
    elegir(v, "DBCbTurno", "MAÑANA");
    escribir(v, "TxtNombre", nombre);
    elegir(v, "DBCbLugarDictado", "SEDE");
}

const RamaMarco kRamasMarco[] = {
    {"Polimodal", ClaseEstablecimiento::Polimodal, "1001MM0001", llenarPolimodal, elegirAnioSecundaria,
     {"7º AÑO (1º E.S.B.)", "8º AÑO (2º E.S.B.)", "9º AÑO (3º E.S.B.)"}, {"7", "8", "9"}, "DbgFusionada",
     "BtnGuardarModificarFusionada", "BtnNuevaFusionada", "BtnFinalizarCargaFisionada", "TxtNombreSeccion",
     kOperacionRealizada, kModificacionRealizada,
     "Se ha cambiado el nombre de la División. Este cambio afectará a las demás subdivisiones de la misma "
     "División. ¿Proceder?",
     "No se encontró la División en la tabla SECCIONES", "CbAnio", "DBCTurno"},
    {"Especial", ClaseEstablecimiento::Especial, "1001EE0001", llenarEspecial, elegirAnioEspecial,
     {"1º AÑO", "2º AÑO", "3º AÑO"}, {"1", "2", "3"}, "DbgSecciones", "BtnAgrupadaGuardar", "BtnAgrupadaNueva",
     "BtnAgrupadaFinalizar", "TxtNombre", "Grupo/Sección agrupado agregado con éxito.",
     "Grupo/Sección agrupado modificado con éxito.",
     "Se ha cambiado el nombre de Grupo/Sección. Este cambio afectará a las demás subdivisiones de la misma "
     "Grupo/Sección. ¿Proceder?",
     "No se encontró el Grupo/Sección en la tabla SECCIONES", "DBCbAnio", "DBCbTurno"},
};

class ControlDeMarco : public EscuelaConOtrasFilas, public ::testing::WithParamInterface<RamaMarco> {
protected:
    void SetUp() override { iniciar(GetParam().clase, GetParam().clave); }

    // The rows as "study year:name:group".
    QStringList grupo() const { return filas(QStringLiteral("CT_ANO_ES, CT_SECCION, ID_MULTIPLE")); }

    // A group of the first two rows, built and finished in an adding opening.
    void crearGrupo()
    {
        const RamaMarco& r = GetParam();
        dialogos.answer(2, ui::MessageResult::Ok);
        dialogos.answer(ui::MessageResult::Yes);
        abrirAgregar([&](QDialog& v) {
            r.llenar(v, "SOL", r.filas[0]);
            clickButton(v, r.guardar);
            r.elegirFila(v, r.filas[1]);
            clickButton(v, r.guardar);
            clickButton(v, r.finalizar);
        });
        ASSERT_EQ(dialogos.boxes().size(), 3);
    }
};

}  // namespace

TEST_P(ControlDeMarco, AGroupIsBuiltRowByRowAndTheRowJustAddedIsNotAddedAgain)
{
    const RamaMarco& r = GetParam();
    dialogos.answer(3, ui::MessageResult::Ok);
    dialogos.answer(ui::MessageResult::Yes);
    abrirAgregar([&](QDialog& v) {
        r.llenar(v, "SOL", r.filas[0]);
        clickButton(v, r.guardar);
        clickButton(v, r.guardar);
        r.elegirFila(v, r.filas[1]);
        clickButton(v, r.guardar);
        EXPECT_EQ(findByName<ui::DataGrid>(v, r.grilla).model()->rowCount(), 2);
        clickButton(v, r.finalizar);
        EXPECT_EQ(texto(v, r.caja), "") << "a finished group leaves an empty form";
    });
    const QStringList textos = dialogos.texts();
    ASSERT_EQ(textos.size(), 4);
    EXPECT_EQ(textos.mid(0, 3), (QStringList{r.agregada, textoSeccion(kSeccionYaExiste), r.agregada}));
    esperarDosFilasSol(grupo(), r.codigos);
}

// The row clicked in the grid is the one a save rewrites and the duplicate test leaves out; a
// row started with "Nueva" stays a new row after a refused save; a new name goes to every row.
TEST_P(ControlDeMarco, InModifyModeTheRowClickedIsSavedAndNewAddsARow)
{
    const RamaMarco& r = GetParam();
    crearGrupo();
    const QStringList ids = filas("ID_SECCION");
    const QString idGrupo = grupo().first().section(':', 2);
    dialogos.answer(2, ui::MessageResult::Ok);
    dialogos.answer(ui::MessageResult::Yes);
    dialogos.answer(ui::MessageResult::Ok);
    abrirModificar(ids[0].toInt(), [&](QDialog& v) {
        EXPECT_EQ(findByName<ui::DataGrid>(v, r.grilla).model()->rowCount(), 2);
        clicarFila(v, r.grilla, 1);
        clickButton(v, r.guardar);  // unchanged: not a duplicate of itself
        clickButton(v, r.nueva);
        r.elegirFila(v, r.filas[0]);
        clickButton(v, r.guardar);  // the group holds that row already
        r.elegirFila(v, r.filas[2]);
        escribir(v, r.caja, "LUNA");
        clickButton(v, r.guardar);
    });
    EXPECT_EQ(dialogos.texts().mid(3),
              (QStringList{r.modificada, textoSeccion(kSeccionYaExiste), r.preguntaRenombre, r.agregada}));
    EXPECT_EQ(grupo(), (QStringList{r.codigos[0] + ":LUNA:" + idGrupo, r.codigos[1] + ":LUNA:" + idGrupo,
                                    r.codigos[2] + ":LUNA:" + idGrupo}));
}

// After "Nueva" no row shows as chosen; a row chosen then, with the mouse or the keys, is loaded
// and is the one the save writes: nothing is added.
TEST_P(ControlDeMarco, ARowChosenAfterNewIsLoadedAndIsTheOneSaved)
{
    const RamaMarco& r = GetParam();
    crearGrupo();
    const QStringList antes = grupo();
    dialogos.answer(2, ui::MessageResult::Ok);
    abrirModificar(filas("ID_SECCION").first().toInt(), [&](QDialog& v) {
        auto& grilla = findByName<ui::DataGrid>(v, r.grilla);
        clickButton(v, r.nueva);
        EXPECT_EQ(grilla.currentRow(), -1);
        r.elegirFila(v, r.filas[2]);
        clicarFila(v, r.grilla, 1);
        EXPECT_EQ(elegida(v, r.listaFila), r.filas[1]) << "the row clicked is loaded";
        clickButton(v, r.guardar);

        clickButton(v, r.nueva);
        r.elegirFila(v, r.filas[2]);
        v.activateWindow();
        grilla.setFocus(Qt::OtherFocusReason);
        pulsar(v, Qt::Key_Down);
        ASSERT_EQ(grilla.currentRow(), 0);
        EXPECT_EQ(elegida(v, r.listaFila), r.filas[0]) << "the row reached with the keys is loaded";
        clickButton(v, r.guardar);
    });
    EXPECT_EQ(dialogos.texts().mid(3), (QStringList{r.modificada, r.modificada}));
    EXPECT_EQ(grupo(), antes);
}

// The new name and the row's own change are written together or not at all.
TEST_P(ControlDeMarco, ARenameFailingWithItsRowWritesNothingAndSaysNoSuccess)
{
    const RamaMarco& r = GetParam();
    crearGrupo();
    const QStringList antes = grupo();
    baseDatos().execute("CREATE TEMP TRIGGER sin_cambio BEFORE UPDATE OF CT_ANO_ES ON SECCIONES "
                        "WHEN NEW.CT_ANO_ES <> OLD.CT_ANO_ES BEGIN SELECT RAISE(ABORT, 'sin lugar'); END");
    dialogos.answer(ui::MessageResult::Yes);
    dialogos.answer(ui::MessageResult::Ok);
    abrirModificar(filas("ID_SECCION").last().toInt(), [&](QDialog& v) {
        r.elegirFila(v, r.filas[2]);
        escribir(v, r.caja, "LUNA");
        clickButton(v, r.guardar);
    });
    const auto cajas = dialogos.boxes().mid(3);
    ASSERT_EQ(cajas.size(), 2);
    EXPECT_EQ(cajas[0].text, r.preguntaRenombre);
    EXPECT_EQ(cajas[1].icon, Icono::Critical);
    EXPECT_EQ(grupo(), antes);
}

// The row shown was removed meanwhile: the save says so, and nothing says success.
TEST_P(ControlDeMarco, SavingARowThatIsGoneSaysSoAndNoSuccess)
{
    const RamaMarco& r = GetParam();
    crearGrupo();
    const QStringList ids = filas("ID_SECCION");
    dialogos.answer(ui::MessageResult::Ok);
    abrirModificar(ids[0].toInt(), [&](QDialog& v) {
        baseDatos().execute("DELETE FROM SECCIONES WHERE ID_SECCION = ?", {ids[0].toInt()});
        clickButton(v, r.guardar);
    });
    const auto cajas = dialogos.boxes().mid(3);
    ASSERT_EQ(cajas.size(), 1);
    EXPECT_EQ(cajas[0].icon, Icono::Critical);
    EXPECT_EQ(cajas[0].text, r.noEncontrada);
}

// While a group is added every save adds a row: a row clicked or reached with the keys, after
// "Nueva" too, is neither chosen nor loaded, and the save adds the row the boxes show.
TEST_P(ControlDeMarco, WhileAddingTheGridTakesNoChoiceAndTheSaveAddsTheRowShown)
{
    const RamaMarco& r = GetParam();
    agregarAjenas();
    const QStringList antes = ajenas();
    dialogos.answer(3, ui::MessageResult::Ok);
    abrirAgregar([&](QDialog& v) {
        r.llenar(v, "SOL", r.filas[0]);
        clickButton(v, r.guardar);
        for (int fila = 1; fila < 3; ++fila) {
            if (visible(v, r.nueva))
                clickButton(v, r.nueva);
            r.elegirFila(v, r.filas[fila]);
            if (fila == 1)
                clickButton(v, r.guardar);
        }
        ASSERT_EQ(findByName<ui::DataGrid>(v, r.grilla).model()->rowCount(), 2);
        comprobarGrillaSinEleccion(v, r.grilla, r.listaFila, r.filas[2]);
        elegir(v, r.turno, "TARDE");
        clickButton(v, r.guardar);
    });
    EXPECT_EQ(dialogos.texts(), (QStringList{r.agregada, r.agregada, r.agregada}));
    EXPECT_EQ(ajenas(), antes);
    const QStringList filasGrupo = filas("CT_ANO_ES, CT_TURNO, CT_SECCION, ID_MULTIPLE").mid(2);
    ASSERT_EQ(filasGrupo.size(), 3);
    const QString idGrupo = filasGrupo[0].section(':', 3);
    EXPECT_EQ(filasGrupo, (QStringList{r.codigos[0] + ":M:SOL:" + idGrupo, r.codigos[1] + ":M:SOL:" + idGrupo,
                                       r.codigos[2] + ":T:SOL:" + idGrupo}));
}

// A row added after "Nueva" stays chosen in the grid and shown in the form: the next save rewrites
// that row and no other.
TEST_P(ControlDeMarco, TheRowAddedAfterNewStaysChosenAndTheNextSaveRewritesIt)
{
    const RamaMarco& r = GetParam();
    agregarAjenas();
    const QStringList antes = ajenas();
    crearGrupo();
    const QStringList grupoCreado = grupo();
    const qint32 primera = filas("ID_SECCION").at(2).toInt();
    // The rows a save rewrites as rows (a group's shared values go to every row apart).
    baseDatos().execute("CREATE TEMP TABLE reescritas (id INTEGER)");
    baseDatos().execute("CREATE TEMP TRIGGER reescritura AFTER UPDATE OF CT_ANO_ES ON SECCIONES "
                        "BEGIN INSERT INTO reescritas VALUES (NEW.ID_SECCION); END");
    qint32 agregada = 0;
    dialogos.answer(2, ui::MessageResult::Ok);
    abrirModificar(primera, [&](QDialog& v) {
        clickButton(v, r.nueva);
        r.elegirFila(v, r.filas[2]);
        clickButton(v, r.guardar);
        agregada = retornarMayorId("ID_SECCION", "SECCIONES");
        auto& grilla = findByName<ui::DataGrid>(v, r.grilla);
        ASSERT_EQ(grilla.model()->rowCount(), 3);
        ASSERT_GE(grilla.currentRow(), 0);
        EXPECT_EQ(grilla.queryModel()->value(grilla.currentRow(), QStringLiteral("ID_SECCION")).toInt(), agregada);
        EXPECT_EQ(grilla.selectionModel()->selectedRows().size(), 1);
        EXPECT_EQ(elegida(v, r.listaFila), r.filas[2]);
        baseDatos().execute("DELETE FROM reescritas");
        clickButton(v, r.guardar);
    });
    EXPECT_EQ(dialogos.texts().mid(3), (QStringList{r.agregada, r.modificada}));
    EXPECT_EQ(baseDatos().scalar("SELECT group_concat(id) FROM reescritas").toString(), QString::number(agregada));
    EXPECT_EQ(ajenas(), antes);
    const QString idGrupo = grupoCreado.last().section(':', 2);
    EXPECT_EQ(grupo(), grupoCreado + QStringList{r.codigos[2] + ":SOL:" + idGrupo});
}

INSTANTIATE_TEST_SUITE_P(Ramas, ControlDeMarco, ::testing::ValuesIn(kRamasMarco), PorNombre());
