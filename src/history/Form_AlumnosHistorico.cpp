/*
 * Lists the students of one section for the year that retornarAnioHistorico returns, and opens
 * other windows or a print for the selected one. The constructor builds and connects the controls
 * without reading any student; abrir applies the opener's settings, has cargar fill the list and
 * counts, and then runs the window modally. The button handlers take the student from the grid's
 * current row through campoActual, so they depend on cargar having selected a row. Database work
 * and calls to other windows go through ejecutarAccion.
 */
#include "history/Form_AlumnosHistorico.h"

#include "core/AccionesVentana.h"
#include "core/Controles.h"
#include "core/GrillaDatos.h"
#include "core/ImpresionInscripcion.h"
#include "core/ModuleMensajes.h"
#include "core/PaginasAyuda.h"
#include "core/VersionPrograma.h"
#include "data/AnioHistorico.h"
#include "data/Mdb.h"
#include "data/consultasHistorico.h"
#include "establishment/EstablecimientoActual.h"
#include "abridores/AbridoresHistorico.h"
#include "history/ControlesHistorico.h"
#include "platform/db/Value.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/SqlModels.h"
#include "sections/ControlesSecciones.h"
#include "abridores/AbridoresAlumnos.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kAyuda = paginaAyuda(PaginaAyuda::AniosAnteriores);

// Captions of the list's columns, in the order of its fields; ID_INSCRIPCION is hidden.
const char* const kTitulos[] = {"Condición", "Sexo",   "Apellidos", "Nombres", "Tipo Doc.", "Nro. Doc.",
                                "Fecha Nac.", "Nacionalidad", "Lugar Nac.", "Calle", "Nro.", "Piso",
                                "Torre",      "Dpto.",  "Teléfono",  "Localidad"};

}  // namespace

Form_AlumnosHistorico::Form_AlumnosHistorico(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_AlumnosHistorico"));
    setWindowTitle(tituloPrograma());

    auto* encabezado = new QGridLayout;
    L_TITULO = crearTitulo("L_TITULO", QStringLiteral(" ALUMNOS DE LA SECCION "), this);
    encabezado->addWidget(L_TITULO, 0, 0, 1, 4);
    agregarDatosEscuela(*encabezado, 1, TX_NOM_ESC, TX_ANIO_LECTIVO);
    L_DESC_SECCION = new QLabel(QStringLiteral("SECCIÓN : "), this);
    L_DESC_SECCION->setObjectName(QStringLiteral("L_DESC_SECCION"));
    L_DESC_SECCION->setWordWrap(true);
    encabezado->addWidget(L_DESC_SECCION, 2, 0, 1, 4);

    Dt_alumnos = new ui::SqlQueryModel(baseDatos(), this);
    DBG_ALUMNOS = new ui::DataGrid(this);
    DBG_ALUMNOS->setObjectName(QStringLiteral("DBG_ALUMNOS"));
    DBG_ALUMNOS->setModel(Dt_alumnos);

    auto* matricula = new QGroupBox(QStringLiteral("Matrícula"), this);
    TX_CANT_TOT = crearCajaCuenta("TX_CANT_TOT", matricula);
    TX_CANT_VAR = crearCajaCuenta("TX_CANT_VAR", matricula);
    TX_CANT_MUJ = crearCajaCuenta("TX_CANT_MUJ", matricula);
    TX_CANT_TOT_seccB = crearCajaCuenta("TX_CANT_TOT_seccB", matricula);
    TX_CANT_VAR_seccB = crearCajaCuenta("TX_CANT_VAR_seccB", matricula);
    TX_CANT_MUJ_seccB = crearCajaCuenta("TX_CANT_MUJ_seccB", matricula);
    TX_CANT_TOT_SECC = crearCajaCuenta("TX_CANT_TOT_SECC", matricula);
    TX_CANT_VAR_SECC = crearCajaCuenta("TX_CANT_VAR_SECC", matricula);
    TX_CANT_MUJ_SECC = crearCajaCuenta("TX_CANT_MUJ_SECC", matricula);
    auto* capaMatricula = new QGridLayout(matricula);
    const char* columnas[] = {"Total", "Varones", "Mujeres"};
    for (int i = 0; i < 3; ++i)
        capaMatricula->addWidget(new QLabel(QString::fromUtf8(columnas[i]), matricula), 0, i + 1, Qt::AlignHCenter);
    // Ties each row's caption to its three boxes, since the box names do not tell the rows apart:
    // those without a suffix hold the initial enrolment, "_seccB" the withdrawals and "_SECC" the
    // final enrolment. cargar relies on the same mapping when it writes the counts.
    const struct {
        const char* titulo;
        QLineEdit* total;
        QLineEdit* varones;
        QLineEdit* mujeres;
    } filas[] = {{"Inicial", TX_CANT_TOT, TX_CANT_VAR, TX_CANT_MUJ},
                 {"dados de bajas", TX_CANT_TOT_seccB, TX_CANT_VAR_seccB, TX_CANT_MUJ_seccB},
                 {"Final", TX_CANT_TOT_SECC, TX_CANT_VAR_SECC, TX_CANT_MUJ_SECC}};
    for (int i = 0; i < 3; ++i) {
        // Grid row 0 and column 0 hold the captions, hence the i + 1 for the rows and the boxes
        // starting at column 1.
        capaMatricula->addWidget(new QLabel(QString::fromUtf8(filas[i].titulo), matricula), i + 1, 0);
        capaMatricula->addWidget(filas[i].total, i + 1, 1);
        capaMatricula->addWidget(filas[i].varones, i + 1, 2);
        capaMatricula->addWidget(filas[i].mujeres, i + 1, 3);
    }

    BTN_SAE = crearBoton("BTN_SAE", QStringLiteral("&SAE"), this);
    BTN_CALIF_ASIST = crearBoton("BTN_CALIF_ASIST", QStringLiteral("C&alificac. y asist."), this);
    BTN_CONDICION = crearBoton("BTN_CONDICION", QStringLiteral("&Condición"), this);
    BTN_IMPRIMIR = crearBoton("BTN_IMPRIMIR", QStringLiteral("&Imprimir"), this);
    BTN_CERRAR = crearBoton("BTN_CERRAR", QStringLiteral("C&errar"), this);
    BTN_AYUDA = crearBotonAyuda(kAyuda, this);
    // Hidden from the start but kept in the layout, the tab order and the connections, so making
    // it visible is all it takes to use it.
    BTN_CALIF_ASIST->setVisible(false);
    auto* botones = new QVBoxLayout;
    for (QPushButton* boton : {BTN_SAE, BTN_CALIF_ASIST, BTN_CONDICION, BTN_IMPRIMIR, BTN_CERRAR, BTN_AYUDA})
        botones->addWidget(boton);
    botones->addStretch();

    auto* centro = new QHBoxLayout;
    centro->addWidget(DBG_ALUMNOS, 1);
    centro->addLayout(botones);
    auto* pie = new QHBoxLayout;
    pie->addWidget(matricula);
    pie->addStretch();
    auto* capa = new QVBoxLayout(this);
    capa->addLayout(encabezado);
    capa->addLayout(centro, 1);
    capa->addLayout(pie);
    resize(960, 600);

    ordenarTab({DBG_ALUMNOS, BTN_SAE, BTN_CALIF_ASIST, BTN_CONDICION, BTN_IMPRIMIR, BTN_CERRAR, BTN_AYUDA});

    connect(BTN_SAE, &QPushButton::clicked, this, [this] {
        if (DBG_ALUMNOS->currentRow() < 0)
            return;
        // The fields are copied out of the row before the other window opens, so what is passed no
        // longer depends on the selection.
        const qint32 idInscripcion = campoActual("ID_INSCRIPCION").toInt();
        const QString apellidos = db::toText(campoActual("APELLIDOS")), nombres = db::toText(campoActual("NOMBRES"));
        ejecutarAccion([&] { abridoresHistorico().form_SaeHistorico.abrir(idInscripcion, apellidos, nombres); });
    });
    connect(BTN_CALIF_ASIST, &QPushButton::clicked, this, [this] {
        if (DBG_ALUMNOS->currentRow() < 0)
            return;
        const qint32 idInscripcion = campoActual("ID_INSCRIPCION").toInt();
        // The section comes from idSeccion_, which cargar stores, because the handler otherwise
        // knows only the student's row.
        ejecutarAccion([&] { abridoresAlumnos().F_CALIFIC_EGB.abrirHistorico(idSeccion_, idInscripcion); });
    });
    connect(BTN_CONDICION, &QPushButton::clicked, this, [this] {
        ejecutarAccion([this] {
            // Unlike the other handlers, which return silently without a current row, this one
            // tells the user why nothing opens.
            if (DBG_ALUMNOS->currentRow() < 0) {
                mostrarInformacion(QStringLiteral("No hay alumnos para ver su condición"));
                return;
            }
            abridoresHistorico().form_estados_inscripcionHistorial.abrir(campoActual("ID_INSCRIPCION").toInt(),
                                                                         alumnoActual());
        });
    });
    connect(BTN_IMPRIMIR, &QPushButton::clicked, this, [this] { BTN_IMPRIMIR_Click(); });
    connect(BTN_CERRAR, &QPushButton::clicked, this, &QDialog::reject);
}

void Form_AlumnosHistorico::BTN_IMPRIMIR_Click()
{
    if (DBG_ALUMNOS->currentRow() < 0)
        return;
    const qint32 idInscripcion = campoActual("ID_INSCRIPCION").toInt();
    // Qt keeps override cursors on a stack, so this call needs exactly one restoreOverrideCursor.
    // It stands after the action, outside the lambda, so that a failed print handled by
    // ejecutarAccion restores the cursor too.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    BTN_IMPRIMIR->setEnabled(false);
    // Turns true only once imprimirFichaInscripcion has returned; an exception there skips the
    // assignment, and the last line then uses the false value for the button.
    bool impreso = false;
    // A failure leaves the button disabled: the form would fail again.
    ejecutarAccion([&] {
        imprimirFichaInscripcion(idInscripcion, retornarAnioHistorico());
        impreso = true;
    });
    QApplication::restoreOverrideCursor();
    BTN_IMPRIMIR->setEnabled(impreso);
}

// The settings go first so that cargar has the last word on the buttons it disables for an empty
// section. Loading has its own ejecutarAccion, so a load error handled there does not stop the
// window from being shown with whatever was filled.
void Form_AlumnosHistorico::abrir(qint32 idSeccion, bool baja, const AjustesVentana& ajustes)
{
    aplicarAjustes(this, ajustes);
    ejecutarAccion([&] { cargar(idSeccion, baja); });
    DBG_ALUMNOS->setFocus();
    ui::DialogService::instance().runModal(*this);
}

void Form_AlumnosHistorico::cargar(qint32 idSeccion, bool baja)
{
    Establecimiento& e = establecimientoActual();
    const short anio = retornarAnioHistorico();
    // Stored before the query because the grades handler needs the section long after this method
    // has returned.
    idSeccion_ = idSeccion;
    TX_ANIO_LECTIVO->setText(QString::number(anio));
    TX_NOM_ESC->setText(e.Nombre());
    // Puts the cursor at the start so that a name longer than the box shows its beginning, not its
    // end.
    TX_NOM_ESC->setCursorPosition(0);
    L_DESC_SECCION->setText(e.textoSeccion(idSeccion, anio, nullptr, baja));

    const ConsultaSql alumnos = sqlAlumnosSeccionHistorico(idSeccion, anio);
    Dt_alumnos->setQuery(alumnos.sql, alumnos.params);
    // The columns are taken from the model, so this has to follow setQuery; they are matched to
    // the captions by position alone.
    QList<ColumnaGrilla> columnas = columnasGrilla(*Dt_alumnos);
    for (int i = 0; i < columnas.size(); ++i) {
        // The 16 captions cover columns 0 to 15, and columns from 16 on are hidden, though
        // campoActual can still read them by field name. A field added to the query among the
        // first 16 shifts the captions after it, so kTitulos must change with it.
        if (i < int(std::size(kTitulos)))
            columnas[i].titulo = QString::fromUtf8(kTitulos[i]);
        else
            columnas[i].visible = false;
    }
    aplicarColumnasGrilla(*Dt_alumnos, columnas);

    // With no students there is no row to act on, so the buttons that need one are disabled and
    // the counts are neither queried nor written. Closing and help stay available.
    if (Dt_alumnos->rowCount() == 0) {
        for (QPushButton* boton : {BTN_SAE, BTN_CALIF_ASIST, BTN_CONDICION, BTN_IMPRIMIR})
            boton->setEnabled(false);
        return;
    }
    const QString clave = e.Clave();
    const int finales = contarAlumnosSeccionAnio(clave, idSeccion, anio);
    const int finalesMujeres = contarMujeresActivasSeccion(clave, idSeccion, anio);
    const int bajas = contarBajasSeccion(clave, idSeccion, anio);
    const int bajasMujeres = contarMujeresBajasSeccion(clave, idSeccion, anio);
    mostrarMatricula(TX_CANT_TOT_SECC, TX_CANT_VAR_SECC, TX_CANT_MUJ_SECC, finales, finalesMujeres);
    mostrarMatricula(TX_CANT_TOT_seccB, TX_CANT_VAR_seccB, TX_CANT_MUJ_seccB, bajas, bajasMujeres);
    // The initial enrolment is not queried but rebuilt by adding the withdrawals back to the final
    // one. With 28 final (13 girls) and 2 withdrawn (1 girl), it shows 30 in total, 14 girls and
    // 16 boys.
    mostrarMatricula(TX_CANT_TOT, TX_CANT_VAR, TX_CANT_MUJ, finales + bajas, finalesMujeres + bajasMujeres);
    // Selects the first student so that the buttons work at once; their handlers need a current
    // row of 0 or more.
    DBG_ALUMNOS->setCurrentRow(0);
}

// Without a current row the result is an invalid QVariant, whose toInt gives 0. That looks like an
// ordinary ID, so callers check currentRow before they use one.
QVariant Form_AlumnosHistorico::campoActual(const QString& campo) const
{
    const int fila = DBG_ALUMNOS->currentRow();
    return fila < 0 ? QVariant() : Dt_alumnos->value(fila, campo);
}

QString Form_AlumnosHistorico::alumnoActual() const
{
    return db::toText(campoActual("APELLIDOS")) + ", " + db::toText(campoActual("NOMBRES"));
}
