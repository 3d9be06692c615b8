#pragma once

#include "exchange/BaseIntercambio.h"

#include <QObject>
#include <QString>
#include <memory>

// Writes one exchange file: builds its database in the export folder of the program folder,
// compresses it into a ZIP archive and copies the archive to the destination, reporting each
// task through Estado. One object serves one export: Iniciar, Comprimir and Copiar in turn.
//
// Nothing is left half-written: a failed task shows one message, marks its row "Error" and
// sets error(); the tasks after it do nothing; the working database and the destination stay
// as they were (an older file of the same name included).
//
// The values of the database are checked as its own import checks them beside the tasks after
// the copies: a value the import would refuse fails the compression (the copy, when nothing is
// compressed) before the database is deleted or anything reaches the destination.
class Exportador : public QObject {
    Q_OBJECT
public:
    explicit Exportador(QObject* parent = nullptr);
    // Waits for checks still running.
    ~Exportador() override;

    // Creates the export folder and the database with its properties, and copies the kind's
    // tables (kinds 2, 3, 5, 7, 8, 9). anio 0: every year.
    void Iniciar(short anio, const QString& claveEst, const QString& dest, int Exp,
                 const CondicionSecciones& condicion, const QString& periodoExport);
    // Makes the archive beside the database; BorrarOriginal deletes the database afterwards.
    void Comprimir(bool BorrarOriginal);
    // Puts the archive (Original: the database) in the destination, moved there when it can be,
    // else copied; then removes the export folder.
    void Copiar(bool Original);
    // -1 after a task that failed, else 0.
    short error() const { return error_; }

    // "V50_SALUD_1002PP0015_20260305": the name of the archive and of the database in it.
    static QString nombreBase(int tipo, const QString& clave);
    // The program's folder where exports are built.
    static QString carpetaExportacion();

signals:
    void Estado(short NumTarea, const QString& DescrTarea, const QString& Registros);

private:
    void crearBase();
    void copiarTablas();
    bool comprobada(short tarea);
    void fallar(short tarea, const QString& titulo, const QString& texto);
    void borrarCarpeta();
    QString rutaExportada(bool original) const;

    QString clave_;
    short anio_ = 0;
    int tipo_ = 0;
    CondicionSecciones condicion_;
    QString periodo_;
    QString carpeta_;
    QString destino_;
    QString nombreBase_;
    short tarea_ = 0;
    short error_ = 0;
    std::unique_ptr<db::ValueChecksAside> comprobaciones_;  // of the database's values, running
};
