#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class DataGrid;
class SqlQueryModel;
}  // namespace ui

// The search of a student with an open inscription in a live section of the current school
// and working year, by surname, name, document and sex. The chosen student's inscription
// (picked among his open ones when he has more than one) comes back through buscar, raised
// before the search closes; closing it without a choice raises nothing. Each entry method
// sets the caption of its caller's purpose and shows the search modally.
class F_BUSCAR_ALUMNOS : public QDialog {
    Q_OBJECT
public:
    explicit F_BUSCAR_ALUMNOS(QWidget* parent = nullptr);

    void abrirModificarAlumno();
    void abrirReubicarAlumno();
    void abrirBajaAlumno();
    void abrirCambiarDocumentoAlumno();
    void abrirPromocionarAlumno();
    void abrirCargarSAE();
    void abrirCalificaciones();
    void abrirCondicion();
    // Any other purpose: the caption given.
    void mostrar(const QString& titulo);

signals:
    void buscar(qint32 id_inscripcion, qint32 id_seccion, const QString& tipo_doc, const QString& nro_doc,
                const QString& apellido, const QString& nombre, qint32 nivel, short anio_estudio, short ciclo);

private:
    QWidget* construirCriterios();
    void CB_TIPODOC_Click();
    void BTN_REINICIAR_Click();
    void BTN_BUSCAR_Click();
    void BTN_SELECCIONAR_Click();

    QLineEdit* TX_NOM_ESC = nullptr;
    QLineEdit* TX_ANIO_LECTIVO = nullptr;
    QLineEdit* TX_APELLIDO = nullptr;
    QLineEdit* TX_NOMBRE = nullptr;
    QComboBox* CB_TIPODOC = nullptr;
    QLineEdit* MSKED_NRO_DOC = nullptr;
    QComboBox* CB_SEXO = nullptr;
    QPushButton* BTN_BUSCAR = nullptr;
    QPushButton* BTN_REINICIAR = nullptr;
    ui::SqlQueryModel* Dt_alumnos = nullptr;
    int paginaComun_ = 0;  // the grid's own page size, for searches not by name
    ui::DataGrid* DBG_LISTADO_ALUMNOS = nullptr;
    QLabel* L_RESULTADO = nullptr;
    QPushButton* BTN_SELECCIONAR = nullptr;
    QPushButton* BTN_CERRAR = nullptr;
    QPushButton* BTN_AYUDA = nullptr;
};
