/*
 * Lets the user give one school food service to a student's inscription or take it away. The
 * constructor fills the grid of offered services once. abrir then stores the inscription's id and
 * has cargarAlumno read the student's name and assigned service. Both arrow buttons work on that
 * stored id, write straight to the database and call cargarAlumno again, so the list on the right
 * is read back rather than edited in place. abrir must therefore run before either button is used.
 */
#include "students/F_ALUMNO_SAE.h"

#include "abridores/AbridoresAlumnos.h"
#include "core/AccionesVentana.h"
#include "core/Controles.h"
#include "core/ModuleMensajes.h"
#include "core/PaginasAyuda.h"
#include "core/VersionPrograma.h"
#include "data/Mdb.h"
#include "data/consultasAlumnos.h"
#include "data/consultasInscripciones.h"
#include "data/consultasInscripcionesEstados.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/SqlModels.h"
#include "sections/ControlesSecciones.h"
#include "students/TextosAlumno.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace {

const QString kAyuda = paginaAyuda(PaginaAyuda::ServicioAlimentario);

// The modalities of the services: lunch, a glass of milk, or a reinforced one.
constexpr std::pair<int, const char*> kModalidadesSae[] = {
    {1, "Comedor"}, {2, "Copa de leche"}, {3, "Copa de leche reforzada"}};

// Captions carry accents, such as Código, so they are decoded as UTF-8, while the field names are
// plain ASCII.
ui::ColumnFormat columnaSae(const char* campo, const char* titulo)
{
    ui::ColumnFormat formato;
    formato.field = QString::fromLatin1(campo);
    formato.caption = QString::fromUtf8(titulo);
    return formato;
}

}  // namespace

F_ALUMNO_SAE::F_ALUMNO_SAE(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_ALUMNO_SAE"));
    setWindowTitle(tituloPrograma());

    QLabel* titulo = crearTitulo("L_TITULO", QStringLiteral("DATOS DEL SERVICIO ALIMENTARIO ESCOLAR"), this);
    auto* etiquetaAlumno = new QLabel(QStringLiteral("ALUMNO:"), this);
    LbAlumno = new QLabel(this);
    LbAlumno->setObjectName(QStringLiteral("LbAlumno"));

    dt_sae = new ui::SqlQueryModel(baseDatos(), this);
    DBGSae = new ui::DataGrid(this);
    DBGSae->setObjectName(QStringLiteral("DBGSae"));
    DBGSae->setModel(dt_sae);
    // The offered services with the name of their modality in place of its number.
    const ConsultaSql vigentes = sqlSaeVigentes();
    db::Params params = vigentes.params;
    QString modalidades;
    // Builds " WHEN 1 THEN ? WHEN 2 THEN ? WHEN 3 THEN ?" and binds one name for each placeholder,
    // so both must grow together in the same loop.
    for (const auto& [codigo, nombre] : kModalidadesSae) {
        modalidades += QStringLiteral(" WHEN %1 THEN ?").arg(codigo);
        params.positional << QString::fromUtf8(nombre);
    }
    // A modality outside the table falls to the ELSE and shows its bare number. The two-argument
    // arg() replaces both markers in one pass, so a percent sign inside the inner SQL is not taken
    // for a marker.
    dt_sae->setQuery(QStringLiteral("SELECT CODIGO, DESCRIPCION, CASE MODALIDAD%1 ELSE MODALIDAD END AS MODALIDAD "
                                    "FROM (%2)")
                         .arg(modalidades, vigentes.sql),
                     params);
    dt_sae->setColumnFormats({columnaSae("CODIGO", "Código"), columnaSae("DESCRIPCION", "Descripción"),
                              columnaSae("MODALIDAD", "Modalidad")});

    DBLAlumnoSAE = new QListWidget(this);
    DBLAlumnoSAE->setObjectName(QStringLiteral("DBLAlumnoSAE"));
    btnAgregar = crearBoton("btnAgregar", QStringLiteral("&>>"), this);
    btnEliminar = crearBoton("btnEliminar", QStringLiteral("&<<"), this);
    btnCerrar = crearBoton("btnCerrar", QStringLiteral("&Cerrar"), this);
    btnCerrar->setToolTip(QStringLiteral("Guardar los datos de SAE"));
    BTN_AYUDA = crearBotonAyuda(kAyuda, this);

    auto* alumno = new QHBoxLayout;
    alumno->addWidget(etiquetaAlumno);
    alumno->addWidget(LbAlumno, 1);
    auto* flechas = new QVBoxLayout;
    flechas->addStretch();
    flechas->addWidget(btnAgregar);
    flechas->addWidget(btnEliminar);
    flechas->addStretch();
    auto* centro = new QHBoxLayout;
    centro->addWidget(DBGSae, 5);
    centro->addLayout(flechas);
    centro->addWidget(DBLAlumnoSAE, 2);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(btnCerrar);
    botones->addWidget(BTN_AYUDA);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(titulo);
    capa->addLayout(alumno);
    capa->addLayout(centro, 1);
    capa->addLayout(botones);
    ordenarTab({DBGSae, btnAgregar, btnEliminar, DBLAlumnoSAE, btnCerrar, BTN_AYUDA});
    resize(820, 380);

    connect(btnAgregar, &QPushButton::clicked, this, [this] { ejecutarAccion([this] { btnAgregar_Click(); }); });
    connect(btnEliminar, &QPushButton::clicked, this, [this] { ejecutarAccion([this] { btnEliminar_Click(); }); });
    connect(btnCerrar, &QPushButton::clicked, this, &QDialog::accept);
}

void F_ALUMNO_SAE::abrirBuscar()
{
    // When the search ends without a student there is nothing to open, and the window is not
    // shown.
    if (const auto alumno = abridoresAlumnos().F_BUSCAR_ALUMNOS.abrirCargarSAE())
        abrir(alumno->idInscripcion);
}

void F_ALUMNO_SAE::abrir(qint32 idInscripcion)
{
    // Stored before loading, because cargarAlumno and both button handlers take the inscription
    // from this member.
    idInscripcion_ = idInscripcion;
    if (!cargarAlumno()) {
        mostrarError(kAlumnoNoEncontrado);
        return;
    }
    // Row -1 means no offered service; btnAgregar_Click does nothing in that case.
    DBGSae->setCurrentRow(dt_sae->rowCount() > 0 ? 0 : -1);
    DBGSae->setFocus();
    ui::DialogService::instance().runModal(*this);
}

bool F_ALUMNO_SAE::cargarAlumno()
{
    const ConsultaSql consulta = sqlSaeInscripcion(idInscripcion_);
    db::Recordset alumno = baseDatos().openRecordset(consulta.sql, consulta.params);
    // Tested before the label and the list are touched, so a failed load leaves their former
    // contents in place.
    if (alumno.eof())
        return false;
    LbAlumno->setText(alumno.value(QStringLiteral("APELLIDOS")).toString() + ", " +
                      alumno.value(QStringLiteral("NOMBRES")).toString());
    DBLAlumnoSAE->clear();
    for (; !alumno.eof(); alumno.moveNext()) {
        const QVariant codigo = alumno.value(QStringLiteral("CODIGO"));
        // A row with a null CODIGO still proves that the student exists and gives his name, but
        // adds no service. The list then stays empty and the method returns true.
        if (codigo.isNull())
            continue;
        // Passing the list as parent both appends the item and hands over its ownership.
        auto* item = new QListWidgetItem(alumno.value(QStringLiteral("DESCRIPCION")).toString(), DBLAlumnoSAE);
        // The code travels with the item because the list shows only the description;
        // btnEliminar_Click reads it back from here.
        item->setData(Qt::UserRole, codigo);
    }
    // Preselects the service, so that it can be removed without a click on the list first.
    if (DBLAlumnoSAE->count() > 0)
        DBLAlumnoSAE->setCurrentRow(0);
    return true;
}

void F_ALUMNO_SAE::btnAgregar_Click()
{
    const int fila = DBGSae->currentRow();
    if (fila < 0)
        return;
    const short codigo = short(dt_sae->value(fila, QStringLiteral("CODIGO")).toInt());
    // The list is checked first, so no insert is tried when a service is already assigned. A false
    // result from the insert gives the same message, and in both cases the list is left as it was.
    if (DBLAlumnoSAE->count() > 0 || !agregarServicioSae(codigo, idInscripcion_)) {
        mostrarError(QStringLiteral("Un alumno no puede obtener más de un servicio"));
        return;
    }
    cargarAlumno();
}

void F_ALUMNO_SAE::btnEliminar_Click()
{
    // There is no current item when the student has no service.
    const QListWidgetItem* item = DBLAlumnoSAE->currentItem();
    if (!item)
        return;
    if (mostrarPregunta("¿Desea eliminar el servicio " + item->text() + "?") != respuestaSi)
        return;
    if (!quitarServicioSae(short(item->data(Qt::UserRole).toInt()), idInscripcion_))
        mostrarError(QStringLiteral("No puede eliminar el servicio"));
    // Read again after a failed removal too, so the list shows what the database holds and not
    // what was asked for.
    cargarAlumno();
}
