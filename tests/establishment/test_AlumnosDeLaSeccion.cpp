/*
 * Checks what a school hands to the window with the students of a section: title, count caption,
 * buttons and section number. The fixture logs in a school of the branch, puts a recording lambda
 * in place of the window's opener and calls abrirAlumnos. The settings received are turned into
 * lines of text and compared with a table by branch and level. A second test covers the group for
 * which the window must stay closed.
 */
#include "EscuelasDePrueba.h"

#include "core/AjustesVentana.h"
#include "data/Mdb.h"
#include "data/mod_Variables.h"
#include "establishment/AbridoresEstablecimiento.h"
#include "platform/db/Recordset.h"
#include "platform/db/Value.h"
#include "support/ScriptedDialogService.h"

namespace {

using C = ClaseEstablecimiento;

// The settings a branch hands to the students of a section, as "NAME=text", "NAME visible"
// and "NAME hidden".
QStringList leer(const AjustesVentana& ajustes)
{
    // Text and visibility are separate optional values, so one control can give two lines, one, or
    // none. The order of the settings is kept, and the comparisons below depend on it.
    QStringList out;
    for (const AjusteControl& a : ajustes) {
        if (a.texto)
            out << a.nombre + "=" + *a.texto;
        if (a.visible)
            out << a.nombre + (*a.visible ? " visible" : " hidden");
    }
    return out;
}

class AlumnosDeLaSeccion : public ConEscuelas {
protected:
    // Opens the students of section 1 at that level in the branch's school; answers what the
    // window was given, or nothing when it was not opened.
    QStringList abrir(C clase, short nivel)
    {
        auto e = crearEstablecimiento(clase);
        e->Clave(claveDe(clase));
        asignarEstablecimientoActual(std::move(e));
        QStringList recibido;
        // The opener has to be replaced before abrirAlumnos runs. It writes into the local list,
        // which stays empty if the school never calls it.
        abridoresEstablecimiento().F_ALUMNOS_POR_SECCION.abrir = [&](const AjustesVentana& ajustes, qint32 idSeccion) {
            recibido = leer(ajustes);
            recibido << "seccion " + QString::number(idSeccion);
        };
        establecimientoActual().abrirAlumnos(1, nivel);
        return recibido;
    }
    ScriptedDialogService dialogos;
};

}  // namespace

TEST_F(AlumnosDeLaSeccion, EachBranchSetsItsTitleCountCaptionAndButtons)
{
    struct Caso {
        C clase;
        short nivel;
        QStringList esperado;
    };
    // The level matters in Polimodal: 7 leaves BTN_CALIF_ASIST unmentioned, while 63 and 60 show
    // it.
    const Caso casos[] = {
        {C::Inicial, 1, {"L_TITULO=ALUMNOS DE LA SECCIÓN", "L_CantidadAlumnos=Cantidad de alumnos en la Sección"}},
        {C::EGB, 6,
         {"L_TITULO=ALUMNOS DE LA SECCIÓN", "L_CantidadAlumnos=Cantidad de alumnos de la Sección",
          "BTN_CALIF_ASIST visible"}},
        {C::BS, 61,
         {"L_TITULO=ALUMNOS DE LA SECCIÓN", "L_CantidadAlumnos=Cantidad de alumnos de la Sección",
          "BTN_CALIF_ASIST visible"}},
        {C::EGBA, 6, {"L_TITULO=ALUMNOS DE LA SECCIÓN", "L_CantidadAlumnos=Cantidad de alumnos de la Sección"}},
        {C::AE, 36,
         {"L_TITULO=ALUMNOS DEL GRUPO", "L_CantidadAlumnos=Cantidad de alumnos en el Grupo", "BTN_SAE hidden"}},
        {C::CEC, 41, {"L_TITULO=ALUMNOS DE LA SECCIÓN", "L_CantidadAlumnos=Cantidad de alumnos en la Sección"}},
        {C::Polimodal, 7,
         {"L_TITULO=ALUMNOS DE LA DIVISIÓN", "L_CantidadAlumnos=Cantidad de alumnos en la División"}},
        {C::Polimodal, 63,
         {"L_TITULO=ALUMNOS DE LA DIVISIÓN", "L_CantidadAlumnos=Cantidad de alumnos en la División",
          "BTN_CALIF_ASIST visible"}},
        {C::Polimodal, 60,
         {"L_TITULO=ALUMNOS DE LA DIVISIÓN", "L_CantidadAlumnos=Cantidad de alumnos en la División",
          "BTN_CALIF_ASIST visible"}},
        {C::AA, 34,
         {"L_TITULO=ALUMNOS DE LA SECCIÓN", "L_CantidadAlumnos=Cantidad de alumnos de la Sección", "BTN_SAE hidden"}},
        {C::CENS, 15,
         {"L_TITULO=ALUMNOS DE LA SECCIÓN", "L_CantidadAlumnos=Cantidad de alumnos en la Sección", "BTN_SAE hidden"}},
        {C::FP, 21,
         {"L_TITULO=ALUMNOS DEL CURSO", "L_CantidadAlumnos=Cantidad de alumnos en el Curso", "BTN_SAE hidden"}},
        {C::FC, 28, {"L_TITULO=ALUMNOS DEL GRUPO", "L_CantidadAlumnos=Cantidad de alumnos en el Grupo"}},
        {C::Especial, 2,
         {"L_TITULO=ALUMNOS DE GRUPO/SECCIÓN", "L_CantidadAlumnos=Cantidad de alumnos de el Grupo/Sección"}},
    };
    // The answer in FC depends on the section's lugar, so section 1 is stored with the default 1,
    // for which the window opens.
    agregarSeccion({1, claveDe(C::FC), 2024, 1, 28});
    for (const Caso& c : casos) {
        QStringList esperado = c.esperado;
        // The recorder adds the section number after the settings, so it goes last here too.
        esperado << "seccion 1";
        EXPECT_EQ(abrir(c.clase, c.nivel), esperado) << nombreClase(c.clase).toStdString() << " " << c.nivel;
    }
    EXPECT_TRUE(dialogos.boxes().isEmpty());
}

// A physical-education group held in another educational service keeps no students here; the
// window that asked has said so.
TEST_F(AlumnosDeLaSeccion, AGroupInAnotherServiceOpensNothing)
{
    SeccionDePrueba otroServicio{1, claveDe(C::FC), 2024, 1, 28};
    // Only lugar differs from the FC section of the previous test, so this value alone decides
    // that nothing opens.
    otroServicio.lugar = 4;
    agregarSeccion(otroServicio);
    // An empty list proves that the opener was not called, since a call would have left at least
    // "seccion 1".
    EXPECT_TRUE(abrir(C::FC, 28).isEmpty());
    EXPECT_TRUE(dialogos.boxes().isEmpty());
}
