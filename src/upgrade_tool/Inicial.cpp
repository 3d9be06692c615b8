#include "upgrade_tool/Inicial.h"

#include "platform/shell/SingleInstanceLock.h"
#include "upgrade_tool/Gral.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QLabel* crearEtiqueta(QWidget* padre, const QString& nombre)
{
    auto* etiqueta = new QLabel(padre);
    etiqueta->setObjectName(nombre);
    etiqueta->setWordWrap(true);
    etiqueta->setMinimumWidth(420);
    return etiqueta;
}

}  // namespace

Inicial::Inicial(const QString& carpetaAplicacion, PasosActualizacion pasos, QWidget* parent)
    : QDialog(parent), carpeta_(carpetaAplicacion), pasos_(std::move(pasos))
{
    setObjectName("Inicial");
    auto* marco = new QGroupBox("Proceso de Actualización", this);
    marco->setObjectName("Frame1");
    LabLeyenda = crearEtiqueta(marco, "LabLeyenda");
    LabLeyenda1 = crearEtiqueta(marco, "LabLeyenda1");
    QFont negrita = LabLeyenda1->font();
    negrita.setBold(true);
    LabLeyenda1->setFont(negrita);
    LabActualizando = crearEtiqueta(marco, "LabActualizando");
    LabPalabra = crearEtiqueta(marco, "LabPalabra");
    auto* capas = new QVBoxLayout(marco);
    for (QLabel* etiqueta : {LabLeyenda, LabLeyenda1, LabActualizando, LabPalabra})
        capas->addWidget(etiqueta);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(marco);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

Inicial::~Inicial() = default;

bool Inicial::cargar()
{
    mostrar(LabLeyenda, leyendaAplicacion());
    auto bloqueo = std::make_unique<shell::SingleInstanceLock>("Zelmo5", carpeta_);
    if (!bloqueo->tryLock()) {
        informar("Actualización", "Ya se encuentra en ejecución una instancia de la actualización.");
        return false;
    }
    bloqueo_ = std::move(bloqueo);
    setWindowTitle(nombreProductoAplicacion() + " " + textoVersionAplicacion());
    mostrar(LabLeyenda1, "Verificando base de datos...");
    return true;
}

void Inicial::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!activada_) {
        activada_ = true;
        QTimer::singleShot(0, this, &Inicial::ejecutar);
    }
}

void Inicial::ejecutar()
{
    activada_ = true;
    normalizarNombreBase(carpeta_);
    procesarActualizacion();
    close();
}

void Inicial::mostrar(QLabel* etiqueta, const QString& texto)
{
    etiqueta->setText(texto);
    etiqueta->repaint();
}

void Inicial::Proceso_Tarea(int, const QString& objetoDB)
{
    if (cantidadTareas_ == 0)
        mostrar(LabLeyenda1, "Realizando cambios en la base de datos...");
    mostrar(LabActualizando, objetoDB);
    ++cantidadTareas_;
}

void Inicial::procesarActualizacion()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    BasesHerramienta bases(carpeta_);
    Modificador proceso(bases, pasos_);
    connect(&proceso, &Modificador::Tarea, this, &Inicial::Proceso_Tarea);
    connect(&proceso, &Modificador::Avance, this, [this](const QString& texto) {
        mostrar(LabActualizando, texto);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    proceso.Iniciar();
    QApplication::restoreOverrideCursor();
    mostrar(LabLeyenda1, "Verificación terminada...");
    if (proceso.error())
        return;
    if (cantidadTareas_ < 1) {
        informar("Actualización", "No se han realizado cambios");
        return;
    }
    mostrar(LabActualizando, {});
    mostrar(LabPalabra, "Compactando base de datos...");
    if (!bases.repararYCompactarBase())
        return;
    mostrar(LabPalabra, "Compactación terminada.");
    informar("Actualización", "Actualización terminada");
}
