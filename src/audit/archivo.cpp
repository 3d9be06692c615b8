#include "audit/archivo.h"

#include "core/ModuleMensajes.h"
#include "platform/shell/OwnerOnly.h"

#include <QStringDecoder>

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
    const QByteArray bytes = datos.toUtf8();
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
    // Reports of earlier versions were written in Latin-1: a file that is not valid UTF-8 is one of them.
    const QByteArray bytes = f.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString texto = utf8(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : texto;
}
