#pragma once

#include "esquema_bd/EsquemaBD.h"
#include "upgrade_tool/ModBDUpdate.h"

#include <QObject>
#include <QString>
#include <functional>

class Modificador;

// The upgrade steps by version; a step left empty is not built yet.
struct PasosActualizacion {
    using Paso = std::function<void(Modificador&)>;
    Paso actualizador40;
    Paso actualizador41;
    Paso pasoVacio = [](Modificador&) {};
    Paso actualizador50;
};

// Reads the schema version of the working database and runs the steps that bring it to
// "50SP08", all in one transaction, after a copy of the file, and then makes every key and
// index of the program's schema that the file lacks; tells the owner through Tarea (once per
// run) and Avance (every step and schema change) and through error(). A file without
// BIBLIOTECA nor the tables every version holds is no database of this program: refused
// (3343) before any step.
class Modificador : public QObject {
    Q_OBJECT
public:
    Modificador(BasesHerramienta& bases, PasosActualizacion pasos, QObject* parent = nullptr);

    void Iniciar();
    bool error() const { return error_; }

    // Schema helpers on the working database that report through Avance.
    esquema::EsquemaBD esquemaBD();
    BasesHerramienta& bases() { return bases_; }

signals:
    void Tarea(int tarea, const QString& objetoDB);
    void Avance(const QString& texto);

private:
    void escribirVersion(const QString& version);
    void fallar(int numero, const QString& descripcion, bool respaldada);

    BasesHerramienta& bases_;
    PasosActualizacion pasos_;
    bool error_ = false;
};

inline const QString kVersionActualHerramienta = "50SP08";

// What the tool tells of a database that needs nothing, of a finished upgrade and of one that
// failed.
inline const QString kBaseYaActualizada = QStringLiteral("La base de datos ya ha sido actualizada.");
inline const QString kActualizacionTerminada = QStringLiteral("Actualización terminada");
inline const QString kActualizacionFallida =
    QStringLiteral("La actualización de la base de datos no se pudo realizar");
