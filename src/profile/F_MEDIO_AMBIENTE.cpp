/*
 * Edits the environmental answers of the current establishment as rows told apart by a code: two
 * Si/No pairs with a description, and between them six problems to rank. The constructor only
 * builds and connects the controls; abrir loads the rows, takes the snapshot in cambios_ and then
 * runs the window. Loading and saving use the same mapping from code to control, so a change in
 * one needs its counterpart in the other. Saving first requires an answer in both pairs, and
 * renews the snapshot once the rows are written. Closing goes through reject, which compares the
 * controls with that snapshot and can save from there.
 */
#include "profile/F_MEDIO_AMBIENTE.h"

#include "core/AccionesVentana.h"
#include "core/Ayuda.h"
#include "core/Controles.h"
#include "core/General.h"
#include "core/LimiteColumna.h"
#include "core/ModuleMensajes.h"
#include "core/PaginasAyuda.h"
#include "core/VersionPrograma.h"
#include "data/Mdb.h"
#include "data/consultasEstablecimiento.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/db/Recordset.h"
#include "platform/db/Value.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/KeyHooks.h"
#include "profile/OpcionesPerfil.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kCodigoProyecto = 1;
// Ranks sit in txtImpacto at code - kPrimerImpacto, so codes 2 to 7 fill indexes 0 to 5. Moving
// either end of the range means resizing that array and kProblemas.
constexpr int kPrimerImpacto = 2;
constexpr int kCodigoOtras = 7;
constexpr int kCodigoSalud = 8;

// In code order: entry i belongs to code i + 2, so "- Ruidos" is code 2 and "- Otras" is
// kCodigoOtras, 7.
constexpr const char* kProblemas[] = {"- Ruidos", "- Basurales a cielo abierto", "- Agua contaminada",
                                      "- Olores, smog, humo, polvos", "- Problemas de alimentación", "- Otras"};

// A rank from 1 to 6; Backspace clears it.
int filtrarRango(int tecla)
{
    // The conditional operator binds last, so the whole test decides between the key itself and 0.
    return (tecla >= '1' && tecla <= '6') || tecla == 8 ? tecla : 0;
}

QLabel* crearRotulo(const QString& texto, QWidget* padre, bool negrita = false)
{
    auto* rotulo = new QLabel(texto, padre);
    rotulo->setWordWrap(true);
    if (negrita) {
        // The label's font is copied, changed and set again, since font() gives read-only access.
        QFont letra = rotulo->font();
        letra.setBold(true);
        rotulo->setFont(letra);
    }
    return rotulo;
}

}  // namespace

F_MEDIO_AMBIENTE::F_MEDIO_AMBIENTE(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_MEDIO_AMBIENTE"));
    setWindowTitle(tituloPrograma());

    auto* titulo = crearRotulo(QStringLiteral("EDUCACIÓN AMBIENTAL"), this, true);
    titulo->setAlignment(Qt::AlignCenter);
    TX_NOM_ESC = crearTexto("TX_NOM_ESC", 0, this);
    bloquearCaja(TX_NOM_ESC);
    ajustarAncho(TX_NOM_ESC, 50);
    auto* cabecera = new QHBoxLayout;
    cabecera->addWidget(new QLabel(QStringLiteral("Establecimiento:"), this));
    cabecera->addWidget(TX_NOM_ESC, 1);

    auto* proyectos = new QGroupBox(this);
    auto* capaProyectos = new QGridLayout(proyectos);
    // crearPar creates its controls with the window as parent; adding them to this group's layout
    // below moves them into the group box.
    proyecto_ = crearPar("chkProyecto", "txtProyecto");
    capaProyectos->addWidget(crearRotulo(QStringLiteral("Proyectos educativos:"), proyectos, true), 0, 0, 1, 3);
    capaProyectos->addWidget(
        crearRotulo(QStringLiteral("1- ¿La escuela está desarrollando algún proyecto educativo relacionado con el "
                                   "medio ambiente?"),
                    proyectos),
        1, 0, 1, 3);
    capaProyectos->addWidget(proyecto_.si, 2, 0);
    capaProyectos->addWidget(proyecto_.no, 2, 1);
    capaProyectos->addWidget(new QLabel(QStringLiteral("¿Cuál? Breve descripción"), proyectos), 3, 0, 1, 2);
    capaProyectos->addWidget(proyecto_.descripcion, 3, 2);
    capaProyectos->setColumnStretch(2, 1);

    auto* entorno = new QGroupBox(this);
    auto* capaEntorno = new QGridLayout(entorno);
    capaEntorno->addWidget(crearRotulo(QStringLiteral("Percepción del entorno escolar:"), entorno, true), 0, 0, 1, 3);
    capaEntorno->addWidget(
        crearRotulo(QStringLiteral("2- ¿Que problemas socio-ambientales del entorno afectan a la institución?"), entorno),
        1, 0, 1, 3);
    capaEntorno->addWidget(
        crearRotulo(QStringLiteral("(Jerarquice de 1 a 6 considerando 1 como la problemática de mayor impacto)"),
                    entorno),
        2, 0, 1, 3);
    for (int i = 0; i < 6; ++i) {
        // The object names carry the code and not the index, from txtImpacto_2 to txtImpacto_7.
        // The temporary byte array lives until the whole statement ends, so the pointer is valid
        // during the call.
        txtImpacto[i] = crearTexto(QStringLiteral("txtImpacto_%1").arg(i + kPrimerImpacto).toLatin1().constData(), 1,
                                   entorno);
        ajustarAncho(txtImpacto[i], 2);
        txtImpacto[i]->setAlignment(Qt::AlignCenter);
        ui::installKeyFilter(txtImpacto[i], filtrarRango);
        // Rows 0 to 2 hold the headings, so the problems take rows 3 to 8.
        capaEntorno->addWidget(txtImpacto[i], i + 3, 0, Qt::AlignLeft);
        capaEntorno->addWidget(new QLabel(QString::fromUtf8(kProblemas[i]), entorno), i + 3, 1);
    }
    txtOtras = crearTexto("txtOtras", 0, entorno);
    // This text goes to the same column as the descriptions of both pairs, hence the same limit as
    // in crearPar.
    limitarAColumna(txtOtras, "MEDIO_AMBIENTE", "DESCRIPCION");
    ui::installKeyFilter(txtOtras, filtrarAlfanumerico);
    auto* otras = new QHBoxLayout;
    otras->addWidget(new QLabel(QStringLiteral("(especificar)"), entorno));
    otras->addWidget(txtOtras, 1);
    // Row 8 is where the loop put "- Otras" (i = 5), so the free text lands beside its rank.
    capaEntorno->addLayout(otras, 8, 2);
    capaEntorno->setColumnStretch(2, 1);

    auto* saludMarco = new QGroupBox(this);
    auto* capaSalud = new QGridLayout(saludMarco);
    salud_ = crearPar("chkSalud", "txtSalud");
    capaSalud->addWidget(crearRotulo(QStringLiteral("Salud y medio ambiente"), saludMarco, true), 0, 0, 1, 3);
    capaSalud->addWidget(crearRotulo(QStringLiteral("3- ¿Se registraron problemas de salud relacionados con cuestiones "
                                                    "ambientales mencionadas en la pregunta anterior?"),
                                     saludMarco),
                         1, 0, 1, 3);
    capaSalud->addWidget(salud_.si, 2, 0);
    capaSalud->addWidget(salud_.no, 2, 1);
    capaSalud->addWidget(new QLabel(QStringLiteral("¿Cuáles? Breve descripción "), saludMarco), 3, 0, 1, 2);
    capaSalud->addWidget(salud_.descripcion, 3, 2);
    capaSalud->setColumnStretch(2, 1);

    BTN_AYUDA = crearBoton("BTN_AYUDA", QStringLiteral("Ay&uda"), this);
    BtnGuardar = crearBoton("BtnGuardar", QStringLiteral("&Guardar"), this);
    BtnCerrar = crearBoton("BtnCerrar", QStringLiteral("&Cerrar"), this);
    auto* botones = new QHBoxLayout;
    botones->addWidget(BTN_AYUDA);
    botones->addStretch(1);
    botones->addWidget(BtnGuardar);
    botones->addWidget(BtnCerrar);

    auto* columna = new QVBoxLayout(this);
    columna->addWidget(titulo);
    columna->addLayout(cabecera);
    columna->addWidget(proyectos);
    columna->addWidget(entorno);
    columna->addWidget(saludMarco);
    columna->addLayout(botones);
    resize(720, height());

    // The result of the save is dropped here; reject is the caller that uses it.
    connect(BtnGuardar, &QPushButton::clicked, this, [this] { ejecutarAccion([this] { BtnGuardar_Click(); }); });
    connect(BtnCerrar, &QPushButton::clicked, this, &QDialog::reject);
    connect(BTN_AYUDA, &QPushButton::clicked, this, [] { abrirAyuda(paginaAyuda(PaginaAyuda::MedioAmbiente)); });
    pasarConEnter(this);
    TX_NOM_ESC->setText(establecimientoActual().Nombre());
}

F_MEDIO_AMBIENTE::ParSiNo F_MEDIO_AMBIENTE::crearPar(const char* nombreCasillas, const char* nombreDescripcion)
{
    // The struct holds plain pointers, so the handlers below can capture it by value and still
    // reach the same controls after this function returns.
    ParSiNo par;
    par.si = new QCheckBox(QStringLiteral("SÍ"), this);
    par.si->setObjectName(QString::fromLatin1(nombreCasillas) + "_0");
    par.no = new QCheckBox(QStringLiteral("No"), this);
    par.no->setObjectName(QString::fromLatin1(nombreCasillas) + "_1");
    par.descripcion = crearTexto(nombreDescripcion, 0, this);
    limitarAColumna(par.descripcion, "MEDIO_AMBIENTE", "DESCRIPCION");
    par.descripcion->setEnabled(false);
    ui::installKeyFilter(par.descripcion, filtrarAlfanumerico);
    // Ticking one box clears the other; only "SÍ" asks for the description.
    connect(par.si, &QCheckBox::toggled, this, [par](bool marcada) {
        // Clearing the other box fires its own toggled signal with false; leaving at once stops
        // the two handlers from answering each other. It also means that unticking a box by hand
        // can leave the pair with no answer, which BtnGuardar_Click refuses.
        if (!marcada)
            return;
        par.no->setChecked(false);
        par.descripcion->setEnabled(true);
    });
    connect(par.no, &QCheckBox::toggled, this, [par](bool marcada) {
        if (!marcada)
            return;
        par.si->setChecked(false);
        // "No" drops the description as well as locking it, so text typed under an earlier "SÍ" is
        // not saved with a "No".
        par.descripcion->clear();
        par.descripcion->setEnabled(false);
    });
    return par;
}

void F_MEDIO_AMBIENTE::abrir()
{
    ejecutarAccion([this] { cargarDatos(); });
    // Must follow the load and precede the modal run: it fixes what counts as unchanged for
    // reject.
    cambios_.recordar(*this);
    proyecto_.si->setFocus();
    ui::DialogService::instance().runModal(*this);
}

void F_MEDIO_AMBIENTE::cargarPar(const ParSiNo& par, const QVariant& valor, const QVariant& descripcion)
{
    // The null test matters because a null QVariant converts to 0, which would tick "No" on a
    // question never answered. A null or any number other than 0 and 1 ticks neither box.
    if (!valor.isNull() && valor.toInt() == 1)
        par.si->setChecked(true);
    else if (!valor.isNull() && valor.toInt() == 0)
        par.no->setChecked(true);
    // Filled in after the boxes, because ticking "No" clears the description.
    if (!descripcion.isNull())
        par.descripcion->setText(db::toText(descripcion).trimmed());
}

void F_MEDIO_AMBIENTE::cargarDatos()
{
    const ConsultaSql consulta = sqlMedioAmbiente(establecimientoActual().Clave());
    for (db::Recordset filas = baseDatos().openRecordset(consulta.sql, consulta.params); !filas.eof();
         filas.moveNext()) {
        const int codigo = filas.value("codigo").toInt();
        const QVariant valor = filas.value("valor");
        const QVariant descripcion = filas.value("descripcion");
        if (codigo == kCodigoProyecto)
            cargarPar(proyecto_, valor, descripcion);
        else if (codigo == kCodigoSalud)
            cargarPar(salud_, valor, descripcion);
        else if (codigo >= kPrimerImpacto && codigo <= kCodigoOtras) {
            // Code 4, for example, goes to index 2, "- Agua contaminada". Of these codes only 7
            // has a description to show.
            txtImpacto[codigo - kPrimerImpacto]->setText(db::toText(valor).trimmed());
            if (codigo == kCodigoOtras)
                txtOtras->setText(db::toText(descripcion).trimmed());
        }
    }
}

void F_MEDIO_AMBIENTE::reject()
{
    // The save is handed over as a callback whose result tells whether it succeeded; the window
    // closes only if puedeCerrar answers true.
    if (puedeCerrar(cambios_.hayCambios(*this), [this] { return BtnGuardar_Click(); }))
        QDialog::reject();
}

bool F_MEDIO_AMBIENTE::BtnGuardar_Click()
{
    // The numbers passed to the message are those printed on the form, not the stored codes: the
    // health question is 3 on screen and code 8 in the table. The ranks of question 2 are not
    // required.
    if (!proyecto_.si->isChecked() && !proyecto_.no->isChecked()) {
        mostrarError(preguntaSinContestar(1));
        return false;
    }
    if (!salud_.si->isChecked() && !salud_.no->isChecked()) {
        mostrarError(preguntaSinContestar(3));
        return false;
    }
    try {
        // Database errors are caught here so that a failed write becomes a plain false for reject
        // too, and the snapshot below is not renewed.
        guardarDatos();
    } catch (const db::DbError& error) {
        mostrarError("F_EDUCACION_AMBIENTAL.guardarDatos/" + error.description() + " - " +
                     QString::number(error.number()));
        return false;
    }
    cambios_.recordar(*this);
    mostrarInformacion(kDatosGuardados);
    return true;
}

void F_MEDIO_AMBIENTE::guardarDatos()
{
    const QVariant nulo;
    // A 0 means "No" because BtnGuardar_Click has already made sure that one box of each pair is
    // ticked.
    auto respuesta = [](const ParSiNo& par) { return par.si->isChecked() ? 1 : 0; };

    QList<RespuestaMedioAmbiente> respuestas{
        {kCodigoProyecto, respuesta(proyecto_), proyecto_.descripcion->text().trimmed()}};
    // Each code gets an entry even when its rank is blank, so the list has eight entries in code
    // order. A rank of 3 for code 5 gives {5, 3, null}; a blank gives {5, null, null}. For code 7
    // the text of txtOtras goes along only when there is a rank.
    for (int codigo = kPrimerImpacto; codigo <= kCodigoOtras; ++codigo) {
        const QString rango = txtImpacto[codigo - kPrimerImpacto]->text().trimmed();
        if (rango.isEmpty())
            respuestas.append({codigo, nulo, nulo});
        else
            respuestas.append(
                {codigo, rango.toInt(), codigo == kCodigoOtras ? QVariant(txtOtras->text().trimmed()) : nulo});
    }
    respuestas.append({kCodigoSalud, respuesta(salud_), salud_.descripcion->text().trimmed()});
    guardarMedioAmbiente(establecimientoActual().Clave(), respuestas);
}
