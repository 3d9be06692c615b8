/*
 * Lists the school's educational offers for the working year and counts the temporary
 * inscriptions, by sex, of the selected offer and of the whole school. activar runs one query
 * twice, into ofertas_ for the grid and into Dt_ofertas for the record that the counts, the
 * students window and the report need; posicionarOferta ties the two together by row number.
 * reposicionar refreshes the offer's counts when the current row changes, and activar refreshes
 * everything on opening and after the students window closes.
 */
#include "students/F_INSCRIPCION_TRANSITORIA.h"

#include "core/AccionesVentana.h"
#include "core/Controles.h"
#include "core/GrillaDatos.h"
#include "core/ModuleMensajes.h"
#include "core/PaginasAyuda.h"
#include "core/Reporte.h"
#include "core/VersionPrograma.h"
#include "data/InscripcionesTransitorias.h"
#include "data/Mdb.h"
#include "data/consultasInscripciones.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "establishment/OfertaEducativa.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/SqlModels.h"
#include "sections/ControlesSecciones.h"
#include "abridores/AbridoresAlumnos.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

Q_DECLARE_METATYPE(db::Recordset*)

namespace {

QLineEdit* crearCuenta(const char* nombre, QWidget* padre)
{
    QLineEdit* caja = crearTexto(nombre, 0, padre);
    bloquearCaja(caja);
    caja->setAlignment(Qt::AlignRight);
    ajustarAncho(caja, 5);
    return caja;
}

}  // namespace

F_INSCRIPCION_TRANSITORIA::F_INSCRIPCION_TRANSITORIA(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_INSCRIPCION_TRANSITORIA"));
    setWindowTitle(tituloPrograma());

    auto* encabezado = new QGridLayout;
    encabezado->addWidget(
        crearTitulo("L_TITULO", QStringLiteral("  INSCRIPCIONES TRANSITORIAS EN EL ESTABLECIMIENTO"), this), 0, 0, 1, 4);
    agregarDatosEscuela(*encabezado, 1, TX_NOM_ESC, TX_ANIO_LECTIVO);

    ofertas_ = new ui::SqlQueryModel(baseDatos(), this);
    DBG_OFERTAS = new ui::DataGrid(this);
    DBG_OFERTAS->setObjectName(QStringLiteral("DBG_OFERTAS"));
    DBG_OFERTAS->setModel(ofertas_);
    auto* etiquetaOfertas = new QLabel(QStringLiteral("&Ofertas educativas:"), this);
    etiquetaOfertas->setBuddy(DBG_OFERTAS);

    FRAME_SECCION = new QGroupBox(this);
    FRAME_SECCION->setObjectName(QStringLiteral("FRAME_SECCION"));
    TX_TOTAL_OFERTA = crearCuenta("TX_TOTAL_OFERTA", FRAME_SECCION);
    TX_VARONES_OFERTA = crearCuenta("TX_VARONES_OFERTA", FRAME_SECCION);
    TX_MUJERES_OFERTA = crearCuenta("TX_MUJERES_OFERTA", FRAME_SECCION);
    TX_TOTAL = crearCuenta("TX_TOTAL", FRAME_SECCION);
    TX_TOTAL_VARONES = crearCuenta("TX_TOTAL_VARONES", FRAME_SECCION);
    TX_TOTAL_MUJERES = crearCuenta("TX_TOTAL_MUJERES", FRAME_SECCION);
    auto* cuentas = new QGridLayout(FRAME_SECCION);
    cuentas->addWidget(new QLabel(QStringLiteral("Total"), FRAME_SECCION), 0, 1);
    cuentas->addWidget(new QLabel(QStringLiteral("Varones"), FRAME_SECCION), 0, 2);
    cuentas->addWidget(new QLabel(QStringLiteral("Mujeres"), FRAME_SECCION), 0, 3);
    cuentas->addWidget(
        new QLabel(QStringLiteral("Alumnos inscriptos transitoriamente en la Oferta Educativa:"), FRAME_SECCION), 1, 0);
    cuentas->addWidget(TX_TOTAL_OFERTA, 1, 1);
    cuentas->addWidget(TX_VARONES_OFERTA, 1, 2);
    cuentas->addWidget(TX_MUJERES_OFERTA, 1, 3);
    cuentas->addWidget(new QLabel(QStringLiteral("Total inscripciones transitorias del establecimiento:"), FRAME_SECCION),
                       2, 0);
    cuentas->addWidget(TX_TOTAL, 2, 1);
    cuentas->addWidget(TX_TOTAL_VARONES, 2, 2);
    cuentas->addWidget(TX_TOTAL_MUJERES, 2, 3);

    BTN_VER_ALUMNOS = crearBoton("BTN_VER_ALUMNOS", QStringLiteral("&Alumnos"), this);
    BTN_IMPR_RESUM = crearBoton("BTN_IMPR_RESUM", QStringLiteral("&Imprimir"), this);
    BTN_AYUDA = crearBotonAyuda(paginaAyuda(PaginaAyuda::InscripcionTransitoria), this);
    BTN_AYUDA->setToolTip(QStringLiteral("Ayuda para esta pantalla"));
    BTN_CERRAR = crearBoton("BTN_CERRAR", QStringLiteral("&Cerrar"), this);
    auto* botones = new QHBoxLayout;
    botones->addWidget(BTN_VER_ALUMNOS);
    botones->addWidget(BTN_IMPR_RESUM);
    botones->addStretch();
    botones->addWidget(BTN_AYUDA);
    botones->addWidget(BTN_CERRAR);

    auto* capa = new QVBoxLayout(this);
    capa->addLayout(encabezado);
    capa->addWidget(etiquetaOfertas);
    capa->addWidget(DBG_OFERTAS, 1);
    capa->addWidget(FRAME_SECCION);
    capa->addLayout(botones);
    resize(820, 540);
    ordenarTab({DBG_OFERTAS, BTN_VER_ALUMNOS, BTN_IMPR_RESUM, BTN_AYUDA, BTN_CERRAR});

    mostrarDatosEscuela(TX_NOM_ESC, TX_ANIO_LECTIVO);
    // The selection model exists only once setModel has run, so this connection has to follow it;
    // setting another model later would replace the selection model and lose the connection.
    connect(DBG_OFERTAS->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { ejecutarAccion([this] { reposicionar(); }); });
    connect(DBG_OFERTAS, &QAbstractItemView::doubleClicked, BTN_VER_ALUMNOS, &QPushButton::click);
    // What changed in the students window shows when it closes.
    connect(BTN_VER_ALUMNOS, &QPushButton::clicked, this, [this] {
        ejecutarAccion([this] { BTN_VER_ALUMNOS_Click(); });
        ejecutarAccion([this] { activar(); });
    });
    connect(BTN_IMPR_RESUM, &QPushButton::clicked, this, [this] { BTN_IMPR_RESUM_Click(); });
    connect(BTN_CERRAR, &QPushButton::clicked, this, &QDialog::accept);
}

void F_INSCRIPCION_TRANSITORIA::mostrar()
{
    ejecutarAccion([this] { activar(); });
    DBG_OFERTAS->setFocus();
    ui::DialogService::instance().runModal(*this);
}

void F_INSCRIPCION_TRANSITORIA::activar()
{
    Establecimiento& e = establecimientoActual();
    const short anio = retornarAnioLectivo();
    // The totals are blanked before counting, so a query that throws leaves empty boxes instead of
    // the figures of an earlier call.
    TX_TOTAL->clear();
    TX_TOTAL_VARONES->clear();
    TX_TOTAL_MUJERES->clear();
    const int mujeres = contarMujeresTransitorias(e.Clave(), anio);
    const int total = contarInscripcionesTransitorias(e.Clave(), anio);
    TX_TOTAL_MUJERES->setText(QString::number(mujeres));
    TX_TOTAL->setText(QString::number(total));
    // Males are derived, not queried: with 30 inscriptions and 12 women the box shows 18.
    TX_TOTAL_VARONES->setText(QString::number(total - mujeres));

    // The row is read before setQuery replaces the grid's contents, so the cursor can return to it
    // below.
    const int fila = DBG_OFERTAS->currentRow();
    const ConsultaSql consulta = e.sqlOfertasEducativas(anio);
    ofertas_->setQuery(consulta.sql, consulta.params);
    ofertas_->fetchAll();
    // Same SQL and parameters as the grid's model, so row n of the grid is record n of Dt_ofertas.
    // It is opened before setCurrentRow, whose signal may run reposicionar on it. Sorting or
    // filtering only one of the two would make the counts and the report follow the wrong offer.
    Dt_ofertas = baseDatos().openRecordset(consulta.sql, consulta.params);
    QList<ColumnaGrilla> columnas = columnasGrilla(*ofertas_);
    e.detalleOferta(columnas);
    aplicarColumnasGrilla(*ofertas_, columnas);
    const int filas = ofertas_->rowCount();
    // Keeps the cursor where it was if that row still exists: from row 7 with 5 rows left it goes
    // to 4, from -1 to 0. An empty list takes -1, because std::clamp must not get an upper bound
    // below the lower one.
    DBG_OFERTAS->setCurrentRow(filas == 0 ? -1 : std::clamp(fila, 0, filas - 1));
    // Called directly so the offer counts are refreshed even when setting the row raises no
    // currentRowChanged, as with an empty list.
    reposicionar();
}

bool F_INSCRIPCION_TRANSITORIA::posicionarOferta()
{
    const int fila = DBG_OFERTAS->currentRow();
    if (!Dt_ofertas.isOpen() || fila < 0 || fila >= Dt_ofertas.recordCount())
        return false;
    // Walks from the first record: row 3 takes three moveNext calls. The bounds check above
    // guarantees that the walk ends on a record.
    Dt_ofertas.moveFirst();
    for (int i = 0; i < fila; ++i)
        Dt_ofertas.moveNext();
    return true;
}

void F_INSCRIPCION_TRANSITORIA::reposicionar()
{
    // Cleared first, so without a current offer the boxes stay empty rather than show the previous
    // offer; BTN_IMPR_RESUM_Click treats an empty total as nothing to print.
    TX_MUJERES_OFERTA->clear();
    TX_TOTAL_OFERTA->clear();
    TX_VARONES_OFERTA->clear();
    if (!posicionarOferta())
        return;
    Establecimiento& e = establecimientoActual();
    const short anio = retornarAnioLectivo();
    // Both counts take the offer from the current record of Dt_ofertas, hence posicionarOferta
    // above.
    const short mujeres = e.contarAlumnosMujeresOferta(anio, Dt_ofertas);
    const short total = e.contarAlumnosTotalOferta(anio, Dt_ofertas);
    TX_MUJERES_OFERTA->setText(QString::number(mujeres));
    TX_TOTAL_OFERTA->setText(QString::number(total));
    TX_VARONES_OFERTA->setText(QString::number(total - mujeres));
}

// Uses the current row without checking it, so a caller has to make sure there is one, as
// BTN_VER_ALUMNOS_Click does through posicionarOferta.
QString F_INSCRIPCION_TRANSITORIA::textoOferta() const
{
    const int fila = DBG_OFERTAS->currentRow();
    QStringList partes;
    for (int c = 0; c < ofertas_->columnCount(); ++c) {
        if (c < ofertas_->columnFormatCount() && !ofertas_->columnFormat(c).visible)
            continue;
        partes << ofertas_->headerData(c, Qt::Horizontal).toString() + ":" +
                      ofertas_->data(ofertas_->index(fila, c)).toString();
    }
    return partes.join(" - ");
}

void F_INSCRIPCION_TRANSITORIA::BTN_VER_ALUMNOS_Click()
{
    if (!Dt_ofertas.isOpen()) {
        mostrarInformacion("No hay ofertas educativas. Las ofertas educativas se crean a partir de " +
                           establecimientoActual().palabraSeccion(true, true, false));
        return;
    }
    if (!posicionarOferta())
        return;
    abridoresAlumnos().F_ALUMNOS_POR_OF_EDUCATIVA.abrir(Dt_ofertas, textoOferta());
}

// Prints the temporary inscriptions of the offer under the cursor, and refuses when that offer
// has none: what is printed and the refusal both follow the offer.
void F_INSCRIPCION_TRANSITORIA::BTN_IMPR_RESUM_Click()
{
    try {
        Establecimiento& e = establecimientoActual();
        // posicionarOferta must run before leerClaveOferta, which reads the current record; with
        // no offer the condition stays empty and the total test below refuses.
        const QString condicion =
            posicionarOferta() ? condicionOfertaTransitoria(leerClaveOferta(e.clase(), Dt_ofertas)) : QString();
        e.reporteInscripcionesTransitorias(condicion, retornarAnioLectivo());
        // The count is taken from the box that reposicionar fills: empty means no current offer, 0
        // an offer with no temporary inscriptions. Either way imprimirReporte is not reached.
        if (TX_TOTAL_OFERTA->text().isEmpty() || TX_TOTAL_OFERTA->text() == QLatin1String("0")) {
            mostrarInformacion(QStringLiteral("No hay alumnos inscriptos transitoriamente en esta oferta educativa."));
            return;
        }
        imprimirReporte(QString());
    } catch (const std::exception&) {
        mostrarInformacion(QStringLiteral("No puede abrir el reporte"));
    }
}
