#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// What a student handed in at a school (DOCUMENTACION_ALUM, one row a student and school) and
// his answers to the other-data questions (OTROS_DATOS_ALUM, one row an answer): their one
// writer. Documents are stored in their stored form.

// The documentation a student handed in at a school, with the school of origin.
struct DocumentacionAlumno {
    // Box texts of the four numbers: a new row stores Null for an empty box, an updated one 0.
    QString distancia;
    QString legajo;
    QString libroMatriz;
    QString nroFolio;
    QString claveProcedencia;        // key of the school chosen in the search ("" none)
    bool escuelaElegida = false;     // the school box shows a school
    short procedencia = 0;           // 0 none, 1 "Esta Provincia", 2 "Este País", 3 "Otro País"
    QString descripcionProcedencia;
    short ambito = 0;                // 0 none, 1 "Estatal", 2 "Privado"
    short anioProcedencia = 0;       // 0: none chosen
    bool repitente = false;
    bool constEstudio = false;
    bool fotocConstEstudio = false;
    bool fotocDni = false;
    bool actualDni = false;
    bool fotocPartNac = false;
    bool constDoc = false;
    bool constDomic = false;
};

// One answer of the other-data questions: its code and value (Null for none).
struct OtroDatoAlumno {
    short dato;
    QVariant valor;
};

// The student's documentation row at the school, updated or added, in its own transaction
// (nested in the caller's when there is one).
void guardarDocumentacionAlumno(const QString& tipoDoc, const QString& nroDoc, const QString& clave,
                                const DocumentacionAlumno& documentacion);
// Each answer added, or written over the stored one, dated today.
void guardarOtrosDatos(const QString& tipoDoc, const QString& nroDoc, const QList<OtroDatoAlumno>& datos);

// The merges of an import (FusionPorClave, FusionFilas.h): the documentation rows of another
// database that the table lacks, by student and school; the answers, by student and question.
struct FusionPorClave;
const FusionPorClave& fusionDocumentacionAlumnos();
const FusionPorClave& fusionOtrosDatosAlumnos();
