#include "students/F_ALUMNO_SAE.h"

#include "core/AbridorVentanas.h"
#include "core/AccionesVentana.h"
#include "core/Controles.h"
#include "core/ModuleMensajes.h"
#include "core/PaginasAyuda.h"
#include "core/VersionPrograma.h"
#include "data/Mdb.h"
#include "data/consultasAlumnos.h"
#include "data/consultasInscripciones.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/SqlModels.h"
#include "sections/ControlesSecciones.h"
#include "students/ServicioSae.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariantMap>

namespace {

const QString kAyuda = paginaAyuda(PaginaAyuda::ServicioAlimentario);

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
    const ConsultaSql vigentes = sqlSaeVigentes();
    dt_sae->setQuery(vigentes.sql, vigentes.params);
    for (int columna = 0; columna < dt_sae->columnFormatCount(); ++columna) {
        ui::ColumnFormat formato = dt_sae->columnFormat(columna);
        formato.visible = formato.field.compare(u"CODIGOVIGENTE", Qt::CaseInsensitive) != 0;
        formato.caption = formato.field.toUpper();
        dt_sae->setColumnFormat(columna, formato);
    }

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
    const QVariantMap alumno = abrirVentana(QStringLiteral("F_BUSCAR_ALUMNOS.abrirCargarSAE")).toMap();
    if (!alumno.isEmpty())
        abrir(alumno.value(QStringLiteral("id_inscripcion")).toInt());
}

void F_ALUMNO_SAE::abrir(qint32 idInscripcion)
{
    idInscripcion_ = idInscripcion;
    if (!cargarAlumno()) {
        mostrarError(QStringLiteral("No se encuentra el alumno."));
        return;
    }
    DBGSae->setCurrentRow(dt_sae->rowCount() > 0 ? 0 : -1);
    DBGSae->setFocus();
    ui::DialogService::instance().runModal(*this);
}

bool F_ALUMNO_SAE::cargarAlumno()
{
    const ConsultaSql consulta = sqlSaeInscripcion(idInscripcion_);
    db::Recordset alumno = baseDatos().openRecordset(consulta.sql, consulta.params);
    if (alumno.eof())
        return false;
    LbAlumno->setText(alumno.value(QStringLiteral("APELLIDOS")).toString() + ", " +
                      alumno.value(QStringLiteral("NOMBRES")).toString());
    DBLAlumnoSAE->clear();
    for (; !alumno.eof(); alumno.moveNext()) {
        const QVariant codigo = alumno.value(QStringLiteral("CODIGO"));
        if (codigo.isNull())
            continue;
        auto* item = new QListWidgetItem(alumno.value(QStringLiteral("DESCRIPCION")).toString(), DBLAlumnoSAE);
        item->setData(Qt::UserRole, codigo);
    }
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
    if (DBLAlumnoSAE->count() > 0 || !agregarServicioSae(codigo, idInscripcion_)) {
        mostrarError(QStringLiteral("Un alumno no puede obtener más de un servicio"));
        return;
    }
    cargarAlumno();
}

void F_ALUMNO_SAE::btnEliminar_Click()
{
    const QListWidgetItem* item = DBLAlumnoSAE->currentItem();
    if (!item)
        return;
    if (mostrarPregunta("¿Desea eliminar el servicio " + item->text() + "?") != respuestaSi)
        return;
    if (!quitarServicioSae(short(item->data(Qt::UserRole).toInt()), idInscripcion_))
        mostrarError(QStringLiteral("No puede eliminar el servicio"));
    cargarAlumno();
}
