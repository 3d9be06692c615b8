// Building the tutor panel: its controls, input rules, layout and keyboard order.
#include "students/PanelTutores.h"

#include "core/Controles.h"
#include "core/General.h"
#include "core/ValidacionesPersona.h"
#include "data/Mdb.h"
#include "platform/ui/KeyHooks.h"
#include "platform/ui/SqlModels.h"
#include "students/ControlesAlumno.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using Filtro = int (*)(int);

// What differs between the places the panel is shown.
struct ReglasUso {
    // Handed to crearTexto as the length of the box for another nationality: 35 in the temporary
    // inscription, 20 in the student's file.
    int largoOtraNacionalidad;
    // Key filter of the profession box. Both uses supply one, so construir passes it on without a
    // null test.
    Filtro filtroProfesion;
};

// Chooses the rules by use. The student's file leaves the switch and takes the last return, which
// also answers for a value outside the enum, so the function has a result on every path.
ReglasUso reglas(UsoPanelTutores uso)
{
    switch (uso) {
    case UsoPanelTutores::InscripcionTransitoria:
        return {35, filtrarLetras};
    case UsoPanelTutores::FichaAlumno:
        break;
    }
    return {20, filtrarAlfanumerico};
}

// Creates a text box with its name, length and width in one call. `largo` and `ancho` are
// neighbouring ints, so swapping them still compiles: the document number passes 8 and 10, a
// length of 8 in a box of width 10. Without a filter no key filter is installed here.
QLineEdit* caja(const char* nombre, int largo, int ancho, QWidget* padre, Filtro filtro = nullptr)
{
    QLineEdit* c = crearTexto(nombre, largo, padre);
    ajustarAncho(c, ancho);
    if (filtro)
        ui::installKeyFilter(c, filtro);
    return c;
}

// Makes a label tied to its control. The control must exist already, because the buddy is set at
// once; an "&" in the text would then give the control a shortcut key.
QLabel* etiqueta(const QString& texto, QWidget* control, QWidget* padre)
{
    auto* l = new QLabel(texto, padre);
    l->setBuddy(control);
    return l;
}

// A combo filled from a code table, showing one column and carrying another as its value. For
// DBCParentesco the query becomes SELECT NOM_PARENTESCO, ID_PARENTESCO FROM PARENTESCO ORDER BY
// ID_PARENTESCO, so the rows follow the code and not the visible name.
QComboBox* listaCodigos(const char* nombre, const char* tabla, const char* muestra, const char* valor,
                        QWidget* padre)
{
    QComboBox* c = crearCombo(nombre, padre);
    // Table and column names cannot be bound as query parameters, so they are written into the SQL
    // text. They must stay fixed names from the code, as the callers here pass.
    ui::bindComboBox(c, baseDatos(),
                     QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %2").arg(muestra, valor, tabla), {},
                     QString::fromLatin1(muestra), QString::fromLatin1(valor));
    ajustarAncho(c, 18);
    return c;
}

// "Sí" and "No" of one question, exclusive between them, in a row of their own.
QWidget* siNo(const char* si, const char* no, QRadioButton*& opSi, QRadioButton*& opNo, QWidget* padre)
{
    auto* fila = new QWidget(padre);
    // The two references are the caller's own pointers, filled here. Neither button is checked, so
    // the question starts unanswered.
    opSi = new QRadioButton(QStringLiteral("Sí"), fila);
    opSi->setObjectName(QString::fromLatin1(si));
    opNo = new QRadioButton(QStringLiteral("No"), fila);
    opNo->setObjectName(QString::fromLatin1(no));
    // The group is a child of the row and is deleted with it. Each question has its own group, so
    // answering one leaves the other as it was.
    auto* grupo = new QButtonGroup(fila);
    grupo->addButton(opSi);
    grupo->addButton(opNo);
    auto* capa = new QHBoxLayout(fila);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(opSi);
    capa->addWidget(opNo);
    capa->addStretch();
    return fila;
}

}  // namespace

// Creates the controls first, then the layouts that place them, and sets the keyboard order last
// because it needs them all. The control pointers are null until this has run, so no other method
// may use them earlier.
void PanelTutores::construir()
{
    const ReglasUso r = reglas(uso_);

    TX_ALUMNO_FLIAR = crearTexto("TX_ALUMNO_FLIAR", 0, this);
    bloquearCaja(TX_ALUMNO_FLIAR);

    // A student has at most four tutors: a short list, above the tutor's fields.
    auto* lista = new QGroupBox(QStringLiteral("Familiares/tutores del alumno"), this);
    DBLTutores = new QListWidget(lista);
    DBLTutores->setObjectName(QStringLiteral("DBLTutores"));
    // Room for five text lines plus 8 pixels: with a font 16 pixels high, 5 * 16 + 8 = 88. That is
    // one line more than the four tutors need.
    DBLTutores->setFixedHeight(DBLTutores->fontMetrics().height() * 5 + 8);
    BTN_buscar_familiar = crearBoton("BTN_buscar_familiar", QStringLiteral("&Buscar Familiares"), lista);
    BTN_nuevo_tutor = crearBoton("BTN_nuevo_tutor", QStringLiteral("&Nuevo"), lista);
    BTN_quitar_familiar = crearBoton("BTN_quitar_familiar", QStringLiteral("&Quitar"), lista);
    auto* botonesLista = new QVBoxLayout;
    botonesLista->addWidget(BTN_buscar_familiar);
    botonesLista->addWidget(BTN_nuevo_tutor);
    botonesLista->addWidget(BTN_quitar_familiar);
    botonesLista->addStretch();
    auto* capaLista = new QHBoxLayout(lista);
    capaLista->addWidget(DBLTutores, 1);
    capaLista->addLayout(botonesLista);

    auto* datos = new QGroupBox(QStringLiteral("Datos del familiar/tutor"), this);
    QWidget* d = datos;
    CB_TIPO_DOC_TUTOR = crearCombo("CB_TIPO_DOC_TUTOR", d);
    cargarTiposDocumento(CB_TIPO_DOC_TUTOR, true);
    MSKED_NRO_DOC_TUTOR = caja("MSKED_NRO_DOC_TUTOR", 8, 10, d);
    // The object name depends on the use although the member is the same. Code that finds the
    // control by name must ask for the name of that use.
    cb_EstadoDoc = crearCombo(uso_ == UsoPanelTutores::FichaAlumno ? "cb_EstadoDoc" : "cb_EstadoDocTutorT", d);
    ajustarAncho(cb_EstadoDoc, 12);
    // The value stored with a state is its position plus one: the first carries 1 and the fourth
    // 4. Reading the index in place of the item data would be off by one.
    for (int i = 0; i < 4; ++i)
        cb_EstadoDoc->addItem(QString::fromLatin1(kEstadosDocumento[i]), i + 1);
    TX_Apellidos_Tutor = caja("TX_Apellidos_Tutor", 50, 20, d, filtrarNombre);
    TX_Nombres_Tutor = caja("TX_Nombres_Tutor", 50, 20, d, filtrarNombre);
    DBCParentesco = listaCodigos("DBCParentesco", "PARENTESCO", "NOM_PARENTESCO", "ID_PARENTESCO", d);
    CB_NACIONALIDAD = crearCombo(uso_ == UsoPanelTutores::FichaAlumno ? "CB_NACIONALIDAD" : "CB_NACIONALIDAD_TUTOR", d);
    cargarNacionalidades(CB_NACIONALIDAD);
    ajustarAncho(CB_NACIONALIDAD, 16);
    TX_OTRA_NACIONALIDAD_TUTOR = caja("TX_OTRA_NACIONALIDAD_TUTOR", r.largoOtraNacionalidad, 14, d, filtrarLetras);
    DBCNivelInstruccion =
        listaCodigos("DBCNivelInstruccion", "NIVEL_INSTRUC", "DESC_NIVEL_INSTRUC", "ID_NIVEL_INSTRUC", d);
    // Replaces the width of 18 that listaCodigos has just set.
    ajustarAncho(DBCNivelInstruccion, 30);
    TX_hasta_anio = caja("TX_hasta_anio", 2, 3, d, filtrarNumeros);
    // Made after its box, which it needs as buddy, and kept in a member so that label and box can
    // be handled together later.
    L_hasta_anio = etiqueta(QStringLiteral("Incompleto, hasta año/grado"), TX_hasta_anio, d);
    L_hasta_anio->setObjectName(QStringLiteral("L_hasta_anio"));
    TX_profesion = caja("TX_profesion", 50, 20, d, r.filtroProfesion);
    DBCCategoria = listaCodigos("DBCCategoria", "CATEGORIA_OCUPACION", "descripcion", "idCategoria", d);
    // The returned row goes into the grid, while the two members keep the buttons themselves.
    QWidget* vive = siNo("OPT_vive_con_alu_si", "OPT_vive_con_alu_no", OPT_vive_con_alu_si, OPT_vive_con_alu_no, d);
    QWidget* jefe = siNo("OPT_jefeHogar_si", "OPT_jefeHogar_no", OPT_jefeHogar_si, OPT_jefeHogar_no, d);

    auto* campos = new QGridLayout;
    // Counts in pairs of label and control: pair c takes grid columns 2c and 2c + 1. With c = 1
    // and three columns, the label is in column 2 and the control covers 3 to 5.
    const auto fila = [&](int f, int c, const QString& texto, QWidget* control, int columnas = 1) {
        campos->addWidget(etiqueta(texto, control, d), f, c * 2);
        campos->addWidget(control, f, c * 2 + 1, 1, columnas);
    };
    fila(0, 0, QStringLiteral("* Tipo Doc."), CB_TIPO_DOC_TUTOR);
    fila(0, 1, QStringLiteral("* Número"), MSKED_NRO_DOC_TUTOR);
    fila(0, 2, QStringLiteral("Estado del Doc."), cb_EstadoDoc);
    fila(1, 0, QStringLiteral("* Apellidos"), TX_Apellidos_Tutor);
    fila(1, 1, QStringLiteral("* Nombres"), TX_Nombres_Tutor, 3);
    fila(2, 0, QStringLiteral("* Parentesco"), DBCParentesco);
    // Two controls share this place, so they are laid out by hand in the columns `fila` would use
    // for its pair 1 with a span of three.
    auto* nacionalidad = new QHBoxLayout;
    nacionalidad->addWidget(CB_NACIONALIDAD);
    nacionalidad->addWidget(TX_OTRA_NACIONALIDAD_TUTOR);
    nacionalidad->addStretch();
    campos->addWidget(etiqueta(QStringLiteral("* Nacionalidad"), CB_NACIONALIDAD, d), 2, 2);
    campos->addLayout(nacionalidad, 2, 3, 1, 3);
    fila(3, 0, QStringLiteral("Nivel de instrucción"), DBCNivelInstruccion, 3);
    // Placed directly because `fila` would create a second label. Columns 4 and 5 are its pair 2.
    campos->addWidget(L_hasta_anio, 3, 4);
    campos->addWidget(TX_hasta_anio, 3, 5, Qt::AlignLeft);
    fila(4, 0, QStringLiteral("Profesión/ocupación"), TX_profesion);
    fila(4, 1, QStringLiteral("Condición de Actividad"), DBCCategoria, 3);
    campos->addWidget(new QLabel(QStringLiteral("¿Vive?"), d), 5, 0);
    campos->addWidget(vive, 5, 1);
    campos->addWidget(new QLabel(QStringLiteral("¿Jefe de Hogar?"), d), 5, 2);
    campos->addWidget(jefe, 5, 3);
    // Column 6 lies past the last field and takes the spare width, which keeps the fields together
    // on the left.
    campos->setColumnStretch(6, 1);

    auto* domicilio = new QGroupBox(QStringLiteral("Domicilio:"), d);
    TX_domic_calle_tutor = caja("TX_domic_calle_tutor", 50, 24, domicilio, filtrarAlfanumerico);
    TX_domic_nro_tutor = caja("TX_domic_nro_tutor", 10, 7, domicilio);
    TX_domic_piso_tutor = caja("TX_domic_piso_tutor", 10, 4, domicilio);
    TX_domic_torre_tutor = caja("TX_domic_torre_tutor", 10, 4, domicilio);
    TX_domic_dpto_tutor = caja("TX_domic_dpto_tutor", 10, 4, domicilio);
    TX_domic_cod_pos_tutor = caja("TX_domic_cod_pos_tutor", 10, 8, domicilio);
    TX_domic_telef_tutor = caja("TX_domic_telef_tutor", 20, 14, domicilio);
    TX_domic_localidad_tutor = caja("TX_domic_localidad_tutor", 35, 24, domicilio, filtrarAlfanumerico);
    auto* capaDomicilio = new QGridLayout(domicilio);
    // Unlike `fila`, this takes real grid columns: the label goes in c and the control in c + 1.
    // The postal code spans columns 3 to 5, so the telephone label can start at 6.
    const auto dato = [&](int f, int c, const QString& texto, QWidget* control, int columnas = 1) {
        capaDomicilio->addWidget(etiqueta(texto, control, domicilio), f, c);
        capaDomicilio->addWidget(control, f, c + 1, 1, columnas, Qt::AlignLeft);
    };
    dato(0, 0, QStringLiteral("Calle"), TX_domic_calle_tutor);
    dato(0, 2, QStringLiteral("Número"), TX_domic_nro_tutor);
    dato(0, 4, QStringLiteral("Piso"), TX_domic_piso_tutor);
    dato(0, 6, QStringLiteral("Torre"), TX_domic_torre_tutor);
    dato(0, 8, QStringLiteral("Dpto"), TX_domic_dpto_tutor);
    dato(1, 0, QStringLiteral("Localidad"), TX_domic_localidad_tutor);
    dato(1, 2, QStringLiteral("C.Postal"), TX_domic_cod_pos_tutor, 3);
    dato(1, 6, QStringLiteral("Teléfono"), TX_domic_telef_tutor, 3);
    capaDomicilio->setColumnStretch(10, 1);

    // The three save buttons share text and shortcut, and this method hides none of them. With
    // more than one visible and enabled, Alt+G would be ambiguous to Qt.
    btnGuardarAgregarTutorParentesco = crearBoton("btnGuardarAgregarTutorParentesco", QStringLiteral("&Guardar"), d);
    btnGuardarAgregarParentesco = crearBoton("btnGuardarAgregarParentesco", QStringLiteral("&Guardar"), d);
    btnGuardarModificarTutorParentesco =
        crearBoton("btnGuardarModificarTutorParentesco", QStringLiteral("&Guardar"), d);
    auto* pie = new QHBoxLayout;
    pie->addWidget(new QLabel(QStringLiteral("( *  Datos obligatorios)"), d));
    pie->addStretch();
    pie->addWidget(btnGuardarAgregarTutorParentesco);
    pie->addWidget(btnGuardarAgregarParentesco);
    pie->addWidget(btnGuardarModificarTutorParentesco);

    // The inner layouts were created without a parent; adding them here gives them their owner.
    auto* capaDatos = new QVBoxLayout(datos);
    capaDatos->addLayout(campos);
    capaDatos->addWidget(domicilio);
    capaDatos->addLayout(pie);

    auto* alumno = new QHBoxLayout;
    alumno->addWidget(etiqueta(QStringLiteral("ALUMNO:"), TX_ALUMNO_FLIAR, this));
    alumno->addWidget(TX_ALUMNO_FLIAR, 1);
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addLayout(alumno);
    capa->addWidget(lista);
    // The list has a fixed height, so the stretch gives the extra height to the tutor's fields.
    capa->addWidget(datos, 1);

    // Follows the screen and not the order of creation: the locality was created after the
    // telephone but comes before the postal code here. The student's box is left out because
    // nothing is typed in it. A new control needs a place both in a layout and in this list.
    ordenarTab({DBLTutores, BTN_buscar_familiar, BTN_nuevo_tutor, BTN_quitar_familiar, CB_TIPO_DOC_TUTOR,
                MSKED_NRO_DOC_TUTOR, cb_EstadoDoc, TX_Apellidos_Tutor, TX_Nombres_Tutor, DBCParentesco,
                CB_NACIONALIDAD, TX_OTRA_NACIONALIDAD_TUTOR, DBCNivelInstruccion, TX_hasta_anio, TX_profesion,
                DBCCategoria, OPT_vive_con_alu_si, OPT_vive_con_alu_no, OPT_jefeHogar_si, OPT_jefeHogar_no,
                TX_domic_calle_tutor, TX_domic_nro_tutor, TX_domic_piso_tutor, TX_domic_torre_tutor,
                TX_domic_dpto_tutor, TX_domic_localidad_tutor, TX_domic_cod_pos_tutor, TX_domic_telef_tutor,
                btnGuardarAgregarTutorParentesco, btnGuardarAgregarParentesco, btnGuardarModificarTutorParentesco});
}
