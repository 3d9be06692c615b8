#pragma once

#include <QString>

class QHBoxLayout;
class QPushButton;
class QWidget;

// The foot of a listing window: "&Visualizar", "&Cerrar" (closes the window) and the help
// button of the page, at the right.
struct PieListado {
    QHBoxLayout* capa;
    QPushButton* visualizar;
    QPushButton* cerrar;
    QPushButton* ayuda;
};
PieListado crearPieListado(const QString& paginaAyuda, QWidget* ventana);
