#pragma once

#include "core/CambiosVentana.h"

#include <QDialog>
#include <QString>
#include <array>

class GrupoOpciones;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QWidget;

// The school's IT equipment: a fixed questionnaire whose answers are one row per item of
// EQUIPAMIENTO_INFORMATICO. Each save replaces the school's rows.
class F_OTROS_DATOS_ESTABLECIMIENTO : public QDialog {
    Q_OBJECT
public:
    explicit F_OTROS_DATOS_ESTABLECIMIENTO(QWidget* parent = nullptr);

    // Loads the current school's answers and shows the window modally.
    void abrir();
    // Asks before closing over answers not saved.
    void reject() override;

private:
    void construir();
    void conectar();
    void cargarDatos();
    void cargarItem(int dato, const QString& valor);
    // The first unanswered question's message, or "" when the answers may be saved.
    QString controlarRespuestas() const;
    // True when the answers were saved.
    bool BtnGuardar_Click();
    void guardarDatos();
    CambiosVentana cambios_;

    void optComputadora_Click(int indice);
    void optInternet_Click(int indice);
    void optUso_Click(int indice);
    void optImpresoras_Click(int indice);
    void calcularTotales();
    // Brings a question into view, as the answers that skip questions do.
    void mostrarPregunta(QWidget* pregunta);

    // Items 1 to 6, 32 to 39: yes/no questions in item order.
    std::array<GrupoOpciones*, 6> equipamiento_{};
    std::array<GrupoOpciones*, 8> software_{};

    QLineEdit* TX_NOM_ESC = nullptr;
    QLineEdit* TX_FECHA_ACTUALIZACION = nullptr;
    QScrollArea* frmBack = nullptr;
    QWidget* frmScroll = nullptr;

    GrupoOpciones* optComputadora = nullptr;
    QGroupBox* frmConComputadora = nullptr;
    // Processor types 0-4 by purpose; index 5 holds the purpose's total.
    std::array<QLineEdit*, 6> txtAdministrativas{};
    std::array<QLineEdit*, 6> txtPedagogicas{};
    std::array<QLineEdit*, 6> txtAmbos{};
    GrupoOpciones* optRed = nullptr;
    GrupoOpciones* optInternet = nullptr;
    QGroupBox* frmConInternet = nullptr;
    GrupoOpciones* optServicio = nullptr;
    GrupoOpciones* optConexion = nullptr;
    GrupoOpciones* optUso = nullptr;
    QGroupBox* frmCausas = nullptr;
    GrupoOpciones* optCausas = nullptr;
    GrupoOpciones* optActividades = nullptr;
    QGroupBox* FrmSinInternet = nullptr;
    QLabel* lblPregunta3 = nullptr;
    GrupoOpciones* optDocentes = nullptr;
    QLineEdit* txtDocentes = nullptr;
    GrupoOpciones* optPersonal = nullptr;
    QLineEdit* txtPersonal = nullptr;

    QGroupBox* frmSinComputadora = nullptr;
    QLabel* lblPregunta6 = nullptr;
    GrupoOpciones* optLaboratorio = nullptr;
    GrupoOpciones* optImpresoras = nullptr;
    QGroupBox* frmImpresoras = nullptr;
    QLineEdit* txtPunto = nullptr;
    QLineEdit* TxtTinta = nullptr;
    QLineEdit* TxtLaser = nullptr;
    QLineEdit* txtTotalImpresoras = nullptr;

    QPushButton* BtnGuardar = nullptr;
    QPushButton* BtnCerrar = nullptr;
    QPushButton* BTN_AYUDA = nullptr;
};
