#pragma once

#include "data/RegistrosPofa.h"
#include "staff/VinculosCargo.h"

#include <QDialog>
#include <QList>
#include <QString>

class EstablecimientoPofa;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace ui {
class DataGrid;
class MaskedDateEdit;
class SqlQueryModel;
}  // namespace ui

// Where one post of a teacher is exercised in the working year: sections of the school, each
// with its labour situation, hours, career and area, or one situation before the pupils. The
// links stay in the window until "Guardar" writes them, only the working year's being replaced.
class F_VINCULAR_CARGOS : public QDialog {
    Q_OBJECT
public:
    explicit F_VINCULAR_CARGOS(QWidget* parent = nullptr);
    ~F_VINCULAR_CARGOS() override;

    EstablecimientoPofa* EstabPofa = nullptr;
    qint32 Id_Docente = 0;
    qint32 Id_Cargo = 0;
    QString Rama;
    double HorasModulos = 0;

    void abrir(const QString& docente);
    // The check before saving; the out values are the school codes as saved.
    bool DatosSeleccionCorrectos(QString& pasoA, QString& provieneDe);
    void RefrescarCombos(const QString& cambio);

    // Esc and "Cerrar": a question first when there are unsaved changes.
    void reject() override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void cargar(const QString& docente);
    void activar();
    void agregarSeccion();
    void mostrarVinculo();
    void laboralElegida();
    void habilitarEstablecimientos(int posicion);
    void carreraElegida();
    void eliminarSecciones();
    void reconstruirLista();
    void nuevaCarrera();
    void nuevaArea();
    void guardar();
    bool hayCambios() const;
    VincularSecciones* vinculoActual();
    QString textoSeccion(qint32 idSeccion, QString& anio) const;
    bool otraSituacionGuardada(qint32& idOtros) const;

    QList<VincularSecciones> seleccion_;
    QList<VincularSecciones> cargados_;
    qint32 idOtros_ = 0;
    bool hayOtros_ = false;
    bool sinVinculosAlAbrir_ = false;
    bool agregando_ = false;
    QString fechaCargada_;
    int laboralCargada_ = -1;
    int frenteCargado_ = -1;
    QString observacionesCargadas_;

    QLineEdit* TX_NOM_ESC = nullptr;
    QLineEdit* TX_ANIO_LECTIVO = nullptr;
    QLabel* lblDocente = nullptr;
    ui::SqlQueryModel* Dt_SECCIONES = nullptr;
    ui::DataGrid* DBG_SECCIONES = nullptr;
    QListWidget* LB_SeccionesSeleccion = nullptr;
    QPushButton* cmdEliminar = nullptr;
    ui::MaskedDateEdit* MSKED_FECHA_NOVEDAD = nullptr;
    QComboBox* CBO_SituacionLaboral = nullptr;
    QComboBox* DBC_PasoA = nullptr;
    QComboBox* DBC_ProvieneDe = nullptr;
    QLineEdit* mskHoras = nullptr;
    QComboBox* DBC_Carrera = nullptr;
    QPushButton* cmdNuevaCarrera = nullptr;
    QComboBox* DBC_AreaAsignatura = nullptr;
    QPushButton* cmdNuevaArea = nullptr;
    QLineEdit* txtObservacionesSecciones = nullptr;
    QComboBox* CBO_SituacionFrenteAlumnado = nullptr;
    QPushButton* cmdGuardar = nullptr;
    QPushButton* cmdCerrar = nullptr;
    QPushButton* BTN_AYUDA = nullptr;
};
