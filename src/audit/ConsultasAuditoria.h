#pragma once

#include "audit/Mod_ConsultasAuditoria.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class archivo;
class consultas;
struct consulta;

// What the checks of one run share: the school and year, the general file, the progress list.
struct EstadoAuditoria {
    ContextoAuditoria contexto;
    archivo* general = nullptr;
    std::function<void(const QString&)> progreso;
    bool hayMediaSinOCC = false;
};

// One check: runs the SQL of its id and stores what it finds in its result table, then writes
// its report title and count to the general file.
class ConsultaAuditoria {
public:
    virtual ~ConsultaAuditoria() = default;
    void inicializar(const QString& procedimiento, const consulta& textos);
    void ejecutarConsulta(EstadoAuditoria& estado);

    const QString& procedimiento() const { return procedimiento_; }
    qint32 idTitulo() const { return id_; }
    const QString& titulo() const { return titulo_; }

protected:
    // Shows its title before running (the others after).
    virtual bool tituloAntes() const { return true; }
    virtual void escribirReporte(const ConsultaSql& sql, EstadoAuditoria& estado) = 0;
    // "<report title>Cantidad registros: <n>" to the general file.
    void escribirCantidad(EstadoAuditoria& estado, int cantidad) const;
    // The check's rows appended to a result table: `columnas` of the table filled by `valores`,
    // expressions over the check's rows (Q) after the id; the number of rows.
    int agregarFilas(const ConsultaSql& sql, const QString& tabla, const QString& columnas,
                     const QString& valores) const;

    QString procedimiento_;
    QString titulo_;
    QString tituloReporte_;
    qint32 id_ = 0;
};

class ConsultaAlumno : public ConsultaAuditoria {
protected:
    void escribirReporte(const ConsultaSql& sql, EstadoAuditoria& estado) override;
};

class ConsultaSecciones : public ConsultaAuditoria {
public:
    bool esMultiple = false;  // multi-year sections: no year of study

protected:
    void escribirReporte(const ConsultaSql& sql, EstadoAuditoria& estado) override;
};

class ConsultaConsolid : public ConsultaAuditoria {
public:
    bool imprimirClaveEsta = false;  // rows go to errores_consolidacion_clave with the key

protected:
    void escribirReporte(const ConsultaSql& sql, EstadoAuditoria& estado) override;
};

// Judges each level by the years of study it has inscriptions in: level 6 needs 6, level 7
// needs 3, level 34 needs 2.
class ConsultaEstablec : public ConsultaAuditoria {
public:
    bool soloCant = false;  // only the count to the general file

protected:
    bool tituloAntes() const override { return false; }
    void escribirReporte(const ConsultaSql& sql, EstadoAuditoria& estado) override;
};

class ConsultaEstaSinOCC : public ConsultaAuditoria {
protected:
    bool tituloAntes() const override { return false; }
    void escribirReporte(const ConsultaSql& sql, EstadoAuditoria& estado) override;
};

// Sections into errores_consolidacion_secciones, with the key and the share of boys.
class ConsultaSeccion : public ConsultaAuditoria {
protected:
    bool tituloAntes() const override { return false; }
    void escribirReporte(const ConsultaSql& sql, EstadoAuditoria& estado) override;
};

// The fixed list of checks, in the order they are created.
enum class ColeccionChequeo { importacion, consolidacion, secciones };
enum class ClaseChequeo { alumno, secciones, seccionesMultiples, consolid, establec, sinOcc };
struct DefinicionChequeo {
    ColeccionChequeo coleccion;
    ClaseChequeo clase;
    const char* procedimiento;
    const char* procedimientoEspecial;  // special-education schools (branch "E"); nullptr: the same
    qint32 idTitulo;                    // the id its texts row carries
};
const std::vector<DefinicionChequeo>& definicionesChequeos();

using ListaChequeos = std::vector<std::unique_ptr<ConsultaAuditoria>>;
struct ChequeosAuditoria {
    ListaChequeos importacion;
    ListaChequeos consolidacion;
    ListaChequeos secciones;
};
// The checks of a school, each with its texts row; a check whose procedure has no texts row
// raises 3265 naming it.
ChequeosAuditoria crearChequeos(const consultas& textos, const QString& clave);
