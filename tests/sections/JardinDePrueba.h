#pragma once

#include "support/ProgramaTemporal.h"
#include "support/ScriptedDialogService.h"
#include "ControlesDePrueba.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

// A kindergarten school logged in, working year 2024, today 15/05/2024:
//   1 ROJA  (I1, age 3, morning)   3 open inscriptions (2 girls), 1 closed
//   2 AZUL  (I2, age 4, afternoon) no students
//   3, 4 VERDE, integrated group 7 (M, ages 4 and 5, morning); row 4 has 2 students, one of
//     them neither "F" nor "M"
//   5 NARANJA, closed in 2024
// Another school has group 40 in 2023, the highest of the table.
// Sections: 2 single, 1 group, 3 in all; school enrolment 5, girls 3, boys 2.
class JardinDePrueba : public ::testing::Test {
protected:
    static constexpr const char* kClave = "1001JI0001";

    void SetUp() override;
    void TearDown() override;

    struct Seccion {
        int id;
        QString nombre;
        QString tipo;
        int anioEstudio;
        QString turno;
        int grupo = 0;
        int nivel = 1;
        QString clave = kClave;
        short anio = 2024;
        bool baja = false;
    };
    static void agregarSeccion(const Seccion& s);
    // An open inscription (or a closed one) of a new student in the section.
    static void inscribir(int idSeccion, const QString& nroDoc, const QString& sexo, bool cerrada = false);
    // The sections of the school as "ID:NAME:TYPE:AGE:SHIFT:GROUP", by id, the closed ones too.
    static QStringList filasSecciones();

    ProgramaTemporal programa;
    ScriptedDialogService dialogos;
};
