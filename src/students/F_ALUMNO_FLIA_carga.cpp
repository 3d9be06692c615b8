// Loading the student file: the section, its entry conditions, the inscription, the student
// with his other data, special-education row and documentation. Each step that fails leaves
// its fields as they were and the next one goes on.
#include "students/F_ALUMNO_FLIA.h"

#include "core/AccionesVentana.h"
#include "core/General.h"
#include "core/ModuleMensajes.h"
#include "data/Mdb.h"
#include "data/consultasAlumnos.h"
#include "data/consultasInscripciones.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "establishment/EstablecimientoGral.h"
#include "platform/db/Recordset.h"
#include "platform/db/Value.h"
#include "platform/ui/MaskedDateEdit.h"
#include "platform/ui/SqlModels.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QCheckBox>
#include <QTextEdit>

namespace {

// Runs a query that arrives as SQL text with its parameters apart, so document numbers and keys
// are bound as values and not pasted into the text.
db::Recordset abrir(const ConsultaSql& consulta)
{
    return baseDatos().openRecordset(consulta.sql, consulta.params);
}

// The position of a code in a list whose items carry their position, 0 when Null.
void ponerPosicion(QComboBox* lista, const QVariant& valor)
{
    const int posicion = valor.isNull() ? 0 : valor.toInt();
    // A position outside the list leaves the selection alone: in CB_procedencia, with four items,
    // 3 selects "Otro País" and 4 changes nothing.
    if (posicion >= 0 && posicion < lista->count())
        lista->setCurrentIndex(posicion);
}

}  // namespace

void F_ALUMNO_FLIA::cargarSeccion(qint32 idSeccion)
{
    db::Recordset dt;
    // One call gives both the text for the box and, through the pointer, the section's row that
    // the rest of the method reads.
    TX_seccion_oferta->setPlainText(establecimientoActual().textoSeccion(idSeccion, retornarAnioLectivo(), &dt));
    // Cleared before the early return, so a section without a row keeps its id with zeros and not
    // the level or year of the section loaded before.
    seccion_ = {};
    seccion_.id = idSeccion;
    if (!dt.isOpen() || dt.eof())
        return;
    seccion_.nivel = static_cast<short>(dt.value("CT_NIVEL").toInt());
    seccion_.anioEstudio = static_cast<short>(dt.value("CT_ANO_ES").toInt());
    seccion_.tipoEducacion = static_cast<short>(dt.value("CT_TIPO_ED").toInt());
    // The column may be absent from the result, hence the check by name; the modality is then 0.
    seccion_.modalidad = dt.hasField("CT_MODAL") ? dt.value("CT_MODAL").toInt() : 0;
    // The kindergarten's room of 5 is asked of a first year of level 6 in every branch.
    const bool sala5 = seccion_.anioEstudio == 1 && seccion_.nivel == 6 && seccion_.tipoEducacion == 1;
    // This only shows the question. For other sections its visibility stays as it was, so it has
    // to be set before this runs.
    if (sala5) {
        lbl_AL_Sala5->setVisible(true);
        CB_AL_SALA5->setVisible(true);
    }
}

void F_ALUMNO_FLIA::inicializarDiscapacidad()
{
    DBCDiscapacidad->setCurrentIndex(-1);
    // The conditions depend on the disability chosen, so they go together with it.
    DBCondicionDiscapacidad->clear();
    TX_MEDICACION->clear();
    TX_LUGAR_INTEGRACION->clear();
    TX_ESC_INTEGRA->clear();
    claveIntegradora_.clear();
    // The same pointer also serves the school of origin; dropping it does not touch
    // claveProcedencia_, which holds that school's key by itself.
    escuela_.reset();
    ui::bindComboBox(DBCDiscapacidad, baseDatos(),
                     QStringLiteral("SELECT * FROM ee_DISCAPACIDAD_PREDOM WHERE SINEFECTO = 0 ORDER BY NOMDISC ASC"), {},
                     QStringLiteral("NOMDISC"), QStringLiteral("CODDISC"));
}

void F_ALUMNO_FLIA::cargarCondiciones()
{
    // Reads the level and year from seccion_, so cargarSeccion has to run first; before it both
    // are 0.
    const ConsultaSql condiciones = establecimientoActual().estadosAnuales(seccion_.nivel, seccion_.anioEstudio);
    ui::bindComboBox(DBCCondicion, baseDatos(), condiciones.sql, condiciones.params, QStringLiteral("DESCR_ESTADO"),
                     QStringLiteral("ID_ESTADO"));
}

void F_ALUMNO_FLIA::cargarInscripcion(qint32 idInscripcion)
{
    // The id is kept before the query, but inscripcionCargada() also needs the flag, which turns
    // true only once exactly one row is found. A failed load therefore leaves an id that does not
    // count as loaded.
    idInscripcion_ = idInscripcion;
    inscripcionAbierta_ = false;
    db::Recordset dt;
    intentarPaso([&] { dt = abrir(sqlInscripcionActiva(idInscripcion)); });
    if (!dt.isOpen() || dt.recordCount() != 1) {
        mostrarError(kFilaNoEncontrada);
        return;
    }
    inscripcionAbierta_ = true;
    const QString tipo = db::toText(dt.value("TIPO_DOC"));
    const QString nro = db::toText(dt.value("NRO_DOC"));
    cargarAlumno(tipo, nro);
    // The documentation is kept per student and school, so the current establishment's key is part
    // of the search. It has its own step so that a failure still lets the date and siblings below
    // be filled.
    intentarPaso([&] { cargarDocumentacion(tipo, nro, establecimientoActual().Clave()); });
    // The date and the siblings at the school come from the inscription's row, not from the
    // student's.
    MSKED_F_INSC->setText(formatearFecha(dt.value("FECHA_DESDE")));
    TX_hnos_en_estab->setText(db::toText(dt.value("HNOS_EN_ESC")));
}

void F_ALUMNO_FLIA::cargarAlumno(const QString& tipoDoc, const QString& nroDoc)
{
    db::Recordset dt;
    intentarPaso([&] { dt = abrir(sqlDatosAlumno(tipoDoc, nroDoc)); });
    if (!dt.isOpen() || dt.recordCount() != 1) {
        mostrarError(kFilaNoEncontrada);
        return;
    }
    {
        // CB_TIPODOC_Click is connected to every index change, also those made by code; blocked
        // here, it does not run while a stored student is being shown.
        const QSignalBlocker bloqueo(CB_TIPODOC);
        CB_TIPODOC->setCurrentIndex(buscarEnLista(CB_TIPODOC, db::toText(dt.value("TIPO_DOC"))));
    }
    // The box is built for 8 characters, and a maximum length cuts the text set by code: a stored
    // number of 10 would lose its last two. The limits are widened before the text is set.
    MSKED_NRO_DOC->setValidator(nullptr);
    MSKED_NRO_DOC->setMaxLength(50);
    MSKED_NRO_DOC->setText(db::toText(dt.value("NRO_DOC")));
    MSKED_NRO_DOC->setEnabled(false);
    llenarDatosAlumno(controlesAlumno(), dt);
    const QString lengua = db::toText(dt.value("LENGUA_HABLADA"));
    if (!lengua.isEmpty()) {
        // The stored language may not be among the items, so it is added at position 1 and
        // selected there. This needs an item already at position 0; in an empty list the new one
        // would land at 0.
        CB_lengua_hablada->insertItem(1, lengua);
        CB_lengua_hablada->setCurrentIndex(1);
    }
    intentarPaso([&] { cargarOtrosDatos(tipoDoc, nroDoc); });
    habilitarSectores(true);
    intentarPaso([&] { cargarAlumnoEspecial(tipoDoc, nroDoc); });
}

void F_ALUMNO_FLIA::cargarOtrosDatos(const QString& tipoDoc, const QString& nroDoc)
{
    // One row per answer: DATO says which question it belongs to and VALOR holds the answer.
    // Questions without a row, or with Null, keep what their control shows.
    for (db::Recordset rs = abrir(sqlOtrosDatosAlumno(tipoDoc, nroDoc)); !rs.eof(); rs.moveNext()) {
        const QVariant valor = rs.value("VALOR");
        if (valor.isNull())
            continue;
        const int v = valor.toInt();
        switch (rs.value("DATO").toInt()) {
        // The stored number is one less than the position, because position 0 is the blank: in
        // CBLibros a 0 selects "No Contesta" and a 2 selects "10 a 50".
        case 1: CBLibros->setCurrentIndex(v + 1); break;
        case 2: TX_PersonasHogar->setText(QString::number(v)); break;
        case 3: TX_HabitacionesHogar->setText(QString::number(v)); break;
        case 4: CB_AL_TRABAJA->setCurrentIndex(v + 1); break;
        case 5: CB_AL_PrimarioCompleto->setCurrentIndex(v + 1); break;
        case 6: CB_AL_SALA5->setCurrentIndex(v + 1); break;
        case 7: CB_AL_APOYOESCOLAR->setCurrentIndex(v + 1); break;
        default: break;
        }
    }
}

void F_ALUMNO_FLIA::cargarAlumnoEspecial(const QString& tipoDoc, const QString& nroDoc)
{
    db::Recordset rs = baseDatos().openRecordset("SELECT * FROM ALUMNO_ESPECIAL WHERE TIPO_DOC = ? AND NRO_DOC = ?",
                                                 {tipoDoc, nroDoc});
    if (rs.eof())
        return;
    ui::setComboBoundValue(DBCDiscapacidad, rs.value("CODDISC"));
    // Called by hand because the handler hangs from the activated signal, which a selection made
    // by code does not emit. It goes between the two values: the condition is looked up once the
    // disability's handler has run.
    DBCDiscapacidad_Click();
    ui::setComboBoundValue(DBCondicionDiscapacidad, rs.value("CODCOND"));
    TX_MEDICACION->setPlainText(db::toText(rs.value("MEDICACION")));
    TX_LUGAR_INTEGRACION->setText(db::toText(rs.value("LUGAR_INTEGRACION")));
    claveIntegradora_ = db::toText(rs.value("ESC_INTEGRACION"));
    if (claveIntegradora_.isEmpty())
        return;
    escuela_ = std::make_unique<EstablecimientoGral>();
    escuela_->Clave(claveIntegradora_);
    TX_ESC_INTEGRA->setText(escuela_->Nombre() + " - " + escuela_->distrito());
}

void F_ALUMNO_FLIA::cargarDocumentacion(const QString& tipoDoc, const QString& nroDoc, const QString& clave)
{
    db::Recordset dt = abrir(sqlDocumentacionAlumno(tipoDoc, nroDoc, clave));
    // Having no documentation row is not reported as an error; the fields stay as they were.
    if (dt.recordCount() != 1)
        return;
    const std::pair<QLineEdit*, const char*> cajas[] = {{TX_distancia_escuela, "DISTANCIA"},
                                                        {TX_nro_legajo, "LEGAJO"},
                                                        {TX_nro_libro_matriz, "LIBRO_MATRIZ"},
                                                        {TX_nro_folio, "NRO_FOLIO"}};
    for (const auto& [control, campo] : cajas)
        control->setText(db::toText(dt.value(campo)));
    const QString escuela = db::toText(dt.value("ESC_PROCEDENCIA"));
    // 1 is the position of "Esta Provincia" in CB_procedencia. Only then is ESC_PROCEDENCIA taken
    // as the key of a school to look up.
    if (dt.value("IDPROCEDENCIA").toInt() == 1 && !escuela.isEmpty()) {
        // This replaces the integrating school that cargarAlumnoEspecial may have left here; its
        // key remains in claveIntegradora_.
        escuela_ = std::make_unique<EstablecimientoGral>();
        escuela_->Clave(escuela);
        claveProcedencia_ = escuela;
        TX_procedencia->setText(escuela_->Nombre() + " - " + escuela_->distrito());
    }
    const QString descripcion = db::toText(dt.value("DESCRIPCIONPROCEDENCIA"));
    // A school described in words brings its location and sector with it; without a description
    // both lists are left alone.
    if (!descripcion.isEmpty()) {
        ponerPosicion(CB_procedencia, dt.value("IDPROCEDENCIA"));
        TX_otra_procedencia->setText(descripcion);
        ponerPosicion(CB_procedenciaAmbito, dt.value("IDPROCEDENCIAAMBITO"));
    }
    // The check matters because ponerPosicion would turn a Null into position 0.
    if (!dt.value("ANIO_EST_PROCED").isNull())
        ponerPosicion(CB_ANIO_PROCEDE, dt.value("ANIO_EST_PROCED"));
    // 2 stands for a repeating student; with Null neither button is touched.
    if (!dt.value("REPITENTE_EN_PROCED").isNull())
        OPC_REPIT_PROCED_SI->setChecked(dt.value("REPITENTE_EN_PROCED").toInt() == 2);
    const std::pair<QCheckBox*, const char*> marcas[] = {
        {CHK_const_estud, "CONST_ESTUDIO"}, {CHK_fotoc_const_estud, "FOTOC_CONST_ESTUDIO"},
        {CHK_fotoc_dni, "FOTOC_DNI"},       {CHK_actu_dni, "ACTUAL_DNI"},
        {CHK_fotoc_part_nac, "FOTC_PART_NAC"}, {CHK_const_docum, "CONST_DOC"},
        {CHK_const_domic, "CONST_DOMIC"},
    };
    for (const auto& [control, campo] : marcas)
        control->setChecked(dt.value(QString::fromLatin1(campo)).toInt() != 0);
}
