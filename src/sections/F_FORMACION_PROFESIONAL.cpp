/*
 * Builds and runs the dialog that adds or modifies one vocational course of the current
 * establishment. Both ways of opening fill the lists; the one for modifying also loads the stored
 * row and leaves its id in idSeccion_, which later decides between adding and modifying. Saving
 * runs validar first and then hands the fields over as one CursoFP. cambios_ holds the fields as
 * they stood after the last load or save, so it has to be taken again at each of those points for
 * reject to ask only about real changes.
 */
#include "sections/F_FORMACION_PROFESIONAL.h"

#include "core/AccionesVentana.h"
#include "core/Controles.h"
#include "core/General.h"
#include "core/LimiteColumna.h"
#include "core/ModuleMensajes.h"
#include "core/PaginasAyuda.h"
#include "core/VersionPrograma.h"
#include "data/Mdb.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/db/Recordset.h"
#include "platform/db/Value.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/KeyHooks.h"
#include "platform/ui/MaskedDateEdit.h"
#include "sections/ControlesSecciones.h"
#include "sections/ListasModalidad.h"
#include "sections/TextosSeccion.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kAyuda = paginaAyuda(PaginaAyuda::FormacionProfesional);
constexpr int kLargoNumero = 5;
constexpr int kLargoExtension = 50;

ui::MaskedDateEdit* crearFecha(const char* nombre, QWidget* padre)
{
    auto* fecha = new ui::MaskedDateEdit(padre);
    fecha->setObjectName(QString::fromLatin1(nombre));
    // The width is measured on a text one digit longer than a full dd/MM/yyyy date, so the whole
    // date fits in the box with some room to spare.
    fecha->setFixedWidth(fecha->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);
    return fecha;
}

// Gives an invalid QDate when the text is not a full, real date, so validar compares dates only
// after its checks for complete and valid texts.
QDate leerFecha(const ui::MaskedDateEdit* caja)
{
    return QDate::fromString(caja->maskedText(), QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

F_FORMACION_PROFESIONAL::F_FORMACION_PROFESIONAL(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_FORMACION_PROFESIONAL"));
    setWindowTitle(tituloPrograma());
    L_TITULO = crearTitulo("L_TITULO", QStringLiteral("DAR DE ALTA UN CURSO - FORMACIÓN PROFESIONAL"), this);
    titularConEncabezado(this, L_TITULO);

    auto* escuela = new QWidget(this);
    auto* datos = new QGridLayout(escuela);
    datos->setContentsMargins(0, 0, 0, 0);
    agregarDatosEscuela(*datos, 0, TX_NOM_ESC, TX_ANIO_LECTIVO);

    CbModalidad = crearListaCodigos("CbModalidad", this);
    CbTerminalidad = crearListaCodigos("CbTerminalidad", this);
    filaOtro_ = crearFilaOtra("TxtOtro", "BtnOtraTerminalidad", QStringLiteral("Listar otras terminalidades"), this,
                              TxtOtro, BtnOtraTerminalidad);
    DBCTipoCurso = crearListaCodigos("DBCTipoCurso", this, 30);
    DBCTurno = crearListaCodigos("DBCTurno", this, 20);
    TxtNombreSeccion = crearTexto("TxtNombreSeccion", kLargoNumero, this);
    ui::installKeyFilter(TxtNombreSeccion, filtrarNumeros);
    ajustarAncho(TxtNombreSeccion, 8);
    // With the maximum equal to the minimum the form layout cannot stretch this short number box
    // across the row.
    TxtNombreSeccion->setMaximumWidth(TxtNombreSeccion->minimumWidth());
    CbLugardeClases = crearListaCodigos("CbLugardeClases", this, 20);
    LblLugarExtension = new QLabel(QStringLiteral("Lugar de extensión"), this);
    LblLugarExtension->setObjectName(QStringLiteral("LblLugarExtension"));
    TxtLugarExtension = crearTextoAlfanumerico("TxtLugarExtension", kLargoExtension, this);
    // The course's name is a number of a few digits, well within its column.
    limitarAColumna(TxtOtro, "SECCIONES", "OTRA_TERM");
    limitarAColumna(TxtLugarExtension, "SECCIONES", "ARTIC_EXTEN");
    MskedFechaInicio = crearFecha("MskedFechaInicio", this);
    MskedFechaFin = crearFecha("MskedFechaFin", this);

    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Area"), CbModalidad);
    campos->addRow(QStringLiteral("Especialidad"), CbTerminalidad);
    campos->addRow(QString(), filaOtro_);
    campos->addRow(QStringLiteral("Tipo de curso"), DBCTipoCurso);
    campos->addRow(QStringLiteral("Turno"), DBCTurno);
    campos->addRow(QStringLiteral("Número de curso"), TxtNombreSeccion);
    campos->addRow(QStringLiteral("Lugar Dictado Clases"), CbLugardeClases);
    campos->addRow(LblLugarExtension, TxtLugarExtension);
    campos->addRow(QStringLiteral("Fecha de inicio"), MskedFechaInicio);
    campos->addRow(QStringLiteral("Fecha de fin"), MskedFechaFin);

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

    ordenarTab({CbModalidad, CbTerminalidad, TxtOtro, BtnOtraTerminalidad, DBCTipoCurso, DBCTurno, TxtNombreSeccion,
                CbLugardeClases, TxtLugarExtension, MskedFechaInicio, MskedFechaFin, BtnGuardarSeccion, BtnCerrar,
                BTN_AYUDA});
    pasarConEnter(this);
    // Nothing is chosen yet, so the fields that depend on a choice start hidden;
    // actualizarVisibles shows them when the speciality or the place calls for them.
    filaOtro_->hide();
    LblLugarExtension->hide();
    TxtLugarExtension->hide();

    // Connects a list to its member handler. activated is emitted when the user picks an item, not
    // when code sets the index, so loading a course does not run the handlers that clear TxtOtro
    // and TxtLugarExtension.
    const auto alElegir = [this](QComboBox* lista, void (F_FORMACION_PROFESIONAL::*manejador)()) {
        connect(lista, &QComboBox::activated, this, [this, manejador] { ejecutarAccion([&] { (this->*manejador)(); }); });
    };
    alElegir(CbModalidad, &F_FORMACION_PROFESIONAL::CbModalidad_Click);
    alElegir(CbTerminalidad, &F_FORMACION_PROFESIONAL::CbTerminalidad_Click);
    alElegir(CbLugardeClases, &F_FORMACION_PROFESIONAL::CbLugardeClases_Click);
    connect(BtnOtraTerminalidad, &QPushButton::clicked, this,
            [this] { ejecutarAccion([this] { BtnOtraTerminalidad_Click(); }); });
    connect(BtnGuardarSeccion, &QPushButton::clicked, this,
            [this] { ejecutarAccion([this] { BtnGuardarSeccion_Click(); }); });
    // Goes to reject and not straight to closing, so the button passes through the same question
    // about unsaved changes.
    connect(BtnCerrar, &QPushButton::clicked, this, &F_FORMACION_PROFESIONAL::reject);
}

void F_FORMACION_PROFESIONAL::abrirAgregar()
{
    ejecutarAccion([this] { cargarListas(); });
    // Taken after the lists are filled and before the user can type, so an untouched form counts
    // as unchanged.
    cambios_.recordar(*this);
    CbModalidad->setFocus();
    ui::DialogService::instance().runModal(*this);
}

void F_FORMACION_PROFESIONAL::abrirModificar(qint32 idSeccion)
{
    // Set before the load, because cargarCurso looks the row up by this id.
    idSeccion_ = idSeccion;
    L_TITULO->setText(QStringLiteral("MODIFICAR UN CURSO - FORMACION PROFESIONAL"));
    ejecutarAccion([this] {
        cargarListas();
        cargarCurso();
    });
    cambios_.recordar(*this);
    CbModalidad->setFocus();
    ui::DialogService::instance().runModal(*this);
}

void F_FORMACION_PROFESIONAL::cargarListas()
{
    mostrarDatosEscuela(TX_NOM_ESC, TX_ANIO_LECTIVO);
    Establecimiento& e = establecimientoActual();
    // CbTerminalidad is not filled here: its items depend on the area and come from
    // CbModalidad_Click.
    enlazar(CbModalidad, e.Modalidades(), "NOM_MODALIDAD", "COD_MODALIDAD");
    enlazar(CbLugardeClases, e.LugarClases(), "DESC_LUGAR", "COD_LUGAR");
    enlazar(DBCTipoCurso, e.TipoCurso(), "DESCTIPSEC", "CT_TIPO_SE");
    llenarTurnos(DBCTurno, e.turnos(), true);
}

// Each step that fails is passed over: a stored code missing from its list leaves it unchosen.
void F_FORMACION_PROFESIONAL::cargarCurso()
{
    db::Recordset fila;
    intentarPaso([&] {
        const ConsultaSql consulta = establecimientoActual().sqlSeccion(idSeccion_, retornarAnioLectivo());
        fila = baseDatos().openRecordset(consulta.sql, consulta.params);
    });
    // If the read failed the recordset is still closed, and if the course was not found it is at
    // its end; in both cases the fields stay as cargarListas left them.
    if (!fila.isOpen() || fila.eof())
        return;
    intentarPaso([&] {
        elegirCodigo(CbModalidad, fila.value("CT_MODAL"));
        // Choosing the area by code does not run its handler, so it is called here; without it the
        // speciality list would be empty when the next step looks for its code.
        CbModalidad_Click();
    });
    intentarPaso([&] { elegirCodigo(CbTerminalidad, fila.value("COD_TERMINALIDAD")); });
    intentarPaso([&] { TxtOtro->setText(db::toText(fila.value("OTRA_TERM"))); });
    intentarPaso([&] { elegirCodigo(DBCTipoCurso, fila.value("CT_TIPO_SE")); });
    intentarPaso([&] { elegirCodigo(DBCTurno, fila.value("CT_TURNO")); });
    intentarPaso([&] { TxtNombreSeccion->setText(db::toText(fila.value("CT_SECCION"))); });
    intentarPaso([&] { elegirCodigo(CbLugardeClases, fila.value("COD_LUGAR")); });
    intentarPaso([&] { TxtLugarExtension->setText(db::toText(fila.value("ARTIC_EXTEN"))); });
    intentarPaso([&] { MskedFechaInicio->setText(formatearFecha(fila.value("FECHA_INICIO"))); });
    intentarPaso([&] { MskedFechaFin->setText(formatearFecha(fila.value("FECHA_FIN"))); });
    // The steps above set the choices without running the place and speciality handlers, so the
    // dependent fields are shown or hidden here, once everything is loaded.
    actualizarVisibles();
}

void F_FORMACION_PROFESIONAL::actualizarVisibles()
{
    filaOtro_->setVisible(muestraOtra(CbTerminalidad));
    const bool extension = muestraExtension(CbLugardeClases);
    LblLugarExtension->setVisible(extension);
    TxtLugarExtension->setVisible(extension);
}

void F_FORMACION_PROFESIONAL::limpiar()
{
    // These lists keep their items, which were loaded once on opening, and lose only the choice.
    // CbTerminalidad is emptied instead, because its items belong to an area that is no longer
    // chosen.
    for (QComboBox* lista : {CbModalidad, CbLugardeClases, DBCTipoCurso, DBCTurno})
        lista->setCurrentIndex(-1);
    CbTerminalidad->clear();
    // The casts give the braced list a single element type; with mixed pointer types the loop
    // would not compile.
    for (QLineEdit* caja : {TxtOtro, TxtNombreSeccion, TxtLugarExtension, static_cast<QLineEdit*>(MskedFechaInicio),
                            static_cast<QLineEdit*>(MskedFechaFin)})
        caja->clear();
    actualizarVisibles();
}

void F_FORMACION_PROFESIONAL::CbModalidad_Click()
{
    enlazar(CbTerminalidad, establecimientoActual().Terminalidades(numeroElegido(CbModalidad)), "NOM_TERMNALIDAD",
                "COD_TERMINALIDAD");
    // Refilling the list can drop a speciality that had the extra text row on show, so the
    // visibility is worked out again.
    actualizarVisibles();
}

void F_FORMACION_PROFESIONAL::CbTerminalidad_Click()
{
    // Saving passes this text on even while its row is hidden, so what was typed for the former
    // speciality must go. Picking the same speciality again clears it too, since activated does
    // not need a change of index.
    TxtOtro->clear();
    actualizarVisibles();
}

void F_FORMACION_PROFESIONAL::CbLugardeClases_Click()
{
    // Cleared for the same reason as TxtOtro: a hidden text would still reach the saved course.
    TxtLugarExtension->clear();
    actualizarVisibles();
}

void F_FORMACION_PROFESIONAL::BtnOtraTerminalidad_Click()
{
    elegirOtraTerminalidad(numeroElegido(CbModalidad), TxtOtro);
}

// Stops at the first field that fails, so one message is shown at a time. Later checks lean on
// earlier ones: the duplicate check needs the type and shift chosen, and the comparison of dates
// needs two valid dates.
bool F_FORMACION_PROFESIONAL::validar()
{
    if (CbModalidad->currentIndex() < 0)
        return fallarCampo(CbModalidad, QStringLiteral("Falta seleccionar area educativa."));
    if (CbTerminalidad->currentIndex() < 0)
        return fallarCampo(CbTerminalidad, kFaltaEspecialidad);
    // Required only while the chosen speciality shows its row; the same goes for the place of
    // extension below.
    if (muestraOtra(CbTerminalidad) && TxtOtro->text().trimmed().isEmpty())
        return fallarCampo(TxtOtro, kFaltaOtraEspecialidad);
    if (DBCTipoCurso->currentIndex() < 0)
        return fallarCampo(DBCTipoCurso, "Falta seleccionar tipo de " + palabra() + ".");
    if (DBCTurno->currentIndex() < 0)
        return fallarCampo(DBCTurno, kFaltaTurno);
    const QString numero = TxtNombreSeccion->text().trimmed();
    if (numero.isEmpty())
        return fallarCampo(TxtNombreSeccion, "Falta ingresar numero de " + palabra() + ".");
    // A course counts as repeated by number, type and shift together, not by number alone.
    // idSeccion_ goes along: 0 when adding, the course's own id when modifying.
    if (establecimientoActual().SeccionExiste(
            DuplicadoFP{numero, codigoElegido(DBCTipoCurso), codigoElegido(DBCTurno), idSeccion_}))
        return fallarCampo(TxtNombreSeccion, textoSeccion(kSeccionYaExiste));
    if (CbLugardeClases->currentIndex() < 0)
        return fallarCampo(CbLugardeClases, kFaltaLugarDictado);
    if (muestraExtension(CbLugardeClases) && TxtLugarExtension->text().trimmed().isEmpty())
        return fallarCampo(TxtLugarExtension, kFaltaLugarExtension);
    const QString inicio = MskedFechaInicio->maskedText();
    const QString fin = MskedFechaFin->maskedText();
    // Completeness is tested before validity, so a half-typed date is reported as missing and not
    // as invalid.
    if (!esFechaCompleta(inicio))
        return fallarCampo(MskedFechaInicio, QStringLiteral("Debe ingresar la fecha de inicio de clases."));
    if (!esFechaCompleta(fin))
        return fallarCampo(MskedFechaFin, QStringLiteral("Debe ingresar la fecha de finalización de clases."));
    if (!esFechaValida(inicio))
        return fallarCampo(MskedFechaInicio, QStringLiteral("Fecha de inicio de clases no Válida."));
    if (!esFechaValida(fin))
        return fallarCampo(MskedFechaFin, QStringLiteral("Fecha de finalización de clases no Válida."));
    // Equal dates are refused as well: a course that starts and ends on the same day does not
    // pass.
    if (leerFecha(MskedFechaInicio) >= leerFecha(MskedFechaFin))
        return fallarCampo(MskedFechaInicio,
                       QStringLiteral("La Fecha de inicio de clases debe ser anterior a la fecha de finalización."));
    // A course is a section of the working year: its classes are held in that year.
    const int anio = retornarAnioLectivo();
    // Builds the message for either date. The name of the date goes through fromUtf8 because
    // "finalización" has an accented letter.
    const auto fueraDelAnio = [&](const char* fecha) {
        return QStringLiteral("La fecha de %1 de clases debe estar dentro del año lectivo %2. No se guardó %3.")
            .arg(QString::fromUtf8(fecha))
            .arg(anio)
            .arg(palabra(true).toLower());
    };
    // Both ends are tested. With working year 2024, a course from December 2023 to June 2024
    // passes the order check above and is refused here; one from June 2024 to February 2025 is
    // refused by the next check.
    if (leerFecha(MskedFechaInicio).year() != anio)
        return fallarCampo(MskedFechaInicio, fueraDelAnio("inicio"));
    if (leerFecha(MskedFechaFin).year() != anio)
        return fallarCampo(MskedFechaFin, fueraDelAnio("finalización"));
    return true;
}

bool F_FORMACION_PROFESIONAL::BtnGuardarSeccion_Click()
{
    if (!validar())
        return false;
    Establecimiento& e = establecimientoActual();
    const QString numero = TxtNombreSeccion->text().trimmed();
    const QString turno = codigoElegido(DBCTurno);
    const QString tipo = codigoElegido(DBCTipoCurso);
    const auto lugar = static_cast<quint8>(numeroElegido(CbLugardeClases));
    const qint32 area = numeroElegido(CbModalidad);
    const qint32 especialidad = numeroElegido(CbTerminalidad);
    const QString inicio = MskedFechaInicio->maskedText();
    const QString fin = MskedFechaFin->maskedText();
    // The values go in by position, and the first three are all QString, so swapping number, shift
    // and type would still compile. The dates travel as the masked text, not as QDate.
    const CursoFP curso{numero, turno, tipo, lugar, area, especialidad, TxtLugarExtension->text(), TxtOtro->text(),
                        inicio, fin};
    // An id of 0 means the form was opened for adding.
    if (idSeccion_ != 0) {
        e.ModificarDatosSeccion(idSeccion_, curso);
        // The dialog stays open after modifying, so the stored values become the new reference and
        // closing at once asks nothing.
        cambios_.recordar(*this);
        mostrarInformacion(kModificacionRealizada);
        return true;
    }
    e.AgregarSeccion(curso);
    mostrarInformacion(kOperacionRealizada);
    limpiar();
    // Must follow limpiar: taken before it, the emptied form would differ from the reference and
    // closing would ask about a course already stored.
    cambios_.recordar(*this);
    CbModalidad->setFocus();
    return true;
}

void F_FORMACION_PROFESIONAL::reject()
{
    // The callback returns whether the course was stored, so a save refused by validar can be told
    // from a finished one.
    if (puedeCerrar(cambios_.hayCambios(*this), [this] { return BtnGuardarSeccion_Click(); }))
        QDialog::reject();
}
