#pragma once

#include <QString>
#include <QVariant>

// The plans and programmes of one school (PROGRAMAS, with OTROS_PROGRAMAS for the programmes
// of its own), the one writer of both. Ids continue from the highest of the whole table.
class ProgramasEstablecimiento {
public:
    static constexpr int kOtro = 26;        // a programme of the school's own, named by it
    static constexpr int kNoParticipa = 27;  // the school takes part in none

    explicit ProgramasEstablecimiento(QString clave);

    // A programme of the catalogue, or with kOtro one named `nombreOtro` of `dependenciaOtro`;
    // the school's kNoParticipa row goes. A count not given is Null. One transaction.
    void agregar(int idDato, const QVariant& matricula, const QVariant& comunidad, const QString& nombreOtro = {},
                 const QString& dependenciaOtro = {}) const;
    // Records that the school takes part in no programme.
    void agregarNoParticipa() const;
    // The programme, with its own row when it is an other programme. One transaction.
    void eliminar(int idPrograma) const;

    // The dependency of a programme: its catalogue entry's, or the one typed for an other.
    QString dependencia(int idPrograma) const;
    // "Matrícula: n   Comunidad: m" of a programme; empty when there is none.
    QString destinatarios(int idPrograma) const;

private:
    QString clave_;
};

// The merges of an import (FusionPorClave, FusionFilas.h): the programmes of another database that
// the school lacks, by school and programme; the school's own programmes, by school and id.
struct FusionPorClave;
const FusionPorClave& fusionProgramas();
const FusionPorClave& fusionOtrosProgramas();
