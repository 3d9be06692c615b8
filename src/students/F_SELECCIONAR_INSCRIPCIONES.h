#pragma once

#include <QDialog>
#include <QString>

class QPushButton;

namespace ui {
class DataGrid;
class SqlQueryModel;
}  // namespace ui

// The open inscriptions of one student in the current school and working year. With one
// inscription the choice is made at once and the picker never shows; with none it ends
// silently.
class F_SELECCIONAR_INSCRIPCIONES : public QDialog {
    Q_OBJECT
public:
    explicit F_SELECCIONAR_INSCRIPCIONES(QWidget* parent = nullptr);

    void abrir(const QString& tipoDoc, const QString& nroDoc);

signals:
    void seleccionarInscripcion(qint32 id_inscripcion, qint32 id_seccion, qint32 ct_nivel, short ct_ano_es,
                                short codciclo);

private:
    void configurarGrillaInscripciones();
    void elegir(int fila);

    ui::SqlQueryModel* Dt_inscripciones = nullptr;
    ui::DataGrid* DBG_SECCIONES = nullptr;
    QPushButton* BTN_VER_INSCRIPCION = nullptr;
    QPushButton* BTN_CERRAR = nullptr;
};
