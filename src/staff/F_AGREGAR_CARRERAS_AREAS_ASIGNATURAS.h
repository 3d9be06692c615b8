#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// Adds a career or an area or subject to a branch's catalogue, with the code the user types.
class F_AGREGAR_CARRERAS_AREAS_ASIGNATURAS : public QDialog {
    Q_OBJECT
public:
    explicit F_AGREGAR_CARRERAS_AREAS_ASIGNATURAS(QWidget* parent = nullptr);

    // Each answers the code saved, "" when nothing was.
    QString NewCarrera(const QString& rama, short anio, const QString& encabezado);
    QString NewAsignatura(const QString& rama, short anio, const QString& encabezado);

private:
    QString abrir(bool carrera, const QString& rama, short anio, const QString& encabezado);
    void guardar();

    bool carrera_ = true;
    QString rama_;
    short anio_ = 0;
    QString resultado_;

    QLabel* lblEncabezado = nullptr;
    QLineEdit* txtCodCarrera = nullptr;
    QLineEdit* txtDescripcion = nullptr;
    QPushButton* cmdGuardar = nullptr;
    QPushButton* cmdCerrar = nullptr;
};
