#include "session/VerificacionExportacion.h"

#include "core/ModuleMensajes.h"
#include "core/ValidacionesPersona.h"
#include "data/Mdb.h"
#include "data/Mdb_Tolk.h"
#include "data/consultasInscripciones.h"

#include <span>

namespace {

enum class Paso { Establecimiento, Director, Responsable, Biblioteca, Equipamiento, MedioAmbiente, Programas,
                  Inscripciones, DatosSae, DatosSalud };

// The checks of each kind, in order. The food-service file goes first to the library, which
// the periodic submission looks at only after director and responsible.
constexpr Paso kPeriodica[] = {Paso::Establecimiento, Paso::Director, Paso::Responsable, Paso::Biblioteca,
                               Paso::Equipamiento, Paso::MedioAmbiente, Paso::Programas};
constexpr Paso kSae[] = {Paso::Biblioteca, Paso::Establecimiento, Paso::Director, Paso::Responsable,
                         Paso::Inscripciones, Paso::DatosSae};
constexpr Paso kSalud[] = {Paso::Establecimiento, Paso::Director, Paso::Responsable, Paso::Inscripciones,
                           Paso::DatosSalud};

std::span<const Paso> pasosDe(int tipo)
{
    switch (tipo) {
    case tipoExportacion::periodica:
        return kPeriodica;
    case tipoExportacion::sae:
        return kSae;
    case tipoExportacion::salud:
        return kSalud;
    default:
        return {};
    }
}

// Any inscription of the school, in any year.
bool tieneInscripciones(const QString& clave)
{
    const ConsultaSql anios = sqlAniosLectivosInscripciones(clave, false);
    return !baseDatos().openRecordset(anios.sql, anios.params).eof();
}

// A completeness test and what is said when it fails.
struct Control {
    Paso paso;
    bool (*cumple)(const QString& clave);
    const char* mensaje;
    bool esError;
};

const Control kControles[] = {
    {Paso::Director, existeDirector, "No ha ingresado los datos del Director del Establecimiento.", true},
    {Paso::Responsable, existeResponsable,
     "No ha ingresado los datos del Responsable de Vantora del Establecimiento.", true},
    {Paso::Biblioteca, existeBiblioteca, "No ha ingresado los datos de la Biblioteca del Establecimiento.", true},
    {Paso::Equipamiento, existeEquipamiento, "No ha ingresado todos los datos de Equipamiento Informático.", true},
    {Paso::MedioAmbiente, existeMedioAmbiente, "No ha ingresado los datos de Medio Ambiente.", true},
    {Paso::Programas, existenProgramas,
     "No ha ingresado los datos de los Programas o Planes en los que participa el Establecimiento.", true},
    {Paso::Inscripciones, tieneInscripciones,
     "No se han cargado registros de Inscripciones. No se puede efectuar la exportación.", false},
    {Paso::DatosSae, existenDatosSae,
     "No se han cargado registros de Servicio Alimentario Escolar. No se puede efectuar la exportación.", false},
    {Paso::DatosSalud, [](const QString& clave) { return existenDatosSalud(clave, true); },
     "No se han cargado registros de Salud. No se puede efectuar la exportación.", false},
};

std::optional<RechazoExportacion> controlar(Paso paso, const QString& clave)
{
    if (paso == Paso::Establecimiento) {
        QString faltantes;
        if (verificarDatosEstablecimiento(clave, faltantes))
            return {};
        return RechazoExportacion{"No ha ingresado los siguientes datos del Establecimiento : \r" + faltantes, true};
    }
    for (const Control& c : kControles)
        if (c.paso == paso && !c.cumple(clave))
            return RechazoExportacion{QString::fromUtf8(c.mensaje), c.esError};
    return {};
}

}  // namespace

std::optional<RechazoExportacion> controlarExportacion(int tipo, const QString& clave)
{
    for (Paso paso : pasosDe(tipo))
        if (auto rechazo = controlar(paso, clave))
            return rechazo;
    return {};
}

bool verificarExportacion(int tipo, const QString& clave)
{
    const auto rechazo = controlarExportacion(tipo, clave);
    if (!rechazo)
        return true;
    if (rechazo->esError)
        mostrarError(rechazo->mensaje);
    else
        mostrarInformacion(rechazo->mensaje);
    return false;
}
