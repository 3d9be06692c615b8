/*
 * Checks how each school branch handles the end-of-year movement of students: which status ids it
 * offers for a section, and how it opens the movement window. The first test runs the branch's
 * status queries against a full copy of the database. The second replaces the window openers with
 * recorders that write each call as a line of text, so the expected strings show the entry used,
 * its arguments, the relevant settings and whether the chooser came first.
 */
#include "core/AjustesVentana.h"
#include "data/Mdb.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/db/Recordset.h"
#include "abridores/AbridoresAlumnos.h"
#include "support/ProgramaTemporal.h"

#include <QStringList>
#include <gtest/gtest.h>

// The end-of-year movement as each branch offers it: the conditions of a section and the
// movement window's settings, chooser included.

namespace {

using C = ClaseEstablecimiento;

class MovimientoPorRama : public ::testing::Test {
protected:
    void SetUp() override
    {
        programa.copiarBaseCompleta();
        programa.conectar();
        asignarAnioLectivo(2024);
    }
    // Runs before the members are destroyed, so a current school, if one was set, is released
    // while programa still exists.
    void TearDown() override { asignarEstablecimientoActual(nullptr); }

    ProgramaTemporal programa;
};

// The ids of the list, in numeric order.
QString ids(const ConsultaSql& consulta)
{
    QList<int> lista;
    for (db::Recordset rs = baseDatos().openRecordset(consulta.sql, consulta.params); !rs.eof(); rs.moveNext())
        lista << rs.value(QStringLiteral("ID_ESTADO")).toInt();
    // Sorting as numbers keeps 10 after 9, as in "4 9 10 80"; sorted as text, 10 would come first.
    // The query's own order is therefore not checked.
    std::sort(lista.begin(), lista.end());
    QStringList textos;
    for (int id : lista)
        textos << QString::number(id);
    return textos.join(' ');
}

TEST_F(MovimientoPorRama, LasCondicionesDependenDelAnioDeEstudioYDelModo)
{
    // EGB level 6 runs from year 1 to 6; kindergarten level 17 from 0 to 2; special-education
    // level 20 has three cycles.
    const struct {
        C clase;
        qint32 nivel;
        // Both are passed in every case, but the branch decides which one counts. Special
        // education with year 3 and cycle 1 gives "3 5", while year 1 and cycle 3, the last cycle,
        // gives "3 4".
        short anio, ciclo;
        bool final;
        const char* esperado;
    } casos[] = {
        {C::EGB, 6, 1, 0, false, "5 9 80"},        // never 1, 2, 4, 10, 6, 7
        {C::EGB, 6, 6, 0, false, "4 9 10 80"},     // last year: never 5, 6, 7, 1, 2
        {C::EGB, 6, 1, 0, true, "5 6 9"},          // compensation: never 80
        {C::EGB, 6, 6, 0, true, "1 4 9 10"},
        {C::Inicial, 17, 2, 0, false, "10"},
        {C::Inicial, 17, 1, 0, false, "8"},
        {C::Especial, 20, 3, 1, false, "3 5"},     // the cycle counts, not the year
        {C::Especial, 20, 1, 3, false, "3 4"},
    };
    for (const auto& c : casos) {
        auto e = crearEstablecimiento(c.clase);
        // The flag picks between two separate queries for the same section data: EGB 6/6 gives "4
        // 9 10 80" from the ordinary one and "1 4 9 10" from the final one.
        const ConsultaSql lista = c.final ? e->estadosPromocionFinal(c.nivel, c.anio, c.ciclo)
                                          : e->estadosPromocion(c.nivel, c.anio, c.ciclo);
        EXPECT_EQ(ids(lista), c.esperado) << nombreClase(c.clase).toStdString() << " " << c.nivel << "/" << c.anio
                                          << "/" << c.ciclo << (c.final ? " final" : "");
    }
}

// What each branch hands the movement window: which entry, the free target year, the
// captions; the four branches that ask first go through the chooser.
TEST_F(MovimientoPorRama, CadaRamaAjustaLaVentanaYLasCuatroQuePreguntanUsanElSelector)
{
    QStringList abiertas;
    std::optional<MovimientoElegido> respuestaSelector;
    // Builds a recorder for one entry. The entry's name is captured by value, so the two openers
    // stay distinguishable, while both append to the same list.
    const auto anotar = [&abiertas](const char* entrada) {
        return [&abiertas, entrada](const AjustesVentana& ajustes, qint32 idSeccion, qint32 idInscripcion) {
            QString texto = QString(entrada) + " " + QString::number(idSeccion) + " " + QString::number(idInscripcion);
            // Marks are added in the order of the settings, so the expected strings also fix that
            // order: the free year comes before the caption.
            for (const AjusteControl& ajuste : ajustes) {
                // The presence of this setting is enough, whatever it carries; the frame further
                // down counts only when it is set visible.
                if (ajuste.nombre == "TX_anioLectivoDestino")
                    texto += " año libre";
                if (ajuste.nombre == "L_TituloAlumnosOrigen")
                    texto += " | " + *ajuste.texto;
                if (ajuste.nombre == "frmDestinoEGB" && *ajuste.visible)
                    texto += " marco EGB";
            }
            abiertas << texto;
        };
    };
    abridoresAlumnos().F_Nuevo_Promocion_Alumnos.abrir = anotar("abrir");
    abridoresAlumnos().F_Nuevo_Promocion_Alumnos.abrirCompensacion = anotar("abrirCompensacion");
    // The answer is read when the chooser is called, not when this is installed, so the cases
    // below change it by assigning respuestaSelector.
    abridoresAlumnos().F_MovimientoAnterior.abrir = [&] {
        abiertas << "selector";
        return respuestaSelector;
    };

    const struct {
        C clase;
        const char* esperado;
    } casos[] = {
        {C::Inicial, "abrir 7 -1"},
        {C::CEC, "abrir 7 -1"},
        {C::CENS, "abrir 7 -1"},
        {C::FC, "abrir 7 -1"},
        {C::AA, "abrir 7 -1 año libre"},
        {C::AE, "abrir 7 -1 año libre | Alumnos en Grupo de origen:"},
        {C::FP, "abrir 7 -1 año libre | Alumnos en el Curso de origen:"},
        {C::Especial, "abrir 7 -1 año libre | Alumnos de el Grupo/Sección de origen:"},
        {C::EGB, "selector, abrir 7 -1"},
        {C::BS, "selector, abrir 7 -1"},
        {C::EGBA, "selector, abrir 7 -1 año libre"},
        {C::Polimodal, "selector, abrir 7 -1 | Alumnos de la División de origen:"},
    };
    // With this answer the four asking branches go on to the ordinary entry; the others never
    // reach the chooser, so it has no effect on them.
    respuestaSelector = MovimientoElegido{.compensa = false};
    for (const auto& c : casos) {
        abiertas.clear();
        auto e = crearEstablecimiento(c.clase);
        // The enrolment is left out here, which is why every expected string shows -1 after the
        // section.
        e->abrirMovimientoAlumnos(7);
        EXPECT_EQ(abiertas.join(", "), c.esperado) << nombreClase(c.clase).toStdString();
    }

    // An EGB section above the fifth year offers the pass-out frame.
    baseDatos().execute("INSERT INTO SECCIONES (ID_SECCION, ANIO_LECTIVO, CLAVE, CT_TIPO_ED, CT_NIVEL, CT_ANO_ES, "
                        "CODCICLO, CT_TURNO, CT_SECCION, CT_TIPO_SE, CT_MODAL, COD_TERMINALIDAD, COD_LUGAR, "
                        "ID_MULTIPLE) VALUES (8, 2024, '1001PP0002', 1, 6, 6, 0, 'M', 'A', 'I', 0, 0, 1, 0)");
    auto egb = crearEstablecimiento(C::EGB);
    // The key equals the CLAVE of section 8 inserted above, so the section belongs to this school.
    egb->Clave("1001PP0002");
    const struct {
        std::optional<MovimientoElegido> respuesta;
        const char* esperado;
    } elecciones[] = {
        {MovimientoElegido{.compensa = true}, "selector, abrirCompensacion 8 3 marco EGB"},
        {std::nullopt, "selector"},  // closed by its close box: nothing opens
        {MovimientoElegido{.compensa = false}, "selector, abrir 8 3 marco EGB"},
    };
    for (const auto& eleccion : elecciones) {
        abiertas.clear();
        respuestaSelector = eleccion.respuesta;
        // The second argument is the enrolment, and it must arrive at the window unchanged, as the
        // 3 in the expected strings shows.
        egb->abrirMovimientoAlumnos(8, 3);
        EXPECT_EQ(abiertas.join(", "), eleccion.esperado);
    }
    abiertas.clear();
    // The chooser's last answer was still not to compensate, yet the compensation entry opens:
    // this call goes straight there, and the frame is offered just the same.
    egb->abrirMovimientoAlumnosCompensacion(8);
    EXPECT_EQ(abiertas.join(", "), "abrirCompensacion 8 -1 marco EGB") << "without the chooser";
}

}  // namespace
