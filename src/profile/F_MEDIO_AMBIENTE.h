#pragma once

#include "core/CambiosVentana.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;

// The school's environmental education: a project, the ranking of the problems around the
// school and the health problems they caused; eight MEDIO_AMBIENTE rows, codes 1 to 8.
class F_MEDIO_AMBIENTE : public QDialog {
    Q_OBJECT
public:
    explicit F_MEDIO_AMBIENTE(QWidget* parent = nullptr);

    // Loads the current school's answers and shows the window modally.
    void abrir();
    // Asks before closing over answers not saved.
    void reject() override;

private:
    // A "SÍ"/"No" pair of boxes with the description that "SÍ" asks for.
    struct ParSiNo {
        QCheckBox* si = nullptr;
        QCheckBox* no = nullptr;
        QLineEdit* descripcion = nullptr;
    };

    ParSiNo crearPar(const char* nombreCasillas, const char* nombreDescripcion);
    void cargarDatos();
    static void cargarPar(const ParSiNo& par, const QVariant& valor, const QVariant& descripcion);
    // True when the answers were saved.
    bool BtnGuardar_Click();
    void guardarDatos();

    CambiosVentana cambios_;
    QLineEdit* TX_NOM_ESC = nullptr;
    ParSiNo proyecto_;
    ParSiNo salud_;
    // Ranks of codes 2 to 7 (index 0 is code 2).
    std::array<QLineEdit*, 6> txtImpacto{};
    QLineEdit* txtOtras = nullptr;
    QPushButton* BtnGuardar = nullptr;
    QPushButton* BtnCerrar = nullptr;
    QPushButton* BTN_AYUDA = nullptr;
};
