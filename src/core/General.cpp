/*
 * Stateless helpers that forms share for typed keys, dates, text, lists, paths and colours. Key
 * filters take a character code and return the code to keep or 0, which lets one filter fall back
 * on another. Date checks run from completeness to month and then day. List loaders store each
 * row's id as the item datum, and the lookup functions read it back from there. Path checks and
 * folder creation resolve names on disk without regard to case, one part at a time.
 */
#include "core/General.h"

#include "data/Mdb.h"
#include "platform/db/DbError.h"
#include "platform/shell/Paths.h"
#include "platform/ui/KeyHooks.h"
#include "platform/ui/MaskedDateEdit.h"

#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <algorithm>

namespace {

constexpr int teclaRetroceso = 8;
constexpr int teclaTab = 9;
constexpr int teclaEnter = 13;

bool esDigito(int tecla)
{
    return tecla >= '0' && tecla <= '9';
}

// The number at the start of the text, as the user typed it: "2_" reads 2, "_5" reads 0.
int leerNumero(QStringView texto)
{
    // Stops at the first character that is neither a leading space nor a digit, so a half-filled
    // mask still gives a number; no digits gives 0, which esFechaValida rejects as a day or month.
    int i = 0;
    while (i < texto.size() && texto[i] == u' ')
        ++i;
    int numero = 0;
    for (; i < texto.size() && esDigito(texto[i].unicode()); ++i)
        numero = numero * 10 + (texto[i].unicode() - '0');
    return numero;
}

// The path as it lies on disk, each part matched without regard to case; empty when some
// part is missing.
QString rutaEnDisco(const QString& ruta)
{
    if (ruta.isEmpty())
        return QString();
    // An exact match needs no search. Otherwise the walk starts at "/" or at the current folder
    // and replaces each part with the name found on disk, ending at the first part that is
    // missing.
    if (QFileInfo::exists(ruta))
        return ruta;
    QString actual = ruta.startsWith(u'/') ? QStringLiteral("/") : QStringLiteral(".");
    for (const QString& parte : ruta.split(u'/', Qt::SkipEmptyParts)) {
        actual = shell::resolveCaseInsensitive(actual, parte);
        if (!QFileInfo::exists(actual))
            return QString();
    }
    // A trailing "/" asks for a folder.
    if (ruta.endsWith(u'/') && !QFileInfo(actual).isDir())
        return QString();
    return actual;
}

bool existeEntrada(const QString& ruta, bool soloArchivos)
{
    if (ruta.isEmpty())
        return false;
    const int corte = ruta.lastIndexOf(u'/');
    const QString nombre = ruta.mid(corte + 1);
    if (nombre.contains(u'*') || nombre.contains(u'?')) {
        const QString carpeta = corte < 0 ? QStringLiteral(".") : corte == 0 ? QStringLiteral("/") : ruta.left(corte);
        const QString carpetaEnDisco = rutaEnDisco(carpeta);
        if (carpetaEnDisco.isEmpty())
            return false;
        // "." and ".." are left out because they match "*" in every folder and would make an empty
        // one seem to have entries. Hidden entries count too.
        const QDir::Filters filtros = (soloArchivos ? QDir::Files : QDir::AllEntries | QDir::NoDotAndDotDot)
                                      | QDir::Hidden | QDir::System;
        // "*.*" means every name, with or without an extension. Name filters ignore case.
        const QString patron = nombre == u"*.*" ? QStringLiteral("*") : nombre;
        return !QDir(carpetaEnDisco).entryList({patron}, filtros).isEmpty();
    }
    const QString enDisco = rutaEnDisco(ruta);
    if (enDisco.isEmpty())
        return false;
    return !soloArchivos || QFileInfo(enDisco).isFile();
}

}  // namespace

// ---- Key filters

int filtrarNumeros(int tecla)
{
    if (esDigito(tecla) || tecla == teclaRetroceso || tecla == teclaTab || tecla == teclaEnter)
        return tecla;
    return 0;
}

int filtrarFecha(int tecla)
{
    return tecla == '/' ? tecla : filtrarNumeros(tecla);
}

// Returning 0 discards the key. Tab is not kept here, unlike in filtrarNumeros.
int filtrarLetras(int tecla)
{
    // The letters of Spanish names, typed in either case; in Latin-1 each small letter is its
    // capital plus 32 ("ñ" 241, "Ñ" 209).
    static const QString minusculasEspanolas = QStringLiteral("ñáéíóúü");
    // The bound of 0x10000 comes first because QChar holds a single 16-bit unit; a larger code
    // must not reach the conversion.
    if ((tecla >= 'a' && tecla <= 'z') || (tecla < 0x10000 && minusculasEspanolas.contains(QChar(tecla))))
        return tecla - 32;
    static const QString mayusculasEspanolas = QStringLiteral("ÑÁÉÍÓÚÜ");
    if ((tecla >= 'A' && tecla <= 'Z') || (tecla < 0x10000 && mayusculasEspanolas.contains(QChar(tecla))) || tecla == ' ' ||
        tecla == teclaRetroceso || tecla == teclaEnter)
        return tecla;
    return 0;
}

int filtrarAlfanumerico(int tecla)
{
    // 0 from the letter filter means "not a letter key", so digits and Tab get their chance in the
    // number filter.
    const int letra = filtrarLetras(tecla);
    return letra != 0 ? letra : filtrarNumeros(tecla);
}

void pasarConEnter(QWidget* formulario)
{
    ui::installEnterAsTab(formulario);
}

// ---- Dates

QString formatearFecha(const QVariant& valor)
{
    static const QString formato = QStringLiteral("dd/MM/yyyy");
    if (!valor.isValid() || valor.isNull())
        return QString();
    if (valor.typeId() == QMetaType::QDate)
        return valor.toDate().toString(formato);
    if (valor.typeId() == QMetaType::QDateTime)
        return valor.toDateTime().date().toString(formato);

    const QString texto = valor.toString().trimmed();
    if (texto.isEmpty())
        return QString();
    // The first ten characters hold an ISO date, so "2008-05-10 13:45" loses its time here.
    // Failing that, the text up to the first space is read day first: "5/3/2008" becomes
    // "05/03/2008".
    QDate fecha = QDate::fromString(texto.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!fecha.isValid())
        fecha = QDate::fromString(texto.section(u' ', 0, 0), QStringLiteral("d/M/yyyy"));
    // Text that is no date goes back untrimmed, exactly as it came.
    return fecha.isValid() ? fecha.toString(formato) : valor.toString();
}

bool esFechaCompleta(const QVariant& texto)
{
    if (!texto.isValid() || texto.isNull())
        return false;
    const QString s = texto.toString();
    return !s.contains(u'_') && s.size() >= 10;
}

bool esFechaValida(const QString& texto)
{
    if (!esFechaCompleta(texto))
        return false;
    // Parts are read at the fixed positions of dd/mm/yyyy: 0, 3 and 6. "29/02/1900" gives 29, 2
    // and 1900, and fails because that February has 28 days.
    const int dia = leerNumero(QStringView(texto).mid(0, 2));
    const int mes = leerNumero(QStringView(texto).mid(3, 2));
    const int anio = leerNumero(QStringView(texto).mid(6, 4));
    // The month is tested before the day because retornarDiasMes answers 30 even for month 13.
    return mes >= 1 && mes <= 12 && dia >= 1 && dia <= retornarDiasMes(mes, anio);
}

short retornarDiasMes(int mes, int anio)
{
    switch (mes) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
        return 31;
    case 2: {
        // Gregorian rule: century years are leap years only when divisible by 400.
        const bool bisiesto = (anio % 4 == 0 && anio % 100 != 0) || anio % 400 == 0;
        return bisiesto ? 29 : 28;
    }
    default:
        return 30;
    }
}

bool estaFechaVacia(const ui::MaskedDateEdit* caja)
{
    // What an empty box returns depends on promptInclude: the bare mask when prompts are included,
    // an empty string when they are not.
    return caja->maskedText() == (caja->promptInclude() ? QStringLiteral("__/__/____") : QString());
}

// ---- Texts

QString convertirMayusculas(QString& texto)
{
    // Overload choice decides whether the caller's text changes: a modifiable variable comes here,
    // while a const text or a temporary goes to the other overload and stays intact.
    texto = texto.toUpper();
    return texto;
}

QString convertirMayusculas(const QString& texto)
{
    return texto.toUpper();
}

QString completarConCeros(const QString& texto, short largo)
{
    return texto.rightJustified(largo, u'0');
}

void quitarApostrofes(QString& texto)
{
    texto.remove(u'\'');
}

// ---- Lists and combos

void cargarLista(QComboBox* control, const QString& campoTexto, const QString& campoId, const ConsultaSql& consulta)
{
    control->clear();
    db::Recordset filas = baseDatos().openRecordset(consulta.sql, consulta.params);
    for (; !filas.eof(); filas.moveNext())
        control->addItem(db::toText(filas.value(campoTexto)), filas.value(campoId).toInt());
    // QComboBox selects the first item added to an empty list by itself, so the selection is
    // undone after loading.
    control->setCurrentIndex(-1);  // a freshly loaded list has nothing chosen
}

void cargarLista(QListWidget* control, const QString& campoTexto, const QString& campoId, const ConsultaSql& consulta)
{
    control->clear();
    db::Recordset filas = baseDatos().openRecordset(consulta.sql, consulta.params);
    for (; !filas.eof(); filas.moveNext()) {
        // Passing the list as parent appends the item and gives the list ownership, so clear()
        // deletes it.
        auto* item = new QListWidgetItem(db::toText(filas.value(campoTexto)), control);
        item->setData(Qt::UserRole, filas.value(campoId).toInt());
    }
}

QVariant retornarItemData(const QComboBox* control)
{
    const int indice = control->currentIndex();
    // The invalid QVariant keeps "nothing selected" distinct from an entry whose datum is 0.
    if (indice < 0)
        return QVariant();
    return control->itemData(indice).toInt();
}

QVariant retornarItemData(const QListWidget* control)
{
    const int fila = control->currentRow();
    if (fila < 0)
        return QVariant();
    return control->item(fila)->data(Qt::UserRole).toInt();
}

int buscarItemData(const QComboBox* control, qint32 valor)
{
    for (int i = 0; i < control->count(); ++i) {
        if (control->itemData(i).toInt() == valor)
            return i;
    }
    return -1;
}

int buscarItemData(const QListWidget* control, qint32 valor)
{
    for (int i = 0; i < control->count(); ++i) {
        if (control->item(i)->data(Qt::UserRole).toInt() == valor)
            return i;
    }
    return -1;
}

int buscarEnLista(QComboBox* control, const QString& texto)
{
    // The old selection comes back even after a hit, so the caller must select the returned index
    // itself. With 2 selected and the match at 4, entries 0 to 4 are visited and 2 is selected
    // again.
    const int antes = control->currentIndex();
    int hallado = -1;
    for (int i = 0; i < control->count(); ++i) {
        control->setCurrentIndex(i);
        if (control->itemText(i).trimmed() == texto) {
            hallado = i;
            break;
        }
    }
    control->setCurrentIndex(antes);
    return hallado;
}

int buscarEnLista(QListWidget* control, const QString& texto)
{
    const int antes = control->currentRow();
    int hallado = -1;
    for (int i = 0; i < control->count(); ++i) {
        control->setCurrentRow(i);
        if (control->item(i)->text().trimmed() == texto) {
            hallado = i;
            break;
        }
    }
    control->setCurrentRow(antes);
    // Qt tracks the current row and the selected rows separately, so with no earlier row the
    // selection left by the search is cleared as well.
    if (antes < 0)
        control->clearSelection();
    return hallado;
}

void seleccionarTexto(int inicio, int largo, QLineEdit* control)
{
    control->setSelection(inicio, largo);
}

// ---- Paths and folders

QString agregarBarra(const QString& ruta)
{
    // An empty path becomes "/", the root.
    return ruta.endsWith(u'/') ? ruta : ruta + u'/';
}

bool existeArchivo(const QString& ruta)
{
    return existeEntrada(ruta, true);
}

bool existeCarpeta(const QString& ruta)
{
    return existeEntrada(ruta, false);
}

void crearCarpeta(const QString& nombre, const QString& carpetaPadre)
{
    // The two texts are joined as they are, so carpetaPadre must already end in "/", as
    // agregarBarra leaves it.
    QString ruta = carpetaPadre + nombre;
    if (existeCarpeta(ruta))
        return;
    // Trailing slashes go so that the last part is the new folder's name: "/datos/Copias/" splits
    // into "/datos" and "Copias". The size test keeps a lone "/".
    while (ruta.size() > 1 && ruta.endsWith(u'/'))
        ruta.chop(1);
    const int corte = ruta.lastIndexOf(u'/');
    const QString padre = corte < 0 ? QStringLiteral(".") : corte == 0 ? QStringLiteral("/") : ruta.left(corte);
    const QString padreEnDisco = rutaEnDisco(padre);
    // mkdir creates one level only, so the parent must exist; error 76 reports a missing parent
    // and 75 a failed creation.
    if (padreEnDisco.isEmpty() || !QFileInfo(padreEnDisco).isDir())
        throw db::DbError(76, QStringLiteral("No se encontró la ruta de acceso"));
    if (!QDir(padreEnDisco).mkdir(ruta.mid(corte + 1)))
        throw db::DbError(75, QStringLiteral("Error de acceso a la ruta o el archivo"));
}

// ---- Layout

void ubicarControl(int x, int y, QWidget* control, QWidget* formulario)
{
    // A control under a layout is placed again by it on the next resize.
    control->move(formulario->width() * x / 100, formulario->height() * y / 100);
}

void pintarFormulario(QWidget* formulario, int rojo, int verde, int azul)
{
    // QColor turns invalid when a component is out of range, so 300 is brought down to 255.
    const QColor color(std::clamp(rojo, 0, 255), std::clamp(verde, 0, 255), std::clamp(azul, 0, 255));
    auto pintar = [&color](QWidget* w) {
        QPalette paleta = w->palette();
        paleta.setColor(QPalette::Window, color);
        paleta.setColor(QPalette::Base, color);
        w->setPalette(paleta);
    };
    formulario->setAutoFillBackground(true);
    pintar(formulario);
    // The search covers nested controls too, but only those that exist at the time of the call.
    for (QWidget* control : formulario->findChildren<QWidget*>())
        pintar(control);
}

void escalarFormulario(QWidget*)
{
    // Qt layouts size every window to its contents and the screen; there is nothing to scale.
}
