#pragma once

#include <QObject>
#include <QString>
#include <exception>
#include <memory>

namespace db {
class Database;
class OutsideDatabase;
class ValueChecksAside;
}  // namespace db
struct ContextoImportacion;

// Brings one exchange file into the working database: copies it into the private folder
// "Import" of the program folder, extracts it, recognises its kind, checks it, converts or
// adapts a private copy when the file needs it, and runs one merge sequence in one
// transaction. Every step is told through Estado. One object serves one import:
// inicializar, Tipo, Importar, error.
//
// A refused or failed import changes nothing in the working database, says why in one
// message, and leaves neither the import folder nor any work table behind.
class iMPORTADOR : public QObject {
    Q_OBJECT
public:
    explicit iMPORTADOR(QObject* parent = nullptr);
    ~iMPORTADOR() override;

    // The file `nombre` of the folder `origen`: copied, extracted, recognised (steps 1-3).
    void inicializar(const QString& nombre, const QString& origen);
    // The kind found: 4 a 3.0 database, 1 a 4.0 file, 6 a 4.1 file, or the file's
    // `TipoExportacion` (5, 7, 8, 9 ...); -1 when it could not be read.
    short Tipo() const { return tipo_; }
    // Mode: 1 4.0 file, 2 3.0 database, 3 third-cycle hand-over, 4 4.1 file, 5 own file of
    // this version, 6 basic-secondary hand-over. fechaI: "dd/mm/yyyy" for 3 and 6.
    void Importar(short Import, const QString& fechaI);
    // -1 once a step has failed, else 0.
    short error() const { return error_; }

    // The program's folder where imports are unpacked.
    static QString carpetaImportacion();

signals:
    void Estado(short NumTarea, const QString& DescrTarea, const QString& Registros);

private:
    struct Plan;
    void prepararArchivos(const QString& nombre, const QString& origen);
    void descomprimirArchivo(const QString& nombre);
    short detectarTipo();
    Plan planificar(short Import) const;
    void ejecutar(const Plan& plan, ContextoImportacion& ctx);
    void fusionar(const Plan& plan, ContextoImportacion& ctx);
    db::OutsideDatabase& prepararCopia(const Plan& plan, ContextoImportacion& ctx);
    void fallar(short tarea, const QString& titulo, const QString& texto);
    void limpiarImportacion();
    // Waits for the check of the file; false when it found the file damaged.
    bool archivoSano();
    // Waits for the checks of the file's values; the refusal of the first value that does not
    // fit, empty when they found none (or none ran).
    QString valorRechazado();
    short iniciarPaso(const QString& descripcion, const QString& registros);

    QString carpeta_;
    QString rutaBase_;     // the work database: the import folder and "<name>.mdb"
    short tarea_ = 0;
    short verificacion_ = 0;  // the step whose check of the file may still be running
    short tipo_ = -1;
    short error_ = 0;
    bool adjunto_ = false;  // the file is attached to the working database
    std::unique_ptr<db::OutsideDatabase> archivo_;
    std::unique_ptr<db::OutsideDatabase> copia_;  // the staging copy, as it is read
    std::unique_ptr<db::ValueChecksAside> valores_;  // the file's values, checked while it is merged
};
