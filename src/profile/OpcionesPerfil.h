#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QButtonGroup;
class QHBoxLayout;
class QLineEdit;
class QRadioButton;
class QWidget;

// A row of options of which at most one is chosen; none at first, and cleared again in code.
// The options are named "<nombre>_<n>", n counting from primerNombre (the index of the
// first option in a control array shared by several rows).
class GrupoOpciones : public QObject {
    Q_OBJECT
public:
    GrupoOpciones(const QString& nombre, const QStringList& textos, QWidget* padre, int primerNombre = 0);

    QRadioButton* opcion(int indice) const;
    int cantidad() const;
    // The chosen option's index, -1 when none.
    int elegida() const;
    bool contestada() const { return elegida() >= 0; }
    // Chooses the option as a click does (elegidaCambio follows); an index out of range
    // chooses nothing and changes nothing.
    void elegir(int indice);
    void limpiar();
    void habilitar(bool si);
    // The options side by side, left-aligned.
    QHBoxLayout* fila() const { return fila_; }

signals:
    // An option was chosen, by the user or by elegir.
    void elegidaCambio(int indice);

private:
    QButtonGroup* grupo_;
    QHBoxLayout* fila_;
};

// The refusal of a questionnaire's save while its question `numero` has no answer.
inline QString preguntaSinContestar(int numero)
{
    return QStringLiteral("Debe contestar la pregunta %1.").arg(numero);
}

// The answer of a yes/no pair ("SÍ" first): 1 for yes, 0 for no or no answer.
int valorSiNo(const GrupoOpciones& opciones);
// A count typed in a box: its number, 0 when empty.
int valorCantidad(const QLineEdit* caja);
