#pragma once

#include <QDialog>
#include <QString>

class EstablecimientoPofa;
class QComboBox;
class QLabel;
class QPushButton;

// Records that an area or subject belongs to a career in a year of study of a branch; new
// careers and areas are added to the catalogue from here.
class F_CARRERAS_AREAS_ASIGNATURAS : public QDialog {
    Q_OBJECT
public:
    explicit F_CARRERAS_AREAS_ASIGNATURAS(QWidget* parent = nullptr);

    QString Rama;
    short Anio = 99;
    QString Carrera;
    QString AreaAsignatura;
    EstablecimientoPofa* EstabPofa = nullptr;

    // Each answers the code saved, "" when nothing was. A year that is not a number is 99.
    QString AltaCarrera(const QString& rama, const QString& anio, EstablecimientoPofa* pofa);
    QString AltaAreaAsignatura(const QString& rama, const QString& anio, const QString& carrera,
                               EstablecimientoPofa* pofa);

private:
    void preparar(const QString& rama, const QString& anio, EstablecimientoPofa* pofa);
    void cargar();
    void refrescarCarreras();
    void refrescarAreas();
    void nuevaCarrera();
    void nuevaArea();
    bool datosCorrectos();
    void guardar();
    bool sinCarrera() const;

    QLabel* lblEncabezado = nullptr;
    QComboBox* DBC_Carreras = nullptr;
    QComboBox* DBC_AreasAsignaturas = nullptr;
    QPushButton* cmdNuevaCarrera = nullptr;
    QPushButton* cmdNuevaArea = nullptr;
    QPushButton* cmdGuardar = nullptr;
    QPushButton* cmdCerrar = nullptr;
};
