/*
 * Runs a modal dialog that adds one entry, a code with its description, to the catalogue of a
 * branch. Careers and areas share everything: the two public methods differ only in the flag they
 * hand to the common opener, which stores it with the branch, shows the dialog and answers what
 * saving left behind. Saving checks in a fixed order, first that both texts are present, then that
 * the code is free, then that the user accepts similar descriptions, and writes the entry last.
 */
#include "staff/F_AGREGAR_CARRERAS_AREAS_ASIGNATURAS.h"

#include "core/AccionesVentana.h"
#include "core/Controles.h"
#include "core/General.h"
#include "core/LimiteColumna.h"
#include "core/ModuleMensajes.h"
#include "data/RegistrosPofa.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/KeyHooks.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

F_AGREGAR_CARRERAS_AREAS_ASIGNATURAS::F_AGREGAR_CARRERAS_AREAS_ASIGNATURAS(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_AGREGAR_CARRERAS_AREAS_ASIGNATURAS"));
    lblEncabezado = new QLabel(this);
    lblEncabezado->setObjectName(QStringLiteral("lblEncabezado"));
    lblEncabezado->setWordWrap(true);
    txtCodCarrera = crearTexto("txtCodCarrera", 0, this);
    // The constructor runs before the mode is known, so the same column limits hold for careers
    // and for areas.
    limitarAColumna(txtCodCarrera, "CarrerasPofa", "CARRERA");
    ajustarAncho(txtCodCarrera, 6);
    txtDescripcion = crearTexto("txtDescripcion", 0, this);
    limitarAColumna(txtDescripcion, "CarrerasPofa", "DESCRIPCION");
    ajustarAncho(txtDescripcion, 45);
    for (QLineEdit* caja : {txtCodCarrera, txtDescripcion})
        ui::installKeyFilter(caja, filtrarAlfanumerico);
    cmdGuardar = crearBoton("cmdGuardar", QStringLiteral("&Guardar"), this);
    cmdCerrar = crearBoton("cmdCerrar", QStringLiteral("&Cerrar"), this);

    auto* datos = new QGridLayout;
    auto* lblCodigo = new QLabel(QStringLiteral("C&ódigo"), this);
    lblCodigo->setBuddy(txtCodCarrera);
    auto* lblDescripcion = new QLabel(QStringLiteral("&Descripción"), this);
    lblDescripcion->setBuddy(txtDescripcion);
    datos->addWidget(lblCodigo, 0, 0);
    datos->addWidget(txtCodCarrera, 0, 1, Qt::AlignLeft);
    datos->addWidget(lblDescripcion, 1, 0);
    datos->addWidget(txtDescripcion, 1, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdGuardar);
    botones->addWidget(cmdCerrar);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(lblEncabezado);
    capa->addLayout(datos);
    capa->addLayout(botones);
    ordenarTab({txtCodCarrera, txtDescripcion, cmdGuardar, cmdCerrar});

    // The dialog closes from here only when guardar reaches accept; a failed check leaves it open
    // with the typed text intact.
    connect(cmdGuardar, &QPushButton::clicked, this, [this] { ejecutarAccion([this] { guardar(); }); });
    connect(cmdCerrar, &QPushButton::clicked, this, &QDialog::reject);
}

QString F_AGREGAR_CARRERAS_AREAS_ASIGNATURAS::NewCarrera(const QString& rama, short anio, const QString& encabezado)
{
    return abrir(true, rama, anio, encabezado);
}

QString F_AGREGAR_CARRERAS_AREAS_ASIGNATURAS::NewAsignatura(const QString& rama, short anio,
                                                            const QString& encabezado)
{
    return abrir(false, rama, anio, encabezado);
}

QString F_AGREGAR_CARRERAS_AREAS_ASIGNATURAS::abrir(bool carrera, const QString& rama, short anio,
                                                    const QString& encabezado)
{
    setWindowTitle(carrera ? QStringLiteral("Agregar Carrera") : QStringLiteral("Agregar Area/Asignatura"));
    lblEncabezado->setText(encabezado);
    carrera_ = carrera;
    rama_ = rama;
    anio_ = anio;
    // Cleared before the dialog runs, so that closing it without saving answers "". The text boxes
    // are not cleared, so each new entry needs a fresh dialog object.
    resultado_.clear();
    txtCodCarrera->setFocus();
    ui::DialogService::instance().runModal(*this);
    return resultado_;
}

void F_AGREGAR_CARRERAS_AREAS_ASIGNATURAS::guardar()
{
    // The normalised code is what gets checked, stored and answered: " ab1 " becomes "AB1".
    const QString codigo = txtCodCarrera->text().trimmed().toUpper();
    const QString descripcion = txtDescripcion->text().trimmed();
    if (codigo.isEmpty()) {
        mostrarError(QStringLiteral("Debe ingresar código"));
        txtCodCarrera->setFocus();
        return;
    }
    if (descripcion.isEmpty()) {
        mostrarError(QStringLiteral("Debe ingresar descripción"));
        txtDescripcion->setFocus();
        return;
    }
    EntradaCatalogoPofa entrada;
    entrada.carrera = carrera_;
    entrada.rama = rama_;
    entrada.codigo = codigo;
    // The lookup needs the mode, the branch and the code, all set just above; the description
    // plays no part in it yet.
    if (entrada.existeCodigo()) {
        mostrarMensaje(QStringLiteral("Ya existe ese código"));
        return;
    }
    // Areas are compared in capitals, careers as typed. This value serves only the search for
    // similar descriptions and is replaced before saving.
    entrada.descripcion = carrera_ ? descripcion : descripcion.toUpper();
    const QString similares = entrada.descripcionesParecidas().join('\n');
    if (!similares.isEmpty()) {
        const ui::MessageResult respuesta =
            carrera_ ? mostrarMensaje("Existen carreras con una descripcion similar:\n" + similares +
                                          "\n\nIgualmente da de alta?",
                                      ui::MessageIcon::None, QString(), ui::MessageButtons::YesNo)
                     : mostrarMensaje("Existen Asignaturas con una descripcion similar:\n" + similares +
                                          "\n\n¿Confirma el alta?",
                                      ui::MessageIcon::Question, QString(), ui::MessageButtons::YesNo);
        // Any answer but Yes goes back to the open dialog with nothing written.
        if (respuesta != ui::MessageResult::Yes)
            return;
    }
    // Puts the typed text back: an area entered as "Historia" is compared as "HISTORIA" but saved
    // as "Historia".
    entrada.descripcion = descripcion;
    entrada.agregar();
    // Set only once agregar has returned: if it throws, the answer stays "" and the dialog is not
    // accepted.
    resultado_ = codigo;
    accept();
}
