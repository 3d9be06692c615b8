#pragma once

#include "data/ColumnasTabla.h"

// The columns of ALUMNO, a student: its writer (insertarAlumno, actualizarAlumno), the boxes of
// the student files and the grids' captions take them from here. A new column goes here, in the
// schema and, when the student file writes it, in DatosAlumno and its writer's values.
enum class CampoAlumno {
    TipoDoc,
    NroDoc,
    IdEstadoDoc,
    Apellidos,
    Nombres,
    Sexo,
    FechaNac,
    Nacionalidad,
    IdLugarNac,
    LugarNac,
    LenguaHablada,
    Domi1Calle,
    Domi1Nro,
    Domi1Piso,
    Domi1Torre,
    Domi1Dpto,
    Telefono1,
    CodPostal,
    Localidad,
    CantHnos,
    Email,
};

inline constexpr ColumnaTabla<CampoAlumno> kColumnasAlumno[] = {
    {CampoAlumno::TipoDoc, "TIPO_DOC", "Tipo doc."},
    {CampoAlumno::NroDoc, "NRO_DOC", "Documento"},
    {CampoAlumno::IdEstadoDoc, "IDESTADODOC", "Estado del documento"},
    {CampoAlumno::Apellidos, "APELLIDOS", "Apellidos"},
    {CampoAlumno::Nombres, "NOMBRES", "Nombres"},
    {CampoAlumno::Sexo, "SEXO", "Sexo"},
    {CampoAlumno::FechaNac, "FECHA_NAC", "Fecha nac."},
    {CampoAlumno::Nacionalidad, "NACIONALIDAD", "Nacionalidad"},
    {CampoAlumno::IdLugarNac, "IDLUGARNAC", ""},
    {CampoAlumno::LugarNac, "LUGAR_NAC", "Lugar nac."},
    {CampoAlumno::LenguaHablada, "LENGUA_HABLADA", ""},
    {CampoAlumno::Domi1Calle, "DOMI1_CALLE", "Calle"},
    {CampoAlumno::Domi1Nro, "DOMI1_NRO", "Nº"},
    {CampoAlumno::Domi1Piso, "DOMI1_PISO", "Piso"},
    {CampoAlumno::Domi1Torre, "DOMI1_TORRE", "Torre"},
    {CampoAlumno::Domi1Dpto, "DOMI1_DPTO", "Dpto."},
    {CampoAlumno::Telefono1, "TELEFONO1", "Teléfono"},
    {CampoAlumno::CodPostal, "COD_POSTAL", "C.P."},
    {CampoAlumno::Localidad, "LOCALIDAD", "Localidad"},
    {CampoAlumno::CantHnos, "CANT_HNOS", ""},
    {CampoAlumno::Email, "EMAIL", "Correo electrónico"},
};
static_assert(indexadaPorCampo(kColumnasAlumno));

inline QString columnaAlumno(CampoAlumno campo)
{
    return nombreColumna(kColumnasAlumno, campo);
}
