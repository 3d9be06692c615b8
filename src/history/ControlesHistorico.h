#pragma once

#include <QString>

class QLineEdit;
class QWidget;

// Controls the windows of earlier years share.

// A read-only box of a count, right-aligned, five digits wide.
QLineEdit* crearCajaCuenta(const QString& nombre, QWidget* padre);
// Total, boys and girls of an enrolment: boys are the total less the girls.
void mostrarMatricula(QLineEdit* total, QLineEdit* varones, QLineEdit* mujeres, int cuantos, int cuantas);
