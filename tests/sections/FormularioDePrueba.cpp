/*
 * Sets up a school under a key the test chooses, adds sections, reads them back as text and opens
 * the section forms. iniciar comes first, since it connects the database and sets both clave and
 * the current establishment that the opening methods call. Those methods register the test's
 * handler with dialogos and then ask the establishment for the form.
 */
#include "FormularioDePrueba.h"

#include "data/Mdb.h"
#include "data/mod_Variables.h"
#include "platform/db/Recordset.h"
#include "platform/db/Value.h"
#include "support/WidgetDriver.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>

void FormularioDePrueba::iniciar(ClaseEstablecimiento clase, const QString& claveEscuela)
{
    clave = claveEscuela;
    programa.copiarBaseCompleta();
    programa.conectar();
    asignarAnioLectivo(2024);
    // The key supplies the other columns: 1001PP0005 gives ORGANIZA PP, RAMA P and NRO_EST 0005.
    baseDatos().execute("INSERT INTO \"MAESTRO ESTABLECIMIENTOS\" (CLAVE, DEPEND, DTO, ORGANIZA, RAMA, NRO_EST, "
                        "NOMBRE) VALUES (?, '1', '001', ?, ?, ?, 'ESCUELA DE PRUEBA')",
                        {clave, clave.mid(4, 2), clave.mid(4, 1), clave.right(4)});
    auto e = crearEstablecimiento(clase);
    e->Clave(clave);
    asignarEstablecimientoActual(std::move(e));
}

void FormularioDePrueba::TearDown()
{
    asignarEstablecimientoActual(nullptr);
    EXPECT_EQ(dialogos.pending(), 0) << "queued answers left unused";
}

void FormularioDePrueba::agregarSeccion(const Seccion& s) const
{
    // A section given another school's key is stored under that key, so filas leaves it out and
    // only filasDe can read it back.
    baseDatos().execute(
        "INSERT INTO SECCIONES (ID_SECCION, ANIO_LECTIVO, CLAVE, CT_TIPO_ED, CT_NIVEL, CT_ANO_ES, CODCICLO, CT_TURNO, "
        "CT_SECCION, CT_TIPO_SE, CT_MODAL, COD_TERMINALIDAD, COD_LUGAR, ID_MULTIPLE, FECHA_INICIO) "
        "VALUES (?, 2024, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?, ?, '2024-03-01')",
        {s.id, s.clave.isEmpty() ? clave : s.clave, s.tipoEducacion, s.nivel, s.anioEstudio, s.ciclo, s.turno,
         s.nombre, s.tipo, s.lugar, s.grupo});
}

QStringList FormularioDePrueba::filas(const QString& columnas) const
{
    return filasDe("SELECT " + columnas + " FROM SECCIONES WHERE CLAVE = ? AND ANIO_LECTIVO = 2024 ORDER BY ID_SECCION",
                   {clave});
}

// Works for any column list, "SELECT *" included, since the fields are counted at run time. Rows
// keep the query's order, and a query without rows gives an empty list.
QStringList FormularioDePrueba::filasDe(const QString& sql, const db::Params& params)
{
    db::Recordset rs = baseDatos().openRecordset(sql, params);
    QStringList filas;
    for (; !rs.eof(); rs.moveNext()) {
        QStringList campos;
        for (int i = 0; i < rs.fieldCount(); ++i)
            campos << db::toText(rs.value(i));
        filas << campos.join(':');
    }
    return filas;
}

void FormularioDePrueba::abrirAgregar(const std::function<void(QDialog&)>& usar)
{
    // The handler has to be in place before altaSeccion, because the modal form holds that call
    // until it closes.
    dialogos.driveModal([&](QDialog& d) {
        usar(d);
        return 0;
    });
    establecimientoActual().altaSeccion();
}

void FormularioDePrueba::abrirModificar(qint32 idSeccion, const std::function<void(QDialog&)>& usar)
{
    dialogos.driveModal([&](QDialog& d) {
        usar(d);
        return 0;
    });
    establecimientoActual().ModificarSeccion(idSeccion);
}
