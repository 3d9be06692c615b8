/*
 * Writes a student's documentation row for one school, and his other data as one row per item. For
 * documentation, the form's values are first turned into a list of columns, and a lookup by key
 * then decides between insert and update, all in one transaction. Other data needs no lookup,
 * since its statement inserts or updates by itself. The two merge descriptions at the end name the
 * same keys that these writes use.
 */
#include "data/DocumentacionAlumno.h"

#include "data/Contexto.h"
#include "data/Mdb.h"
#include "data/consultasValores.h"
#include "platform/db/Sql.h"
#include "platform/db/Value.h"

namespace {

// The largest signed 32-bit and 16-bit integers, used as upper limits for the number boxes.
constexpr int kMaximoLargo = 2147483647;
constexpr int kMaximoCorto = 32767;

db::Params documento(const QString& tipoDoc, const QString& nroDoc)
{
    return db::Params{db::storedText(tipoDoc), db::storedText(nroDoc)};
}

// A number box: Null when empty, on a new row as on an updated one, so that saving a row again
// unchanged does not turn a number never given (a question the branch does not ask) into 0.
QVariant numero(const QString& texto, int maximo)
{
    return enteroONulo(texto.trimmed(), 0, maximo);
}

// The columns of a documentation row and their values; the school of origin only when one was
// given, a later rule overriding an earlier one.
QList<std::pair<QString, QVariant>> columnasDocumentacion(const DocumentacionAlumno& d)
{
    QList<std::pair<QString, QVariant>> c{
        {"DISTANCIA", numero(d.distancia, kMaximoLargo)},
        {"LEGAJO", numero(d.legajo, kMaximoLargo)},
        {"LIBRO_MATRIZ", numero(d.libroMatriz, kMaximoCorto)},
        {"NRO_FOLIO", numero(d.nroFolio, kMaximoCorto)},
    };
    const QString descripcion = db::storedText(d.descripcionProcedencia);
    // With neither a chosen school nor a usable description, the origin columns stay out of the
    // list and an update leaves them as stored.
    if (d.escuelaElegida) {
        c.append({"IDPROCEDENCIA", 1});
        c.append({"ESC_PROCEDENCIA", d.claveProcedencia});
        c.append({"DESCRIPCIONPROCEDENCIA", QString("")});
        c.append({"IDPROCEDENCIAAMBITO", d.ambito});
    }
    // Replaces the value of a column already listed, so that no column is named twice in the
    // statement, and adds it otherwise.
    const auto poner = [&c](const QString& columna, const QVariant& valor) {
        for (auto& [nombre, v] : c) {
            if (nombre == columna) {
                v = valor;
                return;
            }
        }
        c.append({columna, valor});
    };
    // A description with origin 1 or 2 overrides a chosen school and blanks its key.
    if (!descripcion.isEmpty() && (d.procedencia == 1 || d.procedencia == 2)) {
        poner("IDPROCEDENCIA", d.procedencia);
        poner("DESCRIPCIONPROCEDENCIA", descripcion);
        poner("IDPROCEDENCIAAMBITO", d.ambito);
        poner("ESC_PROCEDENCIA", QString(""));
    } else if (!descripcion.isEmpty() && d.procedencia == 3) {
        // Origin 3 leaves ESC_PROCEDENCIA alone: a school chosen above keeps its key here, with
        // the description beside it.
        poner("IDPROCEDENCIA", 3);
        poner("DESCRIPCIONPROCEDENCIA", descripcion);
        poner("IDPROCEDENCIAAMBITO", d.ambito);
    }
    // A year of 0 or less is not written, so an update keeps the stored one.
    if (d.anioProcedencia > 0)
        c.append({"ANIO_EST_PROCED", d.anioProcedencia});
    // Stored as 2 for yes and 1 for no, unlike the marks below, which are 1 and 0.
    c.append({"REPITENTE_EN_PROCED", d.repitente ? 2 : 1});
    const std::pair<const char*, bool> marcas[] = {
        {"CONST_ESTUDIO", d.constEstudio}, {"FOTOC_CONST_ESTUDIO", d.fotocConstEstudio},
        {"FOTOC_DNI", d.fotocDni},         {"ACTUAL_DNI", d.actualDni},
        {"FOTC_PART_NAC", d.fotocPartNac}, {"CONST_DOC", d.constDoc},
        {"CONST_DOMIC", d.constDomic},
    };
    for (const auto& [columna, marcada] : marcas)
        c.append({QString::fromLatin1(columna), marcada ? 1 : 0});
    return c;
}

void escribirDocumentacion(const QString& tipoDoc, const QString& nroDoc, const QString& clave,
                           const DocumentacionAlumno& d)
{
    // The order type, number, school must match both conditions and the names added for an insert,
    // since values are bound by position.
    db::Params clavePrimaria = documento(tipoDoc, nroDoc);
    clavePrimaria.positional << clave;
    const bool nueva =
        !existenRegistros("DOCUMENTACION_ALUM", "WHERE TIPO_DOC = ? AND NRO_DOC = ? AND CLAVE = ?", clavePrimaria);
    const auto columnas = columnasDocumentacion(d);
    QStringList nombres;
    db::Params valores;
    for (const auto& [columna, valor] : columnas) {
        nombres << columna;
        valores.positional << valor;
    }
    if (nueva) {
        nombres << "TIPO_DOC" << "NRO_DOC" << "CLAVE";
        valores.positional << clavePrimaria.positional;
        baseDatos().execute(db::insertStatement("DOCUMENTACION_ALUM", nombres), valores);
        return;
    }
    // The key goes last because the condition's marks follow those of the assigned columns.
    valores.positional << clavePrimaria.positional;
    baseDatos().execute(
        db::updateStatement("DOCUMENTACION_ALUM", nombres, "WHERE TIPO_DOC = ? AND NRO_DOC = ? AND CLAVE = ?"),
        valores);
}

}  // namespace

void guardarOtrosDatos(const QString& tipoDoc, const QString& nroDoc, const QList<OtroDatoAlumno>& datos)
{
    // Read once, so all the items of one call carry the same date.
    const QVariant fecha = db::storedDate(hoy());
    for (const OtroDatoAlumno& d : datos) {
        db::Params valores{d.valor, fecha};
        valores.positional << documento(tipoDoc, nroDoc).positional << d.dato;
        // An item already stored for the student gets the new value and date instead of a second
        // row; if the list repeats an item, the later one stays. No transaction is opened here.
        baseDatos().execute("INSERT INTO OTROS_DATOS_ALUM (VALOR, FECHA, TIPO_DOC, NRO_DOC, DATO) VALUES (?, ?, ?, ?, ?) "
                            "ON CONFLICT (TIPO_DOC, NRO_DOC, DATO) DO UPDATE SET VALOR = excluded.VALOR, "
                            "FECHA = excluded.FECHA",
                            valores);
    }
}

void guardarDocumentacionAlumno(const QString& tipoDoc, const QString& nroDoc, const QString& clave,
                                const DocumentacionAlumno& documentacion)
{
    // Covers the lookup as well as the write, so both work on the same state of the table.
    db::Transaction transaccion(baseDatos());
    escribirDocumentacion(tipoDoc, nroDoc, clave, documentacion);
    transaccion.commit();
}

const FusionPorClave& fusionDocumentacionAlumnos()
{
    // Built on the first call and kept until the program ends, so the reference returned stays
    // valid.
    static const FusionPorClave fusion{"DOCUMENTACION_ALUM", {"TIPO_DOC", "NRO_DOC", "CLAVE"}};
    return fusion;
}

const FusionPorClave& fusionOtrosDatosAlumnos()
{
    static const FusionPorClave fusion{"OTROS_DATOS_ALUM", {"TIPO_DOC", "NRO_DOC", "DATO"}};
    return fusion;
}
