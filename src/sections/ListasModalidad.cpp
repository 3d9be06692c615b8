#include "sections/ListasModalidad.h"

#include "core/AbridorVentanas.h"
#include "core/Controles.h"
#include "core/General.h"
#include "data/Mdb.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/db/Value.h"
#include "platform/ui/KeyHooks.h"
#include "platform/ui/SqlModels.h"
#include "sections/ControlesSecciones.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QLineEdit>
#include <QSignalBlocker>

QComboBox* crearListaCodigos(const char* nombre, QWidget* padre, int caracteres)
{
    QComboBox* lista = crearCombo(nombre, padre);
    lista->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    lista->setMinimumContentsLength(caracteres);
    return lista;
}

void llenarLista(QComboBox* lista, const ConsultaSql& consulta, const char* campoTexto, const char* campoCodigo)
{
    const QSignalBlocker silencio(lista);
    cargarLista(lista, QString::fromLatin1(campoTexto), QString::fromLatin1(campoCodigo), consulta);
    lista->setCurrentIndex(-1);
}

void llenarListaTextos(QComboBox* lista, const ConsultaSql& consulta, const char* campoTexto,
                       const char* campoCodigo)
{
    ui::bindComboBox(lista, baseDatos(), consulta.sql, consulta.params, QString::fromLatin1(campoTexto),
                     QString::fromLatin1(campoCodigo));
}

void llenarTurnos(QComboBox* lista, const ConsultaSql& turnos, bool todosSiNoHay)
{
    llenarListaTextos(lista, turnos, "DESCRIP", "CODIGO");
    if (lista->count() == 0 && todosSiNoHay)
        llenarListaTextos(lista, establecimientoActual().TurnosTodos(), "DESCRIP", "CODIGO");
}

QString textoElegido(const QComboBox* lista)
{
    return db::toText(ui::comboBoundValue(lista));
}

void elegirTexto(QComboBox* lista, const QVariant& codigo)
{
    if (!ui::setComboBoundValue(lista, codigo))
        lista->setCurrentIndex(-1);
}

void elegirCodigo(QComboBox* lista, const QVariant& codigo)
{
    lista->setCurrentIndex(codigo.isNull() ? -1 : buscarItemData(lista, codigo.toInt()));
}

qint32 codigoElegido(const QComboBox* lista)
{
    return retornarItemData(lista).toInt();
}

bool muestraOtra(const QComboBox* lista)
{
    return lista->currentText().trimmed() == QStringLiteral("OTRA");
}

bool muestraExtension(const QComboBox* lista)
{
    return lista->currentText().trimmed() == QStringLiteral("EXTENSIÓN");
}

void elegirOtraTerminalidad(qint32 modalidad, QLineEdit* destino)
{
    const QVariant elegida = abrirVentana(QStringLiteral("F_LISTA_OTRAS_TERM.Mostrar"), {modalidad});
    if (elegida.isValid())
        destino->setText(elegida.toString());
}

QLineEdit* crearTextoAlfanumerico(const char* nombre, int largo, QWidget* padre)
{
    QLineEdit* caja = crearTexto(nombre, largo, padre);
    ui::installKeyFilter(caja, filtrarAlfanumerico);
    ajustarAncho(caja, qMin(largo, 40));
    return caja;
}

void agregarEscuela(QGridLayout& capa, QLineEdit*& TX_NOM_ESC, QLineEdit*& TX_ANIO_LECTIVO)
{
    agregarDatosEscuela(capa, 0, TX_NOM_ESC, TX_ANIO_LECTIVO);
    for (QLineEdit* caja : {TX_NOM_ESC, TX_ANIO_LECTIVO}) {
        bloquearCaja(caja);
        caja->setFocusPolicy(Qt::NoFocus);
    }
}

QWidget* crearFilaOtra(const char* nombreCaja, const char* nombreBoton, const QString& ayuda, QWidget* padre,
                       QLineEdit*& caja, QPushButton*& boton)
{
    constexpr int kLargoOtra = 80;
    auto* fila = new QWidget(padre);
    caja = crearTextoAlfanumerico(nombreCaja, kLargoOtra, fila);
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
