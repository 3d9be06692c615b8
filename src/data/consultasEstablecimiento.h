#pragma once

#include "data/ConsultaSql.h"
#include "platform/db/Recordset.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <utility>

class QListWidget;

// One school of the establishment master as the establishment window hands it over.
// Texts left empty and code values not given (an invalid or Null QVariant, or "") are
// stored as Null; the name is stored as it comes, also when empty.
struct DatosEstablecimiento {
    QString clave;                // the 10-character key
    QString depend;               // key parts: dependency, district, organisation type,
    QString dto;                  // branch and establishment number (written by an add only)
    QString organiza;
    QString rama;
    QString nroEst;
    QString cue;                  // national code and annex (add only)
    QString anexo;
    QString nombre;
    QString calle;
    QString nro;
    QVariant idLocalidad;
    QString descLoc;              // locality name
    QString cp;
    QString cte;                  // telephone area code
    QString te;
    QString rpv;
    QString eMail;
    QString paraje;
    QVariant idAmbito;
    QVariant idCategoria;
    QVariant idCooperadora;
    QVariant idSubvencion;
    QVariant idDesfavorabilidad;
    QVariant idTipoDependenciaPrivada;
    bool esHogar = false;
};

// ---- Establishment master

// Adds the school; any failure (a key that exists already) raises and nothing is added.
void agregarEstablecimiento(const DatosEstablecimiento& datos);
// Rewrites the editable columns of the school of datos.clave; a key missing from the master
// (3021 "No se encontró el establecimiento en la tabla 'MAESTRO ESTABLECIMIENTO'"), or any
// failure, raises and nothing changes.
void modificarEstablecimiento(const DatosEstablecimiento& datos);
// The school's row with the names of its dependency, organisation type, branch and district;
// no row when the key or one of those codes is missing.
db::Recordset retornarDatosEstablecimiento(const QString& clave);
// Key, name, address and contact columns of the master, ordered by key. `condicion` is empty
// or begins with WHERE; its values are bound with `params`.
ConsultaSql sqlBusquedaEstablecimientos(const QString& condicion = {}, const db::Params& params = {});
// The school's name; "" for an empty key, Empty when the key has no row.
QVariant retornarNombreEstablecimiento(const QString& clave);
// The school's locality: the name typed, or else the name of the locality chosen from its list.
QString nombreLocalidadEstablecimiento(const QString& clave);

// ---- Profile lists

ConsultaSql sqlOrganizacionesRama(const QString& rama);
// The IT-equipment and environmental-education rows of the school of `clave` (the current one).
ConsultaSql sqlEquipamientoInformatico(const QString& clave);
ConsultaSql sqlMedioAmbiente(const QString& clave);

// ---- Profile questionnaires: each writer puts the school's answers in place of the stored ones,
// in one transaction (nested in the caller's when there is one).

// The library's answers (BIBLIOTECA): a question's code and its value each.
void guardarBiblioteca(const QString& clave, const QList<std::pair<int, int>>& respuestas);
// The IT equipment's answers (EQUIPAMIENTO_INFORMATICO): a question's code and its value each,
// all dated `fecha`.
void guardarEquipamientoInformatico(const QString& clave, const QVariant& fecha,
                                    const QList<std::pair<int, int>>& respuestas);
// One answer of the environmental-education questions (MEDIO_AMBIENTE); Null for none.
struct RespuestaMedioAmbiente {
    int codigo;
    QVariant valor;
    QVariant descripcion;
};
void guardarMedioAmbiente(const QString& clave, const QList<RespuestaMedioAmbiente>& respuestas);

// ---- Plans and programmes

// Inserts one row whose id column gets the highest id of the table plus 1, inside its own
// transaction (nested in the caller's when there is one), and answers that id. A failed
// insert is rolled back and raised.
int agregarRegistroConId(const QString& campoId, const QString& tabla, const QStringList& columnas,
                         const QVariantList& valores);
// Text of the field at position `campo` (0 = first) of the first row of the table that meets
// the condition; "" when the table, the row or the value is missing. Other failures raise.
QString retornarValorCampo(int campo, const QString& tabla, const QString& condicion,
                           const db::Params& params = {});
// Fills the list with the school's programmes, then its "other" programmes: each
// DESCRIPCION with its ID_PROGRAMA as item datum. The two SQL texts are the current
// establishment's retornarProgramas and retornarProgramasOtros.
void cargarListaProgramas(QListWidget* lista, const ConsultaSql& programas, const ConsultaSql& programasOtros);
// Why programme `idPrograma` (26: "other", with its typed description) may not be added
// (a repeated one, a fourth "other"); empty when it may.
QString validarProgramas(int idPrograma, const QString& descripcion, const ConsultaSql& programas,
                      const ConsultaSql& programasOtros);
// Whether the table has a row whose column compares with the value by the operator
// ("=", "<>", "<", "<=", ">", ">=", "LIKE"); the value is bound as a number when `numerico`.
bool existeRegistro(const QString& tabla, const QString& columna, const QVariant& valor,
                    const QString& operador, bool numerico);

// ---- The merges of an import (FusionPorClave, FusionFilas.h): the questionnaires' answers of
// another database that the school lacks, by school and question.
struct FusionPorClave;
const FusionPorClave& fusionEquipamientoInformatico();
const FusionPorClave& fusionBiblioteca();
const FusionPorClave& fusionMedioAmbiente();
