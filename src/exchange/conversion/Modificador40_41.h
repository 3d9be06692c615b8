#pragma once

#include "platform/db/Database.h"

#include <QString>

namespace conversion {

// Brings an exchange database of the 4.0 layout to the 4.1 layout the merges read, in one
// transaction of that database: new columns, the student's origin as a code and a text, the
// health-insurance flag, the staff key, the IT-equipment items re-coded and, for a
// physical-education school, one timetable row per weekday and its sections re-coded.
class Modificador40_41 {
public:
    explicit Modificador40_41(db::Database& base) : base_(base) {}

    // Runs the conversion. A failure rolls every change back, shows the converter's
    // messages and sets error(); nothing is thrown.
    void Iniciar();
    bool error() const { return error_; }

    // Adds the column when the table has none of that name; a missing table is an error.
    // `Tipo` is a type code 0-13 (13 "TEXT" takes `tamanio`).
    void AgregarColumna(const QString& tabla, const QString& Campo, int Tipo, int tamanio, bool Nulo);

private:
    void agregarColumnasEstablecimiento();
    void marcarObraSocial();
    void convertirProcedencia();
    void convertirPersonal();
    void convertirEquipamiento();
    void convertirHorarios();
    void crearHorarioPorDia();
    void recodificarSecciones();
    bool esEducacionFisica();
    void fallar(int numero, const QString& descripcion);

    db::Database& base_;
    bool error_ = false;
};

}  // namespace conversion
