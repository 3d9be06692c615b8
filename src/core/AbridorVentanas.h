#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>

// The one way a window or a member of the establishment opens a window of another subsystem:
// by the window's name and entry method ("F_ED_INICIAL.abrirAgregar"). The windows' own
// layer registers its entries at start-up, so the layers below never include a window, and
// tests put scripted fakes in their place.
//
// An entry takes its arguments in the order of the entry method and answers what the method
// answers (Empty for none).

using EntradaVentana = std::function<QVariant(const QVariantList& argumentos)>;

// Registers (or replaces) an entry.
void registrarVentana(const QString& entrada, EntradaVentana abrir);
// Forgets every entry (a test starts from none).
void quitarVentanas();
bool ventanaDisponible(const QString& entrada);

// Runs the entry. An entry nobody registered raises 3251 ("... no disponible en esta
// versión"): the command that leads to it should have been disabled.
QVariant abrirVentana(const QString& entrada, const QVariantList& argumentos = {});
