/*
 * Lists the school-food services of one inscription in a small read-only dialog. The constructor
 * lays out the controls; abrir then runs the query, fills the list and decides between showing the
 * window and giving a message. Rows are loaded before the modal run, so the user never sees the
 * list being filled.
 */
#include "history/form_SaeHistorico.h"

#include "core/Controles.h"
#include "core/ModuleMensajes.h"
#include "core/VersionPrograma.h"
#include "data/Mdb.h"
#include "data/consultasHistorico.h"
#include "platform/db/Recordset.h"
#include "platform/db/Value.h"
#include "platform/ui/DialogService.h"
#include "sections/ControlesSecciones.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

form_SaeHistorico::form_SaeHistorico(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("form_SaeHistorico"));
    setWindowTitle(tituloPrograma());

    LbAlumno = new QLabel(this);
    LbAlumno->setObjectName(QStringLiteral("LbAlumno"));
    DBLAlumnoSAE = new QListWidget(this);
    DBLAlumnoSAE->setObjectName(QStringLiteral("DBLAlumnoSAE"));
    btnCerrar = crearBoton("btnCerrar", QStringLiteral("&Cerrar"), this);

    auto* alumno = new QHBoxLayout;
    alumno->addWidget(new QLabel(QStringLiteral("ALUMNO:"), this));
    alumno->addWidget(LbAlumno, 1);
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(btnCerrar);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(crearTitulo("lblTitulo", QStringLiteral("DATOS DEL SERVICIO ALIMENTARIO ESCOLAR"), this));
    capa->addLayout(alumno);
    capa->addWidget(DBLAlumnoSAE, 1);
    capa->addLayout(pie);
    resize(520, 340);

    ordenarTab({DBLAlumnoSAE, btnCerrar});
    // Closing rejects the dialog: there is nothing here to accept or save.
    connect(btnCerrar, &QPushButton::clicked, this, &QDialog::reject);
}

// Fills the list first and uses its count as the test for data, so no separate counting query is
// needed.
void form_SaeHistorico::abrir(qint32 idInscripcion, const QString& apellidos, const QString& nombres)
{
    DBLAlumnoSAE->clear();
    const ConsultaSql servicios = sqlSaeHistorico(idInscripcion);
    for (db::Recordset rs = baseDatos().openRecordset(servicios.sql, servicios.params); !rs.eof(); rs.moveNext()) {
        // Giving the list as parent both appends the item and hands over its ownership, so nothing
        // here deletes it.
        auto* item = new QListWidgetItem(db::toText(rs.value("DESCRIPCION")), DBLAlumnoSAE);
        item->setData(Qt::UserRole, rs.value("CODIGO"));
    }
    // With no services the method returns before the modal run, and the window itself is never
    // shown.
    if (DBLAlumnoSAE->count() == 0) {
        mostrarInformacion(QStringLiteral("El alumno no tiene datos sobre el servicio alimentario escolar"));
        return;
    }
    // Surnames "Gómez" and names "Ana" read as "Gómez, Ana".
    LbAlumno->setText(apellidos + ", " + nombres);
    // Row 0 exists here, because an empty list has already returned above.
    DBLAlumnoSAE->setCurrentRow(0);
    DBLAlumnoSAE->setFocus();
    ui::DialogService::instance().runModal(*this);
}
