// The educational offers of the school and year, as its live sections present them: the
// offers list of each branch, its grid and the counts of temporary inscriptions of an offer.
#include "data/ColumnaGrilla.h"
#include "data/consultasInscripciones.h"
#include "establishment/EstablecimientoRama.h"
#include "establishment/OfertaEducativa.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"

#include <initializer_list>

namespace {

using C = ClaseEstablecimiento;
using M = Miembro;

// The join fragments share one set of aliases: S for the section, N level, R shift, A year of
// study, M modality, D terminality. Each begins with a space and refers only to S and its own
// table, so they can be chained in any order after SECCIONES AS S.
const char* const kNivel = " INNER JOIN COD_NIVEL AS N ON N.CODIGO = S.CT_NIVEL";
const char* const kTurno = " INNER JOIN COD_TURNOS AS R ON R.CODIGO = S.CT_TURNO AND R.CT_NIVEL = S.CT_NIVEL "
                           "AND R.CT_TIPO_ED = S.CT_TIPO_ED";
const char* const kAnio = " INNER JOIN ANIOS_ESTUDIO AS A ON A.CT_ANO_ES = S.CT_ANO_ES AND A.CT_NIVEL = S.CT_NIVEL "
                          "AND A.CT_TIPO_ED = S.CT_TIPO_ED";
// Starts at JOIN without its kind: textoOfertas puts LEFT before it to keep sections without a
// match, or INNER to drop them.
const char* const kModalidadNivel = " JOIN COD_MODALIDAD AS M ON M.COD_NIVEL = S.CT_NIVEL "
                                    "AND M.COD_MODALIDAD = S.CT_MODAL";
const char* const kTerminalidad = " JOIN COD_TERMINALIDAD AS D ON D.COD_MODALIDAD = S.CT_MODAL "
                                  "AND D.COD_TERMINALIDAD = S.COD_TERMINALIDAD";
// The six codes that leerClaveOferta reads for Polimodal, AA, CENS and FP; a query without one of
// them could not give its offer's key.
const char* const kClavesModalidad = "S.CT_TIPO_ED, S.CT_NIVEL, S.CT_TURNO, S.CT_ANO_ES, S.CT_MODAL, S.COD_TERMINALIDAD";

struct TextoOfertas {
    // Read twice by sqlOfertas, as the SELECT list and, split at its commas, as the GROUP BY. A
    // column therefore may not contain a comma of its own, as a function with two arguments would.
    QString columnas;
    QString uniones;
    // sqlOfertas splits this at comma and space to give each name its collation: "DESC_NIVEL,
    // A.ANIO_EST" becomes "DESC_NIVEL COLLATE ESPANOL, A.ANIO_EST COLLATE ESPANOL". Another
    // separator would leave a name without it.
    QString orden;              // empty: none
    bool distintas = false;     // DISTINCT instead of grouping
    QString condicion = {};     // more conditions on the sections
};

// The names selected here are a contract with two readers: columnasOferta gives them to the grid
// as fields, and leerClaveOferta takes the key codes from them. A column renamed here must be
// renamed there.
TextoOfertas textoOfertas(C clase)
{
    const QString modalidad = QString(" LEFT") + kModalidadNivel;
    const QString terminalidad = QString(" LEFT") + kTerminalidad;
    const QString modalidadInterna = QString(" INNER") + kModalidadNivel;
    const QString terminalidadInterna = QString(" INNER") + kTerminalidad;
    switch (clase) {
    // The year's description is matched by the year's code or by the cycle's. The join to
    // COD_TIPO_ED supplies no column; being INNER, it only drops sections whose type is not in
    // that table.
    case C::CEC:
        return {"N.DESCRIP AS DESC_NIVEL, A.ANIO_EST, R.DESCRIP AS DESC_TURNO, S.CT_TIPO_ED, S.CT_NIVEL, "
                "S.CT_TURNO, S.CT_ANO_ES, S.CODCICLO",
                QString(kNivel) + " INNER JOIN COD_TIPO_ED AS T ON T.CODIGO = S.CT_TIPO_ED" + kTurno +
                    " INNER JOIN ANIOS_ESTUDIO AS A ON A.CT_TIPO_ED = S.CT_TIPO_ED AND A.CT_NIVEL = S.CT_NIVEL "
                    "AND (S.CT_ANO_ES = A.CT_ANO_ES OR S.CODCICLO = A.CT_ANO_ES)",
                "DESC_NIVEL, A.ANIO_EST, DESC_TURNO"};
    // Here ANIO_EST describes the cycle, as the join compares CODCICLO alone; CT_ANO_ES is still
    // selected because the offer's key needs it.
    case C::AE:
        return {"N.DESCRIP AS DESC_NIVEL, A.ANIO_EST, R.DESCRIP AS DESC_TURNO, M.NOM_MODALIDAD, D.NOM_TERMNALIDAD, "
                "S.CT_TIPO_ED, S.CT_NIVEL, S.CODCICLO, S.CT_ANO_ES, S.CT_TURNO, S.CT_MODAL, S.COD_TERMINALIDAD",
                QString(kNivel) + kTurno +
                    " INNER JOIN ANIOS_ESTUDIO AS A ON A.CT_TIPO_ED = S.CT_TIPO_ED AND A.CT_NIVEL = S.CT_NIVEL "
                    "AND S.CODCICLO = A.CT_ANO_ES" +
                    modalidad + terminalidad,
                "DESC_NIVEL, A.ANIO_EST, DESC_TURNO, M.NOM_MODALIDAD, D.NOM_TERMNALIDAD"};
    // LEFT joins keep a section that has no modality or terminality in the tables; its names come
    // out null in the list.
    case C::Polimodal:
        return {"N.DESCRIP AS DESC_NIVEL, M.NOM_MODALIDAD, D.NOM_TERMNALIDAD, A.ANIO_EST, R.DESCRIP AS DESC_TURNO, " +
                    QString(kClavesModalidad),
                QString(kNivel) + kTurno + kAnio + modalidad + terminalidad,
                "DESC_NIVEL, M.NOM_MODALIDAD, D.NOM_TERMNALIDAD, A.ANIO_EST, DESC_TURNO"};
    // With INNER joins a section whose modality or terminality is not in the tables makes no
    // offer, unlike in Polimodal.
    case C::AA:
        return {"N.DESCRIP AS DESC_NIVEL, M.NOM_MODALIDAD, D.NOM_TERMNALIDAD, A.ANIO_EST, R.DESCRIP AS DESC_TURNO, " +
                    QString(kClavesModalidad),
                QString(kAnio) + kTurno + terminalidadInterna + kNivel +
                    " INNER JOIN COD_TIPO_ED AS T ON T.CODIGO = S.CT_TIPO_ED" + modalidadInterna,
                "DESC_NIVEL, M.NOM_MODALIDAD, D.NOM_TERMNALIDAD, A.ANIO_EST, DESC_TURNO"};
    case C::CENS:
        return {"M.NOM_MODALIDAD, D.NOM_TERMNALIDAD, A.ANIO_EST, R.DESCRIP AS DESC_TURNO, " + QString(kClavesModalidad),
                QString(kTurno) + kAnio + modalidadInterna + terminalidadInterna,
                "M.NOM_MODALIDAD, D.NOM_TERMNALIDAD, A.ANIO_EST, DESC_TURNO"};
    // No year of study is described or joined, yet CT_ANO_ES stays in the key, so sections that
    // differ only in it count as separate offers.
    case C::FP:
        return {"M.NOM_MODALIDAD, D.NOM_TERMNALIDAD, R.DESCRIP AS DESC_TURNO, " + QString(kClavesModalidad),
                QString(kTurno) + modalidadInterna + terminalidadInterna,
                "M.NOM_MODALIDAD, D.NOM_TERMNALIDAD, DESC_TURNO"};
    // The modality is matched by code alone, without the level. COD_MODALIDAD and COD_TERMINALIDAD
    // are taken from the joined tables, so they are null when there is no match: leerClaveOferta
    // then refuses the offer for the first and reads -1 for the second.
    case C::FC:
        // The last member shuts out some sections; in SQL a null never passes <>, so a section
        // with a null CT_MODAL or COD_LUGAR is left out as well.
        return {"M.COD_MODALIDAD, M.NOM_MODALIDAD, D.COD_TERMINALIDAD, D.NOM_TERMNALIDAD, N.DESCRIP AS DESC_NIVEL, "
                "A.ANIO_EST, S.CODCICLO, SC.DESCRIPCION, R.DESCRIP AS DESC_TURNO, S.CT_TIPO_ED, S.CT_NIVEL, "
                "S.CT_TURNO, S.CT_ANO_ES",
                QString(kNivel) + kTurno + kAnio +
                    " LEFT JOIN COD_MODALIDAD AS M ON M.COD_MODALIDAD = S.CT_MODAL" + terminalidad +
                    " LEFT JOIN COD_SUBCATEGORIAS AS SC ON S.CODCICLO = SC.codigoSubcategoria "
                    "AND S.CT_ANO_ES = SC.codigoCategoria",
                "DESC_NIVEL, A.ANIO_EST, DESC_TURNO", true,
                " AND S.ID_SECCION <> 0 AND S.CT_MODAL <> 4007 AND S.COD_LUGAR <> 4"};
    // Every lookup is a LEFT JOIN tied to the area, which this class keeps in CT_MODAL, so a
    // section appears even where a description is missing. The order is by codes and not by
    // descriptions.
    case C::Especial:
        return {"S.CT_TIPO_ED, S.CT_NIVEL, S.CT_ANO_ES, S.CODCICLO, S.CT_TURNO, S.CT_MODAL, S.COD_TERMINALIDAD, "
                "ee_AREAS.NOMAREA AS DescripcionArea, ee_NIVEL.DESCRIP AS DescripcionNivel, "
                "ee_ESPECIALIDAD.NOMESPEC AS DescripcionEspecialidad, ee_CICLOS.NOMCICLO AS DescripcionCiclo, "
                "ee_ANIOS_ESTUDIO.ANIO_EST AS DescripcionAnioEstudio, ee_COD_TURNOS.DESCRIP AS DescripcionTurno",
                " LEFT JOIN ee_ANIOS_ESTUDIO ON ee_ANIOS_ESTUDIO.CT_ANO_ES = S.CT_ANO_ES "
                "AND ee_ANIOS_ESTUDIO.CODCICLO = S.CODCICLO AND ee_ANIOS_ESTUDIO.CT_NIVEL = S.CT_NIVEL "
                "AND ee_ANIOS_ESTUDIO.CODAREA = S.CT_MODAL "
                "LEFT JOIN ee_CICLOS ON ee_CICLOS.CODCICLO = S.CODCICLO AND ee_CICLOS.CT_NIVEL = S.CT_NIVEL "
                "AND ee_CICLOS.CODAREA = S.CT_MODAL "
                "LEFT JOIN ee_COD_TURNOS ON ee_COD_TURNOS.CODIGO = S.CT_TURNO AND ee_COD_TURNOS.CODAREA = S.CT_MODAL "
                "LEFT JOIN ee_ESPECIALIDAD ON ee_ESPECIALIDAD.CODESPEC = S.COD_TERMINALIDAD "
                "AND ee_ESPECIALIDAD.CT_NIVEL = S.CT_NIVEL AND ee_ESPECIALIDAD.CODAREA = S.CT_MODAL "
                "LEFT JOIN ee_AREAS ON ee_AREAS.CODAREA = S.CT_MODAL "
                "LEFT JOIN ee_NIVEL ON ee_NIVEL.CODIGO = S.CT_NIVEL AND ee_NIVEL.CODAREA = S.CT_MODAL",
                "S.CT_MODAL, S.CT_NIVEL, S.CODCICLO, S.CT_ANO_ES, S.CT_TURNO"};
    case C::Gral:
    case C::Inicial:
    case C::EGB:
    case C::BS:
    case C::EGBA:
        break;
    }
    return {"N.DESCRIP AS DESC_NIVEL, A.ANIO_EST, R.DESCRIP AS DESC_TURNO, S.CT_TIPO_ED, S.CT_NIVEL, S.CT_TURNO, "
            "S.CT_ANO_ES",
            QString(kNivel) + kTurno + kAnio, "DESC_NIVEL, A.ANIO_EST, DESC_TURNO"};
}

}  // namespace

ConsultaSql sqlOfertas(ClaseEstablecimiento clase, const QString& clave, short anio)
{
    const TextoOfertas t = textoOfertas(clase);
    // Sections with a FECHA_BAJA are left out. t.condicion goes straight after the fixed
    // conditions, so a text given there must begin with a space and AND.
    QString sql = QString("SELECT ") + (t.distintas ? "DISTINCT " : "") + t.columnas + " FROM SECCIONES AS S" +
                  t.uniones + " WHERE S.CLAVE = ? AND S.ANIO_LECTIVO = ? AND S.FECHA_BAJA IS NULL" + t.condicion;
    if (!t.distintas) {
        // Each distinct combination of the selected columns is one offer.
        QStringList grupo;
        for (const QString& columna : t.columnas.split(',')) {
            const QString c = columna.trimmed();
            // Grouping takes the expression without its alias: "N.DESCRIP AS DESC_NIVEL" gives
            // N.DESCRIP, while S.CT_NIVEL, with no AS, is taken whole.
            grupo << c.left(c.indexOf(" AS ") < 0 ? c.size() : c.indexOf(" AS "));
        }
        sql += " GROUP BY " + grupo.join(", ");
    }
    // Descriptions in Spanish order; numbers are not affected by a collation.
    if (!t.orden.isEmpty())
        sql += " ORDER BY " + t.orden.split(", ").join(" COLLATE ESPANOL, ") + " COLLATE ESPANOL";
    return {sql, {clave, anio}};
}

namespace {

// One grid column: caption (empty: left unchanged) and field; hidden ones carry the key.
struct ColumnaOferta {
    const char* titulo;
    const char* campo;
    bool visible = true;
};

using Columnas = std::initializer_list<ColumnaOferta>;

// Hidden key columns captioned with their own name.
const Columnas kClavesGral{{"CT_TIPO_ED", "CT_TIPO_ED", false}, {"CT_NIVEL", "CT_NIVEL", false},
                           {"CT_TURNO", "CT_TURNO", false}, {"CT_ANO_ES", "CT_ANO_ES", false}};
const Columnas kClavesGrillaModalidad{{"", "CT_TIPO_ED", false}, {"", "CT_NIVEL", false}, {"", "CT_TURNO", false},
                                {"", "CT_ANO_ES", false},  {"", "CT_MODAL", false}, {"", "COD_TERMINALIDAD", false}};

// The position in the list is the column's number in the grid. Fields must be names that
// textoOfertas selects for the same class.
QList<ColumnaOferta> columnasOferta(C clase)
{
    // Simply joins the two lists, the first one leading; visibility comes from each column's own
    // flag and not from the list it is in.
    auto mas = [](Columnas visibles, Columnas claves) {
        QList<ColumnaOferta> c(visibles);
        c.append(QList<ColumnaOferta>(claves));
        return c;
    };
    switch (clase) {
    case C::Inicial:
        return mas({{"Ciclo", "DESC_NIVEL"}, {"Edad", "ANIO_EST"}, {"Turno", "DESC_TURNO"}}, kClavesGral);
    case C::EGB:
    case C::BS:
        return mas({{"Nivel", "DESC_NIVEL"}, {"Año", "ANIO_EST"}, {"Turno", "DESC_TURNO"}}, kClavesGral);
    case C::EGBA:
        return mas({{"Nivel", "DESC_NIVEL"}, {"Ciclo", "ANIO_EST"}, {"Turno", "DESC_TURNO"}}, kClavesGral);
    case C::CEC:
        return mas({{"Grupo", "DESC_NIVEL"}, {"Edad / Ciclo", "ANIO_EST"}, {"Turno", "DESC_TURNO"}},
                   {{"CT_TIPO_ED", "CT_TIPO_ED", false}, {"CT_NIVEL", "CT_NIVEL", false},
                    {"CT_TURNO", "CT_TURNO", false}, {"CT_ANO_ES", "CT_ANO_ES", false},
                    {"codciclo", "CODCICLO", false}});
    case C::AE:
        return mas({{"Nivel", "DESC_NIVEL"}, {"Nivel de cursado", "ANIO_EST"}, {"Turno", "DESC_TURNO"},
                    {"Área", "NOM_MODALIDAD"}, {"Disciplina", "NOM_TERMNALIDAD"}},
                   {{"", "CT_TIPO_ED", false}, {"", "CT_NIVEL", false}, {"", "CT_TURNO", false},
                    {"", "CODCICLO", false}, {"", "CT_ANO_ES", false}, {"", "CT_MODAL", false},
                    {"", "COD_TERMINALIDAD", false}});
    case C::Polimodal:
        return mas({{"Nivel", "DESC_NIVEL"}, {"Modalidad", "NOM_MODALIDAD"},
                    {"TTP/Orientación/Especialidad", "NOM_TERMNALIDAD"}, {"Año", "ANIO_EST"}, {"Turno", "DESC_TURNO"}},
                   kClavesGrillaModalidad);
    case C::AA:
        return mas({{"Nivel", "DESC_NIVEL"}, {"Modalidad", "NOM_MODALIDAD"}, {"Orientación", "NOM_TERMNALIDAD"},
                    {"Año/Ciclo", "ANIO_EST"}, {"Turno", "DESC_TURNO"}},
                   kClavesGrillaModalidad);
    case C::CENS:
        return mas({{"Orientación", "NOM_MODALIDAD"}, {"Especialidad", "NOM_TERMNALIDAD"}, {"Año", "ANIO_EST"},
                    {"Turno", "DESC_TURNO"}},
                   kClavesGrillaModalidad);
    case C::FP:
        return mas({{"Area", "NOM_MODALIDAD"}, {"Especialidad", "NOM_TERMNALIDAD"}, {"Turno", "DESC_TURNO"}},
                   kClavesGrillaModalidad);
    case C::FC:
        // Hidden and visible columns are mixed in this list. The modality travels as COD_MODALIDAD
        // and not CT_MODAL, the name under which leerClaveOferta reads it for this class.
        return mas({{"COD_MODALIDAD", "COD_MODALIDAD", false},
                    {"OFERTA", "NOM_MODALIDAD"},
                    {"COD_TERMINALIDAD", "COD_TERMINALIDAD", false},
                    {"ESPECIALIDAD", "NOM_TERMNALIDAD"},
                    {"Grupo", "DESC_NIVEL", false},
                    {"Categoría", "ANIO_EST"},
                    {"codCICLO", "CODCICLO", false},
                    {"Subcategoría", "DESCRIPCION"},
                    {"Turno", "DESC_TURNO"}},
                   kClavesGral);
    case C::Especial:
        // The seven hidden codes come first here, so the first visible column is number 7,
        // counting from 0.
        return mas({{"", "CT_TIPO_ED", false}, {"", "CT_NIVEL", false}, {"", "CT_ANO_ES", false},
                    {"", "CODCICLO", false}, {"", "CT_TURNO", false}, {"", "CT_MODAL", false},
                    {"", "COD_TERMINALIDAD", false}},
                   {{"Área", "DescripcionArea"}, {"Nivel", "DescripcionNivel"},
                    {"Especialidad", "DescripcionEspecialidad"}, {"Ciclo", "DescripcionCiclo"},
                    {"Año", "DescripcionAnioEstudio"}, {"Turno", "DescripcionTurno"}});
    case C::Gral:
        break;
    }
    // An empty list makes detalleOferta leave the grid untouched.
    return {};
}

// A key column the offer must carry.
qint32 codigoObligatorio(const db::Recordset& oferta, const char* campo)
{
    // Null and blank both count as missing and end in an error whose text the user can understand.
    // A code of 0 is accepted.
    const QVariant valor = oferta.value(QString::fromLatin1(campo));
    if (valor.isNull() || valor.toString().trimmed().isEmpty())
        throw db::DbError(3265, QStringLiteral("La oferta educativa no tiene todos sus códigos: no se pueden "
                                               "inscribir alumnos en ella."));
    return valor.toInt();
}

// Gives -1 for a missing code so that it can be told from a real 0: a blank yields -1 and "0"
// yields 0.
qint32 codigoOpcional(const db::Recordset& oferta, const char* campo)
{
    const QVariant valor = oferta.value(QString::fromLatin1(campo));
    return valor.isNull() || valor.toString().trimmed().isEmpty() ? -1 : valor.toInt();
}

}  // namespace

// Takes from the offer's row only the codes its class uses; the rest keep the initial values of
// ClaveOferta. The names are written in mixed case while the queries select them in capitals, so
// the Recordset has to find fields without regard to case.
ClaveOferta leerClaveOferta(ClaseEstablecimiento clase, const db::Recordset& oferta)
{
    ClaveOferta c;
    c.tipoEducacion = codigoObligatorio(oferta, "ct_tipo_ed");
    c.nivel = codigoObligatorio(oferta, "ct_nivel");
    c.anioEstudio = codigoObligatorio(oferta, "ct_ano_es");
    c.turno = oferta.value("CT_TURNO").toString();
    // The shift is kept as text, so codigoObligatorio is called only for the error it throws on a
    // missing code; its number is discarded.
    if (c.turno.isEmpty())
        codigoObligatorio(oferta, "CT_TURNO");
    switch (clase) {
    case C::CEC:
        c.ciclo = static_cast<short>(oferta.value("codciclo").toInt());
        break;
    case C::AE:
        // A missing modality reads as 0 here and does not stop the operation, unlike in FC, where
        // it is required.
        c.modalidad = oferta.value("ct_modal").toInt();
        c.terminalidad = codigoOpcional(oferta, "COD_terminalidad");
        c.ciclo = static_cast<short>(oferta.value("codciclo").toInt());
        break;
    case C::FC:
        c.modalidad = codigoObligatorio(oferta, "cod_modalidad");
        c.terminalidad = codigoOpcional(oferta, "COD_terminalidad");
        c.ciclo = static_cast<short>(oferta.value("codciclo").toInt());
        break;
    case C::Polimodal:
    case C::AA:
    case C::CENS:
    case C::FP:
    case C::Especial:
        c.modalidad = oferta.value("ct_modal").toInt();
        c.terminalidad = codigoOpcional(oferta, "COD_terminalidad");
        break;
    case C::Gral:
    case C::Inicial:
    case C::EGB:
    case C::BS:
    case C::EGBA:
        break;
    }
    return c;
}

ConsultaSql EstablecimientoRama::sqlOfertasEducativas(short AnioLectivo)
{
    if (!propio(M::sqlOfertasEducativas))
        return Establecimiento::sqlOfertasEducativas(AnioLectivo);
    return sqlOfertas(clase(), Clave(), AnioLectivo);
}

// Sets the grid's columns by position from 0; any beyond the list are not touched. Captions hold
// accents and are read as UTF-8, while field names are plain ASCII.
void EstablecimientoRama::detalleOferta(QList<ColumnaGrilla>& grilla)
{
    const QList<ColumnaOferta> columnas = columnasOferta(clase());
    for (int i = 0; i < columnas.size(); ++i)
        configurarColumnaGrilla(grilla, i, columnas[i].visible, false, true, false, false, 2, 0, 1500,
                                QString::fromUtf8(columnas[i].titulo), QString::fromLatin1(columnas[i].campo), {},
                                {});
}

short EstablecimientoRama::contarAlumnosMujeresOferta(short AnioLectivo, const db::Recordset& oferta)
{
    const ClaveOferta c = leerClaveOferta(clase(), oferta);
    // The full key is passed, including codes the class does not use, which hold their initial
    // values. The count is narrowed to short, so it is exact only up to 32767.
    return static_cast<short>(contarMujeresTransitoriasOferta(Clave(), AnioLectivo, c.tipoEducacion, c.nivel,
                                                              c.anioEstudio, c.turno, c.modalidad, c.terminalidad,
                                                              c.ciclo));
}

short EstablecimientoRama::contarAlumnosTotalOferta(short AnioLectivo, const db::Recordset& oferta)
{
    // Reads the same key as contarAlumnosMujeresOferta, so the total and the women refer to the
    // same offer.
    const ClaveOferta c = leerClaveOferta(clase(), oferta);
    return static_cast<short>(contarTransitoriosOferta(Clave(), AnioLectivo, c.tipoEducacion, c.nivel, c.anioEstudio,
                                                       c.turno, c.modalidad, c.terminalidad, c.ciclo));
}
