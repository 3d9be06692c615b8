#pragma once

#include "data/ConsultaSql.h"

#include <QDialog>
#include <QString>

class QPushButton;

namespace ui {
class DataGrid;
class SqlQueryModel;
}  // namespace ui

// The staff of the school: the people of PERSONAL that hold a post at the school or are in
// charge of one of its groups, by surname and name.
ConsultaSql sqlPersonalEscuela(const QString& clave);

// Picker of a person of the school's staff. "&Seleccionar" raises seleccionarDocente with the
// current row and closes; with no current row it does nothing. "Cancelar" closes without it.
class F_LISTA_DOCENTES : public QDialog {
    Q_OBJECT
public:
    explicit F_LISTA_DOCENTES(QWidget* parent = nullptr);

    // Lists the staff of the current school and shows the window modally.
    void abrir();

signals:
    // Sex and telephone are empty when the staff row has none.
    void seleccionarDocente(const QString& tipo_doc, const QString& nro_doc, const QString& apellido,
                            const QString& nombre, const QString& sexo, const QString& telefono);

private:
    void BTN_SELECCIONAR_Click();

    ui::SqlQueryModel* dt_docentes = nullptr;
    ui::DataGrid* DBG_DOCENTES = nullptr;
    QPushButton* BTN_SELECCIONAR = nullptr;
    QPushButton* BTN_CANCELAR = nullptr;
};
