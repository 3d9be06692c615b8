/*
 * Keeps the staff roster: teachers in PersonalPofa, their posts in CargosPofa, and the links of
 * each post to sections (Secciones_Cargos_Personal) or other situations (Otros_Cargos_Personal).
 * Teachers and posts entered here take negative ids from nuevoIdLocal, while copied rows keep the
 * ids they bring. Filling from another source has an order: reemplazarPlantelDesde empties the
 * school's posts and links and adds teachers, agregarCargosDesde adds posts, and the links come
 * last because their joins require both. Deletion runs from the teacher to his posts and from each
 * post to its links.
 */
#include "data/RegistrosPofa.h"

#include "data/Contexto.h"
#include "data/EstablecimientoConsultas.h"
#include "data/Mdb.h"
#include "data/consultasSecciones.h"
#include "data/mod_Variables.h"
#include "platform/db/SkippingWrites.h"
#include "platform/db/Sql.h"
#include "platform/db/Value.h"

#include <QDate>

#include <algorithm>
#include <initializer_list>

namespace {

// The columns each statement writes, in the tables' order; a link's id comes before its own.
const QStringList kColumnasDocente = {"Id_Docente", "DOCUMENTO", "APELLIDO", "SEXO", "FNACIM", "RRHH"};
// Order matters: CargoPofa::agregarCargo gives its 23 values by position against this list.
const QStringList kColumnasCargo = {"Id_Cargo", "Id_Docente", "DOCUMENTO", "SECUENCIA", "SUBSECUENCIA", "ESTADO",
                                    "REVISTA", "REG_ESTAT", "CB_CLAVE", "CB_APOYO", "CB_RAMA", "CB_CARGO",
                                    "CB_HORAS", "CB_REGHORA", "CB_TURNO", "CB_CHM", "CI_CARGO", "RRHH",
                                    "CARRERA", "AREA", "ANIO", "SECCION", "NOEXISTE"};
// VincularSecciones::insertar gives its values in this order. agregarSeccionesCargosDesde picks
// out "Id_Seccion" by its exact spelling, so a change of case here would let the source's section
// id through.
const QStringList kColumnasVinculoSeccion = {"Id_Docente", "Id_Cargo", "Id_Seccion", "AnioLectivo", "Clave",
                                             "Fecha", "Observaciones", "HorasModulos", "Carrera",
                                             "Area_Asignatura", "Id_Laboral", "ClavePasoA", "ClaveProvieneDe"};
// VincularOtros::insertar follows this order, and agregarOtrosCargosDesde compares three of these
// names with their exact capitals.
const QStringList kColumnasVinculoOtros = {"ID_DOCENTE", "ID_CARGO", "ID_LABORAL", "CLAVEPASOA",
                                           "CLAVEPROVIENEDE", "ID_FRENTEALUMNADO", "ANIOLECTIVO", "CLAVE",
                                           "FECHA", "OBSERVACIONES"};

// A catalogue: the columns a merge copies and the key that tells its rows apart.
struct Catalogo {
    QString tabla;
    QStringList columnas;
    QStringList clave;
};

const QList<Catalogo>& catalogos()
{
    // The third key includes ANIO, so the same subject in two years of a career makes two rows.
    // DESCRIPCION is in no key: a row whose text differs but whose code exists is not added.
    static const QList<Catalogo> lista = {
        {"Areas_AsignaturasPofa", {"RAMA", "AREA_ASIGNATURA", "DESCRIPCION"}, {"RAMA", "AREA_ASIGNATURA"}},
        {"Carrera_Area_AsignaturaPofa",
         {"RAMA", "CARRERA", "ANIO", "AREA_ASIGNATURA", "AREA", "ASIGNATURA"},
         {"RAMA", "CARRERA", "AREA_ASIGNATURA", "ANIO"}},
        {"CarrerasPofa", {"RAMA", "CARRERA", "DESCRIPCION"}, {"RAMA", "CARRERA"}},
    };
    return lista;
}

// Adds the links that `desde` (alias `alias`, with its joins and a condition on the school
// `clave` in `resto`) gives, each with its `valores`, under ids that follow the highest of the
// table in the order of their ids there.
void agregarVinculos(db::Database& base, const QString& tabla, const QString& columnaId, const QStringList& columnas,
                     const QString& alias, const QStringList& valores, const QString& desde, const QString& resto,
                     const QString& clave)
{
    // `main.` makes the maximum that of this file's own table. ROW_NUMBER starts at 1: with a
    // highest id of 40, three links get 41, 42 and 43; an empty table gives Null, taken as 0, and
    // they start at 1. The first `?` is that base and the second the school, so `resto` must hold
    // exactly one placeholder and the other pieces none.
    const QVariant mayor = base.scalar("SELECT MAX(" + columnaId + ") FROM main." + db::quoteIdentifier(tabla));
    db::executeSkippingViolations(base,
                                  "INSERT INTO " + tabla + " (" + columnaId + ", " + columnas.join(", ") +
                                      ") SELECT ? + ROW_NUMBER() OVER (ORDER BY " + alias + '.' + columnaId + "), " +
                                      valores.join(", ") + " FROM " + desde + ' ' + alias + ' ' + resto,
                                  {db::isEmpty(mayor) || mayor.isNull() ? 0 : mayor.toLongLong(), clave});
}

// The row under `id` first, in its column, when given.
void insertarFila(db::Database& base, const QString& tabla, const QString& columnaId, std::optional<qint32> id,
                  QStringList columnas, db::Params valores)
{
    // The column and its value are put in front together to keep both lists aligned. Without an id
    // the column is left out of the INSERT and the table's definition decides its value.
    if (id) {
        columnas.prepend(columnaId);
        valores.positional.prepend(*id);
    }
    base.execute(db::insertStatement(tabla, columnas), valores);
}

// An edit of the first row of a query fails, as the engine does, when there is no row.
void exigirFila(const QString& tabla)
{
    // The count is that of the last statement, so this must be called right after the edit. SQLite
    // counts the rows matched even if their values do not change, so 0 means that no row was
    // found.
    if (baseDatos().rowsAffected() == 0)
        throw db::DbError(db::err::NoCurrentRecord, QStringLiteral("No hay un registro actual en %1.").arg(tabla));
}

QVariant fechaNacimiento(const QVariant& fecha)
{
    // The table keeps the date without hyphens: 1980-05-07 is stored as 19800507. A Null date
    // stays Null.
    const QVariant iso = db::storedDate(fecha);
    return db::isNull(iso) ? db::nullValue() : QVariant(iso.toString().remove('-'));
}

QString tablaCatalogo(bool carrera)
{
    return carrera ? QStringLiteral("CarrerasPofa") : QStringLiteral("Areas_AsignaturasPofa");
}

// Names the code column of the table that tablaCatalogo gives; both must receive the same flag.
QString codigoCatalogo(bool carrera)
{
    return carrera ? QStringLiteral("carrera") : QStringLiteral("area_asignatura");
}

// A LIKE pattern that finds the text anywhere, its own "%", "_" and "\" matching themselves.
QString patronContiene(const QString& texto)
{
    QString escapado = texto;
    // The backslash is doubled first; done later, it would also double the ones added before "%"
    // and "_". `50%_a` ends as `%50\%\_a%`, which needs the ESCAPE clause of the query that uses
    // it.
    escapado.replace('\\', QStringLiteral("\\\\")).replace('%', QStringLiteral("\\%")).replace('_', QStringLiteral("\\_"));
    return '%' + escapado + '%';
}

// Removes the section and other-situation links that match `condicion`.
void borrarVinculos(const QString& condicion, const db::Params& valores)
{
    // One condition serves both tables although they write their columns in different case,
    // because SQLite ignores case in column names. It may name only columns that both have.
    for (const char* tabla : {"Secciones_Cargos_Personal", "Otros_Cargos_Personal"})
        baseDatos().execute(QStringLiteral("DELETE FROM ") + QLatin1String(tabla) + " WHERE " + condicion,
                            valores);
}

// Copies a row of the central database into the table, position by position.
void copiarFila(const QString& tabla, const QVariantList& valores)
{
    // Three values give "?, ?, ?, ", and dropping the last two characters leaves "?, ?, ?". The
    // INSERT names no columns, so `valores` must bring every column of the table in its own order.
    const QString marcas = QStringLiteral("?, ").repeated(valores.size()).chopped(2);
    baseDatos().execute("INSERT INTO " + tabla + " VALUES (" + marcas + ")", valores);
}

// A row entered here that holds an id of the central database moves to a fresh local id, and
// the rows that point to it follow.
void apartarId(const QString& tabla, const QString& columna, qint32 id, std::initializer_list<const char*> dependientes)
{
    db::Database& base = baseDatos();
    const QVariant existe = base.scalar("SELECT 1 FROM " + tabla + " WHERE " + columna + " = ?", {id});
    // A scalar without a row is not valid: the id is free and there is nothing to move.
    if (!existe.isValid())
        return;
    const qint32 nuevo = nuevoIdLocal(tabla, columna);
    // Example: id 120 is taken here and the fresh id is -4. The row becomes -4, and then so does
    // each dependent row that said 120. The dependent tables must call the column by the same
    // name.
    base.execute("UPDATE " + tabla + " SET " + columna + " = ? WHERE " + columna + " = ?", {nuevo, id});
    for (const char* dependiente : dependientes)
        base.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(QLatin1String(dependiente), columna),
                     {nuevo, id});
}

}  // namespace

qint32 nuevoIdLocal(const QString& tabla, const QString& columna)
{
    // The lowest id ever given is kept in the file: an id freed by a leave never comes back,
    // so nothing that still names it (an earlier year's link, an exchange file) changes hands.
    db::Database& base = baseDatos();
    // Each table has its own property, so teachers and posts count down separately.
    const QString propiedad = QStringLiteral("UltimoIdLocal") + tabla;
    const qint64 dado = base.property(propiedad).toLongLong();
    const qint64 enTabla = base.scalar("SELECT coalesce(min(" + columna + "), 0) FROM " + tabla).toLongLong();
    // With -7 kept and -5 the lowest in the table, the new id is -8, although -6 and -7 are free.
    // With nothing kept and only positive ids, the 0 is the minimum and the first id is -1.
    const qint32 nuevo = qint32(std::min({qint64(0), dado, enTabla}) - 1);
    if (base.propertyExists(propiedad))
        base.setProperty(propiedad, nuevo);
    else
        base.createProperty(propiedad, nuevo);
    return nuevo;
}

void copiarDocenteCentral(const QVariantList& fila)
{
    copiarFila(QStringLiteral("PersonalPofa"), fila);
}

void copiarCargoCentral(const QVariantList& fila)
{
    copiarFila(QStringLiteral("CargosPofa"), fila);
}

void apartarIdDocente(qint32 id)
{
    // The teacher's id is repeated in his posts and in both kinds of links, so all three tables
    // follow it.
    apartarId(QStringLiteral("PersonalPofa"), QStringLiteral("Id_Docente"), id,
              {"CargosPofa", "Secciones_Cargos_Personal", "Otros_Cargos_Personal"});
}

void apartarIdCargo(qint32 id)
{
    apartarId(QStringLiteral("CargosPofa"), QStringLiteral("Id_Cargo"), id,
              {"Secciones_Cargos_Personal", "Otros_Cargos_Personal"});
}

void reemplazarPlantelDesde(db::Database& base, const QString& clave, const QString& desde)
{
    // Posts and links of the school go whatever their year. Teachers are not deleted, since they
    // may hold posts at other schools.
    base.execute("DELETE FROM CargosPofa WHERE CB_CLAVE = ?", {clave});
    base.execute("DELETE FROM Otros_Cargos_Personal WHERE CLAVE = ?", {clave});
    base.execute("DELETE FROM Secciones_Cargos_Personal WHERE CLAVE = ?", {clave});
    // Only teachers whose id is missing are added; one already present keeps his data as they are
    // here.
    db::executeSkippingViolations(base, "INSERT INTO PersonalPofa (" + kColumnasDocente.join(", ") + ") SELECT " +
                                            listaColumnas(kColumnasDocente, "PP") + " FROM " + desde +
                                            " PP WHERE NOT EXISTS (SELECT 1 FROM PersonalPofa WHERE "
                                            "PersonalPofa.Id_Docente = PP.Id_Docente)");
}

int agregarCargosDesde(db::Database& base, const QString& desde)
{
    const QString columnas = kColumnasCargo.join(", ");
    // Naming the columns on both sides makes the order of the source's columns irrelevant. There
    // is no condition on the school, so `desde` must hold just the posts wanted.
    db::executeSkippingViolations(base, "INSERT INTO CargosPofa (" + columnas + ") SELECT " + columnas + " FROM " + desde);
    return base.rowsAffected();
}

void agregarOtrosCargosDesde(db::Database& base, const QString& desde, const QString& clave, bool conSituacion)
{
    QStringList valores;
    for (const QString& c : kColumnasVinculoOtros) {
        // Without `conSituacion` the three columns are not read from the source, which need not
        // have them: the list starts OCP.ID_DOCENTE, OCP.ID_CARGO, 1, ' ', ' '.
        if (!conSituacion && c == "ID_LABORAL")
            valores << QStringLiteral("1");
        else if (!conSituacion && (c == "CLAVEPASOA" || c == "CLAVEPROVIENEDE"))
            valores << QStringLiteral("' '");
        else
            valores << "OCP." + c;
    }
    // The inner joins admit a link only when its post and its teacher are already in this file's
    // tables, so both have to be copied before.
    agregarVinculos(base, "Otros_Cargos_Personal", "ID_OTROS", kColumnasVinculoOtros, "OCP", valores, desde,
                    "INNER JOIN CargosPofa ON OCP.Clave = CargosPofa.CB_CLAVE AND OCP.Id_Docente = "
                    "CargosPofa.Id_Docente AND OCP.Id_Cargo = CargosPofa.Id_Cargo "
                    "INNER JOIN PersonalPofa ON PersonalPofa.Id_Docente = CargosPofa.Id_Docente "
                    "WHERE CargosPofa.CB_CLAVE = ?",
                    clave);
}

void agregarSeccionesCargosDesde(db::Database& base, const QString& desde, const QString& seccionesDesde,
                                 const QString& clave)
{
    QStringList valores;
    // A section may have another id here than in the source, so the id written is that of the
    // local section.
    for (const QString& c : kColumnasVinculoSeccion)
        valores << (c == "Id_Seccion" ? QStringLiteral("SEC.ID_SECCION") : "SCP." + c);
    // SEC_CP is the link's section in the source, and mismaSeccion pairs it with SEC, the local
    // one. If the source's section 12 is 45 here, the link is stored with 45. A link whose section
    // has no pair here, or whose year differs from its section's, is not copied.
    agregarVinculos(base, "Secciones_Cargos_Personal", "Id_DCS", kColumnasVinculoSeccion, "SCP", valores, desde,
                    "INNER JOIN CargosPofa CP ON SCP.Clave = CP.CB_CLAVE AND SCP.Id_Docente = CP.Id_Docente "
                    "AND SCP.Id_Cargo = CP.Id_Cargo "
                    "INNER JOIN " + seccionesDesde + " SEC_CP ON SCP.Id_Seccion = SEC_CP.ID_SECCION AND "
                    "SCP.Clave = SEC_CP.CLAVE AND SCP.AnioLectivo = SEC_CP.ANIO_LECTIVO "
                    "INNER JOIN SECCIONES SEC ON " + mismaSeccion("SEC_CP", "SEC") + " WHERE SEC.CLAVE = ?",
                    clave);
}

const QStringList& catalogosPofa()
{
    static const QStringList nombres = [] {
        QStringList n;
        for (const Catalogo& c : catalogos())
            n << c.tabla;
        return n;
    }();
    return nombres;
}

void agregarCatalogoPofaFaltante(db::Database& base, const QString& tabla, const QString& desde)
{
    // The name goes into the SQL text, so one that is not a listed catalogue is refused before any
    // statement is built.
    const auto c = std::find_if(catalogos().begin(), catalogos().end(), [&](const Catalogo& e) { return e.tabla == tabla; });
    if (c == catalogos().end())
        throw db::DbError(db::err::ItemNotFound, QStringLiteral("%1 no es un catálogo de la planta de personal.").arg(tabla));
    QStringList mismaClave;
    // For CarrerasPofa this gives "C.RAMA = T.RAMA AND C.CARRERA = T.CARRERA". Rows whose key
    // exists here keep their own description.
    for (const QString& k : c->clave)
        mismaClave << "C." + k + " = T." + k;
    db::executeSkippingViolations(base, "INSERT INTO " + tabla + " (" + c->columnas.join(", ") + ") SELECT " +
                                            listaColumnas(c->columnas, "C") + " FROM " + desde +
                                            " C WHERE NOT EXISTS (SELECT 1 FROM " + tabla + " T WHERE " +
                                            mismaClave.join(" AND ") + ")");
}

void DocentePofa::agregarDocente()
{
    // One teacher per document: a second row would leave the posts on the first.
    if (baseDatos().scalar("SELECT 1 FROM PersonalPofa WHERE DOCUMENTO = ?", {documento}).isValid())
        throw db::DbError(db::err::DuplicateKey,
                          QStringLiteral("Ya existe un docente con el documento %1.").arg(documento));
    // The new id goes straight to the table; the object's Id_Docente stays as it was.
    baseDatos().execute(db::insertStatement("PersonalPofa", kColumnasDocente),
                        {nuevoIdLocal(QStringLiteral("PersonalPofa"), QStringLiteral("Id_Docente")), documento,
                         apellido, Sexo, fechaNacimiento(fechaNac), RRHH});
}

void DocentePofa::modificarDocente()
{
    // With RRHH set nothing is written and no error is raised, unlike the missing row below.
    if (RRHH)
        return;
    baseDatos().execute("UPDATE PersonalPofa SET APELLIDO = ?, SEXO = ?, FNACIM = ? WHERE Id_Docente = ?",
                        {apellido, Sexo, fechaNacimiento(fechaNac), Id_Docente});
    exigirFila(QStringLiteral("PersonalPofa"));
}

void DocentePofa::eliminarDocente()
{
    db::Database& base = baseDatos();
    // The posts are listed first because each needs its own id to be deleted through CargoPofa,
    // which also takes its links.
    db::Recordset cargos = base.openRecordset("SELECT Id_Cargo FROM CargosPofa WHERE Id_Docente = ? ORDER BY rowid",
                                              {Id_Docente});
    // There is no check that a row was deleted: a teacher already gone still has his posts and
    // links removed below.
    base.execute("DELETE FROM PersonalPofa WHERE rowid = (SELECT rowid FROM PersonalPofa WHERE Id_Docente = ? "
                 "LIMIT 1)",
                 {Id_Docente});
    for (; !cargos.eof(); cargos.moveNext()) {
        // eliminarCargo deletes by teacher and post, so both ids must be set; the other fields
        // play no part.
        CargoPofa cargo;
        cargo.Id_Docente = Id_Docente;
        cargo.Id_Cargo = cargos.value(0).toInt();
        cargo.eliminarCargo();
    }
    // Nothing is left naming the teacher, whatever its year or school.
    borrarVinculos(QStringLiteral("Id_Docente = ?"), {Id_Docente});
}

bool DocentePofa::tieneCargos() const
{
    return baseDatos().scalar("SELECT 1 FROM CargosPofa WHERE Id_Docente = ?", {Id_Docente}).isValid();
}

void CargoPofa::agregarCargo()
{
    // `secuencia` fills both SECUENCIA and SUBSECUENCIA. A new post starts with a blank SECCION
    // and NOEXISTE false, and its id goes to the table, not to the object.
    baseDatos().execute(db::insertStatement("CargosPofa", kColumnasCargo),
                        {nuevoIdLocal(QStringLiteral("CargosPofa"), QStringLiteral("Id_Cargo")), Id_Docente, documento,
                         secuencia, secuencia, Estado, revista, reg_estat, cb_clave, cb_apoyo, cb_rama, cb_cargo,
                         CB_HORAS, cb_regHora, cb_turno, cb_chm, ci_cargo, RRHH, Carrera, AreaAsignatura, Anio,
                         QStringLiteral(" "), false});
}

void CargoPofa::modificarCargo()
{
    db::Database& base = baseDatos();
    // With RRHH set only CI_CARGO can be changed and the other fields of the object are ignored.
    // Neither branch touches the teacher, the document or the sequence.
    if (RRHH)
        base.execute("UPDATE CargosPofa SET CI_CARGO = ? WHERE Id_Cargo = ?", {ci_cargo, Id_Cargo});
    else
        base.execute("UPDATE CargosPofa SET ESTADO = ?, REG_ESTAT = ?, REVISTA = ?, CB_CLAVE = ?, CB_APOYO = ?, "
                     "CB_RAMA = ?, CB_CARGO = ?, CB_HORAS = ?, CB_REGHORA = ?, CB_TURNO = ?, CB_CHM = ?, ANIO = ?, "
                     "CARRERA = ?, AREA = ?, CI_CARGO = ? WHERE Id_Cargo = ?",
                     {Estado, reg_estat, revista, cb_clave, cb_apoyo, cb_rama, cb_cargo, CB_HORAS, cb_regHora,
                      cb_turno, cb_chm, Anio, Carrera, AreaAsignatura, ci_cargo, Id_Cargo});
    exigirFila(QStringLiteral("CargosPofa"));
}

void CargoPofa::eliminarCargo()
{
    baseDatos().execute("DELETE FROM CargosPofa WHERE Id_Docente = ? AND Id_Cargo = ?", {Id_Docente, Id_Cargo});
    // Has to come before borrarVinculos, whose own deletions would replace the count. When there
    // is no such post the error is raised and the links stay.
    exigirFila(QStringLiteral("CargosPofa"));
    // Links of every year go with the post, so none is left pointing at nobody.
    borrarVinculos(QStringLiteral("Id_Docente = ? AND Id_Cargo = ?"), {Id_Docente, Id_Cargo});
}

QVariant CargoPofa::anioVinculado() const
{
    // The earliest year over both kinds of link: sections in 2021 and 2023 and another situation
    // in 2019 give 2019. A min over no rows still returns a row, so a post without links gives
    // Null. The ids are passed twice, once for each half of the UNION.
    return baseDatos().scalar("SELECT min(AnioLectivo) FROM (SELECT AnioLectivo FROM Secciones_Cargos_Personal "
                              "WHERE Id_Docente = ? AND Id_Cargo = ? UNION ALL SELECT ANIOLECTIVO FROM "
                              "Otros_Cargos_Personal WHERE ID_DOCENTE = ? AND ID_CARGO = ?)",
                              {Id_Docente, Id_Cargo, Id_Docente, Id_Cargo});
}

void CargoPofa::alternarNoExiste()
{
    // coalesce makes a Null count as false, so its first change gives true; NOT of a Null would
    // stay Null. If the post is not of school `cb_clave`, nothing changes and no error is raised.
    baseDatos().execute("UPDATE CargosPofa SET NoExiste = NOT coalesce(NoExiste, 0) WHERE Id_Cargo = ? AND cb_clave = ?",
                        {Id_Cargo, cb_clave});
}

VincularSecciones::VincularSecciones() : AnioLectivo(short(hoy().year())) {}

// Sets the link's fields without writing to the table. Id_DCS and Fecha are not among them and
// keep their values.
void VincularSecciones::crearVincularSeccion(qint32 idDocente, qint32 idCargo, qint32 idSeccion, double horasModulos,
                                             const QString& observaciones, const QString& anio,
                                             const QString& carrera, const QString& areaAsignatura,
                                             short anioLectivo, const QString& clave, short idLaboral,
                                             const QString& clavePasoA, const QString& claveProvieneDe)
{
    Id_Docente = idDocente;
    Id_Cargo = idCargo;
    ID_SECCION = idSeccion;
    HorasModulos = horasModulos;
    Observaciones = observaciones;
    bool numero = false;
    // Only the test uses the trimmed text: "3" and " 3 " are kept as given, while an empty text or
    // "A" becomes "99".
    anio.trimmed().toDouble(&numero);
    Anio = numero ? anio : QStringLiteral("99");
    Carrera = carrera;
    AreaAsignatura = areaAsignatura;
    AnioLectivo = anioLectivo;
    Clave = clave;
    Id_Laboral = idLaboral;
    ClavePasoA = clavePasoA;
    ClaveProvieneDe = claveProvieneDe;
}

void VincularSecciones::insertar(db::Database& base, std::optional<qint32> id) const
{
    // The values follow kColumnasVinculoSeccion one by one; Anio has no column there and is not
    // stored.
    insertarFila(base, "Secciones_Cargos_Personal", "Id_DCS", id, kColumnasVinculoSeccion,
                 {Id_Docente, Id_Cargo, ID_SECCION, AnioLectivo, Clave, db::storedDate(Fecha), Observaciones,
                  HorasModulos, Carrera, AreaAsignatura, Id_Laboral, ClavePasoA, ClaveProvieneDe});
}

void VincularSecciones::agregarSeleccion()
{
    insertar(baseDatos(), std::nullopt);
}

void VincularSecciones::modificarSeleccion()
{
    // The row is found by Id_DCS alone. The teacher and post are not in the SET, so a link cannot
    // move to another post this way.
    baseDatos().execute("UPDATE Secciones_Cargos_Personal SET Id_Seccion = ?, AnioLectivo = ?, Clave = ?, Fecha = ?, "
                        "Observaciones = ?, HorasModulos = ?, Carrera = ?, Area_Asignatura = ?, Id_Laboral = ?, "
                        "ClavePasoA = ?, ClaveProvieneDe = ? WHERE Id_DCS = ?",
                        {ID_SECCION, AnioLectivo, Clave, db::storedDate(Fecha), Observaciones, HorasModulos, Carrera,
                         AreaAsignatura, Id_Laboral, ClavePasoA, ClaveProvieneDe, Id_DCS});
    exigirFila(QStringLiteral("Secciones_Cargos_Personal"));
}

void VincularSecciones::eliminarSeleccion()
{
    // An id of 0 or less returns before any statement runs.
    if (Id_DCS <= 0)
        return;
    baseDatos().execute("DELETE FROM Secciones_Cargos_Personal WHERE Id_DCS = ?", {Id_DCS});
}

void VincularSecciones::eliminarSeleccionarGeneral()
{
    // Finds the link by its contents instead of Id_DCS, so repeated links to the same section go
    // together. The school is the one of establecimientoConsultas(), not the object's Clave.
    baseDatos().execute("DELETE FROM Secciones_Cargos_Personal WHERE Id_Docente = ? AND Id_Cargo = ? AND "
                        "Id_Seccion = ? AND AnioLectivo = ? AND Clave = ?",
                        {Id_Docente, Id_Cargo, ID_SECCION, AnioLectivo, establecimientoConsultas().Clave()});
}

void VincularSecciones::duplicarObjeto(VincularSecciones& destino) const
{
    destino = *this;
}

bool VincularSecciones::CargoVinculado() const
{
    // The section is not compared: one link to any section of that school and year is enough.
    return baseDatos().scalar("SELECT 1 FROM Secciones_Cargos_Personal WHERE Id_Docente = ? AND Id_Cargo = ? AND "
                              "AnioLectivo = ? AND Clave = ? LIMIT 1",
                              {Id_Docente, Id_Cargo, AnioLectivo, Clave})
        .isValid();
}

VincularOtros::VincularOtros() : AnioLectivo(short(hoy().year())) {}

void VincularOtros::insertar(db::Database& base, std::optional<qint32> id) const
{
    // Same order as kColumnasVinculoOtros, where the situation and the two school keys come before
    // the year.
    insertarFila(base, "Otros_Cargos_Personal", "ID_OTROS", id, kColumnasVinculoOtros,
                 {Id_Docente, Id_Cargo, Id_Laboral, ClavePasoA, ClaveProvieneDe, Id_FrenteAlumnado, AnioLectivo, Clave,
                  db::storedDate(Fecha), Observaciones});
}

void VincularOtros::agregarSeleccion()
{
    insertar(baseDatos(), std::nullopt);
}

void VincularOtros::modificarSeleccion()
{
    // Id_Otros finds the row; the teacher and post stay unchanged.
    baseDatos().execute("UPDATE Otros_Cargos_Personal SET ID_LABORAL = ?, CLAVEPASOA = ?, CLAVEPROVIENEDE = ?, "
                        "ID_FRENTEALUMNADO = ?, ANIOLECTIVO = ?, CLAVE = ?, FECHA = ?, OBSERVACIONES = ? "
                        "WHERE ID_OTROS = ?",
                        {Id_Laboral, ClavePasoA, ClaveProvieneDe, Id_FrenteAlumnado, AnioLectivo, Clave,
                         db::storedDate(Fecha), Observaciones, Id_Otros});
    exigirFila(QStringLiteral("Otros_Cargos_Personal"));
}

void VincularOtros::eliminarSeleccion()
{
    // Goes by teacher, post, school and year, not by Id_Otros. The subquery limits the deletion to
    // one row even when several match, and no match raises no error.
    baseDatos().execute("DELETE FROM Otros_Cargos_Personal WHERE rowid = (SELECT rowid FROM Otros_Cargos_Personal "
                        "WHERE ID_DOCENTE = ? AND ID_CARGO = ? AND CLAVE = ? AND ANIOLECTIVO = ? LIMIT 1)",
                        {Id_Docente, Id_Cargo, Clave, AnioLectivo});
}

bool VincularOtros::CargoVinculado() const
{
    return idVinculado() != 0;
}

qint32 VincularOtros::idVinculado() const
{
    // The earliest link when there are several. With none the scalar converts to 0, which
    // CargoVinculado reads as not linked.
    return baseDatos()
        .scalar("SELECT ID_OTROS FROM Otros_Cargos_Personal WHERE ID_DOCENTE = ? AND ID_CARGO = ? AND CLAVE = ? AND "
                "ANIOLECTIVO = ? ORDER BY rowid LIMIT 1",
                {Id_Docente, Id_Cargo, Clave, AnioLectivo})
        .toInt();
}

bool EntradaCatalogoPofa::existeCodigo() const
{
    return baseDatos()
        .scalar("SELECT 1 FROM " + tablaCatalogo(carrera) + " WHERE rama = ? AND " + codigoCatalogo(carrera) + " = ?",
                {rama, codigo})
        .isValid();
}

QStringList EntradaCatalogoPofa::descripcionesParecidas() const
{
    QStringList parecidas;
    // SQLite's LIKE ignores case only in ASCII letters, so "mate" finds "MATEMATICA" but "á" does
    // not find "Á". An empty description gives "%%" and returns every description of the branch
    // that is not Null.
    db::Recordset r = baseDatos().openRecordset("SELECT descripcion FROM " + tablaCatalogo(carrera) +
                                                    " WHERE rama = ? AND descripcion LIKE ? ESCAPE '\\' ORDER BY rowid",
                                                {rama, patronContiene(descripcion)});
    for (; !r.eof(); r.moveNext())
        parecidas << db::toText(r.value(0));
    return parecidas;
}

void EntradaCatalogoPofa::agregar() const
{
    // Does not look for a repeated code itself; existeCodigo answers that beforehand.
    baseDatos().execute("INSERT INTO " + tablaCatalogo(carrera) + " (rama, " + codigoCatalogo(carrera) +
                            ", descripcion) VALUES (?, ?, ?)",
                        {rama, codigo, descripcion});
}

bool CarreraAreaPofa::existe() const
{
    // The career is compared without surrounding spaces on either side, so an empty one finds the
    // five blanks that agregar stores. The subject and year must match as given.
    return baseDatos()
        .scalar("SELECT 1 FROM Carrera_Area_AsignaturaPofa WHERE rama = ? AND trim(carrera) = ? AND "
                "area_asignatura = ? AND anio = ?",
                {rama, carrera.trimmed(), areaAsignatura, anio})
        .isValid();
}

void CarreraAreaPofa::agregar() const
{
    // A blank career is stored as five spaces, any other as given. AREA and ASIGNATURA are written
    // as 'N' in each row added here.
    baseDatos().execute("INSERT INTO Carrera_Area_AsignaturaPofa (rama, carrera, area, asignatura, area_asignatura, "
                        "anio) VALUES (?, ?, 'N', 'N', ?, ?)",
                        {rama, carrera.trimmed().isEmpty() ? QStringLiteral("     ") : carrera, areaAsignatura, anio});
}
