#pragma once

#include "students/ConsultaPlanilla.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace ui {
class DataGrid;
class SqlQueryModel;
}  // namespace ui

// "LISTADOS PERSONALIZADOS": a list of the school's students of the working year built in
// steps (scope, data, conditions), shown in a grid and exported to a spreadsheet.
class F_PLANILLA : public QDialog {
    Q_OBJECT
public:
    explicit F_PLANILLA(QWidget* parent = nullptr);

    // Shows the window modally.
    void abrir();

private:
    QWidget* construirPaso0();
    QWidget* construirPaso1();
    QWidget* construirPaso2();
    QWidget* construirPaso3();
    void chk_todos_Click();
    void BtnSelSeccion_Click();
    void btn_paso2_Click();
    // Moves the selected entry (or every entry) of one list to the end of the other.
    void mover(QListWidget* desde, QListWidget* hacia, bool todos);
    void btn_paso3_Click();
    void GrCampos_Click();
    void CbCondicion_Click();
    void BtAgregarCondicion_Click();
    void BtQuitarCondicion_Click();
    void btnSiguiente3_Click();
    void BTN_ASENTAR_PLANILLA_Click();
    QStringList camposElegidos() const;
    QList<CondicionPlanilla> condiciones() const;
    ConsultaSql consulta() const;

    // Empties the result and its export: the work tables it read are rebuilt.
    void olvidarResultado();

    qint32 idSeccion_ = 0;
    ConsultaSql resultado_;  // the query of the result on screen, which "&Visualizar" exports
    QString tipoCampo_;

    QLineEdit* TX_NOM_ESC = nullptr;
    QLineEdit* TX_ANIO_LECTIVO = nullptr;
    QStackedWidget* pasos = nullptr;
    QPushButton* btn_paso1 = nullptr;
    QCheckBox* chk_todos = nullptr;
    QGroupBox* FRAME_SECCIONES = nullptr;
    QPushButton* BtnSelSeccion = nullptr;
    QLineEdit* TX_seccion_oferta = nullptr;
    QPushButton* btn_paso2 = nullptr;
    QListWidget* LST_DATOS_ALUM = nullptr;
    QListWidget* lst_columnas = nullptr;
    QPushButton* btnAgregar = nullptr;
    QPushButton* btnEliminar = nullptr;
    QPushButton* BtAgregarTodos = nullptr;
    QPushButton* BtQuitarTodos = nullptr;
    QPushButton* btn_atras_paso1 = nullptr;
    QPushButton* btn_paso3 = nullptr;
    QTableWidget* GrCampos = nullptr;
    QLineEdit* TxtCampo = nullptr;
    QComboBox* CbCondicion = nullptr;
    QLabel* L_VALOR = nullptr;
    QLineEdit* TxtValor = nullptr;
    QPushButton* BtAgregarCondicion = nullptr;
    QTableWidget* GrCondicion = nullptr;
    QPushButton* BtQuitarCondicion = nullptr;
    QPushButton* btn_atras_paso2 = nullptr;
    QPushButton* btnSiguiente3 = nullptr;
    QLineEdit* TxtTitulo = nullptr;
    ui::SqlQueryModel* DtResultado = nullptr;
    ui::DataGrid* DBGrid1 = nullptr;
    QPushButton* BTN_ASENTAR_PLANILLA = nullptr;
    QPushButton* BTN_CERRAR = nullptr;
    QPushButton* BTN_AYUDA = nullptr;
};
