/*
 * Pairs a career with an area or subject for one year of a branch. The caller may let the user
 * choose both and get the career back, or fix the career and get the area back; either way the
 * same preparation stores the context and fills both lists through the caller's
 * EstablecimientoPofa. The buttons for new entries open the catalogue dialog and then refill the
 * list concerned. Saving validates the choice, refuses a pairing that exists, adds it and only
 * then fills the public result fields that the callers read.
 */
#include "staff/F_CARRERAS_AREAS_ASIGNATURAS.h"

#include "core/AccionesVentana.h"
#include "core/Controles.h"
#include "core/ModuleMensajes.h"
#include "data/Mdb.h"
#include "data/RegistrosPofa.h"
#include "platform/db/Value.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/SqlModels.h"
#include "staff/EstablecimientoPofa.h"
#include "staff/F_AGREGAR_CARRERAS_AREAS_ASIGNATURAS.h"
#include "staff/FichaCargo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The code behind the selected row, trimmed, so a career stored as blanks comes out as "". Without
// a selected row it is empty too.
QString codigo(const QComboBox* combo)
{
    return combo->currentIndex() < 0 ? QString() : db::toText(ui::comboBoundValue(combo)).trimmed();
}

}  // namespace

F_CARRERAS_AREAS_ASIGNATURAS::F_CARRERAS_AREAS_ASIGNATURAS(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_CARRERAS_AREAS_ASIGNATURAS"));
    setWindowTitle(QStringLiteral("Agregar Carrera/Area/Asignatura"));
    lblEncabezado = new QLabel(this);
    lblEncabezado->setObjectName(QStringLiteral("lblEncabezado"));
    DBC_Carreras = crearCombo("DBC_Carreras", this);
    DBC_AreasAsignaturas = crearCombo("DBC_AreasAsignaturas", this);
    for (QComboBox* c : {DBC_Carreras, DBC_AreasAsignaturas})
        ajustarAncho(c, 40);
    cmdNuevaCarrera = crearBoton("cmdNuevaCarrera", QStringLiteral("&Nueva"), this);
    cmdNuevaArea = crearBoton("cmdNuevaArea", QStringLiteral("N&ueva"), this);
    cmdGuardar = crearBoton("cmdGuardar", QStringLiteral("&Guardar"), this);
    cmdCerrar = crearBoton("cmdCerrar", QStringLiteral("&Cerrar"), this);

    auto* datos = new QGridLayout;
    auto* lblCarrera = new QLabel(QStringLiteral("C&arrera"), this);
    lblCarrera->setBuddy(DBC_Carreras);
    auto* lblArea = new QLabel(QStringLiteral("Area/A&signatura"), this);
    lblArea->setBuddy(DBC_AreasAsignaturas);
    datos->addWidget(lblCarrera, 0, 0);
    datos->addWidget(DBC_Carreras, 0, 1);
    datos->addWidget(cmdNuevaCarrera, 0, 2);
    datos->addWidget(lblArea, 1, 0);
    datos->addWidget(DBC_AreasAsignaturas, 1, 1);
    datos->addWidget(cmdNuevaArea, 1, 2);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdGuardar);
    botones->addWidget(cmdCerrar);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(lblEncabezado);
    capa->addLayout(datos);
    capa->addLayout(botones);
    ordenarTab({DBC_Carreras, cmdNuevaCarrera, DBC_AreasAsignaturas, cmdNuevaArea, cmdGuardar, cmdCerrar});

    connect(cmdNuevaCarrera, &QPushButton::clicked, this, [this] { ejecutarAccion([this] { nuevaCarrera(); }); });
    connect(cmdNuevaArea, &QPushButton::clicked, this, [this] { ejecutarAccion([this] { nuevaArea(); }); });
    connect(cmdGuardar, &QPushButton::clicked, this, [this] { ejecutarAccion([this] { guardar(); }); });
    connect(cmdCerrar, &QPushButton::clicked, this, &QDialog::reject);
}

// Common start of both entry points. The pointer is kept but not owned, so the object must outlive
// the dialog's use of it.
void F_CARRERAS_AREAS_ASIGNATURAS::preparar(const QString& rama, const QString& anio, EstablecimientoPofa* pofa)
{
    Rama = rama;
    bool numero = false;
    const int valor = anio.trimmed().toInt(&numero);
    // 99 stands for no usable year: " 3 " gives 3, while "" and "3A" fail to convert and give 99.
    Anio = numero ? short(valor) : short(99);
    // Both results start empty, so closing without saving answers "".
    Carrera.clear();
    AreaAsignatura.clear();
    EstabPofa = pofa;
    // Goes last, because it reads the branch, the year and the EstablecimientoPofa set above.
    cargar();
}

QString F_CARRERAS_AREAS_ASIGNATURAS::AltaCarrera(const QString& rama, const QString& anio, EstablecimientoPofa* pofa)
{
    preparar(rama, anio, pofa);
    DBC_Carreras->setFocus();
    ui::DialogService::instance().runModal(*this);
    return Carrera;
}

QString F_CARRERAS_AREAS_ASIGNATURAS::AltaAreaAsignatura(const QString& rama, const QString& anio,
                                                         const QString& carrera, EstablecimientoPofa* pofa)
{
    preparar(rama, anio, pofa);
    // Must follow preparar, which clears this field. A value here also tells datosCorrectos that
    // the career was given by the caller.
    Carrera = carrera;
    // An empty or blank career is looked up as a single blank. When the list has no such value,
    // the box is left without a selection.
    if (!ui::setComboBoundValue(DBC_Carreras, carrera.trimmed().isEmpty() ? QStringLiteral(" ") : carrera))
        DBC_Carreras->setCurrentIndex(-1);
    // The career is fixed by the caller, so only the area can be chosen. Nothing here enables
    // these controls again: a later AltaCarrera needs a fresh dialog.
    DBC_Carreras->setEnabled(false);
    cmdNuevaCarrera->setEnabled(false);
    DBC_AreasAsignaturas->setFocus();
    ui::DialogService::instance().runModal(*this);
    return AreaAsignatura;
}

void F_CARRERAS_AREAS_ASIGNATURAS::cargar()
{
    QString encabezado;
    // With year 3 the heading reads " 3º Año de la Rama: " and the branch's description; with 99
    // it starts at " Rama: ".
    if (Anio != 99)
        encabezado = QStringLiteral(" %1º Año de la").arg(Anio);
    lblEncabezado->setText(encabezado + " Rama: " + EstabPofa->retornarDescripcionRama(Rama));
    refrescarCarreras();
    refrescarAreas();
}

void F_CARRERAS_AREAS_ASIGNATURAS::refrescarCarreras()
{
    const ConsultaSql carreras = EstabPofa->retornarCarreras(Rama);
    ui::bindComboBox(DBC_Carreras, baseDatos(), carreras.sql, carreras.params, QStringLiteral("descripcion"),
                     QStringLiteral("carrera"));
}

void F_CARRERAS_AREAS_ASIGNATURAS::refrescarAreas()
{
    const ConsultaSql areas = EstabPofa->retornarAreasDeRama(Rama);
    ui::bindComboBox(DBC_AreasAsignaturas, baseDatos(), areas.sql, areas.params, QStringLiteral("descripcion"),
                     QStringLiteral("area"));
}

void F_CARRERAS_AREAS_ASIGNATURAS::nuevaCarrera()
{
    F_AGREGAR_CARRERAS_AREAS_ASIGNATURAS alta(this);
    const QString nueva = alta.NewCarrera(Rama, Anio, lblEncabezado->text());
    // The current choice is read before the list is bound again, because the refill replaces the
    // rows it points to. It is then restored, unless a new career was saved, which is selected
    // instead.
    const QString elegida = codigo(DBC_Carreras);
    refrescarCarreras();
    ui::setComboBoundValue(DBC_Carreras, nueva.isEmpty() ? elegida : nueva);
}

// Tells whether the branch is one of B, P and D, which may pair an area without naming a career.
bool F_CARRERAS_AREAS_ASIGNATURAS::sinCarrera() const
{
    return ramaListada(Rama, QStringLiteral("B,P,D"));
}

void F_CARRERAS_AREAS_ASIGNATURAS::nuevaArea()
{
    // The career is required before the catalogue dialog opens, although the new area itself is
    // saved without it; the two are joined only in guardar.
    if (!sinCarrera() && DBC_Carreras->currentText().trimmed().isEmpty()) {
        mostrarInformacion(QStringLiteral("Debe indicar carrera"));
        DBC_Carreras->setFocus();
        return;
    }
    F_AGREGAR_CARRERAS_AREAS_ASIGNATURAS alta(this);
    const QString nueva = alta.NewAsignatura(Rama, Anio, lblEncabezado->text());
    const QString elegida = codigo(DBC_AreasAsignaturas);
    refrescarAreas();
    ui::setComboBoundValue(DBC_AreasAsignaturas, nueva.isEmpty() ? elegida : nueva);
}

bool F_CARRERAS_AREAS_ASIGNATURAS::datosCorrectos()
{
    // Carrera is filled at this point only when AltaAreaAsignatura passed one in, and then the box
    // is not tested. Otherwise the box must show a career, unless the branch does without.
    if (Carrera.isEmpty() && !sinCarrera() && DBC_Carreras->currentText().trimmed().isEmpty()) {
        mostrarError(QStringLiteral("Debe indicar carrera"));
        DBC_Carreras->setFocus();
        return false;
    }
    if (DBC_AreasAsignaturas->currentText().trimmed().isEmpty()) {
        mostrarError(QStringLiteral("Debe indicar area/asignatura"));
        DBC_AreasAsignaturas->setFocus();
        return false;
    }
    return true;
}

// A pairing without career stores five blanks; trimmed, it matches another without career.
void F_CARRERAS_AREAS_ASIGNATURAS::guardar()
{
    if (!datosCorrectos())
        return;
    const QString carrera = codigo(DBC_Carreras);
    const QString area = codigo(DBC_AreasAsignaturas);
    CarreraAreaPofa pareja;
    pareja.rama = Rama;
    pareja.carrera = carrera;
    pareja.areaAsignatura = area;
    pareja.anio = Anio;
    // The check covers branch, career, area and year together, so the same area may be paired
    // again in another year or career.
    if (pareja.existe()) {
        mostrarInformacion(QStringLiteral("Ya existe esa Asignatura en la Carrera y Año seleccionados"));
        return;
    }
    pareja.agregar();
    // Filled after agregar, so a failed write does not pass for a saved pairing.
    Carrera = carrera;
    AreaAsignatura = area;
    accept();
}
