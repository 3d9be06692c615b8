#pragma once

#include "students/CajasCalificaciones.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class DataGrid;
class SqlQueryModel;
}  // namespace ui

// The grades of one student in every area of his section, his absences per report and the
// school's working days; prints the report card. A save writes every area whose grades were
// typed, and the current one.
class F_CALIFIC_EGB : public QDialog {
    Q_OBJECT
public:
    explicit F_CALIFIC_EGB(QWidget* parent = nullptr);

    // The working year.
    void abrir(qint32 idSeccion, qint32 idInscripcion);
    // The year of the views of earlier years, read-only.
    void abrirHistorico(qint32 idSeccion, qint32 idInscripcion);
    // Esc and "&Cerrar": asks before closing over grades, absences or days not saved.
    void reject() override;

private:
    void cargar(qint32 idSeccion, qint32 idInscripcion, short anio);
    // Loads the student's rows again; false when the inscription has no student.
    bool cargarAlumno();
    void mostrarFilaActual();
    // Carries what was typed for the row left onto the work table, as its boxes are bound to it.
    void volcarFila(int fila);
    // True when the data were saved.
    bool BTN_ACEPTAR_Click();
    // The absence and working-day boxes' texts.
    QStringList cantidades() const;
    // Takes what the window shows now as what is stored.
    void recordarCargado();
    // Something typed is not saved yet (the current row's boxes are carried onto the work table).
    bool hayCambios();
    void BTN_REINICIAR_Click();
    void BTN_IMPRIMIR_BOLETIN_Click();
    void bloquear();

    qint32 idSeccion_ = 0;
    qint32 idInscripcion_ = 0;
    short anio_ = 0;
    int filaActual_ = -1;
    bool cargando_ = false;
    bool soloLectura_ = false;
    // The work table's rows and the quantity boxes as loaded or last saved.
    QList<FilaCalificaciones> cargadas_;
    QStringList cantidadesCargadas_;
    QString textoSeccion_;

    QLabel* lb_alumno = nullptr;
    QLabel* L_DESC_SECCION = nullptr;
    QLineEdit* TX_NOM_ESC = nullptr;
    QLineEdit* TX_ANIO_LECTIVO = nullptr;
    ui::SqlQueryModel* Dt_calificaciones = nullptr;
    ui::DataGrid* dbg_calificaciones = nullptr;
    CajasCalificaciones cajas;
    std::array<QLineEdit*, 3> tx_diasHabiles{};
    QPushButton* BTN_ACEPTAR = nullptr;
    QPushButton* BTN_REINICIAR = nullptr;
    QPushButton* BTN_IMPRIMIR_BOLETIN = nullptr;
    QPushButton* BTN_CANCELAR = nullptr;
    QPushButton* BTN_AYUDA = nullptr;
};
