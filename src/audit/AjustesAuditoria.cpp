/*
 * Both answers come from an INI file of the user's scope, opened anew on each call; the built-in
 * text stands in only when the key is absent.
 */
#include "audit/AjustesAuditoria.h"

#include <QSettings>

namespace {

QString ajuste(const char* clave, const char* porDefecto)
{
    QSettings ajustes(QSettings::IniFormat, QSettings::UserScope, "Vantora", "Vantora50");
    return ajustes.value(QLatin1String(clave), QString::fromLatin1(porDefecto)).toString();
}

}  // namespace

QString telefonoMesaAyuda()
{
    return ajuste("auditoria/telefonoMesaAyuda", "0800-222-6588");
}

QString correoMesaAyuda()
{
    return ajuste("auditoria/correoMesaAyuda", "mesadeayuda@abc.gob.ar");
}
