#pragma once

#include "establishment/EstablecimientoActual.h"
#include "support/ProgramaTemporal.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>

// Readable failures for texts and lists of texts.
inline void PrintTo(const QString& texto, std::ostream* os)
{
    *os << '"' << texto.toStdString() << '"';
}
inline void PrintTo(const QStringList& textos, std::ostream* os)
{
    *os << '[' << textos.join(" | ").toStdString() << ']';
}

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
