#include "staff/RegistroPofa.h"

#include "core/AbridorVentanas.h"
#include "staff/EstablecimientoPofa.h"
#include "staff/F_DOCENTE_CARGOS.h"
#include "staff/F_VINCULAR_CARGOS.h"

#include <QApplication>

namespace {

QVariant argumento(const QVariantList& argumentos, int i)
{
    return i < argumentos.size() ? argumentos.at(i) : QVariant();
}

EstablecimientoPofa* controlador(const QVariantList& argumentos)
{
    return qobject_cast<EstablecimientoPofa*>(argumento(argumentos, 0).value<QObject*>());
}

}  // namespace

void registrarVentanasPofa()
{
    registrarVentana(QStringLiteral("F_DOCENTE_CARGOS.abrirAgregar"), [](const QVariantList& a) -> QVariant {
        F_DOCENTE_CARGOS ficha(QApplication::activeWindow());
        ficha.EstabPofa = controlador(a);
        ficha.abrirAgregar();
        return {};
    });
    registrarVentana(QStringLiteral("F_DOCENTE_CARGOS.abrirModificar"), [](const QVariantList& a) -> QVariant {
        F_DOCENTE_CARGOS ficha(QApplication::activeWindow());
        ficha.EstabPofa = controlador(a);
        ficha.abrirModificar(argumento(a, 1).toInt(), argumento(a, 2).toInt());
        return {};
    });
    registrarVentana(QStringLiteral("F_VINCULAR_CARGOS.abrir"), [](const QVariantList& a) -> QVariant {
        F_VINCULAR_CARGOS vinculos(QApplication::activeWindow());
        vinculos.EstabPofa = controlador(a);
        vinculos.Id_Docente = argumento(a, 1).toInt();
        vinculos.Id_Cargo = argumento(a, 2).toInt();
        vinculos.Rama = argumento(a, 3).toString();
        vinculos.HorasModulos = argumento(a, 4).toDouble();
        vinculos.abrir(argumento(a, 5).toString());
        return {};
    });
}
