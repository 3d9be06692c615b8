/*
 * Lets the user pick a drive or folder and runs the import of the school's staff from it. abrir
 * ties the form to the roster object for as long as the dialog runs. Aceptar checks that the
 * folder holds the central database, then importar opens it, counts the school's rows and starts
 * the copy. While that copy runs, the roster object's progress signal comes back to
 * PorcentajeRealizado, which moves the bar. The form closes itself only after a successful import;
 * otherwise it stays open for another choice.
 */
#include "staff/frm_Driver.h"

#include "core/Controles.h"
#include "core/CursorEspera.h"
#include "core/ModuleMensajes.h"
#include "core/VersionPrograma.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/ui/DialogService.h"
#include "staff/EstablecimientoPofa.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStorageInfo>
#include <QVBoxLayout>

namespace {

bool contieneBaseCentral(const QString& unidad)
{
    // Uses the same file name and the same disregard of case as AbrirBase, so a folder accepted
    // here is one where AbrirBase finds the file.
    const QDir dir(unidad);
    for (const QString& entrada : dir.entryList(QDir::Files | QDir::Hidden))
        if (entrada.compare(EstablecimientoPofa::nombreBaseCentral(), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

}  // namespace

frm_Driver::frm_Driver(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_Driver"));
    setWindowTitle(tituloPrograma());
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(new QLabel(QStringLiteral("Coloque el CD o Disquete de Vantora en la lectora o disquetera. "), this));
    capa->addWidget(new QLabel(QStringLiteral("Luego seleccione la unidad de disco correspondiente."), this));

    drv_Pofa = crearCombo("drv_Pofa", this);
    drv_Pofa->setMinimumContentsLength(40);
    btnCarpeta = crearBoton("btnCarpeta", QStringLiteral("&Otra carpeta..."), this);
    auto* unidad = new QHBoxLayout;
    auto* etiqueta = new QLabel(QStringLiteral("&Unidad:"), this);
    etiqueta->setBuddy(drv_Pofa);
    unidad->addWidget(etiqueta);
    unidad->addWidget(drv_Pofa, 1);
    unidad->addWidget(btnCarpeta);
    capa->addLayout(unidad);

    fmeCantidadRegistros = new QGroupBox(this);
    fmeCantidadRegistros->setObjectName(QStringLiteral("fmeCantidadRegistros"));
    auto* verificando = new QVBoxLayout(fmeCantidadRegistros);
    verificando->addWidget(new QLabel(QStringLiteral("Verificando existencia de datos  ..."), fmeCantidadRegistros));
    // Both panels start hidden: importar shows this one during the check, and the first progress
    // signal replaces it with the bar.
    fmeCantidadRegistros->setVisible(false);
    capa->addWidget(fmeCantidadRegistros);

    fmeProgressBar = new QGroupBox(QStringLiteral(" Generando datos del establecimiento"), this);
    fmeProgressBar->setObjectName(QStringLiteral("fmeProgressBar"));
    pbar_genTablas = new QProgressBar(fmeProgressBar);
    pbar_genTablas->setObjectName(QStringLiteral("pbar_genTablas"));
    pbar_genTablas->setRange(0, 100);
    pbar_genTablas->setTextVisible(false);
    lblPorcentaje = new QLabel(fmeProgressBar);
    lblPorcentaje->setObjectName(QStringLiteral("lblPorcentaje"));
    auto* progreso = new QHBoxLayout(fmeProgressBar);
    progreso->addWidget(pbar_genTablas, 1);
    progreso->addWidget(lblPorcentaje);
    fmeProgressBar->setVisible(false);
    capa->addWidget(fmeProgressBar);

    btn_entrar = crearBoton("btn_entrar", QStringLiteral("&Aceptar"), this);
    BTN_Cancelar = crearBoton("BTN_Cancelar", QStringLiteral("&Cancelar"), this);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(btn_entrar);
    botones->addWidget(BTN_Cancelar);
    capa->addLayout(botones);
    ordenarTab({drv_Pofa, btnCarpeta, btn_entrar, BTN_Cancelar});

    connect(btnCarpeta, &QPushButton::clicked, this, [this] { elegirCarpeta(); });
    connect(btn_entrar, &QPushButton::clicked, this, [this] { btn_entrar_Click(); });
    connect(BTN_Cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void frm_Driver::abrir(EstablecimientoPofa* objEstabPofa)
{
    pofa_ = objEstabPofa;
    // The connection lasts only while the dialog runs. Without the disconnect at the end, opening
    // the form again would connect a second time and handle each signal twice.
    connect(pofa_, &EstablecimientoPofa::PorcentajeRealizado, this, &frm_Driver::PorcentajeRealizado);
    cargarUnidades();
    drv_Pofa->setFocus();
    ui::DialogService::instance().runModal(*this);
    disconnect(pofa_, nullptr, this, nullptr);
}

// The mounted media, those mounted for the user (a CD, a memory stick) first.
void frm_Driver::cargarUnidades()
{
    drv_Pofa->clear();
    QList<QStorageInfo> unidades = QStorageInfo::mountedVolumes();
    const auto extraible = [](const QStorageInfo& u) {
        const QString raiz = u.rootPath();
        return raiz.startsWith(QLatin1String("/media/")) || raiz.startsWith(QLatin1String("/run/media/"));
    };
    // The stable sort changes nothing but the group: "/", "/home", "/media/cd" become "/media/cd",
    // "/", "/home", which leaves a removable disc preselected when there is one.
    std::stable_sort(unidades.begin(), unidades.end(), [&](const QStorageInfo& a, const QStorageInfo& b) {
        return extraible(a) && !extraible(b);
    });
    for (const QStorageInfo& u : unidades) {
        if (!u.isValid() || !u.isReady())
            continue;
        // A volume without a label has its root path as display name, and the path is then shown
        // once instead of twice. The path also goes in as the item's data, which is what
        // btn_entrar_Click reads.
        const QString nombre = u.displayName() == u.rootPath() ? u.rootPath()
                                                                : u.displayName() + " (" + u.rootPath() + ")";
        drv_Pofa->addItem(nombre, u.rootPath());
    }
}

void frm_Driver::elegirCarpeta()
{
    const QString carpeta = ui::DialogService::instance().chooseFolder(
        QStringLiteral("Carpeta de la base de datos del personal"), QDir::homePath());
    // An empty path means the user cancelled, and the current selection stays.
    if (carpeta.isEmpty())
        return;
    // A folder that is already listed, as a drive or from an earlier choice, is selected again
    // rather than added twice.
    int indice = drv_Pofa->findData(carpeta);
    if (indice < 0) {
        drv_Pofa->addItem(QDir::toNativeSeparators(carpeta), carpeta);
        indice = drv_Pofa->count() - 1;
    }
    drv_Pofa->setCurrentIndex(indice);
}

void frm_Driver::btn_entrar_Click()
{
    const QString unidad = drv_Pofa->currentData().toString();
    if (unidad.isEmpty() || !contieneBaseCentral(unidad)) {
        mostrarError(QStringLiteral("No se encuentra la base de datos en la unidad seleccionada"));
        return;
    }
    // Neither button can be pressed while the import runs, so it cannot be started again or
    // cancelled halfway.
    btn_entrar->setEnabled(false);
    BTN_Cancelar->setEnabled(false);
    try {
        importar(unidad);
    } catch (const std::exception&) {
        // AbrirBase and CrearPofa show their database errors themselves and return false; this
        // message is for exceptions that get past them, such as one from the count.
        mostrarError(QStringLiteral("La unidad seleccionada no es válida.\nO no ha colocado el CD en la lectora."));
    }
    // Runs for every outcome, including success: accept() inside importar only ends the dialog,
    // and control still returns here to detach the file.
    pofa_->cerrarBaseCentral();
    btn_entrar->setEnabled(true);
    BTN_Cancelar->setEnabled(true);
}

void frm_Driver::importar(const QString& unidad)
{
    CursorEspera espera;
    // AbrirBase has already told the user what went wrong, so there is nothing to add.
    if (!pofa_->AbrirBase(unidad))
        return;
    fmeCantidadRegistros->setVisible(true);
    const QString clave = establecimientoActual().Clave();
    const int total = pofa_->retornarCantidadDeRegistros(clave);
    // Besides reporting an empty school, this keeps a zero total from reaching the progress
    // calculation, which divides by it.
    if (total <= 0) {
        fmeCantidadRegistros->setVisible(false);
        mostrarInformacion(QStringLiteral("No existen docentes para la escuela seleccionada"));
        return;
    }
    const bool hecho = pofa_->CrearPofa(clave, total);
    fmeCantidadRegistros->setVisible(false);
    if (!hecho) {
        fmeProgressBar->setVisible(false);
        return;
    }
    // Progress is signalled only every few rows, so the bar may have stopped below the end; this
    // fills it before the success message.
    pbar_genTablas->setValue(100);
    mostrarInformacion(QStringLiteral("Datos generados con éxito"));
    fmeProgressBar->setVisible(false);
    accept();
}

void frm_Driver::PorcentajeRealizado(double dblPorciento)
{
    // The first signal of an import swaps the panels; later ones find the bar already shown.
    // importar hides it again at the end, ready for another attempt.
    if (fmeProgressBar->isHidden()) {
        fmeCantidadRegistros->setVisible(false);
        fmeProgressBar->setVisible(true);
    }
    // A fraction of 0.125 shows as "12,50%" and sets the bar to 12. The bar's value is kept within
    // 0 to 100 whatever fraction arrives.
    const double porcentaje = dblPorciento * 100;
    lblPorcentaje->setText(QString::number(porcentaje, 'f', 2).replace('.', ',') + '%');
    pbar_genTablas->setValue(qBound(0, int(porcentaje), 100));
    // The import runs inside the button's handler, so the event loop gets no turn to paint between
    // signals; repaint() draws the new values at once.
    repaint();
}
