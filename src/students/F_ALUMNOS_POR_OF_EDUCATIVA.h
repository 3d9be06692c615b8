#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace db {
class Recordset;
}
namespace ui {
class DataGrid;
class SqlQueryModel;
}  // namespace ui

// The students temporarily inscribed in one educational offer of the working year, with the
// commands to add, modify and remove them and to inscribe one definitively in a section.
class F_ALUMNOS_POR_OF_EDUCATIVA : public QDialog {
    Q_OBJECT
public:
    explicit F_ALUMNOS_POR_OF_EDUCATIVA(QWidget* parent = nullptr);

    // `oferta`: the offers record set positioned on the offer (it must outlive the window);
    // `stOferta`: the offer described. Shows the window modally; returns when it closes.
    void abrir(db::Recordset& oferta, const QString& stOferta);

private:
    // Reads the offer's students again and enables the commands that need one.
    void activar();
    void cargarAlumnos();
    // A field of the student under the cursor.
    QVariant campo(const char* nombre) const;
    bool hayAlumnoActual() const;
    void BTN_ALTA_ALUMNO_Click();
    void BTN_MODIFICAR_Click();
    void BTN_DAR_BAJA_Click();
    void BTN_INSCRIBIR_Click();
    void seleccionarSeccion(qint32 idSeccion);

    db::Recordset* dt_oferta = nullptr;
    ui::SqlQueryModel* Dt_alumnoTransitorios = nullptr;
    QLineEdit* TX_NOM_ESC = nullptr;
    QLineEdit* TX_ANIO_LECTIVO = nullptr;
    QLabel* L_OFERTA = nullptr;
    ui::DataGrid* DBG_ALUMNOS = nullptr;
    QLabel* L_CANT_ALUM = nullptr;
    QPushButton* BTN_ALTA_ALUMNO = nullptr;
    QPushButton* BTN_MODIFICAR = nullptr;
    QPushButton* BTN_DAR_BAJA = nullptr;
    QPushButton* BTN_INSCRIBIR = nullptr;
    QPushButton* BTN_AYUDA = nullptr;
    QPushButton* BTN_CERRAR = nullptr;
};
