#pragma once

#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <memory>

// The program-wide state of one run: the open database, the program folder and the
// school years. Reached through the accessor functions of Mdb and mod_Variables.
struct Contexto {
    std::unique_ptr<db::Database> baseDatos;
    bool baseAbierta = false;
    bool verificacionPendiente = false;  // the start opened a changed file and checks it later
    bool aceptacionPendiente = false;    // the start opened a checked file; its indexes and stamp wait for the window
    QString carpetaAplicacion;  // always ends in "/"
    QString rutaBase;
    QString conexionBase;
    short anioLectivoActual = 0;
    short anioLectivoDestino = 0;
    QString claveSesion;
    QString carpetaProgramaFija;  // set by tests: the program folder to use instead of the executable's
    QDate hoyFijo;                // set by tests: "today"
};

Contexto& contexto();
// Starts a fresh run state (closing the database if open); tests call it before each case.
void reiniciarContexto();

// "Today" for the whole program; tests may fix it.
QDate hoy();
void fijarHoy(const QDate& fecha);
