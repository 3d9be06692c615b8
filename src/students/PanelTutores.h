#pragma once

#include "core/CambiosVentana.h"
#include "data/TablaTutor.h"
#include "data/consultasAlumnos.h"

#include <QString>
#include <QVariantMap>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

// Where the tutor panel is shown; the two places differ in a few names and input rules.
enum class UsoPanelTutores {
    FichaAlumno,            // the tutor file of a student
    InscripcionTransitoria  // the family half of the temporary-inscription file
};

// The family members and tutors of one student: his list of tutors and the fields of one
// tutor, to add a new tutor, assign one already recorded, modify one and his kinship, or remove
// one from the student. A student has at most four tutors, one per kinship. A tutor is always
// identified by his document type and number together.
//
// Modes, told by the save buttons (all "&Guardar"): a new tutor waiting for his document, a
// new tutor ready to save, assigning a recorded tutor, modifying one of the student's tutors.
class PanelTutores : public QWidget {
    Q_OBJECT
public:
    explicit PanelTutores(UsoPanelTutores uso, QWidget* parent = nullptr);

    // The student whose tutors are shown (his document trimmed) and the text that names him;
    // fills his list of tutors.
    void asignarAlumno(const QString& tipoDoc, const QString& nroDoc, const QString& texto);
    // With true, the new-tutor mode; with false, the look of the modify mode with nothing to
    // modify. The fields are cleared either way.
    void prepararNuevoFamiliar(bool nuevo);
    // Loads a recorded tutor to assign him to the student.
    void cargarFamiliar(const QString& tipoDoc, const QString& nroDoc);
    void refrescarTutoresAlumno();
    // The first control a user types into.
    QWidget* primerControl() const;
    // Closing over a tutor typed and not saved asks first; answers whether the window may close.
    bool puedeCerrar();

private:
    enum class Modo { NuevoEsperando, NuevoListo, Asignar, Modificar };

    void construir();
    void conectar();
    void entrarEnModo(Modo modo);
    void limpiarFamiliar();
    // The boxes that each show one column of TUTOR as stored and take it as typed.
    QList<std::pair<QLineEdit*, CampoTutor>> cajasTutor() const;
    void mostrarTutor(const QVariantMap& fila);

    void CB_TIPO_DOC_TUTOR_Click();
    void MSKED_NRO_DOC_TUTOR_LostFocus();
    void TX_Apellidos_Tutor_GotFocus();
    void OPT_vive_con_alu_no_Click();
    void DBCNivelInstruccion_Change();
    void CB_NACIONALIDAD_LostFocus();
    void DBLTutores_Click();
    void BTN_buscar_familiar_Click();
    void BTN_quitar_familiar_Click();
    void btnGuardarAgregarTutorParentesco_Click();
    void btnGuardarAgregarParentesco_Click();
    void btnGuardarModificarTutorParentesco_Click();

    // The checks of a save: the count of tutors (new and assign), the required fields, the
    // kinship (held by any tutor of the student, or by another one when modifying) and the
    // documents, stopping at the first refusal.
    bool validarTutor(bool modificando);
    short parentesco() const;
    DatosTutor datosTutor() const;
    // Ends a save: the message after the commit, the button used disabled, the list refilled.
    void terminarGuardado(QPushButton* boton, const QString& mensaje);
    // The save of the mode, as its button does; true when it wrote.
    bool guardar();
    // What the panel shows now is what it loaded or saved.
    void recordar();
    // The row of the student's list that holds the tutor, -1 when none does.
    int filaDeTutor(const QString& tipo, const QString& numero) const;

    const UsoPanelTutores uso_;
    QString tipoAlu_;
    QString nroAlu_;
    // The recorded tutor loaded for assigning or modifying.
    QString tipoTutor_;
    QString nroTutor_;
    Modo modo_ = Modo::NuevoEsperando;
    QList<QVariantMap> tutores_;
    CambiosVentana cambios_;
    bool escribio_ = false;
    // A choice in the list is being asked for: the list's own signals wait.
    bool eligiendo_ = false;

    QLineEdit* TX_ALUMNO_FLIAR = nullptr;
    QListWidget* DBLTutores = nullptr;
    QPushButton* BTN_buscar_familiar = nullptr;
    QPushButton* BTN_nuevo_tutor = nullptr;
    QPushButton* BTN_quitar_familiar = nullptr;
    QComboBox* CB_TIPO_DOC_TUTOR = nullptr;
    QLineEdit* MSKED_NRO_DOC_TUTOR = nullptr;
    QComboBox* cb_EstadoDoc = nullptr;
    QLineEdit* TX_Apellidos_Tutor = nullptr;
    QLineEdit* TX_Nombres_Tutor = nullptr;
    QComboBox* DBCParentesco = nullptr;
    QComboBox* CB_NACIONALIDAD = nullptr;
    QLineEdit* TX_OTRA_NACIONALIDAD_TUTOR = nullptr;
    QComboBox* DBCNivelInstruccion = nullptr;
    QLabel* L_hasta_anio = nullptr;
    QLineEdit* TX_hasta_anio = nullptr;
    QLineEdit* TX_profesion = nullptr;
    QComboBox* DBCCategoria = nullptr;
    QRadioButton* OPT_vive_con_alu_si = nullptr;
    QRadioButton* OPT_vive_con_alu_no = nullptr;
    QRadioButton* OPT_jefeHogar_si = nullptr;
    QRadioButton* OPT_jefeHogar_no = nullptr;
    QLineEdit* TX_domic_calle_tutor = nullptr;
    QLineEdit* TX_domic_nro_tutor = nullptr;
    QLineEdit* TX_domic_piso_tutor = nullptr;
    QLineEdit* TX_domic_torre_tutor = nullptr;
    QLineEdit* TX_domic_dpto_tutor = nullptr;
    QLineEdit* TX_domic_cod_pos_tutor = nullptr;
    QLineEdit* TX_domic_telef_tutor = nullptr;
    QLineEdit* TX_domic_localidad_tutor = nullptr;
    QPushButton* btnGuardarAgregarTutorParentesco = nullptr;
    QPushButton* btnGuardarAgregarParentesco = nullptr;
    QPushButton* btnGuardarModificarTutorParentesco = nullptr;
};
