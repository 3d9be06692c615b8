#pragma once

#include "establishment/EstablecimientoActual.h"
#include "platform/db/Database.h"
#include "support/ProgramaTemporal.h"
#include "support/ScriptedDialogService.h"
#include "ControlesDePrueba.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>


class QDialog;
class QWidget;

// A school of one branch logged in, working year 2024, with the sections a test adds. The
// section forms are opened as the section list opens them: through the branch's altaSeccion
// and ModificarSeccion.
class FormularioDePrueba : public ::testing::Test {
protected:
    void TearDown() override;

    // The school "ESCUELA DE PRUEBA" of the key (its characters 5-6 the organisation type).
    void iniciar(ClaseEstablecimiento clase, const QString& clave);

    struct Seccion {
        int id;
        int nivel;
        int anioEstudio;
        QString nombre;
        QString tipo = "I";
        QString turno = "M";
        int grupo = 0;
        int ciclo = 0;
        int tipoEducacion = 1;
        QString clave = {};  // the school's when empty
        int lugar = 1;
    };
    void agregarSeccion(const Seccion& s) const;
    // The school's sections of 2024 as the listed columns joined by ":", by id.
    QStringList filas(const QString& columnas) const;
    // Each row of the query as its columns joined by ":".
    static QStringList filasDe(const QString& sql, const db::Params& params = {});

    // Opens the form for adding (or modifying the section) and hands it to `usar`.
    void abrirAgregar(const std::function<void(QDialog&)>& usar);
    void abrirModificar(qint32 idSeccion, const std::function<void(QDialog&)>& usar);

    QString clave;
    ProgramaTemporal programa;
    ScriptedDialogService dialogos;
};
