/*
 * Edits the titular and the substitute of a group through two like blocks of fields, built by
 * construirMarco and served by the same methods, which take the block as an argument. abrir
 * spreads the establishment's teacher list over the blocks. From there a block is filled by hand,
 * from the staff list in buscarDocente, or from PERSONAL in documentoTipeado. Saving checks the
 * titular first and the substitute after, then puts a newly built list in place of the old one.
 * Only the titular's block has a situation list, so the shared methods test c.revista before using
 * it.
 */
#include "sections/F_ED_FISICA_DOCENTES.h"

#include "core/AccionesVentana.h"
#include "core/Controles.h"
#include "core/General.h"
#include "core/ModuleMensajes.h"
#include "core/PaginasAyuda.h"
#include "core/ValidacionesPersona.h"
#include "data/Mdb.h"
#include "data/consultasSecciones.h"
#include "data/docente.h"
#include "establishment/EstablecimientoFC.h"
#include "platform/db/Recordset.h"
#include "platform/db/Value.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/KeyHooks.h"
#include "platform/ui/SqlModels.h"
#include "sections/ControlesSecciones.h"
#include "sections/F_LISTA_DOCENTES.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// Longest text accepted by the surname, name and phone boxes of both blocks.
constexpr int kLargoTexto = 50;
// Situation code that marks the substitute. abrir tells two teachers apart by it, and the
// constructor's query keeps the same code 4 out of the titular's list, so both places must change
// together.
const QString kSituacionSuplente = QStringLiteral("4");
const QString kSinCambios = QStringLiteral("Los docentes del grupo no se modificaron.");

// With no sex chosen this also gives "M", so the save makes sure there is a choice before it reads
// the value.
QString sexoGuardado(const QComboBox* sexo)
{
    return sexo->currentText() == u"Femenino" ? QStringLiteral("F") : QStringLiteral("M");
}

// The indexes follow the order in which construirMarco adds the items: 0 is Femenino, 1 is
// Masculino. A stored value other than "F", even an empty one, shows as Masculino.
void elegirSexo(QComboBox* sexo, const QString& guardado)
{
    sexo->setCurrentIndex(guardado == u"F" ? 0 : 1);
}

// An empty list gets -1, Qt's index for no selection, which the save then refuses for the titular.
void primeraSituacion(QComboBox* revista)
{
    revista->setCurrentIndex(revista->count() > 0 ? 0 : -1);
}

}  // namespace

F_ED_FISICA_DOCENTES::F_ED_FISICA_DOCENTES(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_ED_FISICA_DOCENTES"));
    setWindowTitle(QString());

    auto* capa = new QVBoxLayout(this);
    // Both blocks must be built before the tab order, the connections and the list loading below,
    // which use the pointers that construirMarco fills in.
    capa->addWidget(construirMarco(titular_, true));
    capa->addWidget(construirMarco(suplente_, false));
    BTN_GrabarSeccion = crearBoton("BTN_GrabarSeccion", QStringLiteral("&Guardar"), this);
    BTN_CERRAR = crearBoton("BTN_CERRAR", QStringLiteral("&Cerrar"), this);
    BTN_AYUDA = crearBotonAyuda(paginaAyuda(PaginaAyuda::FormularioSeccion), this);
    BTN_AYUDA->setToolTip(QStringLiteral("Ayuda para esta pantalla"));
    auto* botones = new QHBoxLayout;
    botones->addWidget(BTN_GrabarSeccion);
    botones->addStretch();
    botones->addWidget(BTN_CERRAR);
    botones->addWidget(BTN_AYUDA);
    capa->addLayout(botones);

    ordenarTab({titular_.tipoDoc, titular_.nroDoc, titular_.buscar, titular_.apellido, titular_.nombre,
                titular_.sexo, titular_.telefono, titular_.revista, titular_.borrar, suplente_.tipoDoc,
                suplente_.nroDoc, suplente_.buscar, suplente_.apellido, suplente_.nombre, suplente_.sexo,
                suplente_.telefono, suplente_.borrar, BTN_GrabarSeccion, BTN_CERRAR, BTN_AYUDA});

    // The lambdas copy the pointer c, not the loop's variable by reference. It points to a member
    // of the dialog, so it is still good when a signal arrives long after the loop has ended.
    for (Campos* c : {&titular_, &suplente_}) {
        connect(c->buscar, &QPushButton::clicked, this, [this, c] { ejecutarAccion([&] { buscarDocente(*c); }); });
        connect(c->borrar, &QPushButton::clicked, this, [this, c] { vaciar(*c); });
        // editingFinished comes from the user leaving the box or pressing Enter; setText does not
        // emit it. Filling a block from code therefore does not start the PERSONAL lookup.
        connect(c->nroDoc, &QLineEdit::editingFinished, this,
                [this, c] { ejecutarAccion([&] { documentoTipeado(*c); }); });
    }
    connect(BTN_GrabarSeccion, &QPushButton::clicked, this,
            [this] { ejecutarAccion([this] { BTN_GrabarSeccion_Click(); }); });
    connect(BTN_CERRAR, &QPushButton::clicked, this, &QDialog::reject);

    // The substitute's situation is fixed: the list leaves it out.
    ui::bindComboBox(titular_.revista, baseDatos(), "SELECT * FROM COD_SITUAC_REVISTA WHERE COD_SIT_REV <> 4", {},
                     QStringLiteral("NOM_SIT_REV"), QStringLiteral("COD_SIT_REV"));
    for (Campos* c : {&titular_, &suplente_})
        cargarTiposDocumento(c->tipoDoc, false);
}

// Builds one block and stores its widgets in c. For the substitute c.revista stays null, which is
// how the other methods know that the block has no situation.
QGroupBox* F_ED_FISICA_DOCENTES::construirMarco(Campos& c, bool titular)
{
    c.marco = new QGroupBox(titular ? QStringLiteral("Docente") : QStringLiteral("Suplente"), this);
    c.marco->setObjectName(titular ? QStringLiteral("FRAME_DOCENTE") : QStringLiteral("Frame1"));
    const QString sufijo = titular ? QString() : QStringLiteral("_SUPL");
    // The substitute's widgets carry a suffix, as CB_TIPODOC and CB_TIPODOC_SUPL, so object names
    // differ between the blocks. The returned bytes are a temporary that lasts until the end of
    // the statement, long enough for the call that reads constData().
    const auto nombre = [&](const char* base) { return (QString::fromLatin1(base) + sufijo).toLatin1(); };
    c.tipoDoc = crearCombo(nombre("CB_TIPODOC").constData(), c.marco);
    c.nroDoc = crearTexto(nombre("MSKED_NRO_DOC").constData(), 8, c.marco);
    // One optional character, then the digits.
    c.nroDoc->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9][0-9]{0,7}")), c.nroDoc));
    ajustarAncho(c.nroDoc, 9);
    // The two blocks use different mnemonics, Alt+B and Alt+U here and Alt+E and Alt+L for the
    // delete buttons, since a shared one would be ambiguous within the dialog.
    c.buscar = crearBoton(titular ? "BTN_BUSCAR_DOCENTE" : "BTN_BUSCAR_DOCENTE_SUPL",
                          titular ? QStringLiteral("&Buscar") : QStringLiteral("B&uscar"), c.marco);
    c.apellido = crearTexto(nombre("TX_APELLIDO_DOCENTE").constData(), kLargoTexto, c.marco);
    c.nombre = crearTexto(nombre("TX_NOMBRE_DOCENTE").constData(), kLargoTexto, c.marco);
    for (QLineEdit* caja : {c.apellido, c.nombre}) {
        ui::installKeyFilter(caja, filtrarLetras);
        ajustarAncho(caja, 30);
    }
    c.sexo = crearCombo(titular ? "cb_sexo" : "cb_sexoSuplente", c.marco);
    // sexoGuardado compares with the text "Femenino" and elegirSexo relies on this order, so
    // neither can change alone.
    c.sexo->addItems({QStringLiteral("Femenino"), QStringLiteral("Masculino")});
    c.sexo->setCurrentIndex(-1);
    c.telefono = crearTexto(titular ? "tx_tel" : "tx_telSuplente", kLargoTexto, c.marco);
    ajustarAncho(c.telefono, 20);
    c.borrar = crearBoton(titular ? "btn_BorrarTitular" : "btn_borrarSuplente",
                          titular ? QStringLiteral("&Eliminar") : QStringLiteral("E&liminar"), c.marco);

    auto* documento = new QHBoxLayout;
    documento->addWidget(c.tipoDoc);
    documento->addWidget(c.nroDoc);
    documento->addWidget(c.buscar);
    documento->addStretch();
    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Tipo Doc. / Número"), documento);
    campos->addRow(QStringLiteral("Apellidos"), c.apellido);
    campos->addRow(QStringLiteral("Nombres"), c.nombre);
    campos->addRow(QStringLiteral("Sexo"), c.sexo);
    campos->addRow(QStringLiteral("Teléfono"), c.telefono);
    if (titular) {
        c.revista = crearCombo("dbc_revista", c.marco);
        campos->addRow(QStringLiteral("Sit. Revista"), c.revista);
    }
    auto* capa = new QHBoxLayout(c.marco);
    capa->addLayout(campos, 1);
    auto* derecha = new QVBoxLayout;
    derecha->addStretch();
    derecha->addWidget(c.borrar);
    capa->addLayout(derecha);
    return c.marco;
}

void F_ED_FISICA_DOCENTES::abrir()
{
    const QList<docente>& docentes = establecimientoFC().docentes;
    // Both blocks are emptied first because the dialog may hold values from before, and a list
    // with one teacher or none fills only part of it.
    vaciar(titular_);
    vaciar(suplente_);
    if (docentes.size() == 2) {
        // The position in the list does not tell who is who, as the save puts the substitute
        // first. With situations "4" and "1" the second entry goes to the titular's block; if the
        // first entry is not "4", it is taken as the titular.
        const bool primeroSuplente = docentes.at(0).SitRevista.trimmed() == kSituacionSuplente;
        mostrarDocente(titular_, docentes.at(primeroSuplente ? 1 : 0));
        mostrarDocente(suplente_, docentes.at(primeroSuplente ? 0 : 1));
    } else if (docentes.size() == 1) {
        mostrarDocente(titular_, docentes.at(0));
    }
    titular_.tipoDoc->setFocus();
    ui::DialogService::instance().runModal(*this);
}

void F_ED_FISICA_DOCENTES::mostrarDocente(Campos& c, const docente& d)
{
    c.apellido->setText(d.Apellidos);
    c.nombre->setText(d.Nombre);
    c.nroDoc->setText(d.Nro_doc);
    // findText gives -1 for a type that is not in the list, which leaves the box without a
    // selection.
    c.tipoDoc->setCurrentIndex(c.tipoDoc->findText(d.Tipo_doc));
    elegirSexo(c.sexo, d.Sexo);
    c.telefono->setText(d.Telefono);
    // A situation missing from the list clears the selection, so the save asks for one instead of
    // keeping whatever was selected before.
    if (c.revista && !ui::setComboBoundValue(c.revista, d.SitRevista.toInt()))
        c.revista->setCurrentIndex(-1);
}

// Document type and situation return to their first entry, while sex goes to no selection and must
// be chosen by the user.
void F_ED_FISICA_DOCENTES::vaciar(Campos& c)
{
    for (QLineEdit* caja : {c.apellido, c.nombre, c.telefono, c.nroDoc})
        caja->clear();
    c.tipoDoc->setCurrentIndex(0);
    c.sexo->setCurrentIndex(-1);
    if (c.revista)
        primeraSituacion(c.revista);
}

void F_ED_FISICA_DOCENTES::buscarDocente(Campos& c)
{
    // Looks for staff before opening the list, so that an empty school gets a message and not an
    // empty window.
    const ConsultaSql personal = sqlPersonalEscuela(establecimientoFC().Clave());
    if (baseDatos().openRecordset(personal.sql, personal.params).eof()) {
        mostrarInformacion(QStringLiteral("No hay docentes guardados en la base de datos."));
        return;
    }
    F_LISTA_DOCENTES lista(this);
    // The handler holds a reference to the block, which belongs to this dialog and outlives the
    // local list. The connection ends when the list is destroyed.
    connect(&lista, &F_LISTA_DOCENTES::seleccionarDocente, this,
            [&c](const QString& tipo, const QString& nro, const QString& apellido, const QString& nombre,
                 const QString& sexo, const QString& telefono) {
                c.apellido->setText(apellido);
                c.nombre->setText(nombre);
                c.telefono->setText(telefono);
                c.tipoDoc->setCurrentIndex(c.tipoDoc->findText(tipo));
                elegirSexo(c.sexo, sexo);
                c.nroDoc->setText(nro);
            });
    lista.abrir();
}

// Offers the stored data of a person whose document was typed. It stays silent when the number is
// empty, when PERSONAL already has that document with the names shown, and when the document is
// new.
void F_ED_FISICA_DOCENTES::documentoTipeado(Campos& c)
{
    const QString tipo = c.tipoDoc->currentText();
    const QString nro = c.nroDoc->text().trimmed();
    if (nro.isEmpty())
        return;
    if (existenRegistros(QStringLiteral("PERSONAL"), "WHERE TIPO_DOC = ? AND NRO_DOC = ? AND APELLIDO = ? AND NOMBRE = ?",
                         {tipo, nro, c.apellido->text().trimmed(), c.nombre->text().trimmed()}))
        return;
    if (!existenRegistros(QStringLiteral("PERSONAL"), "WHERE TIPO_DOC = ? AND NRO_DOC = ?", {tipo, nro}))
        return;
    if (mostrarPregunta(QStringLiteral("Ya existe personal con este tipo y número de documento.\r¿Desea editar los datos?")) !=
        respuestaSi) {
        // Without a yes the typed data stay as they are and the user is taken back to the number.
        c.nroDoc->setFocus();
        return;
    }
    db::Recordset persona = baseDatos().openRecordset(
        "SELECT APELLIDO, NOMBRE, TELEFONO, SEXO FROM PERSONAL WHERE TIPO_DOC = ? AND NRO_DOC = ?", {tipo, nro});
    if (persona.eof()) {
        mostrarError(QStringLiteral("No se encuentra en la tabla PERSONAL."));
        return;
    }
    c.apellido->setText(db::toText(persona.value("APELLIDO")));
    c.nombre->setText(db::toText(persona.value("NOMBRE")));
    c.telefono->setText(db::toText(persona.value("TELEFONO")));
    elegirSexo(c.sexo, db::toText(persona.value("SEXO")));
    // PERSONAL is not asked for a situation here, so the titular's goes back to the first entry
    // and may need choosing again.
    if (c.revista)
        primeraSituacion(c.revista);
}

// Both document rules run; each shows its own refusal.
bool F_ED_FISICA_DOCENTES::documentoValido(Campos& c)
{
    const QHash<CampoPersona, QWidget*> campos{{CampoPersona::TipoDoc, c.tipoDoc}, {CampoPersona::NroDoc, c.nroDoc}};
    const QString tipo = c.tipoDoc->currentText();
    const QString nro = c.nroDoc->text().trimmed();
    const QString sexo = sexoGuardado(c.sexo);
    // Each result goes to its own variable because && applied to the calls themselves would skip
    // the second rule when the first one fails.
    const bool libreta = aplicarControl(validarLibreta(tipo, nro, sexo), campos);
    const bool dni = aplicarControl(validarDni(tipo, nro, sexo), campos);
    return libreta && dni;
}

// The group keeps a teacher by his document: a document that PERSONAL keeps for a person of
// other names is not taken for the one typed.
bool F_ED_FISICA_DOCENTES::documentoPropio(Campos& c, const QString& quien)
{
    const QString tipo = c.tipoDoc->currentText();
    const QString nro = c.nroDoc->text().trimmed();
    const QString otro = otraPersonaDelDocumento(tipo, nro, c.apellido->text().trimmed(), c.nombre->text().trimmed());
    if (otro.isEmpty())
        return true;
    // This form of arg replaces all four markers in one pass, so a percent sign inside a person's
    // name is not taken for a marker.
    mostrarError(QStringLiteral("El documento %1 %2 pertenece a %3.\nVerifique el número de documento %4.\n")
                     .arg(tipo, nro, otro, quien) +
                 kSinCambios);
    c.nroDoc->setFocus();
    return false;
}

docente F_ED_FISICA_DOCENTES::leerDocente(const Campos& c, const QString& situacion) const
{
    docente d;
    d.Apellidos = c.apellido->text().trimmed();
    d.Nombre = c.nombre->text().trimmed();
    d.Tipo_doc = c.tipoDoc->currentText();
    d.Nro_doc = c.nroDoc->text().trimmed();
    d.Sexo = sexoGuardado(c.sexo);
    d.Telefono = c.telefono->text().trimmed();
    d.SitRevista = situacion;
    return d;
}

// The checks stop at the first one that fails, show its message and move the focus to the field
// concerned. The teacher list is not touched until the last step.
void F_ED_FISICA_DOCENTES::BTN_GrabarSeccion_Click()
{
    const auto fallar = [](QWidget* campo, const char* mensaje) {
        mostrarError(QString::fromUtf8(mensaje));
        campo->setFocus();
    };
    if (titular_.apellido->text().trimmed().isEmpty())
        return fallar(titular_.apellido, "Debe ingresar el apellido del docente titutlar.");
    if (titular_.nombre->text().trimmed().isEmpty())
        return fallar(titular_.nombre, "Debe ingresar el nombre del docente titular.");
    if (titular_.nroDoc->text().trimmed().isEmpty())
        return fallar(titular_.nroDoc, "Debe ingresar el número de documento del docente titular.");
    if (titular_.sexo->currentIndex() < 0)
        return fallar(titular_.sexo, "Debe seleccionar el sexo del docente titular.");
    const QVariant situacion = ui::comboBoundValue(titular_.revista);
    if (!situacion.isValid())
        return fallar(titular_.revista, "Debe ingresar la situación de revista del docente.");
    if (!documentoValido(titular_) || !documentoPropio(titular_, QStringLiteral("del docente titular")))
        return;

    QList<docente> nuevos;
    // The phone is not required. A substitute lacking one of these four values counts as
    // incomplete.
    const bool suplenteCompleto = !suplente_.apellido->text().trimmed().isEmpty() &&
                                  !suplente_.nombre->text().trimmed().isEmpty() &&
                                  !suplente_.nroDoc->text().trimmed().isEmpty() && suplente_.sexo->currentIndex() >= 0;
    // The document is only validated for a complete substitute, so a blank block raises no
    // document messages. An incomplete block and a refused document both lead to the question
    // below; unless the answer is yes, the titular is saved alone.
    if (suplenteCompleto && documentoValido(suplente_)) {
        // Type and number must both match to count as the same document; an equal number under
        // another type passes this test.
        if (suplente_.tipoDoc->currentText() == titular_.tipoDoc->currentText() &&
            suplente_.nroDoc->text().trimmed() == titular_.nroDoc->text().trimmed()) {
            mostrarError(QStringLiteral("El docente titular y el suplente no pueden tener el mismo documento.\n") +
                         kSinCambios);
            suplente_.nroDoc->setFocus();
            return;
        }
        if (!documentoPropio(suplente_, QStringLiteral("del docente suplente")))
            return;
        nuevos << leerDocente(suplente_, kSituacionSuplente);
    } else if (mostrarPregunta(QStringLiteral(
                   "Los datos del docente suplente no son correctos.\n\r ¿Desea ingresarlos?")) == respuestaSi) {
        suplente_.apellido->setFocus();
        return;
    }
    // The titular goes in last, after the substitute if there is one; abrir sorts them out again
    // by situation.
    nuevos << leerDocente(titular_, db::toText(situacion));
    establecimientoFC().docentes = nuevos;
    mostrarInformacion(kOperacionRealizadaPunto);
    accept();
}
