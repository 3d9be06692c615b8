/*
 * Lets the user pick one tutor from a list and hands the choice back by signal. abrir fills the
 * grid with tutoresConNombres and runs the dialog; typing asks the database, through
 * primerTutorConApellido, for the row number to jump to. That number fits the grid only while both
 * queries start from sqlTutores and sort by APELLIDO and NOMBRE with the same collation, so change
 * them together. Button, Enter and double click end in BTN_asignar_fliar_Click, which emits the
 * key and name and closes.
 */
#include "students/F_VER_LISTA_FLIARES.h"

#include "core/AccionesVentana.h"
#include "core/Controles.h"
#include "data/Mdb.h"
#include "data/TablaTutor.h"
#include "data/consultasAlumnos.h"
#include "platform/db/Value.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/SqlModels.h"
#include "students/ControlesAlumno.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Position in the list of the first tutor whose surname begins with the text, -1 when none.
// The text is compared as typed: "%", "_", "*" and apostrophes are plain characters.
int primerTutorConApellido(const QString& texto)
{
    // The typed text is appended last, so n is its parameter number and ?n can be used twice while
    // it is bound once. With no earlier parameters n is 1 and the query says ?1 in both places.
    const ConsultaSql tutores = sqlTutores();
    db::Params params = tutores.params;
    params.positional << texto;
    const int n = static_cast<int>(params.positional.size());
    // row_number starts at 1 and grid rows at 0, hence the - 1. Rows are numbered in the inner
    // query, before the surname filter, so the result is a position in the whole list and not
    // among the matches.
    const QVariant fila = baseDatos().scalar(
        QStringLiteral("SELECT fila FROM (SELECT row_number() OVER (ORDER BY APELLIDO COLLATE ESPANOL, NOMBRE COLLATE ESPANOL) - 1 AS fila, APELLIDO "
                       "FROM (%1)) WHERE upper(substr(APELLIDO, 1, length(?%2))) = upper(?%2) ORDER BY fila LIMIT 1")
            .arg(tutores.sql)
            .arg(n),
        params);
    // No match gives no value, which must not be read as 0, because 0 is the first tutor.
    return fila.isNull() || !fila.isValid() ? -1 : fila.toInt();
}

// Every recorded tutor in the order of sqlTutores, with every column of TUTOR, each code shown
// by its name: the activity condition, the education level and the document's state.
ConsultaSql tutoresConNombres()
{
    const ConsultaSql tutores = sqlTutores();
    db::Params params = tutores.params;
    // Builds WHEN 1 THEN ? to WHEN 4 THEN ?, the name at index i standing for code i + 1. The CASE
    // has no ELSE, so another code shows as Null.
    QString estados;
    for (int i = 0; i < 4; ++i) {
        estados += QStringLiteral(" WHEN %1 THEN ?").arg(i + 1);
        params.positional << QString::fromLatin1(kEstadosDocumento[i]);
    }
    // The columns that hold codes, with the expression shown in their place.
    const QHash<QString, QString> nombresDeCodigos{
        {columnaTutor(CampoTutor::IdCategoriaOcupacion), QStringLiteral("C.DESCRIPCION")},
        {columnaTutor(CampoTutor::IdNivelInstruc), QStringLiteral("N.DESC_NIVEL_INSTRUC")},
        {columnaTutor(CampoTutor::IdEstadoDoc), "CASE T.IDESTADODOC" + estados + " END"},
    };
    QStringList columnas;
    for (const QString& columna : nombresColumnas(kColumnasTutor)) {
        // A column missing from the hash gives an empty text and is taken as it is. A replaced one
        // keeps its own name through AS, so lookups by column name go on working.
        const QString nombre = nombresDeCodigos.value(columna);
        columnas << (nombre.isEmpty() ? "T." + columna : nombre + " AS " + columna);
    }
    // The LEFT JOINs keep a tutor whose category or level is empty or unknown; an inner join would
    // drop him and shift the row numbers after him.
    return {"SELECT " + columnas.join(", ") + " FROM (" + tutores.sql +
                ") AS T "
                "LEFT JOIN CATEGORIA_OCUPACION AS C ON C.IDCATEGORIA = T.IDCATEGORIAOCUPACION "
                "LEFT JOIN NIVEL_INSTRUC AS N ON N.ID_NIVEL_INSTRUC = T.ID_NIVEL_INSTRUC "
                "ORDER BY T.APELLIDO COLLATE ESPANOL, T.NOMBRE COLLATE ESPANOL",
            params};
}

}  // namespace

F_VER_LISTA_FLIARES::F_VER_LISTA_FLIARES(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_VER_LISTA_FLIARES"));
    setWindowTitle(QStringLiteral("Lista de Familiares/Tutores"));

    TX_BUSCAR = crearTexto("TX_BUSCAR", 50, this);
    ajustarAncho(TX_BUSCAR, 30);
    auto* etiqueta = new QLabel(QStringLiteral("&Escriba el apellido del familiar/tutor a buscar:"), this);
    etiqueta->setBuddy(TX_BUSCAR);
    Dt_tutores = new ui::SqlQueryModel(baseDatos(), this);
    DBG_lista_familiares = new ui::DataGrid(this);
    DBG_lista_familiares->setObjectName(QStringLiteral("DBG_lista_familiares"));
    DBG_lista_familiares->setModel(Dt_tutores);
    L_RESULTADO = new QLabel(this);
    L_RESULTADO->setObjectName(QStringLiteral("L_RESULTADO"));
    BTN_asignar_fliar = crearBoton("BTN_asignar_fliar", QStringLiteral("&Seleccionar"), this);
    BTN_CERRAR = crearBoton("BTN_CERRAR", QStringLiteral("&Cerrar"), this);
    // Enter, in the list or in the search box, chooses the row shown as chosen.
    hacerBotonPredeterminado(BTN_asignar_fliar);

    auto* busqueda = new QHBoxLayout;
    busqueda->addWidget(etiqueta);
    busqueda->addWidget(TX_BUSCAR);
    busqueda->addStretch();
    auto* botones = new QHBoxLayout;
    botones->addWidget(L_RESULTADO, 1);
    botones->addWidget(BTN_asignar_fliar);
    botones->addWidget(BTN_CERRAR);
    auto* capa = new QVBoxLayout(this);
    capa->addLayout(busqueda);
    capa->addWidget(DBG_lista_familiares, 1);
    capa->addLayout(botones);
    resize(900, 480);
    ordenarTab({TX_BUSCAR, DBG_lista_familiares, BTN_asignar_fliar, BTN_CERRAR});

    // textChanged also fires when code changes the text, not just when the user types.
    connect(TX_BUSCAR, &QLineEdit::textChanged, this, [this] { ejecutarAccion([this] { TX_BUSCAR_Change(); }); });
    // A double click goes through the button, so there is a single path for choosing.
    connect(DBG_lista_familiares, &QAbstractItemView::doubleClicked, BTN_asignar_fliar, &QPushButton::click);
    connect(BTN_asignar_fliar, &QPushButton::clicked, this,
            [this] { ejecutarAccion([this] { BTN_asignar_fliar_Click(); }); });
    connect(BTN_CERRAR, &QPushButton::clicked, this, &QDialog::reject);
}

void F_VER_LISTA_FLIARES::abrir()
{
    // The query runs at each opening, so tutors recorded since the last one appear. The first row
    // is selected so that Enter has something to choose.
    const ConsultaSql tutores = tutoresConNombres();
    Dt_tutores->setQuery(tutores.sql, tutores.params);
    if (Dt_tutores->rowCount() > 0)
        DBG_lista_familiares->setCurrentRow(0);
    TX_BUSCAR->setFocus();
    ui::DialogService::instance().runModal(*this);
}

void F_VER_LISTA_FLIARES::TX_BUSCAR_Change()
{
    if (TX_BUSCAR->text().isEmpty() || Dt_tutores->rowCount() == 0)
        return;
    const int fila = primerTutorConApellido(TX_BUSCAR->text());
    // When no surname matches, the selection goes back to the first row instead of staying on an
    // earlier match.
    DBG_lista_familiares->setCurrentRow(fila < 0 ? 0 : fila);
}

void F_VER_LISTA_FLIARES::BTN_asignar_fliar_Click()
{
    const int fila = DBG_lista_familiares->currentRow();
    if (fila < 0)
        return;
    // Reads a field of the chosen row by column name; the names must be among those
    // tutoresConNombres selects.
    const auto campo = [&](const char* nombre) { return db::toText(Dt_tutores->value(fila, QString::fromLatin1(nombre))); };
    emit seleccionarTutor(campo("TIPO_DOC"), campo("NRO_DOC"), campo("APELLIDO"), campo("NOMBRE"));
    accept();
}
