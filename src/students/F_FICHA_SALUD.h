#pragma once

#include "core/CambiosVentana.h"

#include <QDialog>
#include <QList>
#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace ui {
class MaskedDateEdit;
}  // namespace ui

// A student's health sheet: the report answers of his inscription, his health insurance, the
// eleven coded items and whom to turn to.
class F_FICHA_SALUD : public QDialog {
    Q_OBJECT
public:
    explicit F_FICHA_SALUD(QWidget* parent = nullptr);

    void abrir(const QString& tipoDoc, const QString& nroDoc, const QString& alumno, qint32 idInscripcion);
    // Esc, "&Cerrar" and the title bar ask before dropping what was not saved.
    void reject() override;

    // The boxes of one item of the sheet; those an item does not use stay null.
    struct Item {
        short dato = 0;
        QComboBox* lista = nullptr;
        QLineEdit* valor = nullptr;  // height and weight
        QLineEdit* auxiliar = nullptr;
        QLineEdit* descripcion = nullptr;
        QLineEdit* comentario = nullptr;
    };

private:
    void limitarCajas();
    QWidget* construirHoja();
    void limpiar();
    void cargar();
    // True once the sheet is stored; false after showing why it was refused.
    bool BTN_GUARDAR_Click();
    void optObraSocial_Click();

    QString tipoDoc_;
    QString nroDoc_;
    qint32 idInscripcion_ = 0;
    CambiosVentana cambios_;

    QLineEdit* TX_NOM_ESC = nullptr;
    QLineEdit* TX_ALUMNO_SALUD = nullptr;
    QRadioButton* OPT_inf_salu_compl_si = nullptr;
    QRadioButton* OPT_inf_salu_compl_no = nullptr;
    QRadioButton* OPT_inf_salu_actu_si = nullptr;
    QRadioButton* OPT_inf_salu_actu_no = nullptr;
    QRadioButton* optObraSocial[2] = {nullptr, nullptr};
    QLineEdit* TX_OBRA_SOCIAL = nullptr;
    QLineEdit* TX_nro_afiliado = nullptr;
    ui::MaskedDateEdit* MSKED_SALUDPESOTALLA = nullptr;
    QList<QLineEdit*> contactos;  // whom to turn to, as kContactos lists them
    QList<Item> items;
    QPushButton* BTN_GUARDAR = nullptr;
    QPushButton* BTN_CERRAR = nullptr;
    QPushButton* BTN_AYUDA = nullptr;
};
