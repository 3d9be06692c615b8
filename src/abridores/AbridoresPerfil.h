#pragma once

#include "core/AbridorVentanas.h"

#include <QString>

// The windows of the school's own data that the main window and the school search open.
struct AbridoresPerfil {
    struct {
        Abridor<void()> abrirModificar;
        // A new school: its key, "" when none was saved.
        Abridor<QString()> abrirNuevo;
    } F_ESTABLECIMIENTO_MODIFICAR;
    struct {
        Abridor<void()> abrir;
    } F_OTROS_DATOS_ESTABLECIMIENTO;
    struct {
        Abridor<void()> abrir;
    } F_DATOS_DIRECTOR;
    struct {
        Abridor<void()> abrir;
    } F_ESTADO_BIBLIOTECA;
    struct {
        Abridor<void()> abrir;
    } F_PROGRAMAS;
    struct {
        Abridor<void()> abrir;
    } F_MEDIO_AMBIENTE;
};

// The openers in use, installed by the shell at start-up; a test may replace one.
inline AbridoresPerfil& abridoresPerfil()
{
    return abridoresEnUso<AbridoresPerfil>();
}
