/*
 * Gives a test a school stored in the database, with sections and students added on request, and
 * lets it act on modal windows. entrar has to run first: it connects the database and sets clave,
 * which agregarSeccion and inscribir write into their rows and secciones filters by. conVentana
 * leaves its handler with dialogos before the window opens, and TearDown checks that no queued
 * answer is left.
 */
#include "EscuelaDeRama.h"

#include "data/Contexto.h"
#include "data/Mdb.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/db/Recordset.h"
#include "platform/db/Value.h"

#include <QDialog>

void EscuelaDeRama::TearDown()
{
    // Cleared here because the fixture's members, the database among them, are destroyed only
    // after TearDown.
    asignarEstablecimientoActual(nullptr);
    EXPECT_EQ(dialogos.pending(), 0) << "queued answers left unused";
}

void EscuelaDeRama::entrar(ClaseEstablecimiento clase, const char* organizacion)
{
    programa.copiarBaseCompleta();
    programa.conectar();
    asignarAnioLectivo(2024);
    asignarAnioDestino(2025);
    fijarHoy(QDate(2024, 3, 4));
    // With organizacion "PP" the key is 1001PP0001, ORGANIZA is PP and RAMA is its first letter,
    // P.
    clave = "1001" + QString::fromLatin1(organizacion) + "0001";
    baseDatos().execute("INSERT INTO \"MAESTRO ESTABLECIMIENTOS\" (CLAVE, DEPEND, DTO, ORGANIZA, RAMA, NRO_EST, "
                        "NOMBRE) VALUES (?, '1', '001', ?, ?, '0001', 'ESCUELA DE PRUEBA')",
                        {clave, QString::fromLatin1(organizacion), QString::fromLatin1(organizacion).left(1)});
    auto e = crearEstablecimiento(clase);
    e->Clave(clave);
    asignarEstablecimientoActual(std::move(e));
}

void EscuelaDeRama::agregarSeccion(const Seccion& s)
{
    // Values bind by position: twelve up to COD_TERMINALIDAD, then ID_MULTIPLE and OTRA_TERM after
    // the fixed COD_LUGAR. A new column must keep both lists in step.
    baseDatos().execute(
        "INSERT INTO SECCIONES (ID_SECCION, ANIO_LECTIVO, CLAVE, CT_TIPO_ED, CT_NIVEL, CT_ANO_ES, CODCICLO, CT_TURNO, "
        "CT_SECCION, CT_TIPO_SE, CT_MODAL, COD_TERMINALIDAD, COD_LUGAR, ID_MULTIPLE, OTRA_TERM, ARTIC_EXTEN, "
        "CODDISC, CODATEN, FECHA_INICIO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, '', 0, 0, '2024-03-01')",
        {s.id, s.anio, clave, s.tipoEducacion, s.nivel, s.anioEstudio, s.ciclo, s.turno, s.nombre, s.tipo,
         s.modalidad, s.terminalidad, s.multiple, s.otra});
}

void EscuelaDeRama::inscribir(int idSeccion, const QString& nroDoc)
{
    baseDatos().execute("INSERT INTO ALUMNO (TIPO_DOC, NRO_DOC, APELLIDOS, NOMBRES, SEXO, FECHA_NAC) "
                        "VALUES ('DNI', ?, 'PÉREZ', 'ANA', 'F', '2008-02-10')",
                        {nroDoc});
    // The id is one above the highest stored, so 8 after 7. The year is fixed at 2024, whatever
    // the anio of the section.
    baseDatos().execute("INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, "
                        "ID_SECCION, FECHA_DESDE) VALUES (?, 'DNI', ?, 2024, ?, ?, '2024-03-01')",
                        {retornarMayorId("ID_INSCRIPCION", "INSCRIPCIONES") + 1, nroDoc, clave, idSeccion});
}

// The columns enter the SQL as written; "CT_SECCION, CT_TURNO" gives texts like "ROJA/M". Sections
// of other years are returned too.
QStringList EscuelaDeRama::secciones(const QString& columnas) const
{
    QStringList filas;
    db::Recordset r = baseDatos().openRecordset(
        "SELECT " + columnas + " FROM SECCIONES WHERE CLAVE = ? ORDER BY ID_SECCION", {clave});
    for (; !r.eof(); r.moveNext()) {
        QStringList valores;
        for (int i = 0; i < r.fieldCount(); ++i)
            valores << db::toText(r.value(i));
        filas << valores.join('/');
    }
    return filas;
}

void EscuelaDeRama::conVentana(const std::function<void()>& abrir, const std::function<void(QDialog&)>& usar)
{
    // Registered before abrir, which does not return while its modal window is open. The captured
    // reference to usar stays valid because abrir runs inside this call.
    dialogos.driveModal([&](QDialog& d) {
        usar(d);
        return 0;
    });
    abrir();
}
