#pragma once

#include "core/CambiosVentana.h"
#include "sections/TextosSeccion.h"

#include <QList>
#include <QString>
#include <functional>
#include <utility>

class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace ui {
class DataGrid;
class SqlQueryModel;
}  // namespace ui

// The texts of a branch's group, templates of textoSeccion.
struct TextosGrupo {
    const char* yaExiste = nullptr;
    const char* primeraFila = nullptr;
    const char* filaCreada = nullptr;
    const char* filaYaExiste = nullptr;         // a further row of a new group
    const char* filaCreadaModificar = nullptr;  // a row added in modify mode
    const char* filaYaExisteModificar = nullptr;
    const char* filaYaExisteGrupo = nullptr;    // a member moved to a year its group holds
    const char* preguntaFin = nullptr;
    const char* preguntaFinModificar = nullptr;
    const char* preguntaUltima = nullptr;
    // A frame with one "Guardar" for adding and rewriting rows: the notice of a rewritten row and
    // the question before the group takes a new name.
    const char* filaModificada = nullptr;
    const char* preguntaRenombre = nullptr;
};

// What a form of grouped sections (one row per year, cycle or level sharing a group id, type,
// name and shift) gives its group controller: the checks and lookups over the row shown, the
// writes, and the changes of its own layout.
class FormularioGrupo {
public:
    // The button that asks for a check or a write.
    enum class Paso { Simple, Fila, Modificar, FilaEnModificar };

    virtual ~FormularioGrupo() = default;

    // The branch's texts (they may depend on the choices shown).
    virtual const TextosGrupo& textos() const = 0;
    // The form's field checks for the step: false after showing what is missing.
    virtual bool chequearFila(Paso paso) = 0;
    // The list of the row's year, cycle or level, and the type chosen.
    virtual QComboBox* listaFila() const = 0;
    virtual QString tipoElegido() const = 0;
    // The group's name is taken at any row (the first row of a new group).
    virtual bool existeNombre() const { return false; }
    // The row shown exists, leaving out the section `idExcluido`.
    virtual bool existeFila(qint32 idExcluido) const = 0;
    // The group already holds the row's year.
    virtual bool existeFilaEnGrupo(qint32 grupo) const { (void)grupo; return existeFila(-1); }
    // The last row chosen before "Fin carga" is stored already.
    virtual bool existeUltima() const { return existeFila(-1); }
    // The group's name, type and shift are taken by another section.
    virtual bool existeOtroGrupo(qint32 grupo) const { (void)grupo; return false; }
    // A member moved to another year: the group has no row of that year.
    virtual bool filaLibreEnGrupo(qint32 grupo) const { (void)grupo; return true; }

    virtual void guardarFila(qint32 grupo) = 0;
    virtual void modificarFila(qint32 idSeccion, qint32 grupo) = 0;
    virtual void cargarSeccion(qint32 idSeccion) = 0;
    virtual void llenarGrilla(qint32 grupo) = 0;
    // Type, name, shift and place are common to the group: fixed while its rows are added.
    virtual void fijarGrupo(bool fijo) = 0;
    // Back to an empty new section.
    virtual void nuevaSeccion() = 0;
    // After "Fin carga" (in modify mode when `modificando`), before the form goes on.
    virtual void alTerminarCarga(bool modificando) { (void)modificando; }
    // After a row is added in modify mode.
    virtual void alGuardarFilaEnModificar(qint32 anio) { (void)anio; }
    // A move in the grid while viewing: loads the row.
    virtual void verFila(int fila, qint32 idSeccion) { (void)fila; cargarSeccion(idSeccion); }

    // Forms whose frame has one "Guardar" for adding and rewriting rows:
    // the box of the group's name;
    virtual QLineEdit* cajaNombre() const { return nullptr; }
    // what the rename of the group leaves to do (checked before its question is asked): the row
    // too, only the name (the row is stored under the new name already), or nothing (refused
    // after showing why); `idExcluido` is the row the save rewrites, 0 for a new one;
    enum class Renombre { ConFila, SoloNombre, Rechazado };
    virtual Renombre antesDeRenombrar(const QString& nombreGrupo, qint32 idExcluido)
    {
        (void)nombreGrupo;
        (void)idExcluido;
        return Renombre::ConFila;
    }
    // the id a new group takes;
    virtual qint32 proximoGrupo() const;
    // "Nueva" of the frame: the fields of the next row are emptied;
    virtual void nuevaFila() {}
    // before "Fin carga" asks its question.
    virtual void antesDeTerminar() {}
};

// What the branches do differently around the same steps.
struct ReglasGrupo {
    bool chequearAlAgregar;  // "new row" in modify mode checks the fields first
    bool recargarAlAgregar;  // ... and shows the loaded section again
    bool quedarseEnFila;     // after a member's modification the form shows that member, not the first row
};

// The controls the controller drives; a form leaves out (null) the buttons it has not.
struct ControlesGrupo {
    QPushButton* guardar = nullptr;  // a single section
    QPushButton* nueva = nullptr;
    QPushButton* guardarFila = nullptr;
    QPushButton* finCarga = nullptr;
    QPushButton* nuevaFilaM = nullptr;
    QPushButton* guardarFilaM = nullptr;
    QPushButton* finCargaM = nullptr;
    QPushButton* guardarM = nullptr;
    QPushButton* cerrar = nullptr;
    ui::DataGrid* grilla = nullptr;
    ui::SqlQueryModel* modelo = nullptr;
    // A frame's one "Guardar" that adds or rewrites a row, and its "Nueva".
    QPushButton* guardarEnGrupo = nullptr;
    QPushButton* nuevaFila = nullptr;

    // The controls of a frame with one "Guardar", "Nueva" and "Finalizar".
    static ControlesGrupo deMarco(QPushButton* guardar, QPushButton* nueva, QPushButton* finalizar,
                                  QPushButton* cerrar, ui::DataGrid* grilla, ui::SqlQueryModel* modelo);
};

// The grouped-section steps every such form shares: a single section, the first and further rows
// of a new group, "Fin carga", a member's modification, adding rows in modify mode, the choice of
// a grid row, the group's rename and the clean-up of a group left unfinished. It owns the state
// (the group, whether the next row is the first, modifying, adding rows, the section loaded).
class ControlGrupo {
public:
    ControlGrupo(FormularioGrupo& formulario, const ReglasGrupo& reglas);

    // Takes the controls and runs its steps from their clicks and the grid's moves; `ventana`
    // owns the connections. What the window shows on showing, after a save that wrote and after
    // a step that loads or empties the form is what closing compares with.
    void enlazar(QWidget* ventana, const ControlesGrupo& controles);
    // Closing over what was not saved asks first; Sí runs the save button shown. True when the
    // window may close.
    bool puedeCerrar();
    // A button of the form's own, after `enlazar`, run as the controller's steps are; a save's
    // button shown is the one closing runs.
    void enlazarPaso(QPushButton* boton, std::function<void()> paso, bool guarda);

    // The section loaded: its id, type and group as stored.
    struct Seccion {
        qint32 id = -1;
        QString tipo;
        qint32 grupo = 0;
    };

    // A new section: no group, the next row the first; adding, not modifying.
    void nueva();
    void abrirModificar();
    // The section the form loaded; its group is the current one.
    void cargada(const Seccion& seccion);
    // The same for the grid's row `fila` of the section.
    void cargadaDeGrilla(int fila, qint32 idSeccion);

    qint32 grupo() const { return grupo_; }
    void fijarGrupoActual(qint32 grupo) { grupo_ = grupo; }
    bool primeraFila() const { return primeraFila_; }
    bool modificando() const { return modificar_; }
    bool agregandoFilas() const { return agregando_; }
    const Seccion& seccion() const { return cargada_; }

    // The buttons' steps.
    void limpiar();
    void guardarSimple();
    void guardarFila();
    void finCarga();
    void modificar();
    void nuevaFilaEnModificar();
    void guardarFilaEnModificar();
    void finCargaEnModificar();
    void filaElegida(int fila);
    // The frame's "Guardar": a row is added while the form adds, to a group not stored yet and
    // after "Nueva"; otherwise the row shown is rewritten. A changed name renames the group in
    // the same transaction.
    void guardarEnGrupo();
    void nuevaFilaEnGrupo();
    // Makes the grid's row of the section (the first row when it has none) the current one, and
    // shows it.
    void mostrarSeccion(qint32 idSeccion);

    // An id no group of the database uses.
    static qint32 nuevoIdGrupo();
    // Gives every row of the group the name; no group (0) renames nothing. Its caller's
    // transaction keeps it together with the row's save.
    static bool renombrarGrupo(qint32 grupo, const QString& nombre);
    // The group being built, left with one row by an adding opening, is dropped on closing; an
    // opening for modifying keeps everything, and a finished group is no longer the current one.
    bool dejarGrupoAlCerrar(bool abiertoModificar, bool unaFila) const;

private:
    class EleccionFilas;
    using Paso = void (ControlGrupo::*)();
    // Runs a button's step; a save remembers the form only once it wrote.
    void correrPaso(const std::function<void()>& paso, bool guarda);
    // The save of the button shown, for the question on closing: true once it wrote.
    bool guardarAlCerrar();
    // While the form adds, every save adds a row: the grid lists the group but no row of it can
    // be chosen, by the user or by the form.
    void ajustarEleccion();

    FormularioGrupo& f_;
    QWidget* ventana_ = nullptr;
    CambiosVentana cambios_;
    QList<std::pair<QPushButton*, std::function<void()>>> guardadosPropios_;
    const ReglasGrupo reglas_;
    ControlesGrupo c_{};
    EleccionFilas* eleccion_ = nullptr;
    qint32 grupo_ = 0;
    bool primeraFila_ = false;
    bool modificar_ = false;
    bool agregando_ = false;
    Seccion cargada_;
};
