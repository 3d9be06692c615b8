#pragma once

#include "establishment/EstablecimientoActual.h"
#include "support/ProgramaTemporal.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>
#include "support/ImpresionQt.h"

// The key of the test school of each branch: "1001JI0001" (Inicial) to "1001EE0012" (Especial);
// the general part's entry is the EGB school's.
QString claveDe(ClaseEstablecimiento clase);

// A school of the establishment master, in district 001 and dependency 1.
void agregarEscuela(const QString& clave, const QString& nombre);

// A row of SECCIONES; codes the fixture does not set are 0 or empty.
struct SeccionDePrueba {
    int id;
    QString clave;
    short anio = 2024;
    int tipoEducacion = 1;
    int nivel = 6;
    int anioEstudio = 1;
    QString nombre = "A";
    QString turno = "M";
    QString tipoSeccion = "I";
    int modalidad = 0;
    int terminalidad = 0;
    int ciclo = 0;
    int lugar = 1;
    QString otraTerminalidad = {};
    QString descripcionTipo = {};
    bool baja = false;
    int multiple = 0;
};
void agregarSeccion(const SeccionDePrueba& s);

// A fresh program folder with the full database, working year 2024 (movements into 2025) and
// the twelve test schools, none of them logged in.
class ConEscuelas : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    ProgramaTemporal programa;
};

// A student of ALUMNO ("DNI" nroDoc, born 10/03/2019) inscribed since 01/03/2024 in a section of
// the school in 2024; cerrada: the inscription has ended.
void agregarInscripto(int idInscripcion, const QString& clave, int idSeccion, const QString& nroDoc,
                      const QString& sexo, const QString& apellido, bool cerrada = false);

// The kindergarten of the test schools logged in, with its sections of 2024:
//   1 ROJA      room of 3, single   GARCÍA (F), LÓPEZ (M); PÉREZ (F) left, inscription closed
//   2 AZUL      room of 4, single   no students
//   3 VERDE     room of 4  } integrated group 5: SOSA (F)
//   4 VERDE     room of 5  }                     RUIZ (M)
//   6 AMARILLA  room of 5, single, dropped
// and one section of 2023 and one of another school, both with a student.
class ConJardin : public ConEscuelas {
protected:
    void SetUp() override;
    QString jardin = claveDe(ClaseEstablecimiento::Inicial);
};
