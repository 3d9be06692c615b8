/*
 * Supplies the functions through which other windows open the roster's two windows without
 * including their headers. Each function builds its window, hands it the roster object and any ids
 * it needs, and then opens it. registrarVentanasPofa installs the set, so it has to run before a
 * caller relies on these openers.
 */
#include "abridores/AbridoresPofa.h"

#include "staff/EstablecimientoPofa.h"
#include "staff/F_DOCENTE_CARGOS.h"
#include "staff/F_VINCULAR_CARGOS.h"

#include <QApplication>

namespace {

AbridoresPofa reales()
{
    return {
        .F_DOCENTE_CARGOS =
            {
                .abrirAgregar =
                    [](EstablecimientoPofa* EstabPofa) {
                        // The window is a local object and is destroyed when the function returns,
                        // so nothing may keep a pointer to it. EstabPofa is set before the opening
                        // call.
                        F_DOCENTE_CARGOS ficha(QApplication::activeWindow());
                        ficha.EstabPofa = EstabPofa;
                        ficha.abrirAgregar();
                    },
                .abrirModificar =
                    [](EstablecimientoPofa* EstabPofa, qint32 idDocente, qint32 idCargo) {
                        F_DOCENTE_CARGOS ficha(QApplication::activeWindow());
                        ficha.EstabPofa = EstabPofa;
                        ficha.abrirModificar(idDocente, idCargo);
                    },
            },
        .F_VINCULAR_CARGOS = {.abrir =
                                  [](EstablecimientoPofa* EstabPofa, qint32 idDocente, qint32 idCargo,
                                     const QString& rama, double horasModulos, const QString& docente) {
                                      // The link editor takes its post through fields, all filled
                                      // in before abrir; only the teacher's text goes as an
                                      // argument.
                                      F_VINCULAR_CARGOS vinculos(QApplication::activeWindow());
                                      vinculos.EstabPofa = EstabPofa;
                                      vinculos.Id_Docente = idDocente;
                                      vinculos.Id_Cargo = idCargo;
                                      vinculos.Rama = rama;
                                      vinculos.HorasModulos = horasModulos;
                                      vinculos.abrir(docente);
                                  }},
    };
}

}  // namespace

void registrarVentanasPofa()
{
    instalarAbridores(reales());
}
