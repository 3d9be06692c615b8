#pragma once

#include <QDialog>
#include <QList>

class QListWidget;
class QPushButton;

// The sections of a hand-over, picked one by one from the year's sections. Aceptar and Cerrar
// only hide it: its lists last while its owner keeps it.
class F_EXPORTAR_3Ciclo : public QDialog {
    Q_OBJECT
public:
    explicit F_EXPORTAR_3Ciclo(QWidget* parent = nullptr);

    // Shows the window modally for the year; b3Ciclo: the picker offers third-cycle sections only.
    void abrir(short anioL, bool b3Ciclo);
    // The ids of the sections chosen, in the order of the list.
    const QList<qint32>& lstId() const { return ids_; }

    QListWidget* lstSecciones = nullptr;
    QPushButton* btnBuscar = nullptr;
    QPushButton* btnEliminar = nullptr;
    QPushButton* btnLimpiar = nullptr;
    QPushButton* BtnAceptar = nullptr;
    QPushButton* BtnCancelar = nullptr;
    QPushButton* BTN_AYUDA = nullptr;

private:
    void buscar();
    void eliminar();
    void limpiar();

    short anio_ = 0;
    bool tercerCiclo_ = false;
    QList<qint32> ids_;
};
