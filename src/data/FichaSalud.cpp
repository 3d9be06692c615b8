#include "data/FichaSalud.h"

#include "data/Mdb.h"
#include "data/consultasInscripcionesEstados.h"
#include "platform/db/Sql.h"
#include "platform/db/Value.h"

namespace {

const QString kNinguna = QStringLiteral("NINGUNA");

QVariant tieneOs(const FichaSalud& f)
{
    return f.tieneObraSocial ? QVariant(short(*f.tieneObraSocial ? 1 : 0)) : db::nullValue();
}

bool hayDatosSalud(const FichaSalud& f)
{
    if (f.tieneObraSocial == false)
        return true;
    for (const QString* c : {&f.hospital, &f.dirHospital, &f.medico, &f.dirMedico, &f.familiar, &f.dirFamiliar})
        if (!c->trimmed().isEmpty())
            return true;
    const QString obra = db::storedText(f.obraSocial);
    return !f.nroAfiliado.trimmed().isEmpty() && !obra.isEmpty() && obra != kNinguna;
}

void guardarSalud(const FichaSalud& f)
{
    const QVariantList documento{f.tipoDoc, f.nroDoc};
    const QVariantList datos{db::storedText(f.obraSocial), db::storedText(f.nroAfiliado), db::storedText(f.hospital),
                           db::storedText(f.dirHospital), db::storedText(f.medico), db::storedText(f.dirMedico),
                           db::storedText(f.familiar), db::storedText(f.dirFamiliar), tieneOs(f)};
    if (existenRegistros("SALUD_ALUM", "WHERE TIPO_DOC = ? AND NRO_DOC = ?", documento)) {
        baseDatos().execute("UPDATE SALUD_ALUM SET OBRA_SOCIAL = ?, NRO_AFILIADO = ?, HOSPITAL = ?, DIRHOSPITAL = ?, "
                            "MEDICO = ?, DIRMEDICO = ?, FAMILIAR = ?, DIRFAMILIAR = ?, TIENEOS = ? "
                            "WHERE TIPO_DOC = ? AND NRO_DOC = ?",
                            datos + documento);
    } else if (hayDatosSalud(f)) {
        baseDatos().execute("INSERT INTO SALUD_ALUM (OBRA_SOCIAL, NRO_AFILIADO, HOSPITAL, DIRHOSPITAL, MEDICO, "
                            "DIRMEDICO, FAMILIAR, DIRFAMILIAR, TIENEOS, TIPO_DOC, NRO_DOC) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                            datos + documento);
    }
}

void guardarItem(const FichaSalud& f, const ItemFichaSalud& item)
{
    const QVariantList clave{f.tipoDoc, f.nroDoc, item.dato};
    const QVariantList valores{item.valor, item.valorAuxiliar, item.descripcion, item.comentario, item.fecha};
    if (existenRegistros("FICHA_SALUD_ALUM", "WHERE TIPO_DOC = ? AND NRO_DOC = ? AND DATO = ?", clave))
        baseDatos().execute("UPDATE FICHA_SALUD_ALUM SET VALOR = ?, VALORAUXILIAR = ?, DESCRIPCION = ?, "
                            "COMENTARIO = ?, FECHA = ? WHERE TIPO_DOC = ? AND NRO_DOC = ? AND DATO = ?",
                            valores + clave);
    else
        baseDatos().execute("INSERT INTO FICHA_SALUD_ALUM (VALOR, VALORAUXILIAR, DESCRIPCION, COMENTARIO, FECHA, "
                            "TIPO_DOC, NRO_DOC, DATO) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                            valores + clave);
}

}  // namespace

void guardarFichaSalud(const FichaSalud& ficha)
{
    db::Transaction transaccion(baseDatos());
    guardarSalud(ficha);
    guardarInformeSaludInscripcion(ficha.idInscripcion, ficha.completo, ficha.actualizo);
    for (const ItemFichaSalud& item : ficha.items)
        guardarItem(ficha, item);
    transaccion.commit();
}

const FusionPorClave& fusionSaludAlumnos()
{
    static const FusionPorClave fusion{"SALUD_ALUM", {"TIPO_DOC", "NRO_DOC"}};
    return fusion;
}

const FusionPorClave& fusionFichasSalud()
{
    static const FusionPorClave fusion{
        "FICHA_SALUD_ALUM",
        {"TIPO_DOC", "NRO_DOC", "DATO"},
        {"TIPO_DOC", "NRO_DOC", "DATO", "VALOR", "VALORAUXILIAR", "DESCRIPCION", "COMENTARIO", "FECHA"}};
    return fusion;
}
