#include "core/MOD_EXPORTAR_EXCEL.h"

#include "core/Ayuda.h"
#include "core/ModuleMensajes.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Value.h"
#include "platform/spreadsheet/RecordsetWorkbook.h"
#include "platform/ui/DialogService.h"

#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QStandardPaths>
#include <functional>

namespace {

const QString kTituloExportacion = QStringLiteral("Exportación");
const QString kExtension = QStringLiteral(".xlsx");

// The hourglass while the workbook is written; the previous pointer comes back before
// any message is shown.
class RelojDeArena {
public:
    RelojDeArena() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~RelojDeArena() { restaurar(); }
    void restaurar()
    {
        if (activo_)
            QGuiApplication::restoreOverrideCursor();
        activo_ = false;
    }

private:
    bool activo_ = true;
};

// The file name offered for a spreadsheet: its title without the characters a file name
// cannot hold, and ".xlsx".
QString nombreArchivoPlanilla(const QString& titulo)
{
    // Characters no file name can hold on this system or on the disks it shares files with.
    static const QString prohibidos = QStringLiteral("/\\:*?\"<>|");
    QString nombre;
    for (const QChar c : titulo)
        nombre += (c.category() == QChar::Other_Control || prohibidos.contains(c)) ? QChar(u'_') : c;
    nombre = nombre.trimmed();
    while (nombre.startsWith(u'.'))
        nombre.remove(0, 1);
    if (nombre.isEmpty())
        nombre = kTituloExportacion;
    return nombre + kExtension;
}

QString elegirArchivo(const QString& titulo)
{
    QString carpeta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (carpeta.isEmpty())
        carpeta = QDir::homePath();
    QString ruta = ui::DialogService::instance().chooseSaveFile(
        kTituloExportacion, QDir(carpeta).filePath(nombreArchivoPlanilla(titulo)),
        QStringLiteral("Libro de Excel (*.xlsx)"));
    if (!ruta.isEmpty() && !ruta.endsWith(kExtension, Qt::CaseInsensitive))
        ruta += kExtension;
    return ruta;
}

}  // namespace

namespace {

// The export's steps once it is known whether there are rows: the file chosen, the workbook
// written by `escribir`, the success and the workbook opened.
void exportar(bool vacia, const QString& titulo, const std::function<void(const QString& ruta)>& escribir)
{
    if (vacia) {
        mostrarMensaje(QStringLiteral("No hay datos que exportar."), ui::MessageIcon::Warning, kTituloExportacion);
        return;
    }

    const QString ruta = elegirArchivo(titulo);
    if (ruta.isEmpty())
        return;

    try {
        RelojDeArena reloj;
        escribir(ruta);
        reloj.restaurar();
    } catch (const spreadsheet::WriteError& e) {
        mostrarInformacion(e.description());
        return;
    } catch (const db::DbError& e) {
        mostrarInformacion(e.description());
        return;
    }

    mostrarMensaje(kExportacionRealizada, ui::MessageIcon::Information, kTituloExportacion);
    abrirDocumento(ruta);
}

}  // namespace

void exportarExcel(const db::Recordset& recordset, const QString& titulo)
{
    db::Recordset filas = recordset.clone();
    filas.moveFirst();
    exportar(filas.eof(), titulo, [&](const QString& ruta) { spreadsheet::writeRecordset(ruta, titulo, filas); });
}

void exportarConsultaExcel(db::Database& base, const QString& sql, const db::Params& params, const QString& titulo)
{
    const bool vacia = db::isEmpty(base.scalar("SELECT 1 FROM (" + sql + ") LIMIT 1", params));
    exportar(vacia, titulo, [&](const QString& ruta) { spreadsheet::writeQuery(ruta, titulo, base, sql, params); });
}
