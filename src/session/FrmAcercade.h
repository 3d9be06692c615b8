#pragma once

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>

class QTableWidget;

// The about box: the program's title, version and description, and the versions of the
// repair and upgrade tool installed on this computer with their dates.
class FrmAcercade : public QDialog {
    Q_OBJECT
public:
    explicit FrmAcercade(QWidget* parent = nullptr);

    QTableWidget* GrdZelmo = nullptr;
};

// The entries the upgrade tool leaves in the user's settings of application "Vantora",
// section "Zelmo": version and installation date, in the order the store keeps them.
QList<QPair<QString, QString>> leerInstalacionesZelmo();

// Shows the about box modally over `propietario`.
void mostrarAcercaDe(QWidget* propietario);
