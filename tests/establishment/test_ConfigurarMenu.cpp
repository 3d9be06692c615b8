/*
 * Checks which entries of the main window each school branch shows, enables and renames, and how
 * the data of the year decide it. Two constant tables, one of sample data states and one of
 * availability codes per branch, are crossed, and estadoMenu is compared with what the codes say
 * for each pair. Another set of cases compares captions. The fixture DatosDelMenu then writes rows
 * to a test database and checks that leerDatosMenu turns them into the expected DatosMenu. The
 * last test joins both halves on real Qt widgets.
 */
#include "EscuelasDePrueba.h"

#include "data/Mdb.h"
#include "data/mod_Variables.h"
#include "establishment/ConfigurarMenu.h"
#include "platform/db/Value.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QWidget>
#include <gtest/gtest.h>

// Which commands of the main window each branch offers, and which the data of the year allow.

namespace {

using C = ClaseEstablecimiento;

// Linear search by exact name. The pointer returned refers into the list passed in, so callers
// keep the EstadoMenu in a local variable for as long as they read the entry.
const EntradaMenu* buscar(const EstadoMenu& estado, const QString& nombre)
{
    for (const EntradaMenu& e : estado)
        if (e.nombre == nombre)
            return &e;
    // Null means the state has no such entry at all, which is different from a hidden one; the
    // tests stop on it with ASSERT_NE before reading a field.
    return nullptr;
}

// The data a case holds, by the names the rules give them.
struct Datos {
    const char* nombre;
    DatosMenu datos;
};
const Datos kDatos[] = {
    {"nada", {}},
    {"solo secciones", {false, false, true, false, false}},
    {"solo inscripciones cerradas", {false, true, false, false, false}},
    {"inscripciones abiertas", {true, true, true, false, false}},
    {"solo SAE y salud", {false, false, false, true, true}},
    {"todo", {true, true, true, true, true}},
};

// The availability of each entry by branch, in the order Inicial EGB BS EGBA AE CEC Polimodal
// AA CENS FP FC Especial: "-" hidden; A, B, C, SAE, Salud visible and enabled when that holds;
// "V" visible and enabled; "x" visible and disabled; "B!" visible and enabled only when B.
struct Disponibilidad {
    const char* entrada;
    const char* porRama;
};
// Each row needs twelve codes parted by single spaces; a double space would give an empty code and
// fail the size check. For example, cargarSAE has "-" in fifth place, so AE hides it, while the
// "A" in first place shows it in Inicial and enables it once there are open inscriptions.
const Disponibilidad kDisponibilidad[] = {
    {"mnuCalificaciones", "- A A - - - - - - - - V"},
    {"mnuAlumnosEnCompensacion", "- B! B B - - B - - - - -"},
    {"EgresadosPendientes", "- B B B - - B - - - - -"},
    {"EgresadosDefinitivos", "B B B B - - B B B B - B"},
    {"cargarSAE", "A A A A - A A - - - A A"},
    {"asistencias", "B B B B B B B B B B - B"},
    {"ListadosRamaEducacionFisica", "- - - - - - - - - - V -"},
    {"ListadosRamaEspecial", "- - - - - - - - - - - B"},
    {"mnuEstadisticas", "B B B x x x B x x x x x"},
    {"Importar3Ciclo", "- - V - - - V - - - - -"},
    {"ImportarSB", "- - - - - - V - - - - -"},
    {"exportar3ciclo", "- V - - - - - - - - - -"},
    {"ExportarPolimodal", "- - V - - - - - - - - -"},
    {"Exportar_SAE", "SAE SAE SAE SAE - SAE SAE - - - SAE SAE"},
    {"Exportar_Salud", "Salud Salud Salud Salud Salud Salud Salud Salud Salud - Salud Salud"},
    // The same in every branch.
    {"Modificar_Alumno", "A A A A A A A A A A A A"},
    {"DarAltaEnSeccion", "C C C C C C C C C C C C"},
    {"VerOfertasEducativas", "C C C C C C C C C C C C"},
    {"ListadosPersonalizados", "B B B B B B B B B B B B"},
    {"AuditarDatos", "A A A A A A A A A A A A"},
};

// Gives the expected enabled flag of an entry already known to be visible. The caller does not ask
// about hidden ones.
bool condicion(const QString& codigo, const DatosMenu& d)
{
    if (codigo == "A")
        return d.inscriptosAbiertos;
    // The prefix test takes in "B!" as well: both codes enable on inscriptions and differ just in
    // visibility, which the test works out itself.
    if (codigo.startsWith("B"))
        return d.inscriptos;
    if (codigo == "C")
        return d.secciones;
    if (codigo == "SAE")
        return d.datosSae;
    if (codigo == "Salud")
        return d.datosSalud;
    // "V" holds whatever the data; "x" also ends here and gives false, so the entry is expected
    // visible and disabled.
    return codigo == "V";
}

TEST(ConfigurarMenu, CadaRamaOfreceLoQueSuTablaDiceSegunLosDatos)
{
    for (const Disponibilidad& fila : kDisponibilidad) {
        const QStringList codigos = QString::fromLatin1(fila.porRama).split(' ');
        // A short row would let the index below run past the list, so a wrong count ends the test
        // here.
        ASSERT_EQ(codigos.size(), 12) << fila.entrada;
        // Value 0 of the enumeration is skipped, so class i reads code i - 1: class 1 takes the
        // first column.
        for (int i = 1; i < kCantidadClases; ++i) {
            const C clase = static_cast<C>(i);
            const QString codigo = codigos[i - 1];
            for (const Datos& d : kDatos) {
                const EstadoMenu estado = estadoMenu(clase, d.datos);
                const EntradaMenu* e = buscar(estado, fila.entrada);
                ASSERT_NE(e, nullptr) << fila.entrada;
                // With "B!" the data decide visibility too: mnuAlumnosEnCompensacion in EGB is
                // hidden under "solo secciones" and shown under "solo inscripciones cerradas".
                const bool visible = codigo == "B!" ? d.datos.inscriptos : codigo != "-";
                const std::string donde =
                    (nombreClase(clase) + " " + fila.entrada + " con " + d.nombre).toStdString();
                EXPECT_EQ(e->visible, visible) << donde;
                // The enabled flag of a hidden entry is left unchecked, so estadoMenu may give it
                // either value.
                if (visible) {
                    EXPECT_EQ(e->habilitado, condicion(codigo, d.datos)) << donde;
                }
            }
        }
    }
}

TEST(ConfigurarMenu, LasRamasQueNombranDistintoSusSeccionesCambianLosTextos)
{
    struct Caso {
        C clase;
        const char* entrada;
        QString texto;
    };
    const Caso casos[] = {
        {C::AE, "Secciones", "&Grupos"},
        {C::AE, "L_secciones", "Grupos"},
        {C::AE, "CargaSecciones", "Ir a Grupos"},
        {C::AE, "DarAltaEnSeccion", "Dar de alta en un Grupo"},
        {C::AE, "Reubicar_Alumnos", "Reubicar en otro Grupo"},
        {C::FC, "Secciones", "&Grupos"},
        {C::FC, "Reubicar_Alumnos", "Reubicar en otro Grupo"},
        {C::FP, "CargaSecciones", "Ir a Cursos"},
        {C::FP, "DarAltaEnSeccion", "Dar de alta en un Curso"},
        // The word takes a letter that no other menu holds: D is "Esta&dísticas", C "&Cerrar".
        {C::Polimodal, "Secciones", "Di&visiones"},
        {C::FP, "Secciones", "Cur&sos"},
        {C::Polimodal, "DarAltaEnSeccion", "Dar de alta en una División"},
        {C::Polimodal, "Reubicar_Alumnos", "Reubicar en otra División"},
        {C::Polimodal, "EgresadosPendientes", "Egresados con espacios curriculares y/o módulos de TTP pendientes"},
        {C::EGB, "EgresadosPendientes", "Egresados con áreas pendientes"},
        {C::BS, "EgresadosPendientes", "Egresados con áreas pendientes"},
        {C::EGBA, "EgresadosPendientes", "Egresados con áreas pendientes"},
        // The others keep the design captions, Especial too although it says "Grupo/Sección".
        {C::Inicial, "DarAltaEnSeccion", "Dar de alta en una sección"},
        {C::Especial, "Secciones", "&Secciones"},
        {C::Especial, "CargaSecciones", "Ir a secciones"},
        {C::CEC, "L_secciones", "Secciones"},
        {C::Inicial, "EgresadosPendientes", "Egresados con áreas o espacios curriculares pendientes"},
    };
    for (const Caso& c : casos) {
        // Every datum is true in this state. Captions are compared even where the branch hides the
        // entry, as with EgresadosPendientes in Inicial.
        const EstadoMenu estado = estadoMenu(c.clase, kDatos[5].datos);
        const EntradaMenu* e = buscar(estado, c.entrada);
        ASSERT_NE(e, nullptr) << c.entrada;
        EXPECT_EQ(e->texto, c.texto) << nombreClase(c.clase).toStdString() << " " << c.entrada;
    }
}

// The conditions come from the school's rows of the working year (2024).
class DatosDelMenu : public ConEscuelas {
protected:
    // Static, like kClave, so that the lambdas of the cases can use both without a capture. A null
    // FECHA_HASTA leaves the inscription open; cerrada ends it on 1 June of its year.
    static void inscribir(int id, const QString& nro, int seccion, short anio = 2024, bool cerrada = false)
    {
        baseDatos().execute("INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, "
                            "ID_SECCION, FECHA_DESDE, FECHA_HASTA) VALUES (?, 'DNI', ?, ?, ?, ?, ?, ?)",
                            {id, nro, anio, kClave, seccion, QString::number(anio) + "-03-01",
                             cerrada ? QVariant(QString::number(anio) + "-06-01") : db::nullValue()});
    }
    static inline const QString kClave = claveDe(C::EGB);
};

TEST_F(DatosDelMenu, LasCondicionesSiguenLosDatosDelAnioLectivo)
{
    using Preparar = void (*)();
    // A plain function pointer accepts just captureless lambdas, so a case that captured a local
    // variable would not compile.
    struct Caso {
        const char* que;
        Preparar preparar;
        DatosMenu esperado;
    };
    const Caso casos[] = {
        {"nada cargado", [] {}, {}},
        {"secciones sin inscripciones",
         [] { agregarSeccion({1, kClave}); },
         {false, false, true, false, false}},
        {"una inscripción abierta",
         [] {
             agregarSeccion({1, kClave});
             inscribir(1, "01", 1);
         },
         {true, true, true, false, false}},
        {"sólo inscripciones cerradas",
         [] {
             agregarSeccion({1, kClave});
             // A closed inscription still sets inscriptos but not inscriptosAbiertos.
             inscribir(1, "01", 1, 2024, true);
         },
         {false, true, true, false, false}},
        {"inscripción abierta en una sección dada de baja",
         [] {
             // The inscription has no end date, yet its dropped section keeps it from counting as
             // open. The section itself does not count either, while inscriptos stays true.
             SeccionDePrueba baja{1, kClave};
             baja.baja = true;
             agregarSeccion(baja);
             inscribir(1, "01", 1);
         },
         {false, true, false, false, false}},
        {"todo en otro año",
         [] {
             SeccionDePrueba otra{1, kClave};
             otra.anio = 2023;
             agregarSeccion(otra);
             inscribir(1, "01", 1, 2023);
         },
         {}},
        {"comedor de otro año y ficha de salud de este",
         [] {
             // The SAE row hangs from inscription 1, of 2023, and still sets datosSae, so that
             // condition is not tied to the working year. The health row counts because its
             // student, 02, is inscribed in 2024.
             SeccionDePrueba otra{1, kClave};
             otra.anio = 2023;
             agregarSeccion(otra);
             agregarSeccion({2, kClave});
             inscribir(1, "01", 1, 2023);
             inscribir(2, "02", 2);
             baseDatos().execute("INSERT INTO ALUMNO_SAE (CODIGO, IDINSCRIPCION) VALUES (1, 1);"
                                 "INSERT INTO FICHA_SALUD_ALUM (TIPO_DOC, NRO_DOC, DATO) VALUES ('DNI', '02', 1)");
         },
         {true, true, true, true, true}},
        {"ficha de salud sólo de otro año",
         [] {
             // Here the student with the health row is inscribed in 2023 alone, so datosSalud
             // stays false.
             SeccionDePrueba otra{1, kClave};
             otra.anio = 2023;
             agregarSeccion(otra);
             inscribir(1, "01", 1, 2023);
             baseDatos().execute("INSERT INTO FICHA_SALUD_ALUM (TIPO_DOC, NRO_DOC, DATO) VALUES ('DNI', '01', 1)");
         },
         {}},
    };
    for (const Caso& c : casos) {
        // The cases share one database and reuse ids 1 and 2, so leftovers of one would break the
        // next.
        baseDatos().execute("DELETE FROM SECCIONES; DELETE FROM INSCRIPCIONES; DELETE FROM ALUMNO_SAE; "
                            "DELETE FROM FICHA_SALUD_ALUM");
        c.preparar();
        const DatosMenu d = leerDatosMenu(kClave);
        EXPECT_EQ(d.inscriptosAbiertos, c.esperado.inscriptosAbiertos) << c.que;
        EXPECT_EQ(d.inscriptos, c.esperado.inscriptos) << c.que;
        EXPECT_EQ(d.secciones, c.esperado.secciones) << c.que;
        EXPECT_EQ(d.datosSae, c.esperado.datosSae) << c.que;
        EXPECT_EQ(d.datosSalud, c.esperado.datosSalud) << c.que;
    }
}

// The member of the branch object sets the window's entries by their names.
TEST_F(DatosDelMenu, ElMiembroDeLaRamaAplicaSuEstadoALaVentana)
{
    // AE renames its sections and hides cargarSAE, so this one branch shows a new caption, an
    // enabled, a disabled and a hidden entry. The section is stored under the same key the object
    // receives below.
    const QString clave = claveDe(C::AE);
    agregarSeccion({1, clave});

    QWidget ventana;
    auto* menu = new QMenu("&Secciones", &ventana);
    menu->setObjectName("Secciones");
    // The menu owns each action and the window owns the menu, so they are destroyed with ventana
    // and need no delete.
    auto accion = [&](const char* nombre, const char* texto) {
        auto* a = new QAction(texto, menu);
        a->setObjectName(nombre);
        menu->addAction(a);
        return a;
    };
    QAction* alta = accion("DarAltaEnSeccion", "Dar de alta en una sección");
    QAction* sae = accion("cargarSAE", "Cargar datos Servicio Alimentario Escolar (SAE)");
    QAction* ficha = accion("Modificar_Alumno", "Abrir ficha del alumno");
    auto* etiqueta = new QLabel("Secciones", &ventana);
    etiqueta->setObjectName("L_secciones");

    auto ae = crearEstablecimiento(C::AE);
    ae->Clave(clave);
    // The window holds a few of the entries the rules know; asistencias, for one, is absent, so
    // the call has to pass over names it does not find.
    ae->ConfigurarMenu(&ventana);

    EXPECT_EQ(menu->title(), "&Grupos");
    EXPECT_EQ(etiqueta->text(), "Grupos");
    EXPECT_EQ(alta->text(), "Dar de alta en un Grupo");
    EXPECT_TRUE(alta->isEnabled());   // the year has a live group
    EXPECT_FALSE(ficha->isEnabled());  // but no inscription
    EXPECT_FALSE(sae->isVisible());
}

}  // namespace
