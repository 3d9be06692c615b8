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

    QVariant SeccionExiste(qint32 nivel, const QString& tipoSeccion, const QString& Nombre, qint32 anio,
                           const QString& turno, qint32 idSeccion) override;  // Polimodal, AA
    QVariant SeccionExiste(const QString& Nombre, const QString& tipoSeccion, qint32 anio, const QString& turno,
                           qint32 idSeccion) override;  // CENS
    QVariant SeccionExiste(const QString& Nombre, const QString& tipoSeccion, const QString& turno,
                           qint32 idSeccion) override;  // FP

    void AgregarSeccion(const QString& Nombreseccion, qint32 codigoNivel, qint32 CodigoAnio,
                        const QString& CodigoTurno, const QString& tipoSeccion, quint8 CodigoLugarClase,
                        qint32 codigoModalidad, qint32 codigoTerminalidad, const QString& LugarExtension,
                        const QString& OtraTerminalidad, qint32 CodigoMult = 0) override;  // Polimodal, AA
    void AgregarSeccion(const QString& Nombreseccion, qint32 CodigoAnio, const QString& CodigoTurno,
                        const QString& tipoSeccion, quint8 CodigoLugarClase, qint32 codigoModalidad,
                        qint32 codigoTerminalidad, const QString& LugarExtension, const QString& OtraTerminalidad,
                        qint32 CodigoMult = 0) override;  // CENS
    void AgregarSeccion(const QString& Nombreseccion, const QString& CodigoTurno, const QString& tipoSeccion,
                        quint8 CodigoLugarClase, qint32 codigoModalidad, qint32 codigoTerminalidad,
                        const QString& LugarExtension, const QString& OtraTerminalidad, const QString& fInicio,
                        const QString& fFin) override;  // FP

    void ModificarDatosSeccion(qint32 idSeccion, const SeccionPolimodal& datos) override;  // Polimodal, AA
    void ModificarDatosSeccion(qint32 idSeccion, const SeccionCENS& datos) override;       // CENS
    void ModificarDatosSeccion(qint32 idSeccion, const CursoFP& datos) override;           // FP
};

// The text that marks a terminality the school added, as the exports select it.
extern const char* const kTerminalidadAgregada;
