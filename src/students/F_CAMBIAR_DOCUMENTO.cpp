#include "students/F_CAMBIAR_DOCUMENTO.h"

#include "core/AbridorVentanas.h"
#include "core/AccionesVentana.h"
#include "core/Controles.h"
#include "core/CursorEspera.h"
#include "core/ModuleMensajes.h"
#include "core/ValidacionesPersona.h"
#include "core/VersionPrograma.h"
#include "data/Mdb.h"
#include "data/consultasAlumnos.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/db/Recordset.h"
#include "platform/db/Value.h"
#include "platform/ui/DialogService.h"
#include "sections/ControlesSecciones.h"
#include "students/CajaDocumento.h"
#include "students/CambioDocumento.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariantMap>

namespace {

const QString kAyuda = QStringLiteral("c8_4.htm");
const QString kIndocumentado = QStringLiteral("INDOCUMENTADO");
const QString kDeTodasManeras =
    QStringLiteral("¿Desea guardar los datos del tipo y nro. de documento de todas maneras?");

// A refusal of a rule that this window lets the user overrule: the reason becomes a question.
ResultadoControl preguntar(ResultadoControl r)
{
    if (r.valido || r.mensaje.isEmpty())
        return r;
    if (mostrarPregunta(r.mensaje + QChar(13) + kDeTodasManeras) == respuestaSi)
        return ResultadoControl{};
    r.mensaje.clear();
    r.limpiarNumero = false;
    return r;
}

}  // namespace

F_CAMBIAR_DOCUMENTO::F_CAMBIAR_DOCUMENTO(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_CAMBIAR_DOCUMENTO"));
    setWindowTitle(tituloPrograma());

    QLabel* titulo = crearTitulo("L_TITULO", QStringLiteral("CAMBIAR TIPO Y NÚMERO DE DOCUMENTO"), this);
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
    BTN_AYUDA = crearBotonAyuda(kAyuda, this);

    auto* alumno = new QHBoxLayout;
    alumno->addWidget(new QLabel(QStringLiteral("ALUMNO:"), this));
    alumno->addWidget(TxtAlumno, 1);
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
    capa->addWidget(titulo);
    capa->addLayout(alumno);
    capa->addLayout(marcos);
    capa->addLayout(botones);
    ordenarTab({CbTipoDocNuevo, MskedNroDocNuevo, BtnAceptar, BtnCancelar, BTN_AYUDA});
    resize(620, 240);

    cargarTiposDocumento(CbTipoDocNuevo, true);
    connect(CbTipoDocNuevo, &QComboBox::currentIndexChanged, this, [this] { CbTipoDocNuevo_Click(); });
    CbTipoDocNuevo->setCurrentIndex(0);
    CbTipoDocNuevo_Click();
    connect(BtnAceptar, &QPushButton::clicked, this, [this] { ejecutarAccion([this] { BtnAceptar_Click(); }); });
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void F_CAMBIAR_DOCUMENTO::BuscarAlumno()
{
    const QVariantMap alumno = abrirVentana(QStringLiteral("F_BUSCAR_ALUMNOS.abrirCambiarDocumentoAlumno")).toMap();
    if (alumno.isEmpty())
        return;
    F_CAMBIAR_DOCUMENTO ventana(QApplication::activeWindow());
    ventana.abrir(alumno.value(QStringLiteral("tipo_doc")).toString(), alumno.value(QStringLiteral("nro_doc")).toString(),
                  alumno.value(QStringLiteral("apellido")).toString(), alumno.value(QStringLiteral("nombre")).toString());
}

void F_CAMBIAR_DOCUMENTO::abrir(const QString& tipoDoc, const QString& nroDoc, const QString& apellido,
                                const QString& nombre)
{
    TxtAlumno->setText((apellido + ", " + nombre).toUpper());
    LblTipoDoc->setText(tipoDoc);
    LblNroDoc->setText(nroDoc);
    CbTipoDocNuevo->setFocus();
    ui::DialogService::instance().runModal(*this);
}

// The number box takes the length and pattern of the chosen type.
void F_CAMBIAR_DOCUMENTO::CbTipoDocNuevo_Click()
{
    ajustarCajaDocumento(MskedNroDocNuevo, CbTipoDocNuevo->currentText());
}

void F_CAMBIAR_DOCUMENTO::BtnAceptar_Click()
{
    const QString tipoActual = LblTipoDoc->text().trimmed();
    const QString nroActual = LblNroDoc->text().trimmed();
    const ConsultaSql consulta = sqlDatosAlumno(tipoActual, nroActual);
    db::Recordset alumno = baseDatos().openRecordset(consulta.sql, consulta.params);
    if (alumno.eof()) {
        mostrarError(QStringLiteral("No se encuentra el alumno."));
        return;
    }
    const QString sexo = alumno.value(QStringLiteral("SEXO")).toString();
    const QString nacionalidad = alumno.value(QStringLiteral("NACIONALIDAD")).toString().trimmed().toUpper();
    const QString apellidos = alumno.value(QStringLiteral("APELLIDOS")).toString();
    const QString nombres = alumno.value(QStringLiteral("NOMBRES")).toString();
    const QDate nacimiento = alumno.value(QStringLiteral("FECHA_NAC")).toDate();

    const QString tipo = CbTipoDocNuevo->currentText();
    QString numero = MskedNroDocNuevo->text().trimmed();
    const QHash<CampoPersona, QWidget*> campos{{CampoPersona::TipoDoc, CbTipoDocNuevo},
                                               {CampoPersona::NroDoc, MskedNroDocNuevo}};

    // The civic books' sex rule is a question here; their other rules stay refusals.
    ResultadoControl libreta = validarLibreta(tipo, numero, sexo);
    if (libreta.mensaje.startsWith(QLatin1String("El sexo debe ser")))
        libreta = preguntar(libreta);
    if (!aplicarControl(libreta, campos) || !aplicarControl(validarDni(tipo, numero, sexo), campos) ||
        !aplicarControl(preguntar(validarDocumentoNacionalidad(tipo, numero, nacionalidad)), campos))
        return;
    if (tipo != kIndocumentado && existeAlumno(tipo, numero)) {
        mostrarError(QStringLiteral("Ya existe un alumno con este tipo y número de documento."));
        return;
    }
    if (tipo == kIndocumentado) {
        numero = generarDocumentoAlumno(sexo, establecimientoActual().Clave(), apellidos, nombres,
                                        nacimiento.toString(QStringLiteral("dd/MM/yyyy")));
        MskedNroDocNuevo->setText(numero);
    }
    if (mostrarPregunta(QStringLiteral("Esta seguro de realizar el cambio de Tipo y Número de documento.")) !=
        respuestaSi)
        return;
    {
        CursorEspera espera;
        cambiarDocumentoAlumno(tipoActual, nroActual, tipo, numero);
    }
    mostrarInformacion(QStringLiteral("El cambio de tipo y Numero de documento se realizó con éxito"));
    accept();
}
