#pragma once

#include "ControlesDePrueba.h"
#include "establishment/ProtocoloEstablecimiento.h"
#include "support/ProgramaTemporal.h"
#include "support/ScriptedDialogService.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <gtest/gtest.h>

class QDialog;
class QWidget;

// One school of a branch logged in ("ESCUELA DE PRUEBA", key "1001" + organisation type +
// "0001"), working year 2024, today 04/03/2024, full database without sections.
class EscuelaDeRama : public ::testing::Test {
protected:
    void TearDown() override;

    void entrar(ClaseEstablecimiento clase, const char* organizacion);
    // A row of SECCIONES of the school in 2024 (codes not given are 0, texts empty).
    struct Seccion {
        int id;
        QString nombre;
        int tipoEducacion;
        int nivel;
        int anioEstudio;
        QString turno = "M";
        QString tipo = "I";
        int modalidad = 0;
        int terminalidad = 0;
        int multiple = 0;
        short anio = 2024;
        int ciclo = 0;
        QString otra = {};
    };
    void agregarSeccion(const Seccion& s);
    // An open inscription of a new student in the section.
    void inscribir(int idSeccion, const QString& nroDoc);
    // Selected columns of the school's sections, one text per section by id, fields joined by "/".
    QStringList secciones(const QString& columnas) const;
    // Runs `abrir` and drives the window it shows modally with `usar`.
    void conVentana(const std::function<void()>& abrir, const std::function<void(QDialog&)>& usar);

    QString clave;
    ProgramaTemporal programa;
    ScriptedDialogService dialogos;
};
