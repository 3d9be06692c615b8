/*
 * Common dialog for changing a person's document type and number, with the current values beside
 * the new ones. The constructor builds the controls and ties the number box to the chosen type;
 * abrir then fills in the person and runs the dialog modally. The remaining methods are steps for
 * accepting a change: preguntar lets the user override a failed check, confirmarCambio asks for a
 * final yes, and realizarCambio carries out the change handed to it and closes the dialog.
 */
#include "students/VentanaCambioDocumento.h"

#include "core/AccionesVentana.h"
#include "core/Controles.h"
#include "core/CursorEspera.h"
#include "core/ModuleMensajes.h"
#include "core/VersionPrograma.h"
#include "platform/ui/DialogService.h"
#include "sections/ControlesSecciones.h"
#include "students/CajaDocumento.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The caller supplies what differs between windows: object name, heading, label of the person,
// help topic and whether the type list includes the undocumented option.
VentanaCambioDocumento::VentanaCambioDocumento(const char* nombre, const QString& titulo,
                                               const QString& etiquetaPersona, const QString& ayuda,
                                               bool conIndocumentado, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QString::fromLatin1(nombre));
    setWindowTitle(tituloPrograma());

    QLabel* encabezado = crearTitulo("L_TITULO", titulo, this);
    titularConEncabezado(this, encabezado);
    TxtAlumno = crearTexto("TxtAlumno", 0, this);
    bloquearCaja(TxtAlumno);
    LblTipoDoc = new QLabel(this);
    LblTipoDoc->setObjectName(QStringLiteral("LblTipoDoc"));
    LblNroDoc = new QLabel(this);
    LblNroDoc->setObjectName(QStringLiteral("LblNroDoc"));
    CbTipoDocNuevo = crearCombo("CbTipoDocNuevo", this);
    MskedNroDocNuevo = crearTexto("MskedNroDocNuevo", 8, this);
    BtnAceptar = crearBoton("BtnAceptar", QStringLiteral("&Aceptar"), this);
    BtnCancelar = crearBoton("BtnCancelar", QStringLiteral("&Cerrar"), this);
    BTN_AYUDA = crearBotonAyuda(ayuda, this);
    // Enter in the new number accepts the change (it still asks before making it).
    hacerBotonPredeterminado(BtnAceptar);

    auto* persona = new QHBoxLayout;
    persona->addWidget(new QLabel(etiquetaPersona, this));
    persona->addWidget(TxtAlumno, 1);
    auto* actual = new QGroupBox(QStringLiteral("Actual"), this);
    auto* capaActual = new QFormLayout(actual);
    capaActual->addRow(QStringLiteral("Tipo Documento:"), LblTipoDoc);
    capaActual->addRow(QStringLiteral("Número:"), LblNroDoc);
    auto* nuevo = new QGroupBox(QStringLiteral("Nuevo"), this);
    auto* capaNuevo = new QFormLayout(nuevo);
    capaNuevo->addRow(QStringLiteral("&Tipo Documento:"), CbTipoDocNuevo);
    capaNuevo->addRow(QStringLiteral("&Número:"), MskedNroDocNuevo);
    auto* marcos = new QHBoxLayout;
    marcos->addWidget(actual, 1);
    marcos->addWidget(nuevo, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(BtnAceptar);
    botones->addWidget(BtnCancelar);
    botones->addWidget(BTN_AYUDA);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(encabezado);
    capa->addLayout(persona);
    capa->addLayout(marcos);
    capa->addLayout(botones);
    ordenarTab({CbTipoDocNuevo, MskedNroDocNuevo, BtnAceptar, BtnCancelar, BTN_AYUDA});
    resize(620, 240);

    // Filled before the signal is connected, so that loading the list does not run the handler.
    cargarTiposDocumento(CbTipoDocNuevo, conIndocumentado);
    connect(CbTipoDocNuevo, &QComboBox::currentIndexChanged, this, [this] { CbTipoDocNuevo_Click(); });
    CbTipoDocNuevo->setCurrentIndex(0);
    // Called directly because setCurrentIndex(0) emits nothing when the combo is already at 0, and
    // the number box would then miss its first adjustment.
    CbTipoDocNuevo_Click();
    connect(BtnAceptar, &QPushButton::clicked, this, [this] { ejecutarAccion([this] { BtnAceptar_Click(); }); });
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void VentanaCambioDocumento::abrir(const QString& tipoDoc, const QString& nroDoc, const QString& apellido,
                                   const QString& nombre)
{
    // Shows surname and name in capitals, so "apellido" and "nombre" appear as "APELLIDO, NOMBRE".
    TxtAlumno->setText((apellido + ", " + nombre).toUpper());
    LblTipoDoc->setText(tipoDoc);
    LblNroDoc->setText(nroDoc);
    // Set before runModal, which returns only after the dialog has closed.
    CbTipoDocNuevo->setFocus();
    ui::DialogService::instance().runModal(*this);
}

// The number box takes the length and pattern of the chosen type.
void VentanaCambioDocumento::CbTipoDocNuevo_Click()
{
    // Works from the visible text of the type, not its index, so the order of the list doesn't
    // matter.
    ajustarCajaDocumento(MskedNroDocNuevo, CbTipoDocNuevo->currentText());
}

QHash<CampoPersona, QWidget*> VentanaCambioDocumento::campos() const
{
    // Links each person field to its control, so that code working with CampoPersona can find the
    // widget.
    return {{CampoPersona::TipoDoc, CbTipoDocNuevo}, {CampoPersona::NroDoc, MskedNroDocNuevo}};
}

ResultadoControl VentanaCambioDocumento::preguntar(ResultadoControl r)
{
    // Only a failure that carries a message leads to a question; a valid result, or a failure
    // without text, goes back unchanged.
    if (r.valido || r.mensaje.isEmpty())
        return r;
    // The reason for the failure goes above the question, split by a carriage return. A yes
    // discards the failed result and returns a default-constructed one.
    if (mostrarPregunta(r.mensaje + QChar(13) +
                        QStringLiteral("¿Desea guardar los datos del tipo y nro. de documento de todas maneras?")) ==
        respuestaSi)
        return ResultadoControl{};
    // After a no the result stays invalid, but its message is emptied because the user has just
    // read it in the question. The flag for clearing the number is dropped too.
    r.mensaje.clear();
    r.limpiarNumero = false;
    return r;
}

bool VentanaCambioDocumento::confirmarCambio()
{
    // Any answer other than yes counts as no.
    return mostrarPregunta(QStringLiteral("Esta seguro de realizar el cambio de Tipo y Número de documento.")) ==
           respuestaSi;
}

void VentanaCambioDocumento::realizarCambio(const std::function<void()>& cambio)
{
    {
        // The inner block ends the wait cursor's life before the success message, which waits for
        // the user. If cambio throws, neither the message nor accept is reached, so the dialog is
        // not closed as accepted.
        CursorEspera espera;
        cambio();
    }
    mostrarInformacion(QStringLiteral("El cambio de tipo y Numero de documento se realizó con éxito"));
    accept();
}
