/*
 * Checks, branch by branch, that the offers of a year and the sections of each offer agree. Every
 * case fills SECCIONES, makes an establishment of its branch the current one and walks the rows of
 * sqlOfertasEducativas; each row, while still current, is handed to
 * sqlSeccionesInscripcionTransitoria to get that offer's sections. What was read is gathered as
 * Oferta values and compared by position with the expected list. The table and the current
 * establishment are shared between cases, so both are set again at the start of each one.
 */
#include "EscuelasDePrueba.h"

#include "data/Mdb.h"
#include "establishment/ProtocoloEstablecimiento.h"
#include "platform/db/Recordset.h"
#include "platform/db/Value.h"

#include <algorithm>

namespace {

using C = ClaseEstablecimiento;

// One offer as its grid shows it, and the sections a temporary inscription in it may choose.
struct Oferta {
    QString texto;
    // Ids as text in string order, where "10" would come before "9"; the cases keep to one digit.
    QStringList secciones;
};

struct Caso {
    C clase;
    // Must not be empty, because the dropped section is made from the first one.
    QList<SeccionDePrueba> secciones;
    QStringList campos;  // the offer's columns shown, joined with " | "
    // In the order the query returns them: for AA, GUITARRA (section 3) comes before PIANO
    // (sections 1 and 2).
    QList<Oferta> ofertas;
};

// A section of the branch's school with the codes the test gives.
SeccionDePrueba seccion(C clase, int id, const QString& nombre, int tipo, int nivel, int anio, const QString& turno,
                        int modalidad = 0, int terminalidad = 0, int ciclo = 0)
{
    // The year is fixed at 2024, the one both queries are asked for below.
    SeccionDePrueba s{id, claveDe(clase), 2024, tipo, nivel, anio, nombre, turno};
    s.modalidad = modalidad;
    s.terminalidad = terminalidad;
    s.ciclo = ciclo;
    return s;
}

class OfertasDeLasRamas : public ConEscuelas {};

}  // namespace

// Each branch's offers of the year, and for each offer the live sections of its key: two
// sections of one key are one offer, a section that differs in one code is another.
TEST_F(OfertasDeLasRamas, CadaRamaDaSusOfertasYLasSeccionesDeCadaUna)
{
    // In each case sections 1 and 2 differ only in name, and section 3 also differs in one code:
    // the cycle in AE (10 against 11), the terminality in Polimodal, AA and FP, the year in
    // Especial, the shift in CENS, CEC and FC. The name is not part of the key, so A and B fall
    // into one offer.
    const QList<Caso> casos = {
        {C::AE,
         {seccion(C::AE, 1, "A", 4, 36, 1, "M", 0, 0, 10), seccion(C::AE, 2, "B", 4, 36, 1, "M", 0, 0, 10),
          seccion(C::AE, 3, "C", 4, 36, 1, "M", 0, 0, 11)},
         {"DESC_NIVEL", "ANIO_EST", "DESC_TURNO"},
         {{"EDUCACIÓN ESTÉTICA - NIVELES DE CURSADO | NIVEL I (4 A 6 AÑOS) | MAÑANA", {"1", "2"}},
          {"EDUCACIÓN ESTÉTICA - NIVELES DE CURSADO | NIVEL II (6 A 8 AÑOS) | MAÑANA", {"3"}}}},
        {C::Polimodal,
         {seccion(C::Polimodal, 1, "A", 1, 7, 1, "M", 701, 70101), seccion(C::Polimodal, 2, "B", 1, 7, 1, "M", 701, 70101),
          seccion(C::Polimodal, 3, "C", 1, 7, 1, "M", 701, 70102)},
         {"DESC_NIVEL", "NOM_MODALIDAD", "NOM_TERMNALIDAD", "ANIO_EST", "DESC_TURNO"},
         {{"POLIMODAL | HUMANIDADES Y CIENCIAS SOCIALES | CIENCIAS SOCIALES | 1º AÑO POLIMODAL | MAÑANA", {"1", "2"}},
          {"POLIMODAL | HUMANIDADES Y CIENCIAS SOCIALES | HUMANIDADES | 1º AÑO POLIMODAL | MAÑANA", {"3"}}}},
        {C::AA,
         {seccion(C::AA, 1, "A", 4, 38, 1, "M", 3801, 380101), seccion(C::AA, 2, "B", 4, 38, 1, "M", 3801, 380101),
          seccion(C::AA, 3, "C", 4, 38, 1, "M", 3801, 380102)},
         {"DESC_NIVEL", "NOM_MODALIDAD", "NOM_TERMNALIDAD", "ANIO_EST", "DESC_TURNO"},
         {{"FORMACIÓN ARTÍSTICA - CICLO BÁSICO | MÚSICA | GUITARRA | 1º AÑO | MAÑANA", {"3"}},
          {"FORMACIÓN ARTÍSTICA - CICLO BÁSICO | MÚSICA | PIANO | 1º AÑO | MAÑANA", {"1", "2"}}}},
        {C::CENS,
         {seccion(C::CENS, 1, "A", 3, 33, 1, "M", 3301, 330102), seccion(C::CENS, 2, "B", 3, 33, 1, "M", 3301, 330102),
          seccion(C::CENS, 3, "C", 3, 33, 1, "T", 3301, 330102)},
         {"NOM_MODALIDAD", "NOM_TERMNALIDAD", "ANIO_EST", "DESC_TURNO"},
         {{"GESTIÓN Y ADMINISTRACIÓN | AUXILIAR EN ADMINISTRACIÓN CONTABLE | 1º AÑO | MAÑANA", {"1", "2"}},
          {"GESTIÓN Y ADMINISTRACIÓN | AUXILIAR EN ADMINISTRACIÓN CONTABLE | 1º AÑO | TARDE", {"3"}}}},
        {C::FP,
         {seccion(C::FP, 1, "A", 3, 21, 1, "M", 2101, 210101), seccion(C::FP, 2, "B", 3, 21, 1, "M", 2101, 210101),
          seccion(C::FP, 3, "C", 3, 21, 1, "M", 2101, 210102)},
         {"NOM_MODALIDAD", "NOM_TERMNALIDAD", "DESC_TURNO"},
         {{"ADMINISTRACIÓN Y GESTIÓN | AUXILIAR ADMINISTRATIVO | MAÑANA", {"1", "2"}},
          {"ADMINISTRACIÓN Y GESTIÓN | AUXILIAR CONTABLE | MAÑANA", {"3"}}}},
        {C::Especial,
         {seccion(C::Especial, 1, "A", 2, 1, 1, "C", 1, 0, 1), seccion(C::Especial, 2, "B", 2, 1, 1, "C", 1, 0, 1),
          seccion(C::Especial, 3, "C", 2, 1, 2, "C", 1, 0, 1)},
         {"DescripcionArea", "DescripcionNivel", "DescripcionCiclo", "DescripcionAnioEstudio", "DescripcionTurno"},
         {{"PEDAGÓGICA | INICIAL | JARDÍN MATERNAL / ATENCIÓN TEMPRANA | LACTANTES | JORNADA COMPLETA", {"1", "2"}},
          {"PEDAGÓGICA | INICIAL | JARDÍN MATERNAL / ATENCIÓN TEMPRANA | DEAMBULADORES | JORNADA COMPLETA", {"3"}}}},
        {C::CEC,
         {seccion(C::CEC, 1, "A", 1, 41, 2, "M"), seccion(C::CEC, 2, "B", 1, 41, 2, "M"),
          seccion(C::CEC, 3, "C", 1, 41, 2, "T")},
         {"DESC_NIVEL", "ANIO_EST", "DESC_TURNO"},
         {{"C.E.C. - GRUPOS POR EDAD | 2 AÑOS | MAÑANA", {"1", "2"}},
          {"C.E.C. - GRUPOS POR EDAD | 2 AÑOS | TARDE", {"3"}}}},
        {C::FC,
         {seccion(C::FC, 1, "A", 1, 28, 2801, "M", 4001, 71, 1), seccion(C::FC, 2, "B", 1, 28, 2801, "M", 4001, 71, 1),
          seccion(C::FC, 3, "C", 1, 28, 2801, "T", 4001, 71, 1)},
         {"NOM_MODALIDAD", "NOM_TERMNALIDAD", "ANIO_EST", "DESCRIPCION", "DESC_TURNO"},
         {{"ACTIVIDADES FÍSICAS ADAPTADAS | DISCAPACIDAD MOTORA | NIÑOS | PRE-INFANTIL (3 A 7 AÑOS) | MAÑANA",
           {"1", "2"}},
          {"ACTIVIDADES FÍSICAS ADAPTADAS | DISCAPACIDAD MOTORA | NIÑOS | PRE-INFANTIL (3 A 7 AÑOS) | TARDE",
           {"3"}}}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(nombreClase(caso.clase).toStdString());
        // The ids 1, 2, 3 and 9 are used again by each case, so the rows of the previous branch
        // have to go first.
        baseDatos().execute("DELETE FROM SECCIONES");
        for (const SeccionDePrueba& s : caso.secciones)
            agregarSeccion(s);
        // A dropped section of the same key is neither an offer nor a choice.
        SeccionDePrueba baja = caso.secciones.first();
        // An id outside 1 to 3, so a dropped section let through would show as "9" beside "1" and
        // "2".
        baja.id = 9;
        baja.baja = true;
        agregarSeccion(baja);

        auto escuela = crearEstablecimiento(caso.clase);
        escuela->Clave(claveDe(caso.clase));
        asignarEstablecimientoActual(std::move(escuela));
        Establecimiento& e = establecimientoActual();
        const ConsultaSql consulta = e.sqlOfertasEducativas(2024);
        QList<Oferta> vistas;
        for (db::Recordset oferta = baseDatos().openRecordset(consulta.sql, consulta.params); !oferta.eof();
             oferta.moveNext()) {
            QStringList textos;
            for (const QString& campo : caso.campos)
                textos << db::toText(oferta.value(campo));
            // Reads its codes from the row where oferta stands, so it has to run before moveNext.
            const ConsultaSql secciones = e.sqlSeccionesInscripcionTransitoria(2024, oferta);
            QStringList ids;
            for (db::Recordset s = baseDatos().openRecordset(secciones.sql, secciones.params); !s.eof(); s.moveNext())
                ids << db::toText(s.value("ID_SECCION"));
            // Sorted so that the order in which the query returns the sections does not matter;
            // the order of the offers does.
            std::sort(ids.begin(), ids.end());
            vistas.append({textos.join(" | "), ids});
        }
        // Ends the test on a different count, since the loop below uses the same index in both
        // lists.
        ASSERT_EQ(vistas.size(), caso.ofertas.size());
        for (qsizetype i = 0; i < vistas.size(); ++i) {
            EXPECT_EQ(vistas[i].texto, caso.ofertas[i].texto);
            EXPECT_EQ(vistas[i].secciones, caso.ofertas[i].secciones) << vistas[i].texto.toStdString();
        }
    }
    // Leaves no current establishment behind for the tests that follow.
    asignarEstablecimientoActual(nullptr);
}
