#pragma once

#include "sections/ControlGrupo.h"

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

struct SeccionPolimodal;

// The division form of a Polimodal school: single divisions and fused ones (one name over
// several rows sharing a group id, each row with its own modality and terminality, or at levels
// 60 and 63 its own study year), with or without TTP. Writes only through the current
// establishment's members and the section services.
//
// Modes: adding (single saves clear the form; a fused group is built row by row and closed
// with "&Finalizar") and modifying (the division, or the rows of its group, one at a time). The
// group's rows are saved through its group controller.

class F_POLIMODAL : public QDialog, private FormularioGrupo {
    Q_OBJECT
public:
    explicit F_POLIMODAL(QWidget* parent = nullptr);

    void abrirAgregar();
    void abrirModificar(qint32 idSeccion);
    // No level takes a typed terminality.
    bool CargarTerminalidad() const { return false; }
    // The group shown has one row, and that row no inscription of the working year.
    bool FusionadaUnicaDivision() const;

    // Closing asks first over what was not saved; closing an adding opening drops a one-row group
    // it left unfinished.
    void reject() override;

private:
    // The group's steps.
    const TextosGrupo& textos() const override;
    bool chequearFila(Paso paso) override;
    QComboBox* listaFila() const override { return CbModalidad; }
    QString tipoElegido() const override { return tipo(); }
    bool existeFila(qint32 idExcluido) const override;
    void guardarFila(qint32 grupo) override;
    void modificarFila(qint32 idSeccion, qint32 grupo) override;
    void cargarSeccion(qint32 idSeccion) override;
    void verFila(int fila, qint32 idSeccion) override;
    void llenarGrilla(qint32 grupo) override;
    void fijarGrupo(bool fijo) override;
    void nuevaSeccion() override;
    void antesDeTerminar() override;
    void alTerminarCarga(bool modificando) override;
    QLineEdit* cajaNombre() const override { return TxtNombreSeccion; }
    Renombre antesDeRenombrar(const QString& nombreGrupo, qint32 idExcluido) override;
    qint32 proximoGrupo() const override;
    void nuevaFila() override;

    QWidget* construirCampos();
    QWidget* construirFusionadas();
    void cargarListas();
    void cargarDivision(qint32 idSeccion);
    void mostrarFila(int fila);
    void bloquearGrupo();
    void mostrarPanelFusionadas(bool visible);
    void actualizarVisibles();
    void limpiar();
    // The field checks; the duplicate test leaves out the section `idExcluido` (0: none).
    bool validar(qint32 idExcluido);
    void avisarGrupoDeUnaFila();
    void borrarGrupoDeUnaFila();

    qint32 nivel() const;
    bool nivelSinTerminalidad() const;
    QString tipo() const;
    qint32 terminalidad() const;
    QString nombre() const;
    // The row the fields describe; the secondary levels carry their group in it.
    SeccionPolimodal seccionElegida(qint32 grupo) const;

    void CbNivel_Click();
    void CbModalidad_Click();
    void CbTerminalidad_Click();
    void CbLugardeClases_Click();
    void chkTTP_Click();
    void ChkFusionada_Click();
    void BtnOtraTerminalidad_Click();
    void BtnGuardarSeccion_Click();
    void BtnNuevaSeccion_Click();

    ControlGrupo control_;
    bool abiertoModificar_ = false;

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
