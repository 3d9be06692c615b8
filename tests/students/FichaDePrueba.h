#pragma once

#include "establishment/ProtocoloEstablecimiento.h"
#include "support/ProgramaTemporal.h"
#include "support/ScriptedDialogService.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include "support/ImpresionQt.h"

class QDialog;

// The EGB school "1001PP0002" logged in, working year 2024, today 15/05/2024, with section 1
// (first year of level 6, type of education 1) and section 2 (second year); inscription 41 of
// another school is the highest of the table.
class FichaDePrueba : public ::testing::Test {
protected:
    static constexpr const char* kClave = "1001PP0002";

    void SetUp() override;
    void TearDown() override;

    // Logs in the test school of another branch ("1001EE0012" special education ...), with the
    // same sections.
    void ingresar(ClaseEstablecimiento clase, const QString& clave);
    // Opens the student file for adding in section 1 through the current establishment, and
    // drives it.
    void agregar(const std::function<void(QDialog&)>& usar, int idSeccion = 1);
    void modificar(int idInscripcion, const std::function<void(QDialog&)>& usar, int idSeccion = 1);
    // "COLUMN=value|..." of the rows of a query (Null as "null").
    static QStringList filas(const QString& sql);

    ProgramaTemporal programa;
    ScriptedDialogService dialogos;
    QString clave = kClave;
};

// Types a document and leaves the number box, as a user does.
void escribirDocumento(QDialog& v, const QString& tipo, const QString& nro);
// Fills the required personal data of a student born on `nacimiento` (dd/mm/yyyy).
void completarDatos(QDialog& v, const QString& apellido, const QString& nombre, const QString& sexo,
                    const QString& nacimiento, const QString& fechaInscripcion);
void elegir(QDialog& v, const char* lista, int posicion);
// Gives the focus to the control `nombre` and types `texto` over what it holds, as a user does.
void teclear(QDialog& v, const char* nombre, const QString& texto);
// Leaves the focused control with Tab, as a user does.
void salirConTab();
