#pragma once

#include "establishment/EstablecimientoRama.h"

// What the four branches whose sections carry a modality and a terminality share: Polimodal,
// artistic (AA), adult secondary (CENS) and vocational training (FP). Each member answers for the
// classes that the protocol gives it to; the others fall back on the protocol's answer.
class EstablecimientoModalidad : public EstablecimientoRama {
public:
    using Establecimiento::AgregarSeccion;
    using Establecimiento::SeccionExiste;
    using EstablecimientoRama::ModificarDatosSeccion;

    ConsultaSql Modalidades(qint32 codigoNivel = 0, bool TTP = false) override;
    ConsultaSql TipoCurso() override;
    ConsultaSql Seccionfusionada(qint32 codigoFusionada) override;
    void AgregarTerminalidad(qint32 codigoModalidad, qint32 codigoTerminalidad,
                             const QString& NombreTerminalidad) override;

    bool SeccionExiste(const DuplicadoPolimodal& buscada) override;  // Polimodal, AA
    bool SeccionExiste(const DuplicadoCENS& buscada) override;       // CENS
    bool SeccionExiste(const DuplicadoFP& buscada) override;         // FP

    // Only Polimodal divisions are fused: AA writes no group.
    void AgregarSeccion(const SeccionPolimodal& datos, qint32 CodigoMult = 0) override;  // Polimodal, AA
    void AgregarSeccion(const SeccionCENS& datos, qint32 CodigoMult = 0) override;       // CENS
    // A course needs its start date: insertarSeccion refuses an empty one.
    void AgregarSeccion(const CursoFP& datos) override;  // FP

    void ModificarDatosSeccion(qint32 idSeccion, const SeccionPolimodal& datos) override;  // Polimodal, AA
    void ModificarDatosSeccion(qint32 idSeccion, const SeccionCENS& datos) override;       // CENS
    void ModificarDatosSeccion(qint32 idSeccion, const CursoFP& datos) override;           // FP
};

// The text that marks a terminality the school added, as the exports select it.
extern const char* const kTerminalidadAgregada;
