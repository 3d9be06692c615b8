#include "core/Controles.h"

#include <QLineEdit>
#include <QPushButton>

QPushButton* crearBoton(const char* nombre, const QString& titulo, QWidget* padre)
{
    auto* boton = new QPushButton(titulo, padre);
    boton->setObjectName(QString::fromLatin1(nombre));
    boton->setAutoDefault(false);
    return boton;
}

QLineEdit* crearTexto(const char* nombre, int largo, QWidget* padre)
{
    auto* texto = new QLineEdit(padre);
    texto->setObjectName(QString::fromLatin1(nombre));
    if (largo > 0)
        texto->setMaxLength(largo);
    return texto;
}
