/*
 * Builds and drives the dialog that adds or modifies a special-education section, or the
 * subsections of a grouped one. A choice in a list runs the matching Cambio method, which empties
 * and refills the lists that depend on it; loading a stored row sets the lists in that same order
 * and calls those methods by hand. Single sections are saved here by BtnGuardar_Click, while the
 * buttons of the group's frame go to control_, which works back through the FormularioGrupo
 * overrides. Both ways share validar(), valores() and the current establishment, which does the
 * writing. control_ also keeps the mode, the section and the group that a save refers to.
 */
#include "sections/F_ED_ESPECIAL.h"

#include "core/AccionesVentana.h"
#include "core/Controles.h"
#include "core/LimiteColumna.h"
#include "core/ModuleMensajes.h"
#include "core/PaginasAyuda.h"
#include "core/VersionPrograma.h"
#include "data/Mdb.h"
#include "data/Mdb_Tolk.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/db/Value.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/SqlModels.h"
#include "sections/ControlGrupo.h"
#include "sections/ControlesSecciones.h"
#include "sections/GrillaSeccionesVentana.h"
#include "sections/ListasModalidad.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

const QString kAyuda = paginaAyuda(PaginaAyuda::FormularioSeccion);
constexpr int kLargoNombre = 25;
constexpr int kLargoExtension = 50;

// The word for a section comes from the establishment, so titles, count and messages of this form
// all use the same one.
QString palabraGrupo(bool plural, bool articulo = false, bool mayuscula = false)
{
    return establecimientoActual().palabraSeccion(plural, articulo, mayuscula);
}

// The code of the chosen entry; 0 when none is chosen.
qint32 codigo(const QComboBox* lista)
{
    // toInt() turns an invalid QVariant into 0, so 0 stands for "none" in queries and saves;
    // elegido() is the test for whether something is chosen.
    return ui::comboBoundValue(lista).toInt();
}

bool elegido(const QComboBox* lista)
{
    return lista->currentIndex() >= 0;
}

// Rebuilds a dependent list; it is enabled only when it has rows.
void reconstruir(QComboBox* lista, const ConsultaSql& consulta, const char* texto, const char* valor)
{
    // The rows must be in place before count() is read. A list left with 0 rows is disabled, which
    // is what makes validar() skip it; one that gets rows again is enabled again.
    enlazar(lista, consulta, texto, valor);
    lista->setEnabled(lista->count() > 0);
}

// Drops only the choice: the rows and the enabled state stay as they were until the list is bound
// again.
void vaciar(QComboBox* lista)
{
    // setCurrentIndex(-1) would announce an index change; blocked, the caller decides which Cambio
    // method runs and when.
    const QSignalBlocker silencio(lista);
    lista->setCurrentIndex(-1);
}

// A grouped section adds its subsections from the frame's "Guardar"; in modify mode it shows the
// row chosen in the grid and stays on it after a save.
constexpr ReglasGrupo kReglas{false, false, true};

// Designated initialisers must follow the order in which TextosGrupo declares its members, so a
// new text has to be added at its place in that order.
const TextosGrupo kTextos{
    .yaExiste = kSeccionYaExiste,
    .filaCreada = "%1 agrupado agregado con éxito.",
    .preguntaFin = "¿Desea terminar la carga de esta sección agrupada?",
    .filaModificada = "%1 agrupado modificado con éxito.",
    .preguntaRenombre = "Se ha cambiado el nombre de %1. Este cambio afectará a las demás subdivisiones de la misma "
                        "%1. ¿Proceder?",
};

}  // namespace

// control_ receives this form while its widgets are still null; the buttons, grid and model are
// handed over at the end of the constructor, once they exist.
F_ED_ESPECIAL::F_ED_ESPECIAL(QWidget* parent) : QDialog(parent), control_(*this, kReglas)
{
    setObjectName(QStringLiteral("F_ED_ESPECIAL"));
    setWindowTitle(tituloPrograma());
    L_TITULO = crearTitulo("L_TITULO", QString(), this);
    titularConEncabezado(this, L_TITULO);

    // These two calls create the widgets that the tab order, the hiding loop and the connections
    // below use, so they come first.
    QWidget* campos = construirCampos();
    QWidget* grupo = construirGrupo();
    BtnGuardar = crearBoton("BtnGuardar", QStringLiteral("&Guardar"), this);
    BtnCerrar = crearBoton("BtnCerrar", QStringLiteral("&Cerrar"), this);
    BTN_AYUDA = crearBotonAyuda(kAyuda, this);
    auto* botones = new QHBoxLayout;
    botones->addWidget(BtnGuardar);
    botones->addStretch();
    botones->addWidget(BtnCerrar);
    botones->addWidget(BTN_AYUDA);

    auto* capa = new QVBoxLayout(this);
    capa->addWidget(L_TITULO);
    capa->addWidget(campos);
    capa->addWidget(grupo, 1);
    capa->addLayout(botones);

    ordenarTab({DBCbTipoSeccion, DBCbArea, DBCbNivel, DBCbEspecialidad, TxtOtraEspecialidad, BtnOtraEspecialidad,
                DBCbCiclo, DBCbAnio, DBCbDiscapacidad, DBCbTipoAtencion, DBCbTurno, TxtNombre, DBCbLugarDictado,
                TxtLugarDictado, DbgSecciones, BtnAgrupadaNueva, BtnAgrupadaFinalizar, BtnAgrupadaGuardar, BtnGuardar,
                BtnCerrar, BTN_AYUDA});
    // Parts that depend on a choice start hidden. The explicit hide() matters: a child that was
    // never hidden would appear together with the dialog. tipoCambio(), especialidadCambio() and
    // lugarCambio() show them when needed.
    for (QWidget* oculto : std::initializer_list<QWidget*>{Label7, filaOtra_, L_LUGAR_EXTEN, TxtLugarDictado,
                                                           FRAME_MULTIPLE, DbgSecciones, TxtSubSecciones})
        oculto->hide();

    // activated is emitted for the user's choices only, not when code sets an index. Code that
    // sets a list must therefore call the matching Cambio method itself, as mostrarFila() and
    // limpiar() do. Year, attention and shift have no handler because no other field hangs on
    // them.
    const auto alElegir = [this](QComboBox* lista, const std::function<void()>& manejador) {
        connect(lista, &QComboBox::activated, this, [manejador] { ejecutarAccion(manejador); });
    };
    alElegir(DBCbTipoSeccion, [this] { tipoCambio(); });
    alElegir(DBCbArea, [this] { areaCambio(); });
    alElegir(DBCbNivel, [this] { nivelCambio(); });
    alElegir(DBCbCiclo, [this] { cicloCambio(); });
    alElegir(DBCbDiscapacidad, [this] { discapacidadCambio(); });
    alElegir(DBCbEspecialidad, [this] { especialidadCambio(); });
    alElegir(DBCbLugarDictado, [this] { lugarCambio(true); });
    const auto alPulsar = [this](QPushButton* boton, void (F_ED_ESPECIAL::*manejador)()) {
        connect(boton, &QPushButton::clicked, this, [this, manejador] { ejecutarAccion([&] { (this->*manejador)(); }); });
    };
    alPulsar(BtnOtraEspecialidad, &F_ED_ESPECIAL::BtnOtraEspecialidad_Click);
    connect(BtnCerrar, &QPushButton::clicked, this, &F_ED_ESPECIAL::reject);
    // The controller handles the frame's buttons and the grid; its steps come back through the
    // overrides further down, such as chequearFila() and modificarFila().
    control_.enlazar(this, ControlesGrupo::deMarco(BtnAgrupadaGuardar, BtnAgrupadaNueva, BtnAgrupadaFinalizar,
                                                   BtnCerrar, DbgSecciones, DtSecciones));
    control_.enlazarPaso(BtnGuardar, [this] { BtnGuardar_Click(); }, true);
}

QWidget* F_ED_ESPECIAL::construirCampos()
{
    auto* panel = new QWidget(this);
    // This layout has no parent yet; adding it to the panel's layout at the end gives its widgets
    // the panel as parent.
    auto* escuela = new QGridLayout;
    agregarDatosEscuela(*escuela, 0, TX_NOM_ESC, TX_ANIO_LECTIVO);

    auto* izquierda = new QWidget(panel);
    auto* derecha = new QWidget(panel);
    DBCbTipoSeccion = crearListaCodigos("DBCbTipoSeccion", izquierda, 22);
    DBCbArea = crearListaCodigos("DBCbArea", izquierda, 22);
    DBCbNivel = crearListaCodigos("DBCbNivel", izquierda, 22);
    DBCbEspecialidad = crearListaCodigos("DBCbEspecialidad", izquierda, 22);
    Label7 = new QLabel(QStringLiteral("Otra Especialidad"), izquierda);
    Label7->setObjectName(QStringLiteral("Label7"));
    // The text box and its button share one row widget, so especialidadCambio() shows or hides
    // both through filaOtra_.
    filaOtra_ = crearFilaOtra("TxtOtraEspecialidad", "BtnOtraEspecialidad",
                              QStringLiteral("Listar otras terminalidades cargadas"), izquierda, TxtOtraEspecialidad,
                              BtnOtraEspecialidad);
    DBCbCiclo = crearListaCodigos("DBCbCiclo", izquierda, 22);
    DBCbAnio = crearListaCodigos("DBCbAnio", izquierda, 22);
    DBCbDiscapacidad = crearListaCodigos("DBCbDiscapacidad", derecha, 30);
    DBCbTipoAtencion = crearListaCodigos("DBCbTipoAtencion", derecha, 30);
    DBCbTurno = crearListaCodigos("DBCbTurno", derecha, 30);
    TxtNombre = crearTextoAlfanumerico("TxtNombre", kLargoNombre, derecha);
    DBCbLugarDictado = crearListaCodigos("DBCbLugarDictado", derecha, 30);
    L_LUGAR_EXTEN = new QLabel(QStringLiteral("Lugar de extensión"), derecha);
    L_LUGAR_EXTEN->setObjectName(QStringLiteral("L_LUGAR_EXTEN"));
    TxtLugarDictado = crearTextoAlfanumerico("TxtLugarDictado", kLargoExtension, derecha);
    // Besides the fixed lengths above, each box is tied to the SECCIONES column that its text
    // belongs to.
    for (const auto& [caja, columna] : {std::pair{TxtOtraEspecialidad, "OTRA_TERM"}, {TxtNombre, "CT_SECCION"},
                                        {TxtLugarDictado, "ARTIC_EXTEN"}})
        limitarAColumna(caja, "SECCIONES", columna);
    // The box takes the same width figure, 30, as the lists of its column, although
    // kLargoExtension is 50; longer text scrolls.
    ajustarAncho(TxtLugarDictado, 30);

    auto* formIzquierda = new QFormLayout(izquierda);
    formIzquierda->setContentsMargins(0, 0, 0, 0);
    formIzquierda->addRow(QStringLiteral("Tipo de sección o grupo"), DBCbTipoSeccion);
    formIzquierda->addRow(QStringLiteral("Area"), DBCbArea);
    formIzquierda->addRow(QStringLiteral("Nivel"), DBCbNivel);
    formIzquierda->addRow(QStringLiteral("Especialidad"), DBCbEspecialidad);
    formIzquierda->addRow(Label7, filaOtra_);
    formIzquierda->addRow(QStringLiteral("Ciclo"), DBCbCiclo);
    formIzquierda->addRow(QStringLiteral("Año"), DBCbAnio);
    auto* formDerecha = new QFormLayout(derecha);
    formDerecha->setContentsMargins(0, 0, 0, 0);
    formDerecha->addRow(QStringLiteral("Discapacidad predominante"), DBCbDiscapacidad);
    formDerecha->addRow(QStringLiteral("Tipo Atención"), DBCbTipoAtencion);
    formDerecha->addRow(QStringLiteral("Turno"), DBCbTurno);
    formDerecha->addRow(QStringLiteral("Nombre Sección o Docente"), TxtNombre);
    formDerecha->addRow(QStringLiteral("Lugar Dictado Clases"), DBCbLugarDictado);
    formDerecha->addRow(L_LUGAR_EXTEN, TxtLugarDictado);

    auto* columnas = new QHBoxLayout;
    columnas->addWidget(izquierda, 1);
    columnas->addSpacing(12);
    columnas->addWidget(derecha, 1);
    auto* capa = new QVBoxLayout(panel);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addLayout(escuela);
    capa->addLayout(columnas);
    return panel;
}

QWidget* F_ED_ESPECIAL::construirGrupo()
{
    auto* panel = new QWidget(this);
    DtSecciones = new ui::SqlQueryModel(baseDatos(), this);
    DbgSecciones = new ui::DataGrid(panel);
    DbgSecciones->setObjectName(QStringLiteral("DbgSecciones"));
    // A view gets its selection model when its model is set, and llenarGrilla() needs that
    // selection model, so this cannot be left for later.
    DbgSecciones->setModel(DtSecciones);
    DbgSecciones->setMinimumHeight(110);
    TxtSubSecciones = new QLabel(panel);
    TxtSubSecciones->setObjectName(QStringLiteral("TxtSubSecciones"));
    FRAME_MULTIPLE = new QGroupBox(QStringLiteral("Sección Agrupada  "), panel);
    FRAME_MULTIPLE->setObjectName(QStringLiteral("FRAME_MULTIPLE"));
    BtnAgrupadaNueva = crearBoton("BtnAgrupadaNueva", QStringLiteral("&Nueva"), FRAME_MULTIPLE);
    BtnAgrupadaFinalizar = crearBoton("BtnAgrupadaFinalizar", QStringLiteral("&Finalizar"), FRAME_MULTIPLE);
    BtnAgrupadaFinalizar->setToolTip(QStringLiteral("Finalizar carga de la sección agrupada"));
    // "&Guardar" of single sections is hidden while the group's frame shows.
    BtnAgrupadaGuardar = crearBoton("BtnAgrupadaGuardar", QStringLiteral("&Guardar"), FRAME_MULTIPLE);
    BtnAgrupadaGuardar->setToolTip(QStringLiteral("Guardar subsección"));
    auto* botones = new QVBoxLayout(FRAME_MULTIPLE);
    for (QPushButton* b : {BtnAgrupadaNueva, BtnAgrupadaFinalizar, BtnAgrupadaGuardar})
        botones->addWidget(b);
    botones->addStretch();
    auto* grilla = new QVBoxLayout;
    grilla->addWidget(DbgSecciones, 1);
    grilla->addWidget(TxtSubSecciones);
    auto* capa = new QHBoxLayout(panel);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addLayout(grilla, 1);
    capa->addWidget(FRAME_MULTIPLE);
    return panel;
}

// ---- Opening

void F_ED_ESPECIAL::cargarComunes()
{
    mostrarDatosEscuela(TX_NOM_ESC, TX_ANIO_LECTIVO);
    // Type and area depend on no other choice, so they are filled once per opening; the remaining
    // lists are filled from areaCambio() onwards.
    Establecimiento& e = establecimientoActual();
    enlazar(DBCbTipoSeccion, e.tipoSeccion(), "DESCTIPSEC", "CT_TIPO_SE");
    enlazar(DBCbArea, e.areas(), "NOMAREA", "CODAREA");
}

void F_ED_ESPECIAL::abrirAgregar()
{
    control_.nueva();
    mostrarAlta();
    // Another subsection can be started only when the group exists; fijarGrupo() shows this button
    // then.
    BtnAgrupadaNueva->hide();
    ejecutarAccion([this] { cargarComunes(); });
    DBCbTipoSeccion->setFocus();
    ui::DialogService::instance().runModal(*this);
}

void F_ED_ESPECIAL::abrirModificar(qint32 idSeccion)
{
    control_.abrirModificar();
    L_TITULO->setText("MODIFICAR " + palabraGrupo(false, true).toUpper());
    // The type decides between a single and a grouped section, so it stays locked while a stored
    // section is modified; limpiar() unlocks it.
    DBCbTipoSeccion->setEnabled(false);
    // Finishing belongs to adding; mostrarAlta() brings the button back when the form goes on to a
    // new section.
    BtnAgrupadaFinalizar->hide();
    ejecutarAccion([&] {
        cargarComunes();
        Establecimiento& e = establecimientoActual();
        // The section is first looked up alone, by its id, to learn whether it belongs to a group.
        const ConsultaSql seccion =
            e.sqlSecciones("SECCIONES.ID_SECCION=" + QString::number(idSeccion), retornarAnioLectivo());
        DtSecciones->setQuery(seccion.sql, seccion.params);
        // This return leaves only the lambda: with no row found the fields stay unloaded and the
        // dialog still opens.
        if (DtSecciones->rowCount() == 0)
            return;
        // A null ID_MULTIPLE converts to 0 as well, so 0 means a single section. For section 12
        // with ID_MULTIPLE 5, the one-row result is replaced by all rows of group 5 and section 12
        // is then shown; with 0, the row already loaded is shown as row 0.
        const qint32 grupo = DtSecciones->value(0, QStringLiteral("ID_MULTIPLE")).toInt();
        if (grupo != 0) {
            llenarGrilla(grupo);
            control_.mostrarSeccion(idSeccion);
        } else {
            verFila(0, idSeccion);
        }
    });
    DBCbArea->setFocus();
    ui::DialogService::instance().runModal(*this);
}

// ---- The cascade

void F_ED_ESPECIAL::tipoCambio()
{
    // The type is recognised by the text of the entry, not by its code. Spaces around it and
    // letter case do not matter, so "Agrupada " counts too, but a differently worded entry would
    // be treated as single.
    const bool agrupada = DBCbTipoSeccion->currentText().trimmed().toUpper() == QStringLiteral("AGRUPADA");
    FRAME_MULTIPLE->setVisible(agrupada);
    DbgSecciones->setVisible(agrupada);
    TxtSubSecciones->setVisible(agrupada);
    // Exactly one way of saving is offered: this button for single sections, the frame's for
    // grouped ones.
    BtnGuardar->setVisible(!agrupada);
}

void F_ED_ESPECIAL::areaCambio()
{
    // Emptied before the test, so that without an area no level, shift or place of the former area
    // stays chosen.
    for (QComboBox* lista : {DBCbNivel, DBCbTurno, DBCbLugarDictado})
        vaciar(lista);
    if (elegido(DBCbArea)) {
        Establecimiento& e = establecimientoActual();
        const qint32 area = codigo(DBCbArea);
        // These three are bound without reconstruir(), so having no rows does not disable them;
        // validar() requires each of them in every case.
        enlazar(DBCbNivel, e.niveles(area), "DESCRIP", "CODIGO");
        enlazar(DBCbTurno, e.turnos(area), "DESCRIP", "CODIGO");
        enlazar(DBCbLugarDictado, e.LugarClases(area), "DESC_LUGAR", "COD_LUGAR");
    }
    // The level was touched without a signal, so the lists behind it are brought up to date by
    // hand. The false in the next call keeps the extension text, since the user did not choose a
    // place.
    nivelCambio();
    lugarCambio(false);
}

void F_ED_ESPECIAL::nivelCambio()
{
    // Four lists hang on the level. Without an area and a level they only lose their choice and
    // keep their old rows.
    for (QComboBox* lista : {DBCbEspecialidad, DBCbCiclo, DBCbDiscapacidad, DBCbAnio})
        vaciar(lista);
    if (elegido(DBCbArea) && elegido(DBCbNivel)) {
        Establecimiento& e = establecimientoActual();
        const qint32 area = codigo(DBCbArea);
        const qint32 nivel = codigo(DBCbNivel);
        reconstruir(DBCbEspecialidad, e.Especialidades(area, nivel), "NOMESPEC", "CODESPEC");
        reconstruir(DBCbCiclo, e.ciclos(area, nivel), "NOMCICLO", "CODCICLO");
        // The cycle list has just been rebuilt, so its code is read only now; it is 0 when no
        // cycle is chosen. The year list takes -1 in the cycle's position. cicloCambio() rebuilds
        // both once a cycle is chosen.
        reconstruir(DBCbDiscapacidad, e.DiscapacidadPredom(area, nivel, codigo(DBCbCiclo)), "NOMDISC", "CODDISC");
        reconstruir(DBCbAnio, e.aniosEstudio(area, nivel, -1), "ANIO_EST", "CT_ANO_ES");
    }
    // Disability and speciality have both changed, so the attention list and the row for another
    // speciality must follow.
    discapacidadCambio();
    especialidadCambio();
}

void F_ED_ESPECIAL::cicloCambio()
{
    // Only years and disabilities depend on the cycle; the speciality hangs on the level and keeps
    // its choice.
    for (QComboBox* lista : {DBCbDiscapacidad, DBCbAnio})
        vaciar(lista);
    if (elegido(DBCbArea) && elegido(DBCbNivel) && elegido(DBCbCiclo)) {
        Establecimiento& e = establecimientoActual();
        const qint32 area = codigo(DBCbArea);
        const qint32 nivel = codigo(DBCbNivel);
        const qint32 ciclo = codigo(DBCbCiclo);
        reconstruir(DBCbAnio, e.aniosEstudio(area, nivel, ciclo), "ANIO_EST", "CT_ANO_ES");
        reconstruir(DBCbDiscapacidad, e.DiscapacidadPredom(area, nivel, ciclo), "NOMDISC", "CODDISC");
    }
    discapacidadCambio();
}

void F_ED_ESPECIAL::discapacidadCambio()
{
    // The old attention goes first, so it cannot outlive the disability it was chosen for; new
    // rows come only when area, level and disability are all chosen.
    vaciar(DBCbTipoAtencion);
    if (elegido(DBCbDiscapacidad) && elegido(DBCbNivel) && elegido(DBCbArea))
        reconstruir(DBCbTipoAtencion,
                    establecimientoActual().TipoAtencion(codigo(DBCbArea), codigo(DBCbNivel), codigo(DBCbDiscapacidad)),
                    "DESCATEN", "CODATEN");
}

void F_ED_ESPECIAL::especialidadCambio()
{
    const bool otra = muestraOtra(DBCbEspecialidad);
    Label7->setVisible(otra);
    filaOtra_->setVisible(otra);
    // valores() reads the box without looking at its visibility, so a text left in the hidden row
    // would be saved with the section.
    if (!otra)
        TxtOtraEspecialidad->clear();
}

void F_ED_ESPECIAL::lugarCambio(bool elegidoPorUsuario)
{
    const bool extension = muestraExtension(DBCbLugarDictado);
    L_LUGAR_EXTEN->setVisible(extension);
    TxtLugarDictado->setVisible(extension);
    // Only a choice by the user discards the text. Calls made after an area change, a load or
    // limpiar() pass false and adjust visibility alone.
    if (elegidoPorUsuario)
        TxtLugarDictado->clear();
}

// ---- Fields

void F_ED_ESPECIAL::limpiar()
{
    // abrirModificar(), fijarGrupo() and nuevaFila() lock the type; a new section needs it open
    // again.
    DBCbTipoSeccion->setEnabled(true);
    for (QComboBox* lista : {DBCbTipoSeccion, DBCbArea, DBCbNivel, DBCbEspecialidad, DBCbCiclo, DBCbAnio,
                             DBCbDiscapacidad, DBCbTipoAtencion, DBCbTurno, DBCbLugarDictado})
        vaciar(lista);
    for (QLineEdit* caja : {TxtOtraEspecialidad, TxtNombre, TxtLugarDictado})
        caja->clear();
    // The lists were emptied silently, so visibility has to be adjusted by hand. With no type
    // chosen the text is empty, which hides the group's frame and shows the button for single
    // sections.
    tipoCambio();
    especialidadCambio();
    lugarCambio(false);
}

F_ED_ESPECIAL::Valores F_ED_ESPECIAL::valores() const
{
    Valores v;
    // Type and shift are carried as text codes; the other lists give numbers, with 0 for no
    // choice.
    v.tipo = codigoElegido(DBCbTipoSeccion);
    v.area = codigo(DBCbArea);
    v.nivel = codigo(DBCbNivel);
    v.especialidad = codigo(DBCbEspecialidad);
    v.otraEspecialidad = TxtOtraEspecialidad->text().trimmed();
    v.ciclo = codigo(DBCbCiclo);
    v.anio = codigo(DBCbAnio);
    v.discapacidad = codigo(DBCbDiscapacidad);
    v.atencion = codigo(DBCbTipoAtencion);
    v.turno = codigoElegido(DBCbTurno);
    v.nombre = TxtNombre->text().trimmed();
    // The place is kept in one byte, so its codes must lie between 0 and 255: 256 would become 0.
    v.lugar = static_cast<quint8>(codigo(DBCbLugarDictado));
    v.extension = TxtLugarDictado->text().trimmed();
    return v;
}

bool F_ED_ESPECIAL::existe(const Valores& v, qint32 idExcluido) const
{
    return establecimientoActual().ExisteSeccion(v.seccion(), idExcluido);
}

SeccionEspecial F_ED_ESPECIAL::Valores::seccion() const
{
    // The values go in by position and must match the order SeccionEspecial expects. Several
    // neighbours are qint32, so swapping two of them would still compile and store codes in the
    // wrong fields.
    return {tipo, area, nivel, especialidad, otraEspecialidad, ciclo, anio, discapacidad, atencion, turno, nombre,
            lugar, extension};
}

void F_ED_ESPECIAL::agregar(const Valores& v, qint32 idMultiple)
{
    // An idMultiple of 0 adds a section outside any group; guardarFila() passes the group's id
    // instead.
    establecimientoActual().AgregarSeccion(v.seccion(), idMultiple);
}

// A disabled or hidden box is not asked for. The duplicate test leaves out `idEscrito`, the
// section the save rewrites (0 when it adds one).
bool F_ED_ESPECIAL::validar(qint32 idEscrito)
{
    // Used for lists that reconstruir() may disable for lack of rows. The type is tested with
    // elegido() directly, because it is required even while locked.
    const auto falta = [](const QComboBox* lista) { return lista->isEnabled() && !elegido(lista); };
    // The checks follow the tab order and stop at the first failure, so the user is sent to the
    // first field that needs attention.
    if (!elegido(DBCbTipoSeccion))
        return fallarCampo(DBCbTipoSeccion, QStringLiteral("Falta seleccionar el Tipo de sección o grupo."));
    if (!elegido(DBCbArea))
        return fallarCampo(DBCbArea, QStringLiteral("Falta seleccionar Area."));
    if (!elegido(DBCbNivel))
        return fallarCampo(DBCbNivel, QStringLiteral("Falta seleccionar Nivel."));
    if (falta(DBCbEspecialidad))
        return fallarCampo(DBCbEspecialidad, QStringLiteral("Falta seleccionar Especialidad."));
    // isVisibleTo(this) asks whether the row would show within the dialog, so the answer does not
    // depend on the dialog itself being on screen.
    if (filaOtra_->isVisibleTo(this) && TxtOtraEspecialidad->text().trimmed().isEmpty())
        return fallarCampo(TxtOtraEspecialidad, QStringLiteral("Falta ingresar otra Especialidad."));
    if (falta(DBCbCiclo))
        return fallarCampo(DBCbCiclo, QStringLiteral("Falta seleccionar Ciclo."));
    if (falta(DBCbAnio))
        return fallarCampo(DBCbAnio, QStringLiteral("Falta seleccionar Año."));
    if (falta(DBCbDiscapacidad))
        return fallarCampo(DBCbDiscapacidad, QStringLiteral("Falta seleccionar discapacidad predominante."));
    if (falta(DBCbTipoAtencion))
        return fallarCampo(DBCbTipoAtencion, QStringLiteral("Falta seleccionar Tipo Atención."));
    if (!elegido(DBCbTurno))
        return fallarCampo(DBCbTurno, QStringLiteral("Falta seleccionar Turno."));
    if (TxtNombre->text().trimmed().isEmpty())
        return fallarCampo(TxtNombre, textoSeccion(kFaltaNombre));
    if (!elegido(DBCbLugarDictado))
        return fallarCampo(DBCbLugarDictado, QStringLiteral("Falta seleccionar lugar dictado clases."));
    if (TxtLugarDictado->isVisibleTo(this) && TxtLugarDictado->text().trimmed().isEmpty())
        return fallarCampo(TxtLugarDictado, QStringLiteral("Falta ingresar el lugar de dictado de clases."));
    // Comes last because it compares the complete set of values. When section 12 is modified, 12
    // is left out; otherwise saving it unchanged would find itself as a duplicate.
    if (existe(valores(), idEscrito))
        return fallarCampo(TxtNombre, textoSeccion(kSeccionYaExiste));
    return true;
}

// ---- The group in the grid

void F_ED_ESPECIAL::llenarGrilla(qint32 grupo)
{
    {
        // Replacing the rows moves the grid's current row. Blocked within this scope, the
        // selection model reports none of those moves, so no row is loaded from a half-filled
        // grid.
        const QSignalBlocker silencio(DbgSecciones->selectionModel());
        const ConsultaSql consulta = establecimientoActual().sqlSecciones(
            "SECCIONES.ID_MULTIPLE=" + QString::number(grupo), retornarAnioLectivo());
        cargarGrillaSecciones(*DtSecciones, consulta);
        // All rows are brought in so that rowCount() covers the whole group, both for the count
        // shown and for the range checks on a row.
        DtSecciones->fetchAll();
    }
    actualizarCuenta();
}

// The row chosen in the grid is the one a save writes.
void F_ED_ESPECIAL::verFila(int fila, qint32 idSeccion)
{
    if (fila < 0 || fila >= DtSecciones->rowCount())
        return;
    // The fields are filled before the controller is told which row and section are loaded; saving
    // later takes the id to rewrite from control_.seccion().
    mostrarFila(fila);
    control_.cargadaDeGrilla(fila, idSeccion);
}

void F_ED_ESPECIAL::cargarSeccion(qint32 idSeccion)
{
    control_.mostrarSeccion(idSeccion);
}

// Each value runs the cascade, so the lists behind it are rebuilt before the next one is set;
// a step that fails is passed over.
void F_ED_ESPECIAL::mostrarFila(int fila)
{
    if (fila < 0 || fila >= DtSecciones->rowCount())
        return;
    const auto valor = [&](const char* campo) { return DtSecciones->value(fila, QString::fromLatin1(campo)); };
    // For optional columns: a null or 0 means nothing was chosen, so the list is emptied instead
    // of being searched for code 0.
    const auto codigoOCero = [&](QComboBox* lista, const char* campo) {
        const QVariant v = valor(campo);
        if (v.toInt() == 0)
            vaciar(lista);
        else
            elegirCodigo(lista, v);
    };
    intentarPaso([&] {
        elegirCodigo(DBCbTipoSeccion, valor("CT_TIPO_SE"));
        tipoCambio();
    });
    // areaCambio() empties level, shift and place, so the area must be set before those three. The
    // level then does the same to speciality, cycle, disability and year.
    intentarPaso([&] {
        elegirCodigo(DBCbArea, valor("CT_MODAL"));
        areaCambio();
    });
    intentarPaso([&] {
        elegirCodigo(DBCbNivel, valor("CT_NIVEL"));
        nivelCambio();
    });
    intentarPaso([&] { elegirCodigo(DBCbTurno, valor("CT_TURNO")); });
    intentarPaso([&] {
        elegirCodigo(DBCbLugarDictado, valor("COD_LUGAR"));
        lugarCambio(false);
    });
    intentarPaso([&] { TxtLugarDictado->setText(db::toText(valor("ARTIC_EXTEN"))); });
    intentarPaso([&] {
        codigoOCero(DBCbEspecialidad, "COD_TERMINALIDAD");
        especialidadCambio();
    });
    // Set after especialidadCambio(), which clears this box whenever the speciality does not call
    // for it.
    intentarPaso([&] { TxtOtraEspecialidad->setText(db::toText(valor("OTRA_TERM"))); });
    intentarPaso([&] {
        codigoOCero(DBCbCiclo, "CODCICLO");
        // With a cycle, years and disabilities are rebuilt for it before they are set below.
        // Without one, the lists that nivelCambio() built stay in use.
        if (elegido(DBCbCiclo))
            cicloCambio();
    });
    // discapacidadCambio() empties and rebuilds the attention list, so the attention is set after
    // this step.
    intentarPaso([&] {
        elegirCodigo(DBCbDiscapacidad, valor("CODDISC"));
        discapacidadCambio();
    });
    intentarPaso([&] { codigoOCero(DBCbAnio, "CT_ANO_ES"); });
    intentarPaso([&] { elegirCodigo(DBCbTipoAtencion, valor("CODATEN")); });
    intentarPaso([&] { TxtNombre->setText(db::toText(valor("CT_SECCION"))); });
}

void F_ED_ESPECIAL::actualizarCuenta()
{
    const int filas = DtSecciones->rowCount();
    // With 3 rows the text ends in " 3"; with none the label is left blank instead of showing a
    // zero.
    TxtSubSecciones->setText(filas > 0 ? "Cantidad de Sub " + palabraGrupo(true) + " " + QString::number(filas) : QString());
}

// ---- Saving

void F_ED_ESPECIAL::BtnGuardar_Click()
{
    const bool modificando = control_.modificando();
    const qint32 id = control_.seccion().id;
    // Adding excludes 0, that is, no section, from the duplicate test; modifying excludes the
    // section being rewritten.
    if (!validar(modificando ? id : 0))
        return;
    const Valores v = valores();
    if (!modificando) {
        agregar(v, 0);
        mostrarInformacion(palabraGrupo(false) + " agregado con éxito.");
    } else {
        establecimientoActual().ModificarDatosSeccion(id, v.seccion());
        // A section of a group is also listed in the grid, so the rows are read again to show what
        // was just written.
        if (control_.grupo() != 0)
            llenarGrilla(control_.grupo());
        mostrarInformacion(palabraGrupo(false) + " modificado con éxito.");
    }
    // The emptied form adds: a save after it never rewrites the section written now.
    control_.limpiar();
}

// ---- A grouped section's subsections

const TextosGrupo& F_ED_ESPECIAL::textos() const
{
    return kTextos;
}

bool F_ED_ESPECIAL::chequearFila(Paso paso)
{
    // Only the modifying step rewrites the current section. For other steps the id is 0, so the
    // section shown last counts as a possible duplicate too.
    return validar(paso == Paso::Modificar ? control_.seccion().id : 0);
}

void F_ED_ESPECIAL::modificarFila(qint32 idSeccion, qint32)
{
    const Valores v = valores();
    // The group id is left unused here: the section is found by its own id and only the form's
    // values are passed on.
    establecimientoActual().ModificarDatosSeccion(idSeccion, v.seccion());
}

// A subsection that would equal another one of the group under its stored name is refused.
FormularioGrupo::Renombre F_ED_ESPECIAL::antesDeRenombrar(const QString& nombreGrupo, qint32 idExcluido)
{
    // Works on a copy, so the name typed stays in the box. If the group is stored as "A" and the
    // user typed "B", the test looks for another section with the form's other values and the name
    // "A".
    Valores conNombreDelGrupo = valores();
    conNombreDelGrupo.nombre = nombreGrupo;
    if (existe(conNombreDelGrupo, idExcluido)) {
        fallarCampo(TxtNombre, textoSeccion(kTextos.yaExiste));
        return Renombre::Rechazado;
    }
    return Renombre::ConFila;
}

qint32 F_ED_ESPECIAL::proximoGrupo() const
{
    return establecimientoActual().ProximoIdMultiple();
}

// Once the group exists its type is fixed and further subsections can be started.
void F_ED_ESPECIAL::fijarGrupo(bool fijo)
{
    // There is nothing to undo for false: limpiar() unlocks the type and nuevaSeccion() hides the
    // button.
    if (!fijo)
        return;
    DBCbTipoSeccion->setEnabled(false);
    BtnAgrupadaNueva->show();
}

// The next subsection of the group: area, level, speciality, shift, name and place stay.
void F_ED_ESPECIAL::nuevaFila()
{
    DBCbTipoSeccion->setEnabled(false);
    // Only the choices go; years and disabilities keep their rows until a cycle is chosen and
    // cicloCambio() rebuilds them. Emptying the disability is silent, so discapacidadCambio() is
    // called to empty the attention as well.
    vaciar(DBCbCiclo);
    vaciar(DBCbAnio);
    vaciar(DBCbDiscapacidad);
    discapacidadCambio();
}

void F_ED_ESPECIAL::nuevaSeccion()
{
    // Also enables the type list again, without which the setFocus() at the end would have no
    // effect, as a disabled widget cannot take the focus.
    limpiar();
    DtSecciones->clear();
    // Follows the clearing of the model: with 0 rows the count's label goes blank.
    actualizarCuenta();
    BtnAgrupadaNueva->hide();
    mostrarAlta();
    DBCbTipoSeccion->setFocus();
}

// The title and buttons of adding, also when the form was opened for modifying.
void F_ED_ESPECIAL::mostrarAlta()
{
    L_TITULO->setText("DAR DE ALTA " + palabraGrupo(false, true).toUpper() + " - ESPECIAL");
    // Undoes the hiding done by abrirModificar(), because the same dialog can pass from modifying
    // to adding.
    BtnAgrupadaFinalizar->show();
}

void F_ED_ESPECIAL::BtnOtraEspecialidad_Click()
{
    // Speciality texts are looked up for the chosen area, whose code is 0 when none is chosen.
    elegirOtraTerminalidad(codigo(DBCbArea), TxtOtraEspecialidad);
}

void F_ED_ESPECIAL::reject()
{
    // QDialog sends both Esc and the closing of a visible window here, so this one test covers
    // every such way out. When the controller refuses, nothing happens and the dialog stays open
    // with its fields.
    if (control_.puedeCerrar())
        QDialog::reject();
}
