/*
 * Drives the student's dialog as a user would and reads the database afterwards. `SetUp` prepares
 * the data and enters a school; `agregar` and `modificar` queue a driver and then ask the current
 * establishment to open the dialog. Inside that driver a test fills in controls with the free
 * functions at the end, and later compares rows through `filas`.
 */
#include "FichaDePrueba.h"

#include "data/Contexto.h"
#include "data/Mdb.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/db/Recordset.h"
#include "support/WidgetDriver.h"

#include <QComboBox>
#include <QDialog>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

void FichaDePrueba::SetUp()
{
    programa.copiarBaseCompleta();
    programa.conectar();
    asignarAnioLectivo(2024);
    fijarHoy(QDate(2024, 5, 15));
    ingresar(ClaseEstablecimiento::EGB, kClave);
    // An inscription from the year before in another school, for a document that the tests can
    // find already enrolled elsewhere.
    baseDatos().execute("INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, ID_SECCION, "
                        "FECHA_DESDE) VALUES (41, 'DNI', '11111111', 2023, '1001PP0099', 9, '2023-03-01')");
}

void FichaDePrueba::TearDown()
{
    asignarEstablecimientoActual(nullptr);
}

// Can be called again after `SetUp` to change school or class: `INSERT OR IGNORE` lets rows that
// already exist stand.
void FichaDePrueba::ingresar(ClaseEstablecimiento clase, const QString& claveEscuela)
{
    clave = claveEscuela;
    // The columns are cut from the key: "1001PP0002" gives "1", "001", "PP", "P" and "0002".
    baseDatos().execute("INSERT OR IGNORE INTO \"MAESTRO ESTABLECIMIENTOS\" (CLAVE, DEPEND, DTO, ORGANIZA, RAMA, "
                        "NRO_EST, NOMBRE, DESC_LOC) VALUES (?, ?, ?, ?, ?, ?, 'ESCUELA DE PRUEBA', 'VILLA MARÍA')",
                        {clave, clave.left(1), clave.mid(1, 3), clave.mid(4, 2), clave.mid(4, 1), clave.right(4)});
    // The section's id equals its year of study, 1 or 2.
    for (int anio : {1, 2}) {
        baseDatos().execute("INSERT OR IGNORE INTO SECCIONES (ID_SECCION, ANIO_LECTIVO, CLAVE, CT_TIPO_ED, CT_NIVEL, "
                            "CT_ANO_ES, CT_TURNO, CT_SECCION, CT_TIPO_SE, CT_MODAL, COD_LUGAR, ID_MULTIPLE) "
                            "VALUES (?, 2024, ?, 1, 6, ?, 'M', 'A', 'I', 0, 1, 0)",
                            {anio, clave, anio});
    }
    auto e = crearEstablecimiento(clase);
    e->Clave(clave);
    asignarEstablecimientoActual(std::move(e));
}

void FichaDePrueba::agregar(const std::function<void(QDialog&)>& usar, int idSeccion)
{
    // Queued before the call below, because the modal dialog runs inside that call and needs its
    // driver waiting. The lambda holds `usar` by reference, so it must run before this method
    // returns.
    dialogos.driveModal([&](QDialog& d) {
        usar(d);
        return 0;
    });
    establecimientoActual().agregarAlumno(idSeccion);
}

void FichaDePrueba::modificar(int idInscripcion, const std::function<void(QDialog&)>& usar, int idSeccion)
{
    dialogos.driveModal([&](QDialog& d) {
        usar(d);
        return 0;
    });
    establecimientoActual().modificarAlumno(idSeccion, idInscripcion);
}

// Gives one text per row, with column names in capitals so that their case in the query does not
// matter, such as "ID_SECCION=1|FECHA_HASTA=null".
QStringList FichaDePrueba::filas(const QString& sql)
{
    QStringList resultado;
    for (db::Recordset rs = baseDatos().openRecordset(sql); !rs.eof(); rs.moveNext()) {
        QStringList partes;
        for (int i = 0; i < rs.fieldCount(); ++i)
            partes << rs.fieldName(i).toUpper() + "=" + (rs.value(i).isNull() ? QString("null") : rs.value(i).toString());
        resultado << partes.join('|');
    }
    return resultado;
}

void elegir(QDialog& v, const char* lista, int posicion)
{
    auto& combo = findByName<QComboBox>(v, lista);
    combo.setCurrentIndex(posicion);
    // Qt emits `activated` for a user's choice and not for `setCurrentIndex`, so it is sent by
    // hand.
    emit combo.activated(posicion);
}

void escribirDocumento(QDialog& v, const QString& tipo, const QString& nro)
{
    auto& tipos = findByName<QComboBox>(v, "CB_TIPODOC");
    tipos.setCurrentIndex(tipos.findText(tipo));
    auto& numero = findByName<QLineEdit>(v, "MSKED_NRO_DOC");
    numero.setText(nro);
    // `setText` does not emit `editingFinished`. It is sent last, when both type and number are in
    // place for whoever handles it.
    emit numero.editingFinished();
}

// Fills the fields without signalling the end of editing, so handlers waiting for that do not run
// here.
void completarDatos(QDialog& v, const QString& apellido, const QString& nombre, const QString& sexo,
                    const QString& nacimiento, const QString& fechaInscripcion)
{
    findByName<QLineEdit>(v, "TX_APELL_ALUMNO").setText(apellido);
    findByName<QLineEdit>(v, "TX_NOMBRE_ALUMNO").setText(nombre);
    auto& sexos = findByName<QComboBox>(v, "cb_sexo");
    sexos.setCurrentIndex(sexos.findText(sexo));
    findByName<QLineEdit>(v, "MSKED_FECHA_NACIMIENTO").setText(nacimiento);
    findByName<QLineEdit>(v, "MSKED_F_INSC").setText(fechaInscripcion);
}

void teclear(QDialog& v, const char* nombre, const QString& texto)
{
    auto& control = findByName<QWidget>(v, nombre);
    control.setFocus();
    // Selects the present content so that the typing replaces it. The keys go to the widget that
    // really has the focus, which may be a child that `control` passes it to.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), texto);
}

void salirConTab()
{
    // Moves the focus on, which makes a line edit finish its editing as it does for a user.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
}
