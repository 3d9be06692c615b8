/*
 * Converts the database in place, one group of tables after another, inside a single transaction.
 * Iniciar fixes the order: new columns are added first, the updates that follow fill them, and old
 * columns are dropped once their content has been moved. Schema changes go through short-lived
 * EsquemaBD objects from esquemaDe and data changes through SQL on base_, so both belong to the
 * same transaction. Tables that may be absent are tested for before use, and sections are re-coded
 * only when the school's key marks physical education. A failing step ends in fallar, which leaves
 * error_ set for the caller.
 */
#include "exchange/conversion/Modificador40_41.h"

#include "core/ModuleMensajes.h"
#include "esquema_bd/EsquemaBD.h"
#include "platform/db/DbError.h"
#include "platform/db/Sql.h"

#include <QCoreApplication>
#include <QStringList>

namespace conversion {

namespace {

// With this number fallar shows just the general message and leaves out the one with number and
// description.
constexpr int kErrorObjetoNoEstablecido = 91;
// Type codes as AgregarColumna takes them. A length matters for the text type; the calls for the
// other types pass 0.
constexpr int kTexto = 13;
constexpr int kByte = 2;
constexpr int kBit = 1;
constexpr int kShort = 9;
constexpr int kLong = 10;

const QString kEstablecimientos = "MAESTRO ESTABLECIMIENTOS";
const QString kEquipamiento = "EQUIPAMIENTO_INFORMATICO";
const QString kHorarioNuevo = "SECCION_HORARIO_NUEVA";

// The weekday columns of the old one-row-per-section timetable, Monday (1) to Sunday (7).
const QStringList kDias = {"Lunes", "Martes", "Miercoles", "Jueves", "Viernes", "Sabado", "Domingo"};

// A text holding something other than blanks.
QString conTexto(const QString& columna)
{
    // IFNULL turns a missing value into '', so NULL, '' and '   ' all give a plain false instead
    // of an unknown result. The column name goes into the SQL as it stands and must be valid there
    // unquoted.
    return "TRIM(IFNULL(" + columna + ", '')) <> ''";
}

esquema::EsquemaBD esquemaDe(db::Database& base)
{
    // The window repaints before each change of the schema.
    return esquema::EsquemaBD(base, esquema::OpcionesEsquema{true, true},
                              [](const QString&) { QCoreApplication::processEvents(); });
}

}  // namespace

void Modificador40_41::AgregarColumna(const QString& tabla, const QString& Campo, int Tipo, int tamanio, bool Nulo)
{
    esquemaDe(base_).agregarCampoBD(tabla, Campo, Tipo, tamanio, Nulo);
}

void Modificador40_41::Iniciar()
{
    // Depth before this call: a failure undoes the levels opened from here on, and a transaction
    // the caller already had stays open.
    const int nivel = base_.transactionDepth();
    try {
        base_.beginTransaction();
        agregarColumnasEstablecimiento();
        AgregarColumna("SALUD_ALUM", "TieneOS", kByte, 0, true);
        // Fills TieneOS, so it has to follow the line that adds it; convertirProcedencia depends
        // in the same way on the columns added before it.
        marcarObraSocial();
        AgregarColumna("ALUMNO", "idLugarNac", kShort, 0, true);
        AgregarColumna("DOCUMENTACION_ALUM", "idProcedenciaAmbito", kShort, 0, true);
        AgregarColumna("DOCUMENTACION_ALUM", "idProcedencia", kShort, 0, true);
        AgregarColumna("DOCUMENTACION_ALUM", "descripcionProcedencia", kTexto, 255, true);
        convertirProcedencia();
        AgregarColumna("INSCRIPCIONES", "idDestino", kShort, 0, true);
        AgregarColumna("INSCRIPCIONES", "idDestinoAmbito", kShort, 0, true);
        convertirPersonal();
        convertirEquipamiento();
        convertirHorarios();
        esquemaDe(base_).borrarCampoBD("ALUMNO_ESPECIAL", {"NOMDISC", "NOMCOND"});
        base_.commitTransaction();
    } catch (const db::DbError& e) {
        // A step can fail with inner transactions still open, so the rollback repeats until the
        // starting depth is reached, before a message is shown.
        while (base_.transactionDepth() > nivel)
            base_.rollbackTransaction();
        fallar(e.number(), e.description());
    } catch (const std::exception& e) {
        while (base_.transactionDepth() > nivel)
            base_.rollbackTransaction();
        // These exceptions carry no database error number, so the generic one is shown with their
        // text.
        fallar(db::err::Generic, QString::fromUtf8(e.what()));
    }
}

void Modificador40_41::fallar(int numero, const QString& descripcion)
{
    error_ = true;
    mostrarMensaje("La transformación de la exportación no se pudo realizar", ui::MessageIcon::Information,
                   esquema::kTituloActualizacion);
    if (numero != kErrorObjetoNoEstablecido)
        mostrarMensaje(QString("%1: %2").arg(numero).arg(descripcion), ui::MessageIcon::Information,
                       esquema::kTituloActualizador);
}

void Modificador40_41::agregarColumnasEstablecimiento()
{
    AgregarColumna(kEstablecimientos, "IDESTADO", kShort, 0, true);
    AgregarColumna(kEstablecimientos, "IDLOCALIDAD", kShort, 0, true);
    AgregarColumna(kEstablecimientos, "ESHOGAR", kBit, 0, true);
    AgregarColumna(kEstablecimientos, "IDTIPODEPENDENCIAPRIVADA", kShort, 0, true);
    AgregarColumna(kEstablecimientos, "IDDESFAVORABILIDAD", kShort, 0, true);
    // Six digits: a 16-bit column cannot hold every school's national code.
    AgregarColumna(kEstablecimientos, "CUE", kLong, 0, true);
    AgregarColumna(kEstablecimientos, "ANEXO", kShort, 0, true);
}

void Modificador40_41::marcarObraSocial()
{
    // 1 for an insurer other than the "none" answers, or for an affiliate number; else 0.
    base_.execute("UPDATE SALUD_ALUM SET TieneOS = CASE WHEN (" + conTexto("OBRA_SOCIAL") +
                      " AND NOT TRIM(OBRA_SOCIAL) COLLATE NOCASE IN (?, ?, ?, ?)) OR " + conTexto("NRO_AFILIADO") +
                      " THEN 1 ELSE 0 END",
                  {"NO POSEE", "NO RESPONDE", "NO", "NINGUNA"});
}

void Modificador40_41::convertirProcedencia()
{
    esquema::EsquemaBD e = esquemaDe(base_);
    // A later origin wins: a school over a province, a province over a country.
    const QList<std::pair<QString, int>> origenes = {
        {"PAIS_PROCEDENCIA", 3}, {"PROV_PROCEDENCIA", 2}, {"ESC_PROCEDENCIA", 1}};
    // The updates run in the order 3, 2, 1 and a later one overwrites an earlier one: a row with a
    // country and a province ends with idProcedencia 2 and the province's text. A blank value
    // changes nothing, and a column the table lacks is passed over.
    for (const auto& [columna, id] : origenes)
        if (e.existeCampoBD("DOCUMENTACION_ALUM", columna))
            base_.execute(QString("UPDATE DOCUMENTACION_ALUM SET idProcedencia = %1, descripcionProcedencia = %2 "
                                  "WHERE %3")
                              .arg(id)
                              .arg(columna, conTexto(columna)));
    // Rows that none of the updates reached still hold NULL here.
    base_.execute("UPDATE DOCUMENTACION_ALUM SET idProcedencia = 0, descripcionProcedencia = '' "
                  "WHERE idProcedencia IS NULL");
    // The school of origin stays: the 4.1 layout keeps its key.
    e.borrarCampoBD("DOCUMENTACION_ALUM", {"PAIS_PROCEDENCIA", "PROV_PROCEDENCIA"});
}

void Modificador40_41::convertirPersonal()
{
    esquema::EsquemaBD e = esquemaDe(base_);
    if (!e.existeTablaBD("PERSONAL"))
        return;
    // The table test above matters: adding a column to a missing table is an error and would roll
    // back the whole conversion.
    AgregarColumna("PERSONAL", "Sexo", kTexto, 1, true);
    e.crearClavePrimariaBD("PERSONAL", {"Tipo_doc", "Nro_doc"});
}

void Modificador40_41::convertirEquipamiento()
{
    if (!esquemaDe(base_).existeTablaBD(kEquipamiento))
        return;
    // Old items 1-3 become item 7 ("1" per school when any holds a value other than "0" or
    // empty, else "0", dated with the latest of their dates), old item 4 item 24 with its
    // value and old item 5 item 41 ("1" or "0"). Items of other numbers stay as they are.
    const QString conValor = "(" + conTexto("VALOR") + " AND TRIM(VALOR) <> '0')";
    // The new items are written while the old ones can still be read; the delete comes after. For
    // a school with item 1 = "0", item 2 = "3" and item 3 empty, the largest of the three
    // conditions is 1, so item 7 gets "1".
    base_.execute("INSERT INTO " + kEquipamiento + " (CLAVE, FECHA, DATO, VALOR) "
                  "SELECT CLAVE, max(FECHA), 7, CASE WHEN max(" + conValor + ") THEN '1' ELSE '0' END FROM " +
                  kEquipamiento + " WHERE DATO IN (1, 2, 3) GROUP BY CLAVE "
                  "UNION ALL SELECT CLAVE, FECHA, 24, VALOR FROM " + kEquipamiento + " WHERE DATO = 4 "
                  "UNION ALL SELECT CLAVE, FECHA, 41, CASE WHEN " + conValor + " THEN '1' ELSE '0' END FROM " +
                  kEquipamiento + " WHERE DATO = 5");
    base_.execute("DELETE FROM " + kEquipamiento + " WHERE DATO IN (1, 2, 3, 4, 5)");
}

void Modificador40_41::convertirHorarios()
{
    esquema::EsquemaBD e = esquemaDe(base_);
    if (!e.existeTablaBD("SECCION_HORARIO"))
        return;
    // LunesInicio identifies the old layout with a pair of columns per weekday; without it there
    // is nothing to split.
    if (e.existeCampoBD("SECCION_HORARIO", "LunesInicio"))
        crearHorarioPorDia();
    if (esEducacionFisica())
        recodificarSecciones();
}

void Modificador40_41::crearHorarioPorDia()
{
    QCoreApplication::processEvents();
    // One row per section and weekday with hours; the old table stays for the merge.
    base_.execute("CREATE TABLE " + kHorarioNuevo +
                  " (ID_SECCION LONG, CLAVE TEXT(10) COLLATE NOCASE, ANIO_LECTIVO SHORT, IDDIA BYTE, "
                  "CicloLect_AccionVer BYTE, NomSeccExtens TEXT(50) COLLATE NOCASE, cantTotal SHORT, "
                  "cantVarones SHORT, cantMujeres SHORT, horaInicio DATETIME, horaFin DATETIME)");
    QStringList dias;
    // For i = 1 the part reads MartesInicio and MartesFin and writes IDDIA 2. A day without a
    // start time gives no row, even if it has an end.
    for (int i = 0; i < kDias.size(); ++i)
        dias << QString("SELECT ID_SECCION, CLAVE, ANIO_LECTIVO, %1, CicloLect_AccionVer, NomSeccExtens, "
                        "CANT_TOT_SECC, CANT_VAR_SECC, CANT_MUJ_SECC, %2Inicio, %2Fin FROM SECCION_HORARIO "
                        "WHERE %2Inicio IS NOT NULL")
                    .arg(i + 1)
                    .arg(kDias[i]);
    base_.execute("INSERT INTO " + kHorarioNuevo +
                  " (ID_SECCION, CLAVE, ANIO_LECTIVO, IDDIA, CicloLect_AccionVer, NomSeccExtens, cantTotal, "
                  "cantVarones, cantMujeres, horaInicio, horaFin) " +
                  dias.join(" UNION ALL "));
}

bool Modificador40_41::esEducacionFisica()
{
    const QVariant clave = base_.scalar("SELECT CLAVE FROM " + db::quoteIdentifier(kEstablecimientos) +
                                        " ORDER BY rowid LIMIT 1");
    // Takes the fifth and sixth characters of the first school's key: "0001FC0002" gives "FC". An
    // empty table or a shorter key gives another text and so false.
    return clave.toString().mid(4, 2).compare("FC", Qt::CaseInsensitive) == 0;
}

// SQL computes the right-hand sides from the row as it was, so the shift needs no spare column:
// old level 5 and orientation 12 end as CT_ANO_ES 5, CT_NIVEL 28 and CT_MODAL 4012. A second run
// would shift the codes again.
void Modificador40_41::recodificarSecciones()
{
    // Every column shifts one place towards the modality: the level becomes physical
    // education (28) and the modality 4000 plus the old orientation.
    base_.execute("UPDATE SECCIONES SET CT_MODAL = 4000 + COD_TERMINALIDAD, COD_TERMINALIDAD = CODDISC, "
                  "CODDISC = CODCICLO, CODCICLO = CT_ANO_ES, CT_ANO_ES = CT_NIVEL, CT_NIVEL = 28");
    // Runs after the shift, so the CODDISC tested here is the former CODCICLO.
    base_.execute("UPDATE SECCIONES SET COD_TERMINALIDAD = CODATEN, CODATEN = 0 WHERE CODATEN > 0 AND CODDISC = 0");
    // One CASE moves 2 to 3 and 3 to 4 together; two updates in a row could carry a 2 on to 4.
    base_.execute("UPDATE SECCIONES SET COD_LUGAR = CASE COD_LUGAR WHEN 2 THEN 3 ELSE 4 END "
                  "WHERE COD_LUGAR IN (2, 3)");
}

}  // namespace conversion
