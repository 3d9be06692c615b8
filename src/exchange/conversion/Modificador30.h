#pragma once

#include "esquema_bd/EsquemaBD.h"
#include "platform/db/Database.h"

#include <QObject>
#include <QString>

namespace conversion {

// Brings an exchange database of version 3.0 (`base`) to the 4.0 layout: repairs it, then
// regroups kindergarten and maternal sections, re-codes levels, moves sibling, withdrawal,
// documentation and health data to their 4.0 tables, splits sections by school year, adds the
// compensation table and changes the key of vocational-training schools. Everything runs in
// one transaction of `base`: a failure leaves it as it was, shows the converter's message and
// sets error(). The working database (`trabajo`) is only read.
class Modificador : public QObject {
    Q_OBJECT
public:
    Modificador(db::Database& base, db::Database& trabajo, QObject* parent = nullptr);

    void Iniciar();
    bool error() const { return error_; }

signals:
    // Before each step: the kind of task and what is being done.
    void Tarea(int tarea, const QString& objetoDB);

private:
    void gruposJardinYMaternal();
    void quitarDescripciones();
    void recodificarNiveles();
    void crearEstadoCompensacion();
    void migrarCompensaciones();
    void migrarHermanosYBajas();
    void migrarDocumentacion();
    void agregarContactosSalud();
    void migrarSalud();
    void seccionesPorAnio();
    void cambiarClavesFormacionProfesional();
    void cambiarClave(const QString& vieja, const QString& nueva);
    void borrarMigrado();
    void cerrarYLimpiarEstados();
    void deshacer(int profundidad);
    void fallar(int numero, const QString& descripcion);

    db::Database& base_;
    db::Database& trabajo_;
    esquema::EsquemaBD esquema_;
    bool error_ = false;
    bool migroHermanosYBajas_ = false;
    bool migroDocumentacion_ = false;
    bool migroSalud_ = false;
};

}  // namespace conversion
