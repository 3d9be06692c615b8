#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// Another process on a program folder's database: Vantora50's or Zelmo5's way of opening
// it (tests/auxiliar), started by the test and kept holding the file until destroyed.
// Locks between processes can only be seen this way: inside one process the engine's own
// bookkeeping refuses a second opening by itself.
class OtroProceso {
public:
    // "programa", "zelmo" or "zelmo-respaldo" (Zelmo5 that has taken its copy).
    // Returns once the other process has opened the file or refused it.
    OtroProceso(const QString& modo, const QString& carpeta);
    ~OtroProceso();
    OtroProceso(const OtroProceso&) = delete;
    OtroProceso& operator=(const OtroProceso&) = delete;

    bool abierta() const { return estado_ == "abierta"; }
    // The messages it showed, in order.
    const QStringList& mensajes() const { return mensajes_; }

private:
    QProcess proceso_;
    QString estado_;
    QStringList mensajes_;
};

// What the sqlite3 tool prints (output and errors) for `sql` run on the file from another
// process, without waiting for locks.
QString sqliteDesdeOtroProceso(const QString& ruta, const QString& sql);
