#pragma once

#include "data/ConsultaSql.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <initializer_list>

class QComboBox;
class QGroupBox;
class QPushButton;
class QWidget;

namespace ui {
class DataGrid;
class SqlQueryModel;
}  // namespace ui

// What the add-or-modify section forms of the branches share: their bound lists, their group
// grid and their field checks.

// A list wide enough for the longest code-table description.
QComboBox* crearLista(const char* nombre, QWidget* padre);
// Binds the list to a lookup of the current establishment: shows `campoLista`, carries `campoValor`.
void enlazar(QComboBox* lista, const ConsultaSql& consulta, const char* campoLista, const char* campoValor);
// The chosen code as text ("" with none) and as a number (-1 with none).
QString codigoElegido(const QComboBox* lista);
qint32 numeroElegido(const QComboBox* lista);
// Chooses the entry of the code; a code the list lacks leaves it with none.
void elegirCodigo(QComboBox* lista, const QVariant& codigo);

void mostrar(std::initializer_list<QWidget*> controles, bool visible);
void habilitar(std::initializer_list<QWidget*> controles, bool habilitado);

// The branch's word for one section: "Sección", "la Sección", "La Sección".
QString palabra(bool articulo = false, bool mayuscula = false);

// The type list of a loaded section, of its section's level: single types ("I...") for a stored
// single type, group types ("M...") for a stored group type, and for any other code the group
// types when the section is in a group (else single), with the first one chosen.
void cargarTipoGuardado(QComboBox* lista, const QString& guardado, qint32 idMultiple, qint32 nivel);

// Runs a modification, then shows what is stored, accepted or refused; a failure goes on to the
// caller and leaves the form as typed.
void guardarYRecargar(const std::function<void()>& guardar, const std::function<void()>& recargar);

// A failed field check: the error box, the focus on the field when it can take it; false.
bool fallarCampo(QWidget* campo, const QString& mensaje);

// The group's grid (bound to `modelo`) beside the frame of its buttons, both hidden at start.
struct PanelGrupo {
    QWidget* panel;
    ui::DataGrid* grilla;
    QGroupBox* marco;
};
PanelGrupo crearPanelGrupo(QWidget* padre, ui::SqlQueryModel* modelo, const char* nombreGrilla, const QString& titulo);
// The frame's buttons in a column: those of new mode, then those of modify mode, hidden, all
// but the first of them disabled.
void agregarBotonesGrupo(QGroupBox* marco, std::initializer_list<QPushButton*> nuevos,
                         std::initializer_list<QPushButton*> modificar);
// The row of the form's buttons: the actions on the left, "&Cerrar" and help on the right.
QWidget* crearBotonera(QWidget* padre, std::initializer_list<QPushButton*> acciones, QPushButton* cerrar,
                       QPushButton* ayuda);

// A column of a group grid: caption, field and least width in twips.
struct ColumnaGrupo {
    const char* titulo;
    const char* campo;
    int ancho;
};
// Fills the grid with the group's rows and makes the first one current (signalled once, as a
// user's move); an invalid group (0 or less) empties it.
void llenarGrillaGrupo(ui::SqlQueryModel& modelo, ui::DataGrid& grilla, const ConsultaSql& consulta,
                       const QList<ColumnaGrupo>& columnas);
void vaciarGrillaGrupo(ui::SqlQueryModel& modelo);
// Makes the row of the section current, when the grid lists it.
void irASeccion(ui::DataGrid& grilla, qint32 idSeccion);
