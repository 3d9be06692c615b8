/*
 * Shows six Si/No questions in a modal window, fills them from the BIBLIOTECA rows of the current
 * establishment and writes them back on request. The first answer governs the rest: "Si" makes the
 * other five available, "No" clears and disables them, and saving then asks for and passes on the
 * first one alone. The constructor builds the controls, connects them, loads the rows and takes a
 * snapshot in cambios_. Closing compares the controls with that snapshot, which a successful save
 * renews.
 */
#include "profile/F_ESTADO_BIBLIOTECA.h"

#include "core/AccionesVentana.h"
#include "core/Ayuda.h"
#include "core/Controles.h"
#include "core/General.h"
#include "core/ModuleMensajes.h"
#include "core/PaginasAyuda.h"
#include "core/VersionPrograma.h"
#include "data/Mdb.h"
#include "data/consultasEstablecimiento.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DialogService.h"
#include "profile/OpcionesPerfil.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The position ties everything together: text i labels Option1[i], which is stored under IDDATO i
// + 1, so reordering these lines would change the meaning of rows already saved.
constexpr const char* kPreguntas[] = {
    "¿Tiene biblioteca?   ",
    "¿Tiene bibliotecario con título habilitante?   ",
    "¿Tiene personal no bibliotecario en la biblioteca?   ",
    "¿La biblioteca cuenta con el software Aguapey?   ",
    "¿El bibliotecario se capacitó en el uso del software Aguapey?   ",
    "¿En la biblioteca se está utilizando el software Aguapey?   ",
};

}  // namespace

F_ESTADO_BIBLIOTECA::F_ESTADO_BIBLIOTECA(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_ESTADO_BIBLIOTECA"));
    setWindowTitle(tituloPrograma());

    auto* titulo = new QLabel(QStringLiteral("ESTADO BIBLIOTECA"), this);
    QFont negrita = titulo->font();
    negrita.setBold(true);
    titulo->setFont(negrita);
    titulo->setAlignment(Qt::AlignCenter);

    auto* marco = new QGroupBox(QStringLiteral("Biblioteca"), this);
    marco->setObjectName(QStringLiteral("Frame1"));
    auto* preguntas = new QGridLayout(marco);
    for (int i = 0; i < 6; ++i) {
        Option1[i] = new GrupoOpciones(QStringLiteral("Option1"), {QStringLiteral("Si"), QStringLiteral("No")}, marco,
                                       2 * i);
        preguntas->addWidget(new QLabel(QString::fromUtf8(kPreguntas[i]), marco), i, 0);
        preguntas->addLayout(Option1[i]->fila(), i, 1);
    }

    BTN_AYUDA = crearBoton("BTN_AYUDA", QStringLiteral("Ay&uda"), this);
    BtnGuardarEstado = crearBoton("BtnGuardarEstado", QStringLiteral("&Guardar"), this);
    BtnCerrar = crearBoton("BtnCerrar", QStringLiteral("&Cerrar"), this);
    auto* botones = new QHBoxLayout;
    botones->addWidget(BTN_AYUDA);
    botones->addStretch(1);
    botones->addWidget(BtnGuardarEstado);
    botones->addWidget(BtnCerrar);
    auto* columna = new QVBoxLayout(this);
    columna->addWidget(titulo);
    columna->addWidget(marco);
    columna->addLayout(botones);

    // Connected before cargarDatos runs, so a signal raised while loading finds its handler in
    // place. Option 0 is "Si".
    connect(Option1[0], &GrupoOpciones::elegidaCambio, this, [this](int i) {
        if (i == 0)
            Habilitar();
        else
            Deshabilitar();
    });
    connect(BtnGuardarEstado, &QPushButton::clicked, this,
            [this] { ejecutarAccion([this] { BtnGuardarEstado_Click(); }); });
    connect(BtnCerrar, &QPushButton::clicked, this, &QDialog::reject);
    connect(BTN_AYUDA, &QPushButton::clicked, this, [] { abrirAyuda(paginaAyuda(PaginaAyuda::Biblioteca)); });
    pasarConEnter(this);

    ejecutarAccion([this] { cargarDatos(); });
    // Taken after loading, so the stored answers are the starting point; taken earlier, they would
    // themselves count as changes.
    cambios_.recordar(*this);
}

void F_ESTADO_BIBLIOTECA::reject()
{
    if (puedeCerrar(cambios_.hayCambios(*this), [this] { return BtnGuardarEstado_Click(); }))
        QDialog::reject();
}

void F_ESTADO_BIBLIOTECA::abrir()
{
    // The focus starts on the chosen option; with no answer yet it goes to "Si".
    Option1[0]->opcion(Option1[0]->elegida() == 1 ? 1 : 0)->setFocus();
    ui::DialogService::instance().runModal(*this);
}

void F_ESTADO_BIBLIOTECA::Habilitar()
{
    for (int i = 1; i < 6; ++i)
        Option1[i]->habilitar(true);
}

void F_ESTADO_BIBLIOTECA::Deshabilitar()
{
    for (int i = 1; i < 6; ++i) {
        Option1[i]->limpiar();
        Option1[i]->habilitar(false);
    }
}

void F_ESTADO_BIBLIOTECA::cargarDatos()
{
    db::Recordset filas = baseDatos().openRecordset("SELECT IDDATO, VALOR FROM BIBLIOTECA WHERE CLAVE = ?",
                                                    {establecimientoActual().Clave()});
    for (; !filas.eof(); filas.moveNext()) {
        const int dato = filas.value("IDDATO").toInt();
        const int valor = filas.value("VALOR").toInt();
        // Rows with another IDDATO or VALOR are skipped. VALOR and option position run opposite
        // ways: IDDATO 3 with VALOR 1 picks option 0, "Si", of Option1[2].
        if (dato >= 1 && dato <= 6 && (valor == 0 || valor == 1))
            Option1[dato - 1]->elegir(valor == 1 ? 0 : 1);
    }
}

bool F_ESTADO_BIBLIOTECA::BtnGuardarEstado_Click()
{
    // False for "No" and also for no answer at all, which is why completo starts from contestada()
    // on the first question.
    const bool tiene = Option1[0]->elegida() == 0;
    bool completo = Option1[0]->contestada();
    for (int i = 1; i < 6 && tiene; ++i)
        completo = completo && Option1[i]->contestada();
    if (!completo) {
        mostrarInformacion(QStringLiteral("Debe contestar todas las preguntas."));
        return false;
    }

    QList<std::pair<int, int>> respuestas;
    for (int i = 0; i < (tiene ? 6 : 1); ++i)
        respuestas.append({i + 1, valorSiNo(*Option1[i])});
    guardarBiblioteca(establecimientoActual().Clave(), respuestas);
    // Reached only if the write did not throw, so a failed save keeps the earlier snapshot.
    cambios_.recordar(*this);
    mostrarInformacion(kDatosGuardados);
    return true;
}
