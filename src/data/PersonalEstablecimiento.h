#pragma once

#include "data/consultasPersonal.h"
#include "platform/db/Recordset.h"

#include <QString>
#include <optional>

// A person's role at the school (ESTABLECIMIENTO_PERSONAL).
struct RolEstablecimiento {
    DatosPersona persona;
    QString cargo;
    int situacion = 0;
    bool responsable = false;
    QString comentario;  // the director's observations, the responsible's working hours
};

// The director and the census responsible of one school: their rows of ESTABLECIMIENTO_PERSONAL,
// whose one writer this is, and the PERSONAL rows they point to, which other schools and section
// teachers share.
class PersonalEstablecimiento {
public:
    explicit PersonalEstablecimiento(QString clave);

    // The director's row with its person and situation name (empty when the school has none).
    db::Recordset director() const;
    // The flagged row that is not a director of situation 1, with its post's description.
    db::Recordset responsable() const;

    // Whether the document is the school's director's.
    bool esDirector(const QString& tipoDoc, const QString& nroDoc) const;
    // Whether the document has a role at any school.
    static bool tieneRol(const QString& tipoDoc, const QString& nroDoc);
    // The PERSONAL row of the document.
    static std::optional<DatosPersona> persona(const QString& tipoDoc, const QString& nroDoc);
    // Who, besides the director's own row, holds the document at this school.
    std::optional<DatosPersona> otroDelEstablecimiento(const QString& tipoDoc, const QString& nroDoc) const;

    // Writes both roles in one transaction, the responsible only when given. Only the row of
    // the responsible keeps the flag; the school's other rows are left as they are.
    void guardar(const RolEstablecimiento& director, const std::optional<RolEstablecimiento>& responsable) const;

private:
    qint64 filaDirector() const;
    // Each answers the row it wrote.
    qint64 guardarDirector(const RolEstablecimiento& rol, qint64 fila) const;
    qint64 guardarResponsable(const RolEstablecimiento& rol, qint64 filaDir) const;

    QString clave_;
};

// The merge of an import (FusionPorClave, FusionFilas.h): the roles of another database that the
// table lacks, by person, school and post.
struct FusionPorClave;
const FusionPorClave& fusionPersonalEstablecimiento();
