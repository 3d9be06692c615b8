/*
 * Runs the buttons of a section form that stores sections singly or as a group of rows sharing one
 * ID_MULTIPLE. enlazar() must come first: it wires each button to a step, and the steps ask the
 * form (f_) to check, write and reload while this class keeps the order and the state. grupo_ is
 * the group in hand, 0 for none; primeraFila_, modificar_ and agregando_ tell whether a save
 * starts a group, rewrites a row or adds one. cambios_ holds the contents last recorded, which
 * puedeCerrar() compares with the form to decide about closing.
 */
#include "sections/ControlGrupo.h"

#include "core/AccionesVentana.h"
#include "core/General.h"
#include "core/ModuleMensajes.h"
#include "data/Mdb.h"
#include "data/Mdb_Tolk.h"
#include "data/consultasSecciones.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/db/Database.h"
#include "platform/db/Value.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/SqlModels.h"
#include "sections/FormularioSeccion.h"

#include <QComboBox>
#include <QEvent>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

qint32 FormularioGrupo::proximoGrupo() const
{
    return ControlGrupo::nuevoIdGrupo();
}

// Fills the set for a form that saves through one button: guardar becomes guardarEnGrupo, whose
// presence filaElegida() later uses to recognise this kind of form. The buttons not named here
// keep their defaults.
ControlesGrupo ControlesGrupo::deMarco(QPushButton* guardar, QPushButton* nueva, QPushButton* finalizar,
                                      QPushButton* cerrar, ui::DataGrid* grilla, ui::SqlQueryModel* modelo)
{
    ControlesGrupo c;
    c.finCarga = finalizar;
    c.cerrar = cerrar;
    c.grilla = grilla;
    c.modelo = modelo;
    c.guardarEnGrupo = guardar;
    c.nuevaFila = nueva;
    return c;
}

ControlGrupo::ControlGrupo(FormularioGrupo& formulario, const ReglasGrupo& reglas) : f_(formulario), reglas_(reglas) {}

// The grid's choice of a row, which can be closed: a closed one takes no current row and no
// selection (a click, a key or the form's own move), but can still be emptied.
class ControlGrupo::EleccionFilas : public QItemSelectionModel {
public:
    using QItemSelectionModel::QItemSelectionModel;
    using QItemSelectionModel::select;

    bool cerrada = false;

    void setCurrentIndex(const QModelIndex& indice, SelectionFlags orden) override
    {
        if (!cerrada || !indice.isValid())
            QItemSelectionModel::setCurrentIndex(indice, orden);
    }
    void select(const QItemSelection& filas, SelectionFlags orden) override
    {
        // Only an order with Select or Toggle can add rows, so a plain Clear or Deselect still
        // passes when closed. ClearAndSelect with rows is refused whole, its clearing included.
        if (!cerrada || filas.isEmpty() || !(orden & (Select | Toggle)))
            QItemSelectionModel::select(filas, orden);
    }
};

namespace {

// Rows written through the connection so far: a step that changed it wrote.
qint64 filasEscritas()
{
    // SQLite's total_changes() counts rows inserted, updated or deleted since the connection
    // opened. A reading of 120 before a step and 123 after it means the step wrote; equal readings
    // mean that it was refused or had nothing to write.
    return baseDatos().scalar(QStringLiteral("SELECT total_changes()")).toLongLong();
}

// Calls back when the window shows, its loading done.
class AlMostrar : public QObject {
public:
    // The window is the parent, so the filter is destroyed with it and needs no other owner.
    AlMostrar(QWidget* ventana, std::function<void()> hecho) : QObject(ventana), hecho_(std::move(hecho))
    {
        ventana->installEventFilter(this);
    }
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (objeto == parent() && evento->type() == QEvent::Show)
            hecho_();
        // False lets the event go on to the window, which still has to handle its own showing.
        return false;
    }

private:
    std::function<void()> hecho_;
};

}  // namespace

// The grid must already have its model, because the replacement selection model is built on it.
void ControlGrupo::enlazar(QWidget* ventana, const ControlesGrupo& controles)
{
    c_ = controles;
    ventana_ = ventana;
    // guarda marks the steps that are meant to write: for them correrPaso() takes a new record of
    // the form only if rows changed.
    const struct {
        QPushButton* boton;
        Paso paso;
        bool guarda;
    } pasos[] = {
        {c_.guardar, &ControlGrupo::guardarSimple, true},
        {c_.nueva, &ControlGrupo::limpiar, false},
        {c_.guardarFila, &ControlGrupo::guardarFila, true},
        {c_.finCarga, &ControlGrupo::finCarga, true},
        {c_.guardarM, &ControlGrupo::modificar, true},
        {c_.nuevaFilaM, &ControlGrupo::nuevaFilaEnModificar, false},
        {c_.guardarFilaM, &ControlGrupo::guardarFilaEnModificar, true},
        {c_.finCargaM, &ControlGrupo::finCargaEnModificar, true},
        {c_.guardarEnGrupo, &ControlGrupo::guardarEnGrupo, true},
        {c_.nuevaFila, &ControlGrupo::nuevaFilaEnGrupo, false},
    };
    for (const auto& p : pasos) {
        // A form passes just the buttons it has; the null ones are skipped.
        if (p.boton)
            QObject::connect(p.boton, &QPushButton::clicked, ventana, [this, paso = p.paso, guarda = p.guarda] {
                correrPaso([this, paso] { (this->*paso)(); }, guarda);
            });
    }
    QItemSelectionModel* anterior = c_.grilla->selectionModel();
    eleccion_ = new EleccionFilas(c_.grilla->model(), c_.grilla);
    c_.grilla->setSelectionModel(eleccion_);
    // setSelectionModel() does not delete the model it replaces. It goes only after the exchange,
    // so the grid is not left pointing at a destroyed object.
    delete anterior;
    ajustarEleccion();
    QObject::connect(eleccion_, &QItemSelectionModel::currentRowChanged, ventana, [this] {
        // Stays false if loading the row throws, and then the earlier record of the form is kept.
        bool hecho = false;
        ejecutarAccion([&] {
            filaElegida(c_.grilla->currentRow());
            hecho = true;
        });
        if (hecho)
            cambios_.recordar(*ventana_);
    });
    new AlMostrar(ventana, [this] { cambios_.recordar(*ventana_); });
}

// Call it after enlazar(), which sets the window used as the connection's context. A saving step
// is also listed in guardadosPropios_, so guardarAlCerrar() can run it without a click.
void ControlGrupo::enlazarPaso(QPushButton* boton, std::function<void()> paso, bool guarda)
{
    if (guarda)
        guardadosPropios_.append({boton, paso});
    QObject::connect(boton, &QPushButton::clicked, ventana_, [this, paso, guarda] { correrPaso(paso, guarda); });
}

void ControlGrupo::correrPaso(const std::function<void()>& paso, bool guarda)
{
    qint64 antes = 0;
    bool hecho = false;
    ejecutarAccion([&] {
        antes = filasEscritas();
        paso();
        // A saving step that returns early after a message has written nothing, so it does not
        // count as done and what was typed still counts as a change. A step that does not save is
        // done once it returns.
        hecho = !guarda || filasEscritas() != antes;
    });
    if (hecho)
        cambios_.recordar(*ventana_);
}

// Runs one save at most: that of the first button both visible and enabled, which is the one the
// user could have pressed in the form's present state. The form's own steps are tried before those
// of the group. The answer is true only if rows were written and the close button, where there is
// one, is enabled.
bool ControlGrupo::guardarAlCerrar()
{
    QList<std::pair<QPushButton*, std::function<void()>>> guardados = guardadosPropios_;
    const std::pair<QPushButton*, Paso> delGrupo[] = {
        {c_.guardarEnGrupo, &ControlGrupo::guardarEnGrupo}, {c_.guardarFilaM, &ControlGrupo::guardarFilaEnModificar},
        {c_.guardarM, &ControlGrupo::modificar},            {c_.guardarFila, &ControlGrupo::guardarFila},
        {c_.guardar, &ControlGrupo::guardarSimple},
    };
    for (const auto& [boton, paso] : delGrupo)
        guardados.append({boton, [this, paso = paso] { (this->*paso)(); }});
    for (const auto& [boton, paso] : guardados) {
        if (!boton || !boton->isVisibleTo(ventana_) || !boton->isEnabled())
            continue;
        const qint64 antes = filasEscritas();
        paso();
        // The save was refused and its message shown, so closing must not go on and lose what was
        // typed.
        if (filasEscritas() == antes)
            return false;
        cambios_.recordar(*ventana_);
        // A group being built stays open for its "Fin carga".
        return !c_.cerrar || c_.cerrar->isEnabled();
    }
    return false;
}

bool ControlGrupo::puedeCerrar()
{
    // The leading :: picks the free function; without it the name would find this member.
    return ::puedeCerrar(cambios_.hayCambios(*ventana_), [this] { return guardarAlCerrar(); });
}

qint32 ControlGrupo::nuevoIdGrupo()
{
    // If the highest id_multiple is 41, the new group is 42. The number is not reserved here: it
    // is taken only once a row is written with it.
    return retornarMayorId(QStringLiteral("id_multiple"), QStringLiteral("SECCIONES")) + 1;
}

bool ControlGrupo::renombrarGrupo(qint32 grupo, const QString& nombre)
{
    // 0 is what guardarSimple() writes for a section outside any group, so it does not name a
    // group that could be renamed.
    if (grupo == 0)
        return false;
    renombrarSeccionesGrupo(establecimientoActual().Clave(), grupo, nombre);
    return true;
}

// True only for a form not opened to modify, with a group started, when the caller reports a
// single row. With grupo_ 42 and one row it answers true; with grupo_ 0 it answers false.
bool ControlGrupo::dejarGrupoAlCerrar(bool abiertoModificar, bool unaFila) const
{
    return !abiertoModificar && grupo_ != 0 && unaFila;
}

void ControlGrupo::nueva()
{
    grupo_ = 0;
    primeraFila_ = true;
    modificar_ = false;
    agregando_ = false;
    ajustarEleccion();
}

// Leaves grupo_ alone: the group comes from cargada(), when a section is loaded.
void ControlGrupo::abrirModificar()
{
    primeraFila_ = false;
    modificar_ = true;
    agregando_ = false;
    ajustarEleccion();
}

void ControlGrupo::ajustarEleccion()
{
    // nueva() and abrirModificar() may run before enlazar(), which calls this again once the
    // selection model exists.
    if (!eleccion_)
        return;
    eleccion_->cerrada = !modificar_;
    if (eleccion_->cerrada && c_.grilla->currentRow() >= 0) {
        // Silenced, so that emptying the choice does not run the row listener. The grid does not
        // hear of the change either, hence the explicit repaint below.
        const QSignalBlocker silencio(eleccion_);
        c_.grilla->setCurrentRow(-1);
        c_.grilla->viewport()->update();
    }
}

void ControlGrupo::cargada(const Seccion& seccion)
{
    cargada_ = seccion;
    grupo_ = seccion.grupo;
}

// The row's ID_MULTIPLE also becomes grupo_; an empty one converts to 0, a section without a
// group.
void ControlGrupo::cargadaDeGrilla(int fila, qint32 idSeccion)
{
    cargada({idSeccion, db::toText(c_.modelo->value(fila, QStringLiteral("CT_TIPO_SE"))),
             c_.modelo->value(fila, QStringLiteral("ID_MULTIPLE")).toInt()});
}

void ControlGrupo::limpiar()
{
    nueva();
    f_.nuevaSeccion();
}

void ControlGrupo::guardarSimple()
{
    if (!f_.chequearFila(FormularioGrupo::Paso::Simple))
        return;
    // No stored row is this section yet, so -1 stands where modificar() passes the id of the
    // section loaded.
    if (f_.existeFila(-1)) {
        mostrarError(textoSeccion(f_.textos().yaExiste));
        return;
    }
    grupo_ = 0;
    f_.guardarFila(0);
    mostrarInformacion(kOperacionRealizadaPunto);
    limpiar();
}

// Adds one row to the group being built. On the first row grupo_ is 0, so a number such as 42 is
// obtained, the row is written with it and grupo_ becomes 42; the second row is then checked for
// duplicates inside group 42 and reuses the number.
void ControlGrupo::guardarFila()
{
    if (!f_.chequearFila(FormularioGrupo::Paso::Fila))
        return;
    const TextosGrupo& t = f_.textos();
    // From the first checked row on, the group is finished with "Fin carga".
    c_.cerrar->setEnabled(false);
    qint32 grupo = grupo_;
    if (primeraFila_) {
        // A first row is refused when the group's name is taken at any row.
        if (f_.existeNombre()) {
            mostrarError(textoSeccion(t.yaExiste));
            return;
        }
        mostrarInformacion(textoSeccion(t.primeraFila));
        grupo = nuevoIdGrupo();
    } else if (f_.existeFilaEnGrupo(grupo)) {
        mostrarError(textoSeccion(t.filaYaExiste));
        return;
    }
    f_.guardarFila(grupo);
    // Only a written row starts the group: a failed first row is still the first.
    grupo_ = grupo;
    primeraFila_ = false;
    f_.llenarGrilla(grupo_);
    mostrarInformacion(textoSeccion(t.filaCreada));
    f_.fijarGrupo(true);
}

void ControlGrupo::finCarga()
{
    const TextosGrupo& t = f_.textos();
    // Runs before the question, so it takes effect even when the user decides to go on loading.
    f_.antesDeTerminar();
    if (mostrarPregunta(textoSeccion(t.preguntaFin)) != respuestaSi)
        return;
    // The question comes last in the condition, so the user is asked only when a row is chosen in
    // the list and existeUltima() does not already find it.
    if (t.preguntaUltima && numeroElegido(f_.listaFila()) >= 0 && !f_.existeUltima() &&
        mostrarPregunta(textoSeccion(t.preguntaUltima)) == respuestaSi)
        guardarFila();
    // Undoes what guardarFila() did to the form: the group's data are released and the close
    // button works again.
    f_.fijarGrupo(false);
    if (c_.cerrar)
        c_.cerrar->setEnabled(true);
    f_.alTerminarCarga(false);
    limpiar();
    // The group is done and the form empty again, whether or not its end wrote a last row:
    // closing now compares with the empty form.
    cambios_.recordar(*ventana_);
}

void ControlGrupo::modificar()
{
    if (!f_.chequearFila(FormularioGrupo::Paso::Modificar))
        return;
    // A copy, because reloading the form and filling the grid can replace cargada_ with the
    // group's first row, while the id is still needed to return to this one.
    const Seccion seccion = cargada_;
    const TextosGrupo& t = f_.textos();
    const auto escribir = [&] {
        // A member carries type, name, shift and place to the whole group: all or nothing.
        db::Transaction transaccion(baseDatos());
        f_.modificarFila(seccion.id, seccion.grupo);
        transaccion.commit();
        mostrarInformacion(kModificacionesRealizadas);
    };
    const auto recargar = [&] {
        f_.cargarSeccion(seccion.id);
        if (seccion.grupo != 0) {
            // Filling the grid makes (and loads) its first row.
            f_.llenarGrilla(seccion.grupo);
            if (reglas_.quedarseEnFila)
                irASeccion(*c_.grilla, seccion.id);
        }
    };
    // Accepted or refused, the form shows what is stored; failed, what was typed.
    guardarYRecargar(
        [&] {
            if (f_.tipoElegido().startsWith('I', Qt::CaseInsensitive) ||
                seccion.tipo.startsWith('I', Qt::CaseInsensitive)) {
                if (f_.existeFila(seccion.id))
                    mostrarError(textoSeccion(t.yaExiste));
                else
                    escribir();
            } else if (f_.existeOtroGrupo(seccion.grupo)) {
                mostrarError(textoSeccion(t.yaExiste));
            } else {
                // The member keeps its year, or moves to one its group does not hold.
                const QString anioFila =
                    db::toText(c_.modelo->value(qMax(0, c_.grilla->currentRow()), QStringLiteral("Anio")));
                // An unchanged year skips the free-place test, which is needed only when the row
                // moves. With no current row (-1), qMax reads the year from row 0.
                if (anioFila == f_.listaFila()->currentText() || f_.filaLibreEnGrupo(seccion.grupo))
                    escribir();
                else
                    mostrarError(textoSeccion(t.filaYaExisteGrupo));
            }
        },
        recargar);
}

void ControlGrupo::nuevaFilaEnModificar()
{
    if (reglas_.chequearAlAgregar && !f_.chequearFila(FormularioGrupo::Paso::Modificar))
        return;
    if (reglas_.recargarAlAgregar)
        f_.cargarSeccion(cargada_.id);
    agregando_ = true;
    QComboBox* lista = f_.listaFila();
    lista->setCurrentIndex(-1);
    // Until finCargaEnModificar() reverses it, only the new row can be saved: rewriting the loaded
    // one, closing and moving in the grid are all disabled.
    habilitar({c_.guardarM, c_.nuevaFilaM, c_.cerrar, c_.grilla}, false);
    habilitar({c_.guardarFilaM, c_.finCargaM}, true);
    f_.fijarGrupo(true);
    lista->setFocus();
}

void ControlGrupo::guardarFilaEnModificar()
{
    if (!f_.chequearFila(FormularioGrupo::Paso::FilaEnModificar))
        return;
    if (f_.existeFilaEnGrupo(grupo_)) {
        mostrarError(textoSeccion(f_.textos().filaYaExisteModificar));
        return;
    }
    // Read before the row is written and the grid refilled, since those calls go through the form
    // and may move the list.
    const qint32 anio = numeroElegido(f_.listaFila());
    f_.guardarFila(grupo_);
    f_.alGuardarFilaEnModificar(anio);
    f_.llenarGrilla(grupo_);
    mostrarInformacion(textoSeccion(f_.textos().filaCreadaModificar));
}

void ControlGrupo::finCargaEnModificar()
{
    const TextosGrupo& t = f_.textos();
    if (mostrarPregunta(textoSeccion(t.preguntaFinModificar)) != respuestaSi)
        return;
    if (numeroElegido(f_.listaFila()) >= 0 && !f_.existeUltima() &&
        mostrarPregunta(textoSeccion(t.preguntaUltima)) == respuestaSi)
        guardarFilaEnModificar();
    // The reverse of the switch made in nuevaFilaEnModificar(). agregando_ must be false before
    // the grid moves below, or filaElegida() would ignore the move in forms without
    // guardarEnGrupo.
    habilitar({c_.nuevaFilaM, c_.guardarM, c_.cerrar, c_.grilla}, true);
    habilitar({c_.guardarFilaM, c_.finCargaM}, false);
    agregando_ = false;
    f_.fijarGrupo(false);
    f_.alTerminarCarga(true);
    // Back on the group's first row, loaded as a user's move.
    c_.grilla->setCurrentRow(-1);
    // The step to -1 just before makes row 0 a change even if it was already current, so
    // currentRowChanged fires and filaElegida() loads it. An empty grid stays at -1.
    c_.grilla->setCurrentRow(c_.modelo->rowCount() > 0 ? 0 : -1);
}

// Reached from the grid's row changes. A cleared choice arrives as -1 and loads nothing, and
// neither does a form that is adding sections.
void ControlGrupo::filaElegida(int fila)
{
    if (fila < 0 || !modificar_)
        return;
    // A frame's row chosen while a new one is entered ends that entry: the row chosen is the one
    // shown and written. The other forms keep their grid disabled meanwhile.
    if (agregando_ && !c_.guardarEnGrupo)
        return;
    agregando_ = false;
    f_.verFila(fila, c_.modelo->value(fila, QStringLiteral("id_seccion")).toInt());
}

// Saves a row, a new group name or both. Checks and questions all come before the transaction, so
// a refusal leaves the database untouched and no transaction waits on the user.
void ControlGrupo::guardarEnGrupo()
{
    // A save adds unless a stored row is being rewritten, which takes modify mode, no new row in
    // progress and a group already numbered.
    const bool agrega = !modificar_ || agregando_ || grupo_ == 0;
    // The duplicate test leaves out the row rewritten, never the one added last.
    if (!f_.chequearFila(agrega ? FormularioGrupo::Paso::Fila : FormularioGrupo::Paso::Modificar))
        return;
    const TextosGrupo& t = f_.textos();
    QLineEdit* caja = f_.cajaNombre();
    const QString nombre = caja ? caja->text().trimmed() : QString();
    bool renombrar = false;
    bool escribirFila = true;
    if (grupo_ != 0 && c_.modelo->rowCount() > 0) {
        const QString nombreGrupo = db::toText(c_.modelo->value(0, QStringLiteral("CT_SECCION"))).trimmed();
        if (nombre != nombreGrupo) {
            // Adding passes 0, since there is no stored row of its own to name. The form's answer
            // then decides between stopping, renaming with the row and renaming alone.
            const auto regla = f_.antesDeRenombrar(nombreGrupo, agrega ? 0 : cargada_.id);
            if (regla == FormularioGrupo::Renombre::Rechazado)
                return;
            if (mostrarPregunta(textoSeccion(t.preguntaRenombre)) != respuestaSi) {
                if (caja)
                    caja->setFocus();
                return;
            }
            renombrar = true;
            escribirFila = regla == FormularioGrupo::Renombre::ConFila;
        }
    }
    const qint32 grupo = grupo_ != 0 ? grupo_ : f_.proximoGrupo();
    qint32 idFila = cargada_.id;
    {
        // The rename and the row go in together: a failure before commit() must not leave the
        // group renamed without its row.
        db::Transaction transaccion(baseDatos());
        if (renombrar)
            renombrarGrupo(grupo, nombre);
        if (escribirFila && agrega) {
            f_.guardarFila(grupo);
            // The new row's id is taken as the highest ID_SECCION right after the insert, inside
            // the same transaction, so that mostrarSeccion() can find the row once the grid is
            // refilled.
            idFila = retornarMayorId(QStringLiteral("ID_SECCION"), QStringLiteral("SECCIONES"));
        } else if (escribirFila) {
            f_.modificarFila(idFila, grupo);
        }
        transaccion.commit();
    }
    // Written: the group exists, and the form goes on rewriting the row it shows.
    grupo_ = grupo;
    primeraFila_ = false;
    agregando_ = false;
    f_.llenarGrilla(grupo_);
    mostrarSeccion(idFila);
    // A rename alone is a modification of the group.
    mostrarInformacion(textoSeccion(escribirFila && agrega ? t.filaCreada : t.filaModificada));
    f_.fijarGrupo(true);
}

void ControlGrupo::nuevaFilaEnGrupo()
{
    // Makes the next guardarEnGrupo() add a row instead of rewriting the loaded one. Choosing a
    // grid row in modify mode clears it again.
    agregando_ = true;
    // No row shows as chosen while the new one is entered.
    {
        const QSignalBlocker silencio(c_.grilla->selectionModel());
        c_.grilla->setCurrentRow(-1);
    }
    f_.nuevaFila();
}

// Falls back on the first row when the id is not listed, and on -1 when the grid is empty. With
// ids 310, 311 and 312, asking for 311 gives row 1.
void ControlGrupo::mostrarSeccion(qint32 idSeccion)
{
    const int filas = c_.modelo->rowCount();
    int fila = filas > 0 ? 0 : -1;
    for (int i = 0; i < filas; ++i)
        if (c_.modelo->value(i, QStringLiteral("ID_SECCION")).toInt() == idSeccion)
            fila = i;
    {
        // Silenced because the row is loaded by the direct verFila() call below. That call also
        // works outside modify mode, where the closed selection takes no row and filaElegida()
        // would return early.
        const QSignalBlocker silencio(c_.grilla->selectionModel());
        c_.grilla->setCurrentRow(fila);
    }
    if (fila >= 0)
        f_.verFila(fila, c_.modelo->value(fila, QStringLiteral("ID_SECCION")).toInt());
}
