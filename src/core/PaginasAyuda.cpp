/*
 * Maps each help page of the enumeration to its file name, with the section after "#" where there
 * is one. The enumerator's value is the row's index in the table, so a lookup needs no search, and
 * a check at build time keeps the two orders equal.
 */
#include "core/PaginasAyuda.h"

#include <array>
#include <utility>

namespace {

using P = PaginaAyuda;

// The size is deduced from the rows, so a row left out at the end is no size error; tablaEnOrden
// looks for it. Two pages may share a file and differ only in the section, as with c7_1.htm.
constexpr std::array kPaginas{
    std::pair{P::Indice, u"manual del usuario _ v50.htm"},
    std::pair{P::Ingreso, u"c5_ingresaralsistema.htm"},
    std::pair{P::AgregarUsuario, u"c5_2.htm"},
    std::pair{P::Establecimiento, u"c6_1.htm"},
    std::pair{P::Equipamiento, u"c6_2.htm"},
    std::pair{P::Director, u"c6_3.htm"},
    std::pair{P::Biblioteca, u"c6_4.htm"},
    std::pair{P::Programas, u"c6_5.htm"},
    std::pair{P::MedioAmbiente, u"c6_6.htm"},
    std::pair{P::Secciones, u"c7_0.htm"},
    std::pair{P::FormularioSeccion, u"c7_1.htm"},
    std::pair{P::FormacionProfesional, u"c7_1.htm#714"},
    std::pair{P::AlumnosPorSeccion, u"c7_4.htm"},
    std::pair{P::FichaAlumno, u"c8_1.htm"},
    std::pair{P::Tutores, u"c8_1.htm#813"},
    std::pair{P::FichaSalud, u"c8_1.htm#814"},
    std::pair{P::BuscarAlumnos, u"c8_2.htm"},
    std::pair{P::CambiarDocumento, u"c8_4.htm"},
    std::pair{P::Baja, u"c8_5.htm"},
    std::pair{P::Promocion, u"c8_6.htm"},
    std::pair{P::Reubicar, u"c8_7.htm"},
    std::pair{P::CondicionAlumno, u"c8_9.htm"},
    std::pair{P::ServicioAlimentario, u"c8_10.htm"},
    std::pair{P::Calificaciones, u"c8_11.htm"},
    std::pair{P::Egresados, u"c8_12.htm"},
    std::pair{P::EgresadosDefinitivos, u"c8_13.htm"},
    std::pair{P::InscripcionTransitoria, u"c9_0.htm"},
    std::pair{P::FichaTransitoria, u"c9_1.htm"},
    std::pair{P::AlumnosPorEdad, u"c10_1.htm"},
    std::pair{P::InformacionAdicional, u"c10_2.htm"},
    std::pair{P::ListadosPredefinidos, u"c10_3.htm"},
    std::pair{P::ListadosPersonalizados, u"c10_5.htm"},
    std::pair{P::ListadosDeRama, u"c10_6.htm"},
    std::pair{P::Auditoria, u"c11_0.htm"},
    std::pair{P::Indicadores, u"c12_0.htm"},
    std::pair{P::Importacion, u"c13_0.htm"},
    std::pair{P::Exportacion, u"c14_0.htm"},
    std::pair{P::SeccionesAExportar, u"c14_1.htm"},
    std::pair{P::AniosAnteriores, u"c15_0.htm"},
    std::pair{P::Docentes, u"c16_0.htm"},
    std::pair{P::FichaDocente, u"c16_2.htm"},
};

// The table is in the order of the enumeration, one row each.
constexpr bool tablaEnOrden()
{
    for (std::size_t i = 0; i < kPaginas.size(); ++i)
        if (static_cast<std::size_t>(kPaginas[i].first) != i)
            return false;
    // The loop proves only that the rows present are in place; this proves that they reach the
    // last enumerator. A page added after FichaDocente must be named here instead.
    return kPaginas.back().first == P::FichaDocente;
}
static_assert(tablaEnOrden());

}  // namespace

QString paginaAyuda(PaginaAyuda pagina)
{
    // The value is used as an index with no range check, so only real enumerators may be passed.
    return QString::fromUtf16(kPaginas[static_cast<std::size_t>(pagina)].second);
}

QList<PaginaAyuda> todasLasPaginasAyuda()
{
    QList<PaginaAyuda> todas;
    for (const auto& fila : kPaginas)
        todas << fila.first;
    return todas;
}
