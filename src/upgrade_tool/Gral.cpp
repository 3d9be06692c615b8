/*
 * Supplies the texts the upgrade tool shows about itself, its message box, and the search and
 * renaming of the database file in the program folder. The searches return an empty text when
 * nothing fits, and normalizarNombreBase relies on that to choose its case.
 */
#include "upgrade_tool/Gral.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
constexpr int kVersionMayor = 1, kVersionMenor = 0, kVersionRevision = 43;

void permitirEscritura(const QString& ruta)
{
    // The owner's read and write rights are added to the existing ones; group and other rights
    // stay as they were.
    QFile::setPermissions(ruta, QFile::permissions(ruta) | QFile::ReadOwner | QFile::WriteOwner);
}
}  // namespace

QString textoVersionAplicacion()
{
    return QString("Versión %1.%2.%3").arg(kVersionMayor).arg(kVersionMenor).arg(kVersionRevision);
}

QString nombreProductoAplicacion()
{
    return "Zelmo";
}

QString leyendaAplicacion()
{
    return "Korva - Departamento de Estadística Educativa - Vantora 5.0";
}

void informar(const QString& titulo, const QString& texto, ui::MessageIcon icono)
{
    ui::DialogService::instance().showMessage(icono, titulo, texto, ui::MessageButtons::Ok);
}

bool existeArchivoCarpeta(const QString& ruta)
{
    // A folder of that name gives false.
    return QFileInfo(ruta).isFile();
}

QString buscarArchivo(const QString& carpeta, const QString& nombre)
{
    const QDir dir(carpeta);
    // The exact spelling first: two names that differ only in case are two files here.
    if (QFileInfo(dir.filePath(nombre)).isFile())
        return dir.filePath(nombre);
    for (const QString& archivo : dir.entryList(QDir::Files))
        if (archivo.compare(nombre, Qt::CaseInsensitive) == 0)
            return dir.filePath(archivo);
    return {};
}

QString normalizarNombreBase(const QString& carpeta)
{
    const QString anterior = buscarArchivo(carpeta, kNombreBaseAnterior);
    const QString actual = buscarArchivo(carpeta, kNombreBaseHerramienta);
    if (!anterior.isEmpty()) {
        permitirEscritura(anterior);
        // The path returned is the name just given up, which lets a caller rename the file back. A
        // failed rename returns the empty text, as if nothing had been done.
        if (actual.isEmpty() && QFile::rename(anterior, QDir(carpeta).filePath(kNombreBaseHerramienta)))
            return anterior;
    } else if (!actual.isEmpty()) {
        permitirEscritura(actual);
    }
    return {};
}
