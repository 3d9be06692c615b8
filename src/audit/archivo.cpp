#include "audit/archivo.h"

#include "core/ModuleMensajes.h"
#include "platform/shell/OwnerOnly.h"

bool archivo::crear(const QString& nombreArchivo, Apertura apertura)
{
    Cerrar();
    nombre_ = nombreArchivo;
    archivo_.setFileName(nombreArchivo);
    const QIODevice::OpenMode modo =
        apertura == Apertura::Nuevo ? QIODevice::WriteOnly | QIODevice::Truncate : QIODevice::WriteOnly | QIODevice::Append;
    if (!archivo_.open(modo) || !shell::makeOwnerOnly(archivo_)) {
        mostrarError(QStringLiteral("El archivo de auditoría no pudo ser creado."));
        return false;
    }
    return true;
}

void archivo::escribir(const QString& datos)
{
    const QByteArray bytes = datos.toLatin1();
    // Written through: what a run wrote is on disk whatever happens next.
    if (!archivo_.isOpen() || archivo_.write(bytes) != bytes.size() || !archivo_.flush())
        mostrarError(QStringLiteral("No se pudo escribir en el archivo."));
}

bool archivo::Cerrar()
{
    if (archivo_.isOpen()) {
        archivo_.flush();
        archivo_.close();
    }
    return true;
}

QString leerArchivoAuditoria(const QString& ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(f.readAll());
}
