#pragma once

#include <QString>
#include <QtGlobal>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace db {
class Database;
}

// The staff roster's tables (PersonalPofa, CargosPofa, Secciones_Cargos_Personal,
// Otros_Cargos_Personal and the catalogues CarrerasPofa, Areas_AsignaturasPofa,
// Carrera_Area_AsignaturaPofa): their one writer. One row each, written on the open database.
// The operations run without a transaction of their own and let a failing statement's error
// reach the caller. Rows that came from the central staff database (RRHH) keep most of their
// data.

// A fresh id for a teacher or post entered here: below every id of the table and below 1, so
// that it never meets an id of the central staff database, which are positive.
qint32 nuevoIdLocal(const QString& tabla, const QString& columna);

// The import from the central staff database. A row of its teachers' or posts' table, copied
// as it comes, position by position: the tables' columns match ours.
void copiarDocenteCentral(const QVariantList& fila);
void copiarCargoCentral(const QVariantList& fila);
// A teacher entered here under `id`, which the central database also uses, moves to a fresh
// local id, and his posts and links follow; nothing when no teacher has it.
void apartarIdDocente(qint32 id);
// The same for a post and its links.
void apartarIdCargo(qint32 id);

// The merge of a school's roster from another database of the same layout (the exchange
// import): one set-based statement each, on `base`, inside the caller's transaction. `desde`
// names the table the rows come from, schema-qualified; a row that would break a key is passed
// over.

// Empties the school's posts and their links, and adds the teachers of `desde` whose id is not
// here; those here stay as they are.
void reemplazarPlantelDesde(db::Database& base, const QString& clave, const QString& desde);
// Every post of `desde`; answers how many were added.
int agregarCargosDesde(db::Database& base, const QString& desde);
// The other-situation links of `desde` of the school's posts now here, under ids that follow
// the highest here, in the order of theirs. Without `conSituacion` (a file of the earlier
// layout, which has no working situation) each gets situation 1 and blank keys.
void agregarOtrosCargosDesde(db::Database& base, const QString& desde, const QString& clave, bool conSituacion);
// The section links of `desde` of the school's posts now here, each to the section here that is
// the same (mismaSeccion) as its section in `seccionesDesde`; a link whose section has no
// counterpart stays out. New ids as the other-situation links get.
void agregarSeccionesCargosDesde(db::Database& base, const QString& desde, const QString& seccionesDesde,
                                 const QString& clave);
// The catalogues of careers, areas and subjects and their pairings, in the order the merge adds
// them.
const QStringList& catalogosPofa();
// The rows of the catalogue `tabla` (one of catalogosPofa()) in `desde` whose key it lacks.
void agregarCatalogoPofaFaltante(db::Database& base, const QString& tabla, const QString& desde);

// A teacher (PersonalPofa).
class DocentePofa {
public:
    qint32 Id_Docente = 0;
    QString documento = QStringLiteral("0");
    QString Sexo;
    QString apellido;
    QVariant fechaNac;  // a date, or Null
    bool RRHH = false;

    // Adds the teacher under a fresh local id (read back by the document); a document on
    // file is refused.
    void agregarDocente();
    // Surname, sex and birth date of the teacher; nothing for an imported one.
    void modificarDocente();
    // The teacher, then each of his posts, with every link of his of any year.
    void eliminarDocente();
    // Whether any post is his.
    bool tieneCargos() const;
};

// A post of a teacher (CargosPofa).
class CargoPofa {
public:
    qint32 Id_Cargo = 0;
    qint32 Id_Docente = 0;
    QString documento = QStringLiteral(" ");
    QString secuencia = QStringLiteral(" ");
    QString Estado = QStringLiteral(" ");
    QString revista = QStringLiteral(" ");
    QString reg_estat = QStringLiteral(" ");
    QString cb_clave = QStringLiteral(" ");
    QString cb_apoyo = QStringLiteral(" ");
    QString cb_rama = QStringLiteral(" ");
    QString cb_cargo = QStringLiteral(" ");
    QString CB_HORAS = QStringLiteral("0000");
    QString cb_regHora = QStringLiteral("00");
    QString cb_turno = QStringLiteral(" ");
    QString cb_chm = QStringLiteral(" ");
    QString ci_cargo = QStringLiteral(" ");
    short Anio = 0;
    QString Carrera = QStringLiteral(" ");
    QString AreaAsignatura = QStringLiteral(" ");
    bool RRHH = false;

    // Adds the post under a fresh local id.
    void agregarCargo();
    // An imported post changes only its function (ci_cargo).
    void modificarCargo();
    // Fails when the post does not exist; its links of every year go with it.
    void eliminarCargo();
    // The earliest school year in which the post has a section or other-situation link, at
    // any school; Null when it has none.
    QVariant anioVinculado() const;
    // Marks the post of the school cb_clave as not existing there, or clears the mark.
    void alternarNoExiste();
};

// A link of a post to a section of a school year (Secciones_Cargos_Personal).
class VincularSecciones {
public:
    VincularSecciones();

    qint32 Id_DCS = 0;
    qint32 Id_Docente = 0;
    qint32 Id_Cargo = 0;
    qint32 ID_SECCION = 0;
    short AnioLectivo;  // the calendar year of today
    QString Clave = QStringLiteral(" ");
    short Id_Laboral = 0;
    QString ClavePasoA = QStringLiteral(" ");
    QString ClaveProvieneDe = QStringLiteral(" ");
    QVariant Fecha;  // a date, or Null
    QString Observaciones = QStringLiteral(" ");
    double HorasModulos = 0;
    QString Carrera;
    QString AreaAsignatura;
    QString Anio;  // the section's year of study; carried for the windows, never written
    QString caracteristicaSeccion = QStringLiteral(" ");

    // A year of study that is not a number becomes "99".
    void crearVincularSeccion(qint32 idDocente, qint32 idCargo, qint32 idSeccion, double horasModulos,
                              const QString& observaciones, const QString& anio, const QString& carrera,
                              const QString& areaAsignatura, short anioLectivo, const QString& clave,
                              short idLaboral, const QString& clavePasoA, const QString& claveProvieneDe);
    // The table's one INSERT: the link as a new row of `base`, under `id` when given (an
    // imported row keeps the id the import chose), else under the table's next one.
    void insertar(db::Database& base, std::optional<qint32> id) const;
    void agregarSeleccion();
    void modificarSeleccion();
    void eliminarSeleccion();
    // Every link of the post to the section in the year at the current school.
    void eliminarSeleccionarGeneral();
    void duplicarObjeto(VincularSecciones& destino) const;
    // Whether the post has a section link at the school in the year.
    bool CargoVinculado() const;
};

// A link of a post to a situation without a section (Otros_Cargos_Personal).
class VincularOtros {
public:
    VincularOtros();

    qint32 Id_Otros = 0;
    qint32 Id_Docente = 0;
    qint32 Id_Cargo = 0;
    short Id_Laboral = 0;
    QString ClavePasoA = QStringLiteral(" ");
    QString ClaveProvieneDe = QStringLiteral(" ");
    short Id_FrenteAlumnado = 0;
    short AnioLectivo;  // the calendar year of today
    QString Clave = QStringLiteral(" ");
    QVariant Fecha;
    QString Observaciones = QStringLiteral(" ");

    // The table's one INSERT, as VincularSecciones::insertar.
    void insertar(db::Database& base, std::optional<qint32> id) const;
    void agregarSeleccion();
    void modificarSeleccion();
    // The post's link at the school in the year, when there is one.
    void eliminarSeleccion();
    bool CargoVinculado() const;
    // The Id_Otros of that link; 0 when there is none.
    qint32 idVinculado() const;
};

// A career (CarrerasPofa) or an area or subject (Areas_AsignaturasPofa) of a branch's
// catalogue; a code is unique within its branch.
class EntradaCatalogoPofa {
public:
    bool carrera = true;  // false: an area or subject
    QString rama;
    QString codigo;
    QString descripcion;

    // Whether the branch has the code.
    bool existeCodigo() const;
    // The branch's descriptions that contain `descripcion`, in table order.
    QStringList descripcionesParecidas() const;
    void agregar() const;
};

// An area or subject of a career in a year of study of a branch (Carrera_Area_AsignaturaPofa).
class CarreraAreaPofa {
public:
    QString rama;
    QString carrera;  // empty: no career, stored as five blanks
    QString areaAsignatura;
    short anio = 0;

    // Whether the branch has the pairing; a row without career matches an empty career.
    bool existe() const;
    void agregar() const;
};
