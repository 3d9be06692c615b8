#pragma once

#include "core/CambiosVentana.h"

#include <QDialog>
#include <array>

class GrupoOpciones;
class QPushButton;

// Six yes/no answers about the school's library, one BIBLIOTECA row each. A school without
// a library keeps only the first row, with "No".
class F_ESTADO_BIBLIOTECA : public QDialog {
    Q_OBJECT
public:
    // Loads the current school's answers.
    explicit F_ESTADO_BIBLIOTECA(QWidget* parent = nullptr);

    // Shows the window modally.
    void abrir();

    // Questions 2 to 6 available, or unavailable and cleared.
    void Habilitar();
    void Deshabilitar();

    // Asks before closing over answers not saved.
    void reject() override;

private:
    void cargarDatos();
    // True when the answers were saved.
    bool BtnGuardarEstado_Click();

    CambiosVentana cambios_;

    std::array<GrupoOpciones*, 6> Option1{};
    QPushButton* BtnGuardarEstado = nullptr;
    QPushButton* BtnCerrar = nullptr;
    QPushButton* BTN_AYUDA = nullptr;
};
