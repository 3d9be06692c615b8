#pragma once

#include "data/ConsultaSql.h"

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace db {
class Recordset;
}
namespace ui {
class DataGrid;
class SqlQueryModel;
}  // namespace ui

// The picker of a section of the current school. Each entry lists other sections (a year's,
// the third cycle's, the targets of a relocation or a promotion, those of an educational
// offer, the TPP ones), shows the picker modally and returns when it closes. The choice comes
// back through seleccionarSeccion and then caracteristicaSeccion, raised before the picker
// closes; closing it without a choice raises nothing.
class F_SELECCIONAR_SECCIONES : public QDialog {
    Q_OBJECT
public:
    explicit F_SELECCIONAR_SECCIONES(QWidget* parent = nullptr);

    // Year -1 lists the working year and leaves it in anioLectivo.
    void abrir(bool cantAlumnos, short& anioLectivo);
    // Sections of study year 7 or above.
    void abrir3Ciclo(short anioLectivo, bool cantAlumnos);
    // The other live sections of the working year.
    void abrirReubicar(qint32 idSeccion);
    // Sections of the target year that can take a student leaving the year with that state;
    // the label counts the students already in them.
    void abrirPromocion(qint32 codigoNivel, short idEstado, short anioEstudioActual, short ciclo, short modalidad);
    // Sections of the year that match the offer the record set is positioned on.
    void abrirInscripcionTransitoria(short anioLectivo, db::Recordset& oferta);
    // TPP sections of the study year; with none, says so and answers false without showing.
    bool abrirTPP(short anioEstudio, short anioLectivo);

signals:
    void seleccionarSeccion(qint32 idSeccion);
    void caracteristicaSeccion(const QString& texto);

private:
    // Binds the list; the label counts students in anioCuenta.
    void cargar(const ConsultaSql& consulta, short anioCuenta);
    void mostrar();
    void actualizarCantidad();
    void BTN_VER_SECCION_Click();

    short anioCuenta_ = 0;
    ui::SqlQueryModel* secciones_ = nullptr;
    ui::DataGrid* DBG_SECCIONES = nullptr;
    QLabel* L_cantAlumnos = nullptr;
    QPushButton* BTN_VER_SECCION = nullptr;
    QPushButton* BTN_CERRAR = nullptr;
};
