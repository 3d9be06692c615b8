#pragma once

#include <QDialog>
#include <QString>

class PanelTutores;
class QLineEdit;
class QPushButton;

// The family/tutor file of one student, opened over his student file.
class F_TUTORES_ALUM : public QDialog {
    Q_OBJECT
public:
    explicit F_TUTORES_ALUM(QWidget* parent = nullptr);

    // The student's document type and number and the text that names him.
    void abrir(const QString& tipoDoc, const QString& nroDoc, const QString& alumno);
    // "&Cerrar", Esc or the title bar: a tutor typed and not saved is asked for first.
    void reject() override;

private:
    QLineEdit* TX_NOM_ESC = nullptr;
    PanelTutores* panel = nullptr;
    QPushButton* BTN_CERRAR = nullptr;
    QPushButton* BTN_AYUDA = nullptr;
};
