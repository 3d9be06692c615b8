/*
 * Builds and reads the widgets that several section forms have in common: code lists, the shift
 * list, the alphanumeric box and the row for a typed terminality. The functions keep no state;
 * they work on the widgets passed in, and the new ones belong to the parent given.
 */
#include "sections/ListasModalidad.h"

#include "abridores/AbridoresSecciones.h"
#include "core/Controles.h"
#include "core/General.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/ui/KeyHooks.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

QComboBox* crearListaCodigos(const char* nombre, QWidget* padre, int caracteres)
{
    QComboBox* lista = crearCombo(nombre, padre);
    // The width follows the character count set below and not the entries, so filling the list
    // later does not resize the form.
    lista->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    lista->setMinimumContentsLength(caracteres);
    return lista;
}

void llenarTurnos(QComboBox* lista, const ConsultaSql& turnos, bool todosSiNoHay)
{
    enlazar(lista, turnos, "DESCRIP", "CODIGO");
    // Runs only when the first binding left the list empty, so the level's own shifts take
    // precedence.
    if (lista->count() == 0 && todosSiNoHay)
        enlazar(lista, establecimientoActual().TurnosTodos(), "DESCRIP", "CODIGO");
}

bool muestraOtra(const QComboBox* lista)
{
    // An exact, case-sensitive match once the outer blanks are gone.
    return lista->currentText().trimmed() == QStringLiteral("OTRA");
}

bool muestraExtension(const QComboBox* lista)
{
    return lista->currentText().trimmed() == QStringLiteral("EXTENSIÓN");
}

void elegirOtraTerminalidad(qint32 modalidad, QLineEdit* destino)
{
    // An empty answer (a list without entries) leaves what was typed.
    const std::optional<QString> elegida = abridoresSecciones().F_LISTA_OTRAS_TERM.Mostrar(modalidad);
    if (elegida && !elegida->isEmpty())
        destino->setText(*elegida);
}

QLineEdit* crearTextoAlfanumerico(const char* nombre, int largo, QWidget* padre)
{
    QLineEdit* caja = crearTexto(nombre, largo, padre);
    ui::installKeyFilter(caja, filtrarAlfanumerico);
    // Caps the visible width at 40 characters: a box for 80 still accepts 80 and scrolls.
    ajustarAncho(caja, qMin(largo, 40));
    return caja;
}

QWidget* crearFilaOtra(const char* nombreCaja, const char* nombreBoton, const QString& ayuda, QWidget* padre,
                       QLineEdit*& caja, QPushButton*& boton)
{
    constexpr int kLargoOtra = 80;
    auto* fila = new QWidget(padre);
    caja = crearTextoAlfanumerico(nombreCaja, kLargoOtra, fila);
    // Replaces the width of 40 that crearTextoAlfanumerico has just set for a length of 80.
    ajustarAncho(caja, 24);
    boton = crearBoton(nombreBoton, QStringLiteral("..."), fila);
    boton->setToolTip(ayuda);
    boton->setFixedWidth(boton->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 24);
    auto* capa = new QHBoxLayout(fila);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(caja, 1);
    capa->addWidget(boton);
    return fila;
}
