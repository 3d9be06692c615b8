#pragma once

#include <QFile>
#include <QString>

// A plain text file of the audit: one byte per character in the Latin-1 code page, written
// as it is given (no line break is added). Failures are shown to the user, never thrown.
class archivo {
public:
    enum class Apertura {
        Nuevo,     // emptied when it exists
        Agregar,   // kept, written after its last byte
    };

    // True when the file is open; "El archivo de auditoría no pudo ser creado." when it cannot be.
    bool crear(const QString& nombreArchivo, Apertura apertura);
    // "No se pudo escribir en el archivo." when the text cannot be written (or the file is not open).
    void escribir(const QString& datos);
    bool Cerrar();

    const QString& nombre() const { return nombre_; }
    bool abierto() const { return archivo_.isOpen(); }

private:
    QString nombre_;
    QFile archivo_;
};

// The text read back from such a file.
QString leerArchivoAuditoria(const QString& ruta);
