#include "data/FiltrosBusqueda.h"

#include "data/consultasAlumnos.h"
#include "data/consultasEstablecimiento.h"
#include "platform/db/DbError.h"
#include "platform/db/Sql.h"
#include "platform/db/SqlFunctions.h"

#include <QStringList>

namespace {

// Typed text as a LIKE pattern whose wildcards are the ones we add.
QString literalLike(const QString& texto)
{
    QString patron;
    for (const QChar c : texto) {
        if (c == '\\' || c == '%' || c == '_')
            patron += '\\';
        patron += c;
    }
    return patron;
}

const QString kLike = QStringLiteral(" LIKE ? ESCAPE '\\'");

// Collects the conditions of the filled fields, in order, with their values.
class Condiciones {
public:
    void igual(const QString& columna, const QString& valor)
    {
        if (!valor.trimmed().isEmpty())
            agregar(columna + " = ?", valor.trimmed());
    }
    void comienzaCon(const QString& columna, const QString& valor)
    {
        if (!valor.trimmed().isEmpty())
            agregar(columna + kLike, literalLike(db::storedText(valor)) + '%');
    }
    // Names match without regard to accents or case: "PEREZ" and "pe" find PÉREZ. When the
    // typed text starts with a plain (ASCII) character, only names that start with it, in either
    // case, or with a character beyond ASCII can match: that cheap test goes first, so the
    // accent folding runs on those names only.
    void nombreComienzaCon(const QString& columna, const QString& valor)
    {
        if (valor.trimmed().isEmpty())
            return;
        const QString forma = db::withoutAccents(valor.trimmed());
        const QString patron = literalLike(forma) + '%';
        const QChar primera = forma.at(0);
        if (primera.unicode() >= 0x80) {
            agregar("sin_acentos(" + columna + ")" + kLike, patron);
            return;
        }
        partes_ << "(substr(" + columna + ", 1, 1) IN (?, ?) OR unicode(" + columna + ") >= 128) AND sin_acentos(" +
                       columna + ")" + kLike;
        valores_ << QString(primera).toUpper() << QString(primera).toLower() << patron;
    }
    void contiene(const QString& columna, const QString& valor)
    {
        if (!valor.trimmed().isEmpty())
            agregar(columna + kLike, '%' + literalLike(valor.trimmed()) + '%');
    }
    void agregar(const QString& condicion, const QVariant& valor)
    {
        partes_ << condicion;
        valores_ << valor;
    }
    ConsultaSql resultado() const
    {
        if (partes_.isEmpty())
            return {};
        return {"WHERE " + partes_.join(" AND "), db::Params(valores_)};
    }

private:
    QStringList partes_;
    QVariantList valores_;
};

}  // namespace

ConsultaSql FiltroEstablecimiento::retornarBusqueda() const
{
    Condiciones c;
    c.comienzaCon("CLAVE", Clave);
    c.igual("DTO", codigoDistrito);
    c.igual("DEPEND", idDependencia);
    c.igual("RAMA", idRama);
    c.igual("ORGANIZA", idTipoOrganizacion);
    c.contiene("NOMBRE", Nombre);
    if (!numero.trimmed().isEmpty())
        c.agregar("NRO_EST = ?", numero.trimmed().rightJustified(4, u'0'));
    const ConsultaSql condicion = c.resultado();
    return sqlBusquedaEstablecimientos(condicion.sql, condicion.params);
}

ConsultaSql FiltroAlumno::condicion() const
{
    Condiciones c;
    c.nombreComienzaCon("ALUMNO.APELLIDOS", apellido);
    c.nombreComienzaCon("ALUMNO.NOMBRES", Nombre);
    if (!nroDoc.isNull() && !nroDoc.toString().trimmed().isEmpty())
        c.agregar("ALUMNO.NRO_DOC = ?", db::storedText(nroDoc.toString()));
    c.igual("ALUMNO.SEXO", Sexo);
    if (!tipoDoc.trimmed().isEmpty())
        c.agregar("ALUMNO.TIPO_DOC = ?", db::storedText(tipoDoc));
    c.igual("INSCRIPCIONES.CLAVE", Clave);
    if (!AnioLectivo.trimmed().isEmpty()) {
        bool numerico = false;
        const short anio = AnioLectivo.trimmed().toShort(&numerico);
        if (!numerico)
            throw db::DbError(13, "No coinciden los tipos");
        c.agregar("INSCRIPCIONES.ANIO_LECTIVO = ?", anio);
    }
    return c.resultado();
}

ConsultaSql FiltroAlumno::retornarBusqueda() const
{
    return sqlBusquedaAlumnos(condicion());
}
