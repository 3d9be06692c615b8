#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <functional>

class QButtonGroup;
class QPushButton;

// A listing window of options, the first chosen: "&Visualizar" runs the chosen option's
// listing, "&Cerrar" closes.
class OpcionesListado : public QDialog {
    Q_OBJECT
public:
    struct Opcion {
        QString texto;
        std::function<void()> listar;
    };

    void abrir();

protected:
    OpcionesListado(const char* nombre, const QString& titulo, const QString& marco, QList<Opcion> opciones,
                    QWidget* parent);

private:
    void visualizar();

    QList<Opcion> opciones_;
    QButtonGroup* grupo_ = nullptr;
    QPushButton* BTN_VISUALIZAR = nullptr;
    QPushButton* BTN_CERRAR = nullptr;
};

// The listings of a physical-education centre.
class F_Reportes_CEF : public OpcionesListado {
    Q_OBJECT
public:
    explicit F_Reportes_CEF(QWidget* parent = nullptr);
};

// The summaries of a special-education school.
class F_Reportes_Especial : public OpcionesListado {
    Q_OBJECT
public:
    explicit F_Reportes_Especial(QWidget* parent = nullptr);
};
