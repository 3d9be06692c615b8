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

// An EGB school ("ESCUELA DE PRUEBA", key 1001PP0001) logged in, working year 2024 (no sections
// then), with the year 2022 to look back at:
//   1 A   live      ALBA (F, insc. 1, born 15/07/2010), BRUNO (M, 2) open;
//                   CORA (F, 3), DIEGO (M, 4) withdrawn (FECHA_BAJA)
//   2 B   dropped   EVA (F, 5) open
//   3 C   live      no inscriptions
//   4 P   live      level 7 (Polimodal), GUSTAVO (M, 6) open
//   5 D   live      HILDA (F, 7), IVÁN (M, 8), both withdrawn
// and, not to be counted, FEDERICO (M, 9) without a section, a student of section 1 in 2023
// (10) and one of another school's section 1 in 2022 (11).
// ALBA has two tutors: GÓMEZ JUAN (ALBAÑIL), linked first, and LÓPEZ ANDREA (ABOGADA).
class EscuelaHistorica : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The rows of the student, inscription, state and section tables, as text.
    QStringList tablasDeAlumnos() const;
    // Runs `abrir` and drives the window it shows modally with `usar`.
    void conVentana(const std::function<void()>& abrir, const std::function<void(QDialog&)>& usar);

    const QString clave = QStringLiteral("1001PP0001");
    ProgramaTemporal programa;
    ScriptedDialogService dialogos;
};
