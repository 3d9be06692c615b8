#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// How one column of a data grid looks; a grid is the list of its columns, in order, and the
// grid widget applies it. The divider style, alignment and width (in twips) are the grid's
// own values, passed through.
struct ColumnaGrilla {
    bool visible = true;
    bool bloqueada = false;
    bool permiteCambiarAncho = true;
    bool ajustaTexto = false;
    bool boton = false;
    int estiloDivisor = 0;
    int alineacion = 0;
    int ancho = 0;
    QString titulo;
    QString campoDatos;
    QString formato;
    QVariant valorPredeterminado;  // none when null
};

// Sets column `indice` (0-based) of the grid. Caption, data field and format change only when
// the text given is not empty, the default only when the value given is not null; nothing
// else of the grid changes. A column the grid does not have is error 9.
void configurarColumnaGrilla(QList<ColumnaGrilla>& grilla, int indice, bool visible, bool bloqueada,
                             bool permiteCambiarAncho, bool ajustaTexto, bool boton, int estiloDivisor,
                             int alineacion, int ancho, const QString& titulo, const QString& campoDatos,
                             const QVariant& valorPredeterminado, const QString& formato);
