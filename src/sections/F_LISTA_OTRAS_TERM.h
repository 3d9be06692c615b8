#pragma once

#include <QDialog>
#include <QString>

class QListView;
class QPushButton;

namespace ui {
class SqlQueryModel;
}

// The other-terminality texts the school has already typed for a modality, so that a section
// form can take one again. "Aceptar" (or Enter) raises AceptarOtraTerminalidad with the text of
// the entry that has the focus (empty when the list has none) before the window closes;
// "Cancelar" raises nothing.
class F_LISTA_OTRAS_TERM : public QDialog {
    Q_OBJECT
public:
    explicit F_LISTA_OTRAS_TERM(QWidget* parent = nullptr);

    qint32 modalidad() const { return modalidad_; }
    void modalidad(qint32 valor) { modalidad_ = valor; }

    // Lists the texts of the modality and shows the window modally.
    void Mostrar();
    void Cerrar();

signals:
    void AceptarOtraTerminalidad(const QString& texto);

private:
    void BtnAceptar_Click();

    qint32 modalidad_ = 0;
    ui::SqlQueryModel* terminalidades_ = nullptr;
    QListView* DBLTerminalidad = nullptr;
    QPushButton* BtnAceptar = nullptr;
    QPushButton* BtnCancelar = nullptr;
};
