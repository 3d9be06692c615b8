/*
 * Runs the modal window that edits two roles of the current school: its director and its
 * responsible person, who may be the same. abrir() fills the lists, loads both records and has
 * cambios_ remember that state; leaving a document box looks the number up and may offer to bring
 * in the person it belongs to. BtnGuardar_Click() checks everything through datosCorrectos(),
 * saves both roles in one call and remembers the new state. Between these steps the window keeps
 * the document keys it loaded and those the user accepted, and documentoPropio() relies on them to
 * avoid overwriting somebody else's names.
 */
#include "profile/F_DATOS_DIRECTOR.h"

#include "core/AccionesVentana.h"
#include "core/Ayuda.h"
#include "core/Controles.h"
#include "core/General.h"
#include "core/LimiteColumna.h"
#include "core/ModuleMensajes.h"
#include "core/PaginasAyuda.h"
#include "core/ValidacionesPersona.h"
#include "core/VersionPrograma.h"
#include "data/Contexto.h"
#include "data/Mdb.h"
#include "data/consultasSecciones.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"
#include "platform/db/Value.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/KeyHooks.h"
#include "platform/ui/SqlModels.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {

// Post code saved with the director's role; datosCorrectos() also tests the responsible person's
// post against it.
const QString kCargoDirector = QStringLiteral("D");
const QString kSqlRevista = QStringLiteral("SELECT * FROM COD_SITUAC_REVISTA ORDER BY NOM_SIT_REV COLLATE ESPANOL");
const QString kYaExiste =
    QStringLiteral("Ya existe personal con este tipo y número de documento.\n¿Desea editar los datos?");

// Surnames keep their apostrophe (D'ANGELO).
int filtrarApellido(int tecla)
{
    return tecla == '\'' ? tecla : filtrarLetras(tecla);
}

QString textoDe(const QLineEdit* caja)
{
    return caja->text().trimmed();
}

// The order of the entries is fixed: sexoElegido() and elegirSexo() work by position, 0 for "F"
// and 1 for "M".
void llenarSexo(QComboBox* combo)
{
    combo->addItems({QStringLiteral("Femenino"), QStringLiteral("Masculino")});
    combo->setCurrentIndex(-1);
}

// "F" for the first entry, "M" for the second, "" for none.
QString sexoElegido(const QComboBox* combo)
{
    return combo->currentIndex() < 0 ? QString() : combo->currentIndex() == 0 ? QStringLiteral("F") : QStringLiteral("M");
}

// Null selects nothing, and whatever is not "F" selects the second entry, an empty text included.
// A caller that holds an empty text must pass a null QVariant instead.
void elegirSexo(QComboBox* combo, const QVariant& sexo)
{
    combo->setCurrentIndex(sexo.isNull() ? -1 : db::toText(sexo).trimmed() == QLatin1String("F") ? 0 : 1);
}

void elegirPrimero(QComboBox* combo)
{
    combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
}

// Shows what a document check refused; answers whether it passed.
bool aceptado(const ResultadoControl& control)
{
    // A refusal that brings no message still counts as one; it is just not shown.
    if (!control.valido && !control.mensaje.isEmpty())
        mostrarError(control.mensaje);
    return control.valido;
}

// Identifies a person by document, as in "DNI/123". The loaded and accepted keys are compared with
// it as exact texts, so the type has to be spelled as in the list.
QString clave(const DatosPersona& p)
{
    return p.tipoDoc + QLatin1Char('/') + p.nroDoc;
}

}  // namespace

F_DATOS_DIRECTOR::F_DATOS_DIRECTOR(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_DATOS_DIRECTOR"));
    construir();
    setWindowTitle(tituloPrograma());
    pasarConEnter(this);
}

void F_DATOS_DIRECTOR::construir()
{
    auto texto = [](const char* nombre, int largo, ui::KeyFilter filtro, QWidget* padre) {
        QLineEdit* caja = crearTexto(nombre, largo, padre);
        // Boxes created with {} (documents and telephones) get no key filter.
        if (filtro)
            ui::installKeyFilter(caja, filtro);
        return caja;
    };

    auto* titulo = new QLabel(QStringLiteral("DATOS DIRECTOR DEL ESTABLECIMIENTO"), this);
    QFont negrita = titulo->font();
    negrita.setBold(true);
    titulo->setFont(negrita);
    titulo->setAlignment(Qt::AlignCenter);
    TX_NOM_ESC = crearTexto("TX_NOM_ESC", 0, this);
    bloquearCaja(TX_NOM_ESC);
    ajustarAncho(TX_NOM_ESC, 40);
    auto* cabecera = new QFormLayout;
    cabecera->addRow(QStringLiteral("Establecimiento:"), TX_NOM_ESC);

    auto* frDirector = new QGroupBox(QStringLiteral("Director"), this);
    frDirector->setObjectName(QStringLiteral("FR_DIRECTOR"));
    cb_tipoDoc = crearCombo("cb_tipoDoc", frDirector);
    MSKED_NRO_DOC = texto("MSKED_NRO_DOC", 0, {}, frDirector);
    TX_apellido = texto("TX_apellido", 0, filtrarApellido, frDirector);
    TX_nombre = texto("TX_nombre", 0, filtrarLetras, frDirector);
    cb_sexo = crearCombo("cb_sexo", frDirector);
    TX_TELEFONO = texto("TX_TELEFONO", 0, {}, frDirector);
    DBCRevista = crearCombo("DBCRevista", frDirector);
    tx_observaciones = texto("tx_observaciones", 0, filtrarAlfanumerico, frDirector);
    chk_vantora = new QCheckBox(QStringLiteral("Responsable de Vantora"), frDirector);
    chk_vantora->setObjectName(QStringLiteral("chk_vantora"));
    auto* filasDirector = new QFormLayout(frDirector);
    filasDirector->addRow(QStringLiteral("Tipo Doc.:"), cb_tipoDoc);
    filasDirector->addRow(QStringLiteral("Número Doc.:"), MSKED_NRO_DOC);
    filasDirector->addRow(QStringLiteral("Apellido:"), TX_apellido);
    filasDirector->addRow(QStringLiteral("Nombre:"), TX_nombre);
    filasDirector->addRow(QStringLiteral("Sexo:"), cb_sexo);
    filasDirector->addRow(QStringLiteral("Teléfono:"), TX_TELEFONO);
    filasDirector->addRow(QStringLiteral("Situación revista:"), DBCRevista);
    filasDirector->addRow(QStringLiteral("Observaciones:"), tx_observaciones);
    filasDirector->addRow(QString(), chk_vantora);

    FR_RESPONSABLE = new QGroupBox(QStringLiteral("Responsable de Vantora"), this);
    FR_RESPONSABLE->setObjectName(QStringLiteral("FR_RESPONSABLE"));
    CB_TIPODOC_RESPONSABLE = crearCombo("CB_TIPODOC_RESPONSABLE", FR_RESPONSABLE);
    MskEd_nro_doc_responsable = texto("MskEd_nro_doc_responsable", 0, {}, FR_RESPONSABLE);
    TX_APELLIDO_RESPONSABLE = texto("TX_APELLIDO_RESPONSABLE", 0, filtrarApellido, FR_RESPONSABLE);
    TX_NOMBRE_RESPONSABLE = texto("TX_NOMBRE_RESPONSABLE", 0, filtrarLetras, FR_RESPONSABLE);
    cb_sexoResponsable = crearCombo("cb_sexoResponsable", FR_RESPONSABLE);
    TX_TELEFONO_RESPONSABLE = texto("TX_TELEFONO_RESPONSABLE", 0, {}, FR_RESPONSABLE);
    DBC_REVISTA_RESPONSABLE = crearCombo("DBC_REVISTA_RESPONSABLE", FR_RESPONSABLE);
    DBC_cargo = crearCombo("DBC_cargo", FR_RESPONSABLE);
    TX_HORARIO = texto("TX_HORARIO", 0, filtrarAlfanumerico, FR_RESPONSABLE);
    auto* filasResponsable = new QFormLayout(FR_RESPONSABLE);
    filasResponsable->addRow(QStringLiteral("Tipo Doc.:"), CB_TIPODOC_RESPONSABLE);
    filasResponsable->addRow(QStringLiteral("Número Doc.:"), MskEd_nro_doc_responsable);
    filasResponsable->addRow(QStringLiteral("Apellido:"), TX_APELLIDO_RESPONSABLE);
    filasResponsable->addRow(QStringLiteral("Nombre:"), TX_NOMBRE_RESPONSABLE);
    filasResponsable->addRow(QStringLiteral("Sexo:"), cb_sexoResponsable);
    filasResponsable->addRow(QStringLiteral("Teléfono:"), TX_TELEFONO_RESPONSABLE);
    filasResponsable->addRow(QStringLiteral("Situación revista:"), DBC_REVISTA_RESPONSABLE);
    filasResponsable->addRow(QStringLiteral("Cargo:"), DBC_cargo);
    filasResponsable->addRow(QStringLiteral("Horario en el que se desempeña:"), TX_HORARIO);

    for (QLineEdit* caja : {TX_apellido, TX_nombre, TX_APELLIDO_RESPONSABLE, TX_NOMBRE_RESPONSABLE, tx_observaciones,
                            TX_HORARIO})
        ajustarAncho(caja, 22);
    // Lists keep the width of the boxes, so both frames fit side by side; their entries show whole
    // when the list opens.
    for (QComboBox* lista : {cb_tipoDoc, cb_sexo, DBCRevista, CB_TIPODOC_RESPONSABLE, cb_sexoResponsable,
                             DBC_REVISTA_RESPONSABLE, DBC_cargo}) {
        lista->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        lista->setMinimumContentsLength(22);
    }
    for (QLineEdit* caja : {MSKED_NRO_DOC, MskEd_nro_doc_responsable})
        limitarAColumna(caja, "ESTABLECIMIENTO_PERSONAL", "NRO_DOC");
    for (QLineEdit* caja : {TX_apellido, TX_APELLIDO_RESPONSABLE})
        limitarAColumna(caja, "PERSONAL", "APELLIDO");
    for (QLineEdit* caja : {TX_nombre, TX_NOMBRE_RESPONSABLE})
        limitarAColumna(caja, "PERSONAL", "NOMBRE");
    for (QLineEdit* caja : {TX_TELEFONO, TX_TELEFONO_RESPONSABLE})
        limitarAColumna(caja, "PERSONAL", "TELEFONO");
    // The schedule shares this column with the director's remarks, because it is saved as the
    // comment of the responsible person's role.
    for (QLineEdit* caja : {tx_observaciones, TX_HORARIO})
        limitarAColumna(caja, "ESTABLECIMIENTO_PERSONAL", "COMENTARIO");

    BTN_AYUDA = crearBoton("BTN_AYUDA", QStringLiteral("Ay&uda"), this);
    BtnGuardar = crearBoton("BtnGuardar", QStringLiteral("&Guardar"), this);
    BtnCerrar = crearBoton("BtnCerrar", QStringLiteral("&Cerrar"), this);
    auto* botones = new QHBoxLayout;
    botones->addWidget(BTN_AYUDA);
    botones->addStretch(1);
    botones->addWidget(BtnGuardar);
    botones->addWidget(BtnCerrar);

    auto* marcos = new QHBoxLayout;
    marcos->addWidget(frDirector, 1, Qt::AlignTop);
    marcos->addWidget(FR_RESPONSABLE, 1, Qt::AlignTop);
    auto* columna = new QVBoxLayout(this);
    columna->addWidget(titulo);
    columna->addLayout(cabecera);
    columna->addLayout(marcos);
    columna->addStretch(1);
    columna->addLayout(botones);

    // These two lists are fixed and need no database, so they are filled once here; the others are
    // filled in abrir().
    llenarSexo(cb_sexo);
    llenarSexo(cb_sexoResponsable);

    // Listens to toggled and not to clicked, so that setChecked() during loading or after a lookup
    // switches the second frame as well.
    connect(chk_vantora, &QCheckBox::toggled, this, [this] { chk_vantora_Click(); });
    connect(MSKED_NRO_DOC, &QLineEdit::editingFinished, this,
            [this] { ejecutarAccion([this] { MSKED_NRO_DOC_LostFocus(); }); });
    connect(MskEd_nro_doc_responsable, &QLineEdit::editingFinished, this,
            [this] { ejecutarAccion([this] { MskEd_nro_doc_responsable_LostFocus(); }); });
    connect(BtnGuardar, &QPushButton::clicked, this, [this] { ejecutarAccion([this] { BtnGuardar_Click(); }); });
    // The button takes the same way out as the Esc key, through reject(), which deals with unsaved
    // changes.
    connect(BtnCerrar, &QPushButton::clicked, this, &QDialog::reject);
    connect(BTN_AYUDA, &QPushButton::clicked, this, [] { abrirAyuda(paginaAyuda(PaginaAyuda::Director)); });
}

void F_DATOS_DIRECTOR::abrir()
{
    ejecutarAccion([this] {
        // The lists must be filled before the records are loaded: setComboBoundValue() can select
        // only an entry that is already there.
        for (QComboBox* lista : {DBCRevista, DBC_REVISTA_RESPONSABLE})
            ui::bindComboBox(lista, baseDatos(), kSqlRevista, {}, "NOM_SIT_REV", "COD_SIT_REV");
        ui::bindComboBox(DBC_cargo, baseDatos(), "SELECT * FROM CARGOS", {}, "DESCRIPCION", "CARGO");
        // The post has no preset: its first entry is the director's.
        for (QComboBox* lista : {DBCRevista, DBC_REVISTA_RESPONSABLE})
            elegirPrimero(lista);
        DBC_cargo->setCurrentIndex(-1);
        cargarTiposDocumento(cb_tipoDoc, false);
        cargarTiposDocumento(CB_TIPODOC_RESPONSABLE, false);
        TX_NOM_ESC->setText(establecimientoActual().Nombre());
        cargarDirector();
        // cargarDirector() has to run first, since it sets this box. When the director holds both
        // roles the second frame stays blank.
        if (!chk_vantora->isChecked())
            cargarResponsable();
    });
    // Taken after loading, so that the loaded values do not count as changes made by the user.
    cambios_.recordar(*this);
    cb_tipoDoc->setFocus();
    ui::DialogService::instance().runModal(*this);
}

void F_DATOS_DIRECTOR::cargarDirector()
{
    db::Recordset fila = PersonalEstablecimiento(establecimientoActual().Clave()).director();
    // Without a recorded director the frame keeps what abrir() put in it, and no document counts
    // as loaded.
    if (fila.eof())
        return;
    TX_apellido->setText(db::toText(fila.value("APELLIDO")));
    TX_nombre->setText(db::toText(fila.value("NOMBRE")));
    MSKED_NRO_DOC->setText(db::toText(fila.value("NRO_DOC")));
    tx_observaciones->setText(db::toText(fila.value("COMENTARIO")));
    TX_TELEFONO->setText(db::toText(fila.value("TELEFONO")));
    // findText() gives -1 for a type that is not in the list, which leaves the list without a
    // selection.
    cb_tipoDoc->setCurrentIndex(cb_tipoDoc->findText(db::toText(fila.value("TIPO_DOC"))));
    // A change here also enables or disables the second frame, through the toggled signal.
    chk_vantora->setChecked(fila.value("RVANTORA").toInt() != 0);
    ui::setComboBoundValue(DBCRevista, fila.value("COD_SIT_REV"));
    elegirSexo(cb_sexo, fila.value("SEXO"));
    MSKED_NRO_DOC->setModified(false);
    // The key is built from the boxes and not from the row, so it has the same form as the one
    // documentoPropio() compares it with later.
    directorCargado_ = clave(director());
}

void F_DATOS_DIRECTOR::cargarResponsable()
{
    db::Recordset fila = PersonalEstablecimiento(establecimientoActual().Clave()).responsable();
    if (fila.eof())
        return;
    TX_APELLIDO_RESPONSABLE->setText(db::toText(fila.value("APELLIDO")));
    TX_NOMBRE_RESPONSABLE->setText(db::toText(fila.value("NOMBRE")));
    MskEd_nro_doc_responsable->setText(db::toText(fila.value("NRO_DOC")));
    TX_HORARIO->setText(db::toText(fila.value("COMENTARIO")));
    TX_TELEFONO_RESPONSABLE->setText(db::toText(fila.value("TELEFONO")));
    CB_TIPODOC_RESPONSABLE->setCurrentIndex(CB_TIPODOC_RESPONSABLE->findText(db::toText(fila.value("TIPO_DOC"))));
    ui::setComboBoundValue(DBC_REVISTA_RESPONSABLE, fila.value("COD_SIT_REV"));
    // The post is called CARGO in this result but COD_CARGO in the one read after a document
    // change.
    ui::setComboBoundValue(DBC_cargo, fila.value("CARGO"));
    elegirSexo(cb_sexoResponsable, fila.value("SEXO"));
    MskEd_nro_doc_responsable->setModified(false);
    responsableCargado_ = clave(responsable());
}

void F_DATOS_DIRECTOR::chk_vantora_Click()
{
    // Only disables the frame. What was typed in it stays, and comes back if the box is unchecked,
    // until a save with the box checked empties it.
    FR_RESPONSABLE->setEnabled(!chk_vantora->isChecked());
}

void F_DATOS_DIRECTOR::MSKED_NRO_DOC_LostFocus()
{
    // A message shown during a save takes the focus from this box, which can emit editingFinished;
    // without the guard the question could open on top of that message.
    if (guardando_)
        return;
    const QString tipo = cb_tipoDoc->currentText();
    // Passed through storedText() just as director() does, so lookups and keys use the same form
    // of the number.
    const QString nro = db::storedText(MSKED_NRO_DOC->text());
    if (nro.isEmpty())
        return;
    // The current director: nothing to ask.
    if (PersonalEstablecimiento(establecimientoActual().Clave()).esDirector(tipo, nro))
        return;
    const std::optional<DatosPersona> persona = PersonalEstablecimiento::persona(tipo, nro);
    // Nobody has this document yet: the user goes on filling in a new person.
    if (!persona)
        return;
    if (mostrarPregunta(kYaExiste) != respuestaSi) {
        // Declining puts the user back on the number. The other boxes stay as they were and the
        // document is not marked as accepted, so saving it under different names is still refused.
        MSKED_NRO_DOC->setFocus();
        return;
    }
    // This mark is what later lets documentoPropio() accept changed names for this document.
    directorAceptado_ = clave(*persona);
    TX_apellido->setText(persona->apellido);
    TX_nombre->setText(persona->nombre);
    TX_TELEFONO->setText(persona->telefono);
    elegirSexo(cb_sexo, persona->sexo.isEmpty() ? QVariant() : QVariant(persona->sexo));
    // The person's record brings only names, telephone and sex. Remarks, the check box and the
    // revista belong to the role, so they start again instead of passing from the former director
    // to this one.
    tx_observaciones->clear();
    chk_vantora->setChecked(false);
    elegirPrimero(DBCRevista);
}

void F_DATOS_DIRECTOR::MskEd_nro_doc_responsable_LostFocus()
{
    if (guardando_)
        return;
    const QString tipo = CB_TIPODOC_RESPONSABLE->currentText();
    const QString nro = db::storedText(MskEd_nro_doc_responsable->text());
    // Asks on the answer of tieneRol(), where the director's box asks for any person found. A
    // known person for whom it answers false raises no question here; documentoPropio() compares
    // the names on saving.
    if (nro.isEmpty() || !PersonalEstablecimiento::tieneRol(tipo, nro))
        return;
    if (mostrarPregunta(kYaExiste) != respuestaSi) {
        MskEd_nro_doc_responsable->setFocus();
        return;
    }
    // Must keep the form that clave() gives, because documentoPropio() compares the two.
    responsableAceptado_ = tipo + QLatin1Char('/') + nro;
    const ConsultaSql consulta = sqlPersonalDocumento(tipo, nro);
    db::Recordset fila = baseDatos().openRecordset(consulta.sql, consulta.params);
    if (fila.eof()) {
        mostrarError(QStringLiteral("No se encuentra en la tabla ESTABLECIMIENTO_PERSONAL."));
        return;
    }
    TX_APELLIDO_RESPONSABLE->setText(db::toText(fila.value("APELLIDO")));
    TX_NOMBRE_RESPONSABLE->setText(db::toText(fila.value("NOMBRE")));
    TX_TELEFONO_RESPONSABLE->setText(db::toText(fila.value("TELEFONO")));
    elegirSexo(cb_sexoResponsable, fila.value("SEXO"));
    // Unlike the director's lookup, this one also takes over the data of the role: schedule,
    // revista and post.
    TX_HORARIO->setText(db::toText(fila.value("COMENTARIO")));
    ui::setComboBoundValue(DBC_REVISTA_RESPONSABLE, fila.value("COD_SIT_REV"));
    ui::setComboBoundValue(DBC_cargo, fila.value("COD_CARGO"));
}

// The frame as it stands now. Loading, checking and saving all read it through here, so keys and
// saved texts agree.
DatosPersona F_DATOS_DIRECTOR::director() const
{
    // The values follow the member order of DatosPersona: type, number, surname, name, telephone,
    // sex. Most are texts, so two swapped ones would still compile.
    return {cb_tipoDoc->currentText(), db::storedText(MSKED_NRO_DOC->text()), db::storedText(TX_apellido->text()),
            db::storedText(TX_nombre->text()), textoDe(TX_TELEFONO), sexoElegido(cb_sexo)};
}

DatosPersona F_DATOS_DIRECTOR::responsable() const
{
    return {CB_TIPODOC_RESPONSABLE->currentText(), db::storedText(MskEd_nro_doc_responsable->text()),
            db::storedText(TX_APELLIDO_RESPONSABLE->text()), db::storedText(TX_NOMBRE_RESPONSABLE->text()),
            textoDe(TX_TELEFONO_RESPONSABLE), sexoElegido(cb_sexoResponsable)};
}

// Checks the director first and the responsible person after, and stops at the first field
// refused, so the user corrects one thing at a time. It changes no data; BtnGuardar_Click() saves
// only when the answer is true.
bool F_DATOS_DIRECTOR::datosCorrectos()
{
    // The focus goes to the field the refusal names.
    auto falta = [](const QString& mensaje, QWidget* campo) {
        mostrarError(mensaje);
        campo->setFocus();
        return false;
    };
    const DatosPersona d = director();
    if (d.apellido.isEmpty())
        return falta(QStringLiteral("Debe ingresar el apellido del director del establecimiento."), TX_apellido);
    if (d.nombre.isEmpty())
        return falta(QStringLiteral("Debe ingresar el nombre del director del establecimiento."), TX_nombre);
    if (d.nroDoc.isEmpty())
        return falta(QStringLiteral("Debe ingresar el número de documento del director del establecimiento."),
                     MSKED_NRO_DOC);
    if (d.sexo.isEmpty())
        return falta(QStringLiteral("Debe ingresar el sexo del director del establecimiento."), cb_sexo);
    // Both rules speak when both refuse.
    const bool libretaDirector = aceptado(validarLibreta(d.tipoDoc, d.nroDoc, d.sexo));
    // validarDni() stands to the left of && so that it runs even when the other rule has refused;
    // in the opposite order its message would be lost.
    if (!(aceptado(validarDni(d.tipoDoc, d.nroDoc, d.sexo)) && libretaDirector)) {
        MSKED_NRO_DOC->setFocus();
        return false;
    }
    if (!ui::comboBoundValue(DBCRevista).isValid() || ui::comboBoundValue(DBCRevista).isNull())
        return falta(QStringLiteral("Debe ingresar la situación de revista del director del establecimiento."),
                     DBCRevista);
    if (!documentoPropio(d, directorCargado_, directorAceptado_, true, MSKED_NRO_DOC,
                         QStringLiteral("del director del establecimiento")))
        return false;
    // The director holds both roles, so whatever remains in the disabled frame is neither checked
    // nor saved.
    if (chk_vantora->isChecked())
        return true;

    const DatosPersona r = responsable();
    if (r.apellido.isEmpty())
        return falta(QStringLiteral("Debe ingresar el apellido del responsable de Vantora."), TX_APELLIDO_RESPONSABLE);
    if (r.nombre.isEmpty())
        return falta(QStringLiteral("Debe ingresar el nombre del responsable de Vantora."), TX_NOMBRE_RESPONSABLE);
    if (r.nroDoc.isEmpty())
        return falta(QStringLiteral("Debe ingresar el número de documento del responsable de Vantora."),
                     MskEd_nro_doc_responsable);
    if (r.sexo.isEmpty())
        return falta(QStringLiteral("Debe ingresar el sexo del responsable de Vantora."), cb_sexoResponsable);
    const bool libretaResponsable = aceptado(validarLibreta(r.tipoDoc, r.nroDoc, r.sexo));
    if (!(aceptado(validarDni(r.tipoDoc, r.nroDoc, r.sexo)) && libretaResponsable)) {
        MskEd_nro_doc_responsable->setFocus();
        return false;
    }
    const QVariant situacion = ui::comboBoundValue(DBC_REVISTA_RESPONSABLE);
    if (!situacion.isValid() || situacion.isNull())
        return falta(QStringLiteral("Debe ingresar la situación de revista del responsable de Vantora."),
                     DBC_REVISTA_RESPONSABLE);
    if (DBC_cargo->currentIndex() < 0)
        return falta(QStringLiteral("Debe ingresar el cargo del responsable de Vantora."), DBC_cargo);
    // The two values are refused only together: revista 1 with post "D" stops here, while revista
    // 2 with "D" or revista 1 with another post goes on.
    if (situacion.toInt() == 1 && db::toText(ui::comboBoundValue(DBC_cargo)) == kCargoDirector)
        return falta(QStringLiteral("Verifique el cargo y la situación de revista del responsable de Vantora."),
                     DBC_cargo);
    // One person in both roles is recorded by checking chk_vantora, not by entering the same
    // document twice.
    if (r.tipoDoc == d.tipoDoc && r.nroDoc == d.nroDoc)
        return falta(QStringLiteral("El director y el responsable de Vantora no pueden tener el mismo documento."),
                     MskEd_nro_doc_responsable);
    // The false skips the test against the school's staff: the responsible person may be one of
    // them, and only the names have to agree.
    return documentoPropio(r, responsableCargado_, responsableAceptado_, false, MskEd_nro_doc_responsable,
                           QStringLiteral("del responsable de Vantora"));
}

// A frame writes its names into the person of its document. That person must be the one the
// frame loaded, one the user chose to edit, or one whose names are the frame's: another
// person's names are never overwritten. The director may not take the document of someone
// else of the school.
bool F_DATOS_DIRECTOR::documentoPropio(const DatosPersona& p, const QString& cargado, const QString& aceptado,
                                      bool delEstablecimiento, QLineEdit* numero, const QString& quien)
{
    std::optional<DatosPersona> titular;
    QString donde;
    // Comes before the loaded and accepted keys are looked at, so having agreed to edit a person
    // does not let the director take a document that this test finds in use.
    if (delEstablecimiento)
        titular = PersonalEstablecimiento(establecimientoActual().Clave()).otroDelEstablecimiento(p.tipoDoc, p.nroDoc);
    if (titular) {
        donde = QStringLiteral(", del personal del establecimiento");
    } else if (clave(p) != cargado && clave(p) != aceptado) {
        // Say "DNI/123" was loaded and the box now holds "DNI/456", not accepted. If nobody has
        // 456 the document is free; if its holder has exactly the names in the frame, nothing
        // would be overwritten and it passes; with other names it is refused.
        titular = PersonalEstablecimiento::persona(p.tipoDoc, p.nroDoc);
        if (titular && titular->apellido == p.apellido && titular->nombre == p.nombre)
            titular.reset();
    }
    if (!titular)
        return true;
    // The texts go in through a single arg() call, so a "%" followed by a digit inside a name is
    // not taken for another placeholder.
    mostrarError(QStringLiteral("El documento %1 %2 pertenece a %3%4.\nVerifique el número de documento %5.")
                     .arg(p.tipoDoc, p.nroDoc, titular->nombreCompleto(), donde, quien));
    numero->setFocus();
    return false;
}

void F_DATOS_DIRECTOR::reject()
{
    // The answer of BtnGuardar_Click() tells puedeCerrar() whether the save went through, so a
    // refused save can keep the window open.
    if (puedeCerrar(cambios_.hayCambios(*this), [this] { return BtnGuardar_Click(); }))
        QDialog::reject();
}

bool F_DATOS_DIRECTOR::BtnGuardar_Click()
{
    // Restores the flag on every way out, including a refused check and an exception from the
    // save.
    const QScopedValueRollback<bool> guardando(guardando_, true);
    if (!datosCorrectos())
        return false;
    // Stays empty when the director holds both roles, which is how guardar() learns that there is
    // no second person.
    std::optional<RolEstablecimiento> otroResponsable;
    if (!chk_vantora->isChecked())
        otroResponsable = rolResponsable();
    PersonalEstablecimiento(establecimientoActual().Clave()).guardar(rolDirector(), otroResponsable);
    // Done only after the save has succeeded, so an error leaves the typed data on the screen.
    if (chk_vantora->isChecked())
        vaciarResponsable();
    // What was just saved now counts as loaded, so the names can be corrected and saved again
    // without a question about the document.
    directorCargado_ = clave(director());
    // An empty key matches no document, since clave() puts a "/" in each one.
    responsableCargado_ = otroResponsable ? clave(otroResponsable->persona) : QString();
    MSKED_NRO_DOC->setModified(false);
    MskEd_nro_doc_responsable->setModified(false);
    // Must follow the emptying of the second frame, or that would count as an unsaved change when
    // closing.
    cambios_.recordar(*this);
    mostrarInformacion(kDatosGuardados);
    return true;
}

RolEstablecimiento F_DATOS_DIRECTOR::rolDirector() const
{
    // Relies on datosCorrectos() having refused a missing revista, which toInt() would otherwise
    // turn into 0.
    return {director(), kCargoDirector, ui::comboBoundValue(DBCRevista).toInt(), chk_vantora->isChecked(),
            textoDe(tx_observaciones)};
}

RolEstablecimiento F_DATOS_DIRECTOR::rolResponsable() const
{
    // The flag is fixed to true because this role is built only while chk_vantora is unchecked.
    // The director's role then carries false, so exactly one of the saved roles has the flag set.
    return {responsable(), db::toText(ui::comboBoundValue(DBC_cargo)),
            ui::comboBoundValue(DBC_REVISTA_RESPONSABLE).toInt(), true, textoDe(TX_HORARIO)};
}

void F_DATOS_DIRECTOR::vaciarResponsable()
{
    for (QLineEdit* caja : {MskEd_nro_doc_responsable, TX_APELLIDO_RESPONSABLE, TX_NOMBRE_RESPONSABLE,
                            TX_TELEFONO_RESPONSABLE, TX_HORARIO})
        caja->clear();
    // From here on the lists return to the state abrir() gives them before loading: document types
    // filled anew, first revista, no post.
    cargarTiposDocumento(CB_TIPODOC_RESPONSABLE, false);
    cb_sexoResponsable->setCurrentIndex(-1);
    elegirPrimero(DBC_REVISTA_RESPONSABLE);
    DBC_cargo->setCurrentIndex(-1);
}
