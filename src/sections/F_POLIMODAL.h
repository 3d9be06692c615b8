#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace ui {
class DataGrid;
class SqlQueryModel;
}  // namespace ui

// The division form of a Polimodal school: single divisions and fused ones (one name over
// several rows sharing a group id, each row with its own modality and terminality, or at levels
// 60 and 63 its own study year), with or without TTP. Writes only through the current
// establishment's members and the section services.
//
// Modes: adding (single saves clear the form; a fused group is built row by row and closed
// with "&Finalizar") and modifying (the division, or the rows of its group, one at a time).
class F_POLIMODAL : public QDialog {
    Q_OBJECT
public:
    explicit F_POLIMODAL(QWidget* parent = nullptr);

    void abrirAgregar();
    void abrirModificar(qint32 idSeccion);
    // No level takes a typed terminality.
    bool CargarTerminalidad() const { return false; }
    // The group shown has one row, and that row no inscription of the working year.
    bool FusionadaUnicaDivision() const;

    // Closing an adding opening drops a one-row group it left unfinished.
    void reject() override;

private:
    QWidget* construirCampos();
    QWidget* construirFusionadas();
    void cargarListas();
    void cargarDivision();
    void mostrarFila(int fila);
    void bloquearGrupo();
    void mostrarPanelFusionadas(bool visible);
    void actualizarVisibles();
    void limpiar();
    bool validar();
    void avisarGrupoDeUnaFila();
    void borrarGrupoDeUnaFila();

    qint32 nivel() const;
    bool nivelSinTerminalidad() const;
    QString tipo() const;
    qint32 terminalidad() const;
    QString nombre() const;
    // ID_SECCION / a field of the grid's current row; 0 / Empty without one.
    qint32 idFilaActual() const;
    QVariant campoActual(const char* campo) const;

    void CbNivel_Click();
    void CbModalidad_Click();
    void CbTerminalidad_Click();
    void CbLugardeClases_Click();
    void chkTTP_Click();
    void ChkFusionada_Click();
    void BtnOtraTerminalidad_Click();
    void BtnGuardarSeccion_Click();
    void BtnNuevaSeccion_Click();
    void BtnGuardarModificarFusionada_Click();
    void BtnNuevaFusionada_Click();
    void BtnFinalizarCargaFisionada_Click();
    void DbgFusionada_Click(int fila);

    bool abiertoModificar_ = false;
    bool modificando_ = false;
    qint32 idSeccion_ = 0;
    qint32 idGrupo_ = 0;
    QString nombreGrupo_;
    bool finalizado_ = false;

    QLabel* L_TITULO = nullptr;
    QLineEdit* TX_NOM_ESC = nullptr;
    QLineEdit* TX_ANIO_LECTIVO = nullptr;
    QComboBox* CbNivel = nullptr;
    QComboBox* CbModalidad = nullptr;
    QComboBox* CbTerminalidad = nullptr;
    QWidget* filaOtro_ = nullptr;
    QLineEdit* TxtOtro = nullptr;
    QPushButton* BtnOtraTerminalidad = nullptr;
    QComboBox* CbAnio = nullptr;
    QComboBox* DBCTurno = nullptr;
    QLineEdit* TxtNombreSeccion = nullptr;
    QComboBox* CbLugardeClases = nullptr;
    QLabel* LblLugarExtension = nullptr;
    QLineEdit* TxtLugarExtension = nullptr;
    QCheckBox* chkTTP = nullptr;
    QCheckBox* ChkFusionada = nullptr;
    QGroupBox* FraFusionada = nullptr;
    QPushButton* BtnGuardarModificarFusionada = nullptr;
    QPushButton* BtnNuevaFusionada = nullptr;
    QPushButton* BtnFinalizarCargaFisionada = nullptr;
    ui::SqlQueryModel* Dt_Fusionada = nullptr;
    ui::DataGrid* DbgFusionada = nullptr;
    QPushButton* BtnGuardarSeccion = nullptr;
    QPushButton* BtnNuevaSeccion = nullptr;
    QPushButton* BtnCerrar = nullptr;
    QPushButton* BTN_AYUDA = nullptr;
};
