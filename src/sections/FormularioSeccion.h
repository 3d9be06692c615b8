#pragma once

#include "data/ConsultaSql.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <initializer_list>

class QComboBox;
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

// A failed field check: the error box, the focus on the field when it can take it; false.
bool fallarCampo(QWidget* campo, const QString& mensaje);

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
