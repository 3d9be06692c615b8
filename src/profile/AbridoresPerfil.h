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

// The openers in use: the school's data windows from the start; a test may replace one.
AbridoresPerfil& abridoresPerfil();
// Puts the school's data windows back in every opener.
void registrarVentanasPerfil();
