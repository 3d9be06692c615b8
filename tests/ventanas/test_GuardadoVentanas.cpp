#include "data/AnioHistorico.h"
#include "data/Contexto.h"
#include "data/Mdb.h"
#include "data/mod_Variables.h"
#include "establishment/AjustesSecciones.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/shell/DesktopOpener.h"
#include "profile/F_DATOS_DIRECTOR.h"
#include "profile/F_ESTABLECIMIENTO_MODIFICAR.h"
#include "profile/F_ESTADO_BIBLIOTECA.h"
#include "profile/F_MEDIO_AMBIENTE.h"
#include "profile/F_OTROS_DATOS_ESTABLECIMIENTO.h"
#include "profile/F_PROGRAMAS.h"
#include "abridores/AbridoresSecciones.h"
#include "session/F_AGREGAR_USUARIO.h"
#include "session/RegistroVentanas.h"
#include "abridores/AbridoresAlumnos.h"
#include "students/F_CAMBIAR_DOCUMENTO.h"
#include "support/EscuelasRamas.h"
#include "support/ImpresionQt.h"
#include "support/ProgramaTemporal.h"
#include "support/RecorridoGuardado.h"
#include "support/Teclear.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

// Every window that saves, driven as a person drives it, on one school of each branch: every
// control filled by keys and saved, read back from the tables and on reopening; saved again
// unchanged, "Nueva", another row of its grid chosen by mouse and by keys and saved; a value
// changed and the window closed. The tables are compared before and after each step, so a save
// that overwrites, invents or drops a row is seen wherever it lands.

namespace {

struct Escuela {
    const Rama* rama;
    int n;
    QString clave;
};

// A window that writes, how the program opens it and how it is opened again on what was saved.
struct VentanaQueGuarda {
    const char* ventana;
    // Opens it as the program does; false where the branch has no such window.
    std::function<bool(const Escuela&)> abrir;
    // Opens it again on what the first save wrote; empty: as `abrir`.
    std::function<bool(const Escuela&)> reabrir = {};
    // Texts for boxes the window checks, by objectName.
    QMap<QString, QString> fijos = {};
    // Lists whose choice makes another window (a type that opens a group) and are left as offered.
    QStringList noElegir = {};
    // Where the letters typed start, so that two entries on one form type different texts.
    int variante = 0;
    // Controls the reopened window shows in another of its own when it hides or empties them
    // (the year list of adding and that of modifying, at one place; a new document, then the
    // current one).
    QMap<QString, QString> alReabrirEn = {};
    // Controls whose value a save gives to the grid's rows: reopened, the grid shows it and the
    // control is offered afresh.
    QStringList aplicadas = {};
    // What a person does besides filling the controls, after filling them and before saving: a
    // button that opens the entry, a line added to a timetable, a choice in a picker. It adds
    // the values it typed and changes those the window keeps elsewhere.
    std::function<void(QDialog&, ServicioRecorrido&, QList<Valor>&)> completar = {};
    // Boxes of an entry that a save offers afresh (an add-only dialog): their text is looked for
    // in the rows written, not in the reopened window.
    QStringList noReabiertos = {};
    // What a person chooses first for the window to offer its save (the kind of a withdrawal,
    // the frame of a change, a row of a list); answers what the window shows of it once saved.
    std::function<QList<Valor>(QDialog&)> elegir = {};
    // What a person chooses in the reopened window to see what it saved (a tutor of the list).
    std::function<void(QDialog&)> alReabrir = {};
    // The captions of its save where it is no "Guardar", "Grabar" or "Aceptar".
    QStringList guardar = {};
    // Reopened, it shows nothing of what it saved (a withdrawal closes the inscription it opens on).
    bool reabiertaEnBlanco = false;
};

template <class Ventana>
std::function<bool(const Escuela&)> abrirPerfil()
{
    return [](const Escuela&) {
        Ventana(QApplication::activeWindow()).abrir();
        return true;
    };
}

// The document number of the student `a` of the school.
QString documento(const Escuela& e, int a)
{
    return QString("4%1%2").arg(e.n, 3, 10, QChar('0')).arg(a, 4, 10, QChar('0'));
}

// A course of a school year starts before it ends; a class, before it ends.
const QMap<QString, QString> kFechasSeccion = {{"MskedFechaInicio", "05032025"},
                                               {"MskedFechaFin", "30112025"},
                                               {"MSKEDInicio", "0800"},
                                               {"MSKEDFin", "0930"}};

// Opens the window through the program's opener named by the entry, with the arguments for the
// school.
std::function<bool(const Escuela&)> porEntrada(const char* entrada, QVariantList (*argumentos)(const Escuela&))
{
    using Abrir = std::function<void(const QVariantList&)>;
    static const QMap<QString, Abrir> abridores = {
        {"F_FICHA_SALUD.abrir",
         [](const QVariantList& a) {
             abridoresAlumnos().F_FICHA_SALUD.abrir(a[0].toString(), a[1].toString(), a[2].toString(), a[3].toInt());
         }},
        {"F_TUTORES_ALUM.abrir",
         [](const QVariantList& a) {
             abridoresAlumnos().F_TUTORES_ALUM.abrir(a[0].toString(), a[1].toString(), a[2].toString());
         }},
        {"F_ALUMNO_SAE.abrir", [](const QVariantList& a) { abridoresAlumnos().F_ALUMNO_SAE.abrir(a[0].toInt()); }},
        {"F_SAE_Alumnos.abrir",
         [](const QVariantList& a) { abridoresAlumnos().F_SAE_Alumnos.abrir(a[0].toInt(), a[1].toInt()); }},
        {"F_ESTADOS_INSCR.abrir",
         [](const QVariantList& a) {
             abridoresAlumnos().F_ESTADOS_INSCR.abrir(a[0].toInt(), a[1].toInt(), short(a[2].toInt()), a[3].toString());
         }},
        {"F_CALIFIC_EGB.abrir",
         [](const QVariantList& a) { abridoresAlumnos().F_CALIFIC_EGB.abrir(a[0].toInt(), a[1].toInt()); }},
        {"F_Motivo_Baja.abrir",
         [](const QVariantList& a) { abridoresAlumnos().F_Motivo_Baja.abrir(a[0].toInt(), a[1].toString()); }},
    };
    return [entrada, argumentos](const Escuela& e) {
        const Abrir abrir = abridores.value(entrada);
        if (!abrir)
            throw std::logic_error(std::string("sin abridor: ") + entrada);
        abrir(argumentos(e));
        return true;
    };
}

// Presses the window's button or option `nombre` from the keyboard, as the choice that offers
// its save.
std::function<QList<Valor>(QDialog&)> pulsarPrimero(const char* nombre)
{
    return [nombre](QDialog& ventana) {
        if (auto* boton = ventana.findChild<QAbstractButton*>(QString::fromLatin1(nombre))) {
            boton->setFocus(Qt::TabFocusReason);
            QTest::keyClick(boton, Qt::Key_Space);
            QCoreApplication::processEvents();
        }
        return QList<Valor>();
    };
}

// The section most recently added.
qint32 ultimaSeccion()
{
    return baseDatos().scalar("SELECT MAX(ID_SECCION) FROM SECCIONES").toInt();
}

// Rows of the school that none of the walked windows writes, beside what they show, as an import
// or an earlier version leaves them: the vice-director's and the secretary's posts, a section of
// the year with a student of its own (his tutor, health sheet, grades, absences, state and
// papers), that section's timetable and teacher, a section of an earlier year and another
// programme of the school. Answers them by table, as the pictures hold them.
QMap<QString, QStringList> agregarFilasAjenas(const Escuela& e)
{
    const FotoBase antes = fotografiarBase();
    db::Database& b = baseDatos();
    const int n = e.n;
    const QString vice = QString("5%1").arg(n * 10 + 1, 7, 10, QChar('0'));
    const QString secretario = QString("5%1").arg(n * 10 + 2, 7, 10, QChar('0'));
    const QString alumno = documento(e, 5);
    const QString tutor = QString("29%1").arg(n, 6, 10, QChar('0'));
    const int seccion = n * 10 + 5;
    const int inscripcion = n * 10 + 5;
    b.execute("INSERT INTO PERSONAL (TIPO_DOC, NRO_DOC, APELLIDO, NOMBRE, SEXO) VALUES ('DNI', ?, 'VICE', "
              "'AJENA', 'F'), ('DNI', ?, 'SECRETARIO', 'AJENO', 'M')",
              {vice, secretario});
    b.execute("INSERT INTO ESTABLECIMIENTO_PERSONAL (TIPO_DOC, NRO_DOC, CLAVE, CARGO, COD_SIT_REV, RVANTORA, FECHA, "
              "COMENTARIO) VALUES ('DNI', ?, ?, 'VD', 1, 0, '2019-03-01', 'IMPORTADO'), ('DNI', ?, ?, 'SE', 1, 0, "
              "'2020-03-01', 'IMPORTADO')",
              {vice, e.clave, secretario, e.clave});
    b.execute("INSERT INTO SECCIONES (ID_SECCION, ANIO_LECTIVO, CLAVE, CT_TIPO_ED, CT_NIVEL, CT_ANO_ES, CT_TURNO, "
              "CT_SECCION, CT_TIPO_SE, COD_LUGAR, ID_MULTIPLE, FECHA_INICIO) VALUES (?, 2025, ?, 1, 6, 1, 'T', 'D', "
              "'I', 1, 0, '2025-03-01'), (?, 2023, ?, 1, 6, 1, 'M', 'A', 'I', 1, 0, '2023-03-01')",
              {seccion, e.clave, n * 10 + 6, e.clave});
    b.execute("INSERT INTO SECCION_HORARIO (ID_SECCION, CLAVE, ANIO_LECTIVO, IDDIA, CICLOLECT_ACCIONVER, "
              "NOMSECCEXTENS, CANTTOTAL, CANTVARONES, CANTMUJERES, HORAINICIO, HORAFIN) VALUES (?, ?, 2025, 4, 1, "
              "'PLAZA AJENA', 20, 10, 10, '1899-12-30 14:00:00', '1899-12-30 15:30:00')",
              {seccion, e.clave});
    b.execute("INSERT INTO DOCENTE_A_CARGO (TIPO_DOC, NRO_DOC, ID_SECCION, CLAVE, ANIO_LECTIVO, IDDIA, COD_SIT_REV) "
              "VALUES ('DNI', ?, ?, ?, 2025, 4, 1)",
              {vice, seccion, e.clave});
    b.execute("INSERT INTO ALUMNO (TIPO_DOC, NRO_DOC, APELLIDOS, NOMBRES, SEXO, FECHA_NAC) VALUES ('DNI', ?, "
              "'AJENO', 'LUIS', 'M', '2014-05-01')",
              {alumno});
    b.execute("INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, ID_SECCION, "
              "FECHA_DESDE) VALUES (?, 'DNI', ?, 2025, ?, ?, '2025-03-03')",
              {inscripcion, alumno, e.clave, seccion});
    b.execute("INSERT INTO TUTOR (TIPO_DOC, NRO_DOC, APELLIDO, NOMBRE, DOMI_CALLE) VALUES ('DNI', ?, 'AJENO', "
              "'JORGE', 'CALLE AJENA')",
              {tutor});
    b.execute("INSERT INTO TUTOR_ALUMNO (TIPO_DOC_ALU, NRO_DOC_ALU, TIPO_DOC_TUT, NRO_DOC_TUT, ID_PARENTESCO) "
              "VALUES ('DNI', ?, 'DNI', ?, 1)",
              {alumno, tutor});
    b.execute("INSERT INTO SALUD_ALUM (TIPO_DOC, NRO_DOC, TIENEOS, OBRA_SOCIAL) VALUES ('DNI', ?, 1, 'OBRA AJENA')",
              {alumno});
    b.execute("INSERT INTO FICHA_SALUD_ALUM (TIPO_DOC, NRO_DOC, DATO, VALOR, COMENTARIO, FECHA) VALUES ('DNI', ?, "
              "1, '1', 'AJENO', '2025-03-03')",
              {alumno});
    b.execute("INSERT INTO DOCUMENTACION_ALUM (TIPO_DOC, NRO_DOC, CLAVE, DISTANCIA, LEGAJO) VALUES ('DNI', ?, ?, 3, "
              "77)",
              {alumno, e.clave});
    b.execute("INSERT INTO CALIFICACIONES (ID_INSCRIPCION, ID_AREA, ID_MOMENTO, NOTA) VALUES (?, 1, 1, '7')",
              {inscripcion});
    b.execute("INSERT INTO INASISTENCIAS (ID_INSCRIPCION, ID_MOMENTO, INASISTENCIAS) VALUES (?, 1, 3)",
              {inscripcion});
    b.execute("INSERT INTO ESTADO_INSCRIPCION (ID_INSCRIPCION, ID_ESTADO, FECHA_ESTADO_DESDE, COMENT_ESTADO) "
              "VALUES (?, 55, '2025-03-03', 'AJENO')",
              {inscripcion});
    b.execute("INSERT INTO PROGRAMAS (ID_PROGRAMA, CLAVE, ID_DATO, MATRICULA, COMUNIDAD) SELECT "
              "COALESCE(MAX(ID_PROGRAMA), 0) + 1, ?, 25, 5, 0 FROM PROGRAMAS",
              {e.clave});
    QMap<QString, QStringList> ajenas;
    const auto agregadas = compararFotos(antes, fotografiarBase());
    for (auto it = agregadas.cbegin(); it != agregadas.cend(); ++it)
        ajenas.insert(it.key(), it->agregadas);
    return ajenas;
}

// Presses a button as a person does: the focus on it and the space bar.
void pulsarConTeclas(QDialog& ventana, const char* boton)
{
    auto* b = ventana.findChild<QAbstractButton*>(QString::fromLatin1(boton));
    if (!b || !b->isVisibleTo(&ventana) || !b->isEnabled())
        return;  // the save then says what is missing
    b->setFocus(Qt::TabFocusReason);
    QTest::keyClick(b, Qt::Key_Space);
    QCoreApplication::processEvents();
}

// A physical-education group's timetable and teachers: the day and the hours typed go into its
// list with ">>", the titular and the substitute are typed in "Docentes"; reopened, the list
// shows the line.
void agregarHorario(QDialog& ventana, ServicioRecorrido& servicio, QList<Valor>& valores)
{
    auto* lista = ventana.findChild<QListWidget*>(QStringLiteral("list_dia"));
    if (!lista)
        return;
    servicio.conducirAnidada([&servicio](QDialog& docentes) {
        // One document for the titular and the substitute is refused before anything is written;
        // the substitute's own document then goes.
        llenarVentana(docentes, {{"MSKED_NRO_DOC", "20123456"}, {"MSKED_NRO_DOC_SUPL", "20123456"}},
                      {"CB_TIPODOC", "CB_TIPODOC_SUPL"});
        const FotoBase antes = fotografiarBase();
        servicio.paso();
        pulsarConTeclas(docentes, "BTN_GrabarSeccion");
        if (!docentes.isVisible() || servicio.cajas().isEmpty())
            servicio.hallazgos << "un mismo documento para el titular y el suplente no se rechaza";
        else if (const auto cambios = compararFotos(antes, fotografiarBase()); !cambios.isEmpty())
            servicio.hallazgos << "un mismo documento para dos docentes escribe: " + describir(cambios).join(" ; ");
        if (!docentes.isVisible())
            return;
        teclear(docentes, "MSKED_NRO_DOC_SUPL", "21123456");
        servicio.paso();
        pulsarConTeclas(docentes, "BTN_GrabarSeccion");
    });
    pulsarConTeclas(ventana, "btn_docentes");
    pulsarConTeclas(ventana, "btnAgregar");
    if (lista->count() == 0)
        return;
    valores.removeIf([](const Valor& v) {
        return v.control == "cb_dia" || v.control == "MSKEDInicio" || v.control == "MSKEDFin";
    });
    valores.append({"list_dia", lista->item(lista->count() - 1)->text().trimmed()});
}

// The IT questionnaire answered whole: "SÍ" to every yes/no question, so that every question
// that hangs on another is reached, and an option other than the first where there are more.
QMap<QString, QString> respuestasEquipamiento()
{
    QMap<QString, QString> elegidas;
    for (const char* pregunta :
         {"optTelevisor", "optVideo", "optMultimedia", "optScanner", "optWebcam", "optLectora", "optComputadora",
          "optRed", "optInternet", "optUso", "optActividades", "optDocentes", "optPersonal", "optTexto",
          "optCalculo", "optPresentaciones", "optWeb", "optDisenio", "optOtros", "optEducativo", "optEnciclopedia",
          "optLaboratorio", "optImpresoras"})
        elegidas.insert(QString::fromLatin1(pregunta) + "_0", "1");
    elegidas.insert("optServicio_1", "1");
    elegidas.insert("optConexion_2", "1");
    elegidas.insert("optCausas_1", "1");
    return elegidas;
}

// "Agregar" opens the entry of a plan or programme, which is then filled.
void agregarPrograma(QDialog& ventana, ServicioRecorrido&, QList<Valor>& valores)
{
    pulsarConTeclas(ventana, "BtnAgregar");
    // Recipients among the students, no more than the school has.
    valores += llenarVentana(ventana, {{"TbMatricula", "2"}}, {});
}

// The user's school is chosen in the establishment search by its key.
void elegirEscuelaDelUsuario(QDialog& ventana, ServicioRecorrido& servicio, QList<Valor>& valores)
{
    const QString clave = establecimientoActual().Clave();
    servicio.conducirAnidada([clave](QDialog& buscar) {
        teclear(buscar, "txtClave", clave);
        pulsarConTeclas(buscar, "BTN_BUSCAR");
        pulsarConTeclas(buscar, "BTN_SELECCIONAR");
    });
    pulsarConTeclas(ventana, "BTN_Buscar");
    // Kept as a hash: the login checks it, no row shows it.
    valores.removeIf([](const Valor& v) { return v.control == "TX_PASSWORD" || v.control == "TX_CONFIRMACION"; });
}

const QList<VentanaQueGuarda>& ventanasQueGuardan()
{
    static const QList<VentanaQueGuarda> ventanas = {
        {"F_ESTABLECIMIENTO_MODIFICAR",
         [](const Escuela&) {
             F_ESTABLECIMIENTO_MODIFICAR(QApplication::activeWindow()).abrirModificar();
             return true;
         },
         {},
         {{"TX_EMAIL", "ESCUELA@ESCUELAS.EDU.AR"}}},
        {"F_OTROS_DATOS_ESTABLECIMIENTO", abrirPerfil<F_OTROS_DATOS_ESTABLECIMIENTO>(), {}, respuestasEquipamiento()},
        // The director with a valid LE, a man's document; ticked, he is the responsible too.
        {"F_DATOS_DIRECTOR", abrirPerfil<F_DATOS_DIRECTOR>(), {}, {{"MSKED_NRO_DOC", "4123456"}, {"cb_sexo", "M"}}},
        {"F_ESTADO_BIBLIOTECA", abrirPerfil<F_ESTADO_BIBLIOTECA>()},
        // Reopened, the list shows the programme and the entry is offered afresh.
        {.ventana = "F_PROGRAMAS",
         .abrir = abrirPerfil<F_PROGRAMAS>(),
         .aplicadas = {"CbDenominacion", "CbDependencia"},
         .completar = agregarPrograma,
         .noReabiertos = {"TbMatricula", "TbComunidad", "TbDenominacion"}},
        // "SÍ" and "No" are one answer: "No" is left clear so that "SÍ" is saved with its description.
        {"F_MEDIO_AMBIENTE", abrirPerfil<F_MEDIO_AMBIENTE>(), {}, {{"chkProyecto_1", "0"}, {"chkSalud_1", "0"}}},
        // The branch's section form, adding and then modifying what it added.
        {.ventana = "alta de sección",
         .abrir =
             [](const Escuela&) {
                 formularioSeccion(establecimientoActual().clase()).alta();
                 return true;
             },
         .reabrir =
             [](const Escuela&) {
                 formularioSeccion(establecimientoActual().clase()).abrirModificar(ultimaSeccion());
                 return true;
             },
         .fijos = kFechasSeccion,
         .alReabrirEn = {{"DBCAnio", "dbcAnioM"}},
         .aplicadas = {"list_dia"},
         .completar = agregarHorario},
        {.ventana = "modificación de sección",
         .abrir =
             [](const Escuela& e) {
                 formularioSeccion(establecimientoActual().clase()).abrirModificar(e.n * 10 + 2);
                 return true;
             },
         .fijos = kFechasSeccion,
         .variante = 7,
         .aplicadas = {"list_dia"},
         .completar = agregarHorario},
        // The student file and the windows it opens, on the first student of the school.
        {"F_ALUMNO_FLIA",
         [](const Escuela& e) {
             establecimientoActual().modificarAlumno(e.n * 10 + 1, e.n * 10 + 1);
             return true;
         },
         {},
         {{"MSKED_FECHA_NACIMIENTO", "10022015"}, {"MSKED_F_INSC", "05032025"}},
         // A DNI below 92.000.000 is an Argentine's.
         {"CB_NACIONALIDAD"}},
        {"F_FICHA_SALUD",
         porEntrada("F_FICHA_SALUD.abrir",
                    [](const Escuela& e) -> QVariantList {
                        return {"DNI", documento(e, 1), "PÉREZ, ANA", e.n * 10 + 1};
                    })},
        // The mother's DNI, an Argentine's; reopened, she is chosen in the student's list.
        {.ventana = "F_TUTORES_ALUM",
         .abrir = porEntrada("F_TUTORES_ALUM.abrir",
                             [](const Escuela& e) -> QVariantList {
                                 return {"DNI", documento(e, 1), "PÉREZ, ANA"};
                             }),
         .fijos = {{"MSKED_NRO_DOC_TUTOR", "30111222"}},
         .noElegir = {"CB_TIPO_DOC_TUTOR", "CB_NACIONALIDAD"},
         .alReabrir =
             [](QDialog& ventana) {
                 auto* tutores = ventana.findChild<QAbstractItemView*>("DBLTutores");
                 tutores->setFocus(Qt::TabFocusReason);
                 QTest::keyClick(tutores, Qt::Key_Down);
             }},
        // The second service of the list given to the student, who then shows it.
        {.ventana = "F_ALUMNO_SAE",
         .abrir = porEntrada("F_ALUMNO_SAE.abrir",
                             [](const Escuela& e) -> QVariantList {
                                 return {e.n * 10 + 1};
                             }),
         .elegir =
             [](QDialog& ventana) -> QList<Valor> {
                 auto* servicios = ventana.findChild<QAbstractItemView*>("DBGSae");
                 servicios->setFocus(Qt::TabFocusReason);
                 QTest::keyClick(servicios, Qt::Key_Down);
                 const QModelIndex elegido = servicios->currentIndex();
                 return {{"DBLAlumnoSAE", elegido.siblingAtColumn(1).data().toString().trimmed()}};
             },
         .guardar = {">>"}},
        {.ventana = "F_SAE_Alumnos",
         .abrir = porEntrada("F_SAE_Alumnos.abrir",
                             [](const Escuela& e) -> QVariantList {
                                 return {e.n * 10 + 1, e.n * 10 + 1};
                             }),
         .aplicadas = {"dbcSae"}},
        // "Cambiar" shows the frame of the new condition, which the history shows once saved.
        // Aesthetic and artistic schools offer no yearly condition for the sections here.
        {.ventana = "F_ESTADOS_INSCR",
         .abrir =
             [](const Escuela& e) {
                 const ConsultaSql estados = establecimientoActual().estadosAnuales(6, 1);
                 if (baseDatos().scalar("SELECT COUNT(*) FROM (" + estados.sql + ")", estados.params).toInt() == 0)
                     return false;
                 abridoresAlumnos().F_ESTADOS_INSCR.abrir(e.n * 10 + 1, 6, 1, "PÉREZ, ANA");
                 return true;
             },
         .aplicadas = {"DBCEstadosAnuales", "MSKED_FECHA_DESDE", "TX_COMENTARIO"},
         .elegir = pulsarPrimero("BTN_AGREGAR_ESTADO")},
        // Absences of a report, from none to some hundreds.
        {"F_CALIFIC_EGB",
         porEntrada("F_CALIFIC_EGB.abrir",
                    [](const Escuela& e) -> QVariantList {
                        return {e.n * 10 + 1, e.n * 10 + 1};
                    }),
         {},
         {{"tx_1Inas", "12"}, {"tx_2Inas", "150"}, {"tx_3Inas", "0"}}},
        // A document is the student's anywhere: one school changes it.
        {"F_CAMBIAR_DOCUMENTO",
         [](const Escuela& e) {
             if (e.n != 2)
                 return false;
             F_CAMBIAR_DOCUMENTO(QApplication::activeWindow()).abrir("DNI", documento(e, 2), "MÉNDEZ", "ANA");
             return true;
         },
         [](const Escuela&) {
             F_CAMBIAR_DOCUMENTO(QApplication::activeWindow()).abrir("DNI", "45999999", "MÉNDEZ", "ANA");
             return true;
         },
         {{"MskedNroDocNuevo", "45999999"}},
         {"CbTipoDocNuevo"},
         0,
         // Reopened on it, the new document is the current one.
         {{"MskedNroDocNuevo", "LblNroDoc"}}},
        // A user is the program's, not a branch's: one school adds one.
        {.ventana = "F_AGREGAR_USUARIO",
         .abrir =
             [](const Escuela& e) {
                 if (e.n != 1)
                     return false;
                 F_AGREGAR_USUARIO(QApplication::activeWindow()).abrir();
                 return true;
             },
         .completar = elegirEscuelaDelUsuario,
         .noReabiertos = {"TX_USUARIO"}},
        // Last: the withdrawal ends the student's inscription. A change of school, to a locality
        // of this province.
        {.ventana = "F_Motivo_Baja",
         .abrir = porEntrada("F_Motivo_Baja.abrir",
                             [](const Escuela& e) -> QVariantList {
                                 return {e.n * 10 + 2, "MÉNDEZ, ANA"};
                             }),
         .elegir = pulsarPrimero("OPT_sector_0"),
         .reabiertaEnBlanco = true},
    };
    return ventanas;
}

class GuardadoVentanas : public ::testing::Test {
protected:
    void SetUp() override
    {
        prepararPrograma(programa);
        abridorAnterior = shell::setDocumentOpener([](const QUrl&) { return true; });
    }
    void TearDown() override
    {
        shell::setDocumentOpener(abridorAnterior);
        asignarEstablecimientoActual(nullptr);
        registrarVentanas();
    }

    // Walks one window on one school; answers what it found, one text a fault.
    QStringList recorrer(const VentanaQueGuarda& v, const Escuela& e, const QMap<QString, QStringList>& ajenas);

    ProgramaTemporal programa;
    shell::DocumentOpener abridorAnterior;
    QStringList conducidas;
};

// Steps of the walk left out for a window: its name and the beginning of the finding.
struct Omision {
    const char* ventana;
    const char* hallazgo;
};
constexpr Omision kOmisiones[] = {
    // The fused division the walk leaves with one row is dropped on closing, with a notice.
    {"alta de sección", "cerrar sin cambios escribe"},
};

bool omitido(const char* ventana, const QString& hallazgo)
{
    for (const Omision& o : kOmisiones)
        if (qstrcmp(o.ventana, ventana) == 0 && hallazgo.startsWith(QString::fromUtf8(o.hallazgo)))
            return true;
    return false;
}

// Windows that write and that the walk does not drive, each with the reason.
const QMap<QString, QString> kSinRecorrer = {
    {"ReportPreview", "saves the report as a PDF file through a chooser; it writes no table"},
    {"F_EXPORTAR_NUEVO", "its Aceptar writes an exchange file of the tables; nothing typed is saved"},
    {"F_EXPORTAR_3Ciclo", "its Aceptar writes an exchange file of the tables; nothing typed is saved"},
    {"F_IMPORTAR_NUEVO", "its Aceptar merges a chosen exchange file; nothing typed is saved"},
    {"F_LISTA_OTRAS_TERM", "a picker: its Aceptar hands the chosen speciality to the section form, walked"},
    {"F_ALUMNOS_FLIA_TRANSITORIO", "opened on an offer of temporary inscription, which the schools here do not hold"},
    {"F_AGREGAR_CARRERAS_AREAS_ASIGNATURAS", "staff roster: no command of the program opens it"},
    {"F_CARRERAS_AREAS_ASIGNATURAS", "staff roster: no command of the program opens it"},
    {"F_DOCENTES_DEL_ESTABLECIMIENTO", "staff roster: no command of the program opens it"},
    {"F_DOCENTE_CARGOS", "staff roster: no command of the program opens it"},
    {"F_VINCULAR_CARGOS", "staff roster: no command of the program opens it"},
    {"frmSinDocentes", "staff roster: no command of the program opens it"},
    {"frm_Driver", "staff roster: no command of the program opens it"},
};

// The windows of the sources whose own files caption a button that saves or accepts
// ("Guardar", "Grabar", "Aceptar"): the windows that write.
QStringList ventanasQueGuardanSegunFuentes(const QMap<QString, QString>& ventanas)
{
    static const QRegularExpression boton(R"re("\s*(Guardar|Grabar|Aceptar))re");
    QStringList escriben;
    QDirIterator it(QStringLiteral(VANTORA_FUENTES_DIR "/src"), {"*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        const QString base = QFileInfo(ruta).completeBaseName();
        QString ventana;
        for (auto v = ventanas.cbegin(); v != ventanas.cend() && ventana.isEmpty(); ++v)
            if (base == v.key() || base.startsWith(v.key() + "_"))
                ventana = v.key();
        QFile f(ruta);
        if (ventana.isEmpty() || escriben.contains(ventana) || !f.open(QIODevice::ReadOnly))
            continue;
        if (QString::fromUtf8(f.readAll()).remove('&').contains(boton))
            escriben << ventana;
    }
    escriben.sort();
    return escriben;
}

// The rows added that hold `texto` (as stored: upper-cased).
bool escrito(const QMap<QString, CambioTabla>& cambios, const QString& texto)
{
    for (const CambioTabla& c : cambios)
        for (const QString& fila : c.agregadas)
            if (fila.contains(texto, Qt::CaseInsensitive))
                return true;
    return false;
}

// Clicks `boton` as a new step and answers the tables' changes it made.
QMap<QString, CambioTabla> pulsar(ServicioRecorrido& servicio, QAbstractButton& boton)
{
    const FotoBase antes = fotografiarBase();
    servicio.paso();
    boton.click();
    QCoreApplication::processEvents();
    return compararFotos(antes, fotografiarBase());
}

// The first grid of the window that lists at least two rows and takes a choice.
// Closes the window as a person does: its closing button, else Esc.
void cerrarVentana(QDialog& ventana)
{
    if (QAbstractButton* cerrar = botonVisible(ventana, {"Cerrar", "Cancelar", "Salir"}))
        cerrar->click();
    else
        ventana.reject();
    QCoreApplication::processEvents();
}

QAbstractItemView* grillaConFilas(QDialog& ventana)
{
    for (QAbstractItemView* g : ventana.findChildren<QAbstractItemView*>())
        if (g->isVisibleTo(&ventana) && g->isEnabled() && g->model() && g->model()->rowCount() >= 2
            && g->selectionMode() != QAbstractItemView::NoSelection)
            return g;
    return nullptr;
}

// A grid of the window with a cell that shows `texto`.
bool grillaMuestra(QDialog& ventana, const QString& texto)
{
    for (QAbstractItemView* g : ventana.findChildren<QAbstractItemView*>()) {
        const QAbstractItemModel* m = g->model();
        if (!m || !g->isVisibleTo(&ventana))
            continue;
        for (int fila = 0; fila < m->rowCount(); ++fila)
            for (int columna = 0; columna < m->columnCount(); ++columna)
                if (m->index(fila, columna).data().toString().trimmed().compare(texto, Qt::CaseInsensitive) == 0)
                    return true;
    }
    return false;
}

// The work tables the program empties and refills for a listing or a print: nobody's data.
QMap<QString, CambioTabla> sinTablasDeTrabajo(QMap<QString, CambioTabla> cambios)
{
    static const QStringList trabajo = [] {
        QStringList tablas;
        QFile f(QStringLiteral(VANTORA_FUENTES_DIR "/src/data/esquema/80_trabajo.sql"));
        if (f.open(QIODevice::ReadOnly)) {
            static const QRegularExpression tabla(R"re(CREATE TABLE "(\w+)")re");
            for (auto m = tabla.globalMatch(QString::fromUtf8(f.readAll())); m.hasNext();)
                tablas << m.next().captured(1);
        }
        return tablas;
    }();
    for (const QString& t : trabajo)
        cambios.remove(t);
    return cambios;
}

// A change a person makes to a box of the window: the last two letters of the first box with a
// text of its own, typed again.
struct CajaCambiada {
    QLineEdit* caja;
    QString texto;
};
std::optional<CajaCambiada> cambiarCaja(QDialog& ventana)
{
    for (QLineEdit* caja : ventana.findChildren<QLineEdit*>()) {
        if (caja->window() != &ventana || !caja->isVisibleTo(&ventana) || !caja->isEnabled() || caja->isReadOnly()
            || caja->text().size() < 3 || caja->inherits("ui::MaskedDateEdit")
            || qobject_cast<QComboBox*>(caja->parentWidget()) || qobject_cast<QAbstractSpinBox*>(caja->parentWidget()))
            continue;
        caja->setFocus(Qt::TabFocusReason);
        QTest::keyClick(caja, Qt::Key_End);
        QTest::keyClick(caja, Qt::Key_Backspace);
        QTest::keyClick(caja, Qt::Key_Backspace);
        QTest::keyClicks(caja, caja->text().at(0).isDigit() ? "77" : "ZZ");
        return CajaCambiada{caja, caja->text().trimmed()};
    }
    return std::nullopt;
}

// What the boxes and lists of the window show, in the order of its children.
QStringList valoresDeLaVentana(QDialog& ventana)
{
    QStringList valores;
    for (QWidget* w : ventana.findChildren<QWidget*>())
        if (w->window() == &ventana && w->isVisibleTo(&ventana)
            && (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractButton*>(w)))
            valores << valorMostrado(w);
    return valores;
}

// Chooses the row `fila` of the grid as a person does, a click on it or the arrow from the row
// beside it; answers whether the grid shows it chosen.
bool elegirFila(QAbstractItemView& grilla, int fila, bool conTeclas)
{
    if (conTeclas) {
        grilla.setFocus(Qt::TabFocusReason);
        const int actual = grilla.currentIndex().row();
        QTest::keyClick(&grilla, actual >= 0 && actual < fila ? Qt::Key_Down : Qt::Key_Up);
        if (grilla.currentIndex().row() != fila)
            QTest::keyClick(&grilla, fila == 0 ? Qt::Key_Up : Qt::Key_Down);
    } else {
        const QRect celda = grilla.visualRect(grilla.model()->index(fila, 0));
        QTest::mouseClick(grilla.viewport(), Qt::LeftButton, {}, celda.center());
    }
    QCoreApplication::processEvents();
    return grilla.selectionModel() && grilla.selectionModel()->isRowSelected(fila, QModelIndex());
}

QStringList GuardadoVentanas::recorrer(const VentanaQueGuarda& v, const Escuela& e,
                                       const QMap<QString, QStringList>& ajenas)
{
    QStringList fallas;
    ServicioRecorrido servicio;
    const auto anotarConducidas = qScopeGuard([&] { conducidas << servicio.conducidas; });
    QList<Valor> valores;
    bool abierta = false;
    const auto botonDeGuardar = [&v](QDialog& ventana) {
        return v.guardar.isEmpty() ? botonGuardar(ventana) : botonVisible(ventana, v.guardar);
    };
    // The school's rows the window does not show (those a window walked before left) stay as they
    // were, whatever the step; the first step that changes them is named.
    QMap<QString, QStringList> vigentes;
    for (auto it = ajenas.cbegin(); it != ajenas.cend(); ++it) {
        const QStringList faltan = filasQueFaltan({{it.key(), *it}}, fotografiarBase());
        for (const QString& fila : *it)
            if (!faltan.contains(it.key() + " " + fila))
                vigentes[it.key()] << fila;
    }
    bool ajenasCambiadas = false;
    const auto revisarAjenas = [&](const QString& paso) {
        if (ajenasCambiadas)
            return;
        const QStringList faltan = filasQueFaltan(vigentes, fotografiarBase());
        if (!faltan.isEmpty()) {
            ajenasCambiadas = true;
            fallas << paso + " cambia filas que la ventana no muestra: " + faltan.join(" ; ");
        }
    };

    // First opening: everything filled and saved.
    servicio.conducir([&](QDialog& ventana) {
        abierta = true;
        valores = v.elegir ? v.elegir(ventana) : QList<Valor>();
        valores += llenarVentana(ventana, v.fijos, v.noElegir, v.variante);
        if (v.completar)
            v.completar(ventana, servicio, valores);
        QAbstractButton* guardar = botonDeGuardar(ventana);
        if (!guardar) {
            fallas << "no hay botón para guardar lo escrito";
            return;
        }
        const auto cambios = pulsar(servicio, *guardar);
        revisarAjenas("guardar");
        if (servicio.huboError()) {
            fallas << "guardar rechaza lo escrito: " + servicio.cajas().join(" ; ");
            return;
        }
        for (const Valor& valor : valores)
            if (valor.esTexto && !valor.texto.isEmpty() && !escrito(cambios, valor.texto))
                fallas << valor.control + " \"" + valor.texto + "\" no llega a la base";
        for (const CambioTabla& c : cambios)
            if (!c.quitadas.isEmpty() && c.quitadas.size() != c.agregadas.size())
                fallas << "guardar borra filas: " + describir(cambios).join(" ; ");
        // Nothing changed since: closing neither asks nor writes.
        servicio.paso();
        const FotoBase antes = fotografiarBase();
        cerrarVentana(ventana);
        if (!compararFotos(antes, fotografiarBase()).isEmpty())
            fallas << "cerrar sin cambios escribe";
    });
    if (!v.abrir(e))
        return {};
    if (!abierta)
        return {"no se abre"};
    fallas << servicio.hallazgos;
    servicio.hallazgos.clear();
    if (!fallas.isEmpty())
        return fallas;
    const auto reabrir = [&] { return v.reabrir ? v.reabrir(e) : v.abrir(e); };

    // Opened again: what was saved is shown; the other paths write only what the screen shows.
    abierta = false;
    servicio.conducir([&](QDialog& ventana) {
        abierta = true;
        if (v.alReabrir)
            v.alReabrir(ventana);
        QList<Valor> mostrados;
        for (Valor valor : v.reabiertaEnBlanco ? QList<Valor>() : valores) {
            if (v.noReabiertos.contains(valor.control))
                continue;
            if (v.aplicadas.contains(valor.control)) {
                if (!grillaMuestra(ventana, valor.texto))
                    fallas << "al reabrir la grilla no muestra " + valor.control + " \"" + valor.texto + "\"";
                continue;
            }
            QWidget* control = ventana.findChild<QWidget*>(valor.control);
            if (control && (!control->isVisibleTo(&ventana) || valorMostrado(control).isEmpty())
                && v.alReabrirEn.contains(valor.control))
                valor.control = v.alReabrirEn.value(valor.control);
            mostrados << valor;
        }
        for (const QString& d : valoresDistintos(ventana, mostrados))
            fallas << "al reabrir " + d;
        QAbstractButton* guardar = botonDeGuardar(ventana);
        if (!guardar)
            return;
        auto cambios = pulsar(servicio, *guardar);
        if (!cambios.isEmpty())
            fallas << "guardar sin cambios escribe: " + describir(cambios).join(" ; ");
        if (QAbstractButton* nueva = botonVisible(ventana, {"Nueva", "Nuevo"})) {
            pulsar(servicio, *nueva);
            if ((guardar = botonDeGuardar(ventana))) {
                cambios = pulsar(servicio, *guardar);
                for (const CambioTabla& c : cambios)
                    if (!c.quitadas.isEmpty())
                        fallas << "tras \"Nueva\", guardar reescribe: " + describir(cambios).join(" ; ");
            }
            revisarAjenas("\"Nueva\" y guardar");
            // In adding too, a row the grid shows chosen is the row the next save writes.
            for (const bool conTeclas : {false, true}) {
                if (!ventana.isVisible() || !(nueva = botonVisible(ventana, {"Nueva", "Nuevo"})))
                    break;
                pulsar(servicio, *nueva);
                QAbstractItemView* grilla = grillaConFilas(ventana);
                if (!grilla)
                    break;
                const QString como =
                    QString("tras \"Nueva\", otra fila elegida con ") + (conTeclas ? "las teclas" : "el ratón");
                servicio.paso();
                const QStringList nuevos = valoresDeLaVentana(ventana);
                if (!elegirFila(*grilla, conTeclas ? 0 : 1, conTeclas) || servicio.huboPregunta())
                    continue;  // the grid does not take the choice while adding
                if (valoresDeLaVentana(ventana) == nuevos) {
                    fallas << como + " se muestra elegida y la ventana no la carga";
                    continue;
                }
                const auto cambio = cambiarCaja(ventana);
                if (!cambio || !(guardar = botonDeGuardar(ventana)))
                    continue;
                cambios = pulsar(servicio, *guardar);
                revisarAjenas(como);
                bool agrega = false;
                for (const CambioTabla& c : cambios)
                    agrega = agrega || c.agregadas.size() > c.quitadas.size();
                if (agrega)
                    fallas << como + " y guardada agrega otra en lugar de ella: " + describir(cambios).join(" ; ");
                else if (!servicio.huboError() && !escrito(cambios, cambio->texto))
                    fallas << como + " y guardada no guarda " + cambio->caja->objectName() + " \"" + cambio->texto
                                  + "\"";
            }
        }
        if (QAbstractItemView* grilla = grillaConFilas(ventana)) {
            const int fila = grilla->currentIndex().row() == 1 ? 0 : 1;
            const QRect celda = grilla->visualRect(grilla->model()->index(fila, 0));
            QTest::mouseClick(grilla->viewport(), Qt::LeftButton, {}, celda.center());
            if ((guardar = botonDeGuardar(ventana))) {
                cambios = pulsar(servicio, *guardar);
                if (!cambios.isEmpty())
                    fallas << "otra fila elegida con el ratón y guardada sin cambios escribe: "
                                  + describir(cambios).join(" ; ");
            }
            grilla->setFocus(Qt::TabFocusReason);
            QTest::keyClick(grilla, fila == 1 ? Qt::Key_Up : Qt::Key_Down);
            if ((guardar = botonDeGuardar(ventana))) {
                cambios = pulsar(servicio, *guardar);
                if (!cambios.isEmpty())
                    fallas << "otra fila elegida con las teclas y guardada sin cambios escribe: "
                                  + describir(cambios).join(" ; ");
            }
        }
        revisarAjenas("guardar otra fila elegida");
        servicio.paso();
        cerrarVentana(ventana);
    });
    if (!reabrir() || !abierta)
        fallas << "no se reabre";

    // A value changed, then the window closed: saved without a word, or asked about; every answer
    // to the question does what it says (Esc and the box's close button, Cancelar: back to the
    // window with what was typed, nothing written; No: closed, nothing written; Sí: saved).
    for (const Respuesta respuesta : {Respuesta::Escape, Respuesta::Cancelar, Respuesta::No, Respuesta::Si}) {
        abierta = false;
        servicio.conducir([&](QDialog& ventana) {
            abierta = true;
            if (v.alReabrir)
                v.alReabrir(ventana);
            const auto cambio = cambiarCaja(ventana);
            if (!cambio)
                return;
            const QString nombre = cambio->caja->objectName();
            servicio.paso();
            servicio.responder(respuesta);
            const FotoBase antes = fotografiarBase();
            cerrarVentana(ventana);
            const auto cambios = sinTablasDeTrabajo(compararFotos(antes, fotografiarBase()));
            const QString como = "cerrar tras cambiar " + nombre + " y responder " + nombreRespuesta(respuesta);
            revisarAjenas(como);
            // A question of leaving ("¿Desea cerrar …?") where Sí leaves without saving and No stays.
            static const QRegularExpression deGuardar(QStringLiteral("¿\\s*Desea guardar"),
                                                      QRegularExpression::CaseInsensitiveOption);
            const bool deSalir = !servicio.cajas().join(' ').contains(deGuardar);
            if (!servicio.huboPregunta()) {
                if (respuesta == Respuesta::Si && !escrito(cambios, cambio->texto))
                    fallas << "cerrar tras cambiar " + nombre + " pierde el cambio sin preguntar";
            } else if (respuesta == Respuesta::Escape
                       || (respuesta == Respuesta::Cancelar && servicio.ofrecioCancelar())
                       || (deSalir && respuesta == Respuesta::No)) {
                if (!ventana.isVisible())
                    fallas << como + ": la ventana se cierra y pierde lo escrito";
                else if (cambio->caja->text().trimmed() != cambio->texto)
                    fallas << como + ": la ventana pierde lo escrito";
                if (!cambios.isEmpty())
                    fallas << como + ": escribe " + describir(cambios).join(" ; ");
            } else if (respuesta == Respuesta::No || (deSalir && respuesta == Respuesta::Si)) {
                if (ventana.isVisible())
                    fallas << como + ": la ventana no se cierra";
                if (!cambios.isEmpty())
                    fallas << como + ": escribe " + describir(cambios).join(" ; ");
            } else if (respuesta == Respuesta::Si && !escrito(cambios, cambio->texto)
                       && !(ventana.isVisible() && servicio.huboError())) {
                fallas << como + ": no guarda el cambio";
            }
            // Left as a person who gives up the change.
            servicio.responder(deSalir ? Respuesta::Si : Respuesta::No);
            if (ventana.isVisible())
                cerrarVentana(ventana);
            servicio.responder(Respuesta::Si);
        });
        if (!reabrir() || !abierta) {
            fallas << "no se reabre";
            break;
        }
    }
    for (const QString& f : servicio.exitoTrasError)
        fallas << "éxito tras un error: " + f;
    fallas << servicio.hallazgos;
    fallas.removeDuplicates();
    return fallas;
}

TEST_F(GuardadoVentanas, LoQueSeEscribeSeGuardaYNadaMas)
{
    QStringList hallazgos;
    int n = 0;
    for (const Rama& r : kRamas) {
        const Escuela escuela{&r, ++n, agregarEscuela(r, n)};
        const QMap<QString, QStringList> ajenas = agregarFilasAjenas(escuela);
        auto e = crearEstablecimiento(QString::fromLatin1(r.organizacion));
        ASSERT_TRUE(e);
        e->Clave(escuela.clave);
        asignarEstablecimientoActual(std::move(e));
        for (const VentanaQueGuarda& v : ventanasQueGuardan())
            for (const QString& f : recorrer(v, escuela, ajenas))
                if (!omitido(v.ventana, f))
                    hallazgos << QString("%1 %2: %3").arg(QString::fromLatin1(r.organizacion),
                                                          QString::fromUtf8(v.ventana), f);
        asignarEstablecimientoActual(nullptr);
    }
    EXPECT_EQ(hallazgos, QStringList());

    // Each window of the sources that writes was driven, itself or as the window it derives from.
    const QMap<QString, QString> ventanas = ventanasDeLasFuentes();
    QStringList sinRecorrer;
    for (const QString& k : ventanasQueGuardanSegunFuentes(ventanas)) {
        bool vista = false;
        for (const QString& conducida : conducidas)
            for (QString c = conducida; !c.isEmpty() && !vista; c = ventanas.value(c))
                vista = c == k;
        if (!vista && !kSinRecorrer.contains(k))
            sinRecorrer << k;
    }
    EXPECT_EQ(sinRecorrer, QStringList());
}

}  // namespace
