#pragma once

#include <QDialog>
#include <QString>
#include <QVariant>
#include <functional>

class EstablecimientoPofa;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class DataGrid;
class SqlQueryModel;
}  // namespace ui

// The teachers and posts of the current school's staff roster, with the selected post's links
// to sections and its other situation; from here posts are withdrawn, marked as not existing,
// searched by document, and the sworn statement is printed. A school without staff is offered
// the import from the central staff database or a manual load instead.
class F_DOCENTES_DEL_ESTABLECIMIENTO : public QDialog {
    Q_OBJECT
public:
    explicit F_DOCENTES_DEL_ESTABLECIMIENTO(QWidget* parent = nullptr);

    EstablecimientoPofa* EstabPofa = nullptr;

    void abrir();
    void abrirCargaManual();
    // Activation: the list again, as it comes back from a window opened here.
    void Form_Activate();

private:
    QWidget* construirDetalles();
    QWidget* construirBotones();
    QWidget* construirBusqueda();

    void OpcionSinDocentes(int intOpcion);
    void cargarLista();
    void seleccionarFila();
    void buscarCargo(qint32 idCargo);
    void mostrarDetalles();
    void mostrarVinculo();
    void mostrarEncabezados();
    void refrescarButtons(bool cambiar);
    bool datosDocumentoCorrectos(QLineEdit* documento);
    QVariant campo(const QString& nombre) const;
    // Runs a window of the roster opened from here, then activates again.
    void abrirDesde(const std::function<void()>& abrirVentanaHija);

    void BTN_DAR_BAJA_Click();
    void cmdAceptarBusqueda_Click();
    void cmdCancelarBusqueda_Click();
    void BTN_DDJJ_Click();

    qint32 idDocente_ = 0;
    qint32 idCargo_ = 0;
    QString rama_;
    bool haySituacion_ = false;

    QLineEdit* TX_NOM_ESC = nullptr;
    QLineEdit* TX_ANIO_LECTIVO = nullptr;
    ui::SqlQueryModel* Dt_DOCENTES = nullptr;
    ui::DataGrid* DBG_Docentes = nullptr;
    ui::SqlQueryModel* Dt_SECCIONES = nullptr;
    ui::DataGrid* DBG_SECCIONES = nullptr;
    QLabel* lblDocente = nullptr;
    QCheckBox* chkNoExiste = nullptr;
    QLineEdit* txtFecha_Novedad = nullptr;
    QLineEdit* txtSituacionLaboral = nullptr;
    QLineEdit* txtHorasModulos = nullptr;
    QLineEdit* txtCarrera = nullptr;
    QLineEdit* txtAreaAsignatura = nullptr;
    QLineEdit* txtSituacionFrenteAlumnado = nullptr;
    QLineEdit* txtObservacionesSecciones = nullptr;
    QGroupBox* fmeBuscar = nullptr;
    QLineEdit* msk_documento = nullptr;
    QPushButton* cmdAceptarBusqueda = nullptr;
    QPushButton* cmdCancelarBusqueda = nullptr;
    QPushButton* BTN_agregar = nullptr;
    QPushButton* BTN_MODIFICAR = nullptr;
    QPushButton* BTN_Vincular_Seccion = nullptr;
    QPushButton* BTN_DAR_BAJA = nullptr;
    QPushButton* BTN_Buscar = nullptr;
    QPushButton* BTN_DDJJ = nullptr;
    QPushButton* BTN_CERRAR = nullptr;
    QPushButton* BTN_AYUDA = nullptr;
};
