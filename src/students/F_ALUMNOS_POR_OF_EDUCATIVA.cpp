/*
 * Shows, in a modal window, the students inscribed transitorily in one educational offer, and runs
 * the commands on the one under the cursor. abrir keeps the caller's record set and the offer
 * text, loads the list through activar and then blocks until the window closes. The commands read
 * the current row through campo, so they first ask hayAlumnoActual. Adding, modifying and
 * inscribing hand the work to the establishment or to a section picker and are followed by a
 * reload; removal deletes the inscription here and reloads the list itself.
 */
#include "students/F_ALUMNOS_POR_OF_EDUCATIVA.h"

#include "core/AccionesVentana.h"
#include "core/Controles.h"
#include "core/GrillaDatos.h"
#include "core/ModuleMensajes.h"
#include "core/PaginasAyuda.h"
#include "core/VersionPrograma.h"
#include "data/InscripcionesTransitorias.h"
#include "data/Mdb.h"
#include "data/consultasAlumnos.h"
#include "data/consultasInscripciones.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "establishment/OfertaEducativa.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/SqlModels.h"
#include "abridores/AbridoresSecciones.h"
#include "sections/ControlesSecciones.h"
#include "sections/GrillaSeccionesVentana.h"
#include "students/TextosAlumno.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Q_DECLARE_METATYPE(db::Recordset*)

F_ALUMNOS_POR_OF_EDUCATIVA::F_ALUMNOS_POR_OF_EDUCATIVA(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_ALUMNOS_POR_OF_EDUCATIVA"));
    setWindowTitle(tituloPrograma());

    auto* encabezado = new QGridLayout;
    encabezado->addWidget(crearTitulo("L_TITULO", QStringLiteral("  ALUMNOS DE LA OFERTA EDUCATIVA"), this), 0, 0, 1, 4);
    agregarDatosEscuela(*encabezado, 1, TX_NOM_ESC, TX_ANIO_LECTIVO);
    L_OFERTA = new QLabel(this);
    L_OFERTA->setObjectName(QStringLiteral("L_OFERTA"));
    L_OFERTA->setWordWrap(true);

    // The model has no query yet: cargarAlumnos sets it once abrir has supplied the offer.
    Dt_alumnoTransitorios = new ui::SqlQueryModel(baseDatos(), this);
    DBG_ALUMNOS = new ui::DataGrid(this);
    DBG_ALUMNOS->setObjectName(QStringLiteral("DBG_ALUMNOS"));
    DBG_ALUMNOS->setModel(Dt_alumnoTransitorios);
    auto* etiquetaAlumnos = new QLabel(QStringLiteral("A&lumnos inscriptos transitoriamente:"), this);
    etiquetaAlumnos->setBuddy(DBG_ALUMNOS);
    L_CANT_ALUM = new QLabel(this);
    L_CANT_ALUM->setObjectName(QStringLiteral("L_CANT_ALUM"));
    auto* cantidad = new QHBoxLayout;
    cantidad->addWidget(new QLabel(QStringLiteral("Cantidad de alumnos de la oferta educativa:"), this));
    cantidad->addWidget(L_CANT_ALUM);
    cantidad->addStretch();

    BTN_ALTA_ALUMNO = crearBoton("BTN_ALTA_ALUMNO", QStringLiteral("&Dar de Alta"), this);
    BTN_MODIFICAR = crearBoton("BTN_MODIFICAR", QStringLiteral("&Modificar"), this);
    BTN_DAR_BAJA = crearBoton("BTN_DAR_BAJA", QStringLiteral("Dar de &Baja"), this);
    BTN_INSCRIBIR = crearBoton("BTN_INSCRIBIR", QStringLiteral("I&nscribir Definitivo"), this);
    BTN_INSCRIBIR->setToolTip(QStringLiteral("Inscribir Definitivamente en una Sección"));
    BTN_AYUDA = crearBotonAyuda(paginaAyuda(PaginaAyuda::InscripcionTransitoria), this);
    BTN_CERRAR = crearBoton("BTN_CERRAR", QStringLiteral("&Cerrar"), this);
    auto* botones = new QHBoxLayout;
    for (QPushButton* b : {BTN_ALTA_ALUMNO, BTN_MODIFICAR, BTN_DAR_BAJA, BTN_INSCRIBIR})
        botones->addWidget(b);
    botones->addStretch();
    botones->addWidget(BTN_AYUDA);
    botones->addWidget(BTN_CERRAR);

    auto* capa = new QVBoxLayout(this);
    capa->addLayout(encabezado);
    capa->addWidget(L_OFERTA);
    capa->addWidget(etiquetaAlumnos);
    capa->addWidget(DBG_ALUMNOS, 1);
    capa->addLayout(cantidad);
    capa->addLayout(botones);
    resize(860, 520);
    ordenarTab({DBG_ALUMNOS, BTN_ALTA_ALUMNO, BTN_MODIFICAR, BTN_DAR_BAJA, BTN_INSCRIBIR, BTN_AYUDA, BTN_CERRAR});

    mostrarDatosEscuela(TX_NOM_ESC, TX_ANIO_LECTIVO);
    // The student file and the section picker are other windows: the list is read again on return.
    auto conRegreso = [this](QPushButton* boton, void (F_ALUMNOS_POR_OF_EDUCATIVA::*accion)()) {
        connect(boton, &QPushButton::clicked, this, [this, accion] {
            ejecutarAccion([this, accion] { (this->*accion)(); });
            // The reload is a separate call after the command, so it also happens when the command
            // returns early, for instance because no section was chosen.
            ejecutarAccion([this] { activar(); });
        });
    };
    conRegreso(BTN_ALTA_ALUMNO, &F_ALUMNOS_POR_OF_EDUCATIVA::BTN_ALTA_ALUMNO_Click);
    conRegreso(BTN_MODIFICAR, &F_ALUMNOS_POR_OF_EDUCATIVA::BTN_MODIFICAR_Click);
    conRegreso(BTN_INSCRIBIR, &F_ALUMNOS_POR_OF_EDUCATIVA::BTN_INSCRIBIR_Click);
    // Removal stays out of conRegreso because it opens no other window to return from and reloads
    // the list only after a deletion.
    connect(BTN_DAR_BAJA, &QPushButton::clicked, this, [this] { ejecutarAccion([this] { BTN_DAR_BAJA_Click(); }); });
    // Going through the button's click gives the double click the same path, reload included, and
    // makes it do nothing while the button is disabled.
    connect(DBG_ALUMNOS, &QAbstractItemView::doubleClicked, BTN_MODIFICAR, &QPushButton::click);
    connect(BTN_CERRAR, &QPushButton::clicked, this, &QDialog::accept);
}

void F_ALUMNOS_POR_OF_EDUCATIVA::abrir(db::Recordset& oferta, const QString& stOferta)
{
    // Has to be set before activar, because cargarAlumnos dereferences this pointer to build its
    // query.
    dt_oferta = &oferta;
    L_OFERTA->setText(stOferta);
    ejecutarAccion([this] { activar(); });
    DBG_ALUMNOS->setFocus();
    ui::DialogService::instance().runModal(*this);
}

// Runs the offer's query for the working year, chooses the columns to show and puts the cursor on
// the first student. The previous selection is not kept, so after each reload the commands apply
// to the first row until the user moves.
void F_ALUMNOS_POR_OF_EDUCATIVA::cargarAlumnos()
{
    const ConsultaSql consulta =
        establecimientoActual().retornarAlumnosTransitorios(retornarAnioLectivo(), *dt_oferta);
    Dt_alumnoTransitorios->setQuery(consulta.sql, consulta.params);
    // The row count below is shown as the total of the offer, so all the rows have to be in the
    // model before it is read.
    Dt_alumnoTransitorios->fetchAll();
    // The student and his temporary inscription; the other columns stay hidden.
    const QList<std::pair<QString, QString>> visibles{
        {"APELLIDOS", "Apellidos"}, {"NOMBRES", "Nombres"},           {"TIPO_DOC", "Tipo Doc."},
        {"NRO_DOC", "Número"},      {"SEXO", "Sexo"},                 {"FECHA_DESDE", "Fecha inscripción"},
        {"HNOS_EN_ESC", "Hnos. en la escuela"}};
    QList<ColumnaGrilla> columnas = columnasGrilla(*Dt_alumnoTransitorios);
    for (ColumnaGrilla& c : columnas) {
        // Each column starts hidden and is shown only if its field appears in the list above. A
        // column added to the query therefore stays out of sight until it is listed there with its
        // title.
        c.visible = false;
        for (const auto& [campo, titulo] : visibles) {
            // The case of the name does not matter: a column that arrives as "Apellidos" still
            // matches "APELLIDOS" and gets its title.
            if (c.campoDatos.compare(campo, Qt::CaseInsensitive) == 0) {
                c.visible = true;
                c.titulo = titulo;
            }
        }
    }
    aplicarColumnasGrilla(*Dt_alumnoTransitorios, columnas);
    const int filas = Dt_alumnoTransitorios->rowCount();
    L_CANT_ALUM->setText(QString::number(filas));
    // With no rows the cursor goes to -1, which hayAlumnoActual reads as no student.
    DBG_ALUMNOS->setCurrentRow(filas > 0 ? 0 : -1);
}

void F_ALUMNOS_POR_OF_EDUCATIVA::activar()
{
    cargarAlumnos();
    // Only the commands that act on an existing student depend on this; adding stays available in
    // an empty offer.
    const bool hay = Dt_alumnoTransitorios->rowCount() > 0;
    BTN_DAR_BAJA->setEnabled(hay);
    BTN_INSCRIBIR->setEnabled(hay);
    BTN_MODIFICAR->setEnabled(hay);
}

bool F_ALUMNOS_POR_OF_EDUCATIVA::hayAlumnoActual() const
{
    // Both ends are checked: with 3 rows, 0 to 2 are accepted, while -1 (no cursor) and 3 are
    // refused.
    const int fila = DBG_ALUMNOS->currentRow();
    return fila >= 0 && fila < Dt_alumnoTransitorios->rowCount();
}

QVariant F_ALUMNOS_POR_OF_EDUCATIVA::campo(const char* nombre) const
{
    // Does not check the row itself. Callers must have passed hayAlumnoActual first, as
    // seleccionarSeccion has through BTN_INSCRIBIR_Click.
    return Dt_alumnoTransitorios->value(DBG_ALUMNOS->currentRow(), QString::fromLatin1(nombre));
}

void F_ALUMNOS_POR_OF_EDUCATIVA::BTN_ALTA_ALUMNO_Click()
{
    establecimientoActual().agregarAlumnoTransitorio(L_OFERTA->text(), *dt_oferta);
}

void F_ALUMNOS_POR_OF_EDUCATIVA::BTN_MODIFICAR_Click()
{
    if (!hayAlumnoActual()) {
        mostrarInformacion(kSinAlumnosParaModificar);
        return;
    }
    // The student is identified by document type and number together, taken from the current row.
    establecimientoActual().modificarAlumnoTransitorio(L_OFERTA->text(), *dt_oferta, campo("Tipo_doc").toString(),
                                                       campo("Nro_doc").toString());
}

// Removes the student's temporary inscription of this offer only: one in another offer of the
// year stays.
void F_ALUMNOS_POR_OF_EDUCATIVA::BTN_DAR_BAJA_Click()
{
    if (!hayAlumnoActual()) {
        mostrarInformacion(kSinAlumnosParaBaja);
        return;
    }
    // Anything other than an explicit yes leaves the inscription untouched.
    if (mostrarPregunta("¿Desea eliminar al alumno " + campo("Apellidos").toString() + ", " +
                        campo("nombres").toString() + " inscripto transitoriamente?") != respuestaSi)
        return;
    Establecimiento& e = establecimientoActual();
    // The deletion is narrowed by establishment, year, document and offer. The offer's key is read
    // from the row on which dt_oferta stands, in the form that goes with the establishment's
    // class, so the record set must not have moved since abrir.
    eliminarInscripcionTransitoriaOferta(e.Clave(), retornarAnioLectivo(), campo("Tipo_doc").toString(),
                                         campo("Nro_doc").toString(), leerClaveOferta(e.clase(), *dt_oferta));
    cargarAlumnos();
}

void F_ALUMNOS_POR_OF_EDUCATIVA::BTN_INSCRIBIR_Click()
{
    if (!hayAlumnoActual()) {
        mostrarInformacion(QStringLiteral("No hay alumnos para inscribir definitivamente"));
        return;
    }
    const std::optional<SeccionElegida> eleccion =
        abridoresSecciones().F_SELECCIONAR_SECCIONES.abrirInscripcionTransitoria(retornarAnioLectivo(), *dt_oferta);
    // An empty result means that no section was chosen, and the student stays as he was.
    if (eleccion)
        seleccionarSeccion(eleccion->idSeccion);
}

// Inscribes the current student in the chosen section, after two checks that can stop it. Nothing
// between the picker's return and this method reloads the list, so the cursor is still on the
// student for whom the section was chosen.
void F_ALUMNOS_POR_OF_EDUCATIVA::seleccionarSeccion(qint32 idSeccion)
{
    Establecimiento& e = establecimientoActual();
    const QString tipoDoc = campo("Tipo_doc").toString();
    const QString nroDoc = campo("Nro_doc").toString();
    // A student already present in this section for the year is refused before any question about
    // the section itself is raised.
    if (existeAlumnoEnSeccion(tipoDoc, nroDoc, retornarAnioLectivo(), e.Clave(), idSeccion)) {
        mostrarError(textoAlumnoDosVecesEn(e.palabraSeccion(false, true, false)));
        return;
    }
    // A true answer means that the inscription must not go on.
    if (avisarSeccionOtroServicio(idSeccion))
        return;
    const QVariant hermanos = campo("HNOS_EN_ESC");
    // The sibling count and the inscription date already recorded travel along. A null count is
    // passed as an empty text, a count of 2 as "2".
    e.agregarAlumno(idSeccion, tipoDoc, nroDoc, hermanos.isNull() ? QString() : hermanos.toString(),
                    campo("FECHA_DESDE").toString());
}
