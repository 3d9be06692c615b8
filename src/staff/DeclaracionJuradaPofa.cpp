/*
 * Checks whether the current school's posts are accounted for and builds the table of its sworn
 * statement. The check sets the number of posts against the linked ones of the working year plus
 * those marked as not existing. The build remakes DeclaracionJuradaPofa in one transaction, first
 * with linked posts and then with those marked NoExiste. The two share only the current school and
 * the working year, and the build does not call the check, so running it beforehand is up to the
 * caller.
 */
#include "staff/EstablecimientoPofa.h"

#include "data/Mdb.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/db/Database.h"

namespace {

// The word of a labour situation code, as the sworn statement prints it.
QString palabraLaboral(const QString& columna)
{
    // The column goes in as SQL text, at every %1 at once, so it must be a fixed name from the
    // code. With no ELSE, a code outside 1 to 12 gives Null, which lets the caller's coalesce go
    // on to the other link table.
    return QStringLiteral(
               "CASE WHEN %1 = 1 THEN 'NORMAL' WHEN %1 IN (2, 3, 4) THEN 'LICENCIA' WHEN %1 IN (5, 7) THEN "
               "'ORD.TEC.' WHEN %1 IN (6, 8) THEN 'COMISION' WHEN %1 IN (9, 11) THEN 'T.PASIVAS' WHEN %1 IN (10, 12) "
               "THEN 'MOV.EXTR.' END")
        .arg(columna);
}

}  // namespace

// With 10 posts, 2 of them marked and 8 linked, 8 + 2 equals 10 and the answer is true. A school
// with neither posts nor links also passes, as 0 equals 0.
bool EstablecimientoPofa::verificarDeclaracionJurada() const
{
    db::Database& base = baseDatos();
    const QString clave = establecimientoActual().Clave();
    const short anio = retornarAnioLectivo();
    const int cargos = base.scalar("SELECT count(*) FROM CargosPofa WHERE cb_clave = ?", {clave}).toInt();
    const int noExisten =
        base.scalar("SELECT count(*) FROM CargosPofa WHERE cb_clave = ? AND NoExiste <> 0 AND seccion IS NULL", {clave})
            .toInt();
    // UNION drops equal rows, so a post that one teacher holds in three sections counts once, also
    // when it has a row in Otros_Cargos_Personal as well.
    const int vinculados =
        base.scalar("SELECT count(*) FROM ("
                    "SELECT SCP.id_docente, SCP.id_cargo, SCP.clave, SCP.anioLectivo FROM Secciones_Cargos_Personal SCP "
                    "INNER JOIN CargosPofa C ON SCP.id_cargo = C.id_cargo WHERE SCP.clave = ? AND SCP.anioLectivo = ? "
                    "AND SCP.id_laboral > 0 "
                    "UNION SELECT OCP.id_docente, OCP.id_cargo, OCP.clave, OCP.anioLectivo FROM Otros_Cargos_Personal OCP "
                    "INNER JOIN CargosPofa C ON OCP.id_cargo = C.id_cargo WHERE OCP.clave = ? AND OCP.anioLectivo = ? "
                    "AND OCP.id_frenteAlumnado > 0)",
                    {clave, anio, clave, anio})
            .toInt();
    return vinculados + noExisten == cargos;
}

// A link reaches its section by section, school and year: section ids repeat across years. A
// post's NoExiste left Null reads as not marked, as its check box shows it.
void EstablecimientoPofa::generarDeclaracionJurada() const
{
    db::Database& base = baseDatos();
    const QString clave = establecimientoActual().Clave();
    const short anio = retornarAnioLectivo();
    db::Transaction transaccion(base);
    if (existeTabla(QStringLiteral("DeclaracionJuradaPofa")))
        base.execute(QStringLiteral("DROP TABLE DeclaracionJuradaPofa"));
    // The INSERT below names no columns and fills these thirteen by position, so a change of order
    // or number here has to be made there too. Year '3' and section 'A' give '3-A', or just 'A'
    // without a catalogue year.
    base.makeTable(
        QStringLiteral("DeclaracionJuradaPofa"),
        "SELECT DISTINCT P.Apellido, C.Documento, C.Secuencia, C.cb_cargo AS Cargo, C.ci_cargo AS Funcion, C.Revista, "
        "CASE WHEN OCP.Id_FrenteAlumnado IS NULL THEN coalesce(A.anio_est || '-', '') || S.ct_seccion "
        "ELSE CASE OCP.Id_FrenteAlumnado WHEN 1 THEN 'NINGUNA' WHEN 2 THEN 'TODAS ' WHEN 3 THEN 'ALGUNAS' "
        "WHEN 4 THEN 'UNIVERSAL' WHEN 5 THEN 'CONVENIADO' ELSE ' ' END END AS Anio_Seccion, "
        "S.ct_turno AS turno, CASE WHEN SCP.horasModulos > 0 THEN SCP.horasModulos ELSE ' ' END AS horasModulos, "
        "SCP.carrera, SCP.area_asignatura AS Area, "
        "coalesce(" + palabraLaboral("SCP.id_laboral") + ", " + palabraLaboral("OCP.id_laboral") +
            ", ' ') AS SituacionLaboral, "
            "CASE WHEN C.RRHH <> 0 THEN ' ' ELSE 'X' END AS Nuevo "
            "FROM PersonalPofa AS P INNER JOIN CargosPofa AS C ON P.id_docente = C.id_docente "
            "LEFT JOIN Secciones_Cargos_Personal SCP ON C.id_docente = SCP.id_docente AND C.id_cargo = SCP.id_cargo "
            "LEFT JOIN Otros_Cargos_Personal OCP ON C.id_docente = OCP.id_docente AND C.id_cargo = OCP.id_cargo "
            "LEFT JOIN SECCIONES AS S ON SCP.id_seccion = S.id_seccion AND SCP.clave = S.clave "
            "AND SCP.anioLectivo = S.anio_lectivo "
            "LEFT JOIN ANIOS_ESTUDIO AS A ON S.ct_tipo_ed = A.ct_tipo_ed AND S.ct_nivel = A.ct_nivel "
            "AND S.ct_ano_es = A.ct_ano_es "
            "WHERE C.cb_clave = ? AND (SCP.anioLectivo = ? OR OCP.anioLectivo = ?) AND S.FECHA_BAJA IS NULL "
            "AND coalesce(C.NoExiste, 0) = 0",
        {clave, anio, anio});
    // A post that does not exist has no hours: blank in a column that may hold numbers only.
    base.execute("INSERT INTO DeclaracionJuradaPofa SELECT DISTINCT P.Apellido, C.Documento, C.Secuencia, "
                 "C.cb_cargo, C.ci_cargo, C.Revista, ' ', ' ', NULL, ' ', ' ', 'NO EXISTE', "
                 "CASE WHEN C.RRHH <> 0 THEN ' ' ELSE 'X' END FROM PersonalPofa AS P INNER JOIN CargosPofa AS C "
                 "ON P.id_docente = C.id_docente WHERE C.cb_clave = ? AND C.NoExiste <> 0",
                 {clave});
    // Only here do the drop, the new table and both sets of rows take effect together.
    transaccion.commit();
}
