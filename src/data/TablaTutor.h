#pragma once

#include "data/ColumnasTabla.h"

// The columns of TUTOR, a family member or tutor of students: its writer (agregarTutor,
// modificarTutor), the tutor panel's boxes, the list of every tutor and the grids' captions take
// them from here. A new column goes here, in the schema, in DatosTutor and its writer's values.
enum class CampoTutor {
    TipoDoc,
    NroDoc,
    Apellido,
    Nombre,
    Nacionalidad,
    Ocupacion,
    IdCategoriaOcupacion,
    EsJefeHogar,
    IdNivelInstruc,
    HastaAnio,
    ViveCon,
    DomiCalle,
    DomiNro,
    DomiPiso,
    DomiTorre,
    DomiDpto,
    Telefono,
    CodPostal,
    Localidad,
    IdEstadoDoc,
    IdTutorImp,
    Modificado,
};

inline constexpr ColumnaTabla<CampoTutor> kColumnasTutor[] = {
    {CampoTutor::TipoDoc, "TIPO_DOC", "Tipo doc."},
    {CampoTutor::NroDoc, "NRO_DOC", "Documento"},
    {CampoTutor::Apellido, "APELLIDO", "Apellido"},
    {CampoTutor::Nombre, "NOMBRE", "Nombre"},
    {CampoTutor::Nacionalidad, "NACIONALIDAD", "Nacionalidad"},
    {CampoTutor::Ocupacion, "OCUPACION", "Ocupación"},
    {CampoTutor::IdCategoriaOcupacion, "IDCATEGORIAOCUPACION", "Categoría ocupacional"},
    {CampoTutor::EsJefeHogar, "ESJEFEHOGAR", "Jefe de hogar"},
    {CampoTutor::IdNivelInstruc, "ID_NIVEL_INSTRUC", "Nivel de instrucción"},
    {CampoTutor::HastaAnio, "HASTA_ANIO", "Hasta el año"},
    {CampoTutor::ViveCon, "VIVE_CON", "¿Vive?"},
    {CampoTutor::DomiCalle, "DOMI_CALLE", "Calle"},
    {CampoTutor::DomiNro, "DOMI_NRO", "Nº"},
    {CampoTutor::DomiPiso, "DOMI_PISO", "Piso"},
    {CampoTutor::DomiTorre, "DOMI_TORRE", "Torre"},
    {CampoTutor::DomiDpto, "DOMI_DPTO", "Dpto."},
    {CampoTutor::Telefono, "TELEFONO", "Teléfono"},
    {CampoTutor::CodPostal, "COD_POSTAL", "C.P."},
    {CampoTutor::Localidad, "LOCALIDAD", "Localidad"},
    {CampoTutor::IdEstadoDoc, "IDESTADODOC", "Estado del documento"},
    {CampoTutor::IdTutorImp, "ID_TUTOR_IMP", "Nº importado"},
    {CampoTutor::Modificado, "MODIFICADO", "Modificado"},
};
static_assert(indexadaPorCampo(kColumnasTutor));

inline QString columnaTutor(CampoTutor campo)
{
    return nombreColumna(kColumnasTutor, campo);
}
