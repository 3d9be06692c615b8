/*
 * Holds the design of the main menu as constant tables and puts a menu state on a window. The
 * tables list the menus, their commands and the buttons, and are handed out as read-only spans.
 * entradaDiseno turns a name into its designed entry, which a caller can alter and place in an
 * EstadoMenu. aplicarEstadoMenu then finds each entry's object by objectName and sets it.
 */
#include "core/EstadoMenu.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QWidget>

namespace {

// The values follow the order of the rows in kMenus, from Establecimiento at 0 to Cerrar at 11, so
// a new menu must go in the same place in both. SinMenu is -1 and matches no row.
enum MenuId { Establecimiento, Secciones, Alumnos, Transitoria, Listados, Auditoria, Estadisticas, Importaciones,
              Exportaciones, Anteriores, Personal, Cerrar, SinMenu = -1 };

// The first text is the name used for lookups, the second the title with its mnemonic. The twelve
// letters are all different (E, S, A, T, L, U, D, I, X, N, P, C), so a new menu needs a free one.
constexpr MenuPrincipal kMenus[] = {
    {"Establecimiento", "&Establecimiento"},
    {"Secciones", "&Secciones"},
    {"Alumnos", "&Alumnos"},
    {"InscripcionTransitoria", "Inscripción &Transitoria"},
    {"Listados", "&Listados"},
    {"Auditoria", "A&uditoría"},
    {"Estadisticas", "Esta&dísticas"},
    {"Importaciones", "&Importaciones"},
    {"Exportaciones", "E&xportaciones"},
    {"AniosLectivosAnteriores", "Años Lectivos A&nteriores"},
    {"PlantaPersonal", "&Planta de Personal y Nómina"},
    {"Cerrar", "&Cerrar"},
};

// One-letter names keep the flag columns of kComandos narrow. V and S are both true, so only the
// column tells them apart.
constexpr bool V = true;   // visible / enabled
constexpr bool O = false;  // hidden / disabled
constexpr bool S = true;   // separator after the command

// Each row gives the name, the menu, the caption and three flags: visible, enabled and separator
// after. "mnuEstadisticas" with V, O, O shows but cannot be chosen, while "ImportarSB" with O, V,
// O is hidden though enabled. The names are lookup keys and must match the objectName of the
// window's actions exactly, including case.
constexpr ComandoMenu kComandos[] = {
    {"Est_Modificar", Establecimiento, "&Modificar datos", V, V, O},
    {"mnuEqInformatico", Establecimiento, "&Equipamiento informático", V, V, O},
    {"mnuPersonal", Establecimiento, "&Datos del director", V, V, O},
    {"mnuEstBiblio", Establecimiento, "Estado &Biblioteca", V, V, O},
    {"mnuProgramas", Establecimiento, "&Planes y Programas", V, V, O},
    {"medioAmbiente", Establecimiento, "Educación &Ambiental", V, V, O},
    {"CargaSecciones", Secciones, "Ir a secciones", V, V, O},
    {"Modificar_Alumno", Alumnos, "Abrir ficha del alumno", V, V, O},
    {"CambiarDocumentoAlumno", Alumnos, "Cambiar tipo y número documento", V, V, O},
    {"CambiarDocumentoFliar", Alumnos, "Cambiar tipo y número documento Familiar/Tutor", V, V, S},
    {"DarAltaEnSeccion", Alumnos, "Dar de alta en una sección", V, V, O},
    {"Baja_Alumnos", Alumnos, "Dar de baja", V, V, O},
    {"Promocion_Alumnos", Alumnos, "Movimiento de alumnos", V, V, O},
    {"Reubicar_Alumnos", Alumnos, "Reubicar en otra sección", V, V, O},
    {"mnuCondicion", Alumnos, "Condición del alumno", V, V, O},
    {"cargarSAE", Alumnos, "Cargar datos Servicio Alimentario Escolar (SAE)", V, V, O},
    {"mnuCalificaciones", Alumnos, "Calificaciones y asistencias", V, V, S},
    {"mnuAlumnosEnCompensacion", Alumnos, "En compensación", O, V, O},
    {"EgresadosPendientes", Alumnos, "Egresados con áreas o espacios curriculares pendientes", V, V, O},
    {"EgresadosDefinitivos", Alumnos, "Egresados definitivos", V, V, S},
    {"MnuCertif_Alumno_Reg", Alumnos, "Imprimir constancia de alumno regular", V, V, O},
    {"mnuImprimirFichaInscripcion", Alumnos, "Imprimir ficha de inscripción", V, V, O},
    {"VerOfertasEducativas", Transitoria, "Inscribir alumnos transitoriamente", V, V, O},
    {"IrAEstadisticas", Listados, "Alumnos por edad (VAVEdo)", V, V, O},
    {"otrosListados", Listados, "Información Adicional", V, V, O},
    {"ListadosAdicionales", Listados, "Listados Predefinidos", V, V, O},
    {"asistencias", Listados, "Planilla de asistencia", V, V, S},
    {"ListadosPersonalizados", Listados, "Listados Personalizados", V, V, O},
    {"ListadosRamaEducacionFisica", Listados, "Imprimir", O, V, O},
    {"ListadosRamaEspecial", Listados, "Resumenes varios", O, V, O},
    {"AuditarDatos", Auditoria, "Auditar los datos cargados", V, V, O},
    {"mnuEstadisticas", Estadisticas, "Generar Indicadores", V, O, O},
    {"ImportarVT", Importaciones, "Importar datos exportados con versión 5.0", V, V, O},
    {"ImportarVTanterior", Importaciones, "Importar datos exportados con versiones anteriores", V, V, O},
    {"Importar3Ciclo", Importaciones, "Importar 3er Ciclo EGB ", O, V, O},
    {"ImportarSB", Importaciones, "Importar Secundaria Básica", O, V, O},
    {"Exportar_Korva", Exportaciones, "Generar archivo para enviar Base de Datos", V, V, O},
    {"Exportar_SAE", Exportaciones, "Exportar a Servicio Alimentario Escolar (SAE)", V, V, O},
    {"Exportar_Salud", Exportaciones, "Exportar a Comisión Mixta de Salud y Educación", V, V, O},
    {"exportar3ciclo", Exportaciones, "Exportar 3er Ciclo EGB", O, V, O},
    {"exportarResguardo", Exportaciones, "Exportación de Resguardo", V, V, O},
    {"ExportarPolimodal", Exportaciones, "Exportar a Polimodal", O, V, O},
    {"VerdatosHistoricos", Anteriores, "Ir a años lectivos anteriores", V, V, O},
    {"pofa", Personal, "Ir a planta de personal y nómina", V, O, O},
    {"mmuCerrar", Cerrar, "Cerrar la sesión", V, V, O},
    {"ImprimirManualUsuario", Cerrar, "Imprimir Manual de usuario", O, V, O},
    {"acercaDe", SinMenu, "Ace&rca de", V, V, O},
};

// Each row gives the button's caption, its menu and the name of a label, or nullptr when it has
// none. Only Secciones has a label, "L_secciones", which entradaDiseno can look up.
constexpr BotonMenu kBotones[] = {
    {"Establecimiento", Establecimiento, nullptr},
    {"Secciones", Secciones, "L_secciones"},
    {"Alumnos", Alumnos, nullptr},
    {"Inscripción Transitoria", Transitoria, nullptr},
    {"Listados", Listados, nullptr},
    {"Auditoría", Auditoria, nullptr},
    {"Estadísticas", Estadisticas, nullptr},
    {"Importaciones", Importaciones, nullptr},
    {"Exportaciones", Exportaciones, nullptr},
    {"Años Lectivos Anteriores", Anteriores, nullptr},
    {"Planta de Personal y Nómina", SinMenu, nullptr},
    {"Cerrar", Cerrar, nullptr},
};

QString texto(const char* utf8)
{
    // The captions hold accented letters, which would be garbled if read as Latin-1.
    return QString::fromUtf8(utf8);
}

}  // namespace

std::span<const MenuPrincipal> menusPrincipales()
{
    // The span points into a constant array that lasts as long as the program, so callers may keep
    // it; the same holds for the two below.
    return kMenus;
}

std::span<const ComandoMenu> comandosMenu()
{
    return kComandos;
}

std::span<const BotonMenu> botonesMenu()
{
    return kBotones;
}

// Searches commands, then menus, then button labels, and the first match wins. Only commands carry
// designed flags: "ImportarSB" comes back hidden, enabled and with its caption, while "Alumnos" is
// a menu and comes back visible and enabled.
EntradaMenu entradaDiseno(const QString& nombre)
{
    for (const ComandoMenu& c : kComandos)
        if (nombre == QLatin1String(c.nombre))
            return {nombre, c.visible, c.habilitado, texto(c.texto)};
    for (const MenuPrincipal& m : kMenus)
        if (nombre == QLatin1String(m.nombre))
            return {nombre, true, true, texto(m.titulo)};
    // Rows without a label must be skipped, because a null name would compare equal to an empty
    // one.
    for (const BotonMenu& b : kBotones)
        if (b.etiqueta && nombre == QLatin1String(b.etiqueta))
            return {nombre, true, true, texto(b.texto)};
    // An unknown name still gives an entry, visible and enabled but with an empty text; applied to
    // an existing action, it would blank the caption.
    return {nombre, true, true, {}};
}

void aplicarEstadoMenu(QWidget* ventana, const EstadoMenu& estado)
{
    if (!ventana)
        return;
    // Entries are applied in order, so a later one for the same name prevails. A name the window
    // lacks is passed over without an error, unlike in aplicarAjustes.
    for (const EntradaMenu& e : estado) {
        // Actions are tried first, then menus, then labels, and only the first kind found is
        // changed.
        if (auto* accion = ventana->findChild<QAction*>(e.nombre)) {
            accion->setVisible(e.visible);
            accion->setEnabled(e.habilitado);
            accion->setText(e.texto);
        } else if (auto* menu = ventana->findChild<QMenu*>(e.nombre)) {
            // Menus and labels take only the text; the entry's visible and enabled flags have no
            // effect on them.
            menu->setTitle(e.texto);
        } else if (auto* etiqueta = ventana->findChild<QLabel*>(e.nombre)) {
            etiqueta->setText(e.texto);
        }
    }
}
