#include "session/FrmAcercade.h"

#include "session/EnlacesWeb.h"
#include "core/General.h"
#include "core/VersionPrograma.h"
#include "platform/ui/DialogService.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QLabel* etiqueta(QWidget* padre, const char* nombre, const QString& texto)
{
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setWordWrap(true);
    return l;
}

}  // namespace

FrmAcercade::FrmAcercade(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmAcercade"));
    setWindowTitle(QStringLiteral("Acerca de"));

    auto* capa = new QVBoxLayout(this);
    capa->addWidget(etiqueta(this, "lblTitle", tituloPrograma()));
    capa->addWidget(etiqueta(this, "lblVersion", "Versión " + versionProducto() + " SP08"));
    capa->addWidget(etiqueta(this, "lblDescription", comentariosPrograma()));

    auto* marco = new QGroupBox(QStringLiteral("Información Zelmo"), this);
    marco->setObjectName(QStringLiteral("FraZelmo"));
    GrdZelmo = new QTableWidget(0, 2, marco);
    GrdZelmo->setObjectName(QStringLiteral("GrdZelmo"));
    GrdZelmo->setHorizontalHeaderLabels({QStringLiteral("Versión"), QStringLiteral("Fecha de instalación")});
    GrdZelmo->verticalHeader()->hide();
    GrdZelmo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrdZelmo->setColumnWidth(0, 100);
    GrdZelmo->setColumnWidth(1, 200);
    const auto instalaciones = leerInstalacionesZelmo();
    for (const auto& [version, fecha] : instalaciones) {
        const int fila = GrdZelmo->rowCount();
        GrdZelmo->insertRow(fila);
        GrdZelmo->setItem(fila, 0, new QTableWidgetItem(version));
        GrdZelmo->setItem(fila, 1, new QTableWidgetItem(fecha));
    }
    auto* capaMarco = new QVBoxLayout(marco);
    capaMarco->addWidget(GrdZelmo);
    capa->addWidget(marco);

    auto* cerrar = new QPushButton(QStringLiteral("&Cerrar"), this);
    cerrar->setObjectName(QStringLiteral("cmdOK"));
    cerrar->setDefault(true);
    connect(cerrar, &QPushButton::clicked, this, &QDialog::reject);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cerrar);
    capa->addLayout(botones);

    setFixedSize(sizeHint().expandedTo(QSize(380, 300)));
}

QList<QPair<QString, QString>> leerInstalacionesZelmo()
{
    QSettings ajustes(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Vantora"), QStringLiteral("Vantora"));
    ajustes.beginGroup(QStringLiteral("Zelmo"));
    QList<QPair<QString, QString>> entradas;
    for (const QString& clave : ajustes.childKeys())
        entradas.append({clave, ajustes.value(clave).toString()});
    return entradas;
}

void mostrarAcercaDe(QWidget* propietario)
{
    FrmAcercade acerca(propietario);
    pintarFormulario(&acerca, 200, 218, 188);
    // The grid keeps the system's window colour, not the painted one.
    QPalette paleta = acerca.GrdZelmo->palette();
    paleta.setColor(QPalette::Base, QApplication::palette().color(QPalette::Window));
    acerca.GrdZelmo->setPalette(paleta);
    ui::DialogService::instance().runModal(acerca);
}
