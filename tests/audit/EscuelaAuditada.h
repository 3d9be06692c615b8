#pragma once

#include "establishment/EstablecimientoEGB.h"
#include "support/ProgramaTemporal.h"
#include "support/ScriptedDialogService.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>
#include "support/ImpresionQt.h"

// An EGB school whose levels and type of education the test chooses.
class EscuelaDePrueba : public EstablecimientoEGB {
public:
    ConsultaSql niveles(qint32 = 0) override;
    QString tipoEducacion() override { return QString::number(tipo); }

    QList<int> codigos = {6};
    int tipo = 1;
};

// The school "1001PP0002" ("ESCUELA DE PRUEBA") logged in, working year 2024, today 04/03/2024,
// full database without sections; settings in the program folder.
class EscuelaAuditada : public ::testing::Test {
protected:
    static constexpr const char* kClave = "1001PP0002";

    void SetUp() override;
    void TearDown() override;

    // A live section of the school in 2024.
    static void seccion(int id, const QString& nombre, int tipoEducacion, int nivel, int anioEstudio,
                        const QString& tipo = "I", int ciclo = 0, const QString& turno = "M");
    static void alumno(const QString& nroDoc, const QString& apellido, const QString& nombre, const QString& sexo,
                       const QString& nacimiento, const QString& tipoDoc = "DNI");
    // An open inscription of the student in the section; its id.
    static int inscribir(int idSeccion, const QString& nroDoc, const QString& tipoDoc = "DNI");
    static void estado(int idInscripcion, int idEstado);
    // `cantidad` students of the sex ("<prefijo>1"...) born in 2014, inscribed in the section.
    static void inscribirVarios(int idSeccion, const QString& prefijo, int cantidad, const QString& sexo);

    QString carpetaReportes() const { return programa.carpeta() + "Reportes/"; }
    QByteArray leer(const QString& archivo) const;

    ProgramaTemporal programa;
    ScriptedDialogService dialogos;
    EscuelaDePrueba* escuela = nullptr;
};
