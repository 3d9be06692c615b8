#pragma once

#include "core/CambiosVentana.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace ui {
class MaskedDateEdit;
}

// The course form of a vocational-training school: area, speciality (or "OTRA" with its typed
// text), course type, shift, course number, place of classes and the dates of classes. Writes
// only through the current establishment's members. The lists are filled once, so a choice not
// saved yet survives the other-terminality list.
class F_FORMACION_PROFESIONAL : public QDialog {
    Q_OBJECT
public:
    explicit F_FORMACION_PROFESIONAL(QWidget* parent = nullptr);

    void abrirAgregar();
    void abrirModificar(qint32 idSeccion);
    // Esc, "&Cerrar" and the title bar ask first over what was not saved.
    void reject() override;

private:
    void cargarListas();
    void cargarCurso();
    void actualizarVisibles();
    void limpiar();
    bool validar();

    void CbModalidad_Click();
    void CbTerminalidad_Click();
    void CbLugardeClases_Click();
    void BtnOtraTerminalidad_Click();
    // True once the course is stored; false after showing why it was refused.
    bool BtnGuardarSeccion_Click();

    qint32 idSeccion_ = 0;
    CambiosVentana cambios_;

    QLabel* L_TITULO = nullptr;
    QLineEdit* TX_NOM_ESC = nullptr;
    QLineEdit* TX_ANIO_LECTIVO = nullptr;
    QComboBox* CbModalidad = nullptr;
    QComboBox* CbTerminalidad = nullptr;
    QWidget* filaOtro_ = nullptr;
    QLineEdit* TxtOtro = nullptr;
    QPushButton* BtnOtraTerminalidad = nullptr;
    QComboBox* DBCTipoCurso = nullptr;
    QComboBox* DBCTurno = nullptr;
    QLineEdit* TxtNombreSeccion = nullptr;
    QComboBox* CbLugardeClases = nullptr;
    QLabel* LblLugarExtension = nullptr;
    QLineEdit* TxtLugarExtension = nullptr;
    ui::MaskedDateEdit* MskedFechaInicio = nullptr;
    ui::MaskedDateEdit* MskedFechaFin = nullptr;
    QPushButton* BtnGuardarSeccion = nullptr;
    QPushButton* BtnCerrar = nullptr;
    QPushButton* BTN_AYUDA = nullptr;
};
