/*
 * Builds and handles the boxes for grades, observation and absences, and moves their contents to
 * and from the work table behind a grid. When the grid changes row, cambiarFila first writes the
 * boxes onto the row being left, reloads the model and then shows the new row. The caller owns the
 * current row number and the loading flag, and must pass the same variables each time, since the
 * flag stops the reload from being taken for another row change. Quantities are read and shown in
 * Argentine format, with a decimal comma.
 */
#include "students/CajasCalificaciones.h"

#include "core/AccionesVentana.h"
#include "core/Controles.h"
#include "core/General.h"
#include "core/LimiteColumna.h"
#include "core/ModuleMensajes.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/KeyHooks.h"
#include "platform/ui/SqlModels.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>

namespace {

// Object name and label of a grade box; the letter after "&" is the keyboard shortcut that moves
// the focus to it.
struct CajaNota {
    const char* nombre;
    const char* titulo;
};
// In the order of kMomentosCalificacion.
const CajaNota kCajasNotas[] = {{"tx_1Calif", "&1° Inf. Calif."},       {"tx_2Calif", "&2° Inf. Calif."},
                                {"tx_3Calif", "&3° Inf. Calif."},       {"tx_comp1", "Compensat. &Diciembre"},
                                {"tx_comp2", "Compensat. &Febr. Mar."}, {"tx_comp3", "Compensat. &Septiembre"},
                                {"tx_final", "Inf. Fi&nal"}};
const char* const kCajasInasistencias[] = {"tx_1Inas", "tx_2Inas", "tx_3Inas"};
// The largest absence count the boxes take.
constexpr double kMaximoInasistencias = 999;

// Puts the label in the given row and the box in the row below it, so each call uses two rows of
// one column. The buddy link is what makes the label's shortcut reach the box.
QLineEdit* cajaConTitulo(const char* nombre, const QString& titulo, int largo, QGridLayout& capa, int fila,
                         int columna, QWidget* padre)
{
    QLineEdit* caja = crearTexto(nombre, largo, padre);
    auto* etiqueta = new QLabel(titulo, padre);
    etiqueta->setBuddy(caja);
    capa.addWidget(etiqueta, fila, columna);
    capa.addWidget(caja, fila + 1, columna);
    return caja;
}

}  // namespace

void CajasCalificaciones::construir(QWidget* padre)
{
    marcoNotas = new QGroupBox(padre);
    marcoNotas->setObjectName(QStringLiteral("FRAME_NOTAS"));
    auto* capaNotas = new QGridLayout(marcoNotas);
    // The index is both the grid column and the position in kCajasNotas, which must keep the order
    // of kMomentosCalificacion because the grades are read and written by that index.
    for (std::size_t i = 0; i < notas.size(); ++i) {
        notas[i] = cajaConTitulo(kCajasNotas[i].nombre, QString::fromUtf8(kCajasNotas[i].titulo), 10, *capaNotas,
                                 0, int(i), marcoNotas);
        limitarAColumna(notas[i], "CALIFICACIONES", "NOTA");
    }
    tx_observacion = new QPlainTextEdit(marcoNotas);
    limitarAColumna(tx_observacion, "CALIFICACIONES", "OBSERVACION");
    tx_observacion->setObjectName(QStringLiteral("tx_observacion"));
    // Without this, Tab would insert a tab character into the observation instead of moving to the
    // next box.
    tx_observacion->setTabChangesFocus(true);
    tx_observacion->setFixedHeight(48);
    auto* etiqueta = new QLabel(QStringLiteral("&OBSERVACION"), marcoNotas);
    etiqueta->setBuddy(tx_observacion);
    capaNotas->addWidget(etiqueta, 2, 0);
    // Rows 0 and 1 hold the grade labels and boxes, row 2 this label, and row 3 the observation
    // across all the grade columns.
    capaNotas->addWidget(tx_observacion, 3, 0, 1, int(notas.size()));

    marcoInasistencias = new QGroupBox(QStringLiteral("INASISTENCIAS"), padre);
    marcoInasistencias->setObjectName(QStringLiteral("FRAME_INASISTENCIAS"));
    auto* capaInas = new QGridLayout(marcoInasistencias);
    for (int i = 0; i < 3; ++i) {
        inasistencias[i] = cajaConTitulo(kCajasInasistencias[i], QStringLiteral("%1° Inf.").arg(i + 1), 6, *capaInas,
                                         0, i, marcoInasistencias);
        filtrarCantidad(inasistencias[i], true);
    }
}

void CajasCalificaciones::mostrarFila(const ui::SqlQueryModel& modelo, int fila, bool conInasistencias)
{
    // A row of -1, as when nothing is selected, fails this test and the boxes are emptied.
    const bool hay = fila >= 0 && fila < modelo.rowCount();
    for (std::size_t i = 0; i < notas.size(); ++i)
        notas[i]->setText(hay ? modelo.value(fila, QLatin1String(kMomentosCalificacion[i].columna)).toString()
                              : QString());
    tx_observacion->setPlainText(hay ? modelo.value(fila, QStringLiteral("OBSERVACION")).toString() : QString());
    // Without absences, those boxes keep what they had; they are not emptied.
    if (!conInasistencias)
        return;
    for (int i = 0; i < 3; ++i)
        inasistencias[i]->setText(
            hay ? textoCantidad(modelo.value(fila, QLatin1String(kColumnasInasistencias[i])).toDouble()) : QString());
}

NotasMomentos CajasCalificaciones::leerNotas() const
{
    NotasMomentos valores;
    for (std::size_t i = 0; i < notas.size(); ++i)
        valores[i] = notas[i]->text();
    return valores;
}

QString CajasCalificaciones::observacion() const
{
    return tx_observacion->toPlainText();
}

std::optional<Inasistencias> CajasCalificaciones::leerInasistencias() const
{
    Inasistencias valores{};
    for (int i = 0; i < 3; ++i) {
        const auto valor = leerCantidad(inasistencias[i], QStringLiteral("inasistencias del %1° informe").arg(i + 1),
                                        kMaximoInasistencias, true);
        // Stops at the first bad box, so the user sees one error at a time and the caller gets no
        // partial result.
        if (!valor)
            return std::nullopt;
        valores[i] = *valor;
    }
    return valores;
}

void CajasCalificaciones::volcarEnTablaTrabajo(const char* columnaClave, const QVariant& clave,
                                               bool conInasistencias) const
{
    // Passing an empty set of absences leaves their columns out of the UPDATE, so the stored
    // values stay as they are.
    escribirFilaTrabajo(columnaClave, clave, leerNotas(), observacion(),
                        conInasistencias ? inasistenciasTecleadas() : InasistenciasTecleadas{});
}

// Silent counterpart of leerInasistencias: a box with "2,5" gives 2.5 and an empty one gives 0,
// while "1000" or text that is not a number leaves its place without a value and no message is
// shown.
InasistenciasTecleadas CajasCalificaciones::inasistenciasTecleadas() const
{
    InasistenciasTecleadas valores;
    for (int i = 0; i < 3; ++i) {
        const QString texto = inasistencias[i]->text().trimmed();
        bool ok = texto.isEmpty();
        const double valor = ok ? 0.0 : QLocale(QLocale::Spanish, QLocale::Argentina).toDouble(texto, &ok);
        if (ok && valor >= 0 && valor <= kMaximoInasistencias)
            valores[i] = valor;
    }
    return valores;
}

void CajasCalificaciones::volcarInasistencias(const char* columnaClave, const QVariant& clave) const
{
    escribirInasistenciasTrabajo(columnaClave, clave, inasistenciasTecleadas());
}

// Changes the boxes alone; the work table gets these values when the row is next written.
void CajasCalificaciones::limpiar()
{
    for (QLineEdit* caja : notas)
        caja->clear();
    tx_observacion->clear();
    for (QLineEdit* caja : inasistencias)
        caja->setText(QStringLiteral("0"));
}

void CajasCalificaciones::bloquear()
{
    for (QLineEdit* caja : notas)
        bloquearCaja(caja);
    bloquearCaja(tx_observacion);
    for (QLineEdit* caja : inasistencias)
        bloquearCaja(caja);
}

QList<QWidget*> CajasCalificaciones::ordenTab() const
{
    QList<QWidget*> orden(notas.begin(), notas.end());
    orden << tx_observacion;
    orden.append(QList<QWidget*>(inasistencias.begin(), inasistencias.end()));
    return orden;
}

// The flag is captured by value because the filter goes on running after this function returns.
// Keys other than an accepted comma are left to filtrarNumeros.
void filtrarCantidad(QLineEdit* caja, bool conComa)
{
    ui::installKeyFilter(caja, [conComa](int tecla) { return conComa && tecla == ',' ? tecla : filtrarNumeros(tecla); });
}

std::optional<double> leerCantidad(const QLineEdit* caja, const QString& campo, double maximo, bool conComa)
{
    const QString texto = caja->text().trimmed();
    if (texto.isEmpty())
        return 0.0;
    bool ok = false;
    const double valor = QLocale(QLocale::Spanish, QLocale::Argentina).toDouble(texto, &ok);
    const bool entero = !texto.contains(QLatin1Char(','));
    // With conComa false, "2,5" is rejected even though it converts to 2.5, because the comma
    // marks it as not whole.
    if (!ok || valor < 0 || valor > maximo || (!conComa && !entero)) {
        mostrarError(QStringLiteral("El valor de %1 debe ser un número %2entre 0 y %3.")
                         .arg(campo, conComa ? QString() : QStringLiteral("entero "), textoCantidad(maximo)));
        return std::nullopt;
    }
    return valor;
}

QString textoCantidad(double valor)
{
    // The locale writes 1234.5 as "1.234,5"; removing the thousands dots gives "1234,5".
    return QLocale(QLocale::Spanish, QLocale::Argentina).toString(valor, 'g', 15).remove(QLatin1Char('.'));
}

bool confirmarBorrarDatos()
{
    return mostrarPregunta(QStringLiteral("Esta acción borrará los datos ingresados.  ¿Está seguro de borrarlos?")) ==
           respuestaSi;
}

void CajasCalificaciones::volcarFila(ui::DataGrid& grilla, ui::SqlQueryModel& modelo, int fila,
                                     const char* columnaClave, bool conInasistencias, bool& cargando) const
{
    ejecutarAccion([&] {
        // The key is taken from the row being left, not from the grid's current row, and before
        // the refresh replaces the model's contents.
        volcarEnTablaTrabajo(columnaClave, modelo.value(fila, QString::fromLatin1(columnaClave)), conInasistencias);
        cargando = true;
        // The grid may already be on the new row. Its position is saved before the reload and set
        // again once all rows have been fetched.
        const int actual = grilla.currentRow();
        modelo.refresh();
        modelo.fetchAll();
        grilla.setCurrentRow(actual);
        cargando = false;
    });
}

void CajasCalificaciones::cambiarFila(ui::DataGrid& grilla, ui::SqlQueryModel& modelo, const char* columnaClave,
                                      bool conInasistencias, int& filaActual, bool& cargando)
{
    // Row changes caused by the reload in volcarFila end here; otherwise they would write the
    // boxes onto another row.
    if (cargando)
        return;
    const int fila = grilla.currentRow();
    if (fila == filaActual)
        return;
    // A negative filaActual means that no row was being shown, so there is nothing to write. Going
    // from row 2 to row 5 writes row 2, then sets filaActual to 5 and shows it.
    if (filaActual >= 0)
        volcarFila(grilla, modelo, filaActual, columnaClave, conInasistencias, cargando);
    filaActual = fila;
    mostrarFila(modelo, fila, true);
}
