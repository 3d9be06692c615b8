#pragma once

#include "staff/EstablecimientoPofa.h"
#include "support/ProgramaTemporal.h"
#include "support/ScriptedDialogService.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>
#include "support/ImpresionQt.h"

// The school "ESCUELA DE PRUEBA" (key "1001PP0001") logged in, working year 2024, today
// 04/03/2024, full database, no staff; with helpers that add staff rows and build a central
// staff database in a folder of its own.
class PlantaDePrueba : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A teacher; answers his id.
    qint32 docente(const QString& documento, const QString& apellido, bool rrhh = false, qint32 id = 0,
                   const QString& fnacim = "19800115");
    // A post of the teacher at the school (or at `clave`); answers its id.
    qint32 cargo(qint32 idDocente, const QString& secuencia, bool rrhh = false, bool noExiste = false,
                 const QString& clave = {});
    void seccion(qint32 id, const QString& nombre, short anio = 2024, int anioEstudio = 1);
    void vincularSeccion(qint32 idDocente, qint32 idCargo, qint32 idSeccion, short anio = 2024, short laboral = 1);
    void vincularOtros(qint32 idDocente, qint32 idCargo, short frente, short anio = 2024, short laboral = 1);

    // Rows of an SQL text, each row's columns joined by "/".
    QStringList filas(const QString& sql, const db::Params& params = {}) const;

    // "Base de Datos1.mdb" in carpetaCentral with PersonalGral and CargosGral shaped as the
    // roster's tables; `sql` fills them.
    QString crearBaseCentral(const QString& sql);

    QString clave = QStringLiteral("1001PP0001");
    ProgramaTemporal programa;
    ScriptedDialogService dialogos;
    QTemporaryDir carpetaCentral;
    EstablecimientoPofa pofa;
};
