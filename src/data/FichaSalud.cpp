/*
 * Saves a student's health sheet as one unit of work: the insurance and contact row first, then
 * the inscription's answers, then the items one by one. Each row is looked up by its key and then
 * updated or inserted, inside the transaction opened by guardarFichaSalud. The column values of
 * SALUD_ALUM come from a single mapping that serves both statements, so a column added there
 * reaches both. The import merges at the end only describe tables and keys; running them is left
 * to FusionPorClave.
 */
#include "data/FichaSalud.h"

#include "data/Mdb.h"
#include "data/TablaSaludAlumno.h"
#include "data/consultasInscripcionesEstados.h"
#include "platform/db/Sql.h"
#include "platform/db/Value.h"

namespace {

const QString kNinguna = QStringLiteral("NINGUNA");

// Three states go into one column: 1 for yes, 0 for no and Null when no answer was chosen.
QVariant tieneOs(const FichaSalud& f)
{
    return f.tieneObraSocial ? QVariant(short(*f.tieneObraSocial ? 1 : 0)) : db::nullValue();
}

bool hayDatosSalud(const FichaSalud& f)
{
    // An empty optional compares unequal to false, so only an explicit "no" counts here. A "yes"
    // alone is not enough to create a row.
    if (f.tieneObraSocial == false)
        return true;
    for (const QString* c : {&f.hospital, &f.dirHospital, &f.medico, &f.dirMedico, &f.familiar, &f.dirFamiliar})
        if (!c->trimmed().isEmpty())
            return true;
    // Insurance counts only as a pair: a member number without an insurer, an insurer without a
    // number, or a number beside NINGUNA keeps nothing.
    const QString obra = db::storedText(f.obraSocial);
    return !f.nroAfiliado.trimmed().isEmpty() && !obra.isEmpty() && obra != kNinguna;
}

// The value the health sheet writes to a column of SALUD_ALUM; none for a column it leaves as it is.
std::optional<QVariant> valorSalud(const FichaSalud& f, CampoSaludAlumno campo)
{
    switch (campo) {
    case CampoSaludAlumno::TipoDoc:
        return f.tipoDoc;
    case CampoSaludAlumno::NroDoc:
        return f.nroDoc;
    case CampoSaludAlumno::TieneOs:
        return tieneOs(f);
    case CampoSaludAlumno::ObraSocial:
        return db::storedText(f.obraSocial);
    case CampoSaludAlumno::NroAfiliado:
        return db::storedText(f.nroAfiliado);
    case CampoSaludAlumno::Familiar:
        return db::storedText(f.familiar);
    case CampoSaludAlumno::DirFamiliar:
        return db::storedText(f.dirFamiliar);
    case CampoSaludAlumno::Hospital:
        return db::storedText(f.hospital);
    case CampoSaludAlumno::DirHospital:
        return db::storedText(f.dirHospital);
    case CampoSaludAlumno::Medico:
        return db::storedText(f.medico);
    case CampoSaludAlumno::DirMedico:
        return db::storedText(f.dirMedico);
    case CampoSaludAlumno::Modificado:
        return std::nullopt;  // the mark of an imported file
    }
    return std::nullopt;
}

void guardarSalud(const FichaSalud& f)
{
    const QVariantList documento{f.tipoDoc, f.nroDoc};
    const auto valor = [&f](CampoSaludAlumno campo) { return valorSalud(f, campo); };
    const QString condicion = QStringLiteral("WHERE TIPO_DOC = ? AND NRO_DOC = ?");
    if (existenRegistros("SALUD_ALUM", condicion, documento)) {
        // An existing row is written even when the sheet is now blank, so cleared fields reach the
        // table. The document pair goes last in the bound values because its marks stand in the
        // WHERE.
        const ValoresColumnas v =
            valoresColumnas(kColumnasSaludAlumno, valor, {CampoSaludAlumno::TipoDoc, CampoSaludAlumno::NroDoc});
        baseDatos().execute(db::updateStatement("SALUD_ALUM", v.columnas, condicion), v.valores + documento);
    } else if (hayDatosSalud(f)) {
        const ValoresColumnas v = valoresColumnas(kColumnasSaludAlumno, valor);
        baseDatos().execute(db::insertStatement("SALUD_ALUM", v.columnas), v.valores);
    }
}

void guardarItem(const FichaSalud& f, const ItemFichaSalud& item)
{
    // Both statements below name the five values first and the three key columns last, so the same
    // joined list of eight fits either one. Reordering one statement means reordering the list
    // too.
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
    // The steps share this transaction, so an error from a later one, such as a missing
    // inscription, leaves the insurance row as it was.
    db::Transaction transaccion(baseDatos());
    guardarSalud(ficha);
    guardarInformeSaludInscripcion(ficha.idInscripcion, ficha.completo, ficha.actualizo);
    // If two items carry the same dato, the second finds the row the first one wrote and updates
    // it: the last in the list stays.
    for (const ItemFichaSalud& item : ficha.items)
        guardarItem(ficha, item);
    transaccion.commit();
}

const FusionPorClave& fusionSaludAlumnos()
{
    // With no columns listed, the merge copies those that both tables have.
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
