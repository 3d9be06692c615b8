#pragma once

#include "core/CambiosVentana.h"

#include <QDialog>
#include <QString>
#include <memory>

class EstablecimientoGral;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace ui {
class MaskedDateEdit;
}

// Withdraws one open inscription of the working year: change of school, drop-out or a
// data-entry error. One withdrawal per opening.
class F_Motivo_Baja : public QDialog {
    Q_OBJECT

public:
    explicit F_Motivo_Baja(QWidget* parent = nullptr);
    ~F_Motivo_Baja() override;

    // Searches the student first, then opens the window for the chosen inscription.
    void abrirBuscar();
    void abrir(qint32 idInscripcion, const QString& apellidoNombre);
    // The destination of a change of school is complete.
    bool verificarCambio();
    // Esc asks before closing over a withdrawal typed and not saved, as "&Cerrar" does.
    void reject() override;

    QLineEdit* TX_NOM_ESC = nullptr;
    QLineEdit* TX_ANIO_LECTIVO = nullptr;
    QLineEdit* TX_ALUMNO = nullptr;
    QRadioButton* OPT_sector[3] = {};
    QLabel* l_inscripcion = nullptr;
    ui::MaskedDateEdit* MSKED_F_INSCRIPCION = nullptr;

    QGroupBox* FrameCambio = nullptr;
    QLineEdit* TX_APENOM_CAMBIO = nullptr;
    ui::MaskedDateEdit* MSKED_Fecha_Cambio = nullptr;
    QComboBox* DBCMotivoCambio = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* TX_OTRA_CAUSA_CAMBIO = nullptr;
    QGroupBox* Frame1 = nullptr;
    QRadioButton* OPT_A_ESTA_PROVINCIA = nullptr;
    QPushButton* BTN_buscar_establ = nullptr;
    QLineEdit* TX_Cambia_a_Establecimiento = nullptr;
    QLineEdit* TX_Cambia_a_localidad = nullptr;
    QComboBox* CB_destinoAmbitoLoc = nullptr;
    QRadioButton* OPT_A_OTRA_PROVINCIA = nullptr;
    QComboBox* CB_Cambia_a_provincia = nullptr;
    QComboBox* CB_destinoAmbitoPcia = nullptr;
    QRadioButton* OPT_A_OTRO_PAIS = nullptr;
    QComboBox* CB_Cambia_a_pais = nullptr;
    QComboBox* CB_destinoAmbitoPais = nullptr;
    QPushButton* btnGuardarCambio = nullptr;

    QGroupBox* FrameAbandono = nullptr;
    QLineEdit* TX_Nombre_y_Apellido = nullptr;
    ui::MaskedDateEdit* MSKED_F_INSC_A = nullptr;
    ui::MaskedDateEdit* MSKED_Fecha_Abandono = nullptr;
    QComboBox* DBCMotivoAbandono = nullptr;
    QLabel* L_OTRA_CAUSA = nullptr;
    QLineEdit* TX_OTRA_CAUSA = nullptr;
    QPushButton* btnGuadarAbandono = nullptr;

    QGroupBox* FrameError = nullptr;
    QLineEdit* txt_nomYApell_error = nullptr;
    ui::MaskedDateEdit* MSKED_F_INSC_E = nullptr;
    ui::MaskedDateEdit* MSKED_Fecha_Error = nullptr;
    QLineEdit* txt_comentarioError = nullptr;
    QPushButton* btnGuardar_Error = nullptr;

    QPushButton* BTN_Salir = nullptr;
    QPushButton* BTN_AYUDA = nullptr;

private:
    void construirCambio();
    void construirAbandono();
    void construirError();
    void cargarListas();
    void elegirTipo(int indice);
    void elegirDestino();
    void buscarEstablecimiento();
    bool verificarFecha(ui::MaskedDateEdit* caja);
    bool verificarMotivo(QComboBox* motivo, QLineEdit* otraCausa);
    // True when the withdrawal was recorded.
    bool guardar(int tipo);
    // Whether the window may close: asks when a withdrawal was typed and not saved.
    bool puedeCerrarVentana();

    CambiosVentana cambios_;
    qint32 idInscripcion_ = 0;
    std::unique_ptr<EstablecimientoGral> destino_;
};
