#pragma once

#include "core/AjustesVentana.h"
#include "platform/db/Recordset.h"
#include "students/MovimientoPromocion.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
namespace ui {
class DataGrid;
class MaskedDateEdit;
class SqlQueryModel;
}  // namespace ui

// The end-of-year movement of a section's students: each chosen student gets a condition,
// his inscription of the working year closes and, where the condition calls for it, a new
// one opens in a section of the target year. EGB students above the fifth year may pass out
// to a secondary school instead. A second mode moves the students in compensation. The
// movement of students already in the target section can be undone.
class F_Nuevo_Promocion_Alumnos : public QDialog {
    Q_OBJECT

public:
    explicit F_Nuevo_Promocion_Alumnos(QWidget* parent = nullptr);

    // idInscripcion -1: every student of the section. The settings come from the branch.
    void abrir(const AjustesVentana& ajustes, qint32 idSeccion, qint32 idInscripcion);
    void abrirCompensacion(const AjustesVentana& ajustes, qint32 idSeccion, qint32 idInscripcion);

    QLineEdit* TX_anioLectivoActual = nullptr;
    QLineEdit* TX_anioLectivoDestino = nullptr;
    ui::MaskedDateEdit* MSKED_fecha_promocion = nullptr;
    QComboBox* DBCEstados = nullptr;
    QLabel* L_TituloSeccionOrigen = nullptr;
    QLineEdit* TX_seccionActual = nullptr;
    QLabel* L_TituloAlumnosOrigen = nullptr;
    ui::SqlQueryModel* Dt_alumnosPromocionantes = nullptr;
    ui::DataGrid* DBG_alumnos_promocionantes = nullptr;
    QLabel* L_cant_promocionantes = nullptr;
    QCheckBox* chkTodos = nullptr;
    QPushButton* BTN_agregar = nullptr;
    QLabel* L_COMENTARIO = nullptr;
    QListWidget* LST_AREAS = nullptr;
    QPlainTextEdit* TX_COMENTARIO = nullptr;
    QGroupBox* frmDestino = nullptr;
    QLabel* L_tituloSeccionesExistentes = nullptr;
    QPushButton* BTN_seccionesDestino = nullptr;
    QLabel* L_TituloSeccionDestino = nullptr;
    QLineEdit* TX_seccionDestino = nullptr;
    QLabel* L_TituloAlumnosDestino = nullptr;
    QGroupBox* frmDestinoEGB = nullptr;
    QRadioButton* optSeleccion[3] = {};
    QLabel* lblTitulo = nullptr;
    QLineEdit* txtDestinoEGB = nullptr;
    QPushButton* btnDestino = nullptr;
    QLabel* lblAlumnos = nullptr;
    QGroupBox* FR_SECCIONDESTINO = nullptr;
    ui::SqlQueryModel* Dt_alumnosPromocionados = nullptr;
    ui::DataGrid* DBG_alumnos_promocionados = nullptr;
    QLabel* L_cant_promocionados = nullptr;
    QPushButton* BTN_quitar = nullptr;
    QPushButton* BTN_salir = nullptr;
    QPushButton* BTN_AYUDA = nullptr;

private:
    void abrirModo(const AjustesVentana& ajustes, qint32 idSeccion, qint32 idInscripcion, bool compensacion);
    void cambiarAnioDestino(const QString& texto);
    void cambiarCondicion();
    void cambiarOpcion(int opcion);
    void elegirSeccionDestino();
    void buscarDestino();
    void seleccionarSeccion(qint32 idSeccion);
    void olvidarDestino();
    bool verificar();
    void agregar();
    void quitar();
    void mover(const DatosMovimiento& datos);
    void cargarOrigen();
    void cargarDestino();
    void vaciarDestino();
    void actualizarCantidades();
    short condicion() const;
    QList<AlumnoPromocion> alumnosElegidos(ui::DataGrid* grilla, ui::SqlQueryModel* modelo) const;

    qint32 idSeccion_ = 0;
    qint32 idInscripcion_ = -1;
    bool compensacion_ = false;
    // The origin section's row.
    qint32 nivel_ = 0;
    qint32 tipoEducacion_ = 0;
    short anioEstudio_ = 0;
    short ciclo_ = 0;
    short modalidad_ = 0;
    // 0 into a section, 1 closes, 2 section optional, 3 compensation.
    short tipoCondicion_ = 0;
    // 0 a section of this school, 1 another school or none.
    short modoDestino_ = 0;
    QString claveDestino_;
    // The chosen target section (-1: none chosen) and its id when it has a row (0: none).
    qint32 seccionElegida_ = -1;
    qint32 idSeccionDestino_ = 0;
    db::Recordset Dt_seccion;
    db::Recordset Dt_seccionDestino;
};
