#pragma once

#include <QString>

class QComboBox;
class QPushButton;
class QWidget;

namespace ui {
class DataGrid;
class SqlQueryModel;
}  // namespace ui

// The texts of a branch's group; %1 is the branch's word, %2 with its article, %3 with a capital
// article.
struct TextosGrupo {
    const char* yaExiste;
    const char* primeraFila;
    const char* filaCreada;
    const char* filaYaExiste;         // a further row of a new group
    const char* filaCreadaModificar;  // a row added in modify mode
    const char* filaYaExisteModificar;
    const char* filaYaExisteGrupo;    // a member moved to a year its group holds
    const char* preguntaFin;
    const char* preguntaFinModificar;
    const char* preguntaUltima;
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
    virtual bool existeNombre() const = 0;
    // The row shown exists, leaving out the section `idExcluido`.
    virtual bool existeFila(qint32 idExcluido) const = 0;
    // The group already holds the row's year.
    virtual bool existeFilaEnGrupo(qint32 grupo) const { (void)grupo; return existeFila(-1); }
    // The last row chosen before "Fin carga" is stored already.
    virtual bool existeUltima() const { return existeFila(-1); }
    // The group's name, type and shift are taken by another section.
    virtual bool existeOtroGrupo(qint32 grupo) const = 0;
    // A member moved to another year: the group has no row of that year.
    virtual bool filaLibreEnGrupo(qint32 grupo) const = 0;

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
};

// What the branches do differently around the same steps.
struct ReglasGrupo {
    bool chequearAlAgregar;  // "new row" in modify mode checks the fields first
    bool recargarAlAgregar;  // ... and shows the loaded section again
    bool grillaEnNuevo;      // a grid move loads its row while adding too
    bool quedarseEnFila;     // after a member's modification the form shows that member, not the first row
};

// The controls the controller drives.
struct ControlesGrupo {
    QPushButton* guardar;  // a single section
    QPushButton* nueva;
    QPushButton* guardarFila;
    QPushButton* finCarga;
    QPushButton* nuevaFilaM;
    QPushButton* guardarFilaM;
    QPushButton* finCargaM;
    QPushButton* guardarM;
    QPushButton* cerrar;
    ui::DataGrid* grilla;
    ui::SqlQueryModel* modelo;
};

// The grouped-section steps every such form shares: a single section, the first and further rows
// of a new group, "Fin carga", a member's modification, adding rows in modify mode, the choice of
// a grid row, the group's rename and the clean-up of a group left unfinished. It owns the state
// (the group, whether the next row is the first, modifying, adding rows, the section loaded).
class ControlGrupo {
public:
    ControlGrupo(FormularioGrupo& formulario, const ReglasGrupo& reglas);

    // Takes the controls and runs its steps from their clicks and the grid's moves; `ventana`
    // owns the connections.
    void enlazar(QWidget* ventana, const ControlesGrupo& controles);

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

    // The message of a template of TextosGrupo.
    static QString texto(const char* plantilla);

    // An id no group of the database uses.
    static qint32 nuevoIdGrupo();
    // Gives every row of the group the name; no group (0) renames nothing. Its caller's
    // transaction keeps it together with the row's save.
    static bool renombrarGrupo(qint32 grupo, const QString& nombre);
    // A group that an adding opening started and left with one row is dropped on closing; an
    // opening for modifying, or a finished group, keeps everything.
    static bool dejarGrupoAlCerrar(bool abiertoModificar, qint32 grupo, bool finalizado, bool unaFila);

private:
    FormularioGrupo& f_;
    const ReglasGrupo reglas_;
    ControlesGrupo c_{};
    qint32 grupo_ = 0;
    bool primeraFila_ = false;
    bool modificar_ = false;
    bool agregando_ = false;
    Seccion cargada_;
};
