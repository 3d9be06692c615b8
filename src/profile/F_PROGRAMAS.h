#pragma once

#include "core/CambiosVentana.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The plans and programmes the school takes part in, with their recipients: catalogue
// programmes of the school's branch, up to three programmes of its own ("other", code 26),
// or the catalogue's entry for none (code 27) while there is no other.
class F_PROGRAMAS : public QDialog {
    Q_OBJECT
public:
    // Loads the current school's programmes.
    explicit F_PROGRAMAS(QWidget* parent = nullptr);

    // Shows the window modally.
    void abrir();
    // Asks before closing over a programme entered and not accepted.
    void reject() override;

    static void llenarComboDependencia(QComboBox* combo);
    // The checks of "&Aceptar"; true when the entry may be saved (a refusal has been shown).
    bool datosCorrectos();
    QString buscarDependencia(int idPrograma) const;
    QString buscarDestinatarios(int idPrograma) const;
    void EliminarPrograma(int idPrograma);

private:
    void construir();
    void cargarProgramas();
    // List mode (agregando false) or entry mode.
    void modoLista(bool agregando);
    void CbDenominacion_Click();
    void TbMatricula_Change();
    void calcularTotal();
    void LbProgramas_Click();
    // True when the programme was added.
    bool BtnAceptar_Click();
    void BtnEliminar_Click();
    int codigoElegido() const;

    // The entry as it was when the window went into entry mode.
    CambiosVentana cambios_;

    QListWidget* LbProgramas = nullptr;
    QLineEdit* TbDenominacion1 = nullptr;
    QLineEdit* TbDependencia1 = nullptr;
    QLineEdit* TbDestinatarios = nullptr;
    QLabel* lblDenominacion1 = nullptr;
    QLabel* lblDependencia1 = nullptr;
    QLabel* lblDestinatarios = nullptr;
    QPushButton* BtnAgregar = nullptr;
    QPushButton* BtnEliminar = nullptr;

    QGroupBox* frmAgregar = nullptr;
    QComboBox* CbDenominacion = nullptr;
    QLabel* lblDependenciaCatalogo = nullptr;
    QLineEdit* TbDependencia = nullptr;
    QLabel* lblDenominacion = nullptr;
    QLineEdit* TbDenominacion = nullptr;
    QLabel* lblDependencia = nullptr;
    QComboBox* CbDependencia = nullptr;
    QGroupBox* frmDestinatarios = nullptr;
    QLineEdit* TbMatricula = nullptr;
    QLineEdit* TbComunidad = nullptr;
    QLineEdit* TbTotal = nullptr;

    QPushButton* BtnAceptar = nullptr;
    QPushButton* BtnCancelar = nullptr;
    QPushButton* BtnCerrar = nullptr;
    QPushButton* BTN_AYUDA = nullptr;
};
