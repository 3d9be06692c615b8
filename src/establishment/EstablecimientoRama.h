#pragma once

#include "establishment/Establecimiento.h"
#include "establishment/EstablecimientoGral.h"

#include <memory>

// What the twelve branch classes share: the general part each one owns, and the members whose
// answers differ between branches only by the values of a table (section lists, lookups, the
// word for a section, grid layouts). A branch without a row in such a table answers as the
// protocol says: it forwards the member or lacks it.
class EstablecimientoRama : public Establecimiento {
public:
    QString tipoEducacion() override;
    QString palabraSeccion(bool plural, bool articulo, bool articuloMayuscula = false) const override;

    ConsultaSql sqlSecciones(const QString& condicionWhere, short AnioLectivo, bool bajas = false,
                             const QString& sCampo = {}, short iOrden = 0) override;
    ConsultaSql sqlSeccionesPromocion(qint32 codigoNivel, short idEstado, short anioEstudioActual, short ciclo = 0,
                                      short modalidad = 0) override;
    ConsultaSql sqlSeccionesReubicar(qint32 idSeccion) override;
    ConsultaSql sqlSeccion(qint32 idSeccion, short AnioLectivo, bool bajas = false) override;
    QString textoSeccion(qint32 idSeccion, short AnioLectivo, db::Recordset* dt, bool bajas = false) override;
    void DetalleSeccion(QList<ColumnaGrilla>& grilla) override;

    ConsultaSql aniosEstudio(qint32 codigo1 = 0, qint32 codigo2 = 0, qint32 codigo3 = 0) override;
    ConsultaSql turnos(qint32 nivel = 0) override;
    ConsultaSql LugarClases(qint32 idArea = 0) override;
    ConsultaSql niveles(qint32 idArea = 0) override;
    ConsultaSql tipoSeccion(quint8 Tipo = 0, qint32 nivel = 0) override;
    ConsultaSql ciclos(qint32 idArea = 0, qint32 idNivel = 0) override;
    ConsultaSql lugarClase(short oferta = 0) override;
    QString nivel() override;

    QVariant cantidadInscripciones(short IdAnio) override;
    // Hides, renames, enables and disables the entries of the main window `frm` by the
    // branch's rules and the data of the working school year.
    void ConfigurarMenu(QWidget* frm) override;

protected:
    // Created the first time it is needed and kept for the object's whole life.
    EstablecimientoGral& gral() const;
    Establecimiento* parteGeneral() const override { return &gral(); }
    // Whether this class answers the member with code of its own.
    bool propio(Miembro miembro) const { return contiene(entradaProtocolo(miembro).propias, clase()); }
    // The section's row of this class's list, left in `dt` when given, and its one-line description.
    QString describirSeccionPropia(qint32 idSeccion, short AnioLectivo, db::Recordset* dt, bool bajas);

private:
    mutable std::unique_ptr<EstablecimientoGral> gral_;
};
