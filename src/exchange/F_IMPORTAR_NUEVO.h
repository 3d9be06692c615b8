#pragma once

#include <QDialog>
#include <memory>

class iMPORTADOR;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
namespace ui {
class MaskedDateEdit;
}

// Brings an exchange file into the working database: the user picks the file (an archive or a
// bare database), gives the inscription date of a hand-over, and follows the import task by
// task. The window adapts its caption and tasks to the version the importer recognises.
class F_IMPORTAR_NUEVO : public QDialog {
    Q_OBJECT
public:
    explicit F_IMPORTAR_NUEVO(QWidget* parent = nullptr);
    ~F_IMPORTAR_NUEVO() override;

    // Each sets its mode, caption, title and tasks and shows the window modally: a file of
    // this version, of an earlier version, a third-cycle or a basic-secondary hand-over.
    void AbrirImportarVT();
    void AbrirImportarVTAnterior();
    void AbrirImportar3Ciclo();
    void AbrirImportarBS();

    // The mode passed to the importer (changed by recognition).
    short modo() const { return modo_; }

    QLabel* L_TITULO = nullptr;
    QGroupBox* Frame1 = nullptr;
    QComboBox* CbTipoArchivo = nullptr;
    QLineEdit* Dir = nullptr;
    QLineEdit* File = nullptr;
    QPushButton* btnArchivo = nullptr;
    QGroupBox* frm3Ciclo = nullptr;
    QLineEdit* txtAnio = nullptr;
    ui::MaskedDateEdit* MSKED_F_INSC = nullptr;
    QPushButton* btnAceptarAnio = nullptr;
    QPushButton* btnCancelarAnio = nullptr;
    QTableWidget* MSFGListaTarea = nullptr;
    QPushButton* BtnAceptar = nullptr;
    QPushButton* BtnCancelar = nullptr;
    QPushButton* BTN_AYUDA = nullptr;

public slots:
    void reject() override;

private:
    void abrir(short modo);
    void cargarModo(short modo);
    void elegirTipoArchivo();
    void elegirArchivo();
    void aceptar();
    void aceptarFecha();
    void cancelarFecha();
    void habilitarOrigen(bool habilitar);
    void importar(const QString& fecha);
    void mostrarEstado(short NumTarea, const QString& DescrTarea, const QString& Registros);

    short modo_ = 5;
    short contador_ = 0;
    bool importando_ = false;
    std::unique_ptr<iMPORTADOR> Import;
};
