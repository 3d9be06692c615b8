#include "EscuelasDePrueba.h"

#include "core/mod_Variables.h"
#include "data/Mdb.h"
#include "platform/db/Value.h"

QString claveDe(ClaseEstablecimiento clase)
{
    using C = ClaseEstablecimiento;
    switch (clase) {
    case C::Inicial:
        return "1001JI0001";
    case C::BS:
        return "1001BS0003";
    case C::EGBA:
        return "1001DA0004";
    case C::AE:
        return "1001AE0005";
    case C::CEC:
        return "1001SC0006";
    case C::Polimodal:
        return "1001MM0007";
    case C::AA:
        return "1001AA0008";
    case C::CENS:
        return "1001DM0009";
    case C::FP:
        return "1001RF0010";
    case C::FC:
        return "1001FC0011";
    case C::Especial:
        return "1001EE0012";
    default:
        return "1001PP0002";
    }
}

void agregarEscuela(const QString& clave, const QString& nombre)
{
    baseDatos().execute("INSERT INTO \"MAESTRO ESTABLECIMIENTOS\" (CLAVE, DEPEND, DTO, ORGANIZA, RAMA, NRO_EST, "
                        "NOMBRE) VALUES (?, ?, ?, ?, ?, ?, ?)",
                        {clave, clave.left(1), clave.mid(1, 3), clave.mid(4, 2), clave.mid(4, 1), clave.right(4),
                         nombre});
}

void agregarSeccion(const SeccionDePrueba& s)
{
    baseDatos().execute(
        "INSERT INTO SECCIONES (ID_SECCION, ANIO_LECTIVO, CLAVE, CT_TIPO_ED, CT_NIVEL, CT_ANO_ES, CODCICLO, CT_TURNO, "
        "CT_SECCION, CT_TIPO_SE, DESCTIPSEC, CT_MODAL, COD_TERMINALIDAD, COD_LUGAR, OTRA_TERM, ID_MULTIPLE, "
        "FECHA_BAJA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?)",
        {s.id, s.anio, s.clave, s.tipoEducacion, s.nivel, s.anioEstudio, s.ciclo, s.turno, s.nombre, s.tipoSeccion,
         s.descripcionTipo, s.modalidad, s.terminalidad, s.lugar, s.otraTerminalidad,
         s.baja ? QVariant("2024-05-02") : db::nullValue()});
}

void ConEscuelas::SetUp()
{
    programa.copiarBaseCompleta();
    programa.conectar();
    asignarAnioLectivo(2024);
    asignarAnioDestino(2025);
    for (int i = 1; i < kCantidadClases; ++i) {
        const auto clase = static_cast<ClaseEstablecimiento>(i);
        agregarEscuela(claveDe(clase), "ESCUELA " + nombreClase(clase).toUpper());
    }
}

void ConEscuelas::TearDown()
{
    asignarEstablecimientoActual(nullptr);
}
