/*
 * Reads and writes the school master and the tables that hang from it: questionnaires, programmes
 * and lookup lists. Values travel as bound parameters, while table, column and operator names have
 * to be joined into the SQL text, so the helpers at the top normalise names and turn blank values
 * into Null first. The three questionnaire writers only arrange their answers as rows and hand
 * them to one routine that deletes and reinserts inside a transaction. The functions returning
 * ConsultaSql run nothing themselves: they pair a text with its values for the caller to open.
 */
#include "data/consultasEstablecimiento.h"

#include "data/Mdb.h"

#include <QListWidget>

namespace {

// The name contains a space, so SQL needs the brackets. fieldNames gets the bare name through
// nombreTabla instead.
const QString kMaestro = "[MAESTRO ESTABLECIMIENTOS]";

// Trimming serves only the test: "   " becomes Null, but " 12 " is stored with its spaces.
QVariant textoONulo(const QString& texto)
{
    return texto.trimmed().isEmpty() ? db::nullValue() : QVariant(texto);
}

// Code values come from combos: nothing chosen may arrive as Empty, Null or "".
QVariant valorONulo(const QVariant& valor)
{
    // Covers an invalid QVariant as well as a Null one; both would otherwise reach the bind as
    // they are.
    if (valor.isNull())
        return db::nullValue();
    // Only strings are tested for blankness, so a numeric 0 passes through as a real code and is
    // not turned into Null.
    if (valor.typeId() == QMetaType::QString && valor.toString().trimmed().isEmpty())
        return db::nullValue();
    return valor;
}

// A table name as callers write it, with or without brackets.
QString nombreTabla(const QString& tabla)
{
    QString nombre = tabla.trimmed();
    // Brackets come off only as a pair: " [A B] " gives "A B", while "[A B" stays as it is.
    if (nombre.startsWith('[') && nombre.endsWith(']'))
        nombre = nombre.mid(1, nombre.size() - 2);
    return nombre;
}

// Stripping before adding makes this repeatable: "A B" and "[A B]" both give "[A B]", never a
// doubled bracket.
QString tablaSql(const QString& tabla)
{
    return "[" + nombreTabla(tabla) + "]";
}

// The school's rows of a questionnaire's table in place of the stored ones: each row holds the
// values of `columnas`, which follow CLAVE.
void reemplazarRespuestas(const QString& tabla, const QStringList& columnas, const QString& clave,
                          const QList<QVariantList>& filas)
{
    // Opened before the delete, so that an insert that raises leaves commit unreached and the
    // school keeps its earlier answers.
    db::Transaction transaccion(baseDatos());
    borrarRegistros(tabla, "WHERE CLAVE = ?", {clave});
    // CLAVE goes first both here and in the values of each row, so a row must bring exactly as
    // many values as `columnas` has names, in the same order. For BIBLIOTECA the text becomes
    // "(CLAVE, IDDATO, VALOR) VALUES (?, ?, ?)".
    const QStringList nombres = QStringList{"CLAVE"} + columnas;
    const QString insercion =
        "(" + nombres.join(", ") + ") VALUES (" + QStringList(nombres.size(), QStringLiteral("?")).join(", ") + ")";
    // With no rows the loop does nothing and the delete alone is committed: an empty list clears
    // the school's answers.
    for (const QVariantList& fila : filas)
        insertarRegistros(tabla, insercion, QVariantList{clave} + fila);
    transaccion.commit();
}

}  // namespace

void agregarEstablecimiento(const DatosEstablecimiento& e)
{
    // There are 27 columns but 26 bound values, because MODIFICADO is the literal 0 in the text.
    // The values are matched by position, so a new column needs its name, its mark and its value
    // at the same place in the three lists.
    baseDatos().execute(
        "INSERT INTO " + kMaestro +
            " (CLAVE, DEPEND, DTO, ORGANIZA, RAMA, NRO_EST, CUE, ANEXO, NOMBRE, CALLE, NRO, TE, CTE, RPV,"
            " E_MAIL, CP, IDLOCALIDAD, DESC_LOC, PARAJE, MODIFICADO, IDAMBITO, IDCOOPERADORA, IDSUBVENCION,"
            " IDCATEGORIA, IDTIPODEPENDENCIAPRIVADA, IDDESFAVORABILIDAD, ESHOGAR)"
            " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?)",
        {e.clave, e.depend, e.dto, e.organiza, e.rama, e.nroEst, textoONulo(e.cue), textoONulo(e.anexo),
         e.nombre, textoONulo(e.calle), textoONulo(e.nro), textoONulo(e.te), textoONulo(e.cte),
         textoONulo(e.rpv), textoONulo(e.eMail), textoONulo(e.cp), valorONulo(e.idLocalidad),
         textoONulo(e.descLoc), textoONulo(e.paraje), valorONulo(e.idAmbito), valorONulo(e.idCooperadora),
         valorONulo(e.idSubvencion), valorONulo(e.idCategoria), valorONulo(e.idTipoDependenciaPrivada),
         valorONulo(e.idDesfavorabilidad), e.esHogar});
}

void modificarEstablecimiento(const DatosEstablecimiento& e)
{
    // An UPDATE that matches no row is no error in SQL, so without this check a missing key would
    // look like a successful save.
    if (!existenRegistros(kMaestro, "WHERE CLAVE = ?", {e.clave}))
        throw db::DbError(db::err::NoCurrentRecord,
                          "No se encontró el establecimiento en la tabla 'MAESTRO ESTABLECIMIENTO'");
    // The key is bound last because its mark stands in the WHERE. The key parts, CUE and ANEXO are
    // absent from the SET list, so changes to them in `e` are not written here.
    baseDatos().execute(
        "UPDATE " + kMaestro +
            " SET NOMBRE = ?, CALLE = ?, NRO = ?, TE = ?, CTE = ?, RPV = ?, E_MAIL = ?, CP = ?,"
            " IDLOCALIDAD = ?, DESC_LOC = ?, PARAJE = ?, MODIFICADO = 0, IDAMBITO = ?, IDCOOPERADORA = ?,"
            " IDSUBVENCION = ?, IDCATEGORIA = ?, IDTIPODEPENDENCIAPRIVADA = ?, IDDESFAVORABILIDAD = ?,"
            " ESHOGAR = ? WHERE CLAVE = ?",
        {e.nombre, textoONulo(e.calle), textoONulo(e.nro), textoONulo(e.te), textoONulo(e.cte),
         textoONulo(e.rpv), textoONulo(e.eMail), textoONulo(e.cp), valorONulo(e.idLocalidad),
         textoONulo(e.descLoc), textoONulo(e.paraje), valorONulo(e.idAmbito), valorONulo(e.idCooperadora),
         valorONulo(e.idSubvencion), valorONulo(e.idCategoria), valorONulo(e.idTipoDependenciaPrivada),
         valorONulo(e.idDesfavorabilidad), e.esHogar, e.clave});
}

db::Recordset retornarDatosEstablecimiento(const QString& clave)
{
    // The code names come first under their own names; a master column of the same name
    // (RAMA) is kept under its table-qualified name, as the old engine named it.
    const QStringList alias{"dependencia", "tipoOrganizacion", "rama", "distrito"};
    // The branch name is reached through the organisation type (COD_ORGANIZACION.RAMA), not
    // through the master's own RAMA column.
    QStringList columnas{"COD_DEPENDENCIAS.DESCRIPCIO AS dependencia", "COD_ORGANIZACION.DESCRIP AS tipoOrganizacion",
                         "COD_RAMAS.DESC_ AS rama", "COD_DISTRITOS.DESCRIPCIO AS distrito"};
    // The master's columns are listed from the database, so one added to the table appears in the
    // result without touching this code.
    for (const QString& campo : baseDatos().fieldNames(nombreTabla(kMaestro))) {
        // Comparison ignores case, so the column RAMA collides with the alias "rama" and comes out
        // as "MAESTRO ESTABLECIMIENTOS.RAMA". Without this the result would have two fields whose
        // names differ only in case.
        if (alias.contains(campo, Qt::CaseInsensitive))
            columnas << kMaestro + ".[" + campo + "] AS [MAESTRO ESTABLECIMIENTOS." + campo + "]";
        else
            columnas << kMaestro + ".[" + campo + "]";
    }
    return baseDatos().openRecordset(
        "SELECT " + columnas.join(", ") +
            " FROM ((((COD_DEPENDENCIAS INNER JOIN " + kMaestro + " ON COD_DEPENDENCIAS.CODIGO = " + kMaestro + ".DEPEND)"
            " INNER JOIN COD_DISTRITOS ON " + kMaestro + ".DTO = COD_DISTRITOS.CODIGO)"
            " INNER JOIN COD_ORGANIZACION ON " + kMaestro + ".ORGANIZA = COD_ORGANIZACION.CODIGO)"
            " INNER JOIN COD_RAMAS ON COD_ORGANIZACION.RAMA = COD_RAMAS.COD)"
            " WHERE " + kMaestro + ".CLAVE = ?",
        {clave});
}

// The locality chosen from the list has its name there; a typed one, in DESC_LOC.
QString nombreLocalidadSql()
{
    // The inner SELECT refers to the master row of the surrounding query, so this expression works
    // only where the master is in the FROM. A DESC_LOC of blanks becomes Null through nullif and
    // lets the list name in; with IDLOCALIDAD 0 and nothing typed the result is Null.
    return "coalesce(nullif(trim(" + kMaestro + ".DESC_LOC), ''), (SELECT TS_LOCALIDADES.DESCRIPCIONLOCALIDAD FROM "
           "TS_LOCALIDADES WHERE TS_LOCALIDADES.IDLOCALIDAD = " + kMaestro + ".IDLOCALIDAD AND "
           "TS_LOCALIDADES.IDLOCALIDAD <> 0))";
}

QString nombreLocalidadEstablecimiento(const QString& clave)
{
    return db::toText(baseDatos().scalar("SELECT " + nombreLocalidadSql() + " FROM " + kMaestro + " WHERE CLAVE = ?", {clave}));
}

ConsultaSql sqlBusquedaEstablecimientos(const QString& condicion, const db::Params& params)
{
    QStringList columnas;
    for (const char* c : {"CLAVE", "NOMBRE", "CALLE", "NRO", "CTE", "TE", "RPV", "DESC_LOC", "CP", "E_MAIL", "PARAJE"})
        columnas << kMaestro + "." + c;
    // Index 7 is the place of DESC_LOC in the list above, counting from 0. Adding or moving a
    // column before it means changing this number, or another column would be replaced.
    columnas[7] = nombreLocalidadSql() + " AS DESC_LOC";
    QString sql = "SELECT " + columnas.join(", ") + " FROM " + kMaestro;
    // `condicion` is joined as text and has to carry its own WHERE. It must not bring an ORDER BY,
    // since one is appended after it.
    if (!condicion.trimmed().isEmpty())
        sql += " " + condicion.trimmed();
    sql += " ORDER BY " + kMaestro + ".CLAVE";
    return {sql, params};
}

QVariant retornarNombreEstablecimiento(const QString& clave)
{
    // An empty key is answered without a query, and with a text, unlike a key that is not found.
    if (clave.isEmpty())
        return QString();
    return baseDatos().scalar("SELECT NOMBRE FROM " + kMaestro + " WHERE CLAVE = ?", {clave});
}

ConsultaSql sqlOrganizacionesRama(const QString& rama)
{
    // ESPANOL is not one of SQLite's built-in collations, so this text runs only on a connection
    // that has it registered.
    return {"SELECT COD_ORGANIZACION.DESCRIP, COD_ORGANIZACION.CODIGO FROM COD_ORGANIZACION"
            " WHERE COD_ORGANIZACION.RAMA = ? ORDER BY COD_ORGANIZACION.DESCRIP COLLATE ESPANOL",
            {rama}};
}

ConsultaSql sqlEquipamientoInformatico(const QString& clave)
{
    return {"SELECT * FROM EQUIPAMIENTO_INFORMATICO WHERE CLAVE = ?", {clave}};
}

ConsultaSql sqlMedioAmbiente(const QString& clave)
{
    // The inner join leaves out stored answers whose code has no row in DATO_MEDIO_AMBIENTE.
    return {"SELECT MEDIO.CODIGO AS codigo, MEDIO.VALOR AS valor, MEDIO.DESCRIPCION AS descripcion,"
            " DATOS.DESCRIPCION AS datoDescripcion"
            " FROM MEDIO_AMBIENTE AS MEDIO INNER JOIN DATO_MEDIO_AMBIENTE AS DATOS ON MEDIO.CODIGO = DATOS.CODIGO"
            " WHERE MEDIO.CLAVE = ?",
            {clave}};
}

void guardarBiblioteca(const QString& clave, const QList<std::pair<int, int>>& respuestas)
{
    QList<QVariantList> filas;
    for (const auto& [dato, valor] : respuestas)
        filas.append({dato, valor});
    reemplazarRespuestas("BIBLIOTECA", {"IDDATO", "VALOR"}, clave, filas);
}

void guardarEquipamientoInformatico(const QString& clave, const QVariant& fecha,
                                    const QList<std::pair<int, int>>& respuestas)
{
    QList<QVariantList> filas;
    // The values follow the column order given below: FECHA, DATO, VALOR, COMENTARIO. COMENTARIO
    // is written empty, so a comment stored earlier does not survive the replacement.
    for (const auto& [dato, valor] : respuestas)
        filas.append({fecha, dato, valor, QStringLiteral("")});
    reemplazarRespuestas("EQUIPAMIENTO_INFORMATICO", {"FECHA", "DATO", "VALOR", "COMENTARIO"}, clave, filas);
}

void guardarMedioAmbiente(const QString& clave, const QList<RespuestaMedioAmbiente>& respuestas)
{
    QList<QVariantList> filas;
    for (const RespuestaMedioAmbiente& r : respuestas)
        filas.append({r.codigo, r.valor, r.descripcion});
    reemplazarRespuestas("MEDIO_AMBIENTE", {"CODIGO", "VALOR", "DESCRIPCION"}, clave, filas);
}

int agregarRegistroConId(const QString& campoId, const QString& tabla, const QStringList& columnas,
                         const QVariantList& valores)
{
    db::Transaction transaccion(baseDatos());
    // Read inside the transaction, so the id and the row go in together.
    const int nuevoId = retornarMayorId(campoId, tablaSql(tabla)) + 1;
    // Column names cannot be bound, so each is checked before it is joined into the INSERT.
    for (const QString& columna : columnas)
        validarCampo(tabla, columna);
    QStringList marcas;
    for (qsizetype i = 0; i < valores.size(); ++i)
        marcas << "?";
    // The id is bound first, matching `campoId` at the head of the column list. If the highest id
    // is 41, the row gets 42; with no other values the text ends in "VALUES (?)".
    QVariantList parametros{nuevoId};
    parametros += valores;
    // Fails on error: a row skipped by a key would leave the caller with an id that has no row.
    baseDatos().execute("INSERT INTO " + tablaSql(tabla) + " (" + (QStringList{campoId} + columnas).join(", ") +
                            ") VALUES (?" + (marcas.isEmpty() ? QString() : ", " + marcas.join(", ")) + ")",
                        parametros);
    transaccion.commit();
    return nuevoId;
}

QString retornarValorCampo(int campo, const QString& tabla, const QString& condicion, const db::Params& params)
{
    // Asked first because a SELECT on a table that does not exist would raise instead of giving
    // "".
    if (!existeTabla(nombreTabla(tabla)))
        return {};
    // The condition becomes part of the SQL text, so it is checked before use; its values belong
    // in `params`.
    validarCondicion(condicion);
    db::Recordset filas = baseDatos().openRecordset("SELECT * FROM " + tablaSql(tabla) + " WHERE " + condicion, params);
    // The query has no ORDER BY, so when several rows meet the condition the one read is whichever
    // the engine delivers first.
    if (filas.eof())
        return {};
    return db::toText(filas.value(campo));
}

void cargarListaProgramas(QListWidget* lista, const ConsultaSql& programas, const ConsultaSql& programasOtros)
{
    lista->clear();
    for (const ConsultaSql* origen : {&programas, &programasOtros}) {
        for (db::Recordset filas = baseDatos().openRecordset(origen->sql, origen->params); !filas.eof();
             filas.moveNext()) {
            // Passing `lista` to the constructor appends the item and gives the list its
            // ownership, so nothing has to delete it here.
            auto* item = new QListWidgetItem(db::toText(filas.value("DESCRIPCION")), lista);
            item->setData(Qt::UserRole, filas.value("ID_PROGRAMA").toInt());
        }
    }
}

QString validarProgramas(int idPrograma, const QString& descripcion, const ConsultaSql& programas,
                      const ConsultaSql& programasOtros)
{
    constexpr int programaOtros = 26;
    bool repetido = false;
    int cantidadOtros = 0;
    // "Other" programmes share one id, so they are told apart by description and limited in
    // number; the rest are compared by id alone.
    if (idPrograma == programaOtros) {
        const QString buscada = descripcion.trimmed();
        for (db::Recordset filas = baseDatos().openRecordset(programasOtros.sql, programasOtros.params);
             !filas.eof() && !repetido; filas.moveNext()) {
            // Counting stops at a repeated description, which does no harm because repetition is
            // reported first. Without one, all rows are counted: with 2 stored a third is
            // accepted, with 3 the new one is refused.
            ++cantidadOtros;
            repetido = db::toText(filas.value("DESCRIPCION")) == buscada;
        }
    } else {
        // This query has to supply ID_DATO, whereas cargarListaProgramas reads ID_PROGRAMA from
        // the one it receives.
        for (db::Recordset filas = baseDatos().openRecordset(programas.sql, programas.params);
             !filas.eof() && !repetido; filas.moveNext())
            repetido = filas.value("ID_DATO").toInt() == idPrograma;
    }
    if (repetido)
        return "No puede puede repetir programas o planes...";
    if (idPrograma == programaOtros && cantidadOtros >= 3)
        return "No puede cargar más de tres programas o planes en la opción otros... ";
    return {};
}

bool existeRegistro(const QString& tabla, const QString& columna, const QVariant& valor, const QString& operador,
                    bool numerico)
{
    // The operator is joined into the SQL text, so only these are let through; " like " is
    // accepted after trimming and upper-casing.
    static const QStringList operadores{"=", "<>", "<", "<=", ">", ">=", "LIKE"};
    const QString op = operador.trimmed().toUpper();
    if (!operadores.contains(op))
        throw db::DbError(db::err::SyntaxError, "Operador de comparación no válido: " + operador);
    // SQLite can treat 10 and "10" as different values depending on the column, so the caller
    // chooses the type bound.
    const QVariant valorSql = numerico ? QVariant(valor.toDouble()) : QVariant(db::toText(valor));
    // EXISTS yields 1 or 0 and can stop at the first matching row, so nothing is counted.
    return baseDatos()
               .scalar("SELECT EXISTS (SELECT * FROM " + validarTabla(tabla) + " WHERE " + validarCampo(tabla, columna) +
                           " " + op + " ?)",
                       {valorSql})
               .toInt() != 0;
}

const FusionPorClave& fusionEquipamientoInformatico()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const FusionPorClave fusion{"EQUIPAMIENTO_INFORMATICO", {"CLAVE", "DATO"}};
    return fusion;
}

const FusionPorClave& fusionBiblioteca()
{
    static const FusionPorClave fusion{"BIBLIOTECA", {"CLAVE", "IDDATO"}};
    return fusion;
}

const FusionPorClave& fusionMedioAmbiente()
{
    static const FusionPorClave fusion{"MEDIO_AMBIENTE", {"CLAVE", "CODIGO"}};
    return fusion;
}
