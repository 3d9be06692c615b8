#pragma once

#include "core/AjustesVentana.h"
#include "platform/db/Recordset.h"

#include <QDialog>
#include <QString>
#include <QVariantList>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class DataGrid;
class SqlQueryModel;
}  // namespace ui

// The students with an open inscription in one section of the working year, and the way to
// each of them: admission, the student file, withdrawal, movement, relocation, condition,
// food service, grades and the printed inscription form. Its opener (the current
// establishment) sets the branch's captions and buttons. The list is read again on opening
// and whenever a window opened from here returns.
class F_ALUMNOS_POR_SECCION : public QDialog {
    Q_OBJECT
public:
    explicit F_ALUMNOS_POR_SECCION(QWidget* parent = nullptr);

    // Applies the opener's settings, describes the section and shows the window modally.
    void abrir(const AjustesVentana& ajustes, qint32 idSeccion);

    void Form_Activate();

private:
    QWidget* construirBotones();
    // Runs what a button does for the selected student, then reads the list again; without a
    // student, shows `sinAlumnos` instead.
    void conAlumno(const QString& sinAlumnos, const std::function<void(int fila)>& accion);
    void abrirDesde(const std::function<void()>& abrirVentanaHija);
    qint32 idSeccion() const;
    qint32 idInscripcion(int fila) const;
    QString nombreAlumno(int fila) const;
    void BTN_IMPRIMIR_Click();

    db::Recordset Dt_Seccion;
    QLineEdit* TX_NOM_ESC = nullptr;
    QLineEdit* TX_ANIO_LECTIVO = nullptr;
    QLabel* L_TITULO = nullptr;
    QLabel* L_DESC_SECCION = nullptr;
    QLabel* L_CantidadAlumnos = nullptr;
    QLabel* L_CANT_ALUM = nullptr;
    ui::SqlQueryModel* Dt_alumnos = nullptr;
    ui::DataGrid* DBG_ALUMNOS = nullptr;
    QPushButton* BTN_MODIFICAR = nullptr;
    QPushButton* BTN_agregar = nullptr;
    QPushButton* BTN_DAR_BAJA = nullptr;
    QPushButton* BTN_PROMOCIONAR = nullptr;
    QPushButton* BTN_REUBICAR = nullptr;
    QPushButton* BTN_IMPRIMIR = nullptr;
    QPushButton* BTN_CONDICION = nullptr;
    QPushButton* BTN_SAE = nullptr;
    QPushButton* BTN_CALIF_ASIST = nullptr;
    QPushButton* BTN_CERRAR = nullptr;
    QPushButton* BTN_AYUDA = nullptr;
};
