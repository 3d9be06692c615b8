#pragma once

#include "data/ConsultaSql.h"
#include "sections/ControlGrupo.h"

#include <QDialog>
#include <QString>
#include <QVariant>

class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class DataGrid;
class SqlQueryModel;
}  // namespace ui

// The section form of an EGB school: adds single sections and multiple sections (one row per
// year of study sharing one group id, type, name, shift and place), modifies a section or a
// group member, adds years to a group, and records where classes are held: the school itself,
// articulation with another school (chosen through the establishment search) or an extension.
// The basic-secondary and adult-EGB forms are variations of it (see `Variante`). It writes only
// through the current establishment's section members.
class F_EGB_ALTA_MOD : public QDialog, protected FormularioGrupo {
    Q_OBJECT
public:
    explicit F_EGB_ALTA_MOD(QWidget* parent = nullptr);

    void abrirAgregar();
    void abrirModificar(qint32 idSeccion);

    // Esc and the window's close do what "&Cerrar" does, and nothing while it is disabled.
    // Over what was not saved they ask first.
    void reject() override;

    enum class TipoInicial { Primero, Ultimo, Ninguno };
    // What the branches' forms of this family do differently.
    struct Variante {
        const char* nombre;           // objectName
        const char* titulo;           // new mode
        const char* tituloModificar;
        const char* rotuloTipo;       // "Tipo", "Tipo de sección"
        const char* rotuloAnio;       // "Año", "Ciclo"
        const char* marco;            // the group's frame
        bool articulacion;            // place 2 and the partner search
        bool dosListasAnio;           // DBCAnio in new mode, dbcAnioM in modify mode
        TipoInicial tipoInicial;      // the type chosen on opening for adding and on a reset
        // Texts of the messages; %1 is the word, %2 the word with article, %3 with capital article.
        const char* campoTipo;
        const char* campoAnio;
        const char* campoTurno;
        const char* campoNombre;
        const char* yaExiste;
        const char* anioCreado;
        const char* anioExisteGrupo;  // adding a year in modify mode
        const char* preguntaFin;
        const char* preguntaFinModificar;
        const char* preguntaUltimo;
    };
    // The EGB form's own, which its variations start from.
    static const Variante& varianteEGB();

protected:
    F_EGB_ALTA_MOD(const Variante& variante, QWidget* parent);

    // The level of the rows: the branch's own, or the chosen one.
    virtual qint32 nivel() const;
    // Type codes shown as a group (frame and grid).
    virtual bool esGrupo(const QString& tipo) const;
    virtual ConsultaSql listaTipos(quint8 filtro) const;
    virtual ConsultaSql listaAnios() const;
    virtual ConsultaSql listaTurnos() const;
    virtual ConsultaSql filasGrupo(qint32 grupo) const;
    virtual bool existeSeccion(qint32 anio = -1, qint32 idSeccion = -1, qint32 idMultiple = -1) const;
    virtual void guardarSeccion(qint32 anio, qint32 grupo);
    virtual void modificarDatos(qint32 idSeccion, qint32 grupo);
    // A group member moved to another year: may it be saved?
    virtual bool anioLibreEnGrupo(qint32 grupo) const;
    // Hooks of the basic-secondary form: the level box, opening and resetting it, loading it.
    virtual void prepararNivel() {}
    virtual void cargarNivel(const QVariant&) {}
    virtual void alElegirTipo() {}
    virtual bool chequearNivel() { return true; }
    // A move in the group grid; this form only shows the row's year.
    virtual void moverGrilla(int fila);

    void cargarSeccion(qint32 idSeccion) override;
    void abrirRegistro(qint32 idSeccion);
    void llenarGrilla(qint32 grupo) override;
    void aplicarReglaTipo();
    void reglaAnio(QComboBox* lista);
    QComboBox* listaAnio() const;
    qint32 anio() const;
    QString tipo() const;
    QString turno() const;
    QString nombre() const;

    const Variante& variante_;
    QFormLayout* campos_ = nullptr;
    const TextosGrupo textos_;
    ControlGrupo control_;

    QLabel* L_TITULO_EGB = nullptr;
    QLineEdit* TX_NOM_ESC = nullptr;
    QLineEdit* TX_ANIO_LECTIVO = nullptr;
    QComboBox* DBCTipoSeccion = nullptr;
    QComboBox* DBCAnio = nullptr;
    QComboBox* dbcAnioM = nullptr;
    QComboBox* DBCTurnos = nullptr;
    QLineEdit* tx_nombre = nullptr;
    QComboBox* DBCLugarClase = nullptr;
    QLabel* L_LugarExtension = nullptr;
    QLineEdit* TX_ArticulaCon = nullptr;
    QPushButton* BTN_ArticulaCon = nullptr;
    QGroupBox* FRAME_MULTIPLE = nullptr;
    ui::SqlQueryModel* dt_seccionMultiple = nullptr;
    ui::DataGrid* DBG_SeccionMultiple = nullptr;
    QPushButton* BTN_NUEVO_ANIO = nullptr;
    QPushButton* BTN_GUARDAR_ANIO = nullptr;
    QPushButton* BTN_Fin_multiple = nullptr;
    QPushButton* btn_NuevoM = nullptr;
    QPushButton* btn_guardarAnioM = nullptr;
    QPushButton* btn_FinM = nullptr;
    QPushButton* BTN_Nueva = nullptr;
    QPushButton* BTN_Guardar = nullptr;
    QPushButton* btn_guardarM = nullptr;
    QPushButton* BTN_CERRAR = nullptr;
    QPushButton* BTN_AYUDA = nullptr;

private:
    void construir();
    void disenoModificar();
    void enlazarLugares(bool conArticulacion);
    void reglaGrupo(qint32 r);
    void reglaLugar();
    bool chequearCampos();
    void elegirTipoInicial();

    void DBCTipoSeccion_Click();
    void DBCAnio_Click();
    void dbcAnioM_Click();
    void BTN_ArticulaCon_Click();

    // The group's steps.
    const TextosGrupo& textos() const override { return textos_; }
    bool chequearFila(Paso) override { return chequearCampos(); }
    QComboBox* listaFila() const override { return listaAnio(); }
    QString tipoElegido() const override { return tipo(); }
    bool existeNombre() const override { return existeSeccion(); }
    bool existeFila(qint32 idExcluido) const override { return existeSeccion(anio(), idExcluido); }
    bool existeOtroGrupo(qint32 grupo) const override { return existeSeccion(-1, -1, grupo); }
    bool filaLibreEnGrupo(qint32 grupo) const override { return anioLibreEnGrupo(grupo); }
    void guardarFila(qint32 grupo) override { guardarSeccion(anio(), grupo); }
    void modificarFila(qint32 idSeccion, qint32 grupo) override { modificarDatos(idSeccion, grupo); }
    void fijarGrupo(bool fijo) override;
    void nuevaSeccion() override;
    void alGuardarFilaEnModificar(qint32 anio) override;
    void verFila(int fila, qint32) override { moverGrilla(fila); }
};
