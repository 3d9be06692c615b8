/*
 * Supplies the bodies that serve when a branch class has none of its own for a member. Each names
 * its Miembro and hands responder() a lambda that repeats the call; responder() looks the member
 * up in the protocol table and either runs the lambda on the general part or throws. The table's
 * class sets, reenvian and propias, decide the outcome, not the bodies. Many overloads have a
 * Miembro of their own, so one can be forwarded while its namesake is refused. A new member needs
 * a Miembro, its table entry and a body that passes the arguments in the same order.
 */
#include "establishment/Establecimiento.h"

#include "platform/db/DbError.h"

// What an object answers for a member its class does not implement: the general part's
// answer when the branch forwards the member, otherwise 438 or "not available yet".
template <typename Llamada>
decltype(auto) Establecimiento::responder(Miembro miembro, Llamada&& llamada) const
{
    // Forwarding is tested first, so a class in reenvian that has a general part never gets as far
    // as the propias test. The general part receives the call's arguments only; it is not told
    // which branch asked.
    if (contiene(entradaProtocolo(miembro).reenvian, clase())) {
        // A null general part raises no error of its own: control falls through to the exceptions
        // used for a member that is not forwarded.
        if (Establecimiento* general = parteGeneral())
            return llamada(*general);
    }
    // This call must not come back. The return type is deduced from the lambda, and for a member
    // with a result a normal return here would run off the end of the function without a value.
    sinCodigoPropio(miembro);
}

// Needs neither a Miembro nor an object, so the refusal can be raised without looking anything up.
// It never returns normally.
void lanzarNoAdmitido()
{
    throw db::DbError(kErrorNoAdmitido, "El objeto no admite esta propiedad o método");
}

// Chooses between two errors and throws on both paths, which responder() relies on.
void Establecimiento::sinCodigoPropio(Miembro miembro) const
{
    const EntradaProtocolo& entrada = entradaProtocolo(miembro);
    // A class in propias counts as having the member, so arriving here is reported as not
    // available yet, with the member's name from the table. For a class outside the set the plain
    // refusal follows, and that one names no member.
    if (contiene(entrada.propias, clase()))
        throw db::DbError(kErrorNoDisponible,
                          QString("Operación no disponible todavía: %1").arg(QString::fromLatin1(entrada.nombre)));
    lanzarNoAdmitido();
}

// Shorthand for the four-argument overload, with no record set and bajas false. It has no Miembro:
// the longer call decides who answers, and an error comes from that call's table entry.
QString Establecimiento::textoSeccion(qint32 idSeccion, short AnioLectivo)
{
    return textoSeccion(idSeccion, AnioLectivo, nullptr, false);
}

using M = Miembro;

// The pattern of the bodies below. The lambda may capture by reference because responder() runs it
// before returning, and its result type becomes the member's. A const member can still use the
// general part, since parteGeneral() hands out a pointer to a non-const object.
QString Establecimiento::numero() const
{
    return responder(M::numero, [&](Establecimiento& g) { return g.numero(); });
}

// An exception is the only sign that a branch lacks a member. An empty string from a text reader
// is a real answer of the general part and should not be taken for a refusal.
QString Establecimiento::codigoDistrito() const
{
    return responder(M::codigoDistrito, [&](Establecimiento& g) { return g.codigoDistrito(); });
}

// The code and the text of the same datum, here idDependencia and dependencia, are separate table
// entries. List a branch for both, or a window that shows the two gets one and an exception for
// the other.
QString Establecimiento::idDependencia() const
{
    return responder(M::idDependencia, [&](Establecimiento& g) { return g.idDependencia(); });
}

QString Establecimiento::Nombre() const
{
    return responder(M::Nombre, [&](Establecimiento& g) { return g.Nombre(); });
}

// Paired with tipoOrganizacion in the same way; nothing here derives the text from the code.
QString Establecimiento::idTipoOrganizacion() const
{
    return responder(M::idTipoOrganizacion, [&](Establecimiento& g) { return g.idTipoOrganizacion(); });
}

// idRama and Rama are separate entries too, and differ in the case of the first letter after the
// prefix.
QString Establecimiento::idRama() const
{
    return responder(M::idRama, [&](Establecimiento& g) { return g.idRama(); });
}

QString Establecimiento::calle() const
{
    return responder(M::calle, [&](Establecimiento& g) { return g.calle(); });
}

QString Establecimiento::nroCalle() const
{
    return responder(M::nroCalle, [&](Establecimiento& g) { return g.nroCalle(); });
}

QString Establecimiento::Telefono() const
{
    return responder(M::Telefono, [&](Establecimiento& g) { return g.Telefono(); });
}

QString Establecimiento::codigoPostal() const
{
    return responder(M::codigoPostal, [&](Establecimiento& g) { return g.codigoPostal(); });
}

QString Establecimiento::Email() const
{
    return responder(M::Email, [&](Establecimiento& g) { return g.Email(); });
}

QString Establecimiento::localidad() const
{
    return responder(M::localidad, [&](Establecimiento& g) { return g.localidad(); });
}

QString Establecimiento::paraje() const
{
    return responder(M::paraje, [&](Establecimiento& g) { return g.paraje(); });
}

QString Establecimiento::distrito() const
{
    return responder(M::distrito, [&](Establecimiento& g) { return g.distrito(); });
}

QString Establecimiento::dependencia() const
{
    return responder(M::dependencia, [&](Establecimiento& g) { return g.dependencia(); });
}

QString Establecimiento::tipoOrganizacion() const
{
    return responder(M::tipoOrganizacion, [&](Establecimiento& g) { return g.tipoOrganizacion(); });
}

QString Establecimiento::Rama() const
{
    return responder(M::Rama, [&](Establecimiento& g) { return g.Rama(); });
}

QString Establecimiento::rpv() const
{
    return responder(M::rpv, [&](Establecimiento& g) { return g.rpv(); });
}

QString Establecimiento::Ubicacion() const
{
    return responder(M::Ubicacion, [&](Establecimiento& g) { return g.Ubicacion(); });
}

// Some parameters further down carry the name of a reader, such as Categoria in subCategorias and
// CodArea in sqlNivel. Inside those bodies the parameter hides the reader, so the value passed is
// the caller's.
QString Establecimiento::Categoria() const
{
    return responder(M::Categoria, [&](Establecimiento& g) { return g.Categoria(); });
}

QString Establecimiento::Cooperadora() const
{
    return responder(M::Cooperadora, [&](Establecimiento& g) { return g.Cooperadora(); });
}

QString Establecimiento::Subvencion() const
{
    return responder(M::Subvencion, [&](Establecimiento& g) { return g.Subvencion(); });
}

QString Establecimiento::CodArea() const
{
    return responder(M::CodArea, [&](Establecimiento& g) { return g.CodArea(); });
}

QString Establecimiento::CUE() const
{
    return responder(M::CUE, [&](Establecimiento& g) { return g.CUE(); });
}

QString Establecimiento::Anexo() const
{
    return responder(M::Anexo, [&](Establecimiento& g) { return g.Anexo(); });
}

// A class without an answer gets an exception and not false, so a false that comes back was really
// given by the general part.
bool Establecimiento::Hogar() const
{
    return responder(M::Hogar, [&](Establecimiento& g) { return g.Hogar(); });
}

// A third entry beside idDependencia and dependencia, forwarded or refused independently of them.
QString Establecimiento::DependenciaPrivada() const
{
    return responder(M::DependenciaPrivada, [&](Establecimiento& g) { return g.DependenciaPrivada(); });
}

QString Establecimiento::Desfavorabilidad() const
{
    return responder(M::Desfavorabilidad, [&](Establecimiento& g) { return g.Desfavorabilidad(); });
}

QString Establecimiento::IdLocalidad() const
{
    return responder(M::IdLocalidad, [&](Establecimiento& g) { return g.IdLocalidad(); });
}

// Reader and writer share M::Clave, so the table cannot let a branch read the key and refuse to
// set it, or the reverse.
QString Establecimiento::Clave() const
{
    return responder(M::Clave, [&](Establecimiento& g) { return g.Clave(); });
}

// A forwarding branch keeps no copy here: the key is set in the general part, where the reader
// above then finds it. Returning the call from a void function is valid because the lambda gives
// void as well.
void Establecimiento::Clave(const QString& clave)
{
    return responder(M::Clave, [&](Establecimiento& g) { return g.Clave(clave); });
}

// Nothing is run here; the ConsultaSql goes back to the caller as the general part built it. The
// condition and the field text are passed on unchanged, so they have to be right when they arrive.
ConsultaSql Establecimiento::sqlSecciones(const QString& condicionWhere, short AnioLectivo, bool bajas,
                                          const QString& sCampo, short iOrden)
{
    return responder(M::sqlSecciones, [&](Establecimiento& g) {
        return g.sqlSecciones(condicionWhere, AnioLectivo, bajas, sCampo, iOrden);
    });
}

// Four short values follow the level: state, current year of study, cycle and modality. A swapped
// pair still compiles, so check the order at each call.
ConsultaSql Establecimiento::sqlSeccionesPromocion(qint32 codigoNivel, short idEstado, short anioEstudioActual,
                                                   short ciclo, short modalidad)
{
    return responder(M::sqlSeccionesPromocion, [&](Establecimiento& g) {
        return g.sqlSeccionesPromocion(codigoNivel, idEstado, anioEstudioActual, ciclo, modalidad);
    });
}

// Takes only the section to move from. Everything else the query depends on has to come from the
// object that answers.
ConsultaSql Establecimiento::sqlSeccionesReubicar(qint32 idSeccion)
{
    return responder(M::sqlSeccionesReubicar, [&](Establecimiento& g) { return g.sqlSeccionesReubicar(idSeccion); });
}

// One section by its id, where sqlSecciones takes a condition. The two are separate entries, so a
// branch with its own list does not thereby get its own single-section query.
ConsultaSql Establecimiento::sqlSeccion(qint32 idSeccion, short AnioLectivo, bool bajas)
{
    return responder(M::sqlSeccion, [&](Establecimiento& g) { return g.sqlSeccion(idSeccion, AnioLectivo, bajas); });
}

// dt goes on as it came, null included, and the two-argument overload does pass null. An
// implementation therefore has to cope without a record set.
QString Establecimiento::textoSeccion(qint32 idSeccion, short AnioLectivo, db::Recordset* dt, bool bajas)
{
    return responder(M::textoSeccion, [&](Establecimiento& g) {
        return g.textoSeccion(idSeccion, AnioLectivo, dt, bajas);
    });
}

// Not an overload of turnos: it takes no level and has its own entry.
ConsultaSql Establecimiento::TurnosTodos()
{
    return responder(M::TurnosTodos, [&](Establecimiento& g) { return g.TurnosTodos(); });
}

// Separate from Terminalidades, which also takes the TTP flag; forwarding one does not bring the
// other.
ConsultaSql Establecimiento::OtrasTerminalidades(qint32 codigoModalidad)
{
    return responder(M::OtrasTerminalidades, [&](Establecimiento& g) {
        return g.OtrasTerminalidades(codigoModalidad);
    });
}

// Three numeric codes select this overload, and their names do not tell what each one holds. Look
// at the class that answers before changing a call.
ConsultaSql Establecimiento::aniosEstudio(qint32 codigo1, qint32 codigo2, qint32 codigo3)
{
    return responder(M::aniosEstudio, [&](Establecimiento& g) { return g.aniosEstudio(codigo1, codigo2, codigo3); });
}

// The text in second place selects this overload, which has its own entry, aniosEstudio_Inicial. A
// class can answer this form and still refuse the one with three codes.
ConsultaSql Establecimiento::aniosEstudio(short nivel, const QString& tseccion)
{
    return responder(M::aniosEstudio_Inicial, [&](Establecimiento& g) { return g.aniosEstudio(nivel, tseccion); });
}

// The TTP flag is passed on without being interpreted, here and in Terminalidades, so a caller
// that fills both lists should give both the same value.
ConsultaSql Establecimiento::Modalidades(qint32 codigoNivel, bool TTP)
{
    return responder(M::Modalidades, [&](Establecimiento& g) { return g.Modalidades(codigoNivel, TTP); });
}

ConsultaSql Establecimiento::Terminalidades(qint32 codigoModalidad, bool TTP)
{
    return responder(M::Terminalidades, [&](Establecimiento& g) { return g.Terminalidades(codigoModalidad, TTP); });
}

// Three members have similar names: LugarClases takes an area, lugares a level and lugarClase an
// offer. The numbers convert into each other silently, so only the name tells them apart.
ConsultaSql Establecimiento::LugarClases(qint32 idArea)
{
    return responder(M::LugarClases, [&](Establecimiento& g) { return g.LugarClases(idArea); });
}

// With a single number this is the level. The overload below has the level first as well and the
// type of education second.
ConsultaSql Establecimiento::turnos(qint32 nivel)
{
    return responder(M::turnos, [&](Establecimiento& g) { return g.turnos(nivel); });
}

ConsultaSql Establecimiento::turnos(qint32 codigoNivel, qint32 tipoEducacion)
{
    return responder(M::turnos_Gral, [&](Establecimiento& g) { return g.turnos(codigoNivel, tipoEducacion); });
}

// The type of education comes first and the level second, the reverse of the two-number turnos.
ConsultaSql Establecimiento::estadosPromocionUltimoAnio(qint32 tipoEducacion, qint32 codigoNivel)
{
    return responder(M::estadosPromocionUltimoAnio, [&](Establecimiento& g) {
        return g.estadosPromocionUltimoAnio(tipoEducacion, codigoNivel);
    });
}

// Starts with the level, while the two-number overload below starts with the type of education.
// Dropping the last argument of a call would not just shorten it: it could select the other
// overload and turn the level into a type of education.
ConsultaSql Establecimiento::estadosPromocion(qint32 codigoNivel, short anioEstudio, short ciclo)
{
    return responder(M::estadosPromocion, [&](Establecimiento& g) {
        return g.estadosPromocion(codigoNivel, anioEstudio, ciclo);
    });
}

// Its entry is estadosPromocion_Gral, so a class that forwards the three-argument form is not
// thereby able to call this one.
ConsultaSql Establecimiento::estadosPromocion(qint32 tipoEducacion, qint32 codigoNivel)
{
    return responder(M::estadosPromocion_Gral, [&](Establecimiento& g) {
        return g.estadosPromocion(tipoEducacion, codigoNivel);
    });
}

// The table and field are given as text and passed on unchecked, so the caller must name ones that
// the answering class can query.
short Establecimiento::ultimoAnio(qint32 codigoNivel, const QString& tabla, const QString& Campo, short ciclo)
{
    return responder(M::ultimoAnio, [&](Establecimiento& g) {
        return g.ultimoAnio(codigoNivel, tabla, Campo, ciclo);
    });
}

// Two codes, type of education and then level, select this form. primeranio below takes the same
// pair and exists in this form only.
short Establecimiento::ultimoAnio(qint32 tipoEducacion, qint32 codigoNivel)
{
    return responder(M::ultimoAnio_Gral, [&](Establecimiento& g) {
        return g.ultimoAnio(tipoEducacion, codigoNivel);
    });
}

short Establecimiento::primeranio(qint32 tipoEducacion, qint32 codigoNivel)
{
    return responder(M::primeranio, [&](Establecimiento& g) { return g.primeranio(tipoEducacion, codigoNivel); });
}

// The parameter names leave the meaning of both codes to the class that answers.
// estadosAnualesPrimerAnio does name them: type of education, then level.
ConsultaSql Establecimiento::estadosAnuales(qint32 codigo1, qint32 codigo2)
{
    return responder(M::estadosAnuales, [&](Establecimiento& g) { return g.estadosAnuales(codigo1, codigo2); });
}

// The type of education is a short here but qint32 in ultimoAnio and estadosPromocion, so a wider
// variable is narrowed at the call.
ConsultaSql Establecimiento::estadosAnualesPrimerAnio(short tipoEducacion, qint32 codigoNivel)
{
    return responder(M::estadosAnualesPrimerAnio, [&](Establecimiento& g) {
        return g.estadosAnualesPrimerAnio(tipoEducacion, codigoNivel);
    });
}

ConsultaSql Establecimiento::sqlOfertasEducativas(short AnioLectivo)
{
    return responder(M::sqlOfertasEducativas, [&](Establecimiento& g) {
        return g.sqlOfertasEducativas(AnioLectivo);
    });
}

// Gives the three optional counts of a section window. An empty count passes through as empty and
// is not turned into 0.
CantidadesSecciones Establecimiento::cantidadSecciones(short anio)
{
    return responder(M::cantidadSecciones, [&](Establecimiento& g) { return g.cantidadSecciones(anio); });
}

// Same name, but a single number and its own entry. The extra condition is a QVariant, so it can
// also be given as no value.
short Establecimiento::cantidadSecciones(short anio, const QString& tipoSeccion, bool bajas,
                                         const QVariant& condicion)
{
    return responder(M::cantidadSecciones_Gral, [&](Establecimiento& g) {
        return g.cantidadSecciones(anio, tipoSeccion, bajas, condicion);
    });
}

// Section, type of education and level stand side by side as qint32, so the compiler will not
// notice a wrong order.
ConsultaSql Establecimiento::VazIzozAlumnosPorSeccionPorEdad(const QString& clave, short anio, qint32 idSeccion,
                                                             qint32 tipoEducacion, qint32 nivel)
{
    return responder(M::VazIzozAlumnosPorSeccionPorEdad, [&](Establecimiento& g) {
        return g.VazIzozAlumnosPorSeccionPorEdad(clave, anio, idSeccion, tipoEducacion, nivel);
    });
}

// Covers no single section, hence one number fewer than its two neighbours.
ConsultaSql Establecimiento::VazIzozAlumnosEspecialPorEdad(const QString& clave, short anio, qint32 tipoEducacion,
                                                           qint32 nivel)
{
    return responder(M::VazIzozAlumnosEspecialPorEdad, [&](Establecimiento& g) {
        return g.VazIzozAlumnosEspecialPorEdad(clave, anio, tipoEducacion, nivel);
    });
}

// The same parameters in the same order as VazIzozAlumnosPorSeccionPorEdad but another entry; a
// call moved from one to the other needs no change in its arguments.
ConsultaSql Establecimiento::VazIzozAlumnosPorSeccionPorEdadEsp(const QString& clave, short anio, qint32 idSeccion,
                                                                qint32 tipoEducacion, qint32 nivel)
{
    return responder(M::VazIzozAlumnosPorSeccionPorEdadEsp, [&](Establecimiento& g) {
        return g.VazIzozAlumnosPorSeccionPorEdadEsp(clave, anio, idSeccion, tipoEducacion, nivel);
    });
}

// The result is text. A missing abbreviation is for the answering class to express; an exception
// from here means only that the branch does not have the member.
QString Establecimiento::VazIzozBuscarAbreviatura(qint32 nivel, qint32 modalidad)
{
    return responder(M::VazIzozBuscarAbreviatura, [&](Establecimiento& g) {
        return g.VazIzozBuscarAbreviatura(nivel, modalidad);
    });
}

QString Establecimiento::VazIzozReferencias(const QString& tabla)
{
    return responder(M::VazIzozReferencias, [&](Establecimiento& g) { return g.VazIzozReferencias(tabla); });
}

// The first of four counts with the same parameters: VazIzozRepitentes and VazIzozReinscriptos,
// each with a Mujeres twin. Each has its own entry, so a form that uses all four needs its class
// in all four.
short Establecimiento::VazIzozRepitentes(qint32 idSeccion, short anio)
{
    return responder(M::VazIzozRepitentes, [&](Establecimiento& g) { return g.VazIzozRepitentes(idSeccion, anio); });
}

short Establecimiento::VazIzozRepitentesMujeres(qint32 idSeccion, short anio)
{
    return responder(M::VazIzozRepitentesMujeres, [&](Establecimiento& g) {
        return g.VazIzozRepitentesMujeres(idSeccion, anio);
    });
}

short Establecimiento::VazIzozReinscriptos(qint32 idSeccion, short anio)
{
    return responder(M::VazIzozReinscriptos, [&](Establecimiento& g) {
        return g.VazIzozReinscriptos(idSeccion, anio);
    });
}

short Establecimiento::VazIzozReinscriptosMujeres(qint32 idSeccion, short anio)
{
    return responder(M::VazIzozReinscriptosMujeres, [&](Establecimiento& g) {
        return g.VazIzozReinscriptosMujeres(idSeccion, anio);
    });
}

ConsultaSql Establecimiento::sqlSeccionesDescripcion(short AnioLectivo)
{
    return responder(M::sqlSeccionesDescripcion, [&](Establecimiento& g) {
        return g.sqlSeccionesDescripcion(AnioLectivo);
    });
}

// The pointer is passed on untested and its ownership does not change here; the caller must give a
// live list widget.
void Establecimiento::listadosPersonalizadosColumnas(QListWidget* lista)
{
    return responder(M::listadosPersonalizadosColumnas, [&](Establecimiento& g) {
        return g.listadosPersonalizadosColumnas(lista);
    });
}

// Takes the offer as a record set. The overload below takes the same kind of data as separate
// values, for a caller that has no row at hand.
ConsultaSql Establecimiento::sqlSeccionesInscripcionTransitoria(short AnioLectivo, const db::Recordset& oferta)
{
    return responder(M::sqlSeccionesInscripcionTransitoria, [&](Establecimiento& g) {
        return g.sqlSeccionesInscripcionTransitoria(AnioLectivo, oferta);
    });
}

// termi is a QVariant and can say that there is no terminality; modal is a plain qint32 and has no
// such state.
ConsultaSql Establecimiento::sqlSeccionesInscripcionTransitoria(short AnioLectivo, qint32 tipoEd, qint32 nivel,
                                                                qint32 anoEs, const QString& turno, qint32 modal,
                                                                const QVariant& termi)
{
    return responder(M::sqlSeccionesInscripcionTransitoria_Gral, [&](Establecimiento& g) {
        return g.sqlSeccionesInscripcionTransitoria(AnioLectivo, tipoEd, nivel, anoEs, turno, modal, termi);
    });
}

void Establecimiento::planillaAsistencias(qint32 idSeccion)
{
    return responder(M::planillaAsistencias, [&](Establecimiento& g) { return g.planillaAsistencias(idSeccion); });
}

// The queries alumnoTutores, alumnoSalud, alumnoSae and alumnoOtrosDatos each have a report member
// further down. Query and report are separate entries, so a branch that takes over one should be
// checked for the other, or its data may meet the general part's report.
ConsultaSql Establecimiento::alumnoTutores(qint32 idSeccion)
{
    return responder(M::alumnoTutores, [&](Establecimiento& g) { return g.alumnoTutores(idSeccion); });
}

ConsultaSql Establecimiento::alumnoSalud(qint32 idSeccion)
{
    return responder(M::alumnoSalud, [&](Establecimiento& g) { return g.alumnoSalud(idSeccion); });
}

ConsultaSql Establecimiento::alumnoSae(qint32 idSeccion)
{
    return responder(M::alumnoSae, [&](Establecimiento& g) { return g.alumnoSae(idSeccion); });
}

ConsultaSql Establecimiento::alumnoOtrosDatos(qint32 idSeccion)
{
    return responder(M::alumnoOtrosDatos, [&](Establecimiento& g) { return g.alumnoOtrosDatos(idSeccion); });
}

void Establecimiento::listadoA(qint32 idSeccion)
{
    return responder(M::listadoA, [&](Establecimiento& g) { return g.listadoA(idSeccion); });
}

// Returns the query as plain text, not as a ConsultaSql like the section queries above, so the two
// kinds of result cannot be exchanged.
QString Establecimiento::ConsultaSintesisDeSeccion()
{
    return responder(M::ConsultaSintesisDeSeccion, [&](Establecimiento& g) { return g.ConsultaSintesisDeSeccion(); });
}

// The window pointer goes on as given. No rule is applied in this body; a branch in neither set of
// the table gets the refusal and its menu stays untouched.
void Establecimiento::ConfigurarMenu(QWidget* frm)
{
    return responder(M::ConfigurarMenu, [&](Establecimiento& g) { return g.ConfigurarMenu(frm); });
}

// The flags have the order of palabraSeccionDe, but no class goes with them. A forwarding branch
// gets the general part's word, so a branch such as Polimodal, with "División", needs an answer of
// its own.
QString Establecimiento::palabraSeccion(bool plural, bool articulo, bool articuloMayuscula) const
{
    return responder(M::palabraSeccion, [&](Establecimiento& g) {
        return g.palabraSeccion(plural, articulo, articuloMayuscula);
    });
}

// The parameters match the four-argument cantidadSecciones, which lets a caller ask for both
// counts with the same arguments.
short Establecimiento::cantidadSeccionesConAlumnos(short anio, const QString& tipoSeccion, bool bajas,
                                                   const QVariant& condicion)
{
    return responder(M::cantidadSeccionesConAlumnos, [&](Establecimiento& g) {
        return g.cantidadSeccionesConAlumnos(anio, tipoSeccion, bajas, condicion);
    });
}

// Year and condition come in the opposite order to what the short-first counting members use: here
// the condition leads.
void Establecimiento::reporteInscripcionesTransitorias(const QString& condicionWhere, short AnioLectivo)
{
    return responder(M::reporteInscripcionesTransitorias, [&](Establecimiento& g) {
        return g.reporteInscripcionesTransitorias(condicionWhere, AnioLectivo);
    });
}

// Creating the table and reading it through ConsultaSintesisDeSeccion are separate entries. If a
// branch took over only one of them, its table and the general part's query would have to agree on
// the columns.
void Establecimiento::CrearTabla_SintesisDeSeccion()
{
    return responder(M::CrearTabla_SintesisDeSeccion, [&](Establecimiento& g) {
        return g.CrearTabla_SintesisDeSeccion();
    });
}

QString Establecimiento::ConsultaAlumnosSeccion()
{
    return responder(M::ConsultaAlumnosSeccion, [&](Establecimiento& g) { return g.ConsultaAlumnosSeccion(); });
}

// Both overloads have five parameters; the second one decides. A number, the modality, selects
// this form, and a text, the document type, selects the next.
bool Establecimiento::nivelPermiteInscripcionDoble(short ct_nivel, qint32 ct_modal, const QString& tipoDoc,
                                                   const QString& nroDoc, short AnioLectivo)
{
    return responder(M::nivelPermiteInscripcionDoble, [&](Establecimiento& g) {
        return g.nivelPermiteInscripcionDoble(ct_nivel, ct_modal, tipoDoc, nroDoc, AnioLectivo);
    });
}

// Takes the school's key as its last argument, where the form above has none and leaves the school
// to the object that answers.
bool Establecimiento::nivelPermiteInscripcionDoble(short ct_nivel, const QString& tipoDoc, const QString& nroDoc,
                                                   short AnioLectivo, const QString& clave)
{
    return responder(M::nivelPermiteInscripcionDoble_Gral, [&](Establecimiento& g) {
        return g.nivelPermiteInscripcionDoble(ct_nivel, tipoDoc, nroDoc, AnioLectivo, clave);
    });
}

// The H pair, this and ConsultaSintesisDeSeccionH, has entries apart from the pair without H, so a
// change to one pair does not reach the other.
void Establecimiento::CrearTabla_SintesisDeSeccionH()
{
    return responder(M::CrearTabla_SintesisDeSeccionH, [&](Establecimiento& g) {
        return g.CrearTabla_SintesisDeSeccionH();
    });
}

QString Establecimiento::ConsultaSintesisDeSeccionH()
{
    return responder(M::ConsultaSintesisDeSeccionH, [&](Establecimiento& g) {
        return g.ConsultaSintesisDeSeccionH();
    });
}

// The report names do not follow one spelling: Alumno for Tutores and Salud, Alumnos for
// OtrosDatos and Sae. The Miembro values repeat the difference.
QString Establecimiento::reporteAlumnoTutores()
{
    return responder(M::reporteAlumnoTutores, [&](Establecimiento& g) { return g.reporteAlumnoTutores(); });
}

QString Establecimiento::reporteAlumnosOtrosDatos()
{
    return responder(M::reporteAlumnosOtrosDatos, [&](Establecimiento& g) { return g.reporteAlumnosOtrosDatos(); });
}

QString Establecimiento::reporteAlumnoSalud()
{
    return responder(M::reporteAlumnoSalud, [&](Establecimiento& g) { return g.reporteAlumnoSalud(); });
}

QString Establecimiento::reporteAlumnosSae()
{
    return responder(M::reporteAlumnosSae, [&](Establecimiento& g) { return g.reporteAlumnosSae(); });
}

// Not the same as reporteAlumnoSalud above: another report under its own entry.
QString Establecimiento::reporteListadoSalud()
{
    return responder(M::reporteListadoSalud, [&](Establecimiento& g) { return g.reporteListadoSalud(); });
}

// The dates are text and go on as received, without being parsed or put in order. From and to have
// the same type, so a swapped pair is not noticed here.
ConsultaSql Establecimiento::bajasAlumnos(const QString& f_desde, const QString& f_hasta)
{
    return responder(M::bajasAlumnos, [&](Establecimiento& g) { return g.bajasAlumnos(f_desde, f_hasta); });
}

QString Establecimiento::reporteBajasAlumnos()
{
    return responder(M::reporteBajasAlumnos, [&](Establecimiento& g) { return g.reporteBajasAlumnos(); });
}

// One of three queries on new inscriptions: with repeaters, without them, and nuevasInscripciones
// further down without that distinction in its name. Each has a matching report member and an
// entry of its own.
ConsultaSql Establecimiento::nuevasInscripciones_ConRepitencia(const QString& f_desde, const QString& f_hasta)
{
    return responder(M::nuevasInscripciones_ConRepitencia, [&](Establecimiento& g) {
        return g.nuevasInscripciones_ConRepitencia(f_desde, f_hasta);
    });
}

ConsultaSql Establecimiento::nuevasInscripciones_SinRepitencia(const QString& f_desde, const QString& f_hasta)
{
    return responder(M::nuevasInscripciones_SinRepitencia, [&](Establecimiento& g) {
        return g.nuevasInscripciones_SinRepitencia(f_desde, f_hasta);
    });
}

QString Establecimiento::reporteNuevasInscripciones_conRepitencia()
{
    return responder(M::reporteNuevasInscripciones_conRepitencia, [&](Establecimiento& g) {
        return g.reporteNuevasInscripciones_conRepitencia();
    });
}

QString Establecimiento::reporteNuevasInscripciones_sinRepitencia()
{
    return responder(M::reporteNuevasInscripciones_sinRepitencia, [&](Establecimiento& g) {
        return g.reporteNuevasInscripciones_sinRepitencia();
    });
}

// A refused document comes back as a value of AdmisionDocumento, while a branch without the member
// throws. Callers have to keep the two cases apart.
AdmisionDocumento Establecimiento::validaInscripcion(const QString& tipoDoc, const QString& nroDoc, qint32 idSeccion, short nivel,
                                         qint32 modalidad, short AnioLectivo)
{
    return responder(M::validaInscripcion, [&](Establecimiento& g) {
        return g.validaInscripcion(tipoDoc, nroDoc, idSeccion, nivel, modalidad, AnioLectivo);
    });
}

// The same check without a section, since it has no idSeccion; the level therefore moves up to
// third place.
AdmisionDocumento Establecimiento::validaInscripcionTransitoria(const QString& tipoDoc, const QString& nroDoc, short nivel,
                                                    qint32 modalidad, short AnioLectivo)
{
    return responder(M::validaInscripcionTransitoria, [&](Establecimiento& g) {
        return g.validaInscripcionTransitoria(tipoDoc, nroDoc, nivel, modalidad, AnioLectivo);
    });
}

// retornarProgramas, retornarProgramasOtros and Programas are three entries without parameters, so
// nothing but the name separates them at a call.
ConsultaSql Establecimiento::retornarProgramas()
{
    return responder(M::retornarProgramas, [&](Establecimiento& g) { return g.retornarProgramas(); });
}

ConsultaSql Establecimiento::retornarProgramasOtros()
{
    return responder(M::retornarProgramasOtros, [&](Establecimiento& g) { return g.retornarProgramasOtros(); });
}

ConsultaSql Establecimiento::Programas()
{
    return responder(M::Programas, [&](Establecimiento& g) { return g.Programas(); });
}

// The result is a QVariant because its kind may vary: InscripcionesPorArea is declared as a
// metatype and fits in it as well as a number does. Look at the type before converting, as toInt()
// on such a record gives 0.
QVariant Establecimiento::cantidadInscripciones(short IdAnio)
{
    return responder(M::cantidadInscripciones, [&](Establecimiento& g) { return g.cantidadInscripciones(IdAnio); });
}

// Eight texts in a row, so no mix-up is caught by the compiler. Note that the school's key stands
// seventh, between the two integration fields, and not first.
void Establecimiento::agregarAlumnoDisc(const QString& tipoDoc, const QString& nroDoc, const QString& discapacidad,
                                        const QString& condicion, const QString& medicacion,
                                        const QString& esc_integracion, const QString& clave,
                                        const QString& lug_integracion)
{
    return responder(M::agregarAlumnoDisc, [&](Establecimiento& g) {
        return g.agregarAlumnoDisc(tipoDoc, nroDoc, discapacidad, condicion, medicacion, esc_integracion, clave,
                                   lug_integracion);
    });
}

// Keeps the parameter order of agregarAlumnoDisc, so adding and modifying can share one argument
// list. Change the two together.
void Establecimiento::modificarAlumnoDisc(const QString& tipoDoc, const QString& nroDoc, const QString& discapacidad,
                                          const QString& condicion, const QString& medicacion,
                                          const QString& esc_integracion, const QString& clave,
                                          const QString& lug_integracion)
{
    return responder(M::modificarAlumnoDisc, [&](Establecimiento& g) {
        return g.modificarAlumnoDisc(tipoDoc, nroDoc, discapacidad, condicion, medicacion, esc_integracion, clave,
                                     lug_integracion);
    });
}

// Like the list widget earlier, the table pointer is neither tested nor kept here.
void Establecimiento::importacionTareas30(QTableWidget* listaTarea)
{
    return responder(M::importacionTareas30, [&](Establecimiento& g) { return g.importacionTareas30(listaTarea); });
}

// The new year comes before the earlier one: opening 2024 from the sections of 2023 is called with
// 2024, 2023. Both are short, so the reverse compiles too.
QString Establecimiento::agregarSeccionesNuevoAnioLectivo(const QString& clave, short AnioLectivo,
                                                          short anioLectivoAnterior)
{
    return responder(M::agregarSeccionesNuevoAnioLectivo, [&](Establecimiento& g) {
        return g.agregarSeccionesNuevoAnioLectivo(clave, AnioLectivo, anioLectivoAnterior);
    });
}

// The Final family repeats the shapes of the estadosPromocion family: this form and the two-number
// overload start with the type of education, the three-number one with the level.
ConsultaSql Establecimiento::estadosPromocionFinalUltimoAnio(qint32 tipoEducacion, qint32 codigoNivel)
{
    return responder(M::estadosPromocionFinalUltimoAnio, [&](Establecimiento& g) {
        return g.estadosPromocionFinalUltimoAnio(tipoEducacion, codigoNivel);
    });
}

ConsultaSql Establecimiento::estadosPromocionFinal(qint32 codigoNivel, short anioEstudio, short ciclo)
{
    return responder(M::estadosPromocionFinal, [&](Establecimiento& g) {
        return g.estadosPromocionFinal(codigoNivel, anioEstudio, ciclo);
    });
}

// Registered as estadosPromocionFinal_Gral, apart from the form with the year of study.
ConsultaSql Establecimiento::estadosPromocionFinal(qint32 tipoEducacion, qint32 codigoNivel)
{
    return responder(M::estadosPromocionFinal_Gral, [&](Establecimiento& g) {
        return g.estadosPromocionFinal(tipoEducacion, codigoNivel);
    });
}

// The women's count and the total below take the same three arguments. Ask for both with the same
// year and place, or the figures do not belong together.
short Establecimiento::ContarAlumnosMujSeccion(qint32 idSeccion, short anio, short lugar)
{
    return responder(M::ContarAlumnosMujSeccion, [&](Establecimiento& g) {
        return g.ContarAlumnosMujSeccion(idSeccion, anio, lugar);
    });
}

short Establecimiento::ContarAlumnosTotSeccion(qint32 idSeccion, short anio, short lugar)
{
    return responder(M::ContarAlumnosTotSeccion, [&](Establecimiento& g) {
        return g.ContarAlumnosTotSeccion(idSeccion, anio, lugar);
    });
}

// The year is qint32 here, though most neighbouring members use short. sinMensaje is only handed
// on; nothing is shown by this body.
bool Establecimiento::OtroServEducativo(qint32 idSeccion, qint32 anio, bool sinMensaje)
{
    return responder(M::OtroServEducativo, [&](Establecimiento& g) {
        return g.OtroServEducativo(idSeccion, anio, sinMensaje);
    });
}

// One text without arguments; niveles, further down, is the query that lists levels for an area.
QString Establecimiento::nivel()
{
    return responder(M::nivel, [&](Establecimiento& g) { return g.nivel(); });
}

// Of the four Rpt_ members the first two return text and the last two a ConsultaSql, so the shared
// prefix does not mean a shared kind of result.
QString Establecimiento::Rpt_SintesisSeccion()
{
    return responder(M::Rpt_SintesisSeccion, [&](Establecimiento& g) { return g.Rpt_SintesisSeccion(); });
}

QString Establecimiento::Rpt_AlumnosSeccion()
{
    return responder(M::Rpt_AlumnosSeccion, [&](Establecimiento& g) { return g.Rpt_AlumnosSeccion(); });
}

ConsultaSql Establecimiento::Rpt_Secciones()
{
    return responder(M::Rpt_Secciones, [&](Establecimiento& g) { return g.Rpt_Secciones(); });
}

ConsultaSql Establecimiento::Rpt_Alumnos(qint32 CodigoSeccion)
{
    return responder(M::Rpt_Alumnos, [&](Establecimiento& g) { return g.Rpt_Alumnos(CodigoSeccion); });
}

// A separate entry from aniosEstudio: a branch can offer other years when a section is modified
// than when it is added.
ConsultaSql Establecimiento::aniosEstudioModif(qint32 lNivel)
{
    return responder(M::aniosEstudioModif, [&](Establecimiento& g) { return g.aniosEstudioModif(lNivel); });
}

ConsultaSql Establecimiento::sqlSeccionesPromocionES(qint32 codigoNivel, short idEstado, short anioEstudioActual)
{
    return responder(M::sqlSeccionesPromocionES, [&](Establecimiento& g) {
        return g.sqlSeccionesPromocionES(codigoNivel, idEstado, anioEstudioActual);
    });
}

// Takes no data, unlike GuardarSeccion and AgregarSeccion, which receive a filled record.
void Establecimiento::altaSeccion()
{
    return responder(M::altaSeccion, [&](Establecimiento& g) { return g.altaSeccion(); });
}

// Gets only the section's id. The members that write changed fields are the ModificarDatosSeccion
// overloads, which also take a record.
void Establecimiento::ModificarSeccion(qint32 seccion)
{
    return responder(M::ModificarSeccion, [&](Establecimiento& g) { return g.ModificarSeccion(seccion); });
}

ConsultaSql Establecimiento::niveles(qint32 idArea)
{
    return responder(M::niveles, [&](Establecimiento& g) { return g.niveles(idArea); });
}

// As text it can hold the digits as ConstantesRama stores them. In bodies with a parameter of the
// same name, such as ultimoAnio, the name means the parameter.
QString Establecimiento::tipoEducacion()
{
    return responder(M::tipoEducacion, [&](Establecimiento& g) { return g.tipoEducacion(); });
}

// Tipo is a quint8, so a larger number is cut to its lowest eight bits: 257 would arrive as 1.
ConsultaSql Establecimiento::tipoSeccion(quint8 Tipo, qint32 nivel)
{
    return responder(M::tipoSeccion, [&](Establecimiento& g) { return g.tipoSeccion(Tipo, nivel); });
}

ConsultaSql Establecimiento::nivelesCursados(qint32 nivel)
{
    return responder(M::nivelesCursados, [&](Establecimiento& g) { return g.nivelesCursados(nivel); });
}

ConsultaSql Establecimiento::lugares(qint32 nivel)
{
    return responder(M::lugares, [&](Establecimiento& g) { return g.lugares(nivel); });
}

ConsultaSql Establecimiento::areas()
{
    return responder(M::areas, [&](Establecimiento& g) { return g.areas(); });
}

// Depends on the area chosen, so a form has to ask again when the area changes; areas() above
// supplies the choices.
ConsultaSql Establecimiento::disciplinas(qint32 Area)
{
    return responder(M::disciplinas, [&](Establecimiento& g) { return g.disciplinas(Area); });
}

// The type of the record selects the overload and with it the entry. The plain name
// M::GuardarSeccion belongs to the EGB record and the others carry a suffix, so the plain entry
// does not stand for the whole family.
void Establecimiento::GuardarSeccion(const SeccionEGB& datos)
{
    return responder(M::GuardarSeccion, [&](Establecimiento& g) { return g.GuardarSeccion(datos); });
}

// The record has no place field, so a caller cannot give one for this branch.
void Establecimiento::GuardarSeccion(const SeccionInicial& datos)
{
    return responder(M::GuardarSeccion_Inicial, [&](Establecimiento& g) { return g.GuardarSeccion(datos); });
}

// Differs from the EGB record by its level field, lNivel; as separate types they cannot be taken
// for each other.
void Establecimiento::GuardarSeccion(const SeccionBS& datos)
{
    return responder(M::GuardarSeccion_BS, [&](Establecimiento& g) { return g.GuardarSeccion(datos); });
}

// The record arrives unchanged, so an Area or disciplina of -1 is still -1 here; turning it into 0
// is left to the writer that receives it.
void Establecimiento::GuardarSeccion(const SeccionAE& datos)
{
    return responder(M::GuardarSeccion_AE, [&](Establecimiento& g) { return g.GuardarSeccion(datos); });
}

// As with the AE record, a ciclo of -1 goes on untouched.
void Establecimiento::GuardarSeccion(const SeccionCEC& datos)
{
    return responder(M::GuardarSeccion_CEC, [&](Establecimiento& g) { return g.GuardarSeccion(datos); });
}

// The timetable and the teachers travel inside the record and are passed by reference, so the
// lists are not copied on the way.
void Establecimiento::GuardarSeccion(const GrupoFC& datos)
{
    return responder(M::GuardarSeccion_FC, [&](Establecimiento& g) { return g.GuardarSeccion(datos); });
}

// Modifying has one overload for each of ten records, whereas adding is divided between
// GuardarSeccion and AgregarSeccion. The id says which section is written; the record does not
// contain it.
void Establecimiento::ModificarDatosSeccion(qint32 idSeccion, const SeccionEGB& datos)
{
    return responder(M::ModificarDatosSeccion,
                     [&](Establecimiento& g) { return g.ModificarDatosSeccion(idSeccion, datos); });
}

void Establecimiento::ModificarDatosSeccion(qint32 idSeccion, const SeccionInicial& datos)
{
    return responder(M::ModificarDatosSeccion_Inicial,
                     [&](Establecimiento& g) { return g.ModificarDatosSeccion(idSeccion, datos); });
}

// The record's idSeccionImp and MODIFICADO pass through unread. When adding, the group is a
// separate argument of AgregarSeccion.
void Establecimiento::ModificarDatosSeccion(qint32 idSeccion, const SeccionPolimodal& datos)
{
    return responder(M::ModificarDatosSeccion_Polimodal,
                     [&](Establecimiento& g) { return g.ModificarDatosSeccion(idSeccion, datos); });
}

void Establecimiento::ModificarDatosSeccion(qint32 idSeccion, const SeccionBS& datos)
{
    return responder(M::ModificarDatosSeccion_BS,
                     [&](Establecimiento& g) { return g.ModificarDatosSeccion(idSeccion, datos); });
}

void Establecimiento::ModificarDatosSeccion(qint32 idSeccion, const SeccionAE& datos)
{
    return responder(M::ModificarDatosSeccion_AE,
                     [&](Establecimiento& g) { return g.ModificarDatosSeccion(idSeccion, datos); });
}

void Establecimiento::ModificarDatosSeccion(qint32 idSeccion, const SeccionCEC& datos)
{
    return responder(M::ModificarDatosSeccion_CEC,
                     [&](Establecimiento& g) { return g.ModificarDatosSeccion(idSeccion, datos); });
}

// The fields match the Polimodal record except for the missing level, but the entry is its own:
// the two branches are forwarded or refused separately.
void Establecimiento::ModificarDatosSeccion(qint32 idSeccion, const SeccionCENS& datos)
{
    return responder(M::ModificarDatosSeccion_CENS,
                     [&](Establecimiento& g) { return g.ModificarDatosSeccion(idSeccion, datos); });
}

// An empty date is passed on as an empty text, so a caller that wants to keep the stored date must
// not fill in a substitute.
void Establecimiento::ModificarDatosSeccion(qint32 idSeccion, const CursoFP& datos)
{
    return responder(M::ModificarDatosSeccion_FP,
                     [&](Establecimiento& g) { return g.ModificarDatosSeccion(idSeccion, datos); });
}

// The only modifying overload with a group argument, because GrupoFC has no field for the group.
void Establecimiento::ModificarDatosSeccion(qint32 idSeccion, const GrupoFC& datos, qint32 multiple)
{
    return responder(M::ModificarDatosSeccion_FC,
                     [&](Establecimiento& g) { return g.ModificarDatosSeccion(idSeccion, datos, multiple); });
}

// SeccionEspecial has no group field either, and no argument replaces it, so a group cannot be
// given through this call.
void Establecimiento::ModificarDatosSeccion(qint32 idSeccion, const SeccionEspecial& datos)
{
    return responder(M::ModificarDatosSeccion_Especial,
                     [&](Establecimiento& g) { return g.ModificarDatosSeccion(idSeccion, datos); });
}

// The duplicate tests have two names: ExisteSeccion for EGB, Inicial, BS, AE, CEC, FC and
// Especial, and SeccionExiste for Polimodal, CENS and FP. When modifying, put the section's own id
// in the record; with the default -1 the section would be found as its own duplicate.
bool Establecimiento::ExisteSeccion(const DuplicadoEGB& buscada)
{
    return responder(M::ExisteSeccion, [&](Establecimiento& g) { return g.ExisteSeccion(buscada); });
}

bool Establecimiento::ExisteSeccion(const DuplicadoInicial& buscada)
{
    return responder(M::ExisteSeccion_Inicial, [&](Establecimiento& g) { return g.ExisteSeccion(buscada); });
}

bool Establecimiento::ExisteSeccion(const DuplicadoBS& buscada)
{
    return responder(M::ExisteSeccion_BS, [&](Establecimiento& g) { return g.ExisteSeccion(buscada); });
}

// Area and disciplina start at -1, which leaves them out of the comparison. Two workshops that
// differ only in discipline are told apart only if the caller fills that field.
bool Establecimiento::ExisteSeccion(const DuplicadoAE& buscada)
{
    return responder(M::ExisteSeccion_AE, [&](Establecimiento& g) { return g.ExisteSeccion(buscada); });
}

bool Establecimiento::ExisteSeccion(const DuplicadoCEC& buscada)
{
    return responder(M::ExisteSeccion_CEC, [&](Establecimiento& g) { return g.ExisteSeccion(buscada); });
}

// Here idSeccion is in the record but there is no idmultiple, so the other sections of a group
// cannot be left out.
bool Establecimiento::ExisteSeccion(const DuplicadoFC& buscada)
{
    return responder(M::ExisteSeccion_FC, [&](Establecimiento& g) { return g.ExisteSeccion(buscada); });
}

// Searches with the same record the writers take. It has no id field, so the section to leave out
// is given beside it.
bool Establecimiento::ExisteSeccion(const SeccionEspecial& buscada, qint32 idSeccion)
{
    return responder(M::ExisteSeccion_Especial,
                     [&](Establecimiento& g) { return g.ExisteSeccion(buscada, idSeccion); });
}

// fechaDesde is text and is not checked here; an invalid date is only noticed, if at all, by the
// class that answers.
void Establecimiento::agregarAlumno(qint32 idSeccion, const QString& tipoDoc, const QString& nroDoc,
                                    const QString& hnosEsc, const QString& fechaDesde)
{
    return responder(M::agregarAlumno, [&](Establecimiento& g) {
        return g.agregarAlumno(idSeccion, tipoDoc, nroDoc, hnosEsc, fechaDesde);
    });
}

// Section first, inscription second. Both ids are qint32 and could be swapped without an error.
void Establecimiento::modificarAlumno(qint32 idSeccion, qint32 idInscripcion)
{
    return responder(M::modificarAlumno, [&](Establecimiento& g) {
        return g.modificarAlumno(idSeccion, idInscripcion);
    });
}

// The list is passed by non-const reference all the way, so what the general part does to it
// happens in the caller's own list. If the call is refused, the list is as it was before.
void Establecimiento::DetalleSeccion(QList<ColumnaGrilla>& grilla)
{
    return responder(M::DetalleSeccion, [&](Establecimiento& g) { return g.DetalleSeccion(grilla); });
}

// The offer comes twice, as text and as a row. Nothing here compares them, so the caller has to
// take both from the same offer.
void Establecimiento::agregarAlumnoTransitorio(const QString& stOferta, const db::Recordset& oferta)
{
    return responder(M::agregarAlumnoTransitorio, [&](Establecimiento& g) {
        return g.agregarAlumnoTransitorio(stOferta, oferta);
    });
}

// The document type and number name the student, since no inscription id is passed as it is in
// modificarAlumno.
void Establecimiento::modificarAlumnoTransitorio(const QString& stOferta, const db::Recordset& oferta,
                                                 const QString& tipoDoc, const QString& nroDoc)
{
    return responder(M::modificarAlumnoTransitorio, [&](Establecimiento& g) {
        return g.modificarAlumnoTransitorio(stOferta, oferta, tipoDoc, nroDoc);
    });
}

ConsultaSql Establecimiento::retornarAlumnosTransitorios(short AnioLectivo, const db::Recordset& oferta)
{
    return responder(M::retornarAlumnosTransitorios, [&](Establecimiento& g) {
        return g.retornarAlumnosTransitorios(AnioLectivo, oferta);
    });
}

// The window of the current sections and the historical one, abrirSeccionesHistorico, are separate
// entries; a branch may have the first without the second.
void Establecimiento::abrirSecciones()
{
    return responder(M::abrirSecciones, [&](Establecimiento& g) { return g.abrirSecciones(); });
}

// VazIzozDatos and VazIzozImprimir both take the year and keep nothing here, so a caller that uses
// them together must pass the same year to both.
void Establecimiento::VazIzozDatos(short anio)
{
    return responder(M::VazIzozDatos, [&](Establecimiento& g) { return g.VazIzozDatos(anio); });
}

void Establecimiento::VazIzozImprimir(short anio)
{
    return responder(M::VazIzozImprimir, [&](Establecimiento& g) { return g.VazIzozImprimir(anio); });
}

// The counterpart of the one-argument cantidadSecciones, with the same record as result; counts
// the class does not show stay empty here as well.
CantidadesSecciones Establecimiento::cantidadSeccionesBajas(short anio)
{
    return responder(M::cantidadSeccionesBajas, [&](Establecimiento& g) { return g.cantidadSeccionesBajas(anio); });
}

void Establecimiento::abrirSeccionesHistorico()
{
    return responder(M::abrirSeccionesHistorico, [&](Establecimiento& g) { return g.abrirSeccionesHistorico(); });
}

// The report for the current sections. ReporteSintesis_historico, further down, has its own entry
// and is not reached through a flag.
void Establecimiento::ReporteSintesis()
{
    return responder(M::ReporteSintesis, [&](Establecimiento& g) { return g.ReporteSintesis(); });
}

void Establecimiento::ReporteSeccion()
{
    return responder(M::ReporteSeccion, [&](Establecimiento& g) { return g.ReporteSeccion(); });
}

// Shares its arguments with contarAlumnosTotalOferta. Use the same offer row for both, and do not
// move the record set between the two calls.
short Establecimiento::contarAlumnosMujeresOferta(short AnioLectivo, const db::Recordset& oferta)
{
    return responder(M::contarAlumnosMujeresOferta, [&](Establecimiento& g) {
        return g.contarAlumnosMujeresOferta(AnioLectivo, oferta);
    });
}

short Establecimiento::contarAlumnosTotalOferta(short AnioLectivo, const db::Recordset& oferta)
{
    return responder(M::contarAlumnosTotalOferta, [&](Establecimiento& g) {
        return g.contarAlumnosTotalOferta(AnioLectivo, oferta);
    });
}

// Fills the caller's list in place, as DetalleSeccion does.
void Establecimiento::detalleOferta(QList<ColumnaGrilla>& grilla)
{
    return responder(M::detalleOferta, [&](Establecimiento& g) { return g.detalleOferta(grilla); });
}

// A plain number, whereas the total inside CantidadesSecciones may be empty. A branch that cannot
// answer throws here and does not return 0.
short Establecimiento::cantidadTotalSecciones(short anio)
{
    return responder(M::cantidadTotalSecciones, [&](Establecimiento& g) { return g.cantidadTotalSecciones(anio); });
}

void Establecimiento::ReporteSintesis_historico()
{
    return responder(M::ReporteSintesis_historico, [&](Establecimiento& g) { return g.ReporteSintesis_historico(); });
}

void Establecimiento::abrirAlumnos(qint32 idSeccion, short iNivel)
{
    return responder(M::abrirAlumnos, [&](Establecimiento& g) { return g.abrirAlumnos(idSeccion, iNivel); });
}

// Takes a flag where abrirAlumnos takes a level. A level passed here by mistake would convert to
// bool, and any level other than 0 would mean true.
void Establecimiento::abrirAlumnosHistorico(qint32 idSeccion, bool baja)
{
    return responder(M::abrirAlumnosHistorico, [&](Establecimiento& g) {
        return g.abrirAlumnosHistorico(idSeccion, baja);
    });
}

// Compensation is chosen by the flag here, but abrirMovimientoAlumnosCompensacion also exists with
// its own entry. This body does not lead from one to the other.
void Establecimiento::abrirMovimientoAlumnos(qint32 idSeccion, qint32 idInscripcion, bool esCompensacion)
{
    return responder(M::abrirMovimientoAlumnos, [&](Establecimiento& g) {
        return g.abrirMovimientoAlumnos(idSeccion, idInscripcion, esCompensacion);
    });
}

// The general form beside the two that separate repeaters, with its report just below.
ConsultaSql Establecimiento::nuevasInscripciones(const QString& f_desde, const QString& f_hasta)
{
    return responder(M::nuevasInscripciones, [&](Establecimiento& g) {
        return g.nuevasInscripciones(f_desde, f_hasta);
    });
}

QString Establecimiento::reporteNuevasInscripciones()
{
    return responder(M::reporteNuevasInscripciones, [&](Establecimiento& g) {
        return g.reporteNuevasInscripciones();
    });
}

ConsultaSql Establecimiento::grupos()
{
    return responder(M::grupos, [&](Establecimiento& g) { return g.grupos(); });
}

// Area first and level second, the order that Especialidades, DiscapacidadPredom and TipoAtencion
// also use.
ConsultaSql Establecimiento::ciclos(qint32 idArea, qint32 idNivel)
{
    return responder(M::ciclos, [&](Establecimiento& g) { return g.ciclos(idArea, idNivel); });
}

// The offer is a short, while GrupoFC::ofertaEducativa is a qint32; a code above 32767 would not
// survive the call.
ConsultaSql Establecimiento::lugarClase(short oferta)
{
    return responder(M::lugarClase, [&](Establecimiento& g) { return g.lugarClase(oferta); });
}

// Its record starts with anio at 0 and not at -1 as the EGB one does, so the caller has to set the
// year.
bool Establecimiento::SeccionExiste(const DuplicadoPolimodal& buscada)
{
    return responder(M::SeccionExiste, [&](Establecimiento& g) { return g.SeccionExiste(buscada); });
}

bool Establecimiento::SeccionExiste(const DuplicadoCENS& buscada)
{
    return responder(M::SeccionExiste_CENS, [&](Establecimiento& g) { return g.SeccionExiste(buscada); });
}

// The record has neither year nor level, so the caller has nothing to say about them.
bool Establecimiento::SeccionExiste(const DuplicadoFP& buscada)
{
    return responder(M::SeccionExiste_FP, [&](Establecimiento& g) { return g.SeccionExiste(buscada); });
}

// The group is given by CodigoMult and not taken from the record's idSeccionImp, which matters
// only when modifying.
void Establecimiento::AgregarSeccion(const SeccionPolimodal& datos, qint32 CodigoMult)
{
    return responder(M::AgregarSeccion, [&](Establecimiento& g) { return g.AgregarSeccion(datos, CodigoMult); });
}

void Establecimiento::AgregarSeccion(const SeccionCENS& datos, qint32 CodigoMult)
{
    return responder(M::AgregarSeccion_CENS, [&](Establecimiento& g) { return g.AgregarSeccion(datos, CodigoMult); });
}

// A course is added without a group; this is the only AgregarSeccion with the record alone.
void Establecimiento::AgregarSeccion(const CursoFP& datos)
{
    return responder(M::AgregarSeccion_FP, [&](Establecimiento& g) { return g.AgregarSeccion(datos); });
}

// The group stands beside the record because SeccionEspecial has no field for it.
void Establecimiento::AgregarSeccion(const SeccionEspecial& datos, qint32 idmultiple)
{
    return responder(M::AgregarSeccion_Especial, [&](Establecimiento& g) { return g.AgregarSeccion(datos, idmultiple); });
}

// The modality precedes the terminality, both as qint32. The name is passed on even if empty,
// since nothing is tested here.
void Establecimiento::AgregarTerminalidad(qint32 codigoModalidad, qint32 codigoTerminalidad,
                                          const QString& NombreTerminalidad)
{
    return responder(M::AgregarTerminalidad, [&](Establecimiento& g) {
        return g.AgregarTerminalidad(codigoModalidad, codigoTerminalidad, NombreTerminalidad);
    });
}

ConsultaSql Establecimiento::Seccionfusionada(qint32 codigoFusionada)
{
    return responder(M::Seccionfusionada, [&](Establecimiento& g) { return g.Seccionfusionada(codigoFusionada); });
}

// Returns text for the key given as an argument, so it need not be the school held in Clave.
QString Establecimiento::indicadores(const QString& clave, short anio)
{
    return responder(M::indicadores, [&](Establecimiento& g) { return g.indicadores(clave, anio); });
}

void Establecimiento::abrirEgresadosPendientes()
{
    return responder(M::abrirEgresadosPendientes, [&](Establecimiento& g) { return g.abrirEgresadosPendientes(); });
}

// The name travels beside the id and is not looked up here, so the caller must pass the one that
// belongs to the inscription.
void Establecimiento::abrirCondicionEgresado(qint32 idInscripcion, const QString& apenom)
{
    return responder(M::abrirCondicionEgresado, [&](Establecimiento& g) {
        return g.abrirCondicionEgresado(idInscripcion, apenom);
    });
}

void Establecimiento::fMovAnt_miclick(bool compensa)
{
    return responder(M::fMovAnt_miclick, [&](Establecimiento& g) { return g.fMovAnt_miclick(compensa); });
}

// The same two ids as abrirMovimientoAlumnos, without the flag.
void Establecimiento::abrirMovimientoAlumnosCompensacion(qint32 idSeccion, qint32 idInscripcion)
{
    return responder(M::abrirMovimientoAlumnosCompensacion, [&](Establecimiento& g) {
        return g.abrirMovimientoAlumnosCompensacion(idSeccion, idInscripcion);
    });
}

// The TTP, TAP and Cursos variants each have their own entry, apart from VazIzozDatos; being
// listed for that one does not cover them.
void Establecimiento::VazIzozDatosTTP(short anio)
{
    return responder(M::VazIzozDatosTTP, [&](Establecimiento& g) { return g.VazIzozDatosTTP(anio); });
}

void Establecimiento::VazIzozDatosTAP(short anio)
{
    return responder(M::VazIzozDatosTAP, [&](Establecimiento& g) { return g.VazIzozDatosTAP(anio); });
}

void Establecimiento::VazIzozDatosCursos(short anio)
{
    return responder(M::VazIzozDatosCursos, [&](Establecimiento& g) { return g.VazIzozDatosCursos(anio); });
}

ConsultaSql Establecimiento::TipoCurso()
{
    return responder(M::TipoCurso, [&](Establecimiento& g) { return g.TipoCurso(); });
}

ConsultaSql Establecimiento::Categorias()
{
    return responder(M::Categorias, [&](Establecimiento& g) { return g.Categorias(); });
}

// The category is a short, but GrupoFC::Categoria is a qint32, so a value from the record is
// narrowed here. The list depends on the category and has to be asked for again when it changes.
ConsultaSql Establecimiento::subCategorias(short Categoria)
{
    return responder(M::subCategorias, [&](Establecimiento& g) { return g.subCategorias(Categoria); });
}

ConsultaSql Establecimiento::nivelAprendizaje()
{
    return responder(M::nivelAprendizaje, [&](Establecimiento& g) { return g.nivelAprendizaje(); });
}

// A caller holding GrupoFC::cicloL_accionV should pass a comparison with 1. Passed directly, both
// of its values, 1 and 2, would convert to true.
ConsultaSql Establecimiento::ofertas(bool cicloLectivo)
{
    return responder(M::ofertas, [&](Establecimiento& g) { return g.ofertas(cicloLectivo); });
}

// In the singular and with an offer; Terminalidades takes a modality. Both accept a number, so the
// wrong one compiles.
ConsultaSql Establecimiento::terminalidad(short oferta)
{
    return responder(M::terminalidad, [&](Establecimiento& g) { return g.terminalidad(oferta); });
}

// Has the parameters of sqlSeccion but a separate entry, so a branch with sections and no
// timetable can refuse only this one.
ConsultaSql Establecimiento::sqlSeccionHorario(qint32 idSeccion, short AnioLectivo, bool bajas)
{
    return responder(M::sqlSeccionHorario, [&](Establecimiento& g) {
        return g.sqlSeccionHorario(idSeccion, AnioLectivo, bajas);
    });
}

// Like sqlSecciones but without the field and the order: those two cannot be chosen for the
// timetable.
ConsultaSql Establecimiento::sqlSeccionesHorario(const QString& condicionWhere, short AnioLectivo, bool bajas)
{
    return responder(M::sqlSeccionesHorario, [&](Establecimiento& g) {
        return g.sqlSeccionesHorario(condicionWhere, AnioLectivo, bajas);
    });
}

// Both limits are handed on together, the id and the condition text; an empty condition is passed
// as it is.
ConsultaSql Establecimiento::sqlDocentesACargo(qint32 idSeccion, const QString& condicionWhere)
{
    return responder(M::sqlDocentesACargo, [&](Establecimiento& g) {
        return g.sqlDocentesACargo(idSeccion, condicionWhere);
    });
}

// The four members in capitals take no arguments, so the year and the school they print can only
// come from the object that answers.
void Establecimiento::PLANILLA_1()
{
    return responder(M::PLANILLA_1, [&](Establecimiento& g) { return g.PLANILLA_1(); });
}

void Establecimiento::ALUMNOS_X_OFERTA()
{
    return responder(M::ALUMNOS_X_OFERTA, [&](Establecimiento& g) { return g.ALUMNOS_X_OFERTA(); });
}

void Establecimiento::ALUMNOS_X_GIMN()
{
    return responder(M::ALUMNOS_X_GIMN, [&](Establecimiento& g) { return g.ALUMNOS_X_GIMN(); });
}

void Establecimiento::ALUMNOS_X_DEPOR()
{
    return responder(M::ALUMNOS_X_DEPOR, [&](Establecimiento& g) { return g.ALUMNOS_X_DEPOR(); });
}

// Not an abbreviation that leads to textoSeccion: it has its own entry. It takes a record set that
// may be null too, but has no two-argument shorthand here.
QString Establecimiento::textoSecc(qint32 idSeccion, short AnioLectivo, db::Recordset* dt, bool bajas)
{
    return responder(M::textoSecc, [&](Establecimiento& g) {
        return g.textoSecc(idSeccion, AnioLectivo, dt, bajas);
    });
}

// Three shorts follow the year: area, level and cycle. CodArea is the parameter here and not the
// reader of the same name.
ConsultaSql Establecimiento::sqlNivel(const QString& condicionWhere, short AnioLectivo, short CodArea, short ctnivel,
                                      short codciclo, bool bajas)
{
    return responder(M::sqlNivel, [&](Establecimiento& g) {
        return g.sqlNivel(condicionWhere, AnioLectivo, CodArea, ctnivel, codciclo, bajas);
    });
}

// The third short is called codigo and not ctnivel. The positions are those of sqlNivel, so a call
// could be switched without the compiler noticing that the value means something else.
ConsultaSql Establecimiento::sqlNivelInt(const QString& condicionWhere, short AnioLectivo, short CodArea,
                                         short codigo, short codciclo, bool bajas)
{
    return responder(M::sqlNivelInt, [&](Establecimiento& g) {
        return g.sqlNivelInt(condicionWhere, AnioLectivo, CodArea, codigo, codciclo, bajas);
    });
}

ConsultaSql Establecimiento::Especialidades(qint32 idArea, qint32 idNivel)
{
    return responder(M::Especialidades, [&](Establecimiento& g) { return g.Especialidades(idArea, idNivel); });
}

// Adds the cycle to the area and level, and SinEfecto last. The choices narrow step by step, so a
// change of area makes an earlier result out of date.
ConsultaSql Establecimiento::DiscapacidadPredom(qint32 idArea, qint32 idNivel, qint32 Idciclo, bool SinEfecto)
{
    return responder(M::DiscapacidadPredom, [&](Establecimiento& g) {
        return g.DiscapacidadPredom(idArea, idNivel, Idciclo, SinEfecto);
    });
}

ConsultaSql Establecimiento::TipoAtencion(qint32 idArea, qint32 idNivel, qint32 IdDiscapacidad)
{
    return responder(M::TipoAtencion, [&](Establecimiento& g) {
        return g.TipoAtencion(idArea, idNivel, IdDiscapacidad);
    });
}

// Returns a number and records nothing in this body. The type matches the group arguments of
// AgregarSeccion.
qint32 Establecimiento::ProximoIdMultiple()
{
    return responder(M::ProximoIdMultiple, [&](Establecimiento& g) { return g.ProximoIdMultiple(); });
}

// Each of the eight listings has its own entry, so a ninth needs a Miembro and a table entry
// besides its body.
void Establecimiento::Imprimir_Listado1()
{
    return responder(M::Imprimir_Listado1, [&](Establecimiento& g) { return g.Imprimir_Listado1(); });
}

void Establecimiento::Imprimir_Listado2()
{
    return responder(M::Imprimir_Listado2, [&](Establecimiento& g) { return g.Imprimir_Listado2(); });
}

void Establecimiento::Imprimir_Listado3()
{
    return responder(M::Imprimir_Listado3, [&](Establecimiento& g) { return g.Imprimir_Listado3(); });
}

void Establecimiento::Imprimir_Listado4()
{
    return responder(M::Imprimir_Listado4, [&](Establecimiento& g) { return g.Imprimir_Listado4(); });
}

void Establecimiento::Imprimir_Listado5()
{
    return responder(M::Imprimir_Listado5, [&](Establecimiento& g) { return g.Imprimir_Listado5(); });
}

void Establecimiento::Imprimir_Listado6()
{
    return responder(M::Imprimir_Listado6, [&](Establecimiento& g) { return g.Imprimir_Listado6(); });
}

void Establecimiento::Imprimir_Listado7()
{
    return responder(M::Imprimir_Listado7, [&](Establecimiento& g) { return g.Imprimir_Listado7(); });
}

void Establecimiento::Imprimir_Listado8()
{
    return responder(M::Imprimir_Listado8, [&](Establecimiento& g) { return g.Imprimir_Listado8(); });
}

void Establecimiento::ReporteEdad()
{
    return responder(M::ReporteEdad, [&](Establecimiento& g) { return g.ReporteEdad(); });
}

// A separate entry from bajasAlumnos with the same two dates; a branch listed only for that one is
// refused here.
ConsultaSql Establecimiento::bajasAlumnos_esp(const QString& f_desde, const QString& f_hasta)
{
    return responder(M::bajasAlumnos_esp, [&](Establecimiento& g) { return g.bajasAlumnos_esp(f_desde, f_hasta); });
}

// The parameters are those of the nivelPermiteInscripcionDoble overload with a modality, in the
// same order, so both questions can be put with the same arguments.
bool Establecimiento::nivelPermiteCompatible(short ct_nivel, qint32 ct_modal, const QString& tipoDoc,
                                             const QString& nroDoc, short AnioLectivo)
{
    return responder(M::nivelPermiteCompatible, [&](Establecimiento& g) {
        return g.nivelPermiteCompatible(ct_nivel, ct_modal, tipoDoc, nroDoc, AnioLectivo);
    });
}

// Four shorts in a row: year, area, level, cycle. It returns nothing, so a failure can only show
// as an exception.
void Establecimiento::VazIzozNivel(short anio, short CodArea, short ctnivel, short codciclo)
{
    return responder(M::VazIzozNivel, [&](Establecimiento& g) {
        return g.VazIzozNivel(anio, CodArea, ctnivel, codciclo);
    });
}

// The two ages stand between the level and the cycle, whereas in cantidadAluPorNivel the cycle
// follows the level directly. All are short, so arguments copied from there would land in the
// wrong places.
short Establecimiento::cantidadAluPorEdad(const QString& clave, short anio, short CodArea, short ctnivel,
                                          short edadInicio, short edadFin, short codciclo)
{
    return responder(M::cantidadAluPorEdad, [&](Establecimiento& g) {
        return g.cantidadAluPorEdad(clave, anio, CodArea, ctnivel, edadInicio, edadFin, codciclo);
    });
}

// The area is still passed although each of the four area counts has its own member. Nothing here
// checks that the two fit, so the caller must give the code that belongs to the member called.
short Establecimiento::cantidadAluPorAreaPeda(const QString& clave, short anio, qint32 idArea)
{
    return responder(M::cantidadAluPorAreaPeda, [&](Establecimiento& g) {
        return g.cantidadAluPorAreaPeda(clave, anio, idArea);
    });
}

short Establecimiento::cantidadAluPorAreaPreTa(const QString& clave, short anio, qint32 idArea)
{
    return responder(M::cantidadAluPorAreaPreTa, [&](Establecimiento& g) {
        return g.cantidadAluPorAreaPreTa(clave, anio, idArea);
    });
}

short Establecimiento::cantidadAluPorAreaFP(const QString& clave, short anio, qint32 idArea)
{
    return responder(M::cantidadAluPorAreaFP, [&](Establecimiento& g) {
        return g.cantidadAluPorAreaFP(clave, anio, idArea);
    });
}

// Forwarded independently of the other three, so a caller that fills all the areas needs its class
// listed for each.
short Establecimiento::cantidadAluPorAreaInte(const QString& clave, short anio, qint32 idArea)
{
    return responder(M::cantidadAluPorAreaInte, [&](Establecimiento& g) {
        return g.cantidadAluPorAreaInte(clave, anio, idArea);
    });
}

// The same five arguments as cantidadAluVarones below. The women's number can be had by
// subtraction only if both calls use the same year, area, level and cycle.
short Establecimiento::cantidadAluPorNivel(const QString& clave, short anio, short CodArea, short ctnivel,
                                           short codciclo)
{
    return responder(M::cantidadAluPorNivel, [&](Establecimiento& g) {
        return g.cantidadAluPorNivel(clave, anio, CodArea, ctnivel, codciclo);
    });
}

// A count of 0 is an answer of the general part; a class without the member throws, as with the
// other counts.
short Establecimiento::cantidadAluVarones(const QString& clave, short anio, short CodArea, short ctnivel,
                                          short codciclo)
{
    return responder(M::cantidadAluVarones, [&](Establecimiento& g) {
        return g.cantidadAluVarones(clave, anio, CodArea, ctnivel, codciclo);
    });
}
