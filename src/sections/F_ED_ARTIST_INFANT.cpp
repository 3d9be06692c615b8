/*
 * Runs the dialog that adds or modifies a section, either single or fused, where a fused group has
 * a type code starting with M and several rows under one group id. The form supplies the checks,
 * the duplicate searches and the writes, while control_ is given the buttons and holds the loaded
 * section, its group and whether it is modifying. The lists depend on each other from the top
 * down: the level fills type, course level, shift and place, and the area fills the disciplines,
 * so a stored value can be selected only after the list above it has been handled. Sections are
 * written through the current establishment, but a new discipline is stored as soon as the user
 * accepts it, even if the section is never saved.
 */
#include "sections/F_ED_ARTIST_INFANT.h"

#include "core/AccionesVentana.h"
#include "core/Controles.h"
#include "core/General.h"
#include "core/LimiteColumna.h"
#include "core/ModuleMensajes.h"
#include "core/PaginasAyuda.h"
#include "core/VersionPrograma.h"
#include "data/Mdb.h"
#include "data/Mdb_Tolk.h"
#include "data/consultasSecciones.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/db/Database.h"
#include "platform/db/Value.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/KeyHooks.h"
#include "platform/ui/SqlModels.h"
#include "sections/ControlesSecciones.h"
#include "sections/FormularioSeccion.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// At this level a single group takes an optional workshop: an area and its discipline.
constexpr qint32 kNivelTalleres = 37;
// Used both as the length given to the name box and as its width. The place box differs: its
// length is 50 and its width 40.
constexpr int kLargoNombre = 25;
constexpr int kLargoLugar = 50;
const QString kAyuda = paginaAyuda(PaginaAyuda::FormularioSeccion);
// AGREGADA of a discipline the user adds: the mark the export of added terminalities looks for.
const QString kAgregadaPorUsuario = QStringLiteral("S");

// Each entry pairs a heading with the field of the group's query and a width. The second text has
// to match a field of sqlSeccionesGrupo(), so a heading may be reworded freely but a field name
// may not.
const QList<ColumnaGrupo> kColumnasGrupo = {{"id_seccion", "id_seccion", 1100},
                                            {"Nivel de cursado", "Anio", 2200},
                                            {"Turno", "Turno", 1500},
                                            {"Nombre", "Nombre", 1500}};

// The texts are matched to TextosGrupo by position alone. Two entries swapped by mistake would
// still compile and show the wrong message, and the %1 and %2 marks have to survive any rewording.
const TextosGrupo kTextos{
    kSeccionYaExiste,
    "El tipo de %1 que esta intentando agregar requiere de más de un nivel de cursado. El nombre y el turno "
    "permanecen fijos.",
    kOperacionRealizadaPunto,
    "El nivel de cursado que desea ingresar, ya existe en %2.",
    "Nivel de cursado, creado con éxito.",
    kAnioYaExiste,
    "El nivel de cursado que desea ingresar, ya existe en %2.",
    kPreguntaTerminarCarga,
    kPreguntaTerminarCarga,
    kPreguntaUltimoAnio,
};
// Also matched by position, to the members of ReglasGrupo.
constexpr ReglasGrupo kReglas{false, true, false};

// Runs `alSalir` each time the watched control loses the focus to another control (not to its
// own list or to a message box).
class SalidaFoco : public QObject {
public:
    // The watched control is also the parent, so the filter is destroyed with it and the caller
    // need not keep the pointer.
    SalidaFoco(QObject* vigilado, std::function<void()> alSalir) : QObject(vigilado), alSalir_(std::move(alSalir))
    {
        vigilado->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() == QEvent::FocusOut) {
            const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
            // Opening the list gives PopupFocusReason, and a message box taking over gives
            // ActiveWindowFocusReason. Enter in the discipline list opens a question while the
            // list still has the focus; without the second test that loss of focus would raise
            // another question over the first.
            if (motivo != Qt::PopupFocusReason && motivo != Qt::ActiveWindowFocusReason)
                alSalir_();
        }
        // The event is only observed. Returning true would keep the control from handling its own
        // loss of focus.
        return false;
    }

private:
    std::function<void()> alSalir_;
};

}  // namespace

// control_ receives the form before construir() has created a single widget, so it can work on the
// boxes only once the constructor's body has run.
F_ED_ARTIST_INFANT::F_ED_ARTIST_INFANT(QWidget* parent) : QDialog(parent), control_(*this, kReglas)
{
    setObjectName(QStringLiteral("F_ED_ARTIST_INFANT"));
    setWindowTitle(tituloPrograma());
    construir();
}

// Creates the widgets first, then the layouts, the tab order and the connections. The last two
// take the pointers by value, so a new widget has to be created above them.
void F_ED_ARTIST_INFANT::construir()
{
    L_TITULO = crearTitulo("L_TITULO", QStringLiteral("DAR DE ALTA EL GRUPO - ESTÉTICA INFANTIL"), this);
    titularConEncabezado(this, L_TITULO);
    auto* datos = new QWidget(this);
    auto* capaDatos = new QGridLayout(datos);
    capaDatos->setContentsMargins(0, 0, 0, 0);
    agregarDatosEscuela(*capaDatos, 0, TX_NOM_ESC, TX_ANIO_LECTIVO);

    DBCNivel = crearLista("DBCNivel", this);
    DBCTipoSeccion = crearLista("DBCTipoSeccion", this);
    DBCNivelCursado = crearLista("DBCNivelCursado", this);
    dbcTurno = crearLista("dbcTurno", this);
    DBCLugar = crearLista("DBCLugar", this);
    // This label has a member of its own because it is hidden and shown together with its box. The
    // rows that stay visible let the form layout make their label from a text.
    L_LUGAR_EXTEN = new QLabel(QStringLiteral("Lugar de extensión"), this);
    tx_articulaCon = crearTexto("tx_articulaCon", kLargoLugar, this);
    limitarAColumna(tx_articulaCon, "SECCIONES", "ARTIC_EXTEN");
    ajustarAncho(tx_articulaCon, 40);
    ui::installKeyFilter(tx_articulaCon, filtrarAlfanumerico);
    mostrar({L_LUGAR_EXTEN, tx_articulaCon}, false);
    L_AREA = new QLabel(QStringLiteral("Área"), this);
    DBCArea = crearLista("DBCArea", this);
    L_DISCIPLINA = new QLabel(QStringLiteral("Disciplina"), this);
    DBCDisciplina = crearLista("DBCDisciplina", this);
    DBCDisciplina->setEditable(true);
    // Without NoInsert, Enter would make Qt add the typed text as an item with no code behind it.
    // A new discipline enters the list only through ofrecerDisciplina(), which stores it first.
    DBCDisciplina->setInsertPolicy(QComboBox::NoInsert);
    mostrar({L_AREA, DBCArea, L_DISCIPLINA, DBCDisciplina}, false);
    tx_nombre = crearTexto("tx_nombre", kLargoNombre, this);
    limitarAColumna(tx_nombre, "SECCIONES", "CT_SECCION");
    ajustarAncho(tx_nombre, kLargoNombre);
    tx_nombre->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    ui::installKeyFilter(tx_nombre, filtrarAlfanumerico);

    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Nivel"), DBCNivel);
    campos->addRow(QStringLiteral("Tipo"), DBCTipoSeccion);
    campos->addRow(QStringLiteral("Nivel de cursado"), DBCNivelCursado);
    campos->addRow(QStringLiteral("Turno"), dbcTurno);
    campos->addRow(QStringLiteral("Lugar Dictado Clases"), DBCLugar);
    campos->addRow(L_LUGAR_EXTEN, tx_articulaCon);
    campos->addRow(L_AREA, DBCArea);
    campos->addRow(L_DISCIPLINA, DBCDisciplina);
    campos->addRow(QStringLiteral("Nombre"), tx_nombre);
    capaDatos->addLayout(campos, 1, 0, 1, 4);

    dt_seccionMultiple = new ui::SqlQueryModel(baseDatos(), this);
    const PanelGrupo grupo =
        crearPanelGrupo(this, dt_seccionMultiple, "DBG_seccionmultiple", QStringLiteral("Grupo Fusionado"));
    DBG_seccionmultiple = grupo.grilla;
    FRAME_MULTIPLE = grupo.marco;
    // "Nuevo" and "Guardar" as captions, with mnemonics of their own beside "&Nuevo" and "&Guardar".
    BTN_NUEVO_ANIO = crearBoton("BTN_NUEVO_ANIO", QStringLiteral("Nue&vo"), FRAME_MULTIPLE);
    BTN_GUARDAR_ANIO = crearBoton("BTN_GUARDAR_ANIO", QStringLiteral("Guar&dar"), FRAME_MULTIPLE);
    BTN_Fin_multiple = crearBoton("BTN_Fin_multiple", QStringLiteral("&Fin carga"), FRAME_MULTIPLE);
    // A second set of the same three actions, used while modifying. disenoModificar() hides the
    // first set and shows this one.
    btn_nuevoM = crearBoton("btn_nuevoM", QStringLiteral("Nue&vo"), FRAME_MULTIPLE);
    btn_guardarAnioM = crearBoton("btn_guardarAnioM", QStringLiteral("Guar&dar"), FRAME_MULTIPLE);
    btn_finM = crearBoton("btn_finM", QStringLiteral("&Fin carga"), FRAME_MULTIPLE);
    for (QPushButton* b : {BTN_NUEVO_ANIO, btn_nuevoM})
        b->setToolTip(QStringLiteral("Nuevo nivel de cursado"));
    for (QPushButton* b : {BTN_GUARDAR_ANIO, btn_guardarAnioM})
        b->setToolTip(QStringLiteral("Guardar nivel de cursado"));
    for (QPushButton* b : {BTN_Fin_multiple, btn_finM})
        b->setToolTip(QStringLiteral("Finalizar carga del grupo fusionado"));
    agregarBotonesGrupo(FRAME_MULTIPLE, {BTN_NUEVO_ANIO, BTN_GUARDAR_ANIO, BTN_Fin_multiple},
                        {btn_nuevoM, btn_guardarAnioM, btn_finM});

    BTN_Nueva = crearBoton("BTN_Nueva", QStringLiteral("&Nuevo"), this);
    BTN_Guardar = crearBoton("BTN_Guardar", QStringLiteral("&Guardar"), this);
    btn_guardarM = crearBoton("btn_guardarM", QStringLiteral("&Guardar"), this);
    btn_guardarM->setVisible(false);
    BTN_CERRAR = crearBoton("BTN_CERRAR", QStringLiteral("&Cerrar"), this);
    BTN_AYUDA = crearBotonAyuda(kAyuda, this);
    QWidget* botones = crearBotonera(this, {BTN_Nueva, BTN_Guardar, btn_guardarM}, BTN_CERRAR, BTN_AYUDA);

    auto* capa = new QVBoxLayout(this);
    capa->addWidget(L_TITULO);
    capa->addWidget(datos);
    // The stretch of 1 gives the spare height to the grid's panel, so the boxes above keep their
    // size when the window grows.
    capa->addWidget(grupo.panel, 1);
    capa->addWidget(botones);
    resize(840, 640);

    // Both sets of buttons are listed although only one is in use at a time, because Qt passes
    // over hidden and disabled widgets when tabbing.
    ordenarTab({DBCNivel, DBCTipoSeccion, DBCNivelCursado, dbcTurno, DBCLugar, tx_articulaCon, DBCArea, DBCDisciplina,
                tx_nombre, DBG_seccionmultiple, BTN_NUEVO_ANIO, BTN_GUARDAR_ANIO, BTN_Fin_multiple, btn_nuevoM,
                btn_guardarAnioM, btn_finM, BTN_Nueva, BTN_Guardar, btn_guardarM, BTN_CERRAR, BTN_AYUDA});

    const auto enlazarLista = [this](QComboBox* lista, void (F_ED_ARTIST_INFANT::*manejador)()) {
        // QComboBox::activated is sent when the user chooses, not when code calls
        // setCurrentIndex(). That is why the loading methods call the handler themselves after
        // selecting a value.
        connect(lista, &QComboBox::activated, this, [this, manejador] { ejecutarAccion([&] { (this->*manejador)(); }); });
    };
    enlazarLista(DBCNivel, &F_ED_ARTIST_INFANT::DBCNivel_Change);
    enlazarLista(DBCTipoSeccion, &F_ED_ARTIST_INFANT::DBCTipoSeccion_Change);
    enlazarLista(DBCLugar, &F_ED_ARTIST_INFANT::DBCLugar_Change);
    enlazarLista(DBCArea, &F_ED_ARTIST_INFANT::DBCArea_Change);
    // Enter in the discipline list offers to add a typed name; other keys are filtered. The
    // editable list keeps the focus and hands the keys to its line edit itself, so the hooks
    // watch the list.
    ui::installKeyFilter(DBCDisciplina, [this](int tecla) {
        // 13 is Enter. A discipline belongs to an area, so with no area chosen there is nothing to
        // store it under and the key goes through the usual filter.
        if (tecla == 13 && area() >= 0 && !DBCDisciplina->currentText().trimmed().isEmpty()) {
            ejecutarAccion([this] {
                ofrecerDisciplina(QStringLiteral("Está por agregar una disciplina para Taller optativo. ¿Proceder?"));
            });
            return 0;
        }
        return filtrarAlfanumerico(tecla);
    });
    // Here the question comes only if the text is not the chosen item. Choosing an item and
    // leaving gives disciplina() >= 0 and asks nothing; typing over it gives -1 and asks.
    new SalidaFoco(DBCDisciplina, [this] {
        if (area() >= 0 && disciplina() < 0 && !DBCDisciplina->currentText().trimmed().isEmpty())
            ejecutarAccion([this] {
                ofrecerDisciplina(
                    QStringLiteral("La disciplina que ingreso no existe para Taller optativo. ¿Desea grabarla?"));
            });
    });
    // Only the course level is emptied for a new row, because name, type, shift and place are
    // shared by the rows of a group.
    connect(BTN_NUEVO_ANIO, &QPushButton::clicked, this, [this] { DBCNivelCursado->setCurrentIndex(-1); });
    // The buttons, the grid and its model are told apart by their place in this list, so its order
    // has to stay in step with the type that enlazar() takes.
    control_.enlazar(this, {BTN_Guardar, BTN_Nueva, BTN_GUARDAR_ANIO, BTN_Fin_multiple, btn_nuevoM, btn_guardarAnioM,
                            btn_finM, btn_guardarM, BTN_CERRAR, DBG_seccionmultiple, dt_seccionMultiple});
    connect(BTN_CERRAR, &QPushButton::clicked, this, &F_ED_ARTIST_INFANT::reject);
}

void F_ED_ARTIST_INFANT::abrirAgregar()
{
    mostrarDatosEscuela(TX_NOM_ESC, TX_ANIO_LECTIVO);
    control_.nueva();
    prepararNuevo();
    DBCNivel->setFocus();
    ui::DialogService::instance().runModal(*this);
}

void F_ED_ARTIST_INFANT::abrirModificar(qint32 idSeccion)
{
    mostrarDatosEscuela(TX_NOM_ESC, TX_ANIO_LECTIVO);
    L_TITULO->setText(QStringLiteral("MODIFICAR EL GRUPO - ESTÉTICA INFANTIL"));
    control_.abrirModificar();
    disenoModificar();
    // The levels have to be in the list before cargarSeccion() looks for the stored one.
    // prepararNuevo() is not used here because it would also choose the first level.
    enlazar(DBCNivel, establecimientoActual().niveles(), "DESCRIP", "CODIGO");
    // Loading comes before the grid: cargarSeccion() hands the row's group id to control_, and the
    // next line reads it back from there.
    cargarSeccion(idSeccion);
    llenarGrilla(control_.grupo());
    // The form opens on the chosen group row, not on the group's first row.
    irASeccion(*DBG_seccionmultiple, idSeccion);
    ui::DialogService::instance().runModal(*this);
}

void F_ED_ARTIST_INFANT::reject()
{
    // The button is tested first, so puedeCerrar(), which may ask the user, does not run while
    // closing is disabled.
    if (BTN_CERRAR->isEnabled() && control_.puedeCerrar())
        QDialog::reject();
}

// ---- Chosen values

qint32 F_ED_ARTIST_INFANT::nivel() const
{
    // A negative result means that nothing is chosen. The checks in this form rely on that for the
    // level, the course level, the area and the discipline.
    return numeroElegido(DBCNivel);
}

qint32 F_ED_ARTIST_INFANT::nivelCursado() const
{
    return numeroElegido(DBCNivelCursado);
}

qint32 F_ED_ARTIST_INFANT::area() const
{
    return numeroElegido(DBCArea);
}

qint32 F_ED_ARTIST_INFANT::disciplina() const
{
    const int i = DBCDisciplina->currentIndex();
    // An editable list keeps its current index while the user types over the text. If item 2 is
    // chosen and one letter is added, the index is still 2 but the texts differ, so the result is
    // -1 and not the code of item 2.
    if (i < 0 || DBCDisciplina->itemText(i) != DBCDisciplina->currentText())
        return -1;
    return numeroElegido(DBCDisciplina);
}

// Only a single group of level 37 takes a workshop; fused rows carry none at either level.
bool F_ED_ARTIST_INFANT::conTaller() const
{
    // Both the type in the list and the type of the section held by control_ are tested, and
    // either one being fused is enough to rule out the workshop.
    return nivel() == kNivelTalleres && !tipo().startsWith('M', Qt::CaseInsensitive) &&
           !control_.seccion().tipo.startsWith('M', Qt::CaseInsensitive);
}

QString F_ED_ARTIST_INFANT::tipo() const
{
    return codigoElegido(DBCTipoSeccion);
}

QString F_ED_ARTIST_INFANT::turno() const
{
    return codigoElegido(dbcTurno);
}

QString F_ED_ARTIST_INFANT::nombre() const
{
    return tx_nombre->text().trimmed();
}

bool F_ED_ARTIST_INFANT::existeSeccion(qint32 cursado, qint32 idSeccion, qint32 idMultiple, qint32 areaSeccion,
                                       qint32 disciplinaSeccion) const
{
    // Type, name, level and shift are taken from the form as they stand, so the answer changes
    // with what the user has typed. The caller adds only what narrows the search.
    return establecimientoActual().ExisteSeccion(DuplicadoAE{tipo(), nombre(), nivel(), turno(), cursado, idSeccion,
                                                             idMultiple, areaSeccion, disciplinaSeccion});
}

// The extension place belongs to place 3 only: a text left from another choice is not stored.
QString F_ED_ARTIST_INFANT::extension() const
{
    return codigoElegido(DBCLugar) == QLatin1String("3") ? tx_articulaCon->text().trimmed() : QString();
}

void F_ED_ARTIST_INFANT::guardarFila(qint32 grupo)
{
    // Decided once for both values, so area and discipline are stored together or both go as -1.
    const bool conDisciplina = conTaller();
    // The fields should have passed chequearCampos() first. The place is narrowed to quint8, where
    // a -1 for no choice would turn into 255.
    establecimientoActual().GuardarSeccion(SeccionAE{nombre(), nivel(), nivelCursado(), turno(), tipo(),
                                                     quint8(numeroElegido(DBCLugar)), extension(), grupo,
                                                     conDisciplina ? area() : -1, conDisciplina ? disciplina() : -1});
}

void F_ED_ARTIST_INFANT::modificarFila(qint32 idSeccion, qint32 grupo)
{
    const bool conDisciplina = conTaller();
    // The whole row is sent, not just what changed, so the boxes have to hold the full section
    // before this is called.
    establecimientoActual().ModificarDatosSeccion(
        idSeccion, SeccionAE{nombre(), nivel(), nivelCursado(), turno(), tipo(), quint8(numeroElegido(DBCLugar)),
                             extension(), grupo, conDisciplina ? area() : -1, conDisciplina ? disciplina() : -1});
}

bool F_ED_ARTIST_INFANT::existeFila(qint32 idExcluido) const
{
    // idExcluido lets a row that is being modified be left out, so that it does not count as its
    // own duplicate. Area and discipline take part only for a workshop: two groups alike in the
    // rest but with different disciplines are then looked up separately.
    return conTaller() ? existeSeccion(nivelCursado(), idExcluido, -1, area(), disciplina())
                       : existeSeccion(nivelCursado(), idExcluido);
}

const TextosGrupo& F_ED_ARTIST_INFANT::textos() const
{
    return kTextos;
}

// A discipline typed and not stored is not saved with the group.
bool F_ED_ARTIST_INFANT::chequearFila(Paso paso)
{
    if (!chequearCampos())
        return false;
    // chequearCampos() accepts any text in the discipline box. This second test requires it to be
    // a stored one, since only its code goes into the section. The other steps belong to fused
    // rows, which have no workshop.
    if ((paso == Paso::Simple || paso == Paso::Modificar) && conTaller() && disciplina() < 0) {
        mostrarError(QStringLiteral("Debe guardar la disciplina ingresada."));
        return false;
    }
    return true;
}

// ---- Layouts

void F_ED_ARTIST_INFANT::disenoModificar()
{
    // Level and type stay closed while modifying: the level decides what the other lists contain,
    // and the type decides whether the section is single or fused.
    habilitar({DBCNivel, DBCTipoSeccion}, false);
    mostrar({BTN_Nueva, BTN_Guardar, BTN_NUEVO_ANIO, BTN_GUARDAR_ANIO, BTN_Fin_multiple}, false);
    mostrar({btn_guardarM, btn_nuevoM, btn_guardarAnioM, btn_finM}, true);
    // Of the three buttons just shown, only the one for a new row starts enabled.
    habilitar({btn_guardarAnioM, btn_finM}, false);
}

void F_ED_ARTIST_INFANT::fijarGrupo(bool fijo)
{
    // The course level is left out on purpose: it is what tells the rows of a group apart, so it
    // has to stay open while the shared boxes are closed.
    habilitar({DBCTipoSeccion, dbcTurno, DBCLugar, tx_nombre, tx_articulaCon}, !fijo);
}

// The form opens with the first level chosen and its lists loaded.
void F_ED_ARTIST_INFANT::prepararNuevo()
{
    enlazar(DBCNivel, establecimientoActual().niveles(), "DESCRIP", "CODIGO");
    // Selecting from code does not call the handler, hence the call below. With no levels the
    // index is -1 and DBCNivel_Change() returns at once.
    DBCNivel->setCurrentIndex(DBCNivel->count() > 0 ? 0 : -1);
    DBCNivel_Change();
}

void F_ED_ARTIST_INFANT::llenarGrilla(qint32 grupo)
{
    // Real group ids are above zero. A new section passes -1 and a single one 0, and both leave
    // the grid empty without a query.
    if (grupo <= 0) {
        vaciarGrillaGrupo(*dt_seccionMultiple);
        return;
    }
    Establecimiento& e = establecimientoActual();
    // With no level chosen nivel() is -1, which qMax turns into 0 before it reaches the query.
    llenarGrillaGrupo(*dt_seccionMultiple, *DBG_seccionmultiple,
                      sqlSeccionesGrupo(e.Clave(), e.tipoEducacion().toShort(), grupo, qMax(0, nivel())),
                      kColumnasGrupo);
}

// Each step that fails is passed over, and the box it fills stays as it was.
void F_ED_ARTIST_INFANT::cargarSeccion(qint32 idSeccion)
{
    Establecimiento& e = establecimientoActual();
    db::Recordset seccion;
    // The recordset is declared outside the step so that it outlives it. If the query fails it
    // stays closed, and the test below ends the load with the form untouched.
    intentarPaso([&] {
        const ConsultaSql consulta = e.sqlSeccion(idSeccion, retornarAnioLectivo());
        seccion = baseDatos().openRecordset(consulta.sql, consulta.params);
    });
    if (!seccion.isOpen() || seccion.eof())
        return;
    // A null ID_MULTIPLE becomes 0 through toInt(), the value that llenarGrilla() takes as no
    // group.
    const ControlGrupo::Seccion cargada{idSeccion, db::toText(seccion.value("CT_TIPO_SE")),
                                        seccion.value("ID_MULTIPLE").toInt()};
    // Done before any box is filled, so control_ knows the section and its group even if one of
    // the later steps fails.
    control_.cargada(cargada);
    // The level goes first because its handler binds the type, course level, shift and place lists
    // again. Run later, it would replace the lists in which those values had been chosen.
    intentarPaso([&] {
        elegirCodigo(DBCNivel, seccion.value("CT_NIVEL"));
        DBCNivel_Change();
    });
    // Comes before the area because the handler empties area and discipline when the type is
    // fused.
    intentarPaso([&] {
        cargarTipoGuardado(DBCTipoSeccion, cargada.tipo, cargada.grupo, nivel());
        DBCTipoSeccion_Change();
    });
    intentarPaso([&] {
        // The handler loads the disciplines of this area, which the next step needs in order to
        // find the stored code.
        elegirCodigo(DBCArea, seccion.value("CT_MODAL"));
        DBCArea_Change();
    });
    intentarPaso([&] {
        // Three cases: null empties the text, 0 leaves the box as DBCArea_Change() left it, with
        // nothing chosen, and any other number is looked up in the list.
        const QVariant codigo = seccion.value("COD_TERMINALIDAD");
        if (codigo.isNull())
            DBCDisciplina->setEditText(QString());
        else if (codigo.toInt() != 0)
            elegirCodigo(DBCDisciplina, codigo);
    });
    intentarPaso([&] { elegirCodigo(DBCNivelCursado, seccion.value("CODCICLO")); });
    intentarPaso([&] { elegirCodigo(dbcTurno, seccion.value("CT_TURNO")); });
    intentarPaso([&] {
        elegirCodigo(DBCLugar, seccion.value("COD_LUGAR"));
        DBCLugar_Change();
        if (codigoElegido(DBCLugar) != QLatin1String("1"))
            tx_articulaCon->setText(db::toText(seccion.value("ARTIC_EXTEN")));
    });
    tx_nombre->setText(db::toText(seccion.value("CT_SECCION")));
}

bool F_ED_ARTIST_INFANT::chequearCampos()
{
    // The tests stop at the first failure, so the user gets one message at a time. The order
    // matters: the level comes first because the lists below depend on it.
    if (nivel() < 0)
        return fallarCampo(DBCNivel, kDebeSeleccionarNivel);
    if (tipo().isEmpty())
        return fallarCampo(DBCTipoSeccion, "Debe seleccionar el tipo " + palabra(true));
    if (nivelCursado() < 0)
        return fallarCampo(DBCNivelCursado, QStringLiteral("Debe seleccionar el nivel de cursado"));
    if (conTaller() && area() < 0)
        return fallarCampo(DBCArea, QStringLiteral("Debe seleccionar el área"));
    // Only asks for some text. Whether it is a stored discipline is tested later, in
    // chequearFila().
    if (conTaller() && DBCDisciplina->currentText().trimmed().isEmpty())
        return fallarCampo(DBCDisciplina,
                           QStringLiteral("Debe seleccionar la disciplina\n\ro debe ingresar una nueva disciplina"));
    if (turno().isEmpty())
        return fallarCampo(dbcTurno, kDebeSeleccionarTurno);
    if (nombre().isEmpty())
        return fallarCampo(tx_nombre, textoSeccion(kDebeIngresarNombre));
    const QString lugar = codigoElegido(DBCLugar);
    if (lugar.isEmpty())
        return fallarCampo(DBCLugar, QStringLiteral("Debe seleccionar el lugar de dictado de clases"));
    if (lugar == QLatin1String("3") && tx_articulaCon->text().trimmed().isEmpty())
        return fallarCampo(tx_articulaCon, kDebeIngresarExtension);
    return true;
}

void F_ED_ARTIST_INFANT::ofrecerDisciplina(const QString& pregunta)
{
    const QString escrita = DBCDisciplina->currentText();
    // The name is looked for among the area's stored disciplines, not in the box, so typing one
    // that already exists neither asks nor inserts it twice.
    if (buscarCodigoTerminalidad(establecimientoActual().disciplinas(area()), escrita) >= 0)
        return;
    if (mostrarPregunta(pregunta) != respuestaSi)
        return;
    // The code is obtained for this area and only after the user has agreed, right before the
    // insert that uses it.
    const qint32 codigo = retornarNuevoCodigoTerminalidad(area());
    insertarTerminalidad(area(), codigo, convertirMayusculas(escrita.trimmed()), kAgregadaPorUsuario, 0);
    mostrarInformacion(QStringLiteral("Disciplina grabada con éxito"));
    // Binds the list again so that it includes the new row. It also leaves nothing chosen, so the
    // new code has to be selected afterwards.
    DBCArea_Change();
    elegirCodigo(DBCDisciplina, codigo);
}

// ---- Handlers

void F_ED_ARTIST_INFANT::DBCNivel_Change()
{
    // With no level the lists keep their previous contents.
    if (nivel() < 0)
        return;
    Establecimiento& e = establecimientoActual();
    enlazar(DBCTipoSeccion, e.tipoSeccion(0, nivel()), "DESCTIPSEC", "CT_TIPO_SE");
    enlazar(DBCNivelCursado, e.nivelesCursados(nivel()), "ANIO_EST", "CT_ANO_ES");
    enlazar(dbcTurno, e.turnos(nivel()), "DESCRIP", "CODIGO");
    enlazar(DBCLugar, e.lugares(nivel()), "DESC_LUGAR", "COD_LUGAR");
    // An area chosen under the previous level must not carry over. The areas are bound again only
    // at level 37, where their boxes are shown.
    DBCArea->setCurrentIndex(-1);
    const bool talleres = nivel() == kNivelTalleres;
    mostrar({L_AREA, DBCArea, L_DISCIPLINA, DBCDisciplina}, talleres);
    if (talleres)
        enlazar(DBCArea, e.areas(), "NOM_MODALIDAD", "COD_MODALIDAD");
    // Runs last because the type list has just been bound again, and the rule depends on the type
    // now chosen.
    reglaTaller();
}

void F_ED_ARTIST_INFANT::DBCTipoSeccion_Change()
{
    const bool fusionado = tipo().startsWith('M', Qt::CaseInsensitive);
    reglaTaller();
    mostrar({FRAME_MULTIPLE, DBG_seccionmultiple}, fusionado);
    // Fused rows are saved with the buttons inside the frame, so the general ones are hidden. For
    // a single section they come back only when adding; when modifying, the buttons set by
    // disenoModificar() stay as they are.
    if (fusionado)
        mostrar({BTN_Nueva, BTN_Guardar}, false);
    else if (!control_.modificando())
        mostrar({BTN_Nueva, BTN_Guardar}, true);
}

// Choosing the extension shows its box; no other place hides or empties it.
void F_ED_ARTIST_INFANT::DBCLugar_Change()
{
    if (codigoElegido(DBCLugar) == QLatin1String("3"))
        mostrar({L_LUGAR_EXTEN, tx_articulaCon}, true);
}

// A fused group takes no workshop: its area and discipline are emptied and closed to choice,
// so that none is chosen and then not stored.
void F_ED_ARTIST_INFANT::reglaTaller()
{
    // Unlike conTaller(), this looks at the type and not at the level: at other levels the two
    // boxes are hidden, so their state does not show.
    const bool taller = !tipo().startsWith('M', Qt::CaseInsensitive);
    if (!taller) {
        DBCArea->setCurrentIndex(-1);
        DBCDisciplina->setCurrentIndex(-1);
        // The text is emptied as well as the index, because chequearCampos() reads what is written
        // in the box and not only the chosen item.
        DBCDisciplina->setEditText(QString());
    }
    habilitar({DBCArea, DBCDisciplina}, taller);
}

void F_ED_ARTIST_INFANT::DBCArea_Change()
{
    if (area() < 0)
        return;
    enlazar(DBCDisciplina, establecimientoActual().disciplinas(area()), "NOM_TERMNALIDAD", "COD_TERMINALIDAD");
    // Nothing is preselected after binding, so a discipline is saved only if the user chose or
    // typed it.
    DBCDisciplina->setCurrentIndex(-1);
    DBCDisciplina->setEditText(QString());
}

void F_ED_ARTIST_INFANT::nuevaSeccion()
{
    prepararNuevo();
    // prepararNuevo() has chosen the first level and filled its lists. The level is not among
    // those cleared here, so the form is left with a level chosen and the rest open.
    for (QComboBox* lista : {DBCTipoSeccion, DBCNivelCursado, DBCArea, DBCDisciplina, dbcTurno, DBCLugar})
        lista->setCurrentIndex(-1);
    DBCDisciplina->setEditText(QString());
    tx_nombre->clear();
    tx_articulaCon->clear();
    // Called by hand because clearing a list from code does not trigger it. With no type the frame
    // is hidden and, when adding, the general buttons return.
    DBCTipoSeccion_Change();
    llenarGrilla(-1);
}

void F_ED_ARTIST_INFANT::alTerminarCarga(bool modificando)
{
    // fijarGrupo(false) enables the type along with the shared boxes. When modifying, the type has
    // to stay closed, as disenoModificar() set it.
    if (modificando)
        DBCTipoSeccion->setEnabled(false);
}
