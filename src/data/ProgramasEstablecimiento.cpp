/*
 * Records the programmes a school takes part in, one PROGRAMAS row for each. A programme of the
 * school's own also has a row in OTROS_PROGRAMAS, reached through ID_OTROS, which is 0 in the
 * other rows. agregar and eliminar keep the two tables in step inside a transaction.
 */
#include "data/ProgramasEstablecimiento.h"

#include "data/Mdb.h"
#include "data/consultasEstablecimiento.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Value.h"

#include <utility>

ProgramasEstablecimiento::ProgramasEstablecimiento(QString clave) : clave_(std::move(clave)) {}

void ProgramasEstablecimiento::agregar(int idDato, const QVariant& matricula, const QVariant& comunidad,
                                       const QString& nombreOtro,
                                       const QString& dependenciaOtro) const
{
    db::Transaction transaccion(baseDatos());
    int idOtros = 0;
    // The school's own programme is stored first because its new id goes into the PROGRAMAS row
    // below.
    if (idDato == kOtro)
        idOtros = agregarRegistroConId("ID_OTROS", "OTROS_PROGRAMAS", {"CLAVE", "DESCRIPCION", "DEPENDENCIA"},
                                       {clave_, nombreOtro, dependenciaOtro});
    // Taking part in a programme contradicts the kNoParticipa row, so it goes in the same
    // transaction.
    borrarRegistros("PROGRAMAS", "WHERE ID_DATO = ? AND CLAVE = ?", {kNoParticipa, clave_});
    agregarRegistroConId("ID_PROGRAMA", "PROGRAMAS", {"CLAVE", "ID_DATO", "MATRICULA", "COMUNIDAD", "ID_OTROS"},
                         {clave_, idDato, matricula, comunidad, idOtros});
    transaccion.commit();
}

void ProgramasEstablecimiento::agregarNoParticipa() const
{
    agregarRegistroConId("ID_PROGRAMA", "PROGRAMAS", {"CLAVE", "ID_DATO", "ID_OTROS"}, {clave_, kNoParticipa, 0});
}

void ProgramasEstablecimiento::eliminar(int idPrograma) const
{
    db::Transaction transaccion(baseDatos());
    db::Recordset fila = baseDatos().openRecordset(
        "SELECT ID_DATO, ID_OTROS FROM PROGRAMAS WHERE ID_PROGRAMA = ? AND CLAVE = ?", {idPrograma, clave_});
    // Read before the PROGRAMAS row is deleted, as that row alone holds the ID_OTROS. An id of
    // another school finds nothing here, and the deletion below matches nothing either.
    if (!fila.eof() && fila.value("ID_DATO").toInt() == kOtro)
        borrarRegistros("OTROS_PROGRAMAS", "WHERE ID_OTROS = ? AND CLAVE = ?", {fila.value("ID_OTROS"), clave_});
    borrarRegistros("PROGRAMAS", "WHERE ID_PROGRAMA = ? AND CLAVE = ?", {idPrograma, clave_});
    transaccion.commit();
}

QString ProgramasEstablecimiento::dependencia(int idPrograma) const
{
    // ID_DATO 26 takes the dependency from O, any other from D. The left joins keep the programme
    // when its entry is missing, with a Null dependency.
    db::Recordset fila = baseDatos().openRecordset(
        "SELECT iif(P.ID_DATO = ?, O.DEPENDENCIA, D.DEPENDENCIA) FROM PROGRAMAS AS P"
        " LEFT JOIN DATO_PROGRAMA AS D ON D.ID_DATO = P.ID_DATO"
        " LEFT JOIN OTROS_PROGRAMAS AS O ON O.ID_OTROS = P.ID_OTROS AND O.CLAVE = P.CLAVE"
        " WHERE P.ID_PROGRAMA = ?",
        {kOtro, idPrograma});
    return fila.eof() ? QString() : db::toText(fila.value(0));
}

QString ProgramasEstablecimiento::destinatarios(int idPrograma) const
{
    db::Recordset fila =
        baseDatos().openRecordset("SELECT MATRICULA, COMUNIDAD FROM PROGRAMAS WHERE ID_PROGRAMA = ?", {idPrograma});
    if (fila.eof())
        return {};
    return "Matrícula: " + db::toText(fila.value("MATRICULA")) + "   Comunidad: " + db::toText(fila.value("COMUNIDAD"));
}

const FusionPorClave& fusionProgramas()
{
    static const FusionPorClave fusion{"PROGRAMAS", {"CLAVE", "ID_DATO"}};
    return fusion;
}

const FusionPorClave& fusionOtrosProgramas()
{
    static const FusionPorClave fusion{"OTROS_PROGRAMAS", {"CLAVE", "ID_OTROS"}};
    return fusion;
}
