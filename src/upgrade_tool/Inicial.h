#pragma once

#include "upgrade_tool/Modificador.h"

#include <QDialog>
#include <functional>
#include <memory>

class QLabel;
namespace shell {
class SingleInstanceLock;
}

// The tool's one window: shows the progress of the upgrade of the program folder's
// database, compacts it after an upgrade and closes itself.
class Inicial : public QDialog {
    Q_OBJECT
public:
    Inicial(const QString& carpetaAplicacion, PasosActualizacion pasos, QWidget* parent = nullptr);
    ~Inicial() override;

    // Refuses a second running copy (false: the program ends); otherwise sets the title.
    bool cargar();
    // Normalises the database's file name, upgrades, compacts, then closes the window.
    void ejecutar();

    int cantidadTareas() const { return cantidadTareas_; }

protected:
    void showEvent(QShowEvent* event) override;
    // The user cannot cancel: Escape and a request to close do nothing until the run has ended.
    void reject() override;

private:
    // Upgrades the database at `rutaBase` (the program folder's when empty); `alTerminar` runs
    // once the upgrade and the compaction have succeeded and the databases are closed, before the
    // closing message. False when the upgrade, the compaction or `alTerminar` failed.
    bool procesarActualizacion(const QString& rutaBase = {}, const std::function<bool()>& alTerminar = {});
    // A database of an earlier version's engine: converted beside it, upgraded, and put in its
    // place only when all that succeeded (true then); the original is kept as the backup copy.
    bool actualizarArchivoAnterior(const QString& ruta);
    void Proceso_Tarea(int tarea, const QString& objetoDB);
    // Waits (a little at most) until the shown window is on screen: the run blocks its painting.
    void esperarEnPantalla();
    void mostrar(QLabel* etiqueta, const QString& texto);

    QString carpeta_;
    PasosActualizacion pasos_;
    std::unique_ptr<shell::SingleInstanceLock> bloqueo_;
    QLabel* LabLeyenda = nullptr;
    QLabel* LabLeyenda1 = nullptr;
    QLabel* LabActualizando = nullptr;
    QLabel* LabPalabra = nullptr;
    int cantidadTareas_ = 0;
    bool activada_ = false;
    bool terminada_ = false;
};
