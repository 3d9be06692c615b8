#pragma once

#include "data/ColumnasTabla.h"

// The columns of SALUD_ALUM, a student's health insurance and whom to turn to: its writer
// (guardarFichaSalud) and the health sheet's boxes take them from here.
enum class CampoSaludAlumno {
    TipoDoc,
    NroDoc,
    TieneOs,
    ObraSocial,
    NroAfiliado,
    Familiar,
    DirFamiliar,
    Hospital,
    DirHospital,
    Medico,
    DirMedico,
    Modificado,
};

inline constexpr ColumnaTabla<CampoSaludAlumno> kColumnasSaludAlumno[] = {
    {CampoSaludAlumno::TipoDoc, "TIPO_DOC", "Tipo doc."},
    {CampoSaludAlumno::NroDoc, "NRO_DOC", "Documento"},
    {CampoSaludAlumno::TieneOs, "TIENEOS", ""},
    {CampoSaludAlumno::ObraSocial, "OBRA_SOCIAL", ""},
    {CampoSaludAlumno::NroAfiliado, "NRO_AFILIADO", ""},
    {CampoSaludAlumno::Familiar, "FAMILIAR", ""},
    {CampoSaludAlumno::DirFamiliar, "DIRFAMILIAR", ""},
    {CampoSaludAlumno::Hospital, "HOSPITAL", ""},
    {CampoSaludAlumno::DirHospital, "DIRHOSPITAL", ""},
    {CampoSaludAlumno::Medico, "MEDICO", ""},
    {CampoSaludAlumno::DirMedico, "DIRMEDICO", ""},
    {CampoSaludAlumno::Modificado, "MODIFICADO", "Modificado"},
};
static_assert(indexadaPorCampo(kColumnasSaludAlumno));

inline QString columnaSaludAlumno(CampoSaludAlumno campo)
{
    return nombreColumna(kColumnasSaludAlumno, campo);
}
