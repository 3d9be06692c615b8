#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
struct docente;

// The teachers in charge of the physical-education group being edited: a titular, required,
// and an optional substitute. It works on the current establishment's teacher list only; the
// group form stores them. "&Guardar" replaces the list only when the whole save passes, so a
// refused save leaves the list as it was.
class F_ED_FISICA_DOCENTES : public QDialog {
    Q_OBJECT
public:
    explicit F_ED_FISICA_DOCENTES(QWidget* parent = nullptr);

    // Fills the fields from the teacher list and shows the dialog modally.
    void abrir();

private:
    // The fields of one teacher; the substitute has no situation.
    struct Campos {
        QGroupBox* marco = nullptr;
        QComboBox* tipoDoc = nullptr;
        QLineEdit* nroDoc = nullptr;
        QPushButton* buscar = nullptr;
        QLineEdit* apellido = nullptr;
        QLineEdit* nombre = nullptr;
        QComboBox* sexo = nullptr;
        QLineEdit* telefono = nullptr;
        QComboBox* revista = nullptr;
        QPushButton* borrar = nullptr;
    };

    QGroupBox* construirMarco(Campos& c, bool titular);
    void mostrarDocente(Campos& c, const docente& d);
    void vaciar(Campos& c);
    void buscarDocente(Campos& c);
    void documentoTipeado(Campos& c);
    bool documentoValido(Campos& c);
    bool documentoPropio(Campos& c, const QString& quien);
    docente leerDocente(const Campos& c, const QString& situacion) const;
    void BTN_GrabarSeccion_Click();

    Campos titular_;
    Campos suplente_;
    QPushButton* BTN_GrabarSeccion = nullptr;
    QPushButton* BTN_CERRAR = nullptr;
    QPushButton* BTN_AYUDA = nullptr;
};
