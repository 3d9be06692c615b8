/*
 * Checks how a school admits a student: what the student window shows in each branch, which opener
 * is called, how a document is judged against existing inscriptions, and when disability data is
 * stored. Each fixture test logs a school in through ingresar, prepares rows in the temporary
 * database and calls the establishment's methods. Window openers are replaced by lambdas that
 * record their arguments, so no real window is needed. Validation hands back a case and a text,
 * which the tests compare, while the scripted dialog service shows whether a box appeared.
 */
#include "EscuelasDePrueba.h"

#include "establishment/AbridoresEstablecimiento.h"
#include "core/AjustesVentana.h"
#include "data/Mdb.h"
#include "establishment/AjustesFichaAlumno.h"
#include "platform/db/Recordset.h"
#include "platform/db/Value.h"
#include "support/ScriptedDialogService.h"

#include <QSet>

namespace {

using C = ClaseEstablecimiento;
using ui::MessageResult;

class Admision : public ConEscuelas {
protected:
    // Makes a school of that branch the current one. The returned reference belongs to that login,
    // so it should not be used after another ingresar.
    Establecimiento& ingresar(C clase)
    {
        auto e = crearEstablecimiento(clase);
        e->Clave(claveDe(clase));
        asignarEstablecimientoActual(std::move(e));
        return establecimientoActual();
    }
    // A student of ALUMNO, with no inscription.
    static void alumno(const QString& nroDoc)
    {
        // A plain INSERT, unlike the OR IGNORE of agregarInscripto, so a test should add each
        // document once.
        baseDatos().execute("INSERT INTO ALUMNO (TIPO_DOC, NRO_DOC, APELLIDOS, NOMBRES, SEXO, FECHA_NAC) "
                            "VALUES ('DNI', ?, 'PEÑA', 'ANA', 'F', '2015-03-10')",
                            {nroDoc});
    }
    // With baja, both FECHA_HASTA and FECHA_BAJA are set; without it, both are null and the
    // inscription is open. FECHA_DESDE stays at 2024-03-01 even for another anio, so only
    // ANIO_LECTIVO tells an earlier year.
    static void inscripcion(int id, const QString& clave, int idSeccion, short anio, const QString& nroDoc,
                            bool baja = false)
    {
        baseDatos().execute("INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, "
                            "ID_SECCION, FECHA_DESDE, FECHA_HASTA, FECHA_BAJA) VALUES (?, 'DNI', ?, ?, ?, ?, "
                            "'2024-03-01', ?, ?)",
                            {id, nroDoc, anio, clave, idSeccion, baja ? QVariant("2024-04-01") : db::nullValue(),
                             baja ? QVariant("2024-04-01") : db::nullValue()});
    }

    ScriptedDialogService dialogos;
};

// The controls a set of settings shows.
QSet<QString> mostrados(const AjustesVentana& ajustes)
{
    QSet<QString> nombres;
    for (const AjusteControl& a : ajustes) {
        // A control whose visibility is not set counts as not shown, just like one hidden on
        // purpose.
        if (a.visible.value_or(false))
            nombres.insert(a.nombre);
    }
    return nombres;
}

// Takes the first entry of that name that carries a text, passing over entries that only set
// something else. No value means that the settings leave the caption alone.
std::optional<QString> texto(const AjustesVentana& ajustes, const QString& nombre)
{
    for (const AjusteControl& a : ajustes) {
        if (a.nombre == nombre && a.texto)
            return a.texto;
    }
    return std::nullopt;
}

bool ajustado(const AjustesVentana& ajustes, const QString& nombre, bool visible)
{
    for (const AjusteControl& a : ajustes) {
        // An unset visible equals neither true nor false. Asking for false therefore finds only
        // controls hidden explicitly, and a control the settings never mention gives false for
        // both questions.
        if (a.nombre == nombre && a.visible == visible)
            return true;
    }
    return false;
}

// Each list joins the labels and fields of questions that appear together, so a branch's expected
// set can be written as a sum of groups.
const QStringList kHermanos = {"lbl_cant_hnos", "TX_cant_hnos", "lbl_hnos_en_estab", "TX_hnos_en_estab"};
const QStringList kDistancia = {"lbldistancia_escuela", "TX_distancia_escuela"};
const QStringList kHogar = {"lbl_HabitacionesHogar", "TX_HabitacionesHogar", "lbl_PersonasHogar", "TX_PersonasHogar",
                            "lblLibros", "CBLibros"};
const QStringList kLengua = {"L_lengua_hablada", "CB_lengua_hablada"};

}  // namespace

TEST(PreguntasFicha, EachBranchShowsItsOwnQuestionsAndCaptions)
{
    // preguntas is the complete set of visible controls, so an extra one fails the test as much as
    // a missing one. A null escuela means that the branch sets no caption for L_Escuela.
    struct Caso {
        C clase;
        QStringList preguntas;
        const char* escuela;
    };
    const Caso casos[] = {
        {C::Inicial, kLengua + kHermanos + kDistancia + kHogar, "Escuela de procedencia"},
        {C::EGB, kHermanos + kDistancia + kHogar + QStringList{"lbl_AL_ApoyoEscolar", "CB_AL_APOYOESCOLAR"},
         "Escuela de procedencia"},
        {C::BS, kHermanos + kDistancia + kHogar + QStringList{"lbl_AL_ApoyoEscolar", "CB_AL_APOYOESCOLAR"},
         "Escuela de procedencia"},
        {C::EGBA, {"lbl_AL_Trabaja", "CB_AL_TRABAJA"}, "Escuela de procedencia"},
        {C::AE, {}, "Escuela de concurrencia"},
        {C::CEC,
         kLengua + kHermanos + kDistancia +
             QStringList{"L_ANIO_PROCEDE", "CB_ANIO_PROCEDE", "FRAME_REPITENTE_PROCEDENCIA", "L_Repitente_proced"},
         "Escuela de concurrencia"},
        {C::Polimodal, kHermanos + kDistancia + kHogar, "Escuela de procedencia"},
        {C::AA, kHermanos, "Escuela de concurrencia"},
        {C::CENS, {}, "Escuela de procedencia"},
        {C::FP, {"lbl_AL_Trabaja", "CB_AL_TRABAJA", "lbl_AL_PrimarioCompleto", "CB_AL_PrimarioCompleto"}, nullptr},
        {C::FC, {}, "Escuela a la que concurre"},
        {C::Especial, kLengua + kHermanos + kDistancia + kHogar + QStringList{"Frame_esp"}, "ESCUELA DE PROCEDENCIA"},
    };
    for (const Caso& c : casos) {
        const AjustesVentana agregar = ajustesFichaAlumno(c.clase, true);
        const AjustesVentana modificar = ajustesFichaAlumno(c.clase, false);
        const auto nombre = nombreClase(c.clase).toStdString();
        // Compared as sets, since the order in which a branch lists its controls does not matter
        // here.
        QSet<QString> esperados(c.preguntas.begin(), c.preguntas.end());
        EXPECT_EQ(mostrados(agregar), esperados) << nombre;
        EXPECT_EQ(mostrados(modificar), esperados) << nombre << ": the same questions when modifying";
        EXPECT_EQ(texto(agregar, "L_Escuela"), c.escuela ? std::optional<QString>(QString::fromUtf8(c.escuela))
                                                          : std::nullopt)
            << nombre;
        for (const char* boton : {"BTN_CONDICION", "BTN_SAE", "BTN_IMPR_CONST_ALUM_REGUL"})
            EXPECT_TRUE(ajustado(agregar, boton, false)) << nombre << " hides " << boton << " when adding";
        EXPECT_TRUE(ajustado(modificar, "BTN_nuevos_alumno", false)) << nombre;
        // The equality works in both directions: DBCCondicion must be hidden when modifying in
        // each listed branch but FC, and must not be hidden explicitly in FC.
        EXPECT_EQ(ajustado(modificar, "DBCCondicion", false), c.clase != C::FC) << nombre;
    }
    // The language list is enabled in Polimodal, though hidden.
    const AjustesVentana polimodal = ajustesFichaAlumno(C::Polimodal, true);
    EXPECT_TRUE(std::any_of(polimodal.begin(), polimodal.end(), [](const AjusteControl& a) {
        return a.nombre == "CB_lengua_hablada" && a.habilitado == true;
    }));
    // The same caption depends on the mode in Especial: capitals when adding, as in the table
    // above, and ordinary case when modifying.
    EXPECT_EQ(texto(ajustesFichaAlumno(C::Especial, false), "L_Escuela"), "Escuela de procedencia");
    EXPECT_TRUE(ajustado(ajustesFichaAlumno(C::FC, true), "lblOtros", false));
    // BTN_SAE is hidden in each branch when adding; when modifying, CENS still hides it and EGB
    // does not.
    EXPECT_TRUE(ajustado(ajustesFichaAlumno(C::CENS, false), "BTN_SAE", false));
    EXPECT_FALSE(ajustado(ajustesFichaAlumno(C::EGB, false), "BTN_SAE", false));
}

TEST_F(Admision, AddingOpensTheTemporaryPathOnlyWithTypeAndNumber)
{
    Establecimiento& egb = ingresar(C::EGB);
    QStringList llamadas;
    // Flattens a call into one line, such as "F_ALUMNO_FLIA.abrirModificar 5 9", so that comparing
    // one list at the end checks the opener, its arguments and the order of the calls.
    const auto anotar = [&llamadas](const QStringList& partes, const AjustesVentana& ajustes) {
        EXPECT_FALSE(ajustes.isEmpty()) << partes.first().toStdString() << " receives the branch's settings";
        llamadas << partes.join(' ');
    };
    // A reference, so the assignments below replace the openers that the establishment itself will
    // call.
    auto& ficha = abridoresEstablecimiento().F_ALUMNO_FLIA;
    ficha.abrirAgregar = [&](qint32 idSeccion, const AjustesVentana& ajustes) {
        anotar({"F_ALUMNO_FLIA.abrirAgregar", QString::number(idSeccion)}, ajustes);
    };
    ficha.abrirAgregarTransitorio = [&](qint32 idSeccion, const QString& tipoDoc, const QString& nroDoc,
                                        const QString& hnos, const QString& fechaDesde, const AjustesVentana& ajustes) {
        anotar({"F_ALUMNO_FLIA.abrirAgregarTransitorio", QString::number(idSeccion), tipoDoc, nroDoc, hnos, fechaDesde},
               ajustes);
    };
    ficha.abrirModificar = [&](qint32 idSeccion, qint32 idInscripcion, const AjustesVentana& ajustes) {
        anotar({"F_ALUMNO_FLIA.abrirModificar", QString::number(idSeccion), QString::number(idInscripcion)}, ajustes);
    };
    // A type with an empty number takes the same path as no document at all; only the third call,
    // with both, reaches the temporary opener and passes on the siblings and the date.
    egb.agregarAlumno(5);
    egb.agregarAlumno(5, "DNI", "");
    egb.agregarAlumno(5, "DNI", "40111222", "1", "2024-03-04");
    egb.modificarAlumno(5, 9);
    EXPECT_EQ(llamadas, (QStringList{"F_ALUMNO_FLIA.abrirAgregar 5", "F_ALUMNO_FLIA.abrirAgregar 5",
                                     "F_ALUMNO_FLIA.abrirAgregarTransitorio 5 DNI 40111222 1 2024-03-04",
                                     "F_ALUMNO_FLIA.abrirModificar 5 9"}));
}

TEST_F(Admision, ADocumentIsCheckedAgainstTheSchoolsOpenInscriptions)
{
    Establecimiento& egb = ingresar(C::EGB);
    const QString clave = claveDe(C::EGB);
    // The wording for a section is asked of the school itself, so the expected messages follow the
    // branch's own terms.
    const QString palabra = egb.palabraSeccion(false, true, false);
    const QString plural = egb.palabraSeccion(true, false);
    // The braces give id, key, year, education type, level and year of study. Sections 10 and 11
    // share level 6, which makes an inscription in one block the other.
    agregarSeccion({10, clave, 2024, 1, 6, 1});
    agregarSeccion({11, clave, 2024, 1, 6, 2});
    agregarSeccion({12, clave, 2024, 1, 3, 1});
    agregarSeccion({13, clave, 2023, 1, 6, 1});
    agregarSeccion({14, clave, 2024, 1, 34, 1});
    // 30000005 gets a student row but no inscription, while 39999999 is in neither table; the two
    // must give different answers.
    for (const char* nro : {"30000001", "30000002", "30000003", "30000004", "30000005"})
        alumno(nro);
    inscripcion(1, clave, 10, 2024, "30000001");
    inscripcion(2, clave, 13, 2023, "30000002");  // open since an earlier year
    inscripcion(3, clave, 12, 2024, "30000003");  // level 3, compatible with 34
    inscripcion(4, clave, 11, 2024, "30000004", true);

    using enum AdmisionDocumento::Caso;
    struct Caso {
        const char* nro;
        int seccion;
        short nivel;
        AdmisionDocumento::Caso caso;
        QString mensaje;
    };
    // The same document changes its answer with the section asked for: 30000001 is open in section
    // 10, so asking for 10 reports a repeat in the same section, and asking for 11 reports an
    // inscription in the school. For 30000002 the message names 2023, the year of the inscription
    // found, though 2024 is the year asked about.
    const Caso casos[] = {
        {"39999999", 10, 6, SinAlumno, {}},
        {"30000001", 10, 6, Rechazo,
         "Ya existe un alumno con este tipo y número de documento. \rNo puede inscribir al mismo alumno dos veces en " +
             palabra},
        {"30000001", 11, 6, Rechazo,
         "El alumno ya está inscripto en el Establecimiento en el año lectivo 2024.\rNo se puede inscribir al alumno "
         "en dos o más " + plural},
        {"30000002", 11, 6, Rechazo,
         "El alumno ya está inscripto en el Establecimiento en el año lectivo 2023.\rNo se puede inscribir al alumno "
         "en dos o más " + plural},
        {"30000003", 14, 34, Pregunta,
         "Ya existe un alumno con este tipo y número de documento.\r¿Desea editar los datos?"},
        {"30000004", 10, 6, Pregunta,
         "El alumno tiene una inscripción dada de baja.\r¿Quiere recuperarlo de la baja?"},
        {"30000005", 10, 6, Pregunta,
         "El alumno ya tiene una inscripción.\r¿Quiere inscribirlo en este establecimiento?"},
    };
    for (const Caso& c : casos) {
        const AdmisionDocumento admision = egb.validaInscripcion("DNI", c.nro, c.seccion, c.nivel, 0, 2024);
        EXPECT_EQ(admision.caso, c.caso) << c.nro;
        EXPECT_EQ(admision.texto, c.mensaje) << c.nro;
    }
    // A rejection or question comes back only as data; putting it on screen is left to the caller.
    EXPECT_TRUE(dialogos.boxes().isEmpty());
}

TEST_F(Admision, SpecialEducationAsksForThePrerequisiteFirstAndHoldsSomeLevelsOnce)
{
    Establecimiento& esp = ingresar(C::Especial);
    const QString clave = claveDe(C::Especial);
    // modalidad holds the area, and the level is the fifth value in the braces: section 20 is
    // level 65 of area 1, 21 is level 50 of area 2, and 22 is level 1 of area 1.
    SeccionDePrueba pedagogica{20, clave, 2024, 1, 65, 1};
    pedagogica.modalidad = 1;
    SeccionDePrueba requiere{21, clave, 2024, 1, 50, 1};
    requiere.modalidad = 2;
    SeccionDePrueba unica{22, clave, 2024, 1, 1, 1};
    unica.modalidad = 1;
    for (const auto& s : {pedagogica, requiere, unica})
        agregarSeccion(s);

    // Level 50 of area 2 needs level 65 of area 1, even for a document the database lacks.
    AdmisionDocumento admision = esp.validaInscripcion("DNI", "39999999", 21, 50, 2, 2024);
    EXPECT_EQ(admision.caso, AdmisionDocumento::Caso::Rechazo);
    EXPECT_EQ(admision.texto, "El alumno debe estar inscripto en el ÁREA PEDAGÓGICA o PARASISTEMÁTICA");
    alumno("39999999");
    // Section 20 supplies the missing level 65 of area 1, so the same request for section 21 now
    // gets past the prerequisite and ends in a question.
    inscripcion(1, clave, 20, 2024, "39999999");
    EXPECT_TRUE(esp.nivelPermiteCompatible(50, 2, "DNI", "39999999", 2024));
    admision = esp.validaInscripcion("DNI", "39999999", 21, 50, 2, 2024);
    EXPECT_EQ(admision.caso, AdmisionDocumento::Caso::Pregunta) << "the prerequisite met";
    EXPECT_EQ(admision.texto, "Ya existe un alumno con este tipo y número de documento.\r¿Desea editar los datos?");

    // Level 1 of area 1 is held once; level 50 of area 2 may be held again; an unknown level never.
    EXPECT_TRUE(esp.nivelPermiteInscripcionDoble(short(1), qint32(1), "DNI", "39999999", short(2024)));
    // This inscription in section 22 is what turns the answer for level 1 of area 1 from true to
    // false.
    inscripcion(2, clave, 22, 2024, "39999999");
    EXPECT_FALSE(esp.nivelPermiteInscripcionDoble(short(1), qint32(1), "DNI", "39999999", short(2024)));
    EXPECT_TRUE(esp.nivelPermiteInscripcionDoble(short(50), qint32(2), "DNI", "39999999", short(2024)));
    EXPECT_FALSE(esp.nivelPermiteInscripcionDoble(short(99), qint32(9), "DNI", "39999999", short(2024)));
}

TEST_F(Admision, OnlySpecialEducationStoresTheDisabilityRow)
{
    // Reads the first row for the document as text. A null becomes "null" so that it can be told
    // from an empty string, and "ninguna" stands for no row.
    const auto fila = [] {
        db::Recordset rs = baseDatos().openRecordset(
            "SELECT CODDISC, CODCOND, MEDICACION, ESC_INTEGRACION, LUGAR_INTEGRACION FROM ALUMNO_ESPECIAL "
            "WHERE NRO_DOC = '40000001'");
        if (rs.eof())
            return QStringList{"ninguna"};
        QStringList valores;
        for (int i = 0; i < rs.fieldCount(); ++i)
            valores << (rs.value(i).isNull() ? "null" : rs.value(i).toString());
        return valores;
    };
    // All values are filled in, so the missing row can only be due to the branch.
    ingresar(C::EGB).agregarAlumnoDisc("DNI", "40000001", "3", "2", "X", "ESCUELA", "1001PP0002", "CASA");
    EXPECT_EQ(fila(), QStringList{"ninguna"});

    Establecimiento& esp = ingresar(C::Especial);
    // Modifying also creates the row when there is none: the two codes start at 0 and empty texts
    // are stored as null.
    esp.modificarAlumnoDisc("DNI", "40000001", "", "", "", "", "1001PP0002", "");
    EXPECT_EQ(fila(), (QStringList{"0", "0", "null", "null", "null"})) << "a row with only the document";
    // The apostrophe must reach the table unchanged, which checks that the text does not break the
    // SQL statement.
    esp.modificarAlumnoDisc("DNI", "40000001", "3", "", "D'ANGELO TOMA JARABE", "", "1001PP0002", "HOGAR");
    EXPECT_EQ(fila(), (QStringList{"3", "0", "D'ANGELO TOMA JARABE", "null", "HOGAR"}))
        << "the integrating school's key goes in only with its name";
    esp.modificarAlumnoDisc("DNI", "40000001", "", "", "", "", "", "");
    EXPECT_EQ(fila(), (QStringList{"3", "0", "D'ANGELO TOMA JARABE", "null", "HOGAR"})) << "empty values keep";
    // Each field is updated by itself: CODCOND goes from 0 to 4 while CODDISC keeps 3. Now that a
    // school name is given, ESC_INTEGRACION receives the key 1001PP0002, not the name.
    esp.modificarAlumnoDisc("DNI", "40000001", "", "4", "", "ESCUELA 5", "1001PP0002", "");
    EXPECT_EQ(fila(), (QStringList{"3", "4", "D'ANGELO TOMA JARABE", "1001PP0002", "HOGAR"}));
}
