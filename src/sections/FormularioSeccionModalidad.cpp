/*
 * One dialog that adds or modifies a section in two variants: a VarianteSeccionModalidad gives the
 * texts, and its artistica flag switches the rules. In the artistic variant the chosen level fills
 * modality, year and shift; in the other these are filled on opening, for the establishment's own
 * level. In both, the modality fills the terminality. Saving aligns the typed terminality with its
 * list, checks the fields, may add a new terminality and then writes. An idSeccion_ of 0 means a
 * new section, and cambios_ has to be refreshed after each load or save, because closing compares
 * the form with it.
 */
#include "sections/FormularioSeccionModalidad.h"

#include "core/AccionesVentana.h"
#include "core/Controles.h"
#include "core/General.h"
#include "core/ModuleMensajes.h"
#include "core/PaginasAyuda.h"
#include "core/VersionPrograma.h"
#include "data/Mdb.h"
#include "data/Mdb_Tolk.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/db/Recordset.h"
#include "platform/db/Value.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/KeyHooks.h"
#include "sections/ControlesSecciones.h"
#include "sections/ListasModalidad.h"
#include "sections/TextosSeccion.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The values are matched to the struct by position, and nearly all are plain texts, so two swapped
// captions would still compile. Keep the order of the declaration when adding a field, in both
// variants.
const VarianteSeccionModalidad kVarianteArtistica{
    "F_MEDIA_ARTISTICA",
    true,
    "DAR DE ALTA LA SECCIÓN - EDUCACIÓN ARTÍSTICA",
    "MODIFICAR LA SECCIÓN - EDUCACIÓN ARTÍSTICA",
    "Modalidad",
    "Orientación",
    "Año/ciclo",
    "Falta seleccionar modalidad educativa.",
    "Falta seleccionar Orientación.",
    "Falta ingresar Orientación.",
    "Falta seleccionar año/ciclo de estudio.",
    "Listar otras terminalidades cargadas",
};

const VarianteSeccionModalidad kVarianteCENS{
    "F_CENS",
    false,
    "DAR DE ALTA LA SECCION - C.E.N.S.",
    "MODIFICAR LA SECCION - C.E.N.S.",
    "Orientación",
    "Especialidad",
    "Año",
    "Falta seleccionar orientación educativa.",
    kFaltaEspecialidad,
    kFaltaOtraEspecialidad,
    kFaltaAnio,
    "Listar otras terminalidades",
};

namespace {

const QString kAyuda = paginaAyuda(PaginaAyuda::FormularioSeccion);
constexpr int kLargoNombre = 25;
constexpr int kLargoExtension = 50;

}  // namespace

// The variant is kept by reference, so it has to outlive the dialog, as the two constants above
// do. Only the widgets are built here; the lists stay empty until abrirAgregar or abrirModificar
// fills them, so the dialog has to be opened through one of those.
FormularioSeccionModalidad::FormularioSeccionModalidad(const VarianteSeccionModalidad& variante, QWidget* parent)
    : QDialog(parent), v_(variante)
{
    setObjectName(QString::fromLatin1(v_.ventana));
    setWindowTitle(tituloPrograma());
    L_TITULO = crearTitulo("L_TITULO", QString::fromUtf8(v_.tituloAlta), this);
    titularConEncabezado(this, L_TITULO);

    auto* escuela = new QWidget(this);
    auto* datos = new QGridLayout(escuela);
    datos->setContentsMargins(0, 0, 0, 0);
    agregarDatosEscuela(*datos, 0, TX_NOM_ESC, TX_ANIO_LECTIVO);

    CbNivel = crearListaCodigos("CbNivel", this);
    CbModalidad = crearListaCodigos("CbModalidad", this);
    CbTerminalidad = crearListaCodigos("CbTerminalidad", this);
    filaOtro_ = crearFilaOtra("TxtOtro", "BtnOtraTerminalidad", QString::fromUtf8(v_.ayudaOtras), this, TxtOtro,
                              BtnOtraTerminalidad);
    CbAnio = crearListaCodigos("CbAnio", this);
    DBCTurno = crearListaCodigos("DBCTurno", this, 20);
    TxtNombreSeccion = crearTextoAlfanumerico("TxtNombreSeccion", kLargoNombre, this);
    CbLugardeClases = crearListaCodigos("CbLugardeClases", this, 20);
    LblLugarExtension = new QLabel(QStringLiteral("Lugar de extensión"), this);
    LblLugarExtension->setObjectName(QStringLiteral("LblLugarExtension"));
    TxtLugarExtension = crearTextoAlfanumerico("TxtLugarExtension", kLargoExtension, this);

    if (v_.artistica) {
        // The artistic terminality may be typed; it is upper-cased as it is typed.
        CbTerminalidad->setEditable(true);
        // Keeps Enter from adding the typed text as an entry without a code. New entries come in
        // only through agregarTerminalidadEscrita, which stores them first.
        CbTerminalidad->setInsertPolicy(QComboBox::NoInsert);
        ui::installKeyFilter(CbTerminalidad, filtrarAlfanumerico);
    }

    auto* campos = new QFormLayout;
    // The level list is created in both variants because the tab order names it. Where it gets no
    // row it must be hidden, or it would show in the dialog's corner outside the layout.
    if (v_.artistica)
        campos->addRow(QStringLiteral("Nivel"), CbNivel);
    else
        CbNivel->hide();
    campos->addRow(QString::fromUtf8(v_.etiquetaModalidad), CbModalidad);
    campos->addRow(QString::fromUtf8(v_.etiquetaTerminalidad), CbTerminalidad);
    campos->addRow(QString(), filaOtro_);
    campos->addRow(QString::fromUtf8(v_.etiquetaAnio), CbAnio);
    campos->addRow(QStringLiteral("Turno"), DBCTurno);
    campos->addRow(QStringLiteral("Nombre Sección"), TxtNombreSeccion);
    campos->addRow(QStringLiteral("Lugar Dictado Clases"), CbLugardeClases);
    // The label is passed as a widget, not as a text, so that actualizarVisibles can hide it
    // together with its box.
    campos->addRow(LblLugarExtension, TxtLugarExtension);

    BtnGuardarSeccion = crearBoton("BtnGuardarSeccion", QStringLiteral("&Guardar"), this);
    BtnCerrar = crearBoton("BtnCerrar", QStringLiteral("&Cerrar"), this);
    BTN_AYUDA = crearBotonAyuda(kAyuda, this);
    auto* botones = new QHBoxLayout;
    botones->addWidget(BtnGuardarSeccion);
    botones->addStretch();
    botones->addWidget(BtnCerrar);
    botones->addWidget(BTN_AYUDA);

    auto* capa = new QVBoxLayout(this);
    capa->addWidget(L_TITULO);
    capa->addWidget(escuela);
    capa->addLayout(campos);
    capa->addStretch();
    capa->addLayout(botones);

    ordenarTab({CbNivel, CbModalidad, CbTerminalidad, TxtOtro, BtnOtraTerminalidad, CbAnio, DBCTurno,
                TxtNombreSeccion, CbLugardeClases, TxtLugarExtension, BtnGuardarSeccion, BtnCerrar, BTN_AYUDA});
    if (!v_.artistica)
        pasarConEnter(this);
    // Nothing is chosen yet, so the optional rows start hidden. They are hidden here because
    // opening the form for a new section does not go through actualizarVisibles.
    filaOtro_->hide();
    LblLugarExtension->hide();
    TxtLugarExtension->hide();

    // The activated signal comes from a choice by the user, not from setCurrentIndex. Code that
    // chooses an entry has to call the handler itself when the dependent lists must follow, as
    // CbNivel_Click and cargarSeccion do.
    const auto alElegir = [this](QComboBox* lista, void (FormularioSeccionModalidad::*manejador)()) {
        connect(lista, &QComboBox::activated, this, [this, manejador] { ejecutarAccion([&] { (this->*manejador)(); }); });
    };
    alElegir(CbNivel, &FormularioSeccionModalidad::CbNivel_Click);
    alElegir(CbModalidad, &FormularioSeccionModalidad::CbModalidad_Click);
    alElegir(CbTerminalidad, &FormularioSeccionModalidad::CbTerminalidad_Click);
    alElegir(CbLugardeClases, &FormularioSeccionModalidad::CbLugardeClases_Click);
    connect(BtnOtraTerminalidad, &QPushButton::clicked, this,
            [this] { ejecutarAccion([this] { BtnOtraTerminalidad_Click(); }); });
    connect(BtnGuardarSeccion, &QPushButton::clicked, this,
            [this] { ejecutarAccion([this] { BtnGuardarSeccion_Click(); }); });
    // reject is virtual, so the button reaches the override below and its question about unsaved
    // changes.
    connect(BtnCerrar, &QPushButton::clicked, this, &QDialog::reject);
}

void FormularioSeccionModalidad::abrirAgregar()
{
    ejecutarAccion([this] { cargarListas(); });
    // Taken once the lists are filled, so that a form nobody has touched counts as unchanged.
    cambios_.recordar(*this);
    (v_.artistica ? CbNivel : CbModalidad)->setFocus();
    ui::DialogService::instance().runModal(*this);
}

void FormularioSeccionModalidad::abrirModificar(qint32 idSeccion)
{
    // Set before loading: cargarSeccion looks the section up by it, and later it turns saving into
    // a modification and goes into the duplicate check.
    idSeccion_ = idSeccion;
    L_TITULO->setText(QString::fromUtf8(v_.tituloModificar));
    ejecutarAccion([this] {
        cargarListas();
        cargarSeccion();
    });
    // The stored values just loaded become the baseline, so only what the user edits afterwards
    // counts as a change.
    cambios_.recordar(*this);
    (v_.artistica ? CbNivel : CbModalidad)->setFocus();
    ui::DialogService::instance().runModal(*this);
}

bool FormularioSeccionModalidad::CargarTerminalidad() const
{
    // False in the artistic variant while no level is chosen, since nivel() is then -1, and false
    // in the other variant whatever the establishment's level.
    return v_.artistica && (nivel() == 34 || nivel() == 38);
}

qint32 FormularioSeccionModalidad::nivel() const
{
    return v_.artistica ? numeroElegido(CbNivel) : establecimientoActual().nivel().toInt();
}

void FormularioSeccionModalidad::cargarListas()
{
    mostrarDatosEscuela(TX_NOM_ESC, TX_ANIO_LECTIVO);
    Establecimiento& e = establecimientoActual();
    enlazar(CbLugardeClases, e.LugarClases(), "DESC_LUGAR", "COD_LUGAR");
    // The artistic form stops after the levels: modality, year and shift depend on the chosen
    // level and are bound in CbNivel_Click.
    if (v_.artistica) {
        enlazar(CbNivel, e.niveles(), "DESCRIP", "CODIGO");
        return;
    }
    enlazar(CbModalidad, e.Modalidades(nivel()), "NOM_MODALIDAD", "COD_MODALIDAD");
    enlazar(CbAnio, e.aniosEstudio(), "ANIO_EST", "CT_ANO_ES");
    llenarTurnos(DBCTurno, e.turnos(), true);
}

// Each step that fails is passed over: a stored code missing from its list leaves it unchosen.
void FormularioSeccionModalidad::cargarSeccion()
{
    // Declared outside the step so that the later steps can read it; if the query fails it stays
    // unopened and the test below ends the load.
    db::Recordset fila;
    intentarPaso([&] {
        const ConsultaSql consulta = establecimientoActual().sqlSeccion(idSeccion_, retornarAnioLectivo());
        fila = baseDatos().openRecordset(consulta.sql, consulta.params);
    });
    if (!fila.isOpen() || fila.eof())
        return;
    // The order matters. Choosing the level rebinds modality, year and shift and empties the
    // terminality, and choosing the modality rebinds the terminality. Each parent is therefore set
    // and its handler run before the values below it; a year set before the level would be lost in
    // the rebinding.
    if (v_.artistica)
        intentarPaso([&] {
            elegirCodigo(CbNivel, fila.value("CT_NIVEL"));
            CbNivel_Click();
        });
    intentarPaso([&] {
        elegirCodigo(CbModalidad, fila.value("CT_MODAL"));
        CbModalidad_Click();
    });
    // From here on no handlers are run. Those of the terminality and the place would clear the
    // free texts, and the visibility they also settle is worked out once at the end.
    intentarPaso([&] { elegirCodigo(CbTerminalidad, fila.value("COD_TERMINALIDAD")); });
    intentarPaso([&] { TxtOtro->setText(db::toText(fila.value("OTRA_TERM"))); });
    intentarPaso([&] { elegirCodigo(CbAnio, fila.value("CT_ANO_ES")); });
    intentarPaso([&] { elegirCodigo(DBCTurno, fila.value("CT_TURNO")); });
    intentarPaso([&] { TxtNombreSeccion->setText(db::toText(fila.value("CT_SECCION"))); });
    intentarPaso([&] { elegirCodigo(CbLugardeClases, fila.value("COD_LUGAR")); });
    intentarPaso([&] { TxtLugarExtension->setText(db::toText(fila.value("ARTIC_EXTEN"))); });
    actualizarVisibles();
}

void FormularioSeccionModalidad::actualizarVisibles()
{
    // On artistic levels 34 and 38 this row stays hidden whatever is chosen, because there the
    // terminality itself can be typed.
    filaOtro_->setVisible(muestraOtra(CbTerminalidad) && !CargarTerminalidad());
    const bool extension = muestraExtension(CbLugardeClases);
    LblLugarExtension->setVisible(extension);
    TxtLugarExtension->setVisible(extension);
}

void FormularioSeccionModalidad::limpiar()
{
    // The artistic lists hang on the level, so once it is dropped their entries go too. In the
    // other variant the entries suit any new section, so only the choice is removed.
    if (v_.artistica) {
        CbNivel->setCurrentIndex(-1);
        for (QComboBox* lista : {CbModalidad, CbAnio})
            lista->clear();
    } else {
        for (QComboBox* lista : {CbModalidad, CbAnio})
            lista->setCurrentIndex(-1);
    }
    CbLugardeClases->setCurrentIndex(-1);
    // Emptied in both variants, because its entries belong to the modality that was just dropped.
    CbTerminalidad->clear();
    DBCTurno->setCurrentIndex(-1);
    for (QLineEdit* caja : {TxtOtro, TxtNombreSeccion, TxtLugarExtension})
        caja->clear();
    actualizarVisibles();
}

// ---- Lists

void FormularioSeccionModalidad::CbNivel_Click()
{
    Establecimiento& e = establecimientoActual();
    const qint32 codigo = nivel();
    enlazar(CbModalidad, e.Modalidades(codigo), "NOM_MODALIDAD", "COD_MODALIDAD");
    enlazar(CbAnio, e.aniosEstudio(codigo), "ANIO_EST", "CT_ANO_ES");
    llenarTurnos(DBCTurno, e.turnos(codigo), false);
    // The old entries belong to a modality of the former level; they come back only when a
    // modality is chosen.
    CbTerminalidad->clear();
    // A list of one entry is chosen at once.
    if (CbModalidad->count() == 1) {
        CbModalidad->setCurrentIndex(0);
        CbModalidad_Click();
    }
    if (CbAnio->count() == 1)
        CbAnio->setCurrentIndex(0);
    actualizarVisibles();
}

void FormularioSeccionModalidad::CbModalidad_Click()
{
    if (v_.artistica)
        actualizarVisibles();
    // With no modality chosen, -1 is passed as the modality.
    enlazar(CbTerminalidad, establecimientoActual().Terminalidades(numeroElegido(CbModalidad)),
                "NOM_TERMNALIDAD", "COD_TERMINALIDAD");
    // Text left in the edit box would be taken on saving as a terminality of the new modality.
    if (CbTerminalidad->isEditable())
        CbTerminalidad->setEditText(QString());
}

void FormularioSeccionModalidad::CbTerminalidad_Click()
{
    // Saving stores this text even while its row is hidden, so what was typed for the former
    // choice has to go now.
    TxtOtro->clear();
    actualizarVisibles();
}

void FormularioSeccionModalidad::CbLugardeClases_Click()
{
    // This text too is stored whether its box is visible or not, so it must not outlast the place
    // it was typed for.
    TxtLugarExtension->clear();
    actualizarVisibles();
}

void FormularioSeccionModalidad::BtnOtraTerminalidad_Click()
{
    elegirOtraTerminalidad(numeroElegido(CbModalidad), TxtOtro);
}

// ---- Saving

void FormularioSeccionModalidad::tomarTerminalidadEscrita()
{
    if (!CbTerminalidad->isEditable())
        return;
    // In an editable list the text and the chosen index can disagree, and the code that gets
    // stored comes from the index. The search ignores case: with "Teatro" as the second entry,
    // typing " TEATRO " is trimmed and gives index 1, while an unlisted name gives -1.
    const QString escrita = CbTerminalidad->currentText().trimmed();
    const int i = CbTerminalidad->findText(escrita, Qt::MatchFixedString);
    CbTerminalidad->setCurrentIndex(escrita.isEmpty() ? -1 : i);
    // Has to follow setCurrentIndex, which rewrites the edit box and empties it for -1; the typed
    // name would be lost before it could be added.
    CbTerminalidad->setEditText(escrita);
}

// Checks run one by one and stop at the first failure, so the user sees a single message. The
// duplicate lookup comes after level, year, shift and name, because it needs them all filled.
bool FormularioSeccionModalidad::validar()
{
    if (v_.artistica && CbNivel->currentIndex() < 0)
        return fallarCampo(CbNivel, QStringLiteral("Falta seleccionar el nivel de educacion."));
    if (CbModalidad->currentIndex() < 0)
        return fallarCampo(CbModalidad, QString::fromUtf8(v_.faltaModalidad));
    const QString terminalidad = CbTerminalidad->currentText().trimmed();
    // On these levels a name without a code is enough at this point; BtnGuardarSeccion_Click gets
    // it a code before writing.
    if (CargarTerminalidad() && terminalidad.isEmpty())
        return fallarCampo(CbTerminalidad, QStringLiteral("Falta seleccionar o ingresar Orientación."));
    // Without a typed terminality to add, the code must come from the list.
    if (!CargarTerminalidad() && (terminalidad.isEmpty() || CbTerminalidad->currentIndex() < 0))
        return fallarCampo(CbTerminalidad, QString::fromUtf8(v_.faltaTerminalidad));
    if (muestraOtra(CbTerminalidad) && !CargarTerminalidad() && TxtOtro->text().trimmed().isEmpty())
        return fallarCampo(TxtOtro, QString::fromUtf8(v_.faltaOtra));
    if (CbAnio->currentIndex() < 0)
        return fallarCampo(CbAnio, QString::fromUtf8(v_.faltaAnio));
    if (DBCTurno->currentIndex() < 0)
        return fallarCampo(DBCTurno, kFaltaTurno);
    const QString nombre = TxtNombreSeccion->text().trimmed();
    if (nombre.isEmpty())
        return fallarCampo(TxtNombreSeccion, textoSeccion(kFaltaNombre));
    Establecimiento& e = establecimientoActual();
    const qint32 anio = numeroElegido(CbAnio);
    const QString turno = codigoElegido(DBCTurno);
    // The artistic key includes the level, the other does not. idSeccion_ goes along, 0 for a new
    // section and its own id when modifying, so that the lookup can tell the section itself from
    // another with the same key.
    const bool existe = v_.artistica ? e.SeccionExiste(DuplicadoPolimodal{nivel(), "I", nombre, anio, turno, idSeccion_})
                                     : e.SeccionExiste(DuplicadoCENS{nombre, "I", anio, turno, idSeccion_});
    if (existe)
        return fallarCampo(TxtNombreSeccion, textoSeccion(kSeccionYaExiste));
    if (CbLugardeClases->currentIndex() < 0)
        return fallarCampo(CbLugardeClases, kFaltaLugarDictado);
    if (muestraExtension(CbLugardeClases) && TxtLugarExtension->text().trimmed().isEmpty())
        return fallarCampo(TxtLugarExtension, kFaltaLugarExtension);
    return true;
}

// A typed terminality missing from the list is added after asking, above every code of the table.
bool FormularioSeccionModalidad::agregarTerminalidadEscrita()
{
    Establecimiento& e = establecimientoActual();
    const qint32 modalidad = numeroElegido(CbModalidad);
    const QString escrita = CbTerminalidad->currentText().trimmed();
    // A name already in the table for this modality needs no question and no new row; -1 means it
    // was not found.
    if (buscarCodigoTerminalidad(e.Terminalidades(modalidad), escrita) != -1)
        return true;
    if (mostrarPregunta(QStringLiteral(
            "El nombre de Orientación actual no corresponde con ninguna de la lista.  ¿Desea agregarla?")) !=
        respuestaSi) {
        // Answering no stops the whole save, since the caller returns on false; the user comes
        // back to the field with the text still there.
        CbTerminalidad->setFocus();
        return false;
    }
    const int codigo = retornarNuevoCodigoTerminalidad(-1);
    // Store, rebind, choose: the list learns the new code only by being bound again, so choosing
    // it earlier would leave the list with no entry chosen.
    e.AgregarTerminalidad(modalidad, codigo, escrita);
    enlazar(CbTerminalidad, e.Terminalidades(modalidad), "NOM_TERMNALIDAD", "COD_TERMINALIDAD");
    elegirCodigo(CbTerminalidad, codigo);
    return true;
}

bool FormularioSeccionModalidad::BtnGuardarSeccion_Click()
{
    // Comes before the checks, because validar looks at the index of the terminality as well as at
    // its text.
    tomarTerminalidadEscrita();
    if (!validar())
        return false;
    if (CargarTerminalidad()) {
        if (!agregarTerminalidadEscrita())
            return false;
        // The list may have been bound again by the addition, so text and index are brought into
        // line once more before the code is read below.
        tomarTerminalidadEscrita();
    }
    Establecimiento& e = establecimientoActual();
    const QString nombre = TxtNombreSeccion->text().trimmed();
    const qint32 anio = numeroElegido(CbAnio);
    const QString turno = codigoElegido(DBCTurno);
    // Stored in 8 bits, so place codes have to lie between 0 and 255. validar has already refused
    // a list with no choice, whose -1 would turn into 255 here.
    const auto lugar = static_cast<quint8>(numeroElegido(CbLugardeClases));
    const qint32 modalidad = numeroElegido(CbModalidad);
    const qint32 terminalidad = numeroElegido(CbTerminalidad);
    const QString extension = TxtLugarExtension->text();
    const QString otra = TxtOtro->text();
    // Both records are filled from the same fields and only the one of the variant is written. The
    // type is fixed to "I", so this form cannot produce a group section.
    const SeccionPolimodal artistica{.Nombre = nombre, .nivel = nivel(), .anio = anio, .turno = turno,
                                     .tseccion = QStringLiteral("I"), .lugar = lugar, .modalidad = modalidad,
                                     .terminalidad = terminalidad, .articulacon = extension, .OtraTerminalidad = otra};
    const SeccionCENS cens{.Nombre = nombre, .anio = anio, .turno = turno, .tseccion = QStringLiteral("I"),
                           .lugar = lugar, .modalidad = modalidad, .terminalidad = terminalidad,
                           .articulacon = extension, .OtraTerminalidad = otra};
    if (idSeccion_ != 0) {
        if (v_.artistica)
            e.ModificarDatosSeccion(idSeccion_, artistica);
        else
            e.ModificarDatosSeccion(idSeccion_, cens);
        // Reached only if the write did not throw; after a failure the old baseline stays and the
        // edits still count as unsaved.
        cambios_.recordar(*this);
        mostrarInformacion(kModificacionRealizada);
        return true;
    }
    if (v_.artistica)
        e.AgregarSeccion(artistica);
    else
        e.AgregarSeccion(cens);
    mostrarInformacion(kOperacionRealizada);
    // The form stays open for the next section, and as idSeccion_ is still 0 the next save adds
    // again. The baseline is taken after emptying, or the blank form would count as changed.
    limpiar();
    cambios_.recordar(*this);
    (v_.artistica ? CbNivel : CbModalidad)->setFocus();
    return true;
}

void FormularioSeccionModalidad::reject()
{
    // The save is handed over as a callback whose result tells whether the section was stored. The
    // base class is named explicitly, because a plain reject() would call this method again.
    if (puedeCerrar(cambios_.hayCambios(*this), [this] { return BtnGuardarSeccion_Click(); }))
        QDialog::reject();
}
