#pragma once

#include <QDialog>

class QRadioButton;

// Offered when the school has no staff yet: import it from the central staff database or
// enter it by hand; Cancel gives up.
class frmSinDocentes : public QDialog {
    Q_OBJECT
public:
    explicit frmSinDocentes(QWidget* parent = nullptr);

    void reject() override;

signals:
    // 0 import, 1 manual entry, -1 cancel.
    void OpcionSinDocentes(int intOpcion);

private:
    void elegir(int opcion);

    QRadioButton* optSinDocentes0 = nullptr;
    QRadioButton* optSinDocentes1 = nullptr;
};
