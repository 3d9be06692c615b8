#pragma once

#include "data/ConsultaSql.h"
#include "data/EstablecimientoConsultas.h"
#include "establishment/AdmisionDocumento.h"
#include "establishment/CantidadesSecciones.h"
#include "establishment/DatosSeccion.h"
#include "establishment/ProtocoloEstablecimiento.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class QListWidget;
class QTableWidget;
class QWidget;
struct ColumnaGrilla;
namespace db {
class Recordset;
}

// "Not supported": a member that the object's class lacks.
constexpr int kErrorNoAdmitido = 438;
// A member that the object's class answers but whose code is not in the program yet.
constexpr int kErrorNoDisponible = 3251;

// The establishment protocol: the one interface through which the program reads the current
// school and asks for what differs between branches of education. Its members are declared
// once, in MiembrosEstablecimiento.inc, with who answers each. Every member is virtual; when a
// class does not override one, the protocol table decides: a branch that forwards it asks its
// general part with the same arguments, a class that lacks it raises 438.
//
// Argument lists follow the members' declarations in the branch classes. Where branches
// declare one member with lists of different meaning but the same types, the list is shared
// and each class reads it its own way (noted at the member); the general part's own list, when
// it differs, is a second overload that the branches use on their general part.
//
// Grids are lists of column descriptions; a data source is a record set the member fills; an
// offer is the offers record set positioned on the offer; windows are passed as widgets whose
// controls carry their names.
class Establecimiento : public EstablecimientoConsultas {
public:
    ~Establecimiento() override = default;

    virtual ClaseEstablecimiento clase() const = 0;

    // The data layer's reading of a section's text: no entry of its own, the four-argument member
    // answers it.
    QString textoSeccion(qint32 idSeccion, short AnioLectivo) final;

    // Every member of the protocol, from its one list.
#define POR_OMISION(valor) = valor
#define MIEMBRO(Retorno, nombre, sufijo, firma, ...) virtual Retorno nombre firma;
#define MIEMBRO_BASE(Retorno, nombre, sufijo, firma, ...) Retorno nombre firma override;
#define FIRMA_EXTRA MIEMBRO
#include "establishment/MiembrosEstablecimiento.inc"
#undef FIRMA_EXTRA
#undef MIEMBRO_BASE
#undef MIEMBRO
#undef POR_OMISION

protected:
    // The general part that answers what this object forwards; none for the general part itself.
    virtual Establecimiento* parteGeneral() const { return nullptr; }
    // What a class without code of its own for `miembro` answers: 438 when it lacks the member,
    // 3251 when its code is still to come.
    [[noreturn]] void sinCodigoPropio(Miembro miembro) const;

private:
    template <typename Llamada>
    decltype(auto) responder(Miembro miembro, Llamada&& llamada) const;
};

// Raises 438, "El objeto no admite esta propiedad o método".
[[noreturn]] void lanzarNoAdmitido();
