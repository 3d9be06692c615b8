/*
 * Runs the import dialog: it picks a source file, lists the tasks of the chosen mode and drives an
 * iMPORTADOR over the file. An Abrir method fixes the mode, cargarModo loads its captions and
 * rows, and choosing a file enables the accept button. Accepting goes straight to importar, except
 * in the two transfer modes, where a panel first asks for an enrolment date within the school
 * year. importar may switch mode once the importer has recognised the file's type, so modo_ can
 * differ from the mode the window was opened with. Progress comes back through the importer's
 * Estado signal into the grid, while importando_ keeps the window open.
 */
#include "exchange/F_IMPORTAR_NUEVO.h"

#include "core/AccionesVentana.h"
#include "core/Controles.h"
#include "core/CursorEspera.h"
#include "core/General.h"
#include "core/ModuleMensajes.h"
#include "core/PaginasAyuda.h"
#include "core/ValidacionesPersona.h"
#include "core/VersionPrograma.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "exchange/GrillaTareas.h"
#include "exchange/importacion/iMPORTADOR.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/MaskedDateEdit.h"
#include "sections/ControlesSecciones.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// These values go to iMPORTADOR::Importar and are not the numbers that Tipo() returns. The four
// Abrir methods start in modes 0, 3, 5 and 6; importar switches to 1, 2 or 4 after the file's type
// is known.
constexpr short kModoAnterior = 0, kModo40 = 1, kModo30 = 2, kModoTercerCiclo = 3, kModo41 = 4, kModoActual = 5,
                kModoBS = 6;
// Set once by the constructor. kModoActual has no title of its own in datosModo, so this text
// stays on screen in that mode.
const QString kTituloActual = QStringLiteral("IMPORTAR DATOS EXPORTADOS CON ESTA VERSIÓN");
const QString kFechaVacia = QStringLiteral("__/__/____");

// Tasks shared by all modes. They fill rows 1 to 3 under the heading, which is why each mode's own
// tasks start at row 4.
const char* const kTareasComunes[] = {"Copiando Exportación", "Descomprimiendo Exportación",
                                      "Verificando Exportación"};
const char* const kTareasActual[] = {
    "Información Sección", "Información de Inscripción", "Información Calificaciones",
    "Información Servicio Alimentario", "Información Estado de la inscripción", "Información Estado de compensación",
    "Información Alumno", "Información Documentación", "Información Salud", "Información Alumno Especial",
    "Información relación Alumnos y Tutores", "Información Tutor", "Información Sección y horarios CEF",
    "Información Terminalidades Agregadas", "Información Ficha de Salud", "Información Estadística",
    "Información Equipamiento informático", "Información relación Docentes y Establecimientos",
    "Información Docente", "Información Docente CEF", "Información Biblioteca", "Información Planes y programas",
    "Información Educación Ambiental",
};
// Shared by the third-cycle and BS modes, the same two that ask for an enrolment date.
const char* const kTareasTraspaso[] = {
    "Información Sección", "Información Alumno", "Información Documentación", "Información Salud",
    "Información Ficha de Salud", "Información Estadística", "Información Tutor",
    "Información relación Alumnos y Tutores", "Información de Inscripción",
};
// One row per step the merge runs: mode 4.1 takes these, then its own. A school not of special
// education merges no special-education step, and has no row for it.
const char* const kTareas40[] = {
    "Información Equipamiento informático", "Información Docente",
    "Información relación Docentes y Establecimientos", "Información Sección", "Información Terminalidades Agregadas",
    "Información Alumno", "Información Documentación", "Información Salud", "Información Alumno Especial",
    "Información Ficha de Salud", "Información Estadística", "Información Tutor",
    "Información relación Alumnos y Tutores", "Información de Inscripción", "Información Calificaciones",
    "Información Servicio Alimentario", "Información Estado de la inscripción", "Información Estado de compensación",
};
// Appended after kTareas40 in mode 4.1: 18 + 3 = 21 rows, or 20 when the special-education row is
// left out.
const char* const kTareas41[] = {
    "Información Biblioteca", "Información Planes y programas", "Información Educación Ambiental",
};
// Must stay identical to the entry in kTareas40: tareasModo removes the row by comparing whole
// strings, so a change in just one of them would leave the row in the grid.
const QString kTareaEspecial = QStringLiteral("Información Alumno Especial");

// N is deduced from the array, so a task can be added to a table without updating a count or
// adding a terminator.
template <std::size_t N>
QStringList lista(const char* const (&textos)[N])
{
    QStringList filas;
    for (const char* texto : textos)
        filas << QString::fromUtf8(texto);
    return filas;
}

struct Modo {
    QString caption;
    QString titulo;  // empty: the title stays
};

// The default branch serves kModoAnterior and also catches a value outside the known modes.
Modo datosModo(short modo)
{
    switch (modo) {
    case kModoActual:
        return {QStringLiteral("Importar Vantora."), {}};
    case kModoTercerCiclo:
        return {QStringLiteral("Importar Vantora."), QStringLiteral("Importar 3er. Ciclo de EGB - Vantora.")};
    case kModoBS:
        return {QStringLiteral("Importar Vantora."), QStringLiteral("Importar Secundaria Básica - Vantora.")};
    case kModo30:
        return {QStringLiteral("Importar Vantora versión 3.0."), QStringLiteral("IMPORTAR DATOS EXPORTADOS CON VERSIÓN 3.0")};
    case kModo40:
        return {QStringLiteral("Importar Vantora versión 4.0."), QStringLiteral("IMPORTAR DATOS EXPORTADOS CON VERSIÓN 4.0")};
    case kModo41:
        return {QStringLiteral("Importar Vantora versión 4.1."), QStringLiteral("IMPORTAR DATOS EXPORTADOS CON VERSIÓN 4.1")};
    default:
        return {QStringLiteral("Importar Vantora versión anterior."),
                QStringLiteral("IMPORTAR DATOS EXPORTADOS CON VERSIONES ANTERIORES")};
    }
}

// The task rows from 4 on.
QStringList tareasModo(short modo)
{
    switch (modo) {
    case kModoActual:
        return lista(kTareasActual);
    case kModoTercerCiclo:
    case kModoBS:
        return lista(kTareasTraspaso);
    case kModo40:
    case kModo41: {
        QStringList filas = lista(kTareas40);
        // The branch code is compared without regard to case, so "e" counts as "E". For other
        // branches the row goes before the 4.1 tasks are appended, leaving 17 rows in mode 4.0.
        if (establecimientoActual().idRama().compare(QStringLiteral("E"), Qt::CaseInsensitive) != 0)
            filas.removeOne(kTareaEspecial);
        return modo == kModo41 ? filas + lista(kTareas41) : filas;
    }
    case kModo30: {
        // The school writes them into a grid whose row 0 is its heading.
        QTableWidget escritas(4, 1);
        // The scratch grid starts with 4 rows, the heading plus the three common tasks, so what is
        // read back begins at row 4. If no row is added, the loop does not run and the list is
        // empty.
        establecimientoActual().importacionTareas30(&escritas);
        QStringList filas;
        // A cell without an item becomes an empty text instead of being skipped, so the tasks
        // after it keep their row positions.
        for (int fila = 4; fila < escritas.rowCount(); ++fila)
            filas << (escritas.item(fila, 0) ? escritas.item(fila, 0)->text() : QString());
        return filas;
    }
    // kModoAnterior adds no tasks, so its grid has just the common ones.
    default:
        return {};
    }
}

// "*.ZIP" or "*.MDB", as the chooser's filter.
QString filtro(int tipoArchivo)
{
    // The index follows the order of the items added to CbTipoArchivo: 0 is the compressed file.
    // Reordering the combo means changing this test too.
    return tipoArchivo == 0 ? QStringLiteral("Exportación Comprimida (*.ZIP *.zip)")
                            : QStringLiteral("Exportación Sin Comprimir (*.MDB *.mdb)");
}

}  // namespace

F_IMPORTAR_NUEVO::F_IMPORTAR_NUEVO(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_IMPORTAR_NUEVO"));
    setWindowTitle(tituloPrograma());
    L_TITULO = crearTitulo("L_TITULO", kTituloActual, this);

    Frame1 = new QGroupBox(QStringLiteral("Origen"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    CbTipoArchivo = crearCombo("CbTipoArchivo", Frame1);
    CbTipoArchivo->addItems({QStringLiteral("Exportación Comprimida (*.ZIP)"),
                             QStringLiteral("Exportación Sin Comprimir (*.MDB)")});
    Dir = crearTexto("Dir", 0, Frame1);
    bloquearCaja(Dir);
    ajustarAncho(Dir, 30);
    Dir->setText(QDir::homePath());
    File = crearTexto("File", 0, Frame1);
    bloquearCaja(File);
    btnArchivo = crearBoton("btnArchivo", QStringLiteral("&Examinar..."), Frame1);
    auto* filaArchivo = new QHBoxLayout;
    filaArchivo->addWidget(File, 1);
    filaArchivo->addWidget(btnArchivo);
    auto* capaOrigen = new QFormLayout(Frame1);
    auto* etiquetaTipo = new QLabel(QStringLiteral("&Tipo de Archivo"), Frame1);
    etiquetaTipo->setBuddy(CbTipoArchivo);
    capaOrigen->addRow(etiquetaTipo, CbTipoArchivo);
    capaOrigen->addRow(QStringLiteral("Carpeta"), Dir);
    capaOrigen->addRow(QStringLiteral("Archivo"), filaArchivo);
    // Connected after the items are added: adding the first one moves the index from -1 to 0 and
    // would call elegirTipoArchivo before File and BtnAceptar are created.
    connect(CbTipoArchivo, &QComboBox::currentIndexChanged, this, [this] { elegirTipoArchivo(); });
    connect(btnArchivo, &QPushButton::clicked, this, [this] { elegirArchivo(); });

    frm3Ciclo = new QGroupBox(this);
    frm3Ciclo->setObjectName(QStringLiteral("frm3Ciclo"));
    txtAnio = crearTexto("txtAnio", 4, frm3Ciclo);
    bloquearCaja(txtAnio);
    txtAnio->setAlignment(Qt::AlignCenter);
    ajustarAncho(txtAnio, 5);
    MSKED_F_INSC = new ui::MaskedDateEdit(frm3Ciclo);
    MSKED_F_INSC->setObjectName(QStringLiteral("MSKED_F_INSC"));
    ajustarAncho(MSKED_F_INSC, 10);
    btnAceptarAnio = crearBoton("btnAceptarAnio", QStringLiteral("&Aceptar"), frm3Ciclo);
    btnCancelarAnio = crearBoton("btnCancelarAnio", QStringLiteral("&Cerrar"), frm3Ciclo);
    auto* capaFecha = new QGridLayout(frm3Ciclo);
    capaFecha->addWidget(
        new QLabel(QStringLiteral("Los alumno quedarán inscriptos transitoriamente en el año Lectivo:"), frm3Ciclo), 0, 0);
    capaFecha->addWidget(txtAnio, 0, 1, Qt::AlignLeft);
    auto* etiquetaFecha = new QLabel(QStringLiteral("Ingrese una &fecha de inscripción para los alumnos:"), frm3Ciclo);
    etiquetaFecha->setBuddy(MSKED_F_INSC);
    capaFecha->addWidget(etiquetaFecha, 1, 0);
    capaFecha->addWidget(MSKED_F_INSC, 1, 1, Qt::AlignLeft);
    auto* botonesFecha = new QHBoxLayout;
    botonesFecha->addStretch();
    botonesFecha->addWidget(btnAceptarAnio);
    botonesFecha->addWidget(btnCancelarAnio);
    capaFecha->addLayout(botonesFecha, 2, 0, 1, 2);
    frm3Ciclo->hide();
    connect(btnAceptarAnio, &QPushButton::clicked, this, [this] { ejecutarAccion([this] { aceptarFecha(); }); });
    connect(btnCancelarAnio, &QPushButton::clicked, this, [this] { cancelarFecha(); });

    MSFGListaTarea = crearGrillaTareas(QStringLiteral("Importando..."), this);

    BtnAceptar = crearBoton("BtnAceptar", QStringLiteral("&Aceptar"), this);
    BtnCancelar = crearBoton("BtnCancelar", QStringLiteral("&Cerrar"), this);
    BTN_AYUDA = crearBotonAyuda(paginaAyuda(PaginaAyuda::Importacion), this);
    // Stays off until elegirArchivo has a file, so importar is not started with an empty name.
    BtnAceptar->setEnabled(false);
    connect(BtnAceptar, &QPushButton::clicked, this, [this] { ejecutarAccion([this] { aceptar(); }); });
    connect(BtnCancelar, &QPushButton::clicked, this, &F_IMPORTAR_NUEVO::reject);

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(BtnAceptar);
    botones->addWidget(BtnCancelar);
    botones->addWidget(BTN_AYUDA);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(L_TITULO);
    capa->addWidget(Frame1);
    capa->addWidget(frm3Ciclo);
    capa->addWidget(MSFGListaTarea, 1);
    capa->addLayout(botones);
    ordenarTab({CbTipoArchivo, btnArchivo, MSKED_F_INSC, btnAceptarAnio, btnCancelarAnio, BtnAceptar, BtnCancelar,
                BTN_AYUDA});
    cargarTareas(MSFGListaTarea, lista(kTareasComunes));
}

// Defined here because deleting the importer held by Import needs the complete iMPORTADOR type,
// which this file includes.
F_IMPORTAR_NUEVO::~F_IMPORTAR_NUEVO() = default;

void F_IMPORTAR_NUEVO::AbrirImportarVT()
{
    abrir(kModoActual);
}

void F_IMPORTAR_NUEVO::AbrirImportarVTAnterior()
{
    abrir(kModoAnterior);
}

void F_IMPORTAR_NUEVO::AbrirImportar3Ciclo()
{
    abrir(kModoTercerCiclo);
}

void F_IMPORTAR_NUEVO::AbrirImportarBS()
{
    abrir(kModoBS);
}

void F_IMPORTAR_NUEVO::abrir(short modo)
{
    cargarModo(modo);
    CbTipoArchivo->setFocus();
    // Sized after cargarModo so the hint reflects the mode's texts. 640 x 560 is a minimum: a hint
    // of 500 x 700 gives 640 x 700.
    resize(sizeHint().expandedTo(QSize(640, 560)));
    ui::DialogService::instance().runModal(*this);
}

// The close button, cancelarFecha and QDialog's own close event arrive here too, so one test of
// importando_ covers them all.
void F_IMPORTAR_NUEVO::reject()
{
    // Esc does not close the window while an import runs.
    if (!importando_)
        QDialog::reject();
}

// Called when the window opens and again from importar if the file turns out to be of another
// version. It sets modo_ as well as the display, so both change together.
void F_IMPORTAR_NUEVO::cargarModo(short modo)
{
    modo_ = modo;
    const Modo datos = datosModo(modo);
    setWindowTitle(datos.caption);
    if (!datos.titulo.isEmpty())
        L_TITULO->setText(datos.titulo);
    // The last argument is the number of common tasks, 3, so the mode's own tasks go after them.
    cargarTareas(MSFGListaTarea, tareasModo(modo), int(std::size(kTareasComunes)));
}

// Dir is kept, so the next search starts in the same folder.
void F_IMPORTAR_NUEVO::elegirTipoArchivo()
{
    // The file chosen was of the other type.
    File->clear();
    BtnAceptar->setEnabled(false);
}

void F_IMPORTAR_NUEVO::elegirArchivo()
{
    const QString ruta = ui::DialogService::instance().chooseOpenFile(
        QStringLiteral("Archivo a importar"), Dir->text(), filtro(CbTipoArchivo->currentIndex()));
    // Cancelling the chooser leaves the earlier folder, file and button state untouched.
    if (ruta.isEmpty())
        return;
    const QFileInfo archivo(ruta);
    // Shown with the platform's separators; importar converts them back before handing the folder
    // to the importer.
    Dir->setText(QDir::toNativeSeparators(archivo.absolutePath()));
    File->setText(archivo.fileName());
    BtnAceptar->setEnabled(true);
}

void F_IMPORTAR_NUEVO::habilitarOrigen(bool habilitar)
{
    // The list type is spelled out because the members are pointers to different widget classes.
    // Enabling BtnAceptar again is valid here, since the date panel is reached by accepting an
    // already chosen file.
    for (QWidget* control : std::initializer_list<QWidget*>{BtnAceptar, BtnCancelar, Frame1, MSFGListaTarea})
        control->setEnabled(habilitar);
}

// In the transfer modes this just opens the date panel and returns; aceptarFecha continues the
// import. The other modes import at once with an empty date.
void F_IMPORTAR_NUEVO::aceptar()
{
    if (modo_ == kModoTercerCiclo || modo_ == kModoBS) {
        habilitarOrigen(false);
        txtAnio->setText(QString::number(retornarAnioLectivo()));
        frm3Ciclo->show();
        MSKED_F_INSC->setFocus();
        return;
    }
    importar(QString());
}

void F_IMPORTAR_NUEVO::aceptarFecha()
{
    const QString fecha = MSKED_F_INSC->maskedText();
    QString problema;
    // Validity is tested first, so the year is taken from a well-formed date. The last four
    // characters are the year: with school year 2024, "15/03/2023" yields 2023 and is rejected as
    // outside the year.
    if (!esFechaValida(fecha))
        problema = kFechaInscripcionInvalida;
    else if (fecha.right(4).toInt() != retornarAnioLectivo())
        problema = kInscripcionFueraDelAnio;
    // On a problem the panel stays open and the origin controls stay disabled, so the date can be
    // corrected and accepted again.
    if (!problema.isEmpty()) {
        mostrarError(problema);
        if (MSKED_F_INSC->isEnabled())
            MSKED_F_INSC->setFocus();
        return;
    }
    // Must come before importar, which restores just the two buttons at its end; Frame1 and the
    // grid would otherwise remain disabled.
    habilitarOrigen(true);
    frm3Ciclo->hide();
    importar(fecha);
}

// Cancelling the date closes the whole window, not just the panel. The mask and the controls are
// reset first, so no half-open date step is left behind.
void F_IMPORTAR_NUEVO::cancelarFecha()
{
    MSKED_F_INSC->setText(kFechaVacia);
    frm3Ciclo->hide();
    habilitarOrigen(true);
    reject();
}

void F_IMPORTAR_NUEVO::importar(const QString& fecha)
{
    contador_ = 0;
    limpiarEstados(MSFGListaTarea);
    Import = std::make_unique<iMPORTADOR>();
    // Connected before inicializar, so states emitted that early also reach the grid.
    connect(Import.get(), &iMPORTADOR::Estado, this, &F_IMPORTAR_NUEVO::mostrarEstado);
    BtnAceptar->setEnabled(false);
    BtnCancelar->setEnabled(false);
    importando_ = true;
    // However the run ends, the window takes the next file.
    struct Habilitar {
        F_IMPORTAR_NUEVO* w;
        // Being a destructor, this also runs when inicializar or Importar throws. Without it
        // importando_ would stay true and reject would refuse to close the window.
        ~Habilitar()
        {
            w->importando_ = false;
            w->BtnAceptar->setEnabled(true);
            w->BtnCancelar->setEnabled(true);
        }
    };
    {
        // The inner block ends before the success message, so the wait cursor is gone and the
        // buttons are back when the message appears.
        const Habilitar habilitar{this};
        CursorEspera espera;
        Import->inicializar(File->text(), QDir::fromNativeSeparators(Dir->text()));
        // A type not listed in the switch keeps the current mode.
        short reconocido = modo_;
        // Translates the importer's numbering into modes: type 4 is kModo30 (2), not kModo41,
        // whose value is also 4; type 6 is kModo41.
        switch (Import->Tipo()) {
        case 4:
            reconocido = kModo30;
            break;
        case 1:
            reconocido = kModo40;
            break;
        case 6:
            reconocido = kModo41;
            break;
        default:
            break;
        }
        if (reconocido != modo_) {
            cargarModo(reconocido);
            // Paints the new title and rows at once, since the import that follows runs in this
            // same call, before control returns to the event loop.
            repaint();
        }
        // Uses modo_ after the possible switch, so the steps run match the rows shown. The date is
        // empty unless the run came from aceptarFecha.
        Import->Importar(modo_, fecha);
    }
    // Read before reset() destroys the importer. -1 means failure, and in that case no success
    // message is shown.
    const bool exito = Import->error() != -1;
    Import.reset();
    if (exito)
        mostrarInformacion(QStringLiteral("Importación realizada con éxito."));
}

// Receives Estado. contador_ carries over between the calls of one run, and importar sets it back
// to 0 before the next.
void F_IMPORTAR_NUEVO::mostrarEstado(short NumTarea, const QString& DescrTarea, const QString& Registros)
{
    mostrarEstadoTarea(MSFGListaTarea, contador_, NumTarea, DescrTarea, Registros);
}
