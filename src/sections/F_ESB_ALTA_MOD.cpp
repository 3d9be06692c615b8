/*
 * Turns the EGB section form into one whose rows carry a level picked in a combo box. The
 * constructor puts that box above the inherited fields, and the overrides hand its code to the
 * list queries, the duplicate check and the saved SeccionBS. prepararNivel chooses the first level
 * before it fills the lists, since they are asked for by level; later changes go through
 * dbcNivel_Click. There tipoM_ and nivelRecordado_ decide which lists are filled again.
 */
#include "sections/F_ESB_ALTA_MOD.h"

#include "core/AccionesVentana.h"
#include "data/consultasSecciones.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/db/Value.h"
#include "platform/ui/SqlModels.h"
#include "sections/FormularioSeccion.h"
#include "sections/TextosSeccion.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// The EGB form's texts, with the branch's captions and no type chosen on opening.
const F_EGB_ALTA_MOD::Variante& varianteESB()
{
    // The base form keeps only a reference to its Variante, so this copy has to outlive the forms;
    // being static, it does.
    static const F_EGB_ALTA_MOD::Variante variante = [] {
        F_EGB_ALTA_MOD::Variante v = F_EGB_ALTA_MOD::varianteEGB();
        v.nombre = "F_ESB_ALTA_MOD";
        v.titulo = "DAR DE ALTA LA SECCION - E.S.B.";
        v.tituloModificar = "MODIFICAR LA SECCION - E.S.B.";
        v.tipoInicial = F_EGB_ALTA_MOD::TipoInicial::Ninguno;
        return v;
    }();
    return variante;
}

}  // namespace

F_ESB_ALTA_MOD::F_ESB_ALTA_MOD(QWidget* parent) : F_EGB_ALTA_MOD(varianteESB(), parent)
{
    dbcNivel = crearLista("dbcNivel", this);
    campos_->insertRow(0, QStringLiteral("Nivel"), dbcNivel);
    QWidget::setTabOrder(dbcNivel, DBCTipoSeccion);
    // activated fires on the user's choice, not on setCurrentIndex, which is why cargarNivel calls
    // dbcNivel_Click itself.
    connect(dbcNivel, &QComboBox::activated, this, [this] { ejecutarAccion([this] { dbcNivel_Click(); }); });
}

qint32 F_ESB_ALTA_MOD::nivel() const
{
    return numeroElegido(dbcNivel);
}

bool F_ESB_ALTA_MOD::esGrupo(const QString& tipo) const
{
    return tipo == QLatin1String("M");
}

ConsultaSql F_ESB_ALTA_MOD::listaTipos(quint8 filtro) const
{
    return establecimientoActual().tipoSeccion(filtro, nivel());
}

ConsultaSql F_ESB_ALTA_MOD::listaAnios() const
{
    Establecimiento& e = establecimientoActual();
    return control_.modificando() ? e.aniosEstudioModif(nivel()) : e.aniosEstudio(nivel());
}

ConsultaSql F_ESB_ALTA_MOD::listaTurnos() const
{
    return establecimientoActual().turnos(nivel());
}

// The group's rows of both levels, with the level's description.
ConsultaSql F_ESB_ALTA_MOD::filasGrupo(qint32 grupo) const
{
    // The chosen level is not passed, so the rows listed do not change with the box.
    Establecimiento& e = establecimientoActual();
    return sqlSeccionesGrupo(e.Clave(), e.tipoEducacion().toShort(), grupo, -1);
}

bool F_ESB_ALTA_MOD::existeSeccion(qint32 anioEstudio, qint32 idSeccion, qint32 idMultiple) const
{
    return establecimientoActual().ExisteSeccion(
        DuplicadoBS{tipo(), nombre(), nivel(), turno(), anioEstudio, idSeccion, idMultiple});
}

void F_ESB_ALTA_MOD::guardarSeccion(qint32 anioEstudio, qint32 grupo)
{
    establecimientoActual().GuardarSeccion(SeccionBS{nivel(), nombre(), anioEstudio, turno(), tipo(),
                                                     quint8(numeroElegido(DBCLugarClase)),
                                                     TX_ArticulaCon->text().trimmed(), grupo});
}

void F_ESB_ALTA_MOD::modificarDatos(qint32 idSeccion, qint32 grupo)
{
    establecimientoActual().ModificarDatosSeccion(
        idSeccion, SeccionBS{nivel(), nombre(), anio(), turno(), tipo(), quint8(numeroElegido(DBCLugarClase)),
                             TX_ArticulaCon->text().trimmed(), grupo});
}

bool F_ESB_ALTA_MOD::anioLibreEnGrupo(qint32 grupo) const
{
    // Two checks must both find nothing: one by type, name, level, shift and year, the other by
    // group and year.
    return !existeSeccion(anio()) && !existeSeccionGrupoAnio(grupo, anio(), -1);
}

// The form opens, and resets, on the first level with its lists, so a level is always chosen.
void F_ESB_ALTA_MOD::prepararNivel()
{
    tipoM_ = false;
    nivelRecordado_ = 0;
    enlazar(dbcNivel, establecimientoActual().niveles(), "DESCRIP", "CODIGO");
    // The level has to be chosen before the three lists below are filled, because listaTipos,
    // listaAnios and listaTurnos read it from the box.
    dbcNivel->setCurrentIndex(dbcNivel->count() > 0 ? 0 : -1);
    enlazar(DBCTipoSeccion, listaTipos(0), "DESCTIPSEC", "CT_TIPO_SE");
    enlazar(DBCAnio, listaAnios(), "ANIO_EST", "CT_ANO_ES");
    enlazar(DBCTurnos, listaTurnos(), "DESCRIP", "CODIGO");
}

void F_ESB_ALTA_MOD::cargarNivel(const QVariant& codigo)
{
    elegirCodigo(dbcNivel, codigo);
    dbcNivel_Click();
}

void F_ESB_ALTA_MOD::alElegirTipo()
{
    tipoM_ = tipo() == QLatin1String("M");
}

bool F_ESB_ALTA_MOD::chequearNivel()
{
    return nivel() >= 0 || fallarCampo(dbcNivel, kDebeSeleccionarNivel);
}

// A move in the group grid shows that member whole: its level, type, year, shift, place and name.
void F_ESB_ALTA_MOD::moverGrilla(int fila)
{
    cargarSeccion(dt_seccionMultiple->value(fila, QStringLiteral("id_seccion")).toInt());
}

// While a group of type "M" is entered, a change of level reloads only the years.
void F_ESB_ALTA_MOD::dbcNivel_Click()
{
    const qint32 elegido = nivel();
    if (elegido < 0)
        return;
    Establecimiento& e = establecimientoActual();
    if (!control_.modificando()) {
        // With type "M" chosen, moving from level 61 to 67 refills DBCAnio alone; with another
        // type the type and shift lists are refilled too.
        if (!tipoM_)
            enlazar(DBCTipoSeccion, e.tipoSeccion(0, elegido), "DESCTIPSEC", "CT_TIPO_SE");
        enlazar(DBCAnio, e.aniosEstudio(elegido), "ANIO_EST", "CT_ANO_ES");
        if (!tipoM_)
            enlazar(DBCTurnos, e.turnos(elegido), "DESCRIP", "CODIGO");
        return;
    }
    // Members loaded one after another with levels 61, 61 and 67 refill the year list on the first
    // and third only, as nivelRecordado_ starts at 0.
    if (elegido == nivelRecordado_)
        return;
    enlazar(dbcAnioM, e.aniosEstudioModif(elegido), "ANIO_EST", "CT_ANO_ES");
    if (!tipoM_)
        enlazar(DBCTurnos, e.turnos(elegido), "DESCRIP", "CODIGO");
    // Recorded last: if a reload throws, the next choice of this level tries again.
    nivelRecordado_ = elegido;
}
