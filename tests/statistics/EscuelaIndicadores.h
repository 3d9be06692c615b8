#pragma once

#include "establishment/ProtocoloEstablecimiento.h"
#include "support/ProgramaTemporal.h"
#include "support/ScriptedDialogService.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <QList>
#include <ostream>
#include "support/ImpresionQt.h"

// A school of a branch logged in (key "1001" + organisation type + "0001"), working year 2024,
// full database without sections or students.
class EscuelaIndicadores : public ::testing::Test {
protected:
    void TearDown() override;

    void entrar(ClaseEstablecimiento clase, const char* organizacion,
                const QString& nombre = QStringLiteral("ESCUELA DE PRUEBA"));
    // A section of the school (or of `otra`) in the year.
    struct Seccion {
        int id;
        short anio;
        int anioEstudio;
        QString turno = QStringLiteral("M");
        int nivel = 6;
        QString otra = {};
    };
    void seccion(const Seccion& s);
    // An inscription of student "DNI 3000<id>" (created when new) in the school's section,
    // started on `desde`, withdrawn on `baja` when given, with its state rows in order.
    struct Inscripcion {
        int id;
        short anio;
        int idSeccion;
        QList<int> estados = {51};
        QString desde = {};
        QString baja = {};
        int alumno = 0;  // another inscription's student; 0: his own
        QString nacionalidad = QStringLiteral("ARGENTINA");
    };
    void inscribir(const Inscripcion& i);
    // The lines of INDICADORES in order: "orden|indicador|valor (2 decimals)|total1|total2".
    static QStringList lineas();
    // The tables whose names begin with IND_.
    static QStringList tablasInd();

    QString clave;
    ProgramaTemporal programa;
    ScriptedDialogService dialogos;
};
