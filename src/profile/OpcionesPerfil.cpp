/*
 * Builds a row of radio buttons whose group ids are their positions in the text list, so one index
 * serves to choose an option, to read the answer and in the elegidaCambio signal. The two free
 * functions turn a row or a box into a plain number.
 */
#include "profile/OpcionesPerfil.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>

GrupoOpciones::GrupoOpciones(const QString& nombre, const QStringList& textos, QWidget* padre, int primerNombre)
    : QObject(padre), grupo_(new QButtonGroup(this)), fila_(new QHBoxLayout)
{
    setObjectName(nombre);
    for (int i = 0; i < textos.size(); ++i) {
        auto* opcion = new QRadioButton(textos[i], padre);
        // Names count from primerNombre but ids from 0: with primerNombre 3, the second option's
        // name ends in 4 and its index is 1.
        opcion->setObjectName(nombre + '_' + QString::number(primerNombre + i));
        grupo_->addButton(opcion, i);
        fila_->addWidget(opcion);
    }
    fila_->addStretch(1);
    // The group also reports the option that loses its mark; dropping that half gives one signal
    // per choice.
    connect(grupo_, &QButtonGroup::idToggled, this, [this](int indice, bool marcada) {
        if (marcada)
            emit elegidaCambio(indice);
    });
}

QRadioButton* GrupoOpciones::opcion(int indice) const
{
    return static_cast<QRadioButton*>(grupo_->button(indice));
}

int GrupoOpciones::cantidad() const
{
    return static_cast<int>(grupo_->buttons().size());
}

int GrupoOpciones::elegida() const
{
    return grupo_->checkedId();
}

void GrupoOpciones::elegir(int indice)
{
    if (QRadioButton* opcion = this->opcion(indice))
        opcion->setChecked(true);
}

void GrupoOpciones::limpiar()
{
    // An exclusive group never lets its last option go.
    grupo_->setExclusive(false);
    for (QAbstractButton* opcion : grupo_->buttons())
        opcion->setChecked(false);
    grupo_->setExclusive(true);
}

void GrupoOpciones::habilitar(bool si)
{
    for (QAbstractButton* opcion : grupo_->buttons())
        opcion->setEnabled(si);
}

int valorSiNo(const GrupoOpciones& opciones)
{
    return opciones.elegida() == 0 ? 1 : 0;
}

int valorCantidad(const QLineEdit* caja)
{
    return caja->text().trimmed().toInt();
}
