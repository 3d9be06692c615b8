/*
 * Keeps the one owned establishment object of the program and builds the object that suits an
 * organisation type. A type code is first turned into a class and the class into a new object,
 * which becomes current only when it is passed to asignarEstablecimientoActual; that call also
 * hands the raw pointer to the query library. Before the first assignment, and after nullptr is
 * assigned, establecimientoActual() throws.
 */
#include "establishment/EstablecimientoActual.h"

#include "establishment/EstablecimientoAA.h"
#include "establishment/EstablecimientoAE.h"
#include "establishment/EstablecimientoBS.h"
#include "establishment/EstablecimientoCEC.h"
#include "establishment/EstablecimientoCENS.h"
#include "establishment/EstablecimientoEGB.h"
#include "establishment/EstablecimientoEGBA.h"
#include "establishment/EstablecimientoEspecial.h"
#include "establishment/EstablecimientoFC.h"
#include "establishment/EstablecimientoFP.h"
#include "establishment/EstablecimientoGral.h"
#include "establishment/EstablecimientoInicial.h"
#include "establishment/EstablecimientoPolimodal.h"
#include "platform/db/DbError.h"

#include <QStringList>
#include <utility>

namespace {

std::unique_ptr<Establecimiento>& actual()
{
    // Created empty on the first call, so it does not depend on the initialisation order of other
    // source files. Returning a reference lets asignarEstablecimientoActual replace the owner
    // itself.
    static std::unique_ptr<Establecimiento> establecimiento;
    return establecimiento;
}

}  // namespace

Establecimiento& establecimientoActual()
{
    if (!actual())
        throw db::DbError(91, "Variable de objeto o bloque With no establecido");
    return *actual();
}

bool hayEstablecimientoActual()
{
    return actual() != nullptr;
}

void asignarEstablecimientoActual(std::unique_ptr<Establecimiento> establecimiento)
{
    // The query library must never hold a released object.
    asignarEstablecimientoConsultas(establecimiento.get());
    // The move assignment destroys the previous object, so a reference taken earlier from
    // establecimientoActual() must not be used after this.
    actual() = std::move(establecimiento);
}

std::optional<ClaseEstablecimiento> claseDeTipoOrganizacion(const QString& tipoOrganizacion)
{
    using C = ClaseEstablecimiento;
    // In this order: "DE" is adult EGB before the special-education rule for "E".
    static const std::pair<QStringList, C> tipos[] = {
        {{"MM", "MA", "MT", "MX", "MF", "MB"}, C::Polimodal},
        {{"SC"}, C::CEC},
        {{"PP", "PC", "PM", "PA", "PX"}, C::EGB},
        {{"BS"}, C::BS},
        {{"DA", "DC", "DE"}, C::EGBA},
        {{"AA"}, C::AA},
        {{"DM"}, C::CENS},
        {{"FC"}, C::FC},
        {{"AE"}, C::AE},
        {{"RF", "DF"}, C::FP},
    };
    // Whole codes are compared with case: "MM" gives Polimodal, while "mm" falls through the table
    // and both prefix rules to nullopt.
    for (const auto& [codigos, clase] : tipos)
        if (codigos.contains(tipoOrganizacion))
            return clase;
    if (tipoOrganizacion.startsWith('J'))
        return C::Inicial;
    if (tipoOrganizacion.startsWith('E'))
        return C::Especial;
    return std::nullopt;
}

std::unique_ptr<Establecimiento> crearEstablecimiento(ClaseEstablecimiento clase)
{
    using C = ClaseEstablecimiento;
    switch (clase) {
    case C::Gral:
        return std::make_unique<EstablecimientoGral>();
    case C::Inicial:
        return std::make_unique<EstablecimientoInicial>();
    case C::EGB:
        return std::make_unique<EstablecimientoEGB>();
    case C::BS:
        return std::make_unique<EstablecimientoBS>();
    case C::EGBA:
        return std::make_unique<EstablecimientoEGBA>();
    case C::AE:
        return std::make_unique<EstablecimientoAE>();
    case C::CEC:
        return std::make_unique<EstablecimientoCEC>();
    case C::Polimodal:
        return std::make_unique<EstablecimientoPolimodal>();
    case C::AA:
        return std::make_unique<EstablecimientoAA>();
    case C::CENS:
        return std::make_unique<EstablecimientoCENS>();
    case C::FP:
        return std::make_unique<EstablecimientoFP>();
    case C::FC:
        return std::make_unique<EstablecimientoFC>();
    case C::Especial:
        return std::make_unique<EstablecimientoEspecial>();
    }
    // Reached only by a value outside the cases above; a new enumerator needs its own case, or
    // callers receive nullptr.
    return nullptr;
}

std::unique_ptr<Establecimiento> crearEstablecimiento(const QString& tipoOrganizacion)
{
    const std::optional<ClaseEstablecimiento> clase = claseDeTipoOrganizacion(tipoOrganizacion);
    // A type such as "ZZ" has no class and ends as nullptr, which would release the current school
    // if it were assigned unchecked.
    return clase ? crearEstablecimiento(*clase) : nullptr;
}
