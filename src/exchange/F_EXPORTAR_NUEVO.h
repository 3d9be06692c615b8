#pragma once

#include "exchange/BaseIntercambio.h"

#include <QDialog>
#include <memory>

class Exportador;
class F_EXPORTAR_3Ciclo;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

// What the backup (kind 7) keeps and what only a copy of the database file keeps, as its
// window says it.
inline const QString kAvisoResguardo = QStringLiteral(
    "El resguardo no guarda todo: su importación no trae las inscripciones transitorias, los usuarios ni los datos "
    "propios del establecimiento, y no lleva las inasistencias por informe, los días hábiles ni la planta de "
    "personal. Para guardar todo, copie con el programa cerrado el archivo «Base de Datos1.mdb».");

// Makes an exchange file of one kind: asks for the school year, the period or the sections the
// kind needs and the destination folder, runs the exporter and shows its tasks row by row.
class F_EXPORTAR_NUEVO : public QDialog {
    Q_OBJECT
public:
    explicit F_EXPORTAR_NUEVO(QWidget* parent = nullptr);
    ~F_EXPORTAR_NUEVO() override;

    // Kind 2, 3, 5, 7, 8 or 9; shows the window modally.
    void abrir(int Tipo);

    QLabel* L_TITULO = nullptr;
    QLabel* lblResguardo = nullptr;  // kind 7 only
    QGroupBox* frmAnio = nullptr;
    QComboBox* CbAnioLectivo = nullptr;
    QGroupBox* frmPeriodo = nullptr;
    QComboBox* cbMatricula = nullptr;
    QGroupBox* frmOpciones = nullptr;
    QRadioButton* optExportar[3] = {};
    QCheckBox* chkanios[3] = {};
    QPushButton* btnSecciones = nullptr;
    QGroupBox* frmOpcionesBS = nullptr;
    QRadioButton* optExportarBS[2] = {};
    QPushButton* btnSeccionesBS = nullptr;
    QGroupBox* frmPendientes = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLineEdit* Dir = nullptr;
    QPushButton* btnCarpeta = nullptr;
    QTableWidget* MSFGListaTarea = nullptr;
    QPushButton* BtnAceptar = nullptr;
    QPushButton* BtnCancelar = nullptr;
    QPushButton* BTN_AYUDA = nullptr;

public slots:
    void reject() override;

private:
    void cargar();
    void elegirOpcion3Ciclo(int opcion);
    void elegirOpcionBS(int opcion);
    void verSecciones();
    void quitarSelectorSecciones();
    void elegirCarpeta();
    void aceptar();
    bool controlarPendientes();
    bool prepararCondicion();
    void reiniciarOpciones();
    void mostrarEstado(short NumTarea, const QString& DescrTarea, const QString& Registros);
    static void desmarcar(QButtonGroup* grupo);

    int tipo_ = 0;
    CondicionSecciones condicion_;
    std::unique_ptr<Exportador> Export;
    std::unique_ptr<F_EXPORTAR_3Ciclo> selector_;
    QButtonGroup* grupoOpciones_ = nullptr;
    QButtonGroup* grupoOpcionesBS_ = nullptr;
    short contador_ = 0;
    bool exportando_ = false;
};
