#pragma once

#include "data/ConsultaSql.h"
#include "data/RegistrosPofa.h"

#include <QString>
#include <QStringList>
#include <optional>

class EstablecimientoPofa;

// The teacher card's rules kept apart from its controls: the cascade of the post's lists, the
// checks of the teacher and the post, and the values a post is saved with.

// The refusal of a teacher's document too short, which the staff list shows as well.
inline const QString kVerifiqueDocDocente = QStringLiteral("Verifique el número de documento del docente");

// Whether a branch code is one of the comma-separated codes; a blank code counts as listed.
bool ramaListada(const QString& rama, const QString& lista);

// What the post's lists hold when the cascade runs.
struct EntradaCascada {
    QString origen;     // "RE" regime, "R" revista, "RB" branch, "C" career, "O" year, "TB" type
    QString regimen;    // "D", "A" or "" (none)
    int revista = -1;   // list position, -1 none
    QString rama;
    QString tipo;       // "C", "H", "M", or "" (none or "<NINGUNO>")
    int anio = 0;       // year of study 1 to 9, 0 none
    QString carrera;
    short dependencia = 0;
};

// What the card does with its lists; an unset member leaves that control as it is.
struct ResultadoCascada {
    std::optional<QStringList> revistas;
    // The regime's layout: category and weekly regime (true) or base post and hours (false).
    std::optional<bool> administrativo;
    std::optional<ConsultaSql> funciones;
    std::optional<ConsultaSql> cargosBase;
    std::optional<ConsultaSql> carreras;
    std::optional<ConsultaSql> areas;
    std::optional<bool> anioHabilitado;
    std::optional<bool> carreraHabilitada;
    std::optional<bool> areaHabilitada;
    bool limpiarAnio = false;
    bool limpiarCarrera = false;
    bool limpiarArea = false;
    bool limpiarFuncion = false;
    bool limpiarCargoBase = false;
};

// The revista lists: the administrative one also serves a post without regime.
QStringList revistasDe(const QString& regimen);
// The revista code of a list position, "" for none.
QString codigoRevista(const QString& regimen, int posicion);
// The list position of a stored revista code, -1 for none.
int posicionRevista(const QString& regimen, const QVariant& codigo);

ResultadoCascada actualizarCombos(const EntradaCascada& e, const EstablecimientoPofa& pofa);

// A failed check: its message and the control (objectName) that gets the focus.
struct FalloFicha {
    QString mensaje;
    QString control;
};

struct DatosDocenteFicha {
    QString documento;
    QString apellido;
    int sexo = 0;           // 1 Femenino, 2 Masculino, 0 none
    QString fechaNac;       // "dd/mm/yyyy", "" when empty
    bool rrhh = false;
};

std::optional<FalloFicha> comprobarDocente(const DatosDocenteFicha& d, short anioLectivo);

struct DatosCargoFicha {
    QString documento;
    QString secuencia;
    bool secuenciaEditable = true;
    QString regimen;        // "D", "A", ""
    int revista = -1;
    QString rama;
    QString cargoBase;
    QString categoria;
    QString horas;          // as the box shows it, "_" for an unfilled position
    QString turno;
    QString tipo;           // "C", "H", "M", "" (none or "<NINGUNO>")
    int anio = 0;
    QString carrera;
    QString area;
    QString funcion;
    bool rrhh = false;
};

std::optional<FalloFicha> comprobarCargo(const DatosCargoFicha& d, const EstablecimientoPofa& pofa);

// Hours or modules as the hours box shows them: 12.5 gives "12,50".
QString horasEnCaja(double horas);

// The post as saved, of the teacher `idDocente` at the school `clave`.
CargoPofa valoresCargo(const DatosCargoFicha& d, qint32 idDocente, const QString& clave);
