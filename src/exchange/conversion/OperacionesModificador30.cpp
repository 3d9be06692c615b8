/*
 * Prepares the catalogue, report and data tables of one database, mostly by building a new table,
 * filling it from fixed rows or from older tables, and dropping the older ones. The public steps
 * run their changes through enTransaccion, so a step is committed as a whole, and they report
 * progress through informar to the callback given at construction. Schema work goes through
 * esquema_, rows through insertarFilas, ejecutarContando or direct SQL on base_. Some steps use
 * what others leave: actualizarEstados changes ESTADOS_ANUALES, which crearEstadosAnuales builds.
 * Two steps also read from outside: the reference database attached by AdjuntoReferencia and the
 * query definitions of the working database.
 */
#include "exchange/conversion/OperacionesModificador30.h"

#include "data/Mdb.h"
#include "platform/db/SkippingWrites.h"
#include "platform/db/Sql.h"
#include "platform/shell/Paths.h"

namespace conversion {

namespace {

using db::FieldDef;

// Schema name of the attached reference database. adjuntarReferencia is not given this name, so it
// has to be the one it attaches under; otherwise the test, the copies and the detach would look
// for another schema.
const QString kReferencia = "referencia";
const QString kBaseReferencia = "bdUpdate.mdb";

FieldDef texto(const QString& nombre, int tamano, bool requerido = false)
{
    return FieldDef(nombre, "TEXT", tamano, requerido);
}

// Size 0 because the types used with it take no length; text columns go through texto instead.
FieldDef campo(const QString& nombre, const QString& tipo, bool requerido = false)
{
    return FieldDef(nombre, tipo, 0, requerido);
}

// Counters are LONG and not required, so rows that already exist can stay without a value when
// such a column is added to their table.
QList<FieldDef> contadores(const QStringList& nombres)
{
    QList<FieldDef> campos;
    for (const QString& n : nombres)
        campos << campo(n, "LONG");
    return campos;
}

// "total<desde>" ... "total<hasta>".
QStringList totales(int desde, int hasta)
{
    // Both ends are included: totales(7, 11) gives the five names total7 to total11. A start above
    // the end gives an empty list.
    QStringList nombres;
    for (int i = desde; i <= hasta; ++i)
        nombres << "total" + QString::number(i);
    return nombres;
}

bool estaAdjunta(db::Database& base, const QString& esquema)
{
    return !db::isEmpty(base.scalar("SELECT 1 FROM pragma_database_list WHERE name = ?", {esquema}));
}

// Detaches on leaving what it attached itself, after the caller's transaction ended.
class AdjuntoReferencia {
public:
    explicit AdjuntoReferencia(db::Database& base) : base_(base)
    {
        // An attachment that was there before belongs to someone else: propio_ stays false and the
        // destructor leaves it in place.
        if (estaAdjunta(base_, kReferencia))
            return;
        esquema::adjuntarReferencia(base_, shell::resolveCaseInsensitive(retornarCarpetaBase(), kBaseReferencia));
        // Set after the attach succeeded. If attaching throws, the object is not constructed, its
        // destructor does not run and nothing is detached.
        propio_ = true;
    }
    ~AdjuntoReferencia()
    {
        if (!propio_)
            return;
        // A destructor must not let an exception out, least of all while another one is unwinding
        // the stack, so the failure ends here.
        try {
            base_.detach(kReferencia);
        } catch (const db::DbError&) {
            // Only a closing connection refuses it, and the attachment goes with it.
        }
    }
    // A copy would carry propio_ along, and two objects would then try to detach the same schema.
    AdjuntoReferencia(const AdjuntoReferencia&) = delete;
    AdjuntoReferencia& operator=(const AdjuntoReferencia&) = delete;

private:
    db::Database& base_;
    bool propio_ = false;
};

}  // namespace

// The callback may be empty; informar tests it before each call. It is moved into the object, so
// the caller's copy should not be used afterwards.
OperacionesModificador30::OperacionesModificador30(db::Database& base, Tarea tarea)
    : base_(base), esquema_(base), tarea_(std::move(tarea))
{
}

// Passes the kind of task and its text on to the callback. Without a callback the steps do the
// same work silently.
void OperacionesModificador30::informar(int tipo, const QString& texto)
{
    if (tarea_)
        tarea_(tipo, texto);
}

// Runs pasos inside one transaction of base_. The commit is reached only when pasos returns; an
// exception leaves before it. A "return" inside a step's lambda ends the lambda alone, so work
// done before that return is still committed.
void OperacionesModificador30::enTransaccion(const std::function<void()>& pasos)
{
    db::Transaction t(base_);
    pasos();
    t.commit();
}

// Builds one INSERT and runs it once per row, so the rows are separate statements. The values of a
// row must follow the order and number of `columnas`. Table and column names are quoted here and
// are to be passed in unquoted, also those with spaces.
void OperacionesModificador30::insertarFilas(const QString& tabla, const QStringList& columnas,
                                             const QList<QVariantList>& filas)
{
    QStringList nombres;
    for (const QString& c : columnas)
        nombres << db::quoteIdentifier(c);
    const QString sql = db::insertStatement(db::quoteIdentifier(tabla), nombres);
    for (const QVariantList& fila : filas)
        db::executeSkippingViolations(base_, sql, db::Params(fila));
}

// Runs the statement and reports a task of kind 6 with an empty text when rows were changed, so a
// statement that touches nothing stays silent.
int OperacionesModificador30::ejecutarContando(const QString& sql, const db::Params& params)
{
    db::executeSkippingViolations(base_, sql, params);
    // Must come right after the statement: the count refers to the last one run on this
    // connection.
    const int filas = base_.rowsAffected();
    if (filas != 0)
        informar(6, QString());
    return filas;
}

// Adds the organisation "MB" and removes "JN", "JO" and "MX" in the same transaction, so the list
// is not left with just one of the two changes.
void OperacionesModificador30::agregarOrganizacionCEBAS()
{
    enTransaccion([&] {
        db::executeSkippingViolations(base_, "INSERT INTO COD_ORGANIZACION (CODIGO, DESCRIP, RAMA, ESTABLECIMIENTO) VALUES (?, ?, ?, ?)",
                                             {"MB", "C.E.B.A.S.", "M", "SI"});
        base_.execute("DELETE FROM COD_ORGANIZACION WHERE CODIGO IN (?, ?, ?)", {"JN", "JO", "MX"});
    });
}

// Brings the state catalogue and the yearly states into line: 99 gets a new text, 60 and 97 are
// added, and yearly states recorded as 98 become 60. ESTADOS_ANUALES has to exist by now;
// crearEstadosAnuales builds it from ESTADOS_TODOS.
void OperacionesModificador30::actualizarEstados()
{
    enTransaccion([&] {
        informar(6, "Actualizando tabla ESTADO...");
        db::executeSkippingViolations(base_, "UPDATE ESTADO SET DESCR_ESTADO = ? WHERE ID_ESTADO = ?", {"INGRESANTE", 99});
        // The row for 60 is added before the next statement makes ESTADOS_ANUALES refer to it.
        insertarFilas("ESTADO", {"ID_ESTADO", "DESCR_ESTADO"}, {{60, "REINSCRIPTO"}});
        db::executeSkippingViolations(base_, "UPDATE ESTADOS_ANUALES SET ID_ESTADO = ? WHERE ID_ESTADO = ?", {60, 98});
        insertarFilas("ESTADO", {"ID_ESTADO", "DESCR_ESTADO"}, {{97, "BAJA POR REUBICACION/ERROR"}});
    });
}

// ANIOEST is among these tables, and crearAniosEstudio drops it after copying it, so this step
// belongs before that one.
void OperacionesModificador30::eliminarIndices()
{
    enTransaccion([&] {
        informar(2, "Eliminando Indices...");
        for (const QString& tabla : QStringList{"MAESTRO ESTABLECIMIENTOS", "INSCRIPCIONES", "SECCIONES", "TUTOR", "ALUMNO_ESPECIAL",
                                     "ESTADO_INSCRIPCION", "ANIOEST", "ALUMNO", "DOCUMENTACION"})
            esquema_.borrarIndicesBD(tabla);
    });
}

// Condenses `origen`, which lists states by organisation, into `destino`, which lists them by kind
// of education, then drops `origen`. `previo` is an optional statement that removes unwanted rows
// first. It opens no transaction of its own; both callers wrap it in enTransaccion.
void OperacionesModificador30::crearEstadosPorTipo(const QString& origen, const QString& destino,
                                                   const QString& previo)
{
    esquema_.agregarCampoBD(origen, "ct_tipo_ed", 9, 0, true);
    if (!base_.tableExists(origen))
        return;
    const QString tabla = db::quoteIdentifier(origen);
    // Runs before the grouping, because its rows would otherwise already be part of the new table.
    if (!previo.isEmpty())
        ejecutarContando(previo);
    // Kind of education by the organisation's code.
    const QList<QPair<int, QString>> tipos = {
        {4, "COD_ORGANIZA LIKE 'A%'"},
        {0, "COD_ORGANIZA LIKE 'F%'"},
        {3, "COD_ORGANIZA IN ('DE', 'DC', 'DA', 'DM')"},
        {3, "COD_ORGANIZA IN ('DF', 'RF')"},
        {2, "COD_ORGANIZA LIKE 'E%'"},
        {1, "COD_ORGANIZA LIKE 'M%' OR COD_ORGANIZA LIKE 'J%' OR COD_ORGANIZA LIKE 'P%' OR COD_ORGANIZA = 'SC'"},
    };
    // The conditions do not overlap, since they differ in the first letter of the code, so their
    // order does not change the result: "MB" gets 1, "DF" gets 3, "FP" gets 0. A code that fits
    // none of them keeps NULL and is still carried into the new table.
    for (const auto& [tipo, condicion] : tipos)
        ejecutarContando("UPDATE " + tabla + " SET ct_tipo_ed = ? WHERE " + condicion, {tipo});
    // Grouping by the three selected columns keeps one row per combination: two organisations of
    // kind 1 with the same level and state become a single row. CREATE TABLE AS copies no key or
    // index.
    ejecutarContando("CREATE TABLE " + db::quoteIdentifier(destino) + " AS SELECT ct_tipo_ed, CT_NIVEL, ID_ESTADO FROM " +
                     tabla + " GROUP BY ct_tipo_ed, CT_NIVEL, ID_ESTADO");
    // The organisation codes exist only in the source, so the drop must wait until the grouped
    // table has been written.
    esquema_.borrarTablaBD({origen});
}

void OperacionesModificador30::crearEstadosPromocion()
{
    enTransaccion([&] {
        informar(4, "Agregar tabla ESTADOS_AL_CIERRE...");
        crearEstadosPorTipo("ESTADOS_AL_CIERRE", "ESTADOS_PROMOCION", {});
    });
}

void OperacionesModificador30::crearEstadosAnuales()
{
    enTransaccion([&] {
        informar(4, "Agregar tabla ESTADOS_TODOS...");
        // States 51, 52 and 54 are removed from the source first and so do not reach
        // ESTADOS_ANUALES.
        crearEstadosPorTipo("ESTADOS_TODOS", "ESTADOS_ANUALES", "DELETE FROM ESTADOS_TODOS WHERE ID_ESTADO IN (51, 52, 54)");
    });
}

// Merges two older catalogues into ANIOS_ESTUDIO: first the years of study from ANIOEST, then the
// cycles from CICLOS, whose code and name take the place of the year's code and name. Each source
// is dropped after its rows were copied.
void OperacionesModificador30::crearAniosEstudio()
{
    enTransaccion([&] {
        informar(4, "Agregar tabla ANIOS_ESTUDIO...");
        if (base_.tableExists("ANIOEST")) {
            // Has to precede the copy: the new table has no CT_TIPO_SE, so these rows could not be
            // told apart any more.
            ejecutarContando("DELETE FROM ANIOEST WHERE CT_TIPO_ED = 1 AND CT_NIVEL IN (1, 17, 41) AND CT_TIPO_SE = 'M'");
            // With the section type left out, the same year appears once per type in ANIOEST; the
            // grouping reduces those repeats to one row.
            ejecutarContando("CREATE TABLE ANIOS_ESTUDIO AS SELECT CT_TIPO_ED, CT_NIVEL, CT_ANO_ES, ANIO_EST FROM ANIOEST "
                             "GROUP BY CT_TIPO_ED, CT_NIVEL, CT_ANO_ES, ANIO_EST");
            esquema_.borrarTablaBD({"ANIOEST"});
        }
        // Tested apart from the first part, so cycles are still added where ANIOS_ESTUDIO already
        // exists and ANIOEST is gone. Without ANIOS_ESTUDIO the cycles stay where they are.
        if (base_.tableExists("ANIOS_ESTUDIO") && base_.tableExists("CICLOS")) {
            ejecutarContando("INSERT INTO ANIOS_ESTUDIO (CT_TIPO_ED, CT_NIVEL, CT_ANO_ES, ANIO_EST) "
                             "SELECT CT_TIPO_ED, CT_NIVEL, CODCICLO, NOMCICLO FROM CICLOS");
            esquema_.borrarTablaBD({"CICLOS"});
        }
    });
}

// Joins the reasons for changing school and those for dropping out in one table, with tipo_baja
// telling them apart. The codes of the old tables are not copied: idMotivo is a counter and the
// rows get new numbers.
void OperacionesModificador30::crearMotivosBaja()
{
    enTransaccion([&] {
        informar(4, "Agregar tabla MOTIVO_BAJA...");
        esquema_.crearTablaCompletaBD("MOTIVO_BAJA",
                                      {campo("idMotivo", "COUNTER", true), texto("descripcion", 80, true),
                                       texto("tipo_baja", 50, true)},
                                      {"idMotivo"});
        const QList<QPair<QString, QString>> origenes = {{"MOTIVO_CAMBIO", "NOM_MOTICAM"},
                                                         {"MOTIVO_ABANDONO", "NOM_MOTIHASTA"}};
        // Runs parallel to `origenes`: entry i is the tipo_baja for the rows of source i, so both
        // lists must keep the same order and length.
        const QStringList tipos = {"CAMBIO", "ABANDONO"};
        // A source table the database lacks is passed over, and the other one is still copied.
        for (qsizetype i = 0; i < origenes.size(); ++i)
            if (base_.tableExists(origenes[i].first))
                db::executeSkippingViolations(base_, "INSERT INTO MOTIVO_BAJA (descripcion, tipo_baja) SELECT " +
                                         db::quoteIdentifier(origenes[i].second) + ", ? FROM " +
                                         db::quoteIdentifier(origenes[i].first),
                                                     {tipos[i]});
        // Placed after the loop, since the texts are read from these two tables.
        esquema_.borrarTablaBD({"MOTIVO_CAMBIO", "MOTIVO_ABANDONO"});
    });
}

// Creates a small catalogue of code and text and fills it from `filas`. It is shared by the four
// TS_ tables that follow. Codes must be unique because Id is the key, and texts have 50 characters
// of room.
void OperacionesModificador30::crearTablaCodigos(const QString& tabla, const FilasCodigo& filas)
{
    enTransaccion([&] {
        informar(6, "Agregando tabla " + tabla + "...");
        // An existing catalogue is left with the rows it has; new entries in `filas` would
        // therefore not reach it.
        if (base_.tableExists(tabla))
            return;
        esquema_.crearTablaCompletaBD(tabla, {campo("Id", "SHORT", true), texto("Descripcion", 50)}, {"Id"});
        QList<QVariantList> valores;
        for (const auto& [id, descripcion] : filas)
            valores.append(QVariantList{id, descripcion});
        insertarFilas(tabla, {"Id", "Descripcion"}, valores);
    });
}

void OperacionesModificador30::crearUbicaciones()
{
    // The codes are written explicitly, so reordering the list changes nothing, while changing a
    // number changes what stored data refers to.
    crearTablaCodigos("TS_UBICACIONES", {{0, "Sin datos"}, {1, "Urbano"}, {2, "Rural aglomerado"}, {3, "Rural disperso"}});
}

void OperacionesModificador30::crearCategorias()
{
    crearTablaCodigos("TS_CATEGORIAS", {{0, "Sin datos"}, {1, "Primera"}, {2, "Segunda"}, {3, "Tercera"}});
}

void OperacionesModificador30::crearCooperadora()
{
    crearTablaCodigos("TS_COOPERADORA", {{0, "Sin datos"},
                                         {1, "Con personería jurídica"},
                                         {2, "Sin personería jurídica"},
                                         {3, "No"}});
}

void OperacionesModificador30::crearSubvencion()
{
    // Here 0 is a real answer, "Oficial", unlike the "Sin datos" of the other three catalogues.
    // Codes 3 to 8 stand for ten times their number in percent, 3 for 30% up to 8 for 80%, while
    // the full 100% is code 2.
    crearTablaCodigos("TS_SUBVENCION", {{0, "Oficial"},
                                        {1, "Sin Subvención"},
                                        {2, "Subvención Total 100%"},
                                        {3, "Subvención parcial 30%"},
                                        {4, "Subvención parcial 40%"},
                                        {5, "Subvención parcial 50%"},
                                        {6, "Subvención parcial 60%"},
                                        {7, "Subvención parcial 70%"},
                                        {8, "Subvención parcial 80%"}});
}

// Holds further facts about a student as one row per fact. The key is document type, document
// number and Dato, so a student has at most one value for the same Dato.
void OperacionesModificador30::crearOtrosDatosAlumno()
{
    enTransaccion([&] {
        informar(6, "Agregando tabla OTROS_DATOS_ALUM...");
        esquema_.crearTablaCompletaBD("OTROS_DATOS_ALUM",
                                      {texto("Tipo_doc", 30, true), texto("Nro_doc", 50, true), campo("Dato", "LONG", true),
                                       campo("Valor", "SHORT"), texto("Descripcion", 255), campo("Fecha", "DATETIME")},
                                      {"Tipo_doc", "Nro_doc", "Dato"});
    });
}

// Creates the list of facts with its texts; an existing table is left as it is.
void OperacionesModificador30::crearDatosOtrosDatos()
{
    enTransaccion([&] {
        informar(6, "Migrando tabla DATO_OTROSDATOS...");
        if (base_.tableExists("DATO_OTROSDATOS"))
            return;
        esquema_.crearTablaCompletaBD("DATO_OTROSDATOS",
                                      {campo("IdDato", "COUNTER", true), texto("Dato", 100), texto("Comentario", 100)},
                                      {"IdDato"});
        const QVariant nulo;
        // IdDato is not supplied, so the counter numbers the rows in the order of this list. A new
        // text belongs at the end; one put in the middle would shift the numbers of those after
        // it.
        insertarFilas("DATO_OTROSDATOS", {"Dato", "Comentario"},
                      {{"Cantidad de libros en el hogar", nulo},
                       {"Cantidad de habitantes en el hogar", nulo},
                       {"Cantidad de habitaciones en el hogar", nulo},
                       {"Alumno trabaja", "(si=0, no=1, no contesta=2)"},
                       {"Alumno tiene primario completo", "(si, no, no contesta)"},
                       {"Alumno asistió a la sala 5 años", "(si, no, no contesta)"},
                       {"Alumno recibe apoyo escolar", "(si, no, no contesta)"}});
    });
}

// Builds the table in three calls: creation with its first column, then the text column, then the
// key. The key comes before the rows, so a repeated idCategoria would break it.
void OperacionesModificador30::crearCategoriasOcupacion()
{
    enTransaccion([&] {
        esquema_.crearTablaBD("CATEGORIA_OCUPACION", "idCategoria", 9, 0, false);
        esquema_.agregarCampoBD("CATEGORIA_OCUPACION", "descripcion", 13, 255, false);
        esquema_.crearClavePrimariaBD("CATEGORIA_OCUPACION", {"idCategoria"});
        const QStringList categorias = {"TRABAJO PERMANENTE", "TRABAJO TEMPORARIO", "CHANGAS/JORNADAS",
                                        "NO TRABAJA Y BUSCA", "AMA DE CASA",        "ESTUDIANTE",
                                        "JUBILADO/PENSIONADO", "RENTISTA",          "DISCAPACITADO",
                                        "OTROS"};
        QList<QVariantList> filas;
        // Codes follow the position in the list, starting at 1: "AMA DE CASA" at index 4 gets 5.
        // Inserting a category anywhere but at the end would renumber the later ones.
        for (qsizetype i = 0; i < categorias.size(); ++i)
            filas.append(QVariantList{int(i + 1), categorias[i]});
        insertarFilas("CATEGORIA_OCUPACION", {"idCategoria", "descripcion"}, filas);
    });
}

// Creates the catalogue of meal services and the table that links them to enrolments. Codes 1 to 3
// are the single services and 4 to 6 the double ones in the same order, so 1 and 4 share Modalidad
// 1, 2 and 5 share 2, and 3 and 6 share 3.
void OperacionesModificador30::crearSAE()
{
    enTransaccion([&] {
        informar(4, "Agregar tabla SAE...");
        esquema_.crearTablaCompletaBD("SAE",
                                      {campo("Codigo", "SHORT", true), texto("Descripcion", 50), campo("Modalidad", "SHORT")},
                                      {"Codigo"});
        const QList<QVariantList> servicios = {{1, "COMEDOR SIMPLE", 1},      {2, "COPA DE LECHE SIMPLE", 2},
                                               {3, "COPA DE LECHE REFORZADA SIMPLE", 3}, {4, "COMEDOR DOBLE", 1},
                                               {5, "COPA DE LECHE DOBLE", 2}, {6, "COPA DE LECHE REFORZADA DOBLE", 3}};
        // Goes through ejecutarContando instead of insertarFilas, so each row that is added also
        // reports progress.
        for (const QVariantList& s : servicios)
            ejecutarContando("INSERT INTO SAE (Codigo, Descripcion, Modalidad) SELECT ?, ?, ?", db::Params(s));
        // The key joins service and enrolment: an enrolment can have several services, but the
        // same one just once.
        esquema_.crearTablaCompletaBD("ALUMNO_SAE", {campo("Codigo", "SHORT", true), campo("IDinscripcion", "SHORT", true)},
                                      {"Codigo", "IDinscripcion"});
    });
}

// Gives levels 42 to 49 of education kind 1 the shifts that COD_TURNOS already lists for other
// levels.
void OperacionesModificador30::agregarTurnos()
{
    enTransaccion([&] {
        informar(6, "Agregando Turnos...");
        QStringList niveles;
        QVariantList valores;
        // Each level adds one SELECT and one bound value, so the number of placeholders and of
        // values stays equal when the range changes.
        for (int nivel = 42; nivel <= 49; ++nivel) {
            niveles << "SELECT ? AS nivel";
            valores << nivel;
        }
        // The list of levels has no join condition, so each shift meets each of the eight levels.
        // DISTINCT matters because a shift is stored once per level: two different shifts, however
        // often they are repeated, give 2 x 8 = 16 rows.
        db::executeSkippingViolations(base_, "INSERT INTO COD_TURNOS (CT_TIPO_ED, CT_NIVEL, CODIGO, DESCRIP) "
                                             "SELECT DISTINCT 1, n.nivel, t.CODIGO, t.DESCRIP FROM COD_TURNOS AS t, (" +
                                 niveles.join(" UNION ALL ") + ") AS n ORDER BY n.nivel",
                                             db::Params(valores));
    });
}

// Adds the section types for kind 1 of education. Eleven levels get "F" and "I", which makes 22
// rows, and two of them get two more each, 26 in total.
void OperacionesModificador30::agregarTiposSeccion()
{
    enTransaccion([&] {
        informar(6, "Agregando Tipos de Sección...");
        QList<QVariantList> filas;
        for (int nivel : {3, 7, 34, 42, 43, 44, 45, 46, 47, 48, 49}) {
            filas.append(QVariantList{1, nivel, "F", "FUSIONADO"});
            filas.append(QVariantList{1, nivel, "I", "INDEPENDIENTE"});
        }
        // Levels 7 and 43 are also in the list above, so they end up with four types: "F", "I",
        // "IT" and "FT".
        for (int nivel : {7, 43}) {
            filas.append(QVariantList{1, nivel, "IT", "INDEPENDIENTE CON TTP"});
            filas.append(QVariantList{1, nivel, "FT", "FUSIONADO CON TTP"});
        }
        insertarFilas("TIPSECC", {"CT_TIPO_ED", "CT_NIVEL", "CT_TIPO_SE", "DESCTIPSEC"}, filas);
    });
}

// Creates the table of IT equipment per school, with one row per school and item, and the list
// that names the items. Modificador40_41::convertirEquipamiento later turns items 1 to 5 into 7,
// 24 and 41, so a change to these numbers has to be made there too.
void OperacionesModificador30::crearEquipamientoInformatico()
{
    enTransaccion([&] {
        informar(6, "Agregando tabla EQUIPAMIENTO_INFORMATICO...");
        esquema_.crearTablaCompletaBD("EQUIPAMIENTO_INFORMATICO",
                                      {texto("Clave", 10, true), campo("Fecha", "DATETIME"), campo("Dato", "SHORT", true),
                                       texto("Valor", 2), texto("Comentario", 255)},
                                      {"Clave", "Dato"});
        informar(6, "Agregando tabla DATO_EQUIPAMIENTO_INFORMATICO...");
        // Leaves the lambda only when the list of items is already there; the equipment table
        // handled above is still committed.
        if (base_.tableExists("DATO_EQUIPAMIENTO_INFORMATICO"))
            return;
        esquema_.crearTablaCompletaBD("DATO_EQUIPAMIENTO_INFORMATICO",
                                      {campo("IdDato", "SHORT"), texto("Dato", 100), texto("Comentario", 100)}, {"IdDato"});
        const QVariant nulo;
        insertarFilas("DATO_EQUIPAMIENTO_INFORMATICO", {"IdDato", "Dato", "Comentario"},
                      {{1, "Uso administrativo", nulo},
                       {2, "Uso Pedagógico", nulo},
                       {3, "Ambos Usos", nulo},
                       {4, "Conexión Internet", nulo},
                       {5, "Impresoras", nulo}});
    });
}

// Creates the table for transitory enrolments, identified by student, school, year and study data
// rather than by a section, since it has no ID_SECCION column.
void OperacionesModificador30::crearInscripcionesTransitorias()
{
    enTransaccion([&] {
        informar(4, "Agregando Tabla INSCRIPCIONES_TRANSITORIAS...");
        // Stands before the DELETE on purpose: enrolments without a section are cleared just when
        // the table is first created. In a database that already has it, they are left alone.
        if (base_.tableExists("INSCRIPCIONES_TRANSITORIAS"))
            return;
        base_.execute("DELETE FROM INSCRIPCIONES WHERE ID_SECCION = 0");
        // Ten columns form the key, so the same student may appear several times in a school and
        // year as long as the level, shift, year of study or another key column differs.
        esquema_.crearTablaCompletaBD(
            "INSCRIPCIONES_TRANSITORIAS",
            {texto("TIPO_DOC", 30, true), texto("NRO_DOC", 50, true), texto("CLAVE", 10, true),
             campo("ANIO_LECTIVO", "SHORT", true), campo("CT_TIPO_ED", "SHORT", true), campo("CT_NIVEL", "LONG", true),
             texto("CT_TURNO", 1, true), campo("CT_MODAL", "LONG", true), campo("COD_terminalidad", "LONG", true),
             campo("FECHA_DESDE", "DATETIME"), campo("FECHA_HASTA", "DATETIME"), campo("FECHA_BAJA", "DATETIME"),
             texto("OTRA_TERM", 80), campo("HNOS_EN_ESC", "SHORT"), campo("CT_ANO_ES", "SHORT")},
            {"TIPO_DOC", "NRO_DOC", "CLAVE", "ANIO_LECTIVO", "CT_TIPO_ED", "CT_NIVEL", "CT_TURNO", "CT_ANO_ES", "CT_MODAL",
             "COD_terminalidad"});
    });
}

// Creates the staff, the posts they hold in a school and the catalogue of employment statuses. The
// document type and number link a post to its person, and Cod_sit_rev holds a code of
// COD_SITUAC_REVISTA.
void OperacionesModificador30::crearPersonal()
{
    enTransaccion([&] {
        informar(6, "Agregando tabla PERSONAL...");
        esquema_.crearTablaCompletaBD("PERSONAL",
                                      {texto("Tipo_doc", 30, true), texto("Nro_doc", 50, true), texto("Apellido", 50),
                                       texto("Nombre", 50), texto("Telefono", 50)},
                                      {"Tipo_doc", "Nro_doc"});
        informar(6, "Agregando tabla ESTABLECIMIENTO_PERSONAL...");
        // Cargo is part of the key, so one person can hold several posts in the same school, but
        // the same post just once.
        esquema_.crearTablaCompletaBD("ESTABLECIMIENTO_PERSONAL",
                                      {texto("Tipo_doc", 30, true), texto("Nro_doc", 10, true), texto("Clave", 50, true),
                                       texto("Cargo", 50), campo("Cod_sit_rev", "SHORT"), campo("RVantora", "BIT"),
                                       campo("Fecha", "DATETIME"), texto("Comentario", 250)},
                                      {"Tipo_doc", "Nro_doc", "Clave", "Cargo"});
        informar(6, "Agregando tabla COD_SITUAC_REVISTA...");
        // An existing catalogue keeps its rows; the two tables above are committed all the same.
        if (base_.tableExists("COD_SITUAC_REVISTA"))
            return;
        esquema_.crearTablaCompletaBD("COD_SITUAC_REVISTA",
                                      {campo("COD_SIT_REV", "SHORT"), texto("NOM_SIT_REV", 30, true),
                                       texto("ABREV_SIT_REV", 5, true)},
                                      {"COD_SIT_REV"});
        insertarFilas("COD_SITUAC_REVISTA", {"COD_SIT_REV", "NOM_SIT_REV", "ABREV_SIT_REV"},
                      {{1, "TITULAR", "T"}, {2, "TITULAR INTERINO", "TI"}, {3, "PROVISIONAL", "P"}, {4, "SUPLENTE", "S"}});
    });
}

// Replaces the catalogues of schools, posts and documents with the copies held in the reference
// database. The old tables are dropped, so rows that existed only in them are lost.
void OperacionesModificador30::actualizarTablasReferencia()
{
    // Declared outside the transaction on purpose: the reference is attached before the
    // transaction begins and detached after it has ended, as SQLite refuses to detach a database
    // inside one.
    const AdjuntoReferencia adjunto(base_);
    // Copies the table from the attached schema; both names are quoted separately because the dot
    // between them must stay outside the quotes.
    auto copiar = [&](const QString& tabla, const QString& origen) {
        base_.makeTable(tabla, "SELECT * FROM " + db::quoteIdentifier(kReferencia) + '.' + db::quoteIdentifier(origen));
    };
    enTransaccion([&] {
        informar(6, "Actualizando tabla MAESTRO ESTABLECIMIENTOS...");
        esquema_.borrarTablaBD({"MAESTRO ESTABLECIMIENTOS"});
        copiar("MAESTRO ESTABLECIMIENTOS", "ACT_ME");
        // The copy is made from a SELECT, which brings rows but no key, so the key is set
        // afterwards. It also requires that CLAVE be unique in the copied rows.
        esquema_.crearClavePrimariaBD("MAESTRO ESTABLECIMIENTOS", {"CLAVE"});
        informar(6, "Actualizando tabla CARGOS...");
        esquema_.borrarTablaBD({"CARGOS"});
        copiar("CARGOS", "ACT_CARGOS");
        esquema_.crearClavePrimariaBD("CARGOS", {"CARGO"});
        informar(6, "Actualizando tabla DNI_LI_L...");
        esquema_.borrarTablaBD({"DNI_LI_L"});
        copiar("DNI_LI_L", "ACT_DNI_LI_L");
        copiar("percentilesIMC_edad", "ACT_percentilesIMC_edad");
    });
}

// Drops report, temporary and import tables together with their content. None of the tables this
// class creates is in the list, and a new one must not be added under one of these names.
void OperacionesModificador30::eliminarTablas()
{
    enTransaccion([&] {
        informar(1, "Eliminando Tablas...");
        esquema_.borrarTablaBD({"TBL_SECCION",
                                "REPORTE_DE_SECCIONES_FINAL",
                                "REPORTE_DE_SECCIONES_FINAL_CEF",
                                "REPORTE_DE_SECCIONES_INSCR",
                                "REPORTE_DE_SECCIONES_MULT",
                                "RPT_ALUMNOS_DOMIC_NIVEL",
                                "RPT_ALUMNOS_HOSPIT_NIVEL",
                                "RPT_ALUMNOS_X_AREA",
                                "RPT_ALUMNOS_X_AREA_NIVEL_1",
                                "RPT_ALUMNOS_X_AREA_NIVEL_2",
                                "RPT_ALUMNOS_X_AREA_NIVEL_3",
                                "RPT_ALUMNOS_X_AREA_NIVEL_4",
                                "RPT_BOLETIN_EGB",
                                "seccionesReporte",
                                "TBL_EGRESADOS",
                                "tmp_alumnosConError",
                                "UTILIDADES_ADICIONALES",
                                "VER_BAJAS",
                                "CMP_A_KORVA",
                                "CMP_A_KORVA_TUTORES",
                                "CO11_CORREGIR_SECCIONES_ID_MULTIPLE",
                                "CO11_CORREGIR_SECCIONES_ID_MULTIPLE_01",
                                "TITULO_REPORTE",
                                "ENCABEZADOS",
                                "CORREGIR_SECCIONES_ID_MULTIPLE_00",
                                "CORREGIR_SECCIONES_ID_MULTIPLE_01",
                                "A_KORVA",
                                "A_KORVA_TUTORES",
                                "ALUMNO_TUTORES",
                                "ALUMNO_TUTORES_ENC",
                                "CARGA_USUARIOS",
                                "BACKUPS",
                                "ESTABL_M",
                                "INCORPORACION",
                                "INSCRIPCIONES_IMP",
                                "COD_TURNOS_ANT",
                                "VAZIzoz_CEC",
                                "VAZIzoz_Fisica"});
    });
}

// Adds one message to the texts of the import checks, rewrites two others and drops tables left
// under the names of old queries.
void OperacionesModificador30::actualizarTextosImportacion()
{
    enTransaccion([&] {
        // Without the table of texts the whole step ends here, including the drops further down.
        if (!base_.tableExists("textosImportacion"))
            return;
        informar(6, "Actualizando tabla textosImportacion...");
        // The values follow the column list: procedure, title, report text and, last, idTitulo 74.
        insertarFilas("textosImportacion", {"procedimiento", "titulo", "titulo_reporte", "idTitulo"},
                      {{"_I_Obtener_Reinscriptos", "Listando los alumnos reinscriptos",
                        "ADVERTENCIA: VERIFIQUE QUE LOS ALUMNOS DE REFERENCIA SEAN TODOS LOS REINSCRIPTOS DE SU "
                        "ESTABLECIMIENTO. SI LA CONDICION DE LOS ALUMNOS ES INCORRECTA, REALICE LAS MODIFICACIONES "
                        "NECESARIAS.",
                        74}});
        informar(6, "Actualizando tabla textosImportacion...");
        // The new text is bound first and the id second. If the table has no row with that id, the
        // statement changes nothing.
        const QString actualizar = "UPDATE textosImportacion SET titulo_reporte = ? WHERE idTitulo = ?";
        db::executeSkippingViolations(base_, actualizar,
                                             {"ADVERTENCIA: La edad del alumno de referencia de CEF, CEC, ARTISTICA u TPP no corresponde "
                              "a la subcategoría o al nivel en el que se encuentra inscripto. Verifique las fechas de "
                              "nacimiento y corrija si es necesario.",
                              54});
        db::executeSkippingViolations(base_, 
            actualizar,
            {"ERROR: Su establecimiento no tiene ingresada la matrícula de TPP. Por favor, ingrese los datos.", 69});
        // Names of old stored queries: only a table of one of these names goes.
        esquema_.borrarTablaBD({"_I_ValidarSeccionesMultiples",
                                "_I_ValidarSeccionesMultiples_1",
                                "_I_Obtener_Repitentes",
                                "_I_Verificar_Rango_Matricula_Secciones_EGB_Adultos",
                                "_I_Controlar_tipos_de_documentos_por_modalidad",
                                "_I_Verificar_Rango_Matricula_Secciones_EGB_Independiente",
                                "_I_Verificar_Rango_Matricula_Secciones_EGB_Multiple",
                                "_I_Verificar_Rango_Matricula_Secciones_Inicial",
                                "_I_Verificar_Rango_Matricula_Secciones_Media_Adultos",
                                "_I_Verificar_Rango_Matricula_Secciones_Polimodal",
                                "_I_Buscando_Anios_Nacimiento_Incorrectos",
                                "_I_Alumnos_con_extraedad_fuera_de_rango",
                                "_I_alumnos_repitentes_con_sobreedad",
                                "_I_Alumnos_con_mas_de_n_inscripciones_en_Form_Prof",
                                "_I_Inscripciones_con_edades_fuera_de_rango_en_OCC_CEF_y_CEC",
                                "_I_Alumnos_con_mas_de_n_inscripciones_en_CEF",
                                "_I_Seccion_Turno_Educacion_Comun",
                                "_I_Verificar_Rango_Matricula_Secciones_EGB_Adultos_Multiple",
                                "_C_Falta_de_año_de_estudio",
                                "_C_Establecimientos_media_sin_OCC",
                                "_C_Secciones_cantidad_varones_fuera_rango",
                                "_A_Buscar_Alumno_por_idTutor",
                                "_A_retornar_errores_alumnos_repitentes",
                                "_A_retornar_errores_consolidacion",
                                "_A_retornar_errores_consolidacion_establecimiento",
                                "_A_retornar_errores_consolidacion_seccion",
                                "_A_retornar_errores_por_alumno",
                                "_A_retornar_errores_por_seccion",
                                "_A_retornar_errores_por_tutor",
                                "_A_retornar_errores_tutores_sin_alumno",
                                "_C_cantidad_alumnos_seccion",
                                "_C_cantidad_varones_seccion",
                                "Limpia_Errores_Alumno",
                                "Limpia_Errores_Secciones",
                                "Limpia_Errores_Tutor",
                                "Limpia_Errores_Consolidacion",
                                "Limpia_Errores_Consolidacion_Clave",
                                "Limpia_Errores_Consolidacion_Establec",
                                "Limpia_Errores_Consolidacion_Seccion",
                                "LimpiaErroresAlumnoDocumento",
                                "LimpiarTablaEdadAlumno",
                                "ConsultarTextoConsolidacion",
                                "ConsultarTextoImportacion"});
    });
}

// Reports the query's name before creating it, so the last message tells which one was being made
// if the creation fails.
void OperacionesModificador30::crearConsultaConvertida(const QString& nombre, const QString& sql)
{
    informar(6, "Creando consulta " + nombre + "...");
    base_.createQueryDef(nombre, sql);
}

// Copies the definitions of the summary and health queries from the working database under the
// same names. Only the SQL text moves, so the queries read the tables of base_ once they are
// there.
void OperacionesModificador30::crearConsultasSintesis()
{
    const QStringList nombres = {"Rpt_Sintesis_CombinacionSeccionSexo",
                                 "Rpt_Sintesis_AlumnosXSeccion",
                                 "Rpt_Sintesis_TotalM",
                                 "Rpt_Sintesis_TotalF",
                                 "Rpt_Sintesis_TotalT",
                                 "Rpt_Sintesis_Seccion",
                                 "Rpt_Sintesis_Seccion_AE_CEC",
                                 "Rpt_AlumnosSeccion",
                                 "Rpt_TUTORES",
                                 "Rpt_Sintesis_AlumnosXSeccion_historico",
                                 "Rpt_Sintesis_AlumnosXSeccion_historico_Bajas",
                                 "Rpt_Sintesis_CombinacionSeccionSexo_historico",
                                 "Rpt_Sintesis_historico_AE_CEC",
                                 "Rpt_Sintesis_Seccion_historico",
                                 "Rpt_Sintesis_TotalF_bajas",
                                 "Rpt_Sintesis_TotalM_bajas",
                                 "Rpt_Sintesis_TotalT_bajas",
                                 "saludAlumno_Talla_Peso",
                                 "saludAlumno_IMC",
                                 "saludAlumno_ProblemasNutricion"};
    // The working database supplies definitions and is not changed; the transaction that follows
    // covers base_ alone.
    db::Database& trabajo = baseDatos();
    enTransaccion([&] {
        // A definition that cannot be read or created ends the loop with an exception, before the
        // commit of the whole group.
        for (const QString& nombre : nombres)
            crearConsultaConvertida(nombre, trabajo.queryDefSql(nombre));
    });
}

// Moves school grades from one row per area with a column per term to one row per grade given. The
// target table and the list of moments are created first if they do not exist, then
// CALIFICACIONES_EGB is read, and last the report table gets ids in place of names.
void OperacionesModificador30::migrarCalificaciones()
{
    enTransaccion([&] {
        if (!base_.tableExists("CALIFICACIONES")) {
            informar(6, "Agregando tabla CALIFICACIONES...");
            esquema_.crearTablaCompletaBD("CALIFICACIONES",
                                          {campo("Id_inscripcion", "LONG", true), campo("Id_area", "SHORT", true),
                                           campo("Id_momento", "SHORT"), texto("Nota", 10), campo("Inasistencias", "DOUBLE"),
                                           texto("Observacion", 50)});
        }
        if (!base_.tableExists("MOMENTO_CALIFICACION")) {
            informar(6, "Agregando tabla MOMENTO_CALIFICACION...");
            esquema_.crearTablaCompletaBD("MOMENTO_CALIFICACION",
                                          {campo("Id_momento", "LONG", true), texto("Descripcion", 50),
                                           texto("Comentario", 100)},
                                          {"Id_momento"});
            QList<QVariantList> momentos;
            const QStringList textos = {"1er. Informe",       "2do. Informe",       "3er. Informe",      "1er. Compensatorio",
                                        "2do. Compensatorio", "3er. Compensatorio", "Informe final"};
            // The position in the list gives Id_momento from 1 to 7, and the migration below uses
            // those numbers: 4 to 6 are the compensation periods and 7 is the final report.
            // Reordering the texts would mislabel the migrated grades.
            for (qsizetype i = 0; i < textos.size(); ++i)
                momentos.append(QVariantList{int(i + 1), textos[i], QVariant()});
            insertarFilas("MOMENTO_CALIFICACION", {"Id_momento", "Descripcion", "Comentario"}, momentos);
        }
        // Tests for a first row as well, so an empty table neither reports a migration nor runs
        // the insert.
        if (base_.tableExists("CALIFICACIONES_EGB") &&
            !db::isEmpty(base_.scalar("SELECT 1 FROM CALIFICACIONES_EGB LIMIT 1"))) {
            informar(6, "Migrando CALIFICACIONES...");
            // One row per grade given: the term grades with their absences, the final grade
            // and the compensation periods without.
            const QList<std::tuple<int, QString, QString>> momentos = {
                {1, "CALIF_TRIM_1", "INAS_TRIM_1"}, {2, "CALIF_TRIM_2", "INAS_TRIM_2"}, {3, "CALIF_TRIM_3", "INAS_TRIM_3"},
                {7, "CALIF_FINAL", "NULL"},         {4, "COMP_1ER_PERIODO", "NULL"},    {5, "COMP_2DO_PERIODO", "NULL"},
                {6, "COMP_3ER_PERIODO", "NULL"}};
            QStringList partes;
            // Each moment gives one SELECT. For moment 2 it reads CALIF_TRIM_2 and INAS_TRIM_2;
            // for 7 it reads CALIF_FINAL and the literal NULL as absences. A row with three term
            // grades and a final one thus becomes four rows, each with the same OBSERVACION. NULL
            // and '' count as no grade.
            for (const auto& [momento, nota, inasistencias] : momentos)
                partes << QString("SELECT ID_INSCRIPCION, ID_AREA_EGB, %1, %2, %3, OBSERVACION FROM CALIFICACIONES_EGB "
                                  "WHERE %2 IS NOT NULL AND %2 <> ''")
                              .arg(momento)
                              .arg(nota, inasistencias);
            db::executeSkippingViolations(base_, "INSERT INTO CALIFICACIONES (Id_inscripcion, Id_area, Id_momento, Nota, Inasistencias, "
                                                 "Observacion) " +
                                                 partes.join(" UNION ALL "));
        }
        if (base_.tableExists("RPT_CALIF_SECC")) {
            informar(6, "Actualizando tabla RPT_CALIF_SECC...");
            // The types match Id_inscripcion and Id_area of CALIFICACIONES, 10 for LONG and 9 for
            // SHORT. Both columns accept NULL because rows already in the table have no value for
            // them.
            esquema_.agregarCampoBD("RPT_CALIF_SECC", "id_inscripcion", 10, 0, true);
            esquema_.agregarCampoBD("RPT_CALIF_SECC", "id_area", 9, 0, true);
            esquema_.borrarCampoBD("RPT_CALIF_SECC", {"NOMBRE", "NRO_EST", "CT_ANO_ES", "CT_SECCION", "DESCR_AREA_EGB"});
        }
    });
}

// Brings the VAZIzoz_ report tables to their new columns, driven by two lists: `cambios` for
// tables that gain and lose columns, and `nuevas` for tables created whole. A further change of
// layout usually needs just an entry in one of them.
void OperacionesModificador30::actualizarTablasVavEdo()
{
    struct Cambio {
        QString tabla;
        QList<FieldDef> agregar;
        QStringList borrar;
    };
    // Text columns of 50 characters, the usual width here; columns of another width are written
    // out with texto.
    auto textos = [](const QStringList& nombres) {
        QList<FieldDef> campos;
        for (const QString& n : nombres)
            campos << texto(n, 50);
        return campos;
    };
    const QStringList reinscriptos = {"totalReinscriptos", "totalReinscriptosVarones"};
    // Either list of an entry may be empty: VAZIzoz_Adultos only loses columns and
    // VAZIzoz_Adultos_medio_polimodal only gains them. In VAZIzoz_Artistica_Infantil the thirteen
    // single-age counters total5 to total17 and total18_100 give way to eight age bands.
    const QList<Cambio> cambios = {
        {"VAZIzoz_Inicial",
         textos({"nivel", "ciclo", "turno", "seccion", "tipoSeccion"}) +
             contadores({"total2Jardin", "total3Jardin", "total4Jardin", "total5Jardin", "total6_100", "total0_1",
                         "total1Maternal", "total2Maternal"}),
         {"anio", "totalMujeres"}},
        {"VAZIzoz_EGB", textos({"seccion"}) + contadores(reinscriptos), {"ciclo", "nombreSeccion"}},
        {"VAZIzoz_Medio_Polimodal", textos({"seccion", "tipoSeccion"}) + contadores(reinscriptos),
         {"ciclo", "nombreSeccion"}},
        {"VAZIzoz_Adultos", {}, {"anio", "modalidad"}},
        {"VAZIzoz_Adultos_medio_polimodal", contadores(reinscriptos), {}},
        {"VAZIzoz_Formacion_Profesional", textos({"nroCurso"}) + contadores({"total0_13"}),
         {"nivel", "total5_12", "nombreSeccion"}},
        {"VAZIzoz_Artistica_Infantil",
         QList<FieldDef>{texto("seccion", 50), texto("especialidad", 255)} +
             contadores({"total5_9", "total10_14", "total15_19", "total20_24", "total25_29", "total30_34", "total35_39",
                         "total40_100"}),
         QStringList{"modalidad", "nivel", "totalRepitentes", "totalRepitentesVarones", "nombreSeccion", "ciclo"} +
             totales(5, 17) + QStringList{"total18_100"}},
        {"VAZIzoz_Artistica",
         contadores(QStringList{"total0_7"} + totales(7, 11)) +
             QList<FieldDef>{texto("seccion", 80), texto("ciclo", 50), texto("especialidad", 255)},
         {"nombreSeccion", "nivel", "modalidad", "total5_11", "totalRepitentes", "totalRepitentesVarones"}},
    };
    // These have no key columns, and their counters are built with the same helpers, so they
    // accept NULL like the added ones.
    const QList<QPair<QString, QList<FieldDef>>> nuevas = {
        {"VAZIzoz_Artistica_TAP",
         QList<FieldDef>{texto("especialidad", 255), texto("anio", 50), texto("turno", 50), texto("seccion", 80)} +
             contadores(QStringList{"totalAlumnos", "totalVarones", "total0_10"} + totales(10, 19) +
                        QStringList{"total20_24", "total25_100"})},
        {"VAZIzoz_CEC_CEF",
         QList<FieldDef>{texto("especialidad", 255), texto("turno", 50), texto("carácter", 255)} +
             contadores({"totalAlumnos", "totalVarones", "total0_5", "total6_9", "total10_12", "total13_15", "total16_19",
                         "total20_24", "total25_29", "total30_34", "total35_39", "total40_44", "total45_49",
                         "total50_100"})},
        {"VAZIzoz_Inicial_edades", textos({"nivel", "ciclo"}) + contadores({"totalAlumnos", "totalVarones"})},
    };
    enTransaccion([&] {
        for (const Cambio& c : cambios) {
            // Tables the database lacks are passed over, not created; only those in `nuevas` are.
            if (!base_.tableExists(c.tabla))
                continue;
            informar(6, "Actualizando tabla " + c.tabla + "...");
            // Translates the type name into the numeric code agregarCampoBD takes: 13 for text
            // with its size, 10 for the rest. That holds because the entries above use only TEXT
            // and LONG; a column of another type would need its own code here.
            for (const FieldDef& f : c.agregar)
                esquema_.agregarCampoBD(c.tabla, f.name, f.type == "TEXT" ? 13 : 10, f.size, true);
            esquema_.borrarCampoBD(c.tabla, c.borrar);
        }
        for (const auto& [tabla, campos] : nuevas) {
            // An existing table is kept with its columns, even if they differ from the list.
            if (base_.tableExists(tabla))
                continue;
            informar(6, "Agregando tabla " + tabla + "...");
            esquema_.crearTablaCompletaBD(tabla, campos);
        }
    });
}

}  // namespace conversion
