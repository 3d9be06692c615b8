#pragma once

#include "data/ColumnaGrilla.h"
#include "data/ConsultaSql.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// The staff roster of the current school in the working year: it opens the roster's windows
// and hands itself to each, builds the texts its grids and lists bind, lays out their columns,
// checks and builds the sworn statement and copies the school's staff from a central staff
// database. One object serves one opening of the roster.
class EstablecimientoPofa : public QObject {
    Q_OBJECT
public:
    explicit EstablecimientoPofa(QObject* parent = nullptr);

    // Set before the teacher card opens to add or change; the staff list, activated again,
    // refreshes and selects its post again, then clears it.
    bool DocenteNuevo = false;
    QString Unidad;

    // Windows.
    void abrirDocentes();
    void agregarDocente(bool nuevo);
    void modificarDocente(qint32 idDocente, qint32 idCargo);
    void VincularCargo(qint32 idDocente, qint32 idCargo, const QString& tipoCargo, const QString& horasModulos,
                       const QString& rama, const QString& docente);

    // Teachers and posts.
    ConsultaSql retornarDocentes(const QString& clave) const;
    ConsultaSql retornarDocentePorDocumento(const QString& documento) const;
    ConsultaSql retornarDocentesCargos(const QString& clave) const;
    ConsultaSql retornarDocentesCargosPorId(const QString& clave, qint32 idDocente, qint32 idCargo) const;
    ConsultaSql retornarDocente(qint32 idDocente) const;
    ConsultaSql retornarCargosPorID(const QString& clave, qint32 idCargo) const;
    bool siExisteDocente(const QString& documento) const;
    bool siExisteSecuencia(const QString& documento, const QString& secuencia) const;
    // Teachers with a post at the school.
    int ExistePersonalPofa(const QString& clave) const;

    // Links of a post, in the working year at the current school.
    ConsultaSql retornarSeccionesVinculadas(qint32 idDocente, qint32 idCargo, const QString& rama) const;
    ConsultaSql retornarSeccionPorID(qint32 idSeccion) const;
    ConsultaSql retornarSituacionFrenteAlumnado(qint32 idDocente, qint32 idCargo) const;
    // The post's linked sections with each section's whole description and the link's data.
    ConsultaSql retornarSeccionesSeleccion(qint32 idDocente, qint32 idCargo) const;
    // The post's linked sections and one more section of the school and year.
    ConsultaSql retornarSeccionesUnion(qint32 idDocente, qint32 idCargo, qint32 idSeccion) const;

    // Catalogues.
    ConsultaSql retornarCarreras(const QString& rama) const;
    // The branch's areas and subjects, whatever their careers and years.
    ConsultaSql retornarAreasDeRama(const QString& rama) const;
    ConsultaSql retornarCarrerasPorRamaAnio(const QString& rama, short anio) const;
    // Each area once, however many careers of the year share it.
    ConsultaSql retornarAreasAsignaturas(const QString& rama, short anio) const;
    // The areas the branch pairs with its career in the year.
    ConsultaSql retornarCarreraAreasAsignaturas(const QString& rama, const QString& carrera, short anio) const;
    bool correspondeCarrera(const QString& rama, short anio) const;
    bool correspondeArea(const QString& rama, short anio) const;
    ConsultaSql retornarRamas(const QString& rama) const;
    // "" for a branch without a row.
    QString retornarDescripcionRama(const QString& rama) const;
    ConsultaSql retornarCargosRama(const QString& rama, short dependencia, const QString& revista) const;
    ConsultaSql retornarTurnos() const;
    // The descriptions of the labour situations and of the situations in front of the pupils, in
    // table order: a list position is the code less one.
    QStringList retornarSituacionesLaborales() const;
    QStringList retornarSituacionesFrenteAlumnado() const;
    ConsultaSql retornarEstablecimientos(const QString& rama) const;

    // Grid columns.
    void encabezamientoDocentes(QList<ColumnaGrilla>& grilla) const;
    void encabezamientoSeccionesVinculadas(QList<ColumnaGrilla>& grilla) const;

    // Sworn statement: every post of the school is linked in the year or marked as not existing.
    bool verificarDeclaracionJurada() const;
    // Rebuilds DeclaracionJuradaPofa, one row per post and link.
    void generarDeclaracionJurada() const;

    // Import from the central staff database "Base de Datos1.mdb" at the root of `unidad` (a
    // mounted medium or a folder). The file is attached read-only and never changed.
    // AbrirBase reports its own failure and answers false; the caller closes it (cerrarBase).
    bool AbrirBase(const QString& unidad);
    void cerrarBaseCentral();
    int retornarCantidadDeRegistros(const QString& clave) const;
    // Copies the school's teachers, then its posts, in one transaction; rows already present
    // under their id stay as they are. Shows its failure and answers false: nothing stays.
    bool CrearPofa(const QString& clave, int total);

    static QString nombreBaseCentral();

signals:
    void PorcentajeRealizado(double porciento);

private:
    bool baseCentralAbierta_ = false;
};
