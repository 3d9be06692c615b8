#include "data/RegistrosPofa.h"

#include "data/Contexto.h"
#include "data/EstablecimientoConsultas.h"
#include "data/Mdb.h"
#include "data/mod_Variables.h"
#include "platform/db/Sql.h"
#include "platform/db/Value.h"

#include <QDate>

#include <algorithm>
#include <initializer_list>

namespace {

// The row under `id` first, in its column, when given.
void insertarFila(db::Database& base, const QString& tabla, const QString& columnaId, std::optional<qint32> id,
                  QStringList columnas, db::Params valores)
{
    if (id) {
        columnas.prepend(columnaId);
        valores.positional.prepend(*id);
    }
    base.execute(db::insertStatement(tabla, columnas), valores);
}

// An edit of the first row of a query fails, as the engine does, when there is no row.
void exigirFila(const QString& tabla)
{
    if (baseDatos().rowsAffected() == 0)
        throw db::DbError(db::err::NoCurrentRecord, QStringLiteral("No hay un registro actual en %1.").arg(tabla));
}

QVariant fechaNacimiento(const QVariant& fecha)
{
    const QVariant iso = db::storedDate(fecha);
    return db::isNull(iso) ? db::nullValue() : QVariant(iso.toString().remove('-'));
}

QString tablaCatalogo(bool carrera)
{
    return carrera ? QStringLiteral("CarrerasPofa") : QStringLiteral("Areas_AsignaturasPofa");
}

QString codigoCatalogo(bool carrera)
{
    return carrera ? QStringLiteral("carrera") : QStringLiteral("area_asignatura");
}

// A LIKE pattern that finds the text anywhere, its own "%", "_" and "\" matching themselves.
QString patronContiene(const QString& texto)
{
    QString escapado = texto;
    escapado.replace('\\', QStringLiteral("\\\\")).replace('%', QStringLiteral("\\%")).replace('_', QStringLiteral("\\_"));
    return '%' + escapado + '%';
}

// Removes the section and other-situation links that match `condicion`.
void borrarVinculos(const QString& condicion, const db::Params& valores)
{
    for (const char* tabla : {"Secciones_Cargos_Personal", "Otros_Cargos_Personal"})
        baseDatos().execute(QStringLiteral("DELETE FROM ") + QLatin1String(tabla) + " WHERE " + condicion,
                            valores);
}

// Copies a row of the central database into the table, position by position.
void copiarFila(const QString& tabla, const QVariantList& valores)
{
    const QString marcas = QStringLiteral("?, ").repeated(valores.size()).chopped(2);
    baseDatos().execute("INSERT INTO " + tabla + " VALUES (" + marcas + ")", valores);
}

// A row entered here that holds an id of the central database moves to a fresh local id, and
// the rows that point to it follow.
void apartarId(const QString& tabla, const QString& columna, qint32 id, std::initializer_list<const char*> dependientes)
{
    db::Database& base = baseDatos();
    const QVariant existe = base.scalar("SELECT 1 FROM " + tabla + " WHERE " + columna + " = ?", {id});
    if (!existe.isValid())
        return;
    const qint32 nuevo = nuevoIdLocal(tabla, columna);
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
    const QString propiedad = QStringLiteral("UltimoIdLocal") + tabla;
    const qint64 dado = base.property(propiedad).toLongLong();
    const qint64 enTabla = base.scalar("SELECT coalesce(min(" + columna + "), 0) FROM " + tabla).toLongLong();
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
    apartarId(QStringLiteral("PersonalPofa"), QStringLiteral("Id_Docente"), id,
              {"CargosPofa", "Secciones_Cargos_Personal", "Otros_Cargos_Personal"});
}

void apartarIdCargo(qint32 id)
{
    apartarId(QStringLiteral("CargosPofa"), QStringLiteral("Id_Cargo"), id,
              {"Secciones_Cargos_Personal", "Otros_Cargos_Personal"});
}

void DocentePofa::agregarDocente()
{
    // One teacher per document: a second row would leave the posts on the first.
    if (baseDatos().scalar("SELECT 1 FROM PersonalPofa WHERE DOCUMENTO = ?", {documento}).isValid())
        throw db::DbError(db::err::DuplicateKey,
                          QStringLiteral("Ya existe un docente con el documento %1.").arg(documento));
    baseDatos().execute("INSERT INTO PersonalPofa (Id_Docente, DOCUMENTO, APELLIDO, SEXO, FNACIM, RRHH) "
                        "VALUES (?, ?, ?, ?, ?, ?)",
                        {nuevoIdLocal(QStringLiteral("PersonalPofa"), QStringLiteral("Id_Docente")), documento,
                         apellido, Sexo, fechaNacimiento(fechaNac), RRHH});
}

void DocentePofa::modificarDocente()
{
    if (RRHH)
        return;
    baseDatos().execute("UPDATE PersonalPofa SET APELLIDO = ?, SEXO = ?, FNACIM = ? WHERE Id_Docente = ?",
                        {apellido, Sexo, fechaNacimiento(fechaNac), Id_Docente});
    exigirFila(QStringLiteral("PersonalPofa"));
}

void DocentePofa::eliminarDocente()
{
    db::Database& base = baseDatos();
    db::Recordset cargos = base.openRecordset("SELECT Id_Cargo FROM CargosPofa WHERE Id_Docente = ? ORDER BY rowid",
                                              {Id_Docente});
    base.execute("DELETE FROM PersonalPofa WHERE rowid = (SELECT rowid FROM PersonalPofa WHERE Id_Docente = ? "
                 "LIMIT 1)",
                 {Id_Docente});
    for (; !cargos.eof(); cargos.moveNext()) {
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
    baseDatos().execute(
        "INSERT INTO CargosPofa (Id_Cargo, Id_Docente, DOCUMENTO, SECUENCIA, SUBSECUENCIA, ESTADO, REG_ESTAT, REVISTA, "
        "CB_CLAVE, CB_APOYO, CB_RAMA, CB_CARGO, CB_HORAS, CB_REGHORA, CB_TURNO, CB_CHM, CI_CARGO, ANIO, CARRERA, AREA, "
        "RRHH, NOEXISTE, SECCION) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ' ')",
        {nuevoIdLocal(QStringLiteral("CargosPofa"), QStringLiteral("Id_Cargo")), Id_Docente, documento, secuencia, secuencia, Estado, reg_estat, revista, cb_clave, cb_apoyo, cb_rama,
         cb_cargo, CB_HORAS, cb_regHora, cb_turno, cb_chm, ci_cargo, Anio, Carrera, AreaAsignatura, RRHH});
}

void CargoPofa::modificarCargo()
{
    db::Database& base = baseDatos();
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
    exigirFila(QStringLiteral("CargosPofa"));
    // Links of every year go with the post, so none is left pointing at nobody.
    borrarVinculos(QStringLiteral("Id_Docente = ? AND Id_Cargo = ?"), {Id_Docente, Id_Cargo});
}

QVariant CargoPofa::anioVinculado() const
{
    return baseDatos().scalar("SELECT min(AnioLectivo) FROM (SELECT AnioLectivo FROM Secciones_Cargos_Personal "
                              "WHERE Id_Docente = ? AND Id_Cargo = ? UNION ALL SELECT ANIOLECTIVO FROM "
                              "Otros_Cargos_Personal WHERE ID_DOCENTE = ? AND ID_CARGO = ?)",
                              {Id_Docente, Id_Cargo, Id_Docente, Id_Cargo});
}

void CargoPofa::alternarNoExiste()
{
    baseDatos().execute("UPDATE CargosPofa SET NoExiste = NOT coalesce(NoExiste, 0) WHERE Id_Cargo = ? AND cb_clave = ?",
                        {Id_Cargo, cb_clave});
}

VincularSecciones::VincularSecciones() : AnioLectivo(short(hoy().year())) {}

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
    insertarFila(base, "Secciones_Cargos_Personal", "Id_DCS", id,
                 {"Id_Docente", "Id_Cargo", "Id_Seccion", "AnioLectivo", "Clave", "Fecha", "Observaciones",
                  "HorasModulos", "Carrera", "Area_Asignatura", "Id_Laboral", "ClavePasoA", "ClaveProvieneDe"},
                 {Id_Docente, Id_Cargo, ID_SECCION, AnioLectivo, Clave, db::storedDate(Fecha), Observaciones,
                  HorasModulos, Carrera, AreaAsignatura, Id_Laboral, ClavePasoA, ClaveProvieneDe});
}

void VincularSecciones::agregarSeleccion()
{
    insertar(baseDatos(), std::nullopt);
}

void VincularSecciones::modificarSeleccion()
{
    baseDatos().execute("UPDATE Secciones_Cargos_Personal SET Id_Seccion = ?, AnioLectivo = ?, Clave = ?, Fecha = ?, "
                        "Observaciones = ?, HorasModulos = ?, Carrera = ?, Area_Asignatura = ?, Id_Laboral = ?, "
                        "ClavePasoA = ?, ClaveProvieneDe = ? WHERE Id_DCS = ?",
                        {ID_SECCION, AnioLectivo, Clave, db::storedDate(Fecha), Observaciones, HorasModulos, Carrera,
                         AreaAsignatura, Id_Laboral, ClavePasoA, ClaveProvieneDe, Id_DCS});
    exigirFila(QStringLiteral("Secciones_Cargos_Personal"));
}

void VincularSecciones::eliminarSeleccion()
{
    if (Id_DCS <= 0)
        return;
    baseDatos().execute("DELETE FROM Secciones_Cargos_Personal WHERE Id_DCS = ?", {Id_DCS});
}

void VincularSecciones::eliminarSeleccionarGeneral()
{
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
    return baseDatos().scalar("SELECT 1 FROM Secciones_Cargos_Personal WHERE Id_Docente = ? AND Id_Cargo = ? AND "
                              "AnioLectivo = ? AND Clave = ? LIMIT 1",
                              {Id_Docente, Id_Cargo, AnioLectivo, Clave})
        .isValid();
}

VincularOtros::VincularOtros() : AnioLectivo(short(hoy().year())) {}

void VincularOtros::insertar(db::Database& base, std::optional<qint32> id) const
{
    insertarFila(base, "Otros_Cargos_Personal", "ID_OTROS", id,
                 {"ID_DOCENTE", "ID_CARGO", "ID_LABORAL", "CLAVEPASOA", "CLAVEPROVIENEDE", "ID_FRENTEALUMNADO",
                  "ANIOLECTIVO", "CLAVE", "FECHA", "OBSERVACIONES"},
                 {Id_Docente, Id_Cargo, Id_Laboral, ClavePasoA, ClaveProvieneDe, Id_FrenteAlumnado, AnioLectivo, Clave,
                  db::storedDate(Fecha), Observaciones});
}

void VincularOtros::agregarSeleccion()
{
    insertar(baseDatos(), std::nullopt);
}

void VincularOtros::modificarSeleccion()
{
    baseDatos().execute("UPDATE Otros_Cargos_Personal SET ID_LABORAL = ?, CLAVEPASOA = ?, CLAVEPROVIENEDE = ?, "
                        "ID_FRENTEALUMNADO = ?, ANIOLECTIVO = ?, CLAVE = ?, FECHA = ?, OBSERVACIONES = ? "
                        "WHERE ID_OTROS = ?",
                        {Id_Laboral, ClavePasoA, ClaveProvieneDe, Id_FrenteAlumnado, AnioLectivo, Clave,
                         db::storedDate(Fecha), Observaciones, Id_Otros});
    exigirFila(QStringLiteral("Otros_Cargos_Personal"));
}

void VincularOtros::eliminarSeleccion()
{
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
    db::Recordset r = baseDatos().openRecordset("SELECT descripcion FROM " + tablaCatalogo(carrera) +
                                                    " WHERE rama = ? AND descripcion LIKE ? ESCAPE '\\' ORDER BY rowid",
                                                {rama, patronContiene(descripcion)});
    for (; !r.eof(); r.moveNext())
        parecidas << db::toText(r.value(0));
    return parecidas;
}

void EntradaCatalogoPofa::agregar() const
{
    baseDatos().execute("INSERT INTO " + tablaCatalogo(carrera) + " (rama, " + codigoCatalogo(carrera) +
                            ", descripcion) VALUES (?, ?, ?)",
                        {rama, codigo, descripcion});
}

bool CarreraAreaPofa::existe() const
{
    return baseDatos()
        .scalar("SELECT 1 FROM Carrera_Area_AsignaturaPofa WHERE rama = ? AND trim(carrera) = ? AND "
                "area_asignatura = ? AND anio = ?",
                {rama, carrera.trimmed(), areaAsignatura, anio})
        .isValid();
}

void CarreraAreaPofa::agregar() const
{
    baseDatos().execute("INSERT INTO Carrera_Area_AsignaturaPofa (rama, carrera, area, asignatura, area_asignatura, "
                        "anio) VALUES (?, ?, 'N', 'N', ?, ?)",
                        {rama, carrera.trimmed().isEmpty() ? QStringLiteral("     ") : carrera, areaAsignatura, anio});
}
