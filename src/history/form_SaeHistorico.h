#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

// The school-food services of one inscription of an earlier year.
class form_SaeHistorico : public QDialog {
    Q_OBJECT
public:
    explicit form_SaeHistorico(QWidget* parent = nullptr);

    // Shows the inscription's services modally; a student without any gets a message instead.
    void abrir(qint32 idInscripcion, const QString& apellidos, const QString& nombres);

private:
    QLabel* LbAlumno = nullptr;
    QListWidget* DBLAlumnoSAE = nullptr;
    QPushButton* btnCerrar = nullptr;
};
