#pragma once

#include <QList>
#include <QString>

// The help pages the windows open, by what they explain. Every window takes its page from
// here, so the whole set can be checked against the folder "Manual".
enum class PaginaAyuda {
    Indice,
    Ingreso,
    AgregarUsuario,
    Establecimiento,
    Equipamiento,
    Director,
    Biblioteca,
    Programas,
    MedioAmbiente,
    Secciones,
    FormularioSeccion,
    FormacionProfesional,
    AlumnosPorSeccion,
    FichaAlumno,
    Tutores,
    FichaSalud,
    BuscarAlumnos,
    CambiarDocumento,
    Baja,
    Promocion,
    Reubicar,
    CondicionAlumno,
    ServicioAlimentario,
    Calificaciones,
    Egresados,
    EgresadosDefinitivos,
    InscripcionTransitoria,
    FichaTransitoria,
    AlumnosPorEdad,
    InformacionAdicional,
    ListadosPredefinidos,
    ListadosPersonalizados,
    ListadosDeRama,
    Auditoria,
    Indicadores,
    Importacion,
    Exportacion,
    SeccionesAExportar,
    AniosAnteriores,
    Docentes,
    FichaDocente,
};

// The page's file in the folder "Manual", with the section it opens at after a "#" when
// it has one ("c8_1.htm#813").
QString paginaAyuda(PaginaAyuda pagina);

// Every page of the table, in its order.
QList<PaginaAyuda> todasLasPaginasAyuda();
