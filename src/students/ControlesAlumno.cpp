/*
 * Ties the widgets of a student's file to the data behind them. llenarDatosAlumno puts a record
 * into the controls, the two validar functions run the checks on what they hold and pass each
 * result to aplicarControl, and leerDatosAlumno gathers them into a DatosAlumno. Whether the
 * otraNacionalidad box is hidden is state they share: it decides if the nationality comes from the
 * list or from the typed text. The rest are helpers for keys, dates, error texts and the admission
 * question.
 */
#include "students/ControlesAlumno.h"

#include "core/Controles.h"
#include "core/General.h"
#include "core/LimiteColumna.h"
#include "core/ModuleMensajes.h"
#include "data/TablaAlumno.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Value.h"
#include "platform/ui/MaskedDateEdit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// No value means that the nationality is the one of the list. isHidden() is asked rather than
// isVisible(), which would also be false while the window around the box is not shown.
std::optional<QString> otraNacionalidad(const ControlesAlumno& c)
{
    return c.otraNacionalidad->isHidden() ? std::nullopt : std::optional<QString>(c.otraNacionalidad->text());
}

}  // namespace

// The apostrophe is let through before filtrarLetras sees it, because surnames can carry one.
int filtrarNombre(int tecla)
{
    return tecla == '\'' ? tecla : filtrarLetras(tecla);
}

// The box belongs to padre, which deletes it; with a null padre the caller owns it.
ui::MaskedDateEdit* crearCajaFecha(const char* nombre, QWidget* padre)
{
    auto* caja = new ui::MaskedDateEdit(padre);
    caja->setObjectName(QString::fromLatin1(nombre));
    ajustarAncho(caja, 11);
    return caja;
}

// Only the first ten characters are parsed, so a time after the date does not spoil the reading;
// text that esFechaValida refuses gives a null QDate.
QDate leerFecha(const QString& texto)
{
    return esFechaValida(texto) ? QDate::fromString(texto.left(10), QStringLiteral("dd/MM/yyyy")) : QDate();
}

QString describirError(const std::exception& error)
{
    // The cast of a pointer gives null for other exceptions instead of throwing, and they fall
    // back to what().
    if (const auto* base = dynamic_cast<const db::DbError*>(&error))
        return base->description();
    return QString::fromUtf8(error.what());
}

QString textoDeError(const std::exception& error)
{
    if (const auto* base = dynamic_cast<const db::DbError*>(&error))
        return base->text();
    return QString::fromUtf8(error.what());
}

// otraNacionalidad takes the limit of Nacionalidad and localidadNac that of LugarNac, because
// leerDatosAlumno delivers their texts as those fields.
void limitarCajasAlumno(const ControlesAlumno& c)
{
    const std::pair<QLineEdit*, CampoAlumno> cajas[] = {
        {c.apellidos, CampoAlumno::Apellidos},     {c.nombres, CampoAlumno::Nombres},
        {c.otraNacionalidad, CampoAlumno::Nacionalidad}, {c.localidadNac, CampoAlumno::LugarNac},
        {c.calle, CampoAlumno::Domi1Calle},        {c.numero, CampoAlumno::Domi1Nro},
        {c.piso, CampoAlumno::Domi1Piso},          {c.torre, CampoAlumno::Domi1Torre},
        {c.dpto, CampoAlumno::Domi1Dpto},          {c.codigoPostal, CampoAlumno::CodPostal},
        {c.telefono, CampoAlumno::Telefono1},      {c.localidad, CampoAlumno::Localidad},
    };
    for (const auto& [caja, campo] : cajas)
        limitarAColumna(caja, QStringLiteral("ALUMNO"), columnaAlumno(campo));
}

// The item's data decides, not its position: 1 is F and the rest M. With nothing chosen the data
// is an invalid variant, toInt() gives 0 and the answer is M.
QString letraSexo(const ControlesAlumno& c)
{
    return c.sexo->currentData().toInt() == 1 ? QStringLiteral("F") : QStringLiteral("M");
}

QHash<CampoPersona, QWidget*> camposAlumno(const ControlesAlumno& c)
{
    return {
        {CampoPersona::TipoDoc, c.tipoDoc},
        {CampoPersona::NroDoc, c.nroDoc},
        {CampoPersona::FechaInscripcion, c.fechaInscripcion},
        {CampoPersona::Apellido, c.apellidos},
        {CampoPersona::Nombre, c.nombres},
        {CampoPersona::Sexo, c.sexo},
        {CampoPersona::FechaNacimiento, c.fechaNacimiento},
        {CampoPersona::Nacionalidad, c.nacionalidad},
        {CampoPersona::OtraNacionalidad, c.otraNacionalidad},
    };
}

bool validarRequeridosAlumno(const ControlesAlumno& c, const QHash<CampoPersona, QWidget*>& campos)
{
    return aplicarControl(validarDatosAlumno(c.tipoDoc->currentText(), c.nroDoc->text().trimmed(),
                                             c.sexo->currentText(), c.fechaNacimiento->maskedText(),
                                             c.fechaInscripcion->maskedText(), c.apellidos->text().trimmed(),
                                             c.nombres->text().trimmed(), c.nacionalidad->currentText(),
                                             otraNacionalidad(c)),
                          campos);
}

bool validarDocumentoYEdad(const ControlesAlumno& c, const QHash<CampoPersona, QWidget*>& campos, int tipoEducacion,
                           int nivel, int anioEstudio)
{
    const QString tipo = c.tipoDoc->currentText();
    const QString nro = c.nroDoc->text().trimmed();
    const QString nacimiento = c.fechaNacimiento->maskedText();
    const QString letra = letraSexo(c);
    // The chain stops at the first check that fails, so one problem is handled at a time and the
    // order is the order in which the user meets them. When validarFechaNacimiento fails, the two
    // later checks that also take the birth date are not run.
    return aplicarControl(validarFechaInscripcion(c.fechaInscripcion->maskedText()), campos) &&
           aplicarControl(validarLibreta(tipo, nro, letra), campos) &&
           aplicarControl(validarDni(tipo, nro, letra), campos) &&
           aplicarControl(validarDocumentoNacionalidad(tipo, nro, c.nacionalidad->currentText()), campos) &&
           aplicarControl(validarFechaNacimiento(nacimiento), campos) &&
           aplicarControl(validarDniSegunAnio(tipo, nro, nacimiento), campos) &&
           aplicarControl(validarEdadEscolar(nacimiento, tipoEducacion, nivel, anioEstudio), campos);
}

DatosAlumno leerDatosAlumno(const ControlesAlumno& c)
{
    DatosAlumno a;
    a.tipoDoc = c.tipoDoc->currentText();
    a.nroDoc = c.nroDoc->text().trimmed();
    a.idEstadoDoc = static_cast<short>(c.estadoDoc->currentIndex() >= 0 ? c.estadoDoc->currentData().toInt() : 0);
    a.apellidos = c.apellidos->text();
    a.nombres = c.nombres->text();
    a.sexo = letraSexo(c);
    a.fechaNacimiento = c.fechaNacimiento->maskedText();
    a.nacionalidad = c.otraNacionalidad->isHidden() ? c.nacionalidad->currentText() : c.otraNacionalidad->text();
    // Here the position in the list is itself the id, while estadoDoc keeps its id in the item's
    // data; with nothing chosen both give 0.
    a.idLugarNac = static_cast<short>(std::max(0, c.lugarNac->currentIndex()));
    a.lugarNac = c.localidadNac->text();
    a.calle = c.calle->text();
    a.numero = c.numero->text();
    a.piso = c.piso->text();
    a.torre = c.torre->text();
    a.dpto = c.dpto->text();
    a.telefono = c.telefono->text();
    a.codigoPostal = c.codigoPostal->text();
    a.localidad = c.localidad->text();
    a.cantHermanos = c.cantHermanos->text().trimmed();
    return a;
}

void llenarDatosAlumno(const ControlesAlumno& c, const db::Recordset& dt)
{
    c.apellidos->setText(db::toText(dt.value("APELLIDOS")));
    c.nombres->setText(db::toText(dt.value("NOMBRES")));
    c.fechaNacimiento->setText(formatearFecha(dt.value("FECHA_NAC")));
    // Position 0 must be the item whose data is 1, or letraSexo would read back another letter
    // than the one loaded.
    c.sexo->setCurrentIndex(db::toText(dt.value("SEXO")) == u"F" ? 0 : 1);
    const QVariant estadoDoc = dt.value("IDESTADODOC");
    // Ids count from 1 and positions from 0: id 3 selects position 2, and a null leaves nothing
    // selected. leerDatosAlumno reads the item's data, so the items must stand in the order of
    // their ids.
    c.estadoDoc->setCurrentIndex(estadoDoc.isNull() ? -1 : estadoDoc.toInt() - 1);
    const int lugar = dt.value("IDLUGARNAC").isNull() ? 0 : dt.value("IDLUGARNAC").toInt();
    // A stored place outside the list leaves the selection as it was.
    if (lugar >= 0 && lugar < c.lugarNac->count())
        c.lugarNac->setCurrentIndex(lugar);
    const std::pair<QLineEdit*, const char*> cajas[] = {
        {c.calle, "CALLE"},         {c.numero, "NRO"},           {c.piso, "PISO"},
        {c.torre, "TORRE"},         {c.dpto, "DPTO"},            {c.codigoPostal, "COD_POSTAL"},
        {c.telefono, "TELEFONO"},   {c.localidad, "LOCALIDAD"},  {c.localidadNac, "LUGAR_NAC"},
        {c.cantHermanos, "CANT_HNOS"},
    };
    for (const auto& [control, campo] : cajas)
        control->setText(db::toText(dt.value(campo)));

    const QString nacionalidad = db::toText(dt.value("NACIONALIDAD"));
    const int posicion = buscarEnLista(c.nacionalidad, nacionalidad);
    if (nacionalidad.isEmpty()) {
        // No nationality stored: the list keeps what the cleared file shows.
    } else if (posicion >= 0) {
        c.nacionalidad->setCurrentIndex(posicion);
        // Needed as much as the selection: with the box still showing, leerDatosAlumno would take
        // its old text instead of the list's.
        c.otraNacionalidad->setVisible(false);
    } else {
        // A nationality the list lacks is kept as free text, with the list on the item that stands
        // for it.
        c.nacionalidad->setCurrentIndex(c.nacionalidad->findText(QStringLiteral("OTRA NACIONALIDAD")));
        c.otraNacionalidad->setText(nacionalidad);
        c.otraNacionalidad->setVisible(true);
    }
}

QPlainTextEdit* crearCajaOferta(QWidget* padre)
{
    auto* caja = new QPlainTextEdit(padre);
    caja->setObjectName(QStringLiteral("TX_seccion_oferta"));
    caja->setReadOnly(true);
    caja->setFocusPolicy(Qt::NoFocus);
    // Room for two lines of text plus 12 pixels: a line spacing of 16 gives a height of 44.
    caja->setFixedHeight(caja->fontMetrics().lineSpacing() * 2 + 12);
    QPalette gris = caja->palette();
    // The background takes the window's colour, so the box looks like a label and not like a field
    // to fill in.
    gris.setColor(QPalette::Base, gris.color(QPalette::Window));
    caja->setPalette(gris);
    return caja;
}

// Gives 2 without a word to the user when there is no student, 0 when the document is refused or
// the question is not answered with yes, and 1 when it is. Only the Pregunta case leaves the
// switch and reaches the question.
short responderAdmision(const AdmisionDocumento& admision)
{
    switch (admision.caso) {
    case AdmisionDocumento::Caso::SinAlumno:
        return 2;
    case AdmisionDocumento::Caso::Rechazo:
        mostrarError(admision.texto);
        return 0;
    case AdmisionDocumento::Caso::Pregunta:
        break;
    }
    return mostrarPregunta(admision.texto) == respuestaSi ? 1 : 0;
}
