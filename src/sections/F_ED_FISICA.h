#pragma once

#include "core/CambiosVentana.h"
#include "data/consultasSecciones.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

// The group form of a physical-education centre: adds or modifies a group of the school year
// ("Ciclo Lectivo") or of the summer programme ("Acción de Verano") with its offer, speciality,
// category, learning level, shift, place, weekly timetable, hours and teachers. It writes only
// through the current establishment's group members; the teachers live in the establishment's
// teacher list, which the teachers dialog fills.
class F_ED_FISICA : public QDialog {
    Q_OBJECT
public:
    explicit F_ED_FISICA(QWidget* parent = nullptr);
    ~F_ED_FISICA() override;

    void abrirNuevo();
    void abrirModificar(qint32 idSeccion);
    // Esc, "&Cerrar" and the title bar ask first over what was not saved.
    void reject() override;

private:
    QWidget* construirCampos();
    QWidget* construirHorario();
    QWidget* construirBotones();

    void valoresIniciales();
    void cargarGrupo(qint32 idSeccion);
    bool chequearCampos();
    void agregarLinea(const HorarioDia& linea);

    void tipoCursado_Click();
    void dbc_oferta_Change();
    void dbc_TERMINALIDAD_Change();
    void dbc_lugar_Change();
    void dbc_categoria_Change();
    void encadenar();
    void BTN_BUSCAR_ESCUELA_Click();
    void contar();
    void tx_hora_LostFocus();
    void btnAgregar_Click();
    void btnEliminar_Click();
    void btn_docentes_Click();
    // True once the group is stored; false after showing why it was refused.
    bool BTN_GrabarSeccion_Click();
    bool btn_GuardarM_Click();
    // What the form shows, its schedule lines too, as loaded or saved.
    void recordar();
    bool hayCambios() const;
    void BTN_NUEVO_GRUPO_Click();
    // Empties the form for a new group, with its defaults.
    void limpiarGrupo();

    // Chosen codes; -1 when none.
    qint32 codigo(const QComboBox* combo) const;
    bool cicloLectivo() const;
    short horas() const;
    bool existeGrupo(qint32 idSeccion) const;

    qint32 idSeccion_ = -1;
    QList<HorarioDia> horario_;
    CambiosVentana cambios_;
    QStringList lineasRecordadas_;

    QLineEdit* TX_NOM_ESC = nullptr;
    QLineEdit* TX_ANIO_LECTIVO = nullptr;
    QRadioButton* OPT_CICLO_LECTIVO = nullptr;
    QRadioButton* OPT_ACCION_VERANO = nullptr;
    QComboBox* dbc_oferta = nullptr;
    QLineEdit* TX_OTRA_OFERTA = nullptr;
    QLabel* L_ESPECIALIDAD = nullptr;
    QLabel* l_dificultad = nullptr;
    QComboBox* dbc_TERMINALIDAD = nullptr;
    QLineEdit* TX_OTRA_ESPECIALIDAD = nullptr;
    QComboBox* dbc_categoria = nullptr;
    QComboBox* dbc_subcategoria = nullptr;
    QComboBox* dbc_nivel = nullptr;
    QComboBox* dbc_turno = nullptr;
    QComboBox* dbc_lugar = nullptr;
    QLabel* L_LUGAR_EXTEN = nullptr;
    QLabel* l_est_extension = nullptr;
    QLineEdit* TX_ARTICULA_CON = nullptr;
    QPushButton* BTN_BUSCAR_ESCUELA = nullptr;
    QLineEdit* TX_NRO_GRUPO = nullptr;
    QGroupBox* fr_seccion = nullptr;
    QLineEdit* TX_NOM_SECCION = nullptr;
    QLineEdit* tx_mujeres = nullptr;
    QLineEdit* tx_varones = nullptr;
    QLineEdit* tx_total = nullptr;
    QComboBox* CB_HORAS = nullptr;
    QLineEdit* tx_hora = nullptr;
    QGroupBox* FrameHorario = nullptr;
    QComboBox* cb_dia = nullptr;
    QLineEdit* MSKEDInicio = nullptr;
    QLineEdit* MSKEDFin = nullptr;
    QPushButton* btnAgregar = nullptr;
    QPushButton* btnEliminar = nullptr;
    QListWidget* list_dia = nullptr;
    QPushButton* btn_docentes = nullptr;
    QPushButton* BTN_GrabarSeccion = nullptr;
    QPushButton* BTN_NUEVO_GRUPO = nullptr;
    QPushButton* btn_GuardarM = nullptr;
    QPushButton* BTN_CERRAR = nullptr;
    QPushButton* BTN_AYUDA = nullptr;
};
