/*
 * Prepares a test profile: SetUp copies and connects the database, fixes the school year and
 * today's date, and makes a newly inserted school the current one, which TearDown releases before
 * checking that no scripted answer is left. The helpers drive windows, read rows as text, force
 * inserts to fail and fetch the last message.
 */
#include "PerfilDePrueba.h"

#include "data/Contexto.h"
#include "data/Mdb.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/db/Recordset.h"
#include "platform/db/Value.h"

#include <QDialog>

const QString PerfilDePrueba::kClave = QStringLiteral("1001PP0001");

void PerfilDePrueba::SetUp()
{
    programa.copiarBaseCompleta();
    programa.conectar();
    asignarAnioLectivo(2026);
    fijarHoy(QDate(2026, 3, 5));
    baseDatos().execute("INSERT INTO \"MAESTRO ESTABLECIMIENTOS\" (CLAVE, DEPEND, DTO, ORGANIZA, RAMA, NRO_EST, NOMBRE) "
                        "VALUES (?, '1', '001', 'PP', 'P', '0001', 'ESCUELA DE PRUEBA')",
                        {kClave});
    auto e = crearEstablecimiento(ClaseEstablecimiento::EGB);
    e->Clave(kClave);
    asignarEstablecimientoActual(std::move(e));
}

void PerfilDePrueba::TearDown()
{
    asignarEstablecimientoActual(nullptr);
    EXPECT_EQ(dialogos.pending(), 0) << "queued answers left unused";
}

// The driver is queued before abrir runs, since the window looks for one as it opens. The window's
// result is 0 whatever usar does.
void PerfilDePrueba::conVentana(const std::function<void()>& abrir, const std::function<void(QDialog&)>& usar)
{
    dialogos.driveModal([&](QDialog& d) {
        usar(d);
        return 0;
    });
    abrir();
}

// Gives one text per row, with fields joined by a slash and null as a dash: 5 and null become 5/-.
QStringList PerfilDePrueba::filas(const QString& sql, const QVariantList& params)
{
    QStringList resultado;
    for (db::Recordset r = baseDatos().openRecordset(sql, params); !r.eof(); r.moveNext()) {
        QStringList valores;
        for (int i = 0; i < r.fieldCount(); ++i)
            valores << (r.value(i).isNull() ? QStringLiteral("-") : db::toText(r.value(i)));
        resultado << valores.join('/');
    }
    return resultado;
}

void PerfilDePrueba::fallarInsercion(const QString& tabla, const QString& condicion)
{
    // RAISE(ABORT) undoes the failing statement. The trigger's name is fixed, so one database
    // takes only one.
    baseDatos().execute("CREATE TRIGGER falla_prueba BEFORE INSERT ON " + tabla + " WHEN " + condicion +
                        " BEGIN SELECT RAISE(ABORT, 'falla de prueba'); END");
}

QString PerfilDePrueba::ultimoMensaje() const
{
    return dialogos.boxes().isEmpty() ? QString() : dialogos.boxes().last().text;
}
