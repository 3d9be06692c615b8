#pragma once

#include "support/ProgramaTemporal.h"
#include "support/ScriptedDialogService.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include "support/ImpresionQt.h"

class QDialog;

// A primary school ("ESCUELA DE PRUEBA", key 1001PP0001, branch "E") logged in, working year
// 2026, today 05/03/2026, full database.
class PerfilDePrueba : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Drives the next window shown modally with `usar`, then runs `abrir`.
    void conVentana(const std::function<void()>& abrir, const std::function<void(QDialog&)>& usar);
    // The rows of the SQL as texts, fields joined by "/" (Null as "-").
    static QStringList filas(const QString& sql, const QVariantList& params = {});
    // A trigger that makes inserts into the table fail when the condition (on NEW) holds.
    static void fallarInsercion(const QString& tabla, const QString& condicion);
    // The last message box's text.
    QString ultimoMensaje() const;

    static const QString kClave;
    ProgramaTemporal programa;
    ScriptedDialogService dialogos;
};
