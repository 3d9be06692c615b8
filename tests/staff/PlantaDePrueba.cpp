/*
 * Builds the staff data that tests start from: a school set as current, then teachers, posts,
 * sections and the links between them. The helpers are called in order of dependence, since a post
 * needs its teacher's row and a link takes the ids of both. Posts and links are saved through the
 * program's own record classes, while teachers and sections are inserted directly. The current
 * school, the school year and today's date are set for the whole program, and filas() reads
 * results back as text for comparison.
 */
#include "PlantaDePrueba.h"

#include "data/Contexto.h"
#include "data/Mdb.h"
#include "data/RegistrosPofa.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "establishment/ProtocoloEstablecimiento.h"
#include "platform/db/Value.h"

void PlantaDePrueba::SetUp()
{
    programa.copiarBaseCompleta();
    programa.conectar();
    asignarAnioLectivo(2024);
    fijarHoy(QDate(2024, 3, 4));
    baseDatos().execute("INSERT INTO \"MAESTRO ESTABLECIMIENTOS\" (CLAVE, DEPEND, DTO, ORGANIZA, RAMA, NRO_EST, "
                        "NOMBRE) VALUES (?, '1', '001', 'PP', 'P', '0001', 'ESCUELA DE PRUEBA')",
                        {clave});
    // The same key goes into the table row and the object, so queries by key and code that asks
    // for the current establishment agree.
    auto e = crearEstablecimiento(ClaseEstablecimiento::EGB);
    e->Clave(clave);
    asignarEstablecimientoActual(std::move(e));
}

void PlantaDePrueba::TearDown()
{
    // Closed here, before the fixture and its members are destroyed.
    pofa.cerrarBaseCentral();
    asignarEstablecimientoActual(nullptr);
    EXPECT_EQ(dialogos.pending(), 0) << "queued answers left unused";
}

// An id of 0 or less is bound as null, so SQLite assigns the key; either way the caller gets the
// id of the inserted row.
qint32 PlantaDePrueba::docente(const QString& documento, const QString& apellido, bool rrhh, qint32 id,
                               const QString& fnacim)
{
    baseDatos().execute("INSERT INTO PersonalPofa (Id_Docente, DOCUMENTO, APELLIDO, SEXO, FNACIM, RRHH) "
                        "VALUES (?, ?, ?, 'F', ?, ?)",
                        {id > 0 ? QVariant(id) : db::nullValue(), documento, apellido, fnacim, rrhh});
    return qint32(baseDatos().lastInsertId());
}

qint32 PlantaDePrueba::cargo(qint32 idDocente, const QString& secuencia, bool rrhh, bool noExiste,
                             const QString& claveCargo)
{
    CargoPofa c;
    c.Id_Docente = idDocente;
    // The document is copied from the teacher's row, so docente() must have been called first.
    c.documento = db::toText(baseDatos().scalar("SELECT DOCUMENTO FROM PersonalPofa WHERE Id_Docente = ?", {idDocente}));
    c.secuencia = secuencia;
    // Without a key of its own the post belongs to the fixture's school; passing one places it in
    // another school.
    c.cb_clave = claveCargo.isEmpty() ? clave : claveCargo;
    c.cb_rama = "P";
    c.cb_cargo = "MG";
    c.CB_HORAS = "0350";
    c.RRHH = rrhh;
    c.agregarCargo();
    // Read straight after the insert, before another one can replace the value.
    const qint32 id = qint32(baseDatos().lastInsertId());
    if (noExiste)
        baseDatos().execute("UPDATE CargosPofa SET NOEXISTE = 1, SECCION = NULL WHERE Id_Cargo = ?", {id});
    return id;
}

// Only the id, year, study year and name vary; the remaining columns get fixed values, and the
// section belongs to the fixture's school.
void PlantaDePrueba::seccion(qint32 id, const QString& nombre, short anio, int anioEstudio)
{
    baseDatos().execute(
        "INSERT INTO SECCIONES (ID_SECCION, ANIO_LECTIVO, CLAVE, CT_TIPO_ED, CT_NIVEL, CT_ANO_ES, CODCICLO, CT_TURNO, "
        "CT_SECCION, CT_TIPO_SE, CT_MODAL, COD_TERMINALIDAD, COD_LUGAR, ID_MULTIPLE, OTRA_TERM, ARTIC_EXTEN, CODDISC, "
        "CODATEN, FECHA_INICIO) VALUES (?, ?, ?, 1, 2, ?, 0, 'M', ?, 'I', 0, 0, 1, 0, '', '', 0, 0, '2024-03-01')",
        {id, anio, clave, anioEstudio, nombre});
}

void PlantaDePrueba::vincularSeccion(qint32 idDocente, qint32 idCargo, qint32 idSeccion, short anio, short laboral)
{
    VincularSecciones v;
    v.crearVincularSeccion(idDocente, idCargo, idSeccion, 4, "", "1", "", "", anio, clave, laboral, " ", " ");
    // A fixed date keeps the stored rows the same on each run.
    v.Fecha = QDate(2024, 3, 1);
    v.agregarSeleccion();
}

void PlantaDePrueba::vincularOtros(qint32 idDocente, qint32 idCargo, short frente, short anio, short laboral)
{
    VincularOtros v;
    v.Id_Docente = idDocente;
    v.Id_Cargo = idCargo;
    v.Id_FrenteAlumnado = frente;
    v.Id_Laboral = laboral;
    v.AnioLectivo = anio;
    v.Clave = clave;
    v.agregarSeleccion();
}

// Gives one string per row with the columns joined by a slash, so values MG and P become "MG/P"; a
// query without rows gives an empty list.
QStringList PlantaDePrueba::filas(const QString& sql, const db::Params& params) const
{
    QStringList resultado;
    db::Recordset r = baseDatos().openRecordset(sql, params);
    for (; !r.eof(); r.moveNext()) {
        QStringList valores;
        for (int i = 0; i < r.fieldCount(); ++i)
            valores << db::toText(r.value(i));
        resultado << valores.join('/');
    }
    return resultado;
}

QString PlantaDePrueba::crearBaseCentral(const QString& sql)
{
    const QString ruta = carpetaCentral.filePath(EstablecimientoPofa::nombreBaseCentral());
    // Uses the password of the working connection, so both databases open with the same one.
    auto central = db::Database::create(ruta, db::Database::passwordOf(retornarConexion()));
    for (const char* tabla : {"PersonalPofa", "CargosPofa"}) {
        // Takes each table's definition from the working database and changes only its name,
        // CargosPofa becoming CargosGral, so the central columns match the local ones.
        QString crear = baseDatos().scalar("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?",
                                           {QString::fromLatin1(tabla)})
                            .toString();
        crear.replace(QString::fromLatin1(tabla), QString::fromLatin1(tabla).replace("Pofa", "Gral"));
        central->execute(crear);
    }
    if (!sql.isEmpty())
        central->execute(sql);
    // Closed before the path is returned, leaving the file free for the code under test to open.
    central->close();
    return ruta;
}
