/*
 * Shows and saves the health sheet of one student in a modal window: completion marks, health
 * cover, numbered questions and people to turn to. The constructor builds the controls from two
 * tables, kItems and kContactos, and their order ties a box to its database value when loading and
 * saving. abrir keeps the student's document and inscription, empties the controls, loads them and
 * records that state before showing the window. Saving checks the cover data, gathers the controls
 * into one FichaSalud and hands it to guardarFichaSalud. Closing compares the controls with the
 * last recorded state to know whether something is pending.
 */
#include "students/F_FICHA_SALUD.h"

#include "core/AccionesVentana.h"
#include "core/Controles.h"
#include "core/General.h"
#include "core/LimiteColumna.h"
#include "core/ModuleMensajes.h"
#include "core/PaginasAyuda.h"
#include "core/ValidacionesPersona.h"
#include "core/VersionPrograma.h"
#include "data/Contexto.h"
#include "data/FichaSalud.h"
#include "data/Mdb.h"
#include "data/TablaSaludAlumno.h"
#include "data/consultasAlumnos.h"
#include "data/consultasInscripciones.h"
#include "data/consultasValores.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/KeyHooks.h"
#include "platform/ui/MaskedDateEdit.h"
#include "sections/ControlesSecciones.h"
#include "students/ControlesAlumno.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

const QString kAyuda = paginaAyuda(PaginaAyuda::FichaSalud);
// Typed as the health cover, in upper or lower case, this word counts as having none when the
// sheet is checked for saving.
const QString kNinguna = QStringLiteral("NINGUNA");

// What each item of the sheet shows: its list (or number box), and the captions of its
// auxiliary, description and comment boxes (none when empty).
struct DisenoItem {
    // Number of the item, matched with the DATO column on loading and written back on saving. Some
    // numbers also select special handling in construirHoja: 8 has its own choices, 9 carries the
    // date box.
    short dato;
    const char* pregunta;
    const char* lista;  // null: a number box
    // The box under this caption takes two characters and gets the number filter, unlike the
    // description and comment boxes, which take free text of up to 255.
    const char* auxiliar;
    const char* descripcion;
    const char* comentario;
};

// Row n must hold item n, without gaps: cargar finds the controls of DATO 6 at items[5]. A new
// item goes at the end with the next number. A new number box also needs its own name and length
// in construirHoja, where a number box other than 9 is treated as the weight.
constexpr DisenoItem kItems[] = {
    {1, "¿Tiene alguna enfermedad que requiera periódicamente tratamiento o control médico?", "CB_AN_TRATAMIENTO",
     nullptr, "¿Cuál?", nullptr},
    {2, "Durante los últimos tres años. ¿Fue internado alguna vez?", "CB_AN_INTERNADO", nullptr, "¿Por qué?",
     nullptr},
    {3, "¿TIENE ALGÚN TIPO DE ALERGIA?", "CB_AN_ALERGIA", nullptr,
     "En caso afirmativo, describa sus manifestaciones", "La alergia se debe a"},
    {4, "¿Recibe tratamiento permanente?", "CB_AN_ALERGIATRATAMIENTO", nullptr, nullptr, nullptr},
    {5, "TRATAMIENTOS: ¿Recibe tratamiento médico?", "CB_TRA_MEDICO", nullptr, "Especifique", nullptr},
    {6, "¿Quirúrgicos?", "CB_TRA_QUIRURGICO", "Edad:", "Tipo de cirugía", nullptr},
    {7, "¿Presenta alguna limitación física?", "CB_TRA_LIMITACION", nullptr, "Aclaración",
     "Otros problemas de salud"},
    {8,
     "VACUNAS OBLIGATORIAS: Tomando en cuenta el Calendario de Vacunación y la Guía de Salud N°2; de acuerdo a su "
     "cumplimiento: VACUNACIÓN:",
     "CB_VACUNAS", nullptr, nullptr, nullptr},
    {9, "DETERMINACIÓN DE: Talla (en cm):", nullptr, nullptr, nullptr, nullptr},
    {10, "Peso (en kg):", nullptr, nullptr, nullptr, nullptr},
    {11, "¿ Es beneficiario del Plan MÁS VIDA ?", "CB_VIDAMASVIDA", nullptr, nullptr, nullptr},
};

// Whom to turn to, in the order the boxes are laid out (two a row): each box's name, the column
// of SALUD_ALUM it shows and the member of the sheet it fills.
struct Contacto {
    const char* caja;
    // Serves both to read the stored value and to limit the box to the width of its column.
    CampoSaludAlumno campo;
    // Pointer to member, so the saving loop can fill a different field of FichaSalud on each turn
    // without naming it.
    QString FichaSalud::*dato;
};

// Entries go in pairs, name and then address, because the layout takes the row from i / 2 and the
// column from i % 2. Another pair also needs its caption in the titulos array of construirHoja.
constexpr Contacto kContactos[] = {
    {"TX_SALUD_HOSPITAL", CampoSaludAlumno::Hospital, &FichaSalud::hospital},
    {"TX_SALUD_HOSPITALDIR", CampoSaludAlumno::DirHospital, &FichaSalud::dirHospital},
    {"TX_SALUD_MEDICO", CampoSaludAlumno::Medico, &FichaSalud::medico},
    {"TX_SALUD_MEDICODIR", CampoSaludAlumno::DirMedico, &FichaSalud::dirMedico},
    {"TX_SALUD_FAMILIAR", CampoSaludAlumno::Familiar, &FichaSalud::familiar},
    {"TX_SALUD_FAMILIARDIR", CampoSaludAlumno::DirFamiliar, &FichaSalud::dirFamiliar},
};

QLineEdit* cajaTexto(const QString& nombre, int largo, QWidget* padre)
{
    // The Latin-1 bytes are a temporary that lasts until this call ends, so the pointer must not
    // be kept for later use.
    QLineEdit* caja = crearTexto(nombre.toLatin1().constData(), largo, padre);
    ui::installKeyFilter(caja, filtrarAlfanumerico);
    return caja;
}

// A null column becomes an empty string, so it shows as an empty box. The other overload does the
// same for the columns of SALUD_ALUM named through CampoSaludAlumno.
QString texto(const db::Recordset& r, const char* campo)
{
    return r.value(QString::fromLatin1(campo)).toString();
}

QString texto(const db::Recordset& r, CampoSaludAlumno campo)
{
    return r.value(columnaSaludAlumno(campo)).toString();
}

}  // namespace

F_FICHA_SALUD::F_FICHA_SALUD(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_FICHA_SALUD"));
    setWindowTitle(tituloPrograma());

    QLabel* titulo = crearTitulo("L_TITULO", QStringLiteral("FICHA DE SALUD"), this);
    TX_NOM_ESC = crearTexto("TX_NOM_ESC", 0, this);
    TX_ALUMNO_SALUD = crearTexto("TX_ALUMNO_SALUD", 0, this);
    bloquearCaja(TX_NOM_ESC);
    bloquearCaja(TX_ALUMNO_SALUD);
    auto* encabezado = new QGridLayout;
    encabezado->addWidget(new QLabel(QStringLiteral("Establecimiento:"), this), 0, 0);
    encabezado->addWidget(TX_NOM_ESC, 0, 1);
    encabezado->addWidget(new QLabel(QStringLiteral("ALUMNO:"), this), 1, 0);
    encabezado->addWidget(TX_ALUMNO_SALUD, 1, 1);

    auto* area = new QScrollArea(this);
    area->setObjectName(QStringLiteral("FRAME_Fondo_Salud"));
    area->setWidgetResizable(true);
    // Keeps the scroll area itself out of the focus chain, so that Tab moves between the boxes
    // inside it.
    area->setFocusPolicy(Qt::NoFocus);
    // The sheet is created without a parent; setWidget makes the scroll area its owner.
    area->setWidget(construirHoja());

    BTN_GUARDAR = crearBoton("BTN_GUARDAR", QStringLiteral("&Guardar"), this);
    BTN_CERRAR = crearBoton("BTN_CERRAR", QStringLiteral("&Cerrar"), this);
    BTN_AYUDA = crearBotonAyuda(kAyuda, this);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(BTN_GUARDAR);
    botones->addWidget(BTN_CERRAR);
    botones->addWidget(BTN_AYUDA);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(titulo);
    capa->addLayout(encabezado);
    capa->addWidget(area, 1);
    capa->addLayout(botones);
    resize(900, 680);
    pasarConEnter(this);
    // Has to come after construirHoja, which creates the boxes and fills the items and contactos
    // lists walked here.
    limitarCajas();

    TX_NOM_ESC->setText(establecimientoActual().Nombre());
    connect(BTN_GUARDAR, &QPushButton::clicked, this, [this] { ejecutarAccion([this] { BTN_GUARDAR_Click(); }); });
    connect(BTN_CERRAR, &QPushButton::clicked, this, &QDialog::reject);
    // Going from one option to the other toggles both buttons, so the handler runs twice. That
    // does no harm because it looks at the state of "No" and not at which button fired.
    for (QRadioButton* opcion : optObraSocial)
        connect(opcion, &QRadioButton::toggled, this, [this] { optObraSocial_Click(); });
}

// Ties the length of the text boxes to the columns they are saved in, so the widths come from the
// database and not from the numbers given when the boxes were created.
void F_FICHA_SALUD::limitarCajas()
{
    const QString salud = QStringLiteral("SALUD_ALUM");
    limitarAColumna(TX_OBRA_SOCIAL, salud, columnaSaludAlumno(CampoSaludAlumno::ObraSocial));
    limitarAColumna(TX_nro_afiliado, salud, columnaSaludAlumno(CampoSaludAlumno::NroAfiliado));
    for (int i = 0; i < contactos.size(); ++i)
        limitarAColumna(contactos[i], salud, columnaSaludAlumno(kContactos[i].campo));
    for (const Item& item : items) {
        // An item has just the boxes its kItems row asks for; the others are null and are skipped
        // below.
        const std::pair<QLineEdit*, const char*> cajas[] = {{item.valor, "VALOR"},
                                                            {item.auxiliar, "VALORAUXILIAR"},
                                                            {item.descripcion, "DESCRIPCION"},
                                                            {item.comentario, "COMENTARIO"}};
        for (const auto& [caja, campo] : cajas)
            if (caja)
                limitarAColumna(caja, QStringLiteral("FICHA_SALUD_ALUM"), QString::fromLatin1(campo));
    }
}

QWidget* F_FICHA_SALUD::construirHoja()
{
    auto* hoja = new QWidget;
    hoja->setObjectName(QStringLiteral("FRAME_FICHASALUD"));
    auto* capa = new QVBoxLayout(hoja);

    // Creates a yes/no pair and returns it through the two references, so it must run before the
    // members are placed in the grid. The button group is needed because radio buttons with the
    // same parent otherwise exclude one another: answering "¿Actualizó?" would clear "¿Completó?".
    const auto siNo = [hoja](const char* si, const char* no, QRadioButton*& opSi, QRadioButton*& opNo) {
        opSi = new QRadioButton(QStringLiteral("Sí"), hoja);
        opSi->setObjectName(QString::fromLatin1(si));
        opNo = new QRadioButton(QStringLiteral("No"), hoja);
        opNo->setObjectName(QString::fromLatin1(no));
        auto* grupo = new QButtonGroup(hoja);
        grupo->addButton(opSi);
        grupo->addButton(opNo);
    };
    auto* informe = new QGridLayout;
    informe->addWidget(new QLabel(QStringLiteral("FICHA DE SALUD:"), hoja), 0, 0, 2, 1);
    siNo("OPT_inf_salu_compl_si", "OPT_inf_salu_compl_no", OPT_inf_salu_compl_si, OPT_inf_salu_compl_no);
    siNo("OPT_inf_salu_actu_si", "OPT_inf_salu_actu_no", OPT_inf_salu_actu_si, OPT_inf_salu_actu_no);
    informe->addWidget(new QLabel(QStringLiteral("¿Completó?"), hoja), 0, 1);
    informe->addWidget(OPT_inf_salu_compl_si, 0, 2);
    informe->addWidget(OPT_inf_salu_compl_no, 0, 3);
    informe->addWidget(new QLabel(QStringLiteral("¿Actualizó?"), hoja), 1, 1);
    informe->addWidget(OPT_inf_salu_actu_si, 1, 2);
    informe->addWidget(OPT_inf_salu_actu_no, 1, 3);
    informe->setColumnStretch(4, 1);
    capa->addLayout(informe);

    auto* obra = new QGridLayout;
    // Index 0 is "Sí" and 1 is "No", which loading and saving rely on. These two need no group:
    // they are the ungrouped radio buttons of the sheet, so sharing a parent makes them exclusive.
    optObraSocial[0] = new QRadioButton(QStringLiteral("Sí"), hoja);
    optObraSocial[0]->setObjectName(QStringLiteral("optObraSocial0"));
    optObraSocial[1] = new QRadioButton(QStringLiteral("No"), hoja);
    optObraSocial[1]->setObjectName(QStringLiteral("optObraSocial1"));
    TX_OBRA_SOCIAL = cajaTexto(QStringLiteral("TX_OBRA_SOCIAL"), 50, hoja);
    TX_nro_afiliado = crearTexto("TX_nro_afiliado", 20, hoja);
    obra->addWidget(new QLabel(QStringLiteral("Obra Social:"), hoja), 0, 0);
    obra->addWidget(optObraSocial[0], 0, 1);
    obra->addWidget(optObraSocial[1], 0, 2);
    obra->addWidget(TX_OBRA_SOCIAL, 0, 3);
    obra->addWidget(new QLabel(QStringLiteral("Número de afiliado:"), hoja), 0, 4);
    obra->addWidget(TX_nro_afiliado, 0, 5);
    obra->setColumnStretch(3, 1);
    capa->addLayout(obra);

    for (const DisenoItem& d : kItems) {
        Item item;
        item.dato = d.dato;
        auto* marco = new QGridLayout;
        auto* pregunta = new QLabel(QString::fromUtf8(d.pregunta), hoja);
        pregunta->setWordWrap(true);
        marco->addWidget(pregunta, 0, 0);
        if (d.lista) {
            item.lista = crearCombo(d.lista, hoja);
            // The position in the list is what counts, not the data given to addItem: saving
            // writes the index less one, so "Completa" is stored as 0, "Incompleta" as 1 and "No
            // Contesta" as 2. Reordering these lines would change the meaning of rows already
            // stored.
            if (d.dato == 8) {
                item.lista->addItem(QString(), 0);
                item.lista->addItem(QStringLiteral("Completa"), 1);
                item.lista->addItem(QStringLiteral("Incompleta"), 2);
                item.lista->addItem(QStringLiteral("No Contesta"), 3);
            } else {
                cargarSiNo(item.lista);
            }
            marco->addWidget(item.lista, 0, 1, Qt::AlignLeft);
        } else {
            item.valor = crearTexto(d.dato == 9 ? "TX_SALUDTALLA" : "TX_SALUDPESO", d.dato == 9 ? 4 : 5, hoja);
            ui::installKeyFilter(item.valor, filtrarNumeros);
            marco->addWidget(item.valor, 0, 1);
            // Height and weight share this one date box; saving puts its date on items 9 and 10
            // alike.
            if (d.dato == 9) {
                MSKED_SALUDPESOTALLA = crearCajaFecha("MSKED_SALUDPESOTALLA", hoja);
                marco->addWidget(new QLabel(QStringLiteral("* Fecha determinación:"), hoja), 0, 2);
                marco->addWidget(MSKED_SALUDPESOTALLA, 0, 3);
            }
        }
        int fila = 1;
        // Adds a captioned box on the next free row. With a null caption it uses no row and leaves
        // the pointer as it was, which the rest of the class reads as "no such box". Item 6, for
        // example, gets its age on row 1 and the type of surgery on row 2, while item 1 has its
        // description on row 1.
        const auto caja = [&](const char* titulo, const QString& nombre, int largo, QLineEdit*& destino) {
            if (!titulo)
                return;
            marco->addWidget(new QLabel(QString::fromUtf8(titulo), hoja), fila, 0);
            destino = cajaTexto(nombre, largo, hoja);
            marco->addWidget(destino, fila++, 1, 1, 3);
        };
        // Gives names such as TX_ITEM6_AUX and TX_ITEM6_DESC.
        const QString base = QStringLiteral("TX_ITEM%1_").arg(d.dato);
        caja(d.auxiliar, base + "AUX", 2, item.auxiliar);
        if (item.auxiliar)
            ui::installKeyFilter(item.auxiliar, filtrarNumeros);
        caja(d.descripcion, base + "DESC", 255, item.descripcion);
        caja(d.comentario, base + "COM", 255, item.comentario);
        pregunta->setMinimumWidth(360);
        marco->setColumnStretch(1, 1);
        capa->addLayout(marco);
        // Appended in the order of kItems, which is what makes items[dato - 1] valid in cargar.
        items << item;
    }

    auto* recurrir = new QGroupBox(QStringLiteral("SI EL ALUMNO TIENE ALGÚN PROBLEMA DE SALUD, RECURRIR A:"), hoja);
    auto* capaRecurrir = new QGridLayout(recurrir);
    const char* const titulos[] = {"Institución:", "Médico", "Familiar"};
    // Two boxes a row: entry 4 falls on row 2, column 1, with the caption "Familiar" before it,
    // and entry 5 on the same row, column 2. The contactos list keeps the same indexes as
    // kContactos.
    for (int i = 0; i < int(std::size(kContactos)); ++i) {
        contactos << cajaTexto(QString::fromLatin1(kContactos[i].caja), 255, recurrir);
        if (i % 2 == 0)
            capaRecurrir->addWidget(new QLabel(QString::fromUtf8(titulos[i / 2]), recurrir), i / 2, 0);
        capaRecurrir->addWidget(contactos.last(), i / 2, 1 + i % 2);
    }
    capa->addWidget(recurrir);
    return hoja;
}

// The order matters: the identity is set first because the queries use it, and the boxes are
// emptied before loading because cargar leaves untouched what has no stored row.
void F_FICHA_SALUD::abrir(const QString& tipoDoc, const QString& nroDoc, const QString& alumno, qint32 idInscripcion)
{
    tipoDoc_ = tipoDoc;
    nroDoc_ = nroDoc;
    idInscripcion_ = idInscripcion;
    TX_ALUMNO_SALUD->setText(alumno);
    limpiar();
    cargar();
    // Taken after loading, so the values just read do not count as changes when the window closes.
    cambios_.recordar(*this);
    (OPT_inf_salu_compl_si->isChecked() ? OPT_inf_salu_compl_si : OPT_inf_salu_compl_no)->setFocus();
    ui::DialogService::instance().runModal(*this);
}

// Sets the starting values for a student with nothing stored: both marks on "No", today as
// determination date, lists on their first entry and text boxes empty.
void F_FICHA_SALUD::limpiar()
{
    OPT_inf_salu_compl_no->setChecked(true);
    OPT_inf_salu_actu_no->setChecked(true);
    TX_OBRA_SOCIAL->clear();
    TX_nro_afiliado->clear();
    MSKED_SALUDPESOTALLA->setText(formatearFecha(hoy()));
    for (const Item& item : items)
        for (QLineEdit* caja : {item.valor, item.auxiliar, item.descripcion, item.comentario})
            if (caja)
                caja->clear();
    // Index 0 stands for a question not answered and is saved as an empty value.
    for (const Item& item : items)
        if (item.lista)
            item.lista->setCurrentIndex(0);
    for (QLineEdit* caja : contactos)
        caja->clear();
}

// Loads in three separate steps: the SALUD_ALUM data, the numbered items and the two marks of the
// inscription. A return inside a step ends that step alone, so a student without general data
// still gets his items and marks.
void F_FICHA_SALUD::cargar()
{
    intentarPaso([this] {
        const ConsultaSql consulta = sqlSaludAlumno(tipoDoc_, nroDoc_);
        db::Recordset salud = baseDatos().openRecordset(consulta.sql, consulta.params);
        if (salud.eof())
            return;
        for (int i = 0; i < contactos.size(); ++i)
            contactos[i]->setText(texto(salud, kContactos[i].campo));
        // The option is set before the two texts because checking "No" runs optObraSocial_Click,
        // which empties both boxes. A null column selects neither option here.
        const QVariant tiene = salud.value(columnaSaludAlumno(CampoSaludAlumno::TieneOs));
        if (!tiene.isNull())
            optObraSocial[tiene.toInt() == 1 ? 0 : 1]->setChecked(true);
        TX_OBRA_SOCIAL->setText(texto(salud, CampoSaludAlumno::ObraSocial));
        TX_nro_afiliado->setText(texto(salud, CampoSaludAlumno::NroAfiliado));
    });
    intentarPaso([this] {
        const ConsultaSql consulta = sqlFichaSaludAlumno(tipoDoc_, nroDoc_);
        for (db::Recordset r = baseDatos().openRecordset(consulta.sql, consulta.params); !r.eof(); r.moveNext()) {
            const int dato = r.value(QStringLiteral("DATO")).toInt();
            // Numbers outside the list are skipped, since the next line uses them as an index.
            if (dato < 1 || dato > items.size())
                continue;
            const Item& item = items[dato - 1];
            const QString valor = texto(r, "VALOR");
            // Reverses the saving rule: an empty value gives index 0, "0" gives index 1 and "1"
            // gives index 2.
            if (item.lista)
                item.lista->setCurrentIndex(valor.isEmpty() ? 0 : valor.toInt() + 1);
            if (item.valor)
                item.valor->setText(valor);
            if (item.auxiliar)
                item.auxiliar->setText(texto(r, "VALORAUXILIAR"));
            if (item.descripcion)
                item.descripcion->setText(texto(r, "DESCRIPCION"));
            if (item.comentario)
                item.comentario->setText(texto(r, "COMENTARIO"));
            // Only the date of item 9 is shown; item 10 was saved with the same one.
            if (dato == 9)
                MSKED_SALUDPESOTALLA->setText(formatearFecha(r.value(QStringLiteral("FECHA"))));
        }
    });
    // The marks belong to the inscription and not to the student's document. Without an active row
    // they stay on the "No" set by limpiar, and a value other than zero counts as "Sí".
    intentarPaso([this] {
        const ConsultaSql consulta = sqlInscripcionActiva(idInscripcion_);
        db::Recordset r = baseDatos().openRecordset(consulta.sql, consulta.params);
        if (r.eof())
            return;
        (r.value(QStringLiteral("INF_SALU_COMPL")).toInt() != 0 ? OPT_inf_salu_compl_si : OPT_inf_salu_compl_no)
            ->setChecked(true);
        (r.value(QStringLiteral("INF_SALU_ACTU")).toInt() != 0 ? OPT_inf_salu_actu_si : OPT_inf_salu_actu_no)
            ->setChecked(true);
    });
}

// Answering "No" empties and disables the cover name and member number, so nothing typed earlier
// is saved with it. Going back to "Sí" enables the boxes but does not bring the text back.
void F_FICHA_SALUD::optObraSocial_Click()
{
    const bool no = optObraSocial[1]->isChecked();
    if (no) {
        TX_OBRA_SOCIAL->clear();
        TX_nro_afiliado->clear();
    }
    TX_OBRA_SOCIAL->setEnabled(!no);
    TX_nro_afiliado->setEnabled(!no);
}

// Checks the cover data, then gathers and saves the sheet. Returns false after a message, with the
// focus on the box to correct, and true once saved; reject passes that result on when closing.
bool F_FICHA_SALUD::BTN_GUARDAR_Click()
{
    const QString obra = TX_OBRA_SOCIAL->text().trimmed();
    const QString afiliado = TX_nro_afiliado->text().trimmed();
    // An empty name or "NINGUNA" means no cover. So "ninguna" with a member number is refused, a
    // real name without a number is refused too, and "ninguna" with no number passes unless "Sí"
    // is checked.
    const bool sinObra = obra.isEmpty() || obra.compare(kNinguna, Qt::CaseInsensitive) == 0;
    if (sinObra && !afiliado.isEmpty()) {
        mostrarError(QStringLiteral("Debe ingresar la obra social a la que corresponde el número de afiliado"));
        TX_OBRA_SOCIAL->setFocus();
        return false;
    }
    if (!obra.isEmpty() && !sinObra && afiliado.isEmpty()) {
        mostrarError(QStringLiteral("Debe ingresar el número de afiliado del alumno"));
        TX_nro_afiliado->setFocus();
        return false;
    }
    if (optObraSocial[0]->isChecked() && sinObra) {
        mostrarError(QStringLiteral("Debe ingresar la obra social "));
        TX_OBRA_SOCIAL->setFocus();
        return false;
    }

    FichaSalud f;
    f.tipoDoc = tipoDoc_;
    f.nroDoc = nroDoc_;
    f.idInscripcion = idInscripcion_;
    f.obraSocial = obra;
    f.nroAfiliado = afiliado;
    for (int i = 0; i < contactos.size(); ++i)
        f.*kContactos[i].dato = contactos[i]->text();
    // With neither option checked the field keeps its default, so an unanswered question is not
    // turned into a "No".
    if (optObraSocial[0]->isChecked() || optObraSocial[1]->isChecked())
        f.tieneObraSocial = optObraSocial[0]->isChecked();
    f.completo = OPT_inf_salu_compl_si->isChecked();
    f.actualizo = OPT_inf_salu_actu_si->isChecked();
    // The determination date is read before anything is written: a wrong date saves nothing.
    const QVariant determinacion =
        fechaObligatoria(MSKED_SALUDPESOTALLA->maskedText(), QStringLiteral("la fecha de determinación"));
    const QVariant dia = db::storedDate(hoy());
    for (const Item& item : items) {
        ItemFichaSalud i;
        i.dato = item.dato;
        // The position less one is stored: index 2 gives "1". Index 0, or -1 when nothing is
        // selected, gives an empty string.
        if (item.lista)
            i.valor = item.lista->currentIndex() <= 0 ? QString() : QString::number(item.lista->currentIndex() - 1);
        if (item.valor)
            i.valor = item.valor->text();
        if (item.auxiliar)
            i.valorAuxiliar = item.auxiliar->text().trimmed();
        if (item.descripcion)
            i.descripcion = db::storedText(item.descripcion->text());
        if (item.comentario)
            i.comentario = db::storedText(item.comentario->text());
        // Height and weight carry the date typed in the window; the other items carry the day of
        // saving, whether or not their answer changed.
        i.fecha = (item.dato == 9 || item.dato == 10) ? determinacion : dia;
        f.items << i;
    }
    guardarFichaSalud(f);
    // Makes the saved state the new reference, so closing right after saving finds no changes. It
    // comes after guardarFichaSalud so that a save that throws leaves the changes pending.
    cambios_.recordar(*this);
    mostrarInformacion(QStringLiteral("Ficha de salud guardada con éxito"));
    return true;
}

// The close button, Esc and the title bar come through here, so the check for unsaved changes
// covers the three ways out. The window stays open when puedeCerrar answers false.
void F_FICHA_SALUD::reject()
{
    if (puedeCerrar(cambios_.hayCambios(*this), [this] { return BTN_GUARDAR_Click(); }))
        QDialog::reject();
}
