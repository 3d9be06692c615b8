/*
 * Checks the data of a pupil or a family member, and serves the forms with ages, generated
 * document numbers, standard lists and tests of the school's own data. A check takes the texts of
 * the fields and returns a ResultadoControl: the verdict, the message, the field to focus and
 * whether to empty the number. aplicarControl then turns that result into an error box and a focus
 * change. The checks touch no widget themselves, but three of them ask the user a Yes/No question
 * before they answer. Generated numbers start from a base text and are numbered against the rows
 * already in ALUMNO or TUTOR.
 */
#include "core/ValidacionesPersona.h"

#include "core/General.h"
#include "core/ModuleMensajes.h"
#include "data/Contexto.h"
#include "data/Mdb.h"
#include "data/consultasAlumnos.h"
#include "data/mod_Variables.h"
#include "platform/db/Sql.h"
#include "platform/db/SqlFunctions.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QStringList>
#include <QTableView>

namespace {

// DNI numbers of foreigners are at or above this; an Argentine's is below it.
constexpr double kLimiteExtranjero = 92000000;

// These texts are compared whole with the type chosen in the list, which cargarTiposDocumento
// fills from the same constants. contarIndocumentados repeats INDOCUMENTADO inside its SQL, so a
// change here must be made there too.
const QString kIndocumentado = QStringLiteral("INDOCUMENTADO");
const QString kDocExtranjero = QStringLiteral("DOC. EXTRANJERO");
const QString kPasaporte = QStringLiteral("PASAPORTE EXTRANJERO");

// limpiarNumero asks aplicarControl to empty the number field as well, for a number that has to be
// typed again from the start.
ResultadoControl rechazo(const QString& mensaje, CampoPersona foco, bool limpiarNumero = false)
{
    return ResultadoControl{false, mensaje, foco, limpiarNumero};
}

// A refusal after a question the user answered No: nothing more to show.
ResultadoControl declinado(CampoPersona foco)
{
    return ResultadoControl{false, QString(), foco, false};
}

// Acceptance is the default-made result, so the checks rely on valido being true in it.
const ResultadoControl aceptado{};

// The second form is a date mask with nothing typed in it.
bool fechaVacia(const QString& fecha)
{
    return fecha.isEmpty() || fecha == u"__/__/____";
}

// Gives a null date when the text is not a valid date, so callers test isValid() or validate
// first. Only the first ten characters are read; anything after them, such as a time, is dropped.
QDate leerFecha(const QString& fecha)
{
    return esFechaValida(fecha) ? QDate::fromString(fecha.left(10), QStringLiteral("dd/MM/yyyy")) : QDate();
}

// The date as one number that sorts like the date: 5 March 2010 gives 20100305. Subtracting two of
// these and dividing by 10000 gives whole years, which the age functions build on.
int aaaammdd(const QDate& fecha)
{
    return fecha.year() * 10000 + fecha.month() * 100 + fecha.day();
}

// What the old IsNumeric accepted: the whole text reads as a number.
bool esNumerico(const QString& texto)
{
    bool ok = false;
    texto.trimmed().toDouble(&ok);
    return ok;
}

// Empty text is no letter; the size test also keeps at(0) within the string.
bool comienzaConLetra(const QString& texto)
{
    return !texto.isEmpty() && texto.at(0).isLetter();
}

// The text is put in its stored form before the cut, so the letters match what the database holds.
// A shorter name gives fewer than three letters.
QString tresLetras(const QString& texto)
{
    return db::storedText(texto).left(3);
}

// The name is joined into SQL text, where a table cannot be a bound parameter, so only these two
// are let through, in any case and with blanks around them. Any other name throws a DbError.
QString tablaIndocumentados(const QString& tabla)
{
    const QString nombre = tabla.trimmed().toUpper();
    if (nombre != u"ALUMNO" && nombre != u"TUTOR")
        throw db::DbError(db::err::TableNotFound,
                          QString(db::kInputNotFound).arg(tabla));
    return nombre;
}

// The generated number for `base`: "#" and the count of numbers already beginning with it.
// After a deletion the count can point at a number still in use, so the suffix moves on
// until it is free.
QString numerarIndocumentado(const QString& base, const QString& tabla)
{
    int n = contarIndocumentados(base, tabla);
    // The first number carries no suffix. A count of 0 means that no number begins with the base,
    // so the base itself is free too.
    if (n == 0)
        return base;
    // With the base and its "#1" stored, the count is 2 and the search starts at "#2"; if that is
    // taken it tries "#3".
    QString numero = base + '#' + QString::number(n);
    while (existenRegistros(tabla, "WHERE TIPO_DOC = ? AND NRO_DOC = ?", {kIndocumentado, numero}))
        numero = base + '#' + QString::number(++n);
    return numero;
}

// No value at all means that the form is not asking for another nationality; only a value that is
// present and empty is refused.
ResultadoControl otraNacionalidadVacia(const std::optional<QString>& otraNacionalidad)
{
    if (otraNacionalidad && otraNacionalidad->isEmpty())
        return rechazo(QStringLiteral("Ingrese una nacionalidad o seleccione una existente en la lista"),
                       CampoPersona::OtraNacionalidad);
    return aceptado;
}

// `condicion` is added right after the first condition, so it must begin with " AND". Its values
// are bound after `clave`, in the order of their question marks.
bool existeEnClave(const QString& tabla, const QString& clave, const QString& condicion = {},
                   const QVariantList& valores = {})
{
    return existenRegistros(tabla, "WHERE CLAVE = ?" + condicion, QVariantList{clave} + valores);
}

}  // namespace

// Returns true only for an accepted result, so a caller can stop on false. The box comes first and
// the focus last, so the cursor is left in the field to correct once the box is closed.
bool aplicarControl(const ResultadoControl& r, const QHash<CampoPersona, QWidget*>& campos)
{
    if (r.valido)
        return true;
    // A refusal with no message comes from declinado: the user has already answered a question,
    // and a second box would only repeat it.
    if (!r.mensaje.isEmpty())
        mostrarError(r.mensaje);
    // A form without that field, or with another kind of widget there, is skipped: value() gives
    // null and the cast lets null through.
    if (r.limpiarNumero)
        if (auto* numero = qobject_cast<QLineEdit*>(campos.value(CampoPersona::NroDoc)))
            numero->clear();
    QWidget* campo = campos.value(r.foco);
    if (campo && campo->isEnabled())
        campo->setFocus();
    return false;
}

// ---- Required fields

ResultadoControl validarDatosAlumno(const QString& tipoDoc, const QString& nroDoc, const QString& sexo,
                                    const QString& fechaNacimiento, const QString& fechaInscripcion,
                                    const QString& apellido, const QString& nombre, const QString& nacionalidad,
                                    const std::optional<QString>& otraNacionalidad)
{
    // The checks run in a fixed order and the first failure ends them, so the user sees one
    // message at a time and the focus goes to that field.
    if (tipoDoc.isEmpty())
        return rechazo(kFaltaTipoDocAlumno, CampoPersona::TipoDoc);
    // A person without documents has no number to type, so the length is asked only of the other
    // types. Five characters are refused, six pass; the stricter rules of each type are in the
    // checks further down.
    if (tipoDoc != kIndocumentado && nroDoc.size() < 6)
        return rechazo(kVerifiqueDocAlumno, CampoPersona::NroDoc);
    if (fechaVacia(fechaInscripcion))
        return rechazo(QStringLiteral("Debe ingresar la fecha de inscripción del alumno"),
                       CampoPersona::FechaInscripcion);
    if (apellido.isEmpty())
        return rechazo(kFaltaApellidoAlumno, CampoPersona::Apellido);
    if (nombre.isEmpty())
        return rechazo(QStringLiteral("Debe ingresar el nombre del alumno"), CampoPersona::Nombre);
    if (sexo.isEmpty())
        return rechazo(QStringLiteral("Debe indicar el sexo del alumno"), CampoPersona::Sexo);
    if (fechaVacia(fechaNacimiento))
        return rechazo(QStringLiteral("Debe ingresar la fecha de nacimiento del alumno"),
                       CampoPersona::FechaNacimiento);
    if (nacionalidad.isEmpty())
        return rechazo(QStringLiteral("Debe indicar la nacionalidad del alumno"), CampoPersona::Nacionalidad);
    return otraNacionalidadVacia(otraNacionalidad);
}

// The same scheme as validarDatosAlumno, without the dates and the sex and with the relationship
// added. The first failure ends the checks.
ResultadoControl validarDatosTutor(const QString& tipoDoc, const QString& nroDoc, const QVariant& parentesco,
                                   const QString& apellidos, const QString& nombres, const QString& nacionalidad,
                                   const std::optional<QString>& otraNacionalidad)
{
    if (tipoDoc.isEmpty())
        return rechazo(QStringLiteral("Debe seleccionar un tipo de documento del familiar/tutor"),
                       CampoPersona::TipoDoc);
    if (tipoDoc != kIndocumentado && nroDoc.size() < 6)
        return rechazo(QStringLiteral("Verifique el número de documento del familiar/tutor"), CampoPersona::NroDoc);
    if (apellidos.isEmpty())
        return rechazo(QStringLiteral("Debe ingresar el apellido del familiar/tutor"), CampoPersona::Apellido);
    if (nombres.isEmpty())
        return rechazo(QStringLiteral("Debe ingresar el nombre del familiar/tutor"), CampoPersona::Nombre);
    if (db::toText(parentesco).isEmpty())
        return rechazo(QStringLiteral("Debe indicar el parentesco entre el alumno y el familiar/tutor"),
                       CampoPersona::Parentesco);
    if (nacionalidad.isEmpty())
        return rechazo(QStringLiteral("Debe indicar la nacionalidad del familiar/tutor"), CampoPersona::Nacionalidad);
    return otraNacionalidadVacia(otraNacionalidad);
}

// The disability is required only while its field is shown; a hidden field passes whatever it
// holds.
ResultadoControl validarDiscapacidad(bool visible, const QString& discapacidad)
{
    if (visible && discapacidad.isEmpty())
        return rechazo(kFaltaDiscapacidad, CampoPersona::Discapacidad);
    return aceptado;
}

// ---- Document rules

ResultadoControl validarDni(const QString& tipoDoc, const QString& nroDoc, const QString& sexo)
{
    if (tipoDoc != u"DNI")
        return aceptado;
    // Eight characters are the least, so a seven-digit number needs a 0 in front: "1234567" is
    // refused and "01234567" goes on.
    if (nroDoc.size() <= 7)
        return rechazo(QStringLiteral("El nro. de Documento debe ser de 8 dígitos para el tipo 'DNI'. De ser "
                                      "necesario anteponga 0 al número para completar los espacios"),
                       CampoPersona::NroDoc);
    // A number with digits in front has a value other than 0 and is done here. "M1234567" reads as
    // 0 and goes on to the letter rules.
    if (db::valOf(nroDoc) != 0)
        return aceptado;
    // A number that begins with a letter (or is all zeros): the letter tells the sex.
    const QString letra = nroDoc.left(1).toUpper();
    if (letra == u"M" && sexo == u"F")
        return rechazo(kSexoMasculinoPorM, CampoPersona::NroDoc, true);
    if (letra == u"F" && sexo == u"M")
        return rechazo(kSexoFemeninoPorF, CampoPersona::NroDoc, true);
    // All zeros end here as well: "00000000" reads as 0 and its first character is neither letter.
    if (letra != u"F" && letra != u"M")
        return rechazo(QStringLiteral("El número de documento de un 'DNI', si comienza con una letra, debe ser 'F' o 'M'."),
                       CampoPersona::NroDoc, true);
    return aceptado;
}

ResultadoControl validarLibreta(const QString& tipoDoc, const QString& nroDoc, const QString& sexo)
{
    // One table for the two civic books: LE for men ("M"), LC for women ("F").
    struct Libreta {
        QString tipo;
        QString letra;
        QString sexoContrario;
        // Message for a number of 10,000,000 or more, the limit itself included.
        QString mayorQueDiezMillones;
        QString primerCaracter;
        // Message for a number with a letter whose last seven characters read as less than
        // 1,000,000.
        QString menorQueUnMillon;
        // The message of the sex check, not a sex code; the code that is refused is sexoContrario.
        QString sexo;
    };
    static const Libreta libretas[] = {
        {"LE", "M", "F", QStringLiteral("El Número de Documento debe ser menor que 10.000.000 para el tipo 'LE'."),
         QStringLiteral("El primer caracter del Documento de tipo 'LE' debe ser 'M'."),
         QStringLiteral("El Número de Documento debe ser mayor que 1.000.000 para el tipo 'LE'."),
         kSexoMasculinoPorLE},
        {"LC", "F", "M", QStringLiteral("El nro. de Documento debe ser menor que 10.000.000 para el tipo 'LC'."),
         QStringLiteral("El primer caracter del Documento de tipo 'LC' debe 'F'."),
         QStringLiteral("El nro. de Documento debe ser mayor que 1.000.000 para el tipo 'LC'."),
         QStringLiteral("El sexo debe ser femenino para el tipo de documento 'LC'.")},
    };
    // At most one row matches the type. Any other type runs through the loop without a match and
    // is accepted.
    for (const Libreta& l : libretas) {
        if (tipoDoc != l.tipo)
            continue;
        if (esNumerico(nroDoc) && db::valOf(nroDoc) >= 10000000)
            return rechazo(l.mayorQueDiezMillones, CampoPersona::NroDoc, true);
        // The letter is optional: "1234567" skips this block, while "M1234567" must carry the
        // letter of its own book.
        if (comienzaConLetra(nroDoc)) {
            if (nroDoc.left(1).toUpper() != l.letra)
                return rechazo(l.primerCaracter, CampoPersona::NroDoc, true);
            // Only the last seven characters are read, which leaves the letter out: "M0999999"
            // gives 999,999 and is refused, "M1000000" passes.
            if (db::valOf(nroDoc.right(7)) < 1000000)
                return rechazo(l.menorQueUnMillon, CampoPersona::NroDoc, true);
        }
        // Only the opposite sex is refused, so an empty one passes here and is left to the
        // required fields. The focus goes to the type and the number is kept, as either could be
        // the wrong choice.
        if (sexo == l.sexoContrario)
            return rechazo(l.sexo, CampoPersona::TipoDoc);
    }
    return aceptado;
}

ResultadoControl validarDocumentoNacionalidad(const QString& tipoDoc, const QString& nroDoc,
                                              const QString& nacionalidad)
{
    const double numero = db::valOf(nroDoc);
    // The question is asked only when both tests before it hold, as && stops at the first false. A
    // Yes does not accept the document: it only lets the nationality rules below decide.
    if (tipoDoc == kDocExtranjero && numero >= kLimiteExtranjero &&
        mostrarPregunta(QStringLiteral("El número de documento ingresado es mayor a 92.000.000 y puede ser del tipo "
                                       "'DNI'. ¿Confirma el tipo de documento seleccionado?")) == respuestaNo)
        return declinado(CampoPersona::NroDoc);

    // The nationality is compared in its stored form, not as typed.
    if (db::storedText(nacionalidad) == u"ARGENTINA") {
        if (tipoDoc == kDocExtranjero)
            return rechazo(QStringLiteral("No puede seleccionar tipo de documento 'DOC. EXTRANJERO' cuando la "
                                          "nacionalidad es 'ARGENTINA'."),
                           CampoPersona::TipoDoc);
        if (tipoDoc == kPasaporte)
            return rechazo(QStringLiteral("No puede seleccionar tipo de documento 'PASAPORTE EXTRANJERO' cuando la "
                                          "nacionalidad es 'ARGENTINA'."),
                           CampoPersona::TipoDoc);
        // An Argentine may hold any of the remaining types, but only with a number below the
        // limit: 91,999,999 passes and 92,000,000 is refused.
        if (numero >= kLimiteExtranjero)
            return rechazo(QStringLiteral("Si la nacionalidad es 'ARGENTINA' el número de documento no puede ser "
                                          "mayor que 92.000.000"),
                           CampoPersona::NroDoc);
        return aceptado;
    }
    // For any other nationality these three types pass whatever the number, and a DNI only from
    // 92,000,000 up. LE, LC and the rest are refused below.
    if (tipoDoc == kIndocumentado || tipoDoc == kDocExtranjero || tipoDoc == kPasaporte ||
        (tipoDoc == u"DNI" && numero >= kLimiteExtranjero))
        return aceptado;
    return rechazo(QStringLiteral("Si la nacionalidad no es 'ARGENTINA' debe seleccionar tipo de documento 'DOC. "
                                  "EXTRANJERO', 'PASAPORTE EXTRANJERO' o 'DNI' con número mayor que 92.000.000 "),
                   CampoPersona::TipoDoc);
}

ResultadoControl validarDniSegunAnio(const QString& tipoDoc, const QString& nroDoc, const QString& fechaNacimiento)
{
    // Numbers from the foreigners' limit up are left out of the comparison with the birth year.
    if (tipoDoc != u"DNI" || db::valOf(nroDoc) >= kLimiteExtranjero)
        return aceptado;
    const QDate nacimiento = leerFecha(fechaNacimiento);
    // Without a birth date there is nothing to compare with; the date check refuses it.
    if (!nacimiento.isValid() || existeRangoDni(nroDoc, nacimiento.year()))
        return aceptado;
    const short respuesta = mostrarPregunta(
        QStringLiteral("El número de 'DNI' ingresado no coincide con los números habituales según el año de "
                       "nacimiento del alumno.\r¿Desea guardar los datos del alumno de todas maneras? "));
    // The user has the last word: Yes accepts the unusual number, No returns to it without another
    // message.
    return respuesta == respuestaSi ? aceptado : declinado(CampoPersona::NroDoc);
}

// ---- Dates and age

ResultadoControl validarFechaNacimiento(const QString& fecha)
{
    // An empty date passes here because validarDatosAlumno is the check that refuses it, with its
    // own message.
    if (fechaVacia(fecha))
        return aceptado;
    if (!esFechaValida(fecha))
        return rechazo(kFechaNacimientoInvalida, CampoPersona::FechaNacimiento);
    const int anio = leerFecha(fecha).year();
    const int anioLectivo = retornarAnioLectivo();
    // Both ends are allowed: for school year 2024, births from 1924 to 2024 pass, while 1923 and
    // 2025 are refused.
    if (anio < anioLectivo - 100)
        return rechazo(QStringLiteral("Verifique el año de nacimiento, no puede ser menor a ") +
                           QString::number(anioLectivo - 100),
                       CampoPersona::FechaNacimiento);
    if (anio > anioLectivo)
        return rechazo(kNacimientoDespuesDelAnio, CampoPersona::FechaNacimiento);
    return aceptado;
}

ResultadoControl validarFechaInscripcion(const QString& fecha)
{
    if (!esFechaValida(fecha))
        return rechazo(kFechaInscripcionInvalida, CampoPersona::FechaInscripcion);
    const QDate inscripcion = leerFecha(fecha);
    // The year must lie between 2000 and the school year, both included. The next check is still
    // needed, since a later day of the current year would pass this one.
    if (inscripcion.year() > retornarAnioLectivo() || inscripcion.year() < 2000)
        return rechazo(kInscripcionFueraDelAnio, CampoPersona::FechaInscripcion);
    if (inscripcion > hoy())
        return rechazo(QStringLiteral("La fecha de inscripción es posterior a la fecha actual"),
                       CampoPersona::FechaInscripcion);
    return aceptado;
}

// Compares the age at 30 June of the school year with the one expected for the course, and asks
// the user when they differ. Without a valid birth date there is no age to compare, and the data
// is accepted.
ResultadoControl validarEdadEscolar(const QString& fechaNacimiento, int ctTipoEd, int ctNivel, int ctAnioEst)
{
    const QDate nacimiento = leerFecha(fechaNacimiento);
    if (!nacimiento.isValid())
        return aceptado;
    const int edad = calcularEdadEscolar(nacimiento, retornarAnioLectivo());
    const int teorica = retornarEdadSobreedad(ctTipoEd, ctNivel, ctAnioEst);
    // An expected age of 0 or less means there is nothing to compare with, so no question is
    // asked.
    if (teorica <= 0 || edad == teorica)
        return aceptado;
    const QString comparacion = edad > teorica ? QStringLiteral(" años de edad, es un valor mayor a la edad escolar "
                                                                "correspondiente al año que cursa (")
                                               : QStringLiteral(" años de edad, es un valor menor a la edad escolar "
                                                                "correspondiente al año que cursa (");
    const short respuesta = mostrarPregunta("El alumno actual tiene " + QString::number(edad) + comparacion +
                                            QString::number(teorica) + " años).\r ¿Desea guardarlo de todos modos?");
    return respuesta == respuestaSi ? aceptado : declinado(CampoPersona::FechaNacimiento);
}

int calcularEdadAFecha(const QDate& nacimiento, const QDate& referencia)
{
    // Whole years completed by the reference date: from 15/08/2010 to 30/06/2024 it is (20240630 -
    // 20100815) / 10000 = 139815 / 10000 = 13, as the birthday is still to come. Integer division
    // drops the rest. Both dates must be valid.
    return (aaaammdd(referencia) - aaaammdd(nacimiento)) / 10000;
}

int calcularEdadMeses(const QDate& nacimiento, const QDate& referencia)
{
    return calcularEdadAFecha(nacimiento, referencia) * 12;
}

int calcularEdadEscolar(const QDate& nacimiento, int anio)
{
    // The 630 stands for 30 June. For 2024, a birth on 30/06/2010 gives 140000 / 10000 = 14, and
    // one on 01/07/2010 gives 139929 / 10000 = 13.
    return (anio * 10000 + 630 - aaaammdd(nacimiento)) / 10000;
}

// ---- Generated numbers

QString generarDocumentoAlumno(const QString& sexo, const QString& clave, const QString& apellido,
                               const QString& nombre, const QString& fechaNacimiento)
{
    // The date is cut by position, so it must come as dd/MM/yyyy: "05/03/2010" adds "05032010".
    // Two pupils with the same base are told apart by the suffix of numerarIndocumentado.
    const QString base = clave + '_' + sexo + '_' + tresLetras(apellido) + tresLetras(nombre) +
                         fechaNacimiento.mid(0, 2) + fechaNacimiento.mid(3, 2) + fechaNacimiento.mid(6, 4);
    return numerarIndocumentado(base, QStringLiteral("ALUMNO"));
}

QString generarDocumentoTutor(const QString& clave, const QString& apellidos, const QString& nombres)
{
    // The tutor's base has no sex or birth date, so equal bases are likelier than for pupils and
    // the suffix does more of the work.
    return numerarIndocumentado(clave + '_' + tresLetras(apellidos) + tresLetras(nombres), QStringLiteral("TUTOR"));
}

// Counts the base and everything that goes on from it, suffixed or not, without regard to letter
// case. ?1 stands twice in the SQL but is bound once. An unknown table throws, through
// tablaIndocumentados.
int contarIndocumentados(const QString& prefijo, const QString& tabla)
{
    // A plain prefix test: "_" in the number is a character here, not a wildcard.
    return baseDatos()
        .scalar("SELECT count(*) FROM " + tablaIndocumentados(tabla) +
                    " WHERE TIPO_DOC = 'INDOCUMENTADO' AND substr(NRO_DOC, 1, length(?1)) = ?1 COLLATE NOCASE",
                {prefijo})
        .toInt();
}

// ---- Standard lists

void cargarTiposDocumento(QComboBox* combo, bool conIndocumentado)
{
    combo->clear();
    combo->addItems({"DNI", "LE", "LC"});
    // This entry goes in the middle and moves the later ones down by one, so a type must be found
    // by its text and not by its index.
    if (conIndocumentado)
        combo->addItem(kIndocumentado);
    combo->addItems({"CÉDULA IDENTIDAD ARGENTINA", kDocExtranjero, kPasaporte, "CÉDULA FEDERAL"});
    combo->setCurrentIndex(0);
}

void cargarSiNo(QComboBox* combo)
{
    combo->clear();
    // Each entry carries its code as item data: 0 for the blank one, which is the one selected at
    // the start.
    combo->addItem(QString(), 0);
    combo->addItem(QStringLiteral("Si"), 1);
    combo->addItem(QStringLiteral("No"), 2);
    combo->addItem(QStringLiteral("No Contesta"), 3);
    combo->setCurrentIndex(0);
}

void cargarNacionalidades(QComboBox* combo)
{
    cargarLista(combo, "NACIONALIDAD", "ID_NACIONALIDAD",
                {"SELECT NACIONALIDAD, ID_NACIONALIDAD FROM NACIONALIDADES ORDER BY rowid", {}});
}

// Describes the current row of the grid as "heading:value" pairs joined by " - ", for instance
// "A:1 - B:2". Without a model or a current cell it gives an empty text.
QString describirSeccionGrilla(const QTableView* grilla)
{
    const QAbstractItemModel* modelo = grilla->model();
    const QModelIndex actual = grilla->currentIndex();
    if (!modelo || !actual.isValid())
        return QString();
    const QHeaderView* encabezado = grilla->horizontalHeader();
    QStringList partes;
    // The loop goes by position on screen and turns each into the model's column, so the text
    // follows columns the user has moved. Hidden columns are left out.
    for (int visual = 0; visual < encabezado->count(); ++visual) {
        const int columna = encabezado->logicalIndex(visual);
        if (grilla->isColumnHidden(columna))
            continue;
        partes << modelo->headerData(columna, Qt::Horizontal).toString() + ':' +
                      modelo->index(actual.row(), columna).data().toString();
    }
    return partes.join(QStringLiteral(" - "));
}

// ---- Completeness of the school's own data

bool existeDirector(const QString& clave)
{
    return existeEnClave("ESTABLECIMIENTO_PERSONAL", clave, " AND CARGO = ?", {"D"});
}

bool existeResponsable(const QString& clave)
{
    return existeEnClave("ESTABLECIMIENTO_PERSONAL", clave, " AND RVANTORA <> 0");
}

bool existeBiblioteca(const QString& clave)
{
    return existeEnClave("BIBLIOTECA", clave);
}

// A row with DATO other than 1 does not count as equipment.
bool existeEquipamiento(const QString& clave)
{
    return existeEnClave("EQUIPAMIENTO_INFORMATICO", clave, " AND DATO = 1");
}

bool existeMedioAmbiente(const QString& clave)
{
    return existeEnClave("MEDIO_AMBIENTE", clave);
}

bool existenProgramas(const QString& clave)
{
    return existeEnClave("PROGRAMAS", clave);
}

// True when nothing is missing. `faltantes` is written only when items are missing; if the school
// has no row at all the answer is also false and the text stays as the caller passed it.
bool verificarDatosEstablecimiento(const QString& clave, QString& faltantes)
{
    db::Recordset fila = baseDatos().openRecordset("SELECT * FROM [MAESTRO ESTABLECIMIENTOS] WHERE CLAVE = ?", {clave});
    if (fila.eof())
        return false;
    // Two tests for two kinds of column: a text made only of blanks counts as missing, while a
    // code is missing only when null, so a code of 0 counts as given.
    auto enBlanco = [&](const char* campo) { return db::toText(fila.value(campo)).trimmed().isEmpty(); };
    auto nulo = [&](const char* campo) { return fila.value(campo).isNull(); };

    struct Requerido {
        const char* campo;
        const char* item;
    };
    static const Requerido textos[] = {
        {"NOMBRE", "- Nombre "}, {"CALLE", "- Calle "}, {"NRO", "- Número "}, {"CTE", "- Código de área telefónico "},
        {"TE", "- Teléfono "},   {"E_MAIL", "- E-mail "}, {"CP", "- Código postal "},
    };
    static const Requerido codigos[] = {
        {"IDAMBITO", "- Ámbito "}, {"IDCOOPERADORA", "- Cooperadora "}, {"IDCATEGORIA", "- Categoría "}};

    QStringList items;
    for (const Requerido& r : textos)
        if (enBlanco(r.campo))
            items << QString::fromUtf8(r.item);
    // The locality may be given by code or by description; it is missing only when both are.
    if (nulo("IDLOCALIDAD") && enBlanco("DESC_LOC"))
        items << QStringLiteral("- Localidad ");
    for (const Requerido& r : codigos)
        if (nulo(r.campo))
            items << QString::fromUtf8(r.item);

    if (items.isEmpty())
        return true;
    // Each item brings its own dash and closing blank, so they are joined with nothing between: "-
    // Nombre - Calle ".
    faltantes = items.join(QString());
    return false;
}
