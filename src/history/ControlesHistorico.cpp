/*
 * Builds the read-only count boxes and fills each trio from two numbers: the caller gives total
 * and girls and boys are derived, so 30 and 12 show 18 boys.
 */
#include "history/ControlesHistorico.h"

#include "core/Controles.h"

#include <QLineEdit>

QLineEdit* crearCajaCuenta(const QString& nombre, QWidget* padre)
{
    QLineEdit* caja = crearTexto(nombre.toLatin1().constData(), 0, padre);
    bloquearCaja(caja);
    caja->setAlignment(Qt::AlignRight);
    caja->setFixedWidth(caja->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
    return caja;
}

void mostrarMatricula(QLineEdit* total, QLineEdit* varones, QLineEdit* mujeres, int cuantos, int cuantas)
{
    total->setText(QString::number(cuantos));
    mujeres->setText(QString::number(cuantas));
    varones->setText(QString::number(cuantos - cuantas));
}
