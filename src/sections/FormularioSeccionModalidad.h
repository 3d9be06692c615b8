#pragma once

#include "core/CambiosVentana.h"

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// What tells the artistic form from the CENS form: captions, messages and a few rules.
struct VarianteSeccionModalidad {
    const char* ventana;
    // Artistic: the user chooses the level, the terminality may be typed, Enter is no Tab.
    bool artistica;
    const char* tituloAlta;
    const char* tituloModificar;
    const char* etiquetaModalidad;
    const char* etiquetaTerminalidad;
    const char* etiquetaAnio;
    const char* faltaModalidad;
    const char* faltaTerminalidad;
    const char* faltaOtra;
    const char* faltaAnio;
    const char* ayudaOtras;
};
extern const VarianteSeccionModalidad kVarianteArtistica;
extern const VarianteSeccionModalidad kVarianteCENS;

// Adds and modifies single sections (type "I") of an artistic secondary school or an adult
// secondary centre: modality, terminality (or "OTRA" with its typed text), study year, shift,
// name and place of classes. Writes only through the current establishment's members.
class FormularioSeccionModalidad : public QDialog {
    Q_OBJECT
public:
    FormularioSeccionModalidad(const VarianteSeccionModalidad& variante, QWidget* parent = nullptr);

    void abrirAgregar();
    void abrirModificar(qint32 idSeccion);
    // Artistic levels 34 and 38 take typed terminalities.
    bool CargarTerminalidad() const;
    // Esc, "&Cerrar" and the title bar ask before dropping what was not saved.
    void reject() override;

private:
    void cargarListas();
    void cargarSeccion();
    void actualizarVisibles();
    void limpiar();
    bool validar();
    // A typed terminality that names an entry of the list chooses it.
    void tomarTerminalidadEscrita();
    bool agregarTerminalidadEscrita();
    qint32 nivel() const;

    void CbNivel_Click();
    void CbModalidad_Click();
    void CbTerminalidad_Click();
    void CbLugardeClases_Click();
    void BtnOtraTerminalidad_Click();
    // True once the section is stored; false after showing why it was refused.
    bool BtnGuardarSeccion_Click();

    const VarianteSeccionModalidad& v_;
    qint32 idSeccion_ = 0;
    CambiosVentana cambios_;

    QLabel* L_TITULO = nullptr;
    QLineEdit* TX_NOM_ESC = nullptr;
    QLineEdit* TX_ANIO_LECTIVO = nullptr;
    QComboBox* CbNivel = nullptr;
    QComboBox* CbModalidad = nullptr;
    QComboBox* CbTerminalidad = nullptr;
    QWidget* filaOtro_ = nullptr;
    QLineEdit* TxtOtro = nullptr;
    QPushButton* BtnOtraTerminalidad = nullptr;
    QComboBox* CbAnio = nullptr;
    QComboBox* DBCTurno = nullptr;
    QLineEdit* TxtNombreSeccion = nullptr;
    QComboBox* CbLugardeClases = nullptr;
    QLabel* LblLugarExtension = nullptr;
    QLineEdit* TxtLugarExtension = nullptr;
    QPushButton* BtnGuardarSeccion = nullptr;
    QPushButton* BtnCerrar = nullptr;
    QPushButton* BTN_AYUDA = nullptr;
};

class F_MEDIA_ARTISTICA : public FormularioSeccionModalidad {
public:
    explicit F_MEDIA_ARTISTICA(QWidget* parent = nullptr) : FormularioSeccionModalidad(kVarianteArtistica, parent) {}
};

class F_CENS : public FormularioSeccionModalidad {
public:
    explicit F_CENS(QWidget* parent = nullptr) : FormularioSeccionModalidad(kVarianteCENS, parent) {}
};
