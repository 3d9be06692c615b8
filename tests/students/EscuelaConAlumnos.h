#pragma once

#include "establishment/EstablecimientoEGB.h"
#include "support/ProgramaTemporal.h"
#include "support/ScriptedDialogService.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>
#include "support/ImpresionQt.h"

// The EGB school logged in, with the student file's members recorded instead of opening the
// file: "agregarAlumno 1", "modificarAlumno 1 2". `alAgregar` runs inside agregarAlumno.
class EgbDePrueba : public EstablecimientoEGB {
public:
    void agregarAlumno(qint32 idSeccion, const QString& = {}, const QString& = {}, const QString& = {},
                       const QString& = {}) override;
    void modificarAlumno(qint32 idSeccion, qint32 idInscripcion) override;

    QStringList llamadas;
    std::function<void(qint32 idSeccion)> alAgregar;
};

// An EGB school, working year 2024:
//   1 A  1º año, morning   D'ANGELO, MARÍA (F, 101, insc. 1); PEÑA, JUAN (M, 102, insc. 2);
//                          ROMERO, LUIS (M, 103, insc. 3); PÉREZ, ANA (F, 104) left (insc. 4 closed)
//   2 B  2º año            no students
//   3 C  dropped           SOSA (M, 105) still open in it
//   5 TPP 1º año, level 34 ROMERO again (insc. 6, his second open inscription); MÉNDEZ, ANA (F, 107)
// and SOTO (M, 106) of 2023 and of another school.
class EscuelaConAlumnos : public ::testing::Test {
protected:
    static constexpr const char* kClave = "1001PP0002";

    void SetUp() override;
    void TearDown() override;

    static void agregarAlumno(const QString& nroDoc, const QString& apellido, const QString& nombre,
                              const QString& sexo);
    static void inscribir(int idInscripcion, const QString& nroDoc, int idSeccion, bool cerrada = false,
                          const QString& clave = kClave, short anio = 2024);

    EgbDePrueba* escuela = nullptr;
    ProgramaTemporal programa;
    ScriptedDialogService dialogos;
};
