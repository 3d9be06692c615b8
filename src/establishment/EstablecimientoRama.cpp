/*
 * Answers the section lists, lookups and wording that vary by branch, choosing on clase(). Some
 * members first ask propio() whether the class has its own answer; others switch on the class;
 * both fall back on the Establecimiento version. The promotion, relocation and single-section
 * lists all pass through sqlSecciones, so a change there reaches them and the section description
 * built on them. Most members only build SQL text for the caller to run; describirSeccionPropia
 * and ConfigurarMenu read data themselves.
 */
#include "establishment/EstablecimientoRama.h"

#include "data/Mdb.h"
#include "data/mod_Variables.h"
#include "establishment/ConfigurarMenu.h"
#include "establishment/ConstantesRama.h"
#include "establishment/DescripcionSeccion.h"
#include "establishment/GrillaSecciones.h"
#include "establishment/ListaSecciones.h"

namespace {

using C = ClaseEstablecimiento;
using M = Miembro;

// Binds no parameters, so every value must already be in the text. The lookups below insert only
// integers and the constants of the branch tables.
ConsultaSql sql(const QString& texto)
{
    return {texto, {}};
}

QString n(qint32 valor)
{
    return QString::number(valor);
}

// Shared by CEC and FC in lugarClase, so an edit here changes both.
const char* const kLugaresSedeYExtension =
    "Select * from cod_lugar_clase where cod_lugar in (1,3) order by desc_lugar";

}  // namespace

// Can create the part inside a const method because gral_ is mutable. The reference stays valid as
// long as this object does, and parteGeneral() hands out the address of the same instance.
EstablecimientoGral& EstablecimientoRama::gral() const
{
    if (!gral_)
        gral_ = std::make_unique<EstablecimientoGral>();
    return *gral_;
}

// Kept as text because most queries concatenate it; the calls to gral() convert it with toInt(),
// which gives 0 for anything that is not one plain number.
QString EstablecimientoRama::tipoEducacion()
{
    return QString::fromLatin1(constantesRama(clase()).tipoEducacion);
}

QString EstablecimientoRama::palabraSeccion(bool plural, bool articulo, bool articuloMayuscula) const
{
    if (!propio(M::palabraSeccion))
        return Establecimiento::palabraSeccion(plural, articulo, articuloMayuscula);
    return palabraSeccionDe(clase(), plural, articulo, articuloMayuscula);
}

// ---- Section lists

ConsultaSql EstablecimientoRama::sqlSecciones(const QString& condicionWhere, short AnioLectivo, bool bajas,
                                              const QString& sCampo, short iOrden)
{
    if (!propio(M::sqlSecciones))
        return Establecimiento::sqlSecciones(condicionWhere, AnioLectivo, bajas, sCampo, iOrden);
    // The condition travels as text, and any placeholder in it must get its value from the caller
    // afterwards, as sqlSeccion does.
    return construirSqlSecciones(clase(), Clave(), condicionWhere, AnioLectivo, bajas, sCampo, iOrden);
}

ConsultaSql EstablecimientoRama::sqlSeccionesPromocion(qint32 codigoNivel, short idEstado, short anioEstudioActual,
                                                       short ciclo, short modalidad)
{
    if (!propio(M::sqlSeccionesPromocion))
        return Establecimiento::sqlSeccionesPromocion(codigoNivel, idEstado, anioEstudioActual, ciclo, modalidad);
    // Candidates come from the destination year, where the students will go, while
    // sqlSeccionesReubicar stays in the working year.
    return sqlSecciones(condicionPromocion(clase(), codigoNivel, idEstado, anioEstudioActual, ciclo, modalidad),
                        retornarAnioDestino());
}

ConsultaSql EstablecimientoRama::sqlSeccionesReubicar(qint32 idSeccion)
{
    if (!propio(M::sqlSeccionesReubicar))
        return Establecimiento::sqlSeccionesReubicar(idSeccion);
    return sqlSecciones(condicionReubicar(clase(), idSeccion), retornarAnioLectivo());
}

ConsultaSql EstablecimientoRama::sqlSeccion(qint32 idSeccion, short AnioLectivo, bool bajas)
{
    if (!propio(M::sqlSeccion))
        return Establecimiento::sqlSeccion(idSeccion, AnioLectivo, bajas);
    ConsultaSql consulta = sqlSecciones(condicionUnaSeccion(clase()), AnioLectivo, bajas);
    // Positional values are matched by order: the id is appended after whatever sqlSecciones has
    // bound, so its placeholder must come last in the finished text.
    consulta.params.positional << idSeccion;
    return consulta;
}

// Does not test propio(M::textoSeccion); textoSeccion does that before calling it. The query comes
// from the virtual sqlSeccion, so an override or a fallback there also decides which row is
// described.
QString EstablecimientoRama::describirSeccionPropia(qint32 idSeccion, short AnioLectivo, db::Recordset* dt,
                                                    bool bajas)
{
    const ConsultaSql consulta = sqlSeccion(idSeccion, AnioLectivo, bajas);
    db::Recordset fila = baseDatos().openRecordset(consulta.sql, consulta.params);
    // dt is optional; when null, the row is used only for the description.
    if (dt)
        *dt = fila;
    return describirSeccion(clase(), fila, palabraSeccion(false, false));
}

QString EstablecimientoRama::textoSeccion(qint32 idSeccion, short AnioLectivo, db::Recordset* dt, bool bajas)
{
    if (!propio(M::textoSeccion))
        return Establecimiento::textoSeccion(idSeccion, AnioLectivo, dt, bajas);
    return describirSeccionPropia(idSeccion, AnioLectivo, dt, bajas);
}

void EstablecimientoRama::DetalleSeccion(QList<ColumnaGrilla>& grilla)
{
    configurarGrillaSecciones(clase(), grilla, palabraSeccion(false, false));
}

// ---- Lookups for the section forms

ConsultaSql EstablecimientoRama::aniosEstudio(qint32 codigo1, qint32 codigo2, qint32 codigo3)
{
    // The switch names each class and has no default, so a compiler with switch warnings on can
    // point out a class added later. The classes that break take the general answer after the
    // switch.
    switch (clase()) {
    case C::EGB:
        return sql("Select * from anios_estudio where ct_tipo_ed = 1 and ct_nivel = 6 and sinefecto = 0");
    case C::EGBA:
        return sql("Select * from anios_estudio where ct_tipo_ed = 3 and ct_nivel = 6 AND SinEfecto = false "
                   "Order by anio_est");
    case C::BS:
        // For BS codigo1 is the level. Left at its default 0 it filters on level 0; it does not
        // mean all levels.
        return sql("Select * from anios_estudio where ct_tipo_ed = 1 and ct_nivel = " + n(codigo1) +
                   " AND SinEfecto = false");
    case C::CEC:
        return sql("Select * from anios_estudio where ct_tipo_ed = 1 and ct_nivel = 41 AND SinEfecto = false "
                   "Order by anio_est");
    case C::Especial:
        // Cycle -1: every year of the level.
        if (codigo3 == -1)
            return sql("select * from ee_ANIOS_ESTUDIO where (sinefecto=false) AND CODAREA =" + n(codigo1) +
                       " AND CT_NIVEL=" + n(codigo2) + " order by CT_ANO_ES");
        // For Especial the codes are area, level and cycle. With (2, 5, -1) the branch above
        // leaves the cycle out; with (2, 5, 0), 0 being the default, this one asks for CODCICLO=0.
        return sql("select * from ee_ANIOS_ESTUDIO where (sinefecto=false) and CODAREA =" + n(codigo1) +
                   " AND CT_NIVEL=" + n(codigo2) + " AND CODCICLO=" + n(codigo3) + " order by CT_ANO_ES");
    case C::Polimodal:
    case C::AA:
        return gral().aniosEstudio(tipoEducacion().toInt(), codigo1);
    case C::CENS:
        // CENS ignores codigo1 and takes its own fixed level, unlike Polimodal and AA, whose
        // caller passes it.
        return gral().aniosEstudio(tipoEducacion().toInt(), nivel().toInt());
    case C::Gral:
    case C::Inicial:
    case C::AE:
    case C::FP:
    case C::FC:
        break;
    }
    return Establecimiento::aniosEstudio(codigo1, codigo2, codigo3);
}

ConsultaSql EstablecimientoRama::turnos(qint32 nivel)
{
    const QString tipo = tipoEducacion();
    switch (clase()) {
    case C::Inicial:
    case C::CEC:
    case C::AE:
        return sql("Select * from cod_turnos where ct_tipo_ed = " + tipo + " and ct_nivel = " + n(nivel) +
                   " Order by descrip COLLATE ESPANOL");
    case C::BS:
        return sql("Select * from cod_turnos where ct_tipo_ed = " + tipo + " and ct_nivel = " + n(nivel));
    case C::EGB:
    case C::FC:
        // The list is compared with "=", not IN, so EGB, FC and EGBA must each have a single level
        // in the table.
        return sql("Select * from cod_turnos where ct_tipo_ed = " + tipo + " and ct_nivel = " + listaNiveles(clase()));
    case C::EGBA:
        return sql("Select * from cod_turnos where ct_tipo_ed = " + tipo + " and ct_nivel = " + listaNiveles(clase()) +
                   " Order by descrip COLLATE ESPANOL");
    case C::Especial:
        // Here the argument is compared with CODAREA: for special education the caller passes an
        // area, not a level.
        return sql("SELECT ee_COD_TURNOS.* From ee_COD_TURNOS WHERE (((ee_COD_TURNOS.CODAREA)=" + n(nivel) +
                   ")) ORDER BY ee_COD_TURNOS.DESCRIP COLLATE ESPANOL");
    case C::Polimodal:
    case C::AA:
        return gral().turnos(nivel, tipo.toInt());
    case C::CENS:
    case C::FP:
        // The parameter hides the method of the same name, hence this->; the level passed by the
        // caller is ignored.
        return gral().turnos(this->nivel().toInt(), tipo.toInt());
    case C::Gral:
        break;
    }
    return Establecimiento::turnos(nivel);
}

// Only Especial uses idArea in its own query; the four modality branches share one fixed list.
ConsultaSql EstablecimientoRama::LugarClases(qint32 idArea)
{
    switch (clase()) {
    case C::Polimodal:
    case C::AA:
    case C::CENS:
    case C::FP:
        return sql("SELECT COD_LUGAR_CLASE.COD_LUGAR, COD_LUGAR_CLASE.DESC_LUGAR From COD_LUGAR_CLASE "
                   "WHERE cod_lugar in (1,3) order by desc_lugar");
    case C::Especial:
        return sql("SELECT ee_COD_LUGAR_CLASE.* From ee_COD_LUGAR_CLASE WHERE ((ee_COD_LUGAR_CLASE.CODAREA=" +
                   n(idArea) + ")) ORDER BY DESC_LUGAR");
    case C::Gral:
    case C::Inicial:
    case C::EGB:
    case C::BS:
    case C::EGBA:
    case C::AE:
    case C::CEC:
    case C::FC:
        break;
    }
    return Establecimiento::LugarClases(idArea);
}

// Kindergartens call their levels cycles and CEC its levels groups: the same list.
ConsultaSql EstablecimientoRama::niveles(qint32 idArea)
{
    if (clase() == C::Especial)
        return sql("select * from ee_NIVEL where sinefecto = false and CODAREA =" + n(idArea) + " order by descrip COLLATE ESPANOL");
    // IN accepts one level or several separated by commas, but the branch's list must not be empty
    // or the SQL is invalid.
    return sql("Select * from cod_nivel where codigo IN (" + listaNiveles(clase()) + ") Order by descrip COLLATE ESPANOL");
}

// The switch settles the level and the ordering, and the filter on Tipo comes after. For example,
// EGBA with Tipo 1 and nivel 9 drops the 9, uses its own level, keeps only codes starting with "I"
// and sorts by description. Especial returns at once, ignoring both arguments.
ConsultaSql EstablecimientoRama::tipoSeccion(quint8 Tipo, qint32 nivel)
{
    qint32 codigoNivel = nivel;
    bool ordenado = true;
    switch (clase()) {
    case C::Especial:
        return sql("Select * from tipsecc where ct_tipo_ed = 2 Order by desctipsec COLLATE ESPANOL");
    case C::Inicial:
    case C::CEC:
    case C::AE:
        break;
    case C::BS:
        ordenado = false;
        break;
    case C::EGB:
        ordenado = false;
        codigoNivel = this->nivel().toInt();
        break;
    case C::EGBA:
        codigoNivel = this->nivel().toInt();
        break;
    case C::Gral:
    case C::Polimodal:
    case C::AA:
    case C::CENS:
    case C::FP:
    case C::FC:
        return Establecimiento::tipoSeccion(Tipo, nivel);
    }
    // Tipo 1: single-year types; 2: multi-year types.
    QString filtro;
    // Tipo 0 adds no filter and so offers both kinds. A value above 2 returns an empty query,
    // which the caller must not run as it stands.
    if (Tipo == 1)
        filtro = " and ct_tipo_se like 'I%'";
    else if (Tipo == 2)
        filtro = " and ct_tipo_se like 'M%'";
    else if (Tipo != 0)
        return {};
    // The parentheses around the conditional are needed because + binds tighter than ?:.
    return sql("Select * from tipsecc where ct_tipo_ed = " + tipoEducacion() + " and ct_nivel = " + n(codigoNivel) +
               filtro + (ordenado ? " Order by desctipsec COLLATE ESPANOL" : ""));
}

ConsultaSql EstablecimientoRama::ciclos(qint32 idArea, qint32 idNivel)
{
    switch (clase()) {
    case C::Inicial:
        // For Inicial both arguments are dropped: niveles() reads its area only for Especial.
        return niveles();
    case C::CEC:
        // The cycles of level 35 are its study years.
        return sql("Select * from anios_estudio where ct_tipo_ed = 1 and ct_nivel = 35 Order by anio_est");
    case C::Especial:
        return sql("select * from ee_CICLOS where (sinefecto=false) AND (CODAREA =" + n(idArea) + ") AND (CT_NIVEL=" +
                   n(idNivel) + ") order by CODCICLO");
    case C::Gral:
    case C::EGB:
    case C::BS:
    case C::EGBA:
    case C::AE:
    case C::Polimodal:
    case C::AA:
    case C::CENS:
    case C::FP:
    case C::FC:
        break;
    }
    return Establecimiento::ciclos(idArea, idNivel);
}

ConsultaSql EstablecimientoRama::lugarClase(short oferta)
{
    // Only FC looks at oferta here; any value but 4007, the default 0 included, gives it the same
    // two places as CEC.
    switch (clase()) {
    case C::CEC:
        return sql(kLugaresSedeYExtension);
    case C::FC:
        // An offer in another educational service is given only there.
        return sql(oferta == 4007 ? "Select * from cod_lugar_clase where cod_lugar = 4" : kLugaresSedeYExtension);
    case C::Gral:
    case C::Inicial:
    case C::EGB:
    case C::BS:
    case C::EGBA:
    case C::AE:
    case C::Polimodal:
    case C::AA:
    case C::CENS:
    case C::FP:
    case C::Especial:
        break;
    }
    return Establecimiento::lugarClase(oferta);
}

// Four branches have a fixed level from the table; the rest take the general answer. Callers here
// apply toInt(), so those four need a single number: a list such as "60,63" would convert to 0.
QString EstablecimientoRama::nivel()
{
    switch (clase()) {
    case C::EGB:
    case C::EGBA:
    case C::CENS:
    case C::FP:
        return listaNiveles(clase());
    case C::Gral:
    case C::Inicial:
    case C::BS:
    case C::AE:
    case C::CEC:
    case C::Polimodal:
    case C::AA:
    case C::FC:
    case C::Especial:
        break;
    }
    return Establecimiento::nivel();
}

QVariant EstablecimientoRama::cantidadInscripciones(short)
{
    // An invalid QVariant, which toInt() would turn into 0; test isValid() to tell "no answer"
    // from a count of zero.
    return {};
}

void EstablecimientoRama::ConfigurarMenu(QWidget* frm)
{
    // The data are read again on each call, the states are worked out from them and the class, and
    // only then is the window given them. Call it again after a change in the data that the menu
    // should reflect.
    aplicarEstadoMenu(frm, estadoMenu(clase(), leerDatosMenu(Clave())));
}
