#pragma once

#include "core/CambiosVentana.h"
#include "staff/FichaCargo.h"

#include <QDialog>

class EstablecimientoPofa;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class MaskedDateEdit;
}

// The teacher card: a teacher's personal data and one of his posts at the school, to add a new
// teacher with a post, add a post to a teacher on file, or change a teacher and a post.
class F_DOCENTE_CARGOS : public QDialog {
    Q_OBJECT
public:
    explicit F_DOCENTE_CARGOS(QWidget* parent = nullptr);

    EstablecimientoPofa* EstabPofa = nullptr;

    void abrirAgregar();
    void abrirModificar(qint32 idDocente, qint32 idCargo);
    // The card becomes another post of the teacher on file with this document.
    void agregarCargo(const QString& documento);
    void llenarCombosDefault();

    // Esc and "&Cerrar": asks before closing over what was typed and not saved; in add mode
    // closing without saving cancels the add.
    void reject() override;

signals:
    // True after a teacher and post were added, False when the add was cancelled.
    void DocenteNuevo(bool& blnDocenteNuevo);

private:
    QGroupBox* construirPersonales();
    QGroupBox* construirCargo();
    void conectar();

    void aplicarCascada(const QString& origen);
    void tipoElegido();
    void documentoIngresado();
    void cargarModificacion(qint32 idDocente, qint32 idCargo);
    void limpiarCargo();
    bool docenteCorrecto();
    bool cargoCorrecto();
    bool mostrarFallo(const std::optional<FalloFicha>& fallo);
    DatosDocenteFicha datosDocente() const;
    DatosCargoFicha datosCargo() const;
    DocentePofa docente() const;
    // Each answers whether it saved.
    bool guardarAlta();
    bool guardarModificacion(bool conDocente);
    void cancelarAlta();
    // "F" Femenino, "M" Masculino; any other code chooses nothing, so the card asks for it.
    void elegirSexo(const QString& codigo);
    void mostrarHoras(bool administrativo);

    QString regimen() const;
    QString tipo() const;

    qint32 idDocente_ = 0;
    qint32 idCargo_ = 0;
    bool docenteRrhh_ = false;
    bool cargoRrhh_ = false;
    bool docenteEnArchivo_ = false;
    bool agregando_ = false;
    QString documentoPreguntado_;
    // The sex code as loaded: one the list does not hold is kept, not replaced.
    QString sexoCargado_;
    CambiosVentana cambios_;

    QLineEdit* TX_NOM_ESC = nullptr;
    QLineEdit* TX_ANIO_LECTIVO = nullptr;
    QLineEdit* MSKED_DOCUMENTO = nullptr;
    QLineEdit* TX_Apellido = nullptr;
    QComboBox* cb_sexo = nullptr;
    ui::MaskedDateEdit* MSKED_FECHA_NACIMIENTO = nullptr;
    QComboBox* DBC_Cargo_Interino = nullptr;
    QGroupBox* fraCargo = nullptr;
    QLineEdit* TX_Secuencia = nullptr;
    QComboBox* cbo_reg_estat = nullptr;
    QComboBox* cbo_revista = nullptr;
    QComboBox* DBC_rama = nullptr;
    QLabel* lblCargoBase = nullptr;
    QComboBox* DBC_Cargo_Base = nullptr;
    QLabel* lblCategoria = nullptr;
    QLineEdit* TXT_Categoria = nullptr;
    QLabel* lblHoras = nullptr;
    QLineEdit* mskHoras = nullptr;
    QComboBox* DBC_Turnos = nullptr;
    QComboBox* cbo_CHM = nullptr;
    QComboBox* cbo_anio = nullptr;
    QComboBox* DBC_Carrera = nullptr;
    QComboBox* DBC_AreaAsignatura = nullptr;
    QPushButton* cmdGuardarCargo = nullptr;
    QPushButton* cmdGuardarAlta = nullptr;
    QPushButton* cmdCancelar = nullptr;
    QPushButton* cmdGuardar = nullptr;
    QPushButton* cmdCerrar = nullptr;
    QPushButton* BTN_AYUDA = nullptr;
};
