#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

// The key of an educational offer as a temporary inscription stores it: -1 for what the
// branch's offers lack (cycle, modality, terminality).
struct ClaveOferta {
    qint32 tipoEducacion = 0;
    qint32 nivel = 0;
    qint32 anioEstudio = 0;
    QString turno;
    qint32 modalidad = -1;
    qint32 terminalidad = -1;
    short ciclo = -1;
};

namespace db {
class Database;
}

// One new row; siblings in the school null when not given.
void agregarInscripcionTransitoria(const QString& clave, short anio, const QString& tipoDoc, const QString& nroDoc,
                                   const ClaveOferta& oferta, const QDate& fechaDesde, const QVariant& hermanos);
// Sets the date and siblings of the student's row of the offer (its key leaves the cycle out);
// false when there is none.
bool modificarInscripcionTransitoria(const QString& clave, short anio, const QString& tipoDoc, const QString& nroDoc,
                                     const ClaveOferta& oferta, const QDate& fechaDesde, const QVariant& hermanos);
// The cycle of the student's row that holds the offer's key, which leaves the cycle out; an
// invalid value when there is no such row.
QVariant cicloInscripcionTransitoria(const QString& clave, short anio, const QString& tipoDoc, const QString& nroDoc,
                                     const ClaveOferta& oferta);
// Deletes the student's temporary inscription of the school and year in that offer only.
void eliminarInscripcionTransitoriaOferta(const QString& clave, short anio, const QString& tipoDoc,
                                          const QString& nroDoc, const ClaveOferta& oferta);
// Deletes the student's temporary inscriptions of the school and year, in every offer.
void eliminarInscripcionTransitoria(const QString& clave, const QString& tipoDoc, const QString& nroDoc,
                                    short anioLectivo);
// The merge of a hand-over from another school (the exchange import), one statement inside the
// caller's transaction: every row of `desde` (schema-qualified), which holds the columns a
// temporary inscription takes from the file. Answers how many were added.
int agregarInscripcionesTransitoriasDesde(db::Database& base, const QString& desde);
// The condition that selects the offer's temporary inscriptions, on the table's own name; the
// shift quoted, the codes as numbers, -1 values left out.
QString condicionOfertaTransitoria(const ClaveOferta& oferta);
