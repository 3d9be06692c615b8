/*
 * Tests temporary inscriptions, which tie a student's document to an offer instead of a section.
 * An offer is the key shared by a group of sections: education type, level, year of study and
 * shift, plus modality, terminality and cycle where the branch has them. The tests enter a school,
 * add sections, open its offers as a recordset and pass that recordset on, so the row it stands on
 * selects the offer for counts, student lists and windows. The later tests cover the check of a
 * document before it is inscribed, the values handed to the student window, and the report table
 * with its templates.
 */
#include "EscuelasDePrueba.h"

#include "establishment/AbridoresEstablecimiento.h"
#include "core/AjustesVentana.h"
#include "core/Reporte.h"
#include "data/ColumnaGrilla.h"
#include "data/InscripcionesTransitorias.h"
#include "data/Mdb.h"
#include "platform/db/Recordset.h"
#include "platform/db/Value.h"
#include "support/ScriptedDialogService.h"

#include <QDate>

namespace {

using C = ClaseEstablecimiento;
using ui::MessageResult;

// Holds the helpers that put rows in the database and read results back, so each test lists only
// the data that matters to it.
class Transitorias : public ConEscuelas {
protected:
    // Makes a school of the given class the current one and returns a reference to the shared
    // object. Each call replaces the current school, so a reference from an earlier call should
    // not be used after the next one.
    Establecimiento& ingresar(C clase)
    {
        auto e = crearEstablecimiento(clase);
        e->Clave(claveDe(clase));
        asignarEstablecimientoActual(std::move(e));
        return establecimientoActual();
    }
    static db::Recordset ofertas(Establecimiento& e, short anio = 2024)
    {
        const ConsultaSql c = e.sqlOfertasEducativas(anio);
        return baseDatos().openRecordset(c.sql, c.params);
    }
    static QStringList columna(db::Recordset rs, const QString& campo)
    {
        QStringList valores;
        // Goes back to the first row before reading, so the result does not depend on where the
        // cursor stood and several columns can be read in turn from one recordset.
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            valores << rs.value(campo).toString();
        return valores;
    }
    static void alumno(const QString& nroDoc, const QString& sexo = "F")
    {
        baseDatos().execute("INSERT INTO ALUMNO (TIPO_DOC, NRO_DOC, APELLIDOS, NOMBRES, SEXO, FECHA_NAC) "
                            "VALUES ('DNI', ?, 'PEÑA', 'ANA', ?, '2015-03-10')",
                            {nroDoc, sexo});
    }
    // Adds the row through the same function the program uses. The start date is fixed, so a row
    // for 2023 differs by its anio value and not by its date.
    static void transitoria(const QString& clave, const QString& nroDoc, const ClaveOferta& o, short anio = 2024,
                            bool cerrada = false)
    {
        agregarInscripcionTransitoria(clave, anio, "DNI", nroDoc, o, QDate(2024, 2, 1), QVariant());
        if (cerrada)
            baseDatos().execute("UPDATE INSCRIPCIONES_TRANSITORIAS SET FECHA_HASTA = '2024-06-01' WHERE NRO_DOC = ?",
                                {nroDoc});
    }

    ScriptedDialogService dialogos;
};

TEST_F(Transitorias, OffersGroupTheLiveSectionsOfTheYearByTheirKey)
{
    Establecimiento& egb = ingresar(C::EGB);
    const QString clave = claveDe(C::EGB);
    agregarSeccion({1, clave, 2024, 1, 6, 1, "A"});
    // Only the letter differs from section 1, and the letter is not part of the key, so both
    // sections give one offer.
    agregarSeccion({2, clave, 2024, 1, 6, 1, "B"});  // the same offer
    agregarSeccion({3, clave, 2024, 1, 6, 2, "A"});
    SeccionDePrueba baja{4, clave, 2024, 1, 6, 3, "A"};
    // Sections 4 and 5 each have a year of study of their own, 3 and 4. If the withdrawn section
    // or the one from 2023 were let in, an extra value would appear in the CT_ANO_ES list.
    baja.baja = true;
    agregarSeccion(baja);
    agregarSeccion({5, clave, 2023, 1, 6, 4, "A"});
    agregarSeccion({6, clave, 2024, 1, 6, 99, "A"});  // no year-of-study row: no offer

    db::Recordset rs = ofertas(egb);
    EXPECT_EQ(columna(rs, "CT_ANO_ES"), (QStringList{"1", "2"}));
    EXPECT_EQ(columna(rs, "DESC_TURNO"), (QStringList{"MAÑANA", "MAÑANA"}));

    // The grid: three visible columns and the hidden key, 1500 twips each.
    QList<ColumnaGrilla> grilla(rs.fieldCount());
    // The list is sized to the number of fields beforehand, and detalleOferta fills in the entries
    // it receives.
    egb.detalleOferta(grilla);
    QStringList visibles;
    for (const ColumnaGrilla& c : grilla) {
        // The width is checked on hidden columns too, since they are given the same 1500 as the
        // visible ones.
        EXPECT_EQ(c.ancho, 1500);
        if (c.visible)
            visibles << c.titulo + "=" + c.campoDatos;
    }
    EXPECT_EQ(visibles, (QStringList{"Nivel=DESC_NIVEL", "Año=ANIO_EST", "Turno=DESC_TURNO"}));
    // A year without sections gives an empty recordset, not an error.
    EXPECT_TRUE(ofertas(egb, 2025).eof());
}

TEST_F(Transitorias, CecAndPhysicalEducationOffers)
{
    // A CEC group whose year of study and cycle both have a row gives two offers of one key.
    Establecimiento& cec = ingresar(C::CEC);
    SeccionDePrueba grupo{1, claveDe(C::CEC), 2024, 1, 41, 2};
    // The year of study is 2 and the cycle 3, and each finds its own description: "2 AÑOS" and "3
    // AÑOS". CT_ANO_ES stays 2 in both rows, so that column cannot tell them apart.
    grupo.ciclo = 3;
    agregarSeccion(grupo);
    db::Recordset rs = ofertas(cec);
    EXPECT_EQ(columna(rs, "ANIO_EST"), (QStringList{"2 AÑOS", "3 AÑOS"}));
    EXPECT_EQ(columna(rs, "CT_ANO_ES"), (QStringList{"2", "2"}));

    // Physical education leaves out the extension modality, place 4 and section 0.
    Establecimiento& fc = ingresar(C::FC);
    const QString clave = claveDe(C::FC);
    // The calls below vary three things: section 11 passes, section 0 is dropped for its id, 12
    // for modality 4007 and 13 for place 4.
    auto seccionFc = [&](int id, int modalidad, int lugar) {
        SeccionDePrueba s{id, clave, 2024, 1, 28, 2801};
        s.modalidad = modalidad;
        s.terminalidad = 71;
        s.ciclo = 1;
        s.lugar = lugar;
        agregarSeccion(s);
    };
    seccionFc(11, 4001, 1);
    seccionFc(0, 4001, 2);
    seccionFc(12, 4007, 1);
    seccionFc(13, 4001, 4);
    rs = ofertas(fc);
    // Stops here unless there is exactly one row, because the values below are read from the
    // current row.
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.value("COD_MODALIDAD").toInt(), 4001);
    EXPECT_EQ(rs.value("COD_TERMINALIDAD").toInt(), 71);
    EXPECT_EQ(rs.value("DESCRIPCION").toString(), "PRE-INFANTIL (3 A 7 AÑOS)");
}

TEST_F(Transitorias, CountsAndStudentsOfAnOfferLeaveOutClosedRowsAndOtherOffers)
{
    Establecimiento& egb = ingresar(C::EGB);
    const QString clave = claveDe(C::EGB);
    agregarSeccion({1, clave, 2024, 1, 6, 1});
    agregarSeccion({2, clave, 2024, 1, 6, 2});
    const ClaveOferta primero{1, 6, 1, "M"};
    const ClaveOferta segundo{1, 6, 2, "M"};
    for (const char* nro : {"1", "2", "3", "4", "5"})
        alumno(nro, QString(nro) == "2" ? "M" : "F");
    // For the first offer, documents 1 and 2 count. Document 3 is in the other offer, 4 is closed
    // and 5 belongs to 2023, so the total is 2; of those two, only document 1 has sex F.
    transitoria(clave, "1", primero);
    transitoria(clave, "2", primero);
    transitoria(clave, "3", segundo);
    transitoria(clave, "4", primero, 2024, true);
    transitoria(clave, "5", primero, 2023);

    db::Recordset rs = ofertas(egb);
    // The recordset stands on its first row, the offer for year of study 1, and the count takes
    // the offer's key from there.
    EXPECT_EQ(egb.contarAlumnosMujeresOferta(2024, rs), 1);
    EXPECT_EQ(egb.contarAlumnosTotalOferta(2024, rs), 2);
    const ConsultaSql alumnos = egb.retornarAlumnosTransitorios(2024, rs);
    QStringList documentos = columna(baseDatos().openRecordset(alumnos.sql, alumnos.params), "NRO_DOC");
    // Sorted so that the comparison does not depend on the order in which the query returns the
    // students.
    documentos.sort();
    EXPECT_EQ(documentos, (QStringList{"1", "2"}));

    // The offer's own temporary inscriptions only are removed.
    transitoria(clave, "1", segundo);
    // Document 1 now has a row in each offer, and the one in the second must survive. The type is
    // given as "dni" while the stored value is "DNI", so the match must not depend on letter case.
    eliminarInscripcionTransitoriaOferta(clave, 2024, "dni", "1", primero);
    EXPECT_EQ(contarRegistros("SELECT * FROM INSCRIPCIONES_TRANSITORIAS WHERE NRO_DOC = ?", {"1"}), 1);
    // Moving the cursor changes the offer being asked about. The second one now has documents 3
    // and 1; the latter was added after the recordset was opened, so the count reads the table
    // afresh.
    rs.moveNext();
    EXPECT_EQ(egb.contarAlumnosTotalOferta(2024, rs), 2);
}

TEST_F(Transitorias, ADocumentIsCheckedAgainstTheSchoolsInscriptions)
{
    Establecimiento& egb = ingresar(C::EGB);
    const QString clave = claveDe(C::EGB);
    // The word for sections depends on the branch, so the expected message takes it from the same
    // object instead of fixing it in the text.
    const QString plural = egb.palabraSeccion(true, false);
    agregarSeccion({10, clave, 2023, 1, 6, 1});
    for (const char* nro : {"30000001", "30000002", "30000003"})
        alumno(nro);
    baseDatos().execute("INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, "
                        "ID_SECCION, FECHA_DESDE) VALUES (1, 'DNI', '30000001', 2023, ?, 10, '2023-03-01')",
                        {clave});
    transitoria(clave, "30000002", {1, 6, 1, "M"});

    using enum AdmisionDocumento::Caso;
    struct Caso {
        const char* nro;
        AdmisionDocumento::Caso caso;
        QString mensaje;
    };
    // The order of the checks shows in these cases. Document 30000002 has a student row as well as
    // a temporary inscription, and the message about the inscription wins. Document 30000001 is
    // rejected for its 2023 inscription although 2024 is the year being asked about.
    const Caso casos[] = {
        {"39999999", SinAlumno, {}},
        {"30000001", Rechazo,
         "El alumno ya está inscripto en el Establecimiento en el año lectivo 2023.\rNo se puede inscribir al alumno "
         "en dos o más " + plural},
        {"30000002", Pregunta,
         "Ya existe un alumno inscripto transitoriamente con este tipo y número de documento.\r¿Desea editar los datos?"},
        {"30000003", Pregunta, "Ya existe un alumno con este tipo y número de documento.\r¿Desea editar los datos?"},
    };
    for (const Caso& c : casos) {
        const AdmisionDocumento admision = egb.validaInscripcionTransitoria("DNI", c.nro, 6, 0, 2024);
        EXPECT_EQ(admision.caso, c.caso) << c.nro;
        EXPECT_EQ(admision.texto, c.mensaje) << c.nro;
    }

    // Special education asks for the compatible level first, even for an unknown document.
    Establecimiento& esp = ingresar(C::Especial);
    // The same document gave SinAlumno in the EGB school; here it is a rejection, because the
    // level is looked at before the student is searched for.
    const AdmisionDocumento especial = esp.validaInscripcionTransitoria("DNI", "39999999", 50, 2, 2024);
    EXPECT_EQ(especial.caso, AdmisionDocumento::Caso::Rechazo);
    EXPECT_EQ(especial.texto, "El alumno debe estar inscripto en el ÁREA PEDAGÓGICA o PARASISTEMÁTICA");
    // The method returns its verdict and text and opens no box, which leaves showing the message
    // or asking the question to the caller.
    EXPECT_TRUE(dialogos.boxes().isEmpty());
}

TEST_F(Transitorias, TheStudentFileGetsTheOfferKeyWithMinusOneForWhatTheBranchLacks)
{
    // These two variables receive what the window openers are called with, in place of opening a
    // window.
    QVariantList recibidos;
    AjustesVentana recibidosAjustes;
    // Flattens the key in a fixed order, so positions in the expected lists below stand for type,
    // level, year of study, shift, modality, terminality and cycle.
    const auto oferta = [](const ClaveOferta& c) {
        return QVariantList{c.tipoEducacion, c.nivel, c.anioEstudio, c.turno, c.modalidad, c.terminalidad, c.ciclo};
    };
    abridoresEstablecimiento().F_ALUMNOS_FLIA_TRANSITORIO.abrirAgregar = [&](const QString& stOferta, const ClaveOferta& c,
                                                                     const AjustesVentana& a) {
        recibidos = QVariantList{stOferta} + oferta(c);
        recibidosAjustes = a;
    };
    // Modifying also passes the document type and number, so the offer key starts at position 3 of
    // this list and at position 1 of the other.
    abridoresEstablecimiento().F_ALUMNOS_FLIA_TRANSITORIO.abrirModificar =
        [&](const QString& stOferta, const QString& tipoDoc, const QString& nroDoc, const ClaveOferta& c,
            const AjustesVentana& a) {
            recibidos = QVariantList{stOferta, tipoDoc, nroDoc} + oferta(c);
            recibidosAjustes = a;
        };
    auto ajustes = [&] { return recibidosAjustes; };
    // True only if the settings name the control with exactly this visibility. A false result can
    // mean that the control is missing from the list or that it is set the other way.
    auto muestra = [](const AjustesVentana& a, const QString& control, bool visible) {
        return std::any_of(a.begin(), a.end(),
                           [&](const AjusteControl& x) { return x.nombre == control && x.visible == visible; });
    };

    Establecimiento& cec = ingresar(C::CEC);
    SeccionDePrueba grupo{1, claveDe(C::CEC), 2024, 1, 41, 2};
    grupo.ciclo = 3;
    agregarSeccion(grupo);
    db::Recordset rs = ofertas(cec);
    cec.agregarAlumnoTransitorio("Grupo:X", rs);
    // CEC has no modality or terminality, so both arrive as -1, while the cycle 3 of the section
    // is passed on.
    EXPECT_EQ(recibidos.mid(0, 8), (QVariantList{"Grupo:X", 1, 41, 2, "M", -1, -1, short(3)}));
    EXPECT_TRUE(muestra(ajustes(), "TX_hnos_en_estab", true));

    // Adult EGB: no sibling questions, and "Nuevo" hidden on modify.
    Establecimiento& egba = ingresar(C::EGBA);
    agregarSeccion({2, claveDe(C::EGBA), 2024, 3, 6, 1});
    rs = ofertas(egba);
    // The call below reads the offer from the current row, so there has to be one.
    ASSERT_FALSE(rs.eof());
    egba.modificarAlumnoTransitorio("Nivel:X", rs, "DNI", "1");
    // Skips the offer text, document type and number. Here the cycle is -1 as well, unlike in the
    // CEC case.
    EXPECT_EQ(recibidos.mid(3, 7), (QVariantList{3, 6, 1, "M", -1, -1, short(-1)}));
    EXPECT_FALSE(muestra(ajustes(), "TX_hnos_en_estab", true));
    EXPECT_TRUE(muestra(ajustes(), "BTN_nuevos_alumno", false));

    // The sections of the offer's key, live, of the year.
    const ConsultaSql secciones = egba.sqlSeccionesInscripcionTransitoria(2024, rs);
    // Section 1 belongs to the CEC school and has another key, so only section 2 remains.
    EXPECT_EQ(columna(baseDatos().openRecordset(secciones.sql, secciones.params), "ID_SECCION"), QStringList{"2"});
}

TEST_F(Transitorias, TheReportTableHoldsTheYearsInscriptionsWithAStudentRow)
{
    Establecimiento& poli = ingresar(C::Polimodal);
    const QString clave = claveDe(C::Polimodal);
    alumno("1");
    transitoria(clave, "1", {1, 7, 1, "M", 999, 5});  // no modality row: listed with an empty description
    transitoria(clave, "2", {1, 7, 1, "M", 999, 5});  // no ALUMNO row: left out
    // Same student and school but the year 2023, so it must not appear in the table for 2024.
    transitoria(clave, "1", {1, 7, 2, "M", 999, 5}, 2023);
    poli.reporteInscripcionesTransitorias(QString(), 2024);
    db::Recordset rs = baseDatos().openRecordset("SELECT * FROM RPT_INSCRIPCIONES_TRANSITORIAS");
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.value("NRO_DOC").toString(), "1");
    EXPECT_EQ(rs.value("NOM_MODALIDAD").toString(), "");
    // The call leaves the shared report control ready as well as filling the table: it sets the
    // template name and puts the school's name in the first formula.
    EXPECT_EQ(controlReporte().reportFileName(), "inscripcionesTransitorias.rpt");
    EXPECT_EQ(controlReporte().formula(0), "establecimiento= '" + poli.Nombre() + "'");

    // Made again on every call; the offer's condition narrows it.
    poli.reporteInscripcionesTransitorias(condicionOfertaTransitoria({1, 7, 2, "M", 999, 5}), 2024);
    // The only row for year of study 2 is from 2023, so nothing matches in 2024. A count of 0 also
    // shows that the row from the previous call was removed and not added to.
    EXPECT_EQ(contarRegistros("RPT_INSCRIPCIONES_TRANSITORIAS"), 0);

    // Both templates read the table.
    programa.copiarPlantillas();
    // The report covers the current school, so the Inicial school needs an inscription of its own.
    // It uses document 1 because a student row is required.
    transitoria(claveDe(C::Inicial), "1", {1, 1, 3, "M"});
    for (C clase : {C::Polimodal, C::Inicial}) {
        ingresar(clase).reporteInscripcionesTransitorias(QString(), 2024);
        report::ReportControl& control = controlReporte();
        control.setDataSource(&baseDatos());
        // The report method sets a bare file name, and rendering needs the path of the copied
        // template, so the name is replaced after the call and before renderText.
        control.setReportFileName(rutaPlantillaReporte(QString(), control.reportFileName()));
        QString texto;
        // A result of 0 means that the text was produced; otherwise the control's error text is
        // added to the failure.
        EXPECT_EQ(control.renderText(texto), 0) << control.lastErrorText().toStdString();
        EXPECT_TRUE(texto.contains("PEÑA")) << texto.toStdString();
        // Each school counts 1: for Polimodal, document 2 has no student row and the other row of
        // document 1 is from 2023.
        EXPECT_TRUE(texto.contains("Total de inscripciones transitorias: 1")) << texto.toStdString();
        // The control is shared by both rounds, so it is detached from the database and cleared
        // before the next template is loaded.
        control.setDataSource(nullptr);
        limpiarReporte();
    }
}

}  // namespace
