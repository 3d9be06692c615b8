#pragma once

#include "data/ConsultaSql.h"

#include <QString>
#include <QVariant>

class QComboBox;
class QLineEdit;
class QListWidget;
class QWidget;

namespace ui {
class MaskedDateEdit;
}

// ---- Key filters: a character code in, the code to keep out (0 discards the key).
// Hooked to a box with ui::installKeyFilter(caja, filtrarNumeros).

int filtrarNumeros(int tecla);       // digits, Backspace, Tab, Enter
int filtrarFecha(int tecla);         // digits, "/", Backspace, Tab, Enter
int filtrarLetras(int tecla);        // letters, Spanish ones too, upper-cased ("ñ" to "Ñ"), space, Backspace, Enter
int filtrarAlfanumerico(int tecla);  // what filtrarLetras keeps, else what filtrarNumeros keeps

// Enter moves to the next control anywhere in the window.
void pasarConEnter(QWidget* formulario);

// ---- Dates typed as dd/mm/yyyy.

// A date value, an ISO text ("2008-05-10", with or without time) or a dd/mm/yyyy text
// written as "dd/mm/yyyy"; "" for an empty value; any other text unchanged.
QString formatearFecha(const QVariant& valor);
// No "_" left and at least 10 characters.
bool esFechaCompleta(const QVariant& texto);
// Complete, month 1 to 12, day from 1 to the last of that month; any year.
bool esFechaValida(const QString& texto);
// Days of the month; 30 for a month outside 1-12.
short retornarDiasMes(int mes, int anio);
// The box shows only its empty mask.
bool estaFechaVacia(const ui::MaskedDateEdit* caja);

// ---- Texts.

// Upper-cases the text in place and answers it.
QString convertirMayusculas(QString& texto);
QString convertirMayusculas(const QString& texto);
// Left-pads with "0" up to `largo`; a longer text stays as it is.
QString completarConCeros(const QString& texto, short largo);
// Removes every apostrophe, in place.
void quitarApostrofes(QString& texto);

// ---- Lists and combos: each entry carries a 32-bit item datum in Qt::UserRole.

// Clears the control and adds one entry per row of the SQL, in row order: the text of
// campoTexto with the value of campoId as its datum.
void cargarLista(QComboBox* control, const QString& campoTexto, const QString& campoId, const ConsultaSql& consulta);
void cargarLista(QListWidget* control, const QString& campoTexto, const QString& campoId, const ConsultaSql& consulta);

// The selected entry's datum; an invalid QVariant when nothing is selected.
QVariant retornarItemData(const QComboBox* control);
QVariant retornarItemData(const QListWidget* control);
// Index of the first entry with that datum, or -1; the selection stays as it was.
int buscarItemData(const QComboBox* control, qint32 valor);
int buscarItemData(const QListWidget* control, qint32 valor);
// Index of the first entry whose trimmed text is `texto` (case counts), or -1. Selects each
// entry in turn while it looks, so the control's selection handlers run for the entries
// visited, then selects again what was selected before.
int buscarEnLista(QComboBox* control, const QString& texto);
int buscarEnLista(QListWidget* control, const QString& texto);
void seleccionarTexto(int inicio, int largo, QLineEdit* control);

// ---- Paths and folders. Names are found without regard to case.

// The path with "/" at the end.
QString agregarBarra(const QString& ruta);
// A file of that path exists; the last part may be a pattern with "*" and "?".
bool existeArchivo(const QString& ruta);
// A file or folder of that path exists; the last part may be a pattern.
bool existeCarpeta(const QString& ruta);
// Creates the folder carpetaPadre + nombre unless something of that name is there already.
// Throws db::DbError (76 or 75) when it cannot.
void crearCarpeta(const QString& nombre, const QString& carpetaPadre);

// ---- Layout.

// Moves the control to x% of the form's width and y% of its height.
void ubicarControl(int x, int y, QWidget* control, QWidget* formulario);
// Paints the background of the form and of every control on it.
void pintarFormulario(QWidget* formulario, int rojo, int verde, int azul);
// Layouts already fit the window to the screen: nothing to scale.
void escalarFormulario(QWidget* formulario);
