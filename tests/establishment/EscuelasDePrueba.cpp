/*
 * Fills a temporary copy of the program's database with schools, sections, students and
 * inscriptions for the tests, writing the rows directly by SQL. The base fixture copies and
 * connects the database, sets the working years and adds the schools; the kindergarten fixture
 * builds on that and ends by logging its school in. The helpers need the open connection, so they
 * can run only after the base set-up.
 */
#include "EscuelasDePrueba.h"

#include "data/Mdb.h"
#include "data/mod_Variables.h"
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
    case C::Gral:
    case C::EGB:
        break;
    }
    return "1001PP0002";
}

void agregarEscuela(const QString& clave, const QString& nombre)
{
    // The key is cut by position: "1001JI0001" gives DEPEND "1", DTO "001", ORGANIZA "JI", RAMA
    // "J" and NRO_EST "0001".
    baseDatos().execute("INSERT INTO \"MAESTRO ESTABLECIMIENTOS\" (CLAVE, DEPEND, DTO, ORGANIZA, RAMA, NRO_EST, "
                        "NOMBRE) VALUES (?, ?, ?, ?, ?, ?, ?)",
                        {clave, clave.left(1), clave.mid(1, 3), clave.mid(4, 2), clave.mid(4, 1), clave.right(4),
                         nombre});
}

void agregarSeccion(const SeccionDePrueba& s)
{
    // The values follow the column list, not the order of the struct's fields: ciclo and turno go
    // before nombre here.
    baseDatos().execute(
        "INSERT INTO SECCIONES (ID_SECCION, ANIO_LECTIVO, CLAVE, CT_TIPO_ED, CT_NIVEL, CT_ANO_ES, CODCICLO, CT_TURNO, "
        "CT_SECCION, CT_TIPO_SE, DESCTIPSEC, CT_MODAL, COD_TERMINALIDAD, COD_LUGAR, OTRA_TERM, ID_MULTIPLE, "
        "FECHA_BAJA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {s.id, s.anio, s.clave, s.tipoEducacion, s.nivel, s.anioEstudio, s.ciclo, s.turno, s.nombre, s.tipoSeccion,
         s.descripcionTipo, s.modalidad, s.terminalidad, s.lugar, s.otraTerminalidad, s.multiple,
         s.baja ? QVariant("2024-05-02") : db::nullValue()});
}

void ConEscuelas::SetUp()
{
    programa.copiarBaseCompleta();
    programa.conectar();
    asignarAnioLectivo(2024);
    asignarAnioDestino(2025);
    // Starting at 1 leaves out the class numbered 0. Gral and EGB share the key 1001PP0002, so
    // inserting both would repeat it.
    for (int i = 1; i < kCantidadClases; ++i) {
        const auto clase = static_cast<ClaseEstablecimiento>(i);
        agregarEscuela(claveDe(clase), "ESCUELA " + nombreClase(clase).toUpper());
    }
}

void ConEscuelas::TearDown()
{
    // The current establishment is held outside the fixture and would otherwise carry over into
    // the next test.
    asignarEstablecimientoActual(nullptr);
}

void agregarInscripto(int idInscripcion, const QString& clave, int idSeccion, const QString& nroDoc,
                      const QString& sexo, const QString& apellido, bool cerrada)
{
    // OR IGNORE lets one document have several inscriptions: when ALUMNO already holds it under a
    // unique key, the first surname and sex stay.
    baseDatos().execute("INSERT OR IGNORE INTO ALUMNO (TIPO_DOC, NRO_DOC, APELLIDOS, NOMBRES, SEXO, FECHA_NAC) "
                        "VALUES ('DNI', ?, ?, 'ANA', ?, '2019-03-10')",
                        {nroDoc, apellido, sexo});
    baseDatos().execute("INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, "
                        "ID_SECCION, FECHA_DESDE, FECHA_HASTA) VALUES (?, 'DNI', ?, 2024, ?, ?, '2024-03-01', ?)",
                        {idInscripcion, nroDoc, clave, idSeccion,
                         cerrada ? QVariant("2024-06-30") : db::nullValue()});
}

void ConJardin::SetUp()
{
    ConEscuelas::SetUp();
    const struct {
        int id;
        int anioEstudio;
        const char* nombre;
        const char* tipo;
        int multiple;
        bool baja;
    } secciones[] = {{1, 3, "ROJA", "I1", 0, false}, {2, 4, "AZUL", "I2", 0, false}, {3, 4, "VERDE", "M", 5, false},
                     {4, 5, "VERDE", "M", 5, false}, {6, 5, "AMARILLA", "I3", 0, true}};
    // Sections 3 and 4 share multiple 5, which joins them into one group; 0 marks a single
    // section.
    for (const auto& s : secciones) {
        SeccionDePrueba seccion{s.id, jardin};
        seccion.nivel = 1;
        seccion.anioEstudio = s.anioEstudio;
        seccion.nombre = s.nombre;
        seccion.tipoSeccion = s.tipo;
        seccion.multiple = s.multiple;
        seccion.baja = s.baja;
        agregarSeccion(seccion);
    }
    SeccionDePrueba anterior{7, jardin, 2023, 1, 1, 3};
    agregarSeccion(anterior);
    agregarSeccion({8, claveDe(ClaseEstablecimiento::CEC), 2024, 1, 41, 1});
    agregarInscripto(1, jardin, 1, "40000001", "F", "GARCÍA");
    agregarInscripto(2, jardin, 1, "40000002", "M", "LÓPEZ");
    agregarInscripto(3, jardin, 1, "40000003", "F", "PÉREZ", true);
    agregarInscripto(4, jardin, 3, "40000004", "F", "SOSA");
    agregarInscripto(5, jardin, 4, "40000005", "M", "RUIZ");
    agregarInscripto(6, jardin, 7, "40000006", "F", "ANTERIOR");
    // agregarInscripto writes 2024 whatever the section's year, so inscription 6 is moved to 2023
    // to agree with section 7.
    baseDatos().execute("UPDATE INSCRIPCIONES SET ANIO_LECTIVO = 2023 WHERE ID_INSCRIPCION = 6");
    agregarInscripto(7, claveDe(ClaseEstablecimiento::CEC), 8, "40000007", "M", "AJENO");

    auto actual = crearEstablecimiento(ClaseEstablecimiento::Inicial);
    // The key has to be set before the move, which leaves actual empty.
    actual->Clave(jardin);
    asignarEstablecimientoActual(std::move(actual));
}
