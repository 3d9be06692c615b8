/*
 * Edits the links between one post of a teacher and the school's sections, or the one situation
 * recorded for a post that has no section. abrir loads both from the database, settles which boxes
 * are enabled and runs the window modally; EstabPofa, Id_Docente, Id_Cargo, Rama and HorasModulos
 * are read from the start, so they must be set before it. The user's edits go to seleccion_, whose
 * entries match the rows of LB_SeccionesSeleccion one for one, while cargados_ keeps the links as
 * loaded. Nothing reaches the database until guardar, which checks the data and then replaces the
 * old links with the working ones in one transaction.
 */
#include "staff/F_VINCULAR_CARGOS.h"

#include "core/AccionesVentana.h"
#include "core/Controles.h"
#include "core/General.h"
#include "core/LimiteColumna.h"
#include "core/ModuleMensajes.h"
#include "core/PaginasAyuda.h"
#include "data/Contexto.h"
#include "data/Mdb.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/db/Value.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/KeyHooks.h"
#include "platform/ui/MaskedDateEdit.h"
#include "platform/ui/SqlModels.h"
#include "sections/ControlesSecciones.h"
#include "sections/GrillaSeccionesVentana.h"
#include "staff/EstablecimientoPofa.h"
#include "staff/F_CARRERAS_AREAS_ASIGNATURAS.h"
#include "staff/FichaCargo.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Tests the index first, so a combo with no choice gives an empty string instead of a bound value.
QString codigo(const QComboBox* combo)
{
    return combo->currentIndex() < 0 ? QString() : db::toText(ui::comboBoundValue(combo)).trimmed();
}

// A blank code, or one the list does not hold, leaves the combo with no choice. Links store a
// blank code as a single space, hence the trim before both the test and the search.
void elegirCodigo(QComboBox* combo, const QString& valor)
{
    if (valor.trimmed().isEmpty() || !ui::setComboBoundValue(combo, valor.trimmed()))
        combo->setCurrentIndex(-1);
}

// The two column names come in order: the one shown in the list, then the one codigo and
// elegirCodigo work with.
void enlazar(QComboBox* combo, const ConsultaSql& consulta, const char* lista, const char* ligado)
{
    ui::bindComboBox(combo, baseDatos(), consulta.sql, consulta.params, QString::fromLatin1(lista),
                     QString::fromLatin1(ligado));
}

// Null turns into one space, the same blank that agregarSeccion gives a new link. Code that
// compares or tests these texts therefore trims them first.
QString textoOBlanco(const QVariant& v)
{
    return db::isNull(v) ? QStringLiteral(" ") : db::toText(v);
}

// Only the first ten characters count, so a time part is dropped: "2006-07-31 00:00:00" gives
// "31/07/2006". Text that is not an ISO date gives an empty string.
QString fechaEnCaja(const QVariant& fecha)
{
    const QDate d = QDate::fromString(db::toText(fecha).left(10), Qt::ISODate);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// The order of the descriptions matters: the rest of the window takes the id of a situation as its
// position plus one. Adding items to an empty combo selects the first, so the choice is cleared
// last.
void llenarSituaciones(QComboBox* combo, const QStringList& descripciones)
{
    combo->clear();
    combo->addItems(descripciones);
    combo->setCurrentIndex(-1);
}

// The buddy makes the letter marked with & in the text move the focus to the control.
QLabel* etiqueta(const QString& texto, QWidget* control, QWidget* padre)
{
    auto* l = new QLabel(texto, padre);
    l->setBuddy(control);
    return l;
}

}  // namespace

// The object names given to the controls are more than labels: DatosSeleccionCorrectos finds the
// control to focus by the name that the check returns, so renaming one here breaks that jump.
F_VINCULAR_CARGOS::F_VINCULAR_CARGOS(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_VINCULAR_CARGOS"));
    setWindowTitle(QStringLiteral("  Vincular Cargo"));

    auto* encabezado = new QGridLayout;
    agregarDatosEscuela(*encabezado, 0, TX_NOM_ESC, TX_ANIO_LECTIVO);
    lblDocente = new QLabel(this);
    lblDocente->setObjectName(QStringLiteral("lblDocente"));
    lblDocente->setWordWrap(true);

    Dt_SECCIONES = new ui::SqlQueryModel(baseDatos(), this);
    DBG_SECCIONES = new ui::DataGrid(this);
    DBG_SECCIONES->setObjectName(QStringLiteral("DBG_SECCIONES"));
    DBG_SECCIONES->setModel(Dt_SECCIONES);
    LB_SeccionesSeleccion = new QListWidget(this);
    LB_SeccionesSeleccion->setObjectName(QStringLiteral("LB_SeccionesSeleccion"));
    // Several rows can be marked at once, and eliminarSecciones removes all the marked ones
    // together.
    LB_SeccionesSeleccion->setSelectionMode(QAbstractItemView::ExtendedSelection);
    cmdEliminar = crearBoton("cmdEliminar", QStringLiteral("&Eliminar"), this);

    MSKED_FECHA_NOVEDAD = new ui::MaskedDateEdit(this);
    MSKED_FECHA_NOVEDAD->setObjectName(QStringLiteral("MSKED_FECHA_NOVEDAD"));
    ui::installKeyFilter(MSKED_FECHA_NOVEDAD, filtrarNumeros);
    CBO_SituacionLaboral = crearCombo("CBO_SituacionLaboral", this);
    DBC_PasoA = crearCombo("DBC_PasoA", this);
    DBC_ProvieneDe = crearCombo("DBC_ProvieneDe", this);
    mskHoras = crearTexto("mskHoras", 0, this);
    // Unfilled places show as underscores. The textEdited handler and eventFilter look for one in
    // the displayed text to tell whether the hours are complete.
    mskHoras->setInputMask(QStringLiteral("99,99;_"));
    ajustarAncho(mskHoras, 6);
    mskHoras->installEventFilter(this);
    DBC_Carrera = crearCombo("DBC_Carrera", this);
    DBC_AreaAsignatura = crearCombo("DBC_AreaAsignatura", this);
    for (QComboBox* c : {CBO_SituacionLaboral, DBC_Carrera, DBC_AreaAsignatura})
        ajustarAncho(c, 30);
    cmdNuevaCarrera = crearBoton("cmdNuevaCarrera", QStringLiteral("&Nueva..."), this);
    cmdNuevaArea = crearBoton("cmdNuevaArea", QStringLiteral("N&ueva..."), this);
    txtObservacionesSecciones = crearTexto("txtObservacionesSecciones", 0, this);
    limitarAColumna(txtObservacionesSecciones, "Secciones_Cargos_Personal", "Observaciones");
    ui::installKeyFilter(txtObservacionesSecciones, filtrarAlfanumerico);
    CBO_SituacionFrenteAlumnado = crearCombo("CBO_SituacionFrenteAlumnado", this);
    cmdGuardar = crearBoton("cmdGuardar", QStringLiteral("&Guardar"), this);
    cmdCerrar = crearBoton("cmdCerrar", QStringLiteral("&Cerrar"), this);
    BTN_AYUDA = crearBotonAyuda(paginaAyuda(PaginaAyuda::Docentes), this);

    auto* secciones = new QGroupBox(QStringLiteral(" Secciones "), this);
    auto* gs = new QGridLayout(secciones);
    gs->addWidget(DBG_SECCIONES, 0, 0, 2, 1);
    gs->addWidget(LB_SeccionesSeleccion, 0, 1);
    gs->addWidget(cmdEliminar, 1, 1, Qt::AlignRight);
    gs->setColumnStretch(0, 3);
    gs->setColumnStretch(1, 2);

    auto* vinculo = new QGroupBox(QStringLiteral(" Datos del vínculo "), this);
    auto* gv = new QGridLayout(vinculo);
    gv->addWidget(etiqueta(QStringLiteral("&Fecha de la información"), MSKED_FECHA_NOVEDAD, vinculo), 0, 0);
    gv->addWidget(MSKED_FECHA_NOVEDAD, 0, 1);
    gv->addWidget(etiqueta(QStringLiteral("Situación &Laboral"), CBO_SituacionLaboral, vinculo), 0, 2);
    gv->addWidget(CBO_SituacionLaboral, 0, 3, 1, 2);
    gv->addWidget(etiqueta(QStringLiteral("&Paso A"), DBC_PasoA, vinculo), 1, 0);
    gv->addWidget(DBC_PasoA, 1, 1);
    gv->addWidget(etiqueta(QStringLiteral("Pro&viene De"), DBC_ProvieneDe, vinculo), 1, 2);
    gv->addWidget(DBC_ProvieneDe, 1, 3, 1, 2);
    gv->addWidget(etiqueta(QStringLiteral("&Hs./Mód."), mskHoras, vinculo), 2, 0);
    gv->addWidget(mskHoras, 2, 1);
    gv->addWidget(etiqueta(QStringLiteral("Ca&rrera"), DBC_Carrera, vinculo), 2, 2);
    gv->addWidget(DBC_Carrera, 2, 3);
    gv->addWidget(cmdNuevaCarrera, 2, 4);
    gv->addWidget(etiqueta(QStringLiteral("Area/Asigna&tura"), DBC_AreaAsignatura, vinculo), 3, 2);
    gv->addWidget(DBC_AreaAsignatura, 3, 3);
    gv->addWidget(cmdNuevaArea, 3, 4);
    gv->addWidget(etiqueta(QStringLiteral("&Observaciones"), txtObservacionesSecciones, vinculo), 4, 0);
    gv->addWidget(txtObservacionesSecciones, 4, 1, 1, 4);
    gv->addWidget(etiqueta(QStringLiteral("Situación Frente a &Alumnos"), CBO_SituacionFrenteAlumnado, vinculo), 5, 0);
    gv->addWidget(CBO_SituacionFrenteAlumnado, 5, 1, 1, 2);
    gv->setColumnStretch(3, 1);

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    for (QPushButton* b : {cmdGuardar, cmdCerrar, BTN_AYUDA})
        botones->addWidget(b);
    auto* capa = new QVBoxLayout(this);
    capa->addLayout(encabezado);
    capa->addWidget(lblDocente);
    capa->addWidget(secciones, 1);
    capa->addWidget(vinculo);
    capa->addLayout(botones);
    resize(900, 640);

    ordenarTab({DBG_SECCIONES, LB_SeccionesSeleccion, cmdEliminar, MSKED_FECHA_NOVEDAD, CBO_SituacionLaboral, DBC_PasoA,
                DBC_ProvieneDe, mskHoras, DBC_Carrera, cmdNuevaCarrera, DBC_AreaAsignatura, cmdNuevaArea,
                txtObservacionesSecciones, CBO_SituacionFrenteAlumnado, cmdGuardar, cmdCerrar, BTN_AYUDA});

    // The links change only on the user's own edits, never on the window's own filling of its lists.
    connect(DBG_SECCIONES, &QAbstractItemView::activated, this, [this] { ejecutarAccion([this] { agregarSeccion(); }); });
    // This also fires when code moves the current row, not only when the user does. agregarSeccion
    // holds it off with agregando_, and reconstruirLista by blocking the list's signals.
    connect(LB_SeccionesSeleccion, &QListWidget::currentRowChanged, this,
            [this] { ejecutarAccion([this] { mostrarVinculo(); }); });
    connect(cmdEliminar, &QPushButton::clicked, this, [this] { ejecutarAccion([this] { eliminarSecciones(); }); });
    connect(CBO_SituacionLaboral, &QComboBox::activated, this, [this] { ejecutarAccion([this] { laboralElegida(); }); });
    // The code goes into the link only when a work situation is chosen. With no current link the
    // box is just read later, when saving.
    connect(DBC_PasoA, &QComboBox::activated, this, [this] {
        if (VincularSecciones* v = vinculoActual(); v && CBO_SituacionLaboral->currentIndex() >= 0)
            v->ClavePasoA = claveEstablecimiento(codigo(DBC_PasoA));
    });
    connect(DBC_ProvieneDe, &QComboBox::activated, this, [this] {
        if (VincularSecciones* v = vinculoActual(); v && CBO_SituacionLaboral->currentIndex() >= 0)
            v->ClaveProvieneDe = claveEstablecimiento(codigo(DBC_ProvieneDe));
    });
    connect(DBC_Carrera, &QComboBox::activated, this, [this] { ejecutarAccion([this] { carreraElegida(); }); });
    connect(DBC_AreaAsignatura, &QComboBox::activated, this, [this] {
        if (VincularSecciones* v = vinculoActual())
            v->AreaAsignatura = codigo(DBC_AreaAsignatura);
    });
    connect(mskHoras, &QLineEdit::textEdited, this, [this] {
        VincularSecciones* v = vinculoActual();
        if (v && !mskHoras->displayText().contains('_'))
            v->HorasModulos = mskHoras->displayText().replace(',', '.').toDouble();
    });
    connect(txtObservacionesSecciones, &QLineEdit::textEdited, this, [this](const QString& texto) {
        if (VincularSecciones* v = vinculoActual())
            v->Observaciones = texto;
    });
    connect(cmdNuevaCarrera, &QPushButton::clicked, this, [this] { ejecutarAccion([this] { nuevaCarrera(); }); });
    connect(cmdNuevaArea, &QPushButton::clicked, this, [this] { ejecutarAccion([this] { nuevaArea(); }); });
    connect(cmdGuardar, &QPushButton::clicked, this, [this] { ejecutarAccion([this] { guardar(); }); });
    connect(cmdCerrar, &QPushButton::clicked, this, &F_VINCULAR_CARGOS::reject);
}

// The box is destroyed later, with the base class's children, when the members that eventFilter
// uses no longer exist. Detaching the filter here keeps late focus events from reaching it.
F_VINCULAR_CARGOS::~F_VINCULAR_CARGOS()
{
    mskHoras->removeEventFilter(this);
}

// The order matters: activar chooses what to show and enable from seleccion_ and hayOtros_, which
// cargar fills. Both run before the window is shown.
void F_VINCULAR_CARGOS::abrir(const QString& docente)
{
    ejecutarAccion([&] { cargar(docente); });
    ejecutarAccion([this] { activar(); });
    ui::DialogService::instance().runModal(*this);
}

// Fills the lists first and only then chooses values in them, since a code can be chosen only in a
// list that already holds it. It then reads the situation without sections, then the linked
// sections, and last takes the copies that hayCambios compares against.
void F_VINCULAR_CARGOS::cargar(const QString& docente)
{
    Establecimiento& e = establecimientoActual();
    mostrarDatosEscuela(TX_NOM_ESC, TX_ANIO_LECTIVO);
    llenarSituaciones(CBO_SituacionLaboral, EstabPofa->retornarSituacionesLaborales());
    llenarSituaciones(CBO_SituacionFrenteAlumnado, EstabPofa->retornarSituacionesFrenteAlumnado());
    cargarGrillaSecciones(*Dt_SECCIONES, e.sqlSecciones(QString(), retornarAnioLectivo()));
    // Starting on the first section matters for saving too: guardar refuses to go on when the grid
    // has no current row.
    DBG_SECCIONES->setCurrentRow(Dt_SECCIONES->rowCount() > 0 ? 0 : -1);
    lblDocente->setText(docente);
    for (QComboBox* c : {DBC_PasoA, DBC_ProvieneDe}) {
        enlazar(c, EstabPofa->retornarEstablecimientos(QString()), "clave", "clave");
        c->setCurrentIndex(-1);
    }

    const ConsultaSql otros = EstabPofa->retornarSituacionFrenteAlumnado(Id_Docente, Id_Cargo);
    db::Recordset o = baseDatos().openRecordset(otros.sql, otros.params);
    hayOtros_ = !o.eof();
    if (hayOtros_) {
        idOtros_ = o.value("ID_OTROS").toInt();
        MSKED_FECHA_NOVEDAD->setText(fechaEnCaja(o.value("Fecha")));
        const QVariant frente = o.value("Id_FrenteAlumnado");
        // Ids start at 1 and combo positions at 0, so id 3 selects position 2. A null id leaves
        // nothing chosen.
        CBO_SituacionFrenteAlumnado->setCurrentIndex(db::isNull(frente) ? -1 : frente.toInt() - 1);
        txtObservacionesSecciones->setText(db::toText(o.value("Observaciones")));
        const QVariant laboral = o.value("Id_Laboral");
        CBO_SituacionLaboral->setCurrentIndex(db::isNull(laboral) ? -1 : laboral.toInt() - 1);
        elegirCodigo(DBC_PasoA, db::toText(o.value("ClavePasoA")));
        elegirCodigo(DBC_ProvieneDe, db::toText(o.value("ClaveProvieneDe")));
        // Taken from the controls rather than the record, so that hayCambios later compares like
        // with like.
        frenteCargado_ = CBO_SituacionFrenteAlumnado->currentIndex();
        laboralCargada_ = CBO_SituacionLaboral->currentIndex();
        observacionesCargadas_ = txtObservacionesSecciones->text().trimmed();
    }

    // These are starting lists only. Once a link is current, RefrescarCombos binds both combos
    // again for the post's branch and the section's year.
    enlazar(DBC_Carrera, EstabPofa->retornarCarreras(QStringLiteral(" ")), "descripcion", "carrera");
    enlazar(DBC_AreaAsignatura, EstabPofa->retornarAreasAsignaturas(QStringLiteral(" "), 0), "desc_area", "area");

    const ConsultaSql vinculadas = EstabPofa->retornarSeccionesVinculadas(Id_Docente, Id_Cargo, Rama);
    db::Recordset r = baseDatos().openRecordset(vinculadas.sql, vinculadas.params);
    const QString clave = e.Clave();
    for (bool primero = true; !r.eof(); r.moveNext(), primero = false) {
        // Date, hours and remarks in the boxes come from the first link and replace those set from
        // the other situation above. The date box is shared by all links: on saving, its date is
        // written to each of them.
        if (primero) {
            MSKED_FECHA_NOVEDAD->setText(fechaEnCaja(r.value("fecha")));
            mskHoras->setText(horasEnCaja(r.value("horasModulos").toDouble()));
            txtObservacionesSecciones->setText(db::toText(r.value("observaciones")));
        }
        VincularSecciones v;
        QString anio;
        const qint32 idSeccion = r.value("id_seccion").toInt();
        const QString texto = textoSeccion(idSeccion, anio);
        const QVariant laboral = r.value("id_laboral");
        v.crearVincularSeccion(Id_Docente, Id_Cargo, idSeccion, r.value("horasModulos").toDouble(),
                               db::toText(r.value("observaciones")), anio, textoOBlanco(r.value("carrera")),
                               textoOBlanco(r.value("area_asignatura")), retornarAnioLectivo(), clave,
                               db::isNull(laboral) ? short(0) : short(laboral.toInt()),
                               textoOBlanco(r.value("clavePasoA")), textoOBlanco(r.value("claveProvieneDe")));
        // These three are not arguments of crearVincularSeccion, so they are set separately once
        // it has filled the rest.
        v.Id_DCS = r.value("id_dcs").toInt();
        v.Fecha = r.value("fecha");
        v.caracteristicaSeccion = texto;
        seleccion_.append(v);
    }
    reconstruirLista();
    if (MSKED_FECHA_NOVEDAD->maskedText() == QLatin1String("__/__/____"))
        MSKED_FECHA_NOVEDAD->setText(QStringLiteral("31/07/2006"));
    // Read back after the box has its final starting text, so a date filled in by the window
    // itself does not count as a change by the user.
    fechaCargada_ = MSKED_FECHA_NOVEDAD->maskedText();
    // A separate copy, not a view: edits to seleccion_ leave it alone. hayCambios compares with
    // it, and guardar uses it to know which stored links to delete.
    cargados_ = seleccion_;
    CBO_SituacionFrenteAlumnado->setEnabled(seleccion_.isEmpty());
    habilitarEstablecimientos(CBO_SituacionLaboral->currentIndex());
    // Remembers that the post had neither sections nor a situation without students. reject and
    // the final message of guardar depend on it, so it must be set after the list and the combos
    // are filled.
    sinVinculosAlAbrir_ = seleccion_.isEmpty() && CBO_SituacionFrenteAlumnado->currentIndex() < 0;
}

// Builds the row text, for example "Año: 3 -   Sec.: A -   T.: M", and hands the year back through
// anio. If the section is not found, the text is empty and anio keeps the value it came with.
QString F_VINCULAR_CARGOS::textoSeccion(qint32 idSeccion, QString& anio) const
{
    const ConsultaSql consulta = EstabPofa->retornarSeccionPorID(idSeccion);
    db::Recordset s = baseDatos().openRecordset(consulta.sql, consulta.params);
    if (s.eof())
        return QString();
    anio = db::toText(s.value("Anio_est"));
    return "Año: " + anio + " -   Sec.: " + db::toText(s.value("ct_seccion")) +
           " -   T.: " + db::toText(s.value("turno"));
}

void F_VINCULAR_CARGOS::reconstruirLista()
{
    // Clearing and refilling would otherwise fire currentRowChanged while the rows do not yet
    // match seleccion_. Since no signal gets out, callers must choose a row and show its link
    // themselves.
    const QSignalBlocker silencio(LB_SeccionesSeleccion);
    LB_SeccionesSeleccion->clear();
    for (const VincularSecciones& v : seleccion_)
        LB_SeccionesSeleccion->addItem(v.caracteristicaSeccion);
}

void F_VINCULAR_CARGOS::activar()
{
    RefrescarCombos(QStringLiteral("A"));
    if (seleccion_.isEmpty()) {
        DBC_Carrera->setCurrentIndex(-1);
        DBC_AreaAsignatura->setCurrentIndex(-1);
        // With a situation on file, the values cargar put in these boxes must survive, so they are
        // cleared only when there is none.
        if (!hayOtros_) {
            CBO_SituacionLaboral->setCurrentIndex(-1);
            DBC_PasoA->setCurrentIndex(-1);
            DBC_ProvieneDe->setCurrentIndex(-1);
        }
        DBG_SECCIONES->setFocus();
    } else {
        LB_SeccionesSeleccion->setCurrentRow(0);
        // Called directly as well, because setCurrentRow gives no signal when the row was already
        // current.
        mostrarVinculo();
        LB_SeccionesSeleccion->setFocus();
    }
    mskHoras->setEnabled(!seleccion_.isEmpty() && HorasModulos > 0);
    CBO_SituacionFrenteAlumnado->setEnabled(seleccion_.isEmpty());
}

// Gives the link of the current row, or null when no row is current. The pointer goes into
// seleccion_ itself, so writing through it edits the working data, but it must not be kept across
// an append or a removal, which can move the elements.
VincularSecciones* F_VINCULAR_CARGOS::vinculoActual()
{
    const int fila = LB_SeccionesSeleccion->currentRow();
    return fila >= 0 && fila < seleccion_.size() ? &seleccion_[fila] : nullptr;
}

// Brings lists and enabled states into line with the current link. "S" narrows the areas to the
// link's career and, with no links left, also clears the work situation and both schools; "A"
// lists areas by branch and year only and leaves those three boxes alone. The combos are bound
// again here, so callers choose the link's codes after this call, not before.
void F_VINCULAR_CARGOS::RefrescarCombos(const QString& cambio)
{
    const bool hayVinculos = !seleccion_.isEmpty();
    // For these branches the career box and its button stay disabled, and areas are listed without
    // regard to career.
    const bool sinCarreras = ramaListada(Rama, QStringLiteral("B,D,P"));
    if (!hayVinculos) {
        mskHoras->setText(QStringLiteral("__,__"));
        DBC_Carrera->setCurrentIndex(-1);
        DBC_AreaAsignatura->setCurrentIndex(-1);
        if (cambio == QLatin1String("S")) {
            CBO_SituacionLaboral->setCurrentIndex(-1);
            DBC_PasoA->setCurrentIndex(-1);
            DBC_ProvieneDe->setCurrentIndex(-1);
        }
    } else if (const VincularSecciones* v = vinculoActual()) {
        // A year that is not a plain number becomes 0.
        const short anio = short(v->Anio.trimmed().toInt());
        enlazar(DBC_Carrera, EstabPofa->retornarCarrerasPorRamaAnio(Rama, anio), "descripcion", "carrera");
        const bool porCarrera = cambio == QLatin1String("S") && !sinCarreras;
        enlazar(DBC_AreaAsignatura,
                porCarrera ? EstabPofa->retornarCarreraAreasAsignaturas(Rama, v->Carrera.trimmed(), anio)
                           : EstabPofa->retornarAreasAsignaturas(Rama, anio),
                "desc_area", "area");
    }
    // Hours, career and area apply only to a post counted in hours, and only while there is a link
    // to hold them.
    const bool porHoras = hayVinculos && HorasModulos > 0;
    mskHoras->setEnabled(porHoras);
    DBC_Carrera->setEnabled(porHoras && DBC_Carrera->count() > 0 && !sinCarreras);
    DBC_AreaAsignatura->setEnabled(porHoras && DBC_AreaAsignatura->count() > 0);
    cmdNuevaCarrera->setEnabled(porHoras && !sinCarreras);
    cmdNuevaArea->setEnabled(porHoras);
    // A post has either linked sections or a situation without students, so this box opens only
    // when the list is empty.
    CBO_SituacionFrenteAlumnado->setEnabled(!hayVinculos);
}

// Adds the grid's current section as a new blank link and makes it the current one. It changes
// memory only; a negative section id means there is no row to add.
void F_VINCULAR_CARGOS::agregarSeccion()
{
    const qint32 idSeccion = idSeccionActual(*DBG_SECCIONES);
    if (idSeccion < 0)
        return;
    // Keeps mostrarVinculo from running when the current row changes below, halfway through the
    // preparation of the new link.
    agregando_ = true;
    VincularSecciones v;
    QString anio;
    const QString texto = textoSeccion(idSeccion, anio);
    v.crearVincularSeccion(Id_Docente, Id_Cargo, idSeccion, 0, QStringLiteral(" "), anio, QStringLiteral(" "),
                           QStringLiteral(" "), retornarAnioLectivo(), establecimientoActual().Clave(), 0,
                           QStringLiteral(" "), QStringLiteral(" "));
    v.caracteristicaSeccion = texto;
    // The link goes in before its row, so that the row always has an entry in seleccion_ to point
    // at.
    seleccion_.append(v);
    LB_SeccionesSeleccion->addItem(texto);
    // The first section ends the situation without students, because the two exclude each other.
    if (seleccion_.size() == 1)
        CBO_SituacionFrenteAlumnado->setCurrentIndex(-1);
    LB_SeccionesSeleccion->setCurrentRow(int(seleccion_.size()) - 1);
    mskHoras->setText(QStringLiteral("__,__"));
    // Changing the index from code does not emit activated, so emptying the boxes writes nothing
    // into the link.
    for (QComboBox* c : {DBC_Carrera, DBC_AreaAsignatura, DBC_PasoA, DBC_ProvieneDe, CBO_SituacionLaboral})
        c->setCurrentIndex(-1);
    txtObservacionesSecciones->clear();
    RefrescarCombos(QStringLiteral("A"));
    agregando_ = false;
}

void F_VINCULAR_CARGOS::mostrarVinculo()
{
    if (agregando_)
        return;
    // Must come before the codes are chosen below, since it binds the career and area lists again
    // for this link.
    RefrescarCombos(QStringLiteral("S"));
    const VincularSecciones* v = vinculoActual();
    if (!v)
        return;
    mskHoras->setText(horasEnCaja(v->HorasModulos));
    txtObservacionesSecciones->setText(v->Observaciones.trimmed());
    elegirCodigo(DBC_Carrera, v->Carrera);
    elegirCodigo(DBC_AreaAsignatura, v->AreaAsignatura);
    // Id 0 means no situation and gives position -1, no choice; id 2 gives position 1.
    CBO_SituacionLaboral->setCurrentIndex(v->Id_Laboral - 1);
    elegirCodigo(DBC_PasoA, v->Id_Laboral > 0 ? v->ClavePasoA : QString());
    elegirCodigo(DBC_ProvieneDe, v->Id_Laboral > 0 ? v->ClaveProvieneDe : QString());
    // Comes after the codes are chosen, because it also blanks the school boxes that the situation
    // does not use.
    habilitarEstablecimientos(v->Id_Laboral - 1);
    mskHoras->setEnabled(HorasModulos > 0);
}

// Enables each school box only if the situation at this position needs it. A box that gets
// disabled is also emptied, and so is its code in the current link; otherwise a school chosen
// under an earlier situation would be saved unseen.
void F_VINCULAR_CARGOS::habilitarEstablecimientos(int posicion)
{
    DBC_PasoA->setEnabled(necesitaPasoA(posicion));
    DBC_ProvieneDe->setEnabled(necesitaProvieneDe(posicion));
    VincularSecciones* v = vinculoActual();
    if (!DBC_PasoA->isEnabled()) {
        DBC_PasoA->setCurrentIndex(-1);
        if (v)
            v->ClavePasoA = QStringLiteral(" ");
    }
    if (!DBC_ProvieneDe->isEnabled()) {
        DBC_ProvieneDe->setCurrentIndex(-1);
        if (v)
            v->ClaveProvieneDe = QStringLiteral(" ");
    }
}

// Position 0 is stored as id 1. With no current link nothing is stored here, and guardar reads the
// combo for the situation without sections.
void F_VINCULAR_CARGOS::laboralElegida()
{
    const int posicion = CBO_SituacionLaboral->currentIndex();
    if (VincularSecciones* v = vinculoActual(); v && posicion >= 0)
        v->Id_Laboral = short(posicion + 1);
    habilitarEstablecimientos(posicion);
}

void F_VINCULAR_CARGOS::carreraElegida()
{
    VincularSecciones* v = vinculoActual();
    const QString carrera = codigo(DBC_Carrera);
    // Choosing the same career again must not wipe the area already chosen.
    if (!v || carrera == v->Carrera.trimmed())
        return;
    v->Carrera = carrera;
    // The area belongs to the old career, so it is blanked in the link and its list is loaded
    // again for the new one.
    v->AreaAsignatura = QStringLiteral(" ");
    DBC_AreaAsignatura->setEnabled(true);
    enlazar(DBC_AreaAsignatura,
            EstabPofa->retornarCarreraAreasAsignaturas(Rama, carrera, short(v->Anio.trimmed().toInt())), "desc_area",
            "area");
    DBC_AreaAsignatura->setCurrentIndex(-1);
}

void F_VINCULAR_CARGOS::eliminarSecciones()
{
    if (mostrarPregunta(QStringLiteral("Va a eliminar una o más secciones. Desea continuar?")) == respuestaSi) {
        // Goes from the last row up so that a removal does not shift the rows still to be tested:
        // with rows 1 and 3 marked, 3 goes first and 1 keeps its place. The list widget stays
        // untouched until the loop ends, so its rows still match the old positions.
        for (int i = LB_SeccionesSeleccion->count() - 1; i >= 0; --i)
            if (LB_SeccionesSeleccion->item(i)->isSelected())
                seleccion_.removeAt(i);
    }
    // Runs after a "no" as well, which brings the current row back to the first link.
    reconstruirLista();
    if (!seleccion_.isEmpty()) {
        LB_SeccionesSeleccion->setCurrentRow(0);
        mostrarVinculo();
    }
    // When the last link is gone, this empties the link's boxes and opens the situation without
    // students.
    RefrescarCombos(QStringLiteral("S"));
}

void F_VINCULAR_CARGOS::nuevaCarrera()
{
    VincularSecciones* v = vinculoActual();
    F_CARRERAS_AREAS_ASIGNATURAS alta(this);
    const QString nueva = alta.AltaCarrera(Rama, v ? v->Anio : QString(), EstabPofa);
    // The list is read again first, so that the new career is in it when its code is chosen. An
    // empty code counts as nothing added, and without a current link there is nowhere to store it.
    RefrescarCombos(QStringLiteral("S"));
    if (!nueva.isEmpty() && v) {
        v->Carrera = nueva;
        elegirCodigo(DBC_Carrera, nueva);
    }
}

void F_VINCULAR_CARGOS::nuevaArea()
{
    // A career is asked for only when its box is enabled. In branches without careers the box is
    // disabled and an area can be added directly.
    if (DBC_Carrera->isEnabled() && codigo(DBC_Carrera).isEmpty()) {
        mostrarInformacion(QStringLiteral("Debe indicar carrera"));
        return;
    }
    VincularSecciones* v = vinculoActual();
    F_CARRERAS_AREAS_ASIGNATURAS alta(this);
    const QString nueva = alta.AltaAreaAsignatura(Rama, v ? v->Anio : QString(), codigo(DBC_Carrera), EstabPofa);
    RefrescarCombos(QStringLiteral("S"));
    if (!nueva.isEmpty() && v) {
        v->AreaAsignatura = nueva;
        elegirCodigo(DBC_AreaAsignatura, nueva);
    }
}

// Gathers the boxes and the working links into one record and leaves the rules to
// comprobarVinculos. The two school keys go back to the caller in the form that was checked, so
// guardar saves exactly those.
bool F_VINCULAR_CARGOS::DatosSeleccionCorrectos(QString& pasoA, QString& provieneDe)
{
    pasoA = claveEstablecimiento(codigo(DBC_PasoA));
    provieneDe = claveEstablecimiento(codigo(DBC_ProvieneDe));
    DatosVinculacion d;
    // The check gets an empty string for an untouched date box, not the mask's underscores.
    d.fecha = MSKED_FECHA_NOVEDAD->maskedText() == QLatin1String("__/__/____") ? QString()
                                                                              : MSKED_FECHA_NOVEDAD->maskedText();
    d.laboral = CBO_SituacionLaboral->currentIndex();
    d.frente = CBO_SituacionFrenteAlumnado->currentIndex();
    d.pasoA = pasoA;
    d.provieneDe = provieneDe;
    d.observaciones = txtObservacionesSecciones->text();
    d.rama = Rama;
    d.horasCargo = HorasModulos;
    d.vinculos = seleccion_;
    const std::optional<FalloVinculacion> fallo = comprobarVinculos(d, *EstabPofa, hoy());
    if (!fallo)
        return true;
    // A failure tied to a link makes its row current before the message, so the user sees the
    // values at fault and the boxes are enabled for that link. A negative number means the failure
    // belongs to no single link.
    if (fallo->vinculo >= 0)
        LB_SeccionesSeleccion->setCurrentRow(fallo->vinculo);
    mostrarError(fallo->mensaje);
    if (auto* control = findChild<QWidget*>(fallo->control); control && control->isEnabled())
        control->setFocus();
    else if (fallo->control == QLatin1String("CBO_SituacionLaboral"))
        CBO_SituacionFrenteAlumnado->setFocus();
    return false;
}

// Looks up the stored situation by teacher, post, school year and school key. An id of 0 means
// there is none, and it is handed back in idOtros either way.
bool F_VINCULAR_CARGOS::otraSituacionGuardada(qint32& idOtros) const
{
    VincularOtros otros;
    otros.Id_Docente = Id_Docente;
    otros.Id_Cargo = Id_Cargo;
    otros.AnioLectivo = retornarAnioLectivo();
    otros.Clave = establecimientoActual().Clave();
    idOtros = otros.idVinculado();
    return idOtros != 0;
}

void F_VINCULAR_CARGOS::guardar()
{
    if (DBG_SECCIONES->currentRow() < 0) {
        avisarSinSecciones();
        return;
    }
    QString pasoA, provieneDe;
    // The check has already told the user what is wrong, so there is nothing to add here.
    if (!DatosSeleccionCorrectos(pasoA, provieneDe))
        return;
    const QString fecha = MSKED_FECHA_NOVEDAD->maskedText();
    const QString clave = establecimientoActual().Clave();
    const short anioLectivo = retornarAnioLectivo();
    const int frente = CBO_SituacionFrenteAlumnado->currentIndex();
    const int laboral = CBO_SituacionLaboral->currentIndex();
    {
        // The working year's links are replaced as a whole, or not at all.
        db::Transaction transaccion(baseDatos());
        // The links to delete are those loaded, not those on screen, so sections the user removed
        // from the list are deleted too.
        for (VincularSecciones& v : cargados_)
            v.eliminarSeleccion();
        // Works on copies: the date and the filled-in blanks go to the database without altering
        // seleccion_.
        for (VincularSecciones v : seleccion_) {
            v.Fecha = fecha;
            // Empty codes are stored as one space, the same blank used when loading.
            for (QString* texto : {&v.Carrera, &v.AreaAsignatura, &v.ClavePasoA, &v.ClaveProvieneDe})
                if (texto->trimmed().isEmpty())
                    *texto = QStringLiteral(" ");
            v.agregarSeleccion();
        }
        qint32 idOtros = 0;
        const bool guardada = otraSituacionGuardada(idOtros);
        VincularOtros otros;
        otros.Id_Otros = idOtros;
        otros.Id_Docente = Id_Docente;
        otros.Id_Cargo = Id_Cargo;
        // No choice is position -1 and is stored as 0.
        otros.Id_Laboral = short(laboral + 1);
        otros.AnioLectivo = anioLectivo;
        otros.Clave = clave;
        // No situation without students means the record, if there was one, has to go. This is
        // also the path taken when the post has sections, as the box is then empty.
        if (frente < 0) {
            otros.eliminarSeleccion();
        } else {
            otros.ClavePasoA = pasoA;
            otros.ClaveProvieneDe = provieneDe;
            otros.Id_FrenteAlumnado = short(frente + 1);
            otros.Fecha = fecha;
            const QString observaciones = txtObservacionesSecciones->text().trimmed().toUpper();
            otros.Observaciones = observaciones.isEmpty() ? QStringLiteral(" ") : observaciones;
            // Updates the record found a moment ago inside the same transaction, or adds one, so a
            // post does not gather several for the same year.
            if (guardada)
                otros.modificarSeleccion();
            else
                otros.agregarSeleccion();
        }
        // Deletions and additions take effect together here, and the success message waits until
        // after it.
        transaccion.commit();
    }
    cargados_.clear();
    // Speaks of deletion only when nothing is left and there was something when the window opened.
    const bool eliminadas = frente < 0 && seleccion_.isEmpty() && !sinVinculosAlAbrir_;
    mostrarInformacion(eliminadas ? QStringLiteral("Secciones y/u Otras Situaciones eliminadas con éxito")
                                  : QStringLiteral("Secciones y/u Otras Situaciones grabadas con éxito"));
    QDialog::accept();
}

// Compares the working data with what cargar kept. When there were links before and there are
// links now, they are compared in pairs by position, after a check that the counts agree.
bool F_VINCULAR_CARGOS::hayCambios() const
{
    const bool hayVinculos = !seleccion_.isEmpty();
    if (hayVinculos && !cargados_.isEmpty()) {
        if (seleccion_.size() != cargados_.size())
            return true;
        for (int i = 0; i < seleccion_.size(); ++i) {
            const VincularSecciones& a = seleccion_.at(i);
            const VincularSecciones& b = cargados_.at(i);
            // Codes and remarks are trimmed because a blank may be a space on one side and empty
            // on the other. Hours can be compared exactly, since an unedited link still holds the
            // very number that was copied.
            if (a.ID_SECCION != b.ID_SECCION || a.HorasModulos != b.HorasModulos ||
                a.Carrera.trimmed() != b.Carrera.trimmed() || a.AreaAsignatura.trimmed() != b.AreaAsignatura.trimmed() ||
                a.Observaciones.trimmed() != b.Observaciones.trimmed() || a.Id_Laboral != b.Id_Laboral ||
                a.ClavePasoA.trimmed() != b.ClavePasoA.trimmed() ||
                a.ClaveProvieneDe.trimmed() != b.ClaveProvieneDe.trimmed())
                return true;
        }
        return MSKED_FECHA_NOVEDAD->maskedText() != fechaCargada_;
    }
    if (!hayVinculos && !hayOtros_)
        return CBO_SituacionLaboral->currentIndex() < 0 || CBO_SituacionFrenteAlumnado->currentIndex() < 0;
    // Every link here is new, so there is something to lose without comparing further.
    if (hayVinculos && cargados_.isEmpty())
        return true;
    return !hayVinculos && hayOtros_ &&
           (CBO_SituacionFrenteAlumnado->currentIndex() != frenteCargado_ ||
            CBO_SituacionLaboral->currentIndex() != laboralCargada_ || MSKED_FECHA_NOVEDAD->maskedText() != fechaCargada_ ||
            txtObservacionesSecciones->text().trimmed() != observacionesCargadas_);
}

// Esc and the close button both end up here. Any answer other than yes keeps the window open with
// its data intact; after a save the window closes through accept, so this question is not asked.
void F_VINCULAR_CARGOS::reject()
{
    if (!sinVinculosAlAbrir_ && hayCambios() &&
        mostrarPregunta(QStringLiteral("Se han realizado modificaciones que no serán guardadas.\n¿Desea cerrar el "
                                       "formulario de todos modos?")) != respuestaSi)
        return;
    QDialog::reject();
}

bool F_VINCULAR_CARGOS::eventFilter(QObject* objeto, QEvent* evento)
{
    // Only the user leaves the box: not the window closing or another window taking the focus.
    const auto dejadaPorElUsuario = [evento] {
        // The cast is valid only for focus events, so the condition below tests the event type
        // before calling this.
        const Qt::FocusReason razon = static_cast<QFocusEvent*>(evento)->reason();
        return razon == Qt::TabFocusReason || razon == Qt::BacktabFocusReason || razon == Qt::MouseFocusReason ||
               razon == Qt::ShortcutFocusReason;
    };
    // Applies only while a link is current and the box is enabled, since otherwise the hours
    // belong to nothing. "03,5_" brings up the message and so does an untouched "__,__", because
    // both still show an underscore.
    if (objeto == mskHoras && evento->type() == QEvent::FocusOut && dejadaPorElUsuario() && mskHoras->isEnabled() &&
        vinculoActual() && mskHoras->displayText().contains('_')) {
        mostrarInformacion(QStringLiteral("Debe completar las horas con ceros (ej: 03,50)"));
        mskHoras->setFocus();
    }
    // The event goes on to the base class in every case: the focus change is not blocked, the box
    // just takes the focus back afterwards.
    return QDialog::eventFilter(objeto, evento);
}
