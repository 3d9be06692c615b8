/*
 * Fills combo lists from queries, reads and sets the chosen codes, reports failed fields and runs
 * the group grid for the forms that add or modify sections. A list is created empty, bound to a
 * query and then read or set through its bound value, so the binding has to come before any choice
 * by code. The grid functions build a hidden panel, fill it from a query and move the current row.
 * Nothing is remembered between calls; the functions work on the widgets and models they are
 * given.
 */
#include "sections/FormularioSeccion.h"

#include "core/GrillaDatos.h"
#include "core/ModuleMensajes.h"
#include "data/Mdb.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/db/Value.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/SqlModels.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QVBoxLayout>

QComboBox* crearLista(const char* nombre, QWidget* padre)
{
    auto* combo = new QComboBox(padre);
    combo->setObjectName(QString::fromLatin1(nombre));
    combo->setMinimumContentsLength(22);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return combo;
}

void enlazar(QComboBox* lista, const ConsultaSql& consulta, const char* campoLista, const char* campoValor)
{
    ui::bindComboBox(lista, baseDatos(), consulta.sql, consulta.params, QString::fromLatin1(campoLista),
                     QString::fromLatin1(campoValor));
}

QString codigoElegido(const QComboBox* lista)
{
    return db::toText(ui::comboBoundValue(lista));
}

qint32 numeroElegido(const QComboBox* lista)
{
    const QVariant valor = ui::comboBoundValue(lista);
    // Keeps "nothing chosen" (-1) apart from a real code 0. Text that is not a number also gives
    // 0, through toInt.
    return valor.isValid() && !valor.isNull() ? valor.toInt() : -1;
}

void elegirCodigo(QComboBox* lista, const QVariant& codigo)
{
    // The null test comes first, so a null code is never searched for. In both failing cases the
    // former choice is dropped, so that it cannot pass for the stored one.
    if (codigo.isNull() || !ui::setComboBoundValue(lista, codigo))
        lista->setCurrentIndex(-1);
}

void mostrar(std::initializer_list<QWidget*> controles, bool visible)
{
    for (QWidget* c : controles)
        c->setVisible(visible);
}

void habilitar(std::initializer_list<QWidget*> controles, bool habilitado)
{
    for (QWidget* c : controles)
        c->setEnabled(habilitado);
}

QString palabra(bool articulo, bool mayuscula)
{
    return establecimientoActual().palabraSeccion(false, articulo, mayuscula);
}

void cargarTipoGuardado(QComboBox* lista, const QString& guardado, qint32 idMultiple, qint32 nivel)
{
    const QString tipo = guardado.toUpper();
    // The first letter decides, in either case, and idMultiple counts only when that letter is
    // neither M nor I. So "m2" binds the group types, "I1" the single ones even with idMultiple 7,
    // and "X" the group types with idMultiple 7 but the single ones with 0.
    const bool grupo = tipo.startsWith('M') || (!tipo.startsWith('I') && idMultiple != 0);
    enlazar(lista, establecimientoActual().tipoSeccion(grupo ? 2 : 1, nivel), "DESCTIPSEC", "CT_TIPO_SE");
    // A code with a known letter that the list lacks leaves nothing chosen; it does not fall back
    // to the first entry.
    if (tipo.startsWith('I') || tipo.startsWith('M'))
        elegirCodigo(lista, guardado);
    else
        lista->setCurrentIndex(lista->count() > 0 ? 0 : -1);
}

void guardarYRecargar(const std::function<void()>& guardar, const std::function<void()>& recargar)
{
    // A failed write goes on to the caller with the form as typed, to be saved again.
    guardar();
    // An exception from guardar skips this line, which is what keeps the typed values on screen.
    recargar();
}

bool fallarCampo(QWidget* campo, const QString& mensaje)
{
    mostrarError(mensaje);
    // isVisible is also false while a parent is hidden, so a field in a hidden row gets the
    // message but not the focus.
    if (campo->isEnabled() && campo->isVisible())
        campo->setFocus();
    return false;
}

PanelGrupo crearPanelGrupo(QWidget* padre, ui::SqlQueryModel* modelo, const char* nombreGrilla, const QString& titulo)
{
    auto* panel = new QWidget(padre);
    auto* capa = new QHBoxLayout(panel);
    capa->setContentsMargins(0, 0, 0, 0);
    auto* grilla = new ui::DataGrid(panel);
    grilla->setObjectName(QString::fromLatin1(nombreGrilla));
    grilla->setModel(modelo);
    auto* marco = new QGroupBox(titulo, panel);
    marco->setObjectName(QStringLiteral("FRAME_MULTIPLE"));
    capa->addWidget(grilla, 1);
    capa->addWidget(marco);
    mostrar({grilla, marco}, false);
    return {panel, grilla, marco};
}

void agregarBotonesGrupo(QGroupBox* marco, std::initializer_list<QPushButton*> nuevos,
                         std::initializer_list<QPushButton*> modificar)
{
    auto* capa = new QVBoxLayout(marco);
    for (QPushButton* b : nuevos)
        capa->addWidget(b);
    bool primero = true;
    for (QPushButton* b : modificar) {
        capa->addWidget(b);
        b->setVisible(false);
        b->setEnabled(primero);
        primero = false;
    }
    capa->addStretch();
}

QWidget* crearBotonera(QWidget* padre, std::initializer_list<QPushButton*> acciones, QPushButton* cerrar,
                       QPushButton* ayuda)
{
    auto* panel = new QWidget(padre);
    auto* capa = new QHBoxLayout(panel);
    capa->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* b : acciones)
        capa->addWidget(b);
    capa->addStretch();
    capa->addWidget(cerrar);
    capa->addWidget(ayuda);
    return panel;
}

void llenarGrillaGrupo(ui::SqlQueryModel& modelo, ui::DataGrid& grilla, const ConsultaSql& consulta,
                       const QList<ColumnaGrupo>& columnas)
{
    {
        // Refilling would signal row changes while the columns are not yet laid out. The inner
        // block ends the silence before the last setCurrentRow, which has to be heard.
        const QSignalBlocker silencio(grilla.selectionModel());
        modelo.setQuery(consulta.sql, consulta.params);
        QList<ColumnaGrilla> formato;
        for (const ColumnaGrupo& c : columnas) {
            ColumnaGrilla columna;
            // Captions may carry accents and are read as UTF-8; field names are plain and read as
            // Latin-1.
            columna.titulo = QString::fromUtf8(c.titulo);
            columna.campoDatos = QString::fromLatin1(c.campo);
            columna.ancho = c.ancho;
            columna.alineacion = 3;
            formato << columna;
        }
        aplicarColumnasGrilla(modelo, formato);
        grilla.setCurrentRow(-1);
    }
    // The row was left at -1, so going to 0 is a real change even if row 0 was current before the
    // refill. With no rows it stays at -1.
    grilla.setCurrentRow(modelo.rowCount() > 0 ? 0 : -1);
}

void vaciarGrillaGrupo(ui::SqlQueryModel& modelo)
{
    modelo.clear();
}

void irASeccion(ui::DataGrid& grilla, qint32 idSeccion)
{
    ui::SqlQueryModel* modelo = grilla.queryModel();
    if (!modelo)
        return;
    // Stops at the first match; without one the current row stays where it was.
    for (int fila = 0; fila < modelo->totalRowCount(); ++fila) {
        if (modelo->value(fila, QStringLiteral("id_seccion")).toInt() == idSeccion) {
            grilla.setCurrentRow(fila);
            return;
        }
    }
}
