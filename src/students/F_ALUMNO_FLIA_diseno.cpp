// Building the student file: its four sectors, buttons, signals and keyboard order.
#include "students/F_ALUMNO_FLIA.h"

#include "core/AccionesVentana.h"
#include "core/Controles.h"
#include "core/General.h"
#include "core/Mdb_TolkReportes.h"
#include "core/ModuleMensajes.h"
#include "core/PaginasAyuda.h"
#include "core/ValidacionesPersona.h"
#include "core/VersionPrograma.h"
#include "data/Mdb.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "establishment/EstablecimientoGral.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/KeyHooks.h"
#include "platform/ui/MaskedDateEdit.h"
#include "platform/ui/SqlModels.h"
#include "sections/ControlesSecciones.h"
#include "students/ControlesAlumno.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Worked out while the program's globals are initialised, before main creates the QApplication, so
// paginaAyuda must not need the application or globals of other source files. construirBotones
// hands it to the help button.
const QString kAyuda = paginaAyuda(PaginaAyuda::FichaAlumno);

// The object name is optional and given to labels that have to be found later by name, since
// nearly all labels here are kept in no member. Changing such a name breaks whoever looks it up.
QLabel* etiqueta(const QString& texto, QWidget* padre, const char* nombre = nullptr)
{
    auto* l = new QLabel(texto, padre);
    if (nombre)
        l->setObjectName(QString::fromLatin1(nombre));
    return l;
}

QLineEdit* caja(const char* nombre, int largo, QWidget* padre, int (*filtro)(int) = nullptr)
{
    QLineEdit* c = crearTexto(nombre, largo, padre);
    // The width follows the length but stops growing at 22, so long boxes do not stretch the grid:
    // a length of 2 gives 3, one of 50 gives 23.
    ajustarAncho(c, std::min(largo, 22) + 1);
    if (filtro)
        ui::installKeyFilter(c, filtro);
    return c;
}

// A decimal separator stays in the box, where the checks refuse it in words.
int filtrarDistancia(int tecla)
{
    // Only the comma and the point skip the digits filter; filtrarNumeros decides on the other
    // keys.
    return tecla == ',' || tecla == '.' ? tecla : filtrarNumeros(tecla);
}

// Each item carries its own position as data, so index and data are the same number. Loading
// selects by position, so inserting or reordering texts changes what the stored numbers mean; new
// answers belong at the end.
QComboBox* lista(const char* nombre, const QStringList& textos, QWidget* padre)
{
    QComboBox* c = crearCombo(nombre, padre);
    for (int i = 0; i < textos.size(); ++i)
        c->addItem(textos.at(i), i);
    return c;
}

// A part of the student-data sector: a grid under a bold heading.
QGridLayout* crearParte(QWidget*& panel, QWidget* padre, const QString& titulo, const char* nombreTitulo)
{
    // The caller gets two results: the panel through the reference, to return and to use as
    // parent, and the grid, to fill.
    panel = new QWidget(padre);
    auto* capa = new QGridLayout(panel);
    capa->setContentsMargins(0, 6, 0, 0);
    auto* encabezado = etiqueta(titulo, panel, nombreTitulo);
    encabezado->setStyleSheet(QStringLiteral("font-weight: bold"));
    // The heading takes row 0, columns 0 and 1, so the callers start their fields at row 1.
    capa->addWidget(encabezado, 0, 0, 1, 2);
    return capa;
}

}  // namespace

QWidget* F_ALUMNO_FLIA::construirEncabezado()
{
    auto* panel = new QWidget(this);
    auto* capa = new QGridLayout(panel);
    capa->setContentsMargins(0, 0, 0, 0);
    L_TITULO = crearTitulo("L_TITULO", QStringLiteral("FICHA DEL ALUMNO"), panel);
    capa->addWidget(L_TITULO, 0, 0, 1, 4);
    // Both box pointers are null until this call creates them, so it has to come before the two
    // that lock them.
    agregarDatosEscuela(*capa, 1, TX_NOM_ESC, TX_ANIO_LECTIVO);
    bloquearCaja(TX_NOM_ESC);
    bloquearCaja(TX_ANIO_LECTIVO);
    TX_seccion_oferta = crearCajaOferta(panel);
    capa->addWidget(etiqueta(QStringLiteral("Usted está cargando: "), panel), 2, 0);
    capa->addWidget(TX_seccion_oferta, 2, 1, 1, 3);

    auto* sectores = new QHBoxLayout;
    const char* textos[] = {"Datos del &alumno", "&Documentación", "&Tutores", "Ficha de sa&lud"};
    for (int i = 0; i < 4; ++i) {
        // The four buttons share the panel as parent, which is what makes them exclude each other;
        // no button group is needed. Their index is the number that OPT_SECTOR_Click receives.
        OPT_SECTOR[i] = new QRadioButton(QString::fromUtf8(textos[i]), panel);
        OPT_SECTOR[i]->setObjectName(QStringLiteral("OPT_SECTOR_%1").arg(i));
        sectores->addWidget(OPT_SECTOR[i]);
    }
    // Checking by code does not emit clicked, so this marks the first sector without running
    // OPT_SECTOR_Click.
    OPT_SECTOR[0]->setChecked(true);
    sectores->addStretch();
    capa->addLayout(sectores, 3, 0, 1, 4);
    return panel;
}

QWidget* F_ALUMNO_FLIA::construirDatosAlumno()
{
    FRAME_fondo_scroll = new QScrollArea(this);
    FRAME_fondo_scroll->setObjectName(QStringLiteral("FRAME_fondo_scroll"));
    // The inner widget follows the width of the area, which is why the horizontal bar can be
    // switched off; only the height scrolls.
    FRAME_fondo_scroll->setWidgetResizable(true);
    // Keeps the area itself out of the Tab order, so that Tab goes from field to field.
    FRAME_fondo_scroll->setFocusPolicy(Qt::NoFocus);
    FRAME_fondo_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Created without a parent because setWidget, at the end of this method, hands it to the
    // scroll area, which then owns it.
    FRAME_scrolable = new QWidget;
    FRAME_scrolable->setObjectName(QStringLiteral("FRAME_scrolable"));
    auto* capa = new QVBoxLayout(FRAME_scrolable);
    QWidget* p = FRAME_scrolable;

    auto* personales = new QGridLayout;
    CB_TIPODOC = crearCombo("CB_TIPODOC", p);
    // 8 is the length for typing a new number; cargarAlumno widens it to 50 when it shows a stored
    // one.
    MSKED_NRO_DOC = crearTexto("MSKED_NRO_DOC", 8, p);
    // The letter of a civic-book or foreign number is typed in capitals.
    ui::installKeyFilter(MSKED_NRO_DOC, filtrarAlfanumerico);
    ajustarAncho(MSKED_NRO_DOC, 12);
    TX_APELL_ALUMNO = caja("TX_APELL_ALUMNO", 50, p, filtrarNombre);
    TX_NOMBRE_ALUMNO = caja("TX_NOMBRE_ALUMNO", 50, p, filtrarNombre);
    cb_sexo = crearCombo("cb_sexo", p);
    // Here data and position differ: "Femenino" is at position 0 with data 1, "Masculino" at
    // position 1 with data 2. Code that reads or selects the sex must not mix the two.
    cb_sexo->addItem(QStringLiteral("Femenino"), 1);
    cb_sexo->addItem(QStringLiteral("Masculino"), 2);
    MSKED_FECHA_NACIMIENTO = crearCajaFecha("MSKED_FECHA_NACIMIENTO", p);
    CB_NACIONALIDAD = crearCombo("CB_NACIONALIDAD", p);
    CB_NACIONALIDAD->setMinimumContentsLength(18);
    TX_OTRA_NACIONALIDAD = caja("TX_OTRA_NACIONALIDAD", 35, p, filtrarLetras);
    cb_LugarNac = lista("cb_LugarNac", {"", "No Contesta", "Esta Provincia", "Otra Provincia Argentina", "Otro País"}, p);
    TX_localidad_nacim = caja("TX_localidad_nacim", 35, p, filtrarAlfanumerico);
    cb_EstadoDoc = crearCombo("cb_EstadoDoc", p);
    const char* estados[] = {"BUENO", "MALO", "EN TRAMITE", "NO POSEE"};
    // The data runs from 1 to 4 over positions 0 to 3, and unlike the lists made with lista()
    // there is no blank item to stand for no answer.
    for (int i = 0; i < 4; ++i)
        cb_EstadoDoc->addItem(QString::fromLatin1(estados[i]), i + 1);
    MSKED_F_INSC = crearCajaFecha("MSKED_F_INSC", p);
    int fila = 0;
    // Places a label and its control side by side in the current row. It captures fila by
    // reference, so each ++fila between the calls moves the next pair down; columna is the label's
    // column, 0 or 2, and the control goes in the one after. With extra, both controls share that
    // cell.
    const auto par = [&](int columna, const QString& texto, QWidget* control, QWidget* extra = nullptr) {
        auto* l = etiqueta(texto, p);
        // The buddy makes the letter marked with & in the label put the focus on the control.
        l->setBuddy(control);
        personales->addWidget(l, fila, columna);
        if (extra) {
            auto* h = new QHBoxLayout;
            h->addWidget(control);
            h->addWidget(extra);
            personales->addLayout(h, fila, columna + 1);
        } else {
            personales->addWidget(control, fila, columna + 1);
        }
    };
    par(0, "* Tipo Doc.", CB_TIPODOC);
    par(2, "* &Número", MSKED_NRO_DOC);
    ++fila;
    par(0, "* A&pellidos", TX_APELL_ALUMNO);
    par(2, "* Nom&bres", TX_NOMBRE_ALUMNO);
    ++fila;
    par(0, "* Se&xo", cb_sexo);
    par(2, "* Fec&ha Nacimiento", MSKED_FECHA_NACIMIENTO);
    ++fila;
    par(0, "* Nacionalidad", CB_NACIONALIDAD, TX_OTRA_NACIONALIDAD);
    par(2, "Lugar de nac.", cb_LugarNac, TX_localidad_nacim);
    ++fila;
    par(0, "Estado del Doc.", cb_EstadoDoc);
    par(2, "* &Fecha inscripción", MSKED_F_INSC);
    // The two columns of controls share the spare width; the labels keep their own size.
    personales->setColumnStretch(1, 1);
    personales->setColumnStretch(3, 1);
    capa->addLayout(personales);

    auto* domicilio = new QGridLayout;
    TX_CALLE_ALUMNO = caja("TX_CALLE_ALUMNO", 35, p);
    TX_NRO_CALLE = caja("TX_NRO_CALLE", 10, p);
    TX_PISO = caja("TX_PISO", 2, p);
    TX_TORRE = caja("TX_TORRE", 2, p);
    TX_DPTO = caja("TX_DPTO", 2, p);
    TX_domic_cod_pos1 = caja("TX_domic_cod_pos1", 10, p);
    TX_TELEF_ALUM = caja("TX_TELEF_ALUM", 15, p);
    TX_LOCALIDAD = caja("TX_LOCALIDAD", 35, p, filtrarAlfanumerico);
    domicilio->addWidget(etiqueta(QStringLiteral("Domicilio:"), p), 0, 0);
    const struct {
        const char* texto;
        QLineEdit* control;
    } partes[] = {{"Calle", TX_CALLE_ALUMNO}, {"Nro.", TX_NRO_CALLE}, {"Piso", TX_PISO}, {"Torre", TX_TORRE},
                  {"Dto", TX_DPTO}};
    // Each part takes two columns, label and box: "Calle" falls in 1 and 2, "Nro." in 3 and 4, and
    // so on up to "Dto" in 9 and 10. The stretch below therefore goes in column 11, the first free
    // one, and a further part would have to move it.
    int columna = 1;
    for (const auto& parte : partes) {
        domicilio->addWidget(etiqueta(QString::fromUtf8(parte.texto), p), 0, columna++);
        domicilio->addWidget(parte.control, 0, columna++);
    }
    domicilio->addWidget(etiqueta(QStringLiteral("C. Postal"), p), 1, 1);
    domicilio->addWidget(TX_domic_cod_pos1, 1, 2);
    domicilio->addWidget(etiqueta(QStringLiteral("Teléfono"), p), 1, 3);
    // The phone spans columns 4 to 6 so that the town's label falls in 7, and its box in 8 to 10
    // ends level with the row above.
    domicilio->addWidget(TX_TELEF_ALUM, 1, 4, 1, 3);
    domicilio->addWidget(etiqueta(QStringLiteral("Localidad"), p), 1, 7);
    domicilio->addWidget(TX_LOCALIDAD, 1, 8, 1, 3);
    domicilio->setColumnStretch(11, 1);
    capa->addLayout(domicilio);

    auto* condicion = new QHBoxLayout;
    lblCondicion = etiqueta(QStringLiteral("* Condición de ingreso del alumno al ciclo lectivo:"), p, "lblCondicion");
    DBCCondicion = crearCombo("DBCCondicion", p);
    DBCCondicion->setMinimumContentsLength(30);
    lblCondicion->setBuddy(DBCCondicion);
    condicion->addWidget(lblCondicion);
    condicion->addWidget(DBCCondicion, 1);
    capa->addLayout(condicion);

    // The three parts are built with the scrolled widget as parent and stacked in this order, the
    // same one that ordenarTabulacion follows.
    capa->addWidget(construirProcedencia(p));
    capa->addWidget(construirOtrosDatos(p));
    capa->addWidget(construirEspecial(p));
    capa->addStretch();
    // The widget is handed over once its layout is in place, as QScrollArea requires for showing
    // and sizing it.
    FRAME_fondo_scroll->setWidget(FRAME_scrolable);
    return FRAME_fondo_scroll;
}

QWidget* F_ALUMNO_FLIA::construirProcedencia(QWidget* padre)
{
    QWidget* panel = nullptr;
    QGridLayout* capa =
        crearParte(panel, padre, QStringLiteral("SERVICIO EDUCATIVO DE PROCEDENCIA"), "L_Procedencia");
    // Shares row 0 with the heading that crearParte put in columns 0 and 1.
    capa->addWidget(etiqueta(QStringLiteral("(Complete solamente si el alumno ingresa por pase)"), panel,
                             "L_completeProced"),
                    0, 2, 1, 4);
    TX_procedencia = crearTexto("TX_procedencia", 60, panel);
    // The box only displays the name and district of the school; the key travels apart, in
    // claveProcedencia_. Typing here would leave the two disagreeing.
    bloquearCaja(TX_procedencia);
    ajustarAncho(TX_procedencia, 34);
    BTN_buscar_establ = crearBoton("BTN_buscar_establ", QStringLiteral("B&uscar"), panel);
    capa->addWidget(etiqueta(QStringLiteral("Escuela de procedencia"), panel, "L_Escuela"), 1, 0);
    capa->addWidget(TX_procedencia, 1, 1, 1, 3);
    capa->addWidget(BTN_buscar_establ, 1, 4);
    // Starts empty and takes a whole row, wrapping, so that a text of any length can be set later
    // by finding the label by its name.
    auto* ayuda = etiqueta(QString(), panel, "L_ESTABLEC_PROCED");
    ayuda->setWordWrap(true);
    capa->addWidget(ayuda, 2, 0, 1, 6);
    // The positions are stored values: cargarDocumentacion reads IDPROCEDENCIA as one of them and
    // treats 1, "Esta Provincia", as the case with a school key.
    CB_procedencia = lista("CB_procedencia", {"", "Esta Provincia", "Este País", "Otro País"}, panel);
    TX_otra_procedencia = caja("TX_otra_procedencia", 30, panel, filtrarAlfanumerico);
    CB_procedenciaAmbito = lista("CB_procedenciaAmbito", {"", "Estatal", "Privado"}, panel);
    const struct {
        const char* texto;
        const char* nombre;
        QWidget* control;
        // The labels of row 3 skip column 2 because the school's name box, below in row 4, spans
        // columns 1 and 2.
        int columna;
    } rotulos[] = {{"Ubicación:", "L_UbicacionProced", CB_procedencia, 0},
                   {"Nombre de la escuela:", "L_NombreProced", TX_otra_procedencia, 1},
                   {"Ámbito:", "L_AmbitoProced", CB_procedenciaAmbito, 3}};
    for (const auto& r : rotulos) {
        auto* l = etiqueta(QString::fromUtf8(r.texto), panel, r.nombre);
        l->setBuddy(r.control);
        capa->addWidget(l, 3, r.columna);
    }
    capa->addWidget(CB_procedencia, 4, 0);
    capa->addWidget(TX_otra_procedencia, 4, 1, 1, 2);
    capa->addWidget(CB_procedenciaAmbito, 4, 3);

    // With the blank at position 0, the position equals the year: position 3 is "3", so the stored
    // year selects its item directly.
    CB_ANIO_PROCEDE = lista("CB_ANIO_PROCEDE", {"", "1", "2", "3", "4", "5", "6", "7", "8", "9"}, panel);
    auto* lAnio = etiqueta(QStringLiteral("Año de estudio:"), panel, "L_ANIO_PROCEDE");
    lAnio->setBuddy(CB_ANIO_PROCEDE);
    capa->addWidget(lAnio, 5, 0);
    capa->addWidget(CB_ANIO_PROCEDE, 5, 1);
    capa->addWidget(etiqueta(QStringLiteral("Repitiente:"), panel, "L_Repitente_proced"), 5, 2);
    // The frame exists to be the parent of the two buttons: radio buttons exclude each other among
    // siblings, so "Sí" and "No" form a pair of their own.
    FRAME_REPITENTE_PROCEDENCIA = new QGroupBox(panel);
    FRAME_REPITENTE_PROCEDENCIA->setObjectName(QStringLiteral("FRAME_REPITENTE_PROCEDENCIA"));
    FRAME_REPITENTE_PROCEDENCIA->setFlat(true);
    auto* repite = new QHBoxLayout(FRAME_REPITENTE_PROCEDENCIA);
    repite->setContentsMargins(0, 0, 0, 0);
    OPC_REPIT_PROCED_SI = new QRadioButton(QStringLiteral("Sí"), FRAME_REPITENTE_PROCEDENCIA);
    OPC_REPIT_PROCED_SI->setObjectName(QStringLiteral("OPC_REPIT_PROCED_SI"));
    OPC_REPIT_PROCED_NO = new QRadioButton(QStringLiteral("No"), FRAME_REPITENTE_PROCEDENCIA);
    OPC_REPIT_PROCED_NO->setObjectName(QStringLiteral("OPC_REPIT_PROCED_NO"));
    repite->addWidget(OPC_REPIT_PROCED_SI);
    repite->addWidget(OPC_REPIT_PROCED_NO);
    capa->addWidget(FRAME_REPITENTE_PROCEDENCIA, 5, 3);

    TX_nro_legajo = caja("TX_nro_legajo", 5, panel, filtrarNumeros);
    TX_nro_libro_matriz = caja("TX_nro_libro_matriz", 4, panel, filtrarNumeros);
    TX_nro_folio = caja("TX_nro_folio", 4, panel, filtrarNumeros);
    // The three numbers go in a row layout of their own, so their widths do not depend on the
    // columns of the grid above.
    auto* numeros = new QHBoxLayout;
    const struct {
        const char* texto;
        QLineEdit* control;
    } cajas[] = {{"Nro.Legajo:", TX_nro_legajo}, {"Nro.Libro &Matriz:", TX_nro_libro_matriz},
                 {"Nro.F&olio:", TX_nro_folio}};
    for (const auto& c : cajas) {
        auto* l = etiqueta(QString::fromUtf8(c.texto), panel);
        l->setBuddy(c.control);
        numeros->addWidget(l);
        numeros->addWidget(c.control);
    }
    numeros->addStretch();
    capa->addLayout(numeros, 6, 0, 1, 6);
    capa->setColumnStretch(5, 1);
    return panel;
}

QWidget* F_ALUMNO_FLIA::construirOtrosDatos(QWidget* padre)
{
    QWidget* panel = nullptr;
    QGridLayout* capa = crearParte(panel, padre, QStringLiteral("OTROS DATOS"), "lblOtros");

    TX_cant_hnos = caja("TX_cant_hnos", 2, panel, filtrarNumeros);
    TX_hnos_en_estab = caja("TX_hnos_en_estab", 2, panel, filtrarNumeros);
    TX_distancia_escuela = caja("TX_distancia_escuela", 3, panel, filtrarDistancia);
    CB_lengua_hablada = crearCombo("CB_lengua_hablada", panel);
    // Editable because the language is free text: one that is not in the list can be typed, and
    // cargarAlumno adds the stored one as an item.
    CB_lengua_hablada->setEditable(true);
    CB_lengua_hablada->setMinimumContentsLength(20);
    TX_PersonasHogar = caja("TX_PersonasHogar", 2, panel, filtrarNumeros);
    TX_HabitacionesHogar = caja("TX_HabitacionesHogar", 2, panel, filtrarNumeros);
    CBLibros = lista("CBLibros", {"", "No Contesta", "0 a 9", "10 a 50", "51 a 100", "101 o más"}, panel);
    // These four lists get no items here, unlike CBLibros. cargarOtrosDatos selects in them at the
    // stored value plus one, so they have to be filled, with a blank at position 0, before a
    // student is loaded.
    CB_AL_TRABAJA = crearCombo("CB_AL_TRABAJA", panel);
    CB_AL_PrimarioCompleto = crearCombo("CB_AL_PrimarioCompleto", panel);
    CB_AL_SALA5 = crearCombo("CB_AL_SALA5", panel);
    CB_AL_APOYOESCOLAR = crearCombo("CB_AL_APOYOESCOLAR", panel);

    // The table copies the control pointers, so the controls must be created above it; one created
    // later would enter as null. The field called etiqueta does not hide the function of that name
    // in the loop below.
    const struct {
        const char* etiqueta;
        const char* texto;
        QWidget* control;
    } preguntas[] = {
        {"lbl_cant_hnos", "¿Cuántos hermanos tiene?", TX_cant_hnos},
        {"lbl_hnos_en_estab", "¿Cuántos en este establecimiento?", TX_hnos_en_estab},
        {"lbldistancia_escuela", "Distancia desde el domicilio a la escuela (en KM.)", TX_distancia_escuela},
        {"L_lengua_hablada", "Si no habla español, lengua hablada en el hogar", CB_lengua_hablada},
        {"lbl_PersonasHogar", "Cantidad de habitantes en el hogar", TX_PersonasHogar},
        {"lbl_HabitacionesHogar", "Cantidad de habitaciones en el hogar (exceptuando cocina y baño)",
         TX_HabitacionesHogar},
        {"lblLibros", "Cantidad de libros en el hogar (sin contar revistas, diarios y textos escolares)", CBLibros},
        {"lbl_AL_Trabaja", "¿Trabaja?", CB_AL_TRABAJA},
        {"lbl_AL_PrimarioCompleto", "¿Tiene el primario completo?", CB_AL_PrimarioCompleto},
        {"lbl_AL_Sala5", "¿Asistió a la Sala de 5 años en el nivel Jardin de Infantes?", CB_AL_SALA5},
        {"lbl_AL_ApoyoEscolar", "¿Recibe apoyo escolar?", CB_AL_APOYOESCOLAR},
    };
    // Row 0 holds the heading. The order of the table is the order on screen, and adding a
    // question takes its control, an entry here and a place in ordenarTabulacion.
    int fila = 1;
    for (const auto& pr : preguntas) {
        QLabel* l = etiqueta(QString::fromUtf8(pr.texto), panel, pr.etiqueta);
        l->setBuddy(pr.control);
        capa->addWidget(l, fila, 0);
        capa->addWidget(pr.control, fila, 1, Qt::AlignLeft);
        // The only label of the table kept in a member, because cargarSeccion shows it together
        // with its list. It is found by its text, so renaming it in the table alone would leave
        // the member null and cargarSeccion would use a null pointer.
        if (QString::fromLatin1(pr.etiqueta) == u"lbl_AL_Sala5")
            lbl_AL_Sala5 = l;
        ++fila;
    }
    capa->setColumnStretch(2, 1);
    return panel;
}

QWidget* F_ALUMNO_FLIA::construirEspecial(QWidget* padre)
{
    Frame_esp = new QGroupBox(QStringLiteral("ALUMNO ESPECIAL:"), padre);
    Frame_esp->setObjectName(QStringLiteral("Frame_esp"));
    auto* capa = new QGridLayout(Frame_esp);
    DBCDiscapacidad = crearCombo("DBCDiscapacidad", Frame_esp);
    DBCDiscapacidad->setMinimumContentsLength(30);
    DBCondicionDiscapacidad = crearCombo("DBCondicionDiscapacidad", Frame_esp);
    DBCondicionDiscapacidad->setMinimumContentsLength(30);
    TX_MEDICACION = new QTextEdit(Frame_esp);
    TX_MEDICACION->setObjectName(QStringLiteral("TX_MEDICACION"));
    // Pasted text loses its format, in keeping with the loading, which sets the stored value as
    // plain text.
    TX_MEDICACION->setAcceptRichText(false);
    // Tab moves on to the next field, as in the one-line boxes, instead of being written into the
    // text.
    TX_MEDICACION->setTabChangesFocus(true);
    // Room for three lines plus 10 pixels for frame and margins: with a line spacing of 15 the box
    // is 55 high.
    TX_MEDICACION->setFixedHeight(TX_MEDICACION->fontMetrics().lineSpacing() * 3 + 10);
    TX_ESC_INTEGRA = crearTexto("TX_ESC_INTEGRA", 100, Frame_esp);
    // Locked for the same reason as the school of origin: the key is in claveIntegradora_ and the
    // text is only its name and district.
    bloquearCaja(TX_ESC_INTEGRA);
    ajustarAncho(TX_ESC_INTEGRA, 34);
    BTN_buscar_establ_esp = crearBoton("BTN_buscar_establ_esp", QStringLiteral("Busca&r"), Frame_esp);
    TX_LUGAR_INTEGRACION = caja("TX_LUGAR_INTEGRACION", 50, Frame_esp);
    // Unlike the helper of the personal data, the row comes as an argument, so the numbers in the
    // calls have to stay distinct. The extra control gets a column of its own, 2, and the stretch
    // goes in column 3.
    const auto fila = [&](int f, const QString& texto, QWidget* control, QWidget* extra = nullptr) {
        auto* l = etiqueta(texto, Frame_esp);
        l->setBuddy(control);
        capa->addWidget(l, f, 0);
        capa->addWidget(control, f, 1);
        if (extra)
            capa->addWidget(extra, f, 2);
    };
    fila(0, QStringLiteral("* Discapacidad:"), DBCDiscapacidad);
    fila(1, QStringLiteral("Condición:"), DBCondicionDiscapacidad);
    fila(2, QStringLiteral("Medicación / Observaciones:"), TX_MEDICACION);
    fila(3, QStringLiteral("Escuela integradora:"), TX_ESC_INTEGRA, BTN_buscar_establ_esp);
    fila(4, QStringLiteral("Otro lugar de integración:"), TX_LUGAR_INTEGRACION);
    capa->setColumnStretch(3, 1);
    return Frame_esp;
}

QWidget* F_ALUMNO_FLIA::construirDocumentacion()
{
    Frame_Documentacion = new QGroupBox(QStringLiteral("DOCUMENTACION PRESENTADA POR EL ALUMNO"), this);
    Frame_Documentacion->setObjectName(QStringLiteral("Frame_Documentacion"));
    auto* capa = new QGridLayout(Frame_Documentacion);
    // Shows which student the documents belong to, since the box is in a different sector from the
    // student's data; it is locked against typing.
    TX_ALUMNO_DOCUMENTACION = crearTexto("TX_ALUMNO_DOCUMENTACION", 0, Frame_Documentacion);
    bloquearCaja(TX_ALUMNO_DOCUMENTACION);
    capa->addWidget(etiqueta(QStringLiteral("ALUMNO:"), Frame_Documentacion), 0, 0);
    capa->addWidget(TX_ALUMNO_DOCUMENTACION, 0, 1);
    const struct {
        const char* nombre;
        const char* texto;
        // A pointer to the member, not its value: the check boxes do not exist yet when the table
        // is built, and the loop below creates each one and stores it in its member through this
        // address.
        QCheckBox** control;
    } marcas[] = {
        {"CHK_const_estud", "Constancia de Estudio", &CHK_const_estud},
        {"CHK_fotoc_const_estud", "Fotocopia de Constancia de Estudio", &CHK_fotoc_const_estud},
        {"CHK_fotoc_dni", "Fotocopia del DNI", &CHK_fotoc_dni},
        {"CHK_actu_dni", "Actualización del DNI", &CHK_actu_dni},
        {"CHK_fotoc_part_nac", "Fotocopia de Partida de Nacimiento", &CHK_fotoc_part_nac},
        {"CHK_const_docum", "Constancia de Documentos", &CHK_const_docum},
        {"CHK_const_domic", "Constancia de Domicilio", &CHK_const_domic},
    };
    int fila = 1;
    for (const auto& m : marcas) {
        *m.control = new QCheckBox(QString::fromUtf8(m.texto), Frame_Documentacion);
        (*m.control)->setObjectName(QString::fromLatin1(m.nombre));
        // The seven boxes take rows 1 to 7 and leave fila at 8, where the save button goes; the
        // stretch in row 9 pushes everything up. One more entry in the table shifts both by
        // itself.
        capa->addWidget(*m.control, fila++, 1);
    }
    BTN_GUARDAR_DOCUMENTACION =
        crearBoton("BTN_GUARDAR_DOCUMENTACION", QStringLiteral("&Guardar "), Frame_Documentacion);
    capa->addWidget(BTN_GUARDAR_DOCUMENTACION, fila, 1, Qt::AlignLeft);
    capa->setRowStretch(fila + 1, 1);
    capa->setColumnStretch(1, 1);
    return Frame_Documentacion;
}

QWidget* F_ALUMNO_FLIA::construirBotones()
{
    auto* panel = new QWidget(this);
    auto* capa = new QHBoxLayout(panel);
    capa->setContentsMargins(0, 0, 0, 0);
    // The four save buttons carry the same caption and shortcut because each belongs to a
    // different way of opening the file. They are meant to be offered one at a time; guardarFicha
    // goes by the one shown and enabled.
    btnGuardarAgregarAlumnoInscripcion = crearBoton("btnGuardarAgregarAlumnoInscripcion", "&Guardar", panel);
    btnGuardarAgregarInscripcion = crearBoton("btnGuardarAgregarInscripcion", "&Guardar", panel);
    btnGuardarAgregarInscripcionTransitoria = crearBoton("btnGuardarAgregarInscripcionTransitoria", "&Guardar", panel);
    btnGuardarModificarAlumnoInscripcion = crearBoton("btnGuardarModificarAlumnoInscripcion", "&Guardar", panel);
    BTN_nuevos_alumno = crearBoton("BTN_nuevos_alumno", QStringLiteral("Nue&vo"), panel);
    BTN_nuevos_alumno->setToolTip(QStringLiteral("Prepara para la carga de un nuevo alumno"));
    BTN_SAE = crearBoton("BTN_SAE", QStringLiteral("&SAE"), panel);
    BTN_CONDICION = crearBoton("BTN_CONDICION", QStringLiteral("&Condición"), panel);
    BTN_IMPR_CONST_ALUM_REGUL = crearBoton("BTN_IMPR_CONST_ALUM_REGUL", QStringLiteral("&Imprimir"), panel);
    BTN_IMPR_CONST_ALUM_REGUL->setToolTip(QStringLiteral("Imprime la ficha de inscripción"));
    BTN_CERRAR = crearBoton("BTN_CERRAR", QStringLiteral("C&errar"), panel);
    BTN_AYUDA = crearBotonAyuda(kAyuda, panel);
    // botonesAccion() reads the members, so the eight buttons must already be created. Its order
    // is the order in the row, and also that of the visibility kept in botonesVisibles_.
    for (QPushButton* b : botonesAccion())
        capa->addWidget(b);
    capa->addStretch();
    capa->addWidget(BTN_CERRAR);
    capa->addWidget(BTN_AYUDA);
    return panel;
}

void F_ALUMNO_FLIA::conectar()
{
    // Connects a button to a handler without arguments, run inside ejecutarAccion. The outer
    // lambda copies the method pointer because it outlives this call; the inner one may capture by
    // reference because it is used while the outer one is still running.
    const auto alPulsar = [this](QPushButton* boton, void (F_ALUMNO_FLIA::*manejador)()) {
        connect(boton, &QPushButton::clicked, this, [this, manejador] { ejecutarAccion([&] { (this->*manejador)(); }); });
    };
    alPulsar(btnGuardarAgregarAlumnoInscripcion, &F_ALUMNO_FLIA::btnGuardarAgregarAlumnoInscripcion_Click);
    alPulsar(btnGuardarAgregarInscripcion, &F_ALUMNO_FLIA::btnGuardarAgregarInscripcion_Click);
    alPulsar(btnGuardarAgregarInscripcionTransitoria, &F_ALUMNO_FLIA::btnGuardarAgregarInscripcionTransitoria_Click);
    alPulsar(btnGuardarModificarAlumnoInscripcion, &F_ALUMNO_FLIA::btnGuardarModificarAlumnoInscripcion_Click);
    alPulsar(BTN_GUARDAR_DOCUMENTACION, &F_ALUMNO_FLIA::BTN_GUARDAR_DOCUMENTACION_Click);
    // The two searches share a method that takes an argument, so they cannot go through alPulsar:
    // false is the school of origin, true the integrating one.
    connect(BTN_buscar_establ, &QPushButton::clicked, this,
            [this] { ejecutarAccion([this] { buscarEscuela(false); }); });
    connect(BTN_buscar_establ_esp, &QPushButton::clicked, this,
            [this] { ejecutarAccion([this] { buscarEscuela(true); }); });
    alPulsar(BTN_SAE, &F_ALUMNO_FLIA::BTN_SAE_Click);
    alPulsar(BTN_CONDICION, &F_ALUMNO_FLIA::BTN_CONDICION_Click);
    alPulsar(BTN_IMPR_CONST_ALUM_REGUL, &F_ALUMNO_FLIA::BTN_IMPR_CONST_ALUM_REGUL_Click);
    connect(BTN_nuevos_alumno, &QPushButton::clicked, this, [this] { ejecutarAccion([this] { BTN_nuevos_alumno_Click(); }); });
    // reject is virtual, so although the base class is named here the button reaches this class's
    // version, with its question about unsaved data, just as Esc does.
    connect(BTN_CERRAR, &QPushButton::clicked, this, &QDialog::reject);
    for (int i = 0; i < 4; ++i) {
        // The index is copied into the outer lambda, because the loop variable is gone by the time
        // of the click. clicked comes from the user, also on the sector already chosen, and not
        // from setChecked.
        connect(OPT_SECTOR[i], &QRadioButton::clicked, this, [this, i] { ejecutarAccion([&] { OPT_SECTOR_Click(i); }); });
    }
    // This signal also fires when code changes the index, for instance while the list is filled.
    // Code that must not trigger the handler has to block the signals, as cargarAlumno does.
    connect(CB_TIPODOC, &QComboBox::currentIndexChanged, this, [this] { ejecutarAccion([this] { CB_TIPODOC_Click(); }); });
    // activated fires only when the user chooses, so code that selects a disability has to call
    // the handler itself, as cargarAlumnoEspecial does.
    connect(DBCDiscapacidad, &QComboBox::activated, this,
            [this] { ejecutarAccion([this] { DBCDiscapacidad_Click(); }); });
    // editingFinished fires on Enter as well as on leaving the box, so the check can run more than
    // once for the same number and has to bear it. The two boxes below work the same way.
    connect(MSKED_NRO_DOC, &QLineEdit::editingFinished, this,
            [this] { ejecutarAccion([this] { MSKED_NRO_DOC_LostFocus(); }); });
    connect(TX_distancia_escuela, &QLineEdit::editingFinished, this,
            [this] { ejecutarAccion([this] { TX_distancia_escuela_LostFocus(); }); });
    connect(TX_hnos_en_estab, &QLineEdit::editingFinished, this,
            [this] { ejecutarAccion([this] { TX_hnos_en_estab_LostFocus(); }); });
    // Despite the handler's name, it runs when a nationality is chosen in the list, not when the
    // focus leaves it.
    connect(CB_NACIONALIDAD, &QComboBox::activated, this,
            [this] { ejecutarAccion([this] { CB_NACIONALIDAD_LostFocus(); }); });
}

void F_ALUMNO_FLIA::ordenarTabulacion()
{
    // The whole chain is given in one list, which follows the screen and not the order of
    // creation. The pointers are read here, so the building methods must all have run before. The
    // locked boxes that only display a school or the student are left out, so Tab passes over them
    // to the search buttons. A new field needs its place here, or the keyboard would reach it out
    // of turn.
    ordenarTab({OPT_SECTOR[0], OPT_SECTOR[1], OPT_SECTOR[2], OPT_SECTOR[3], CB_TIPODOC, MSKED_NRO_DOC,
                TX_APELL_ALUMNO, TX_NOMBRE_ALUMNO, cb_sexo, MSKED_FECHA_NACIMIENTO, CB_NACIONALIDAD,
                TX_OTRA_NACIONALIDAD, cb_LugarNac, TX_localidad_nacim, cb_EstadoDoc, MSKED_F_INSC, TX_CALLE_ALUMNO,
                TX_NRO_CALLE, TX_PISO, TX_TORRE, TX_DPTO, TX_domic_cod_pos1, TX_TELEF_ALUM, TX_LOCALIDAD,
                DBCCondicion, BTN_buscar_establ, CB_procedencia, TX_otra_procedencia, CB_procedenciaAmbito,
                CB_ANIO_PROCEDE, OPC_REPIT_PROCED_SI, OPC_REPIT_PROCED_NO, TX_nro_legajo, TX_nro_libro_matriz,
                TX_nro_folio, TX_cant_hnos, TX_hnos_en_estab, TX_distancia_escuela, CB_lengua_hablada,
                TX_PersonasHogar, TX_HabitacionesHogar, CBLibros, CB_AL_TRABAJA, CB_AL_PrimarioCompleto,
                CB_AL_SALA5, CB_AL_APOYOESCOLAR, DBCDiscapacidad, DBCondicionDiscapacidad, TX_MEDICACION,
                BTN_buscar_establ_esp, TX_LUGAR_INTEGRACION, CHK_const_estud, CHK_fotoc_const_estud, CHK_fotoc_dni,
                CHK_actu_dni, CHK_fotoc_part_nac, CHK_const_docum, CHK_const_domic, BTN_GUARDAR_DOCUMENTACION,
                btnGuardarAgregarAlumnoInscripcion, btnGuardarAgregarInscripcion,
                btnGuardarAgregarInscripcionTransitoria, btnGuardarModificarAlumnoInscripcion, BTN_nuevos_alumno,
                BTN_SAE, BTN_CONDICION, BTN_IMPR_CONST_ALUM_REGUL, BTN_CERRAR, BTN_AYUDA});
}
