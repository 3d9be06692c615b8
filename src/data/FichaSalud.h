#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

// A student's health sheet: SALUD_ALUM (insurance and contacts) and FICHA_SALUD_ALUM (one row an
// item), their one writer. Texts come as typed.
struct ItemFichaSalud {
    short dato = 0;
    QString valor;
    QString valorAuxiliar;
    QString descripcion;
    QString comentario;
    QVariant fecha;  // stored form of the item's date
};

struct FichaSalud {
    QString tipoDoc;
    QString nroDoc;
    qint32 idInscripcion = 0;
    QString obraSocial, nroAfiliado;
    QString hospital, dirHospital, medico, dirMedico, familiar, dirFamiliar;
    std::optional<bool> tieneObraSocial;  // none chosen: unknown
    bool completo = false;
    bool actualizo = false;
    QList<ItemFichaSalud> items;
};

// Saves the sheet in one transaction: the insurance and contacts (a student without a row gets
// one only when there is something to keep), the inscription's two report answers and every
// item. The open inscription must exist (error 3021).
void guardarFichaSalud(const FichaSalud& ficha);

// The merges of an import (FusionPorClave, FusionFilas.h): the insurance rows of another
// database that the table lacks, by student; the items, by student and item, from a table of
// the items' columns.
struct FusionPorClave;
const FusionPorClave& fusionSaludAlumnos();
const FusionPorClave& fusionFichasSalud();
