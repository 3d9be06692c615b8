#pragma once

#include "core/AjustesVentana.h"
#include "core/CambiosVentana.h"
#include "students/ControlesAlumno.h"
#include "students/GuardadoTransitorio.h"

#include <QDialog>
#include <QVariant>
#include <array>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class PanelTutores;

namespace ui {
class MaskedDateEdit;
}

// The student file of a temporary inscription: a student and his inscription in one offer of
// the working year, and on its second half the student's family. The family half opens only
// once the student is in the database.
class F_ALUMNOS_FLIA_TRANSITORIO : public QDialog {
    Q_OBJECT
public:
    explicit F_ALUMNOS_FLIA_TRANSITORIO(QWidget* parent = nullptr);

    void abrirAgregar(const QString& stOferta, const ClaveOferta& oferta, const AjustesVentana& ajustes = {});
    void abrirModificar(const QString& stOferta, const QString& tipoDoc, const QString& nroDoc,
                        const ClaveOferta& oferta, const AjustesVentana& ajustes = {});
    // Shows or hides the family half, ready for a new tutor of the student shown.
    void mostrarFamilia(bool visible);

protected:
    // "Cerrar", Esc and the title bar: over unsaved changes of either half, asks first.
    void reject() override;

private:
    void construir();
    void conectar();
    void preparar(const QString& stOferta, const ClaveOferta& oferta, const AjustesVentana& ajustes);
    void prepararNuevoAlumno(bool nuevo);
    void limpiarAlumno();
    void cargarAlumno(const QString& tipoDoc, const QString& nroDoc);

    void CB_TIPODOC_Click();
    void MSKED_NRO_DOC_LostFocus();
    void CB_NACIONALIDAD_Click();
    void TX_hnos_en_estab_LostFocus();
    void OPT_SECTOR_Click(int indice);
    bool validarAlumno();
    ControlesAlumno controlesAlumno() const;
    // The three saves: checks, one transaction, the message after the commit; true when saved.
    bool guardar(QPushButton* boton, bool modificar, bool nuevo);
    // The save the student half offers now, as closing runs it; false when none is offered yet.
    bool guardarAlumno();

    // The family half works on the student the database holds under the boxes' document: it is
    // enabled only while the boxes show the document of the student loaded or saved.
    void fijarAlumnoGuardado(const QString& tipoDoc, const QString& nroDoc);
    void documentoCambiado();

    DestinoTransitorio destino_;
    CambiosVentana cambios_;  // of the student half
    QString tipoGuardado_;
    QString nroGuardado_;
    bool verificandoDocumento_ = false;

    QLineEdit* TX_ESCUELA = nullptr;
    QLineEdit* TX_ANIO_LECTIVO = nullptr;
    QPlainTextEdit* TX_seccion_oferta = nullptr;
    std::array<QRadioButton*, 2> OPT_SECTOR{};
    QWidget* FRAME_alumno = nullptr;
    PanelTutores* FRAME_FAMILIA = nullptr;

    QComboBox* CB_TIPODOC = nullptr;
    QLineEdit* MSKED_NRO_DOC = nullptr;
    QComboBox* cb_EstadoDoc = nullptr;
    ui::MaskedDateEdit* MSKED_F_INSC = nullptr;
    QLineEdit* TX_APELL_ALUMNO = nullptr;
    QLineEdit* TX_NOMBRE_ALUMNO = nullptr;
    QComboBox* cb_sexo = nullptr;
    ui::MaskedDateEdit* MSKED_FECHA_NACIMIENTO = nullptr;
    QComboBox* CB_NACIONALIDAD = nullptr;
    QLineEdit* TX_OTRA_NACIONALIDAD = nullptr;
    QComboBox* cb_LugarNac = nullptr;
    QLineEdit* TX_localidad_nacim = nullptr;
    QLineEdit* TX_CALLE_ALUMNO = nullptr;
    QLineEdit* TX_NRO_CALLE = nullptr;
    QLineEdit* TX_PISO = nullptr;
    QLineEdit* TX_TORRE = nullptr;
    QLineEdit* TX_DPTO = nullptr;
    QLineEdit* TX_LOCALIDAD = nullptr;
    QLineEdit* TX_domic_cod_pos1 = nullptr;
    QLineEdit* TX_TELEF_ALUM = nullptr;
    QLineEdit* TX_cant_hnos = nullptr;
    QLineEdit* TX_hnos_en_estab = nullptr;

    QPushButton* BTN_nuevos_alumno = nullptr;
    QPushButton* btnGuardarAgregarAlumnoInscripcionTransitoria = nullptr;
    QPushButton* btnGuardarAgregarInscripcionTransitoria = nullptr;
    QPushButton* btnGuardarModificarAlumnoInscripcionTransitoria = nullptr;
    QPushButton* BTN_AYUDA = nullptr;
    QPushButton* BTN_CERRAR = nullptr;
};
