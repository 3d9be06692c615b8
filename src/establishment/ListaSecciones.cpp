/*
 * Builds the SQL text that lists a school's sections for one class of establishment, and the extra
 * conditions that narrow the list to one section, to relocation targets or to promotion targets.
 * Each class maps to a SELECT, a table of sort translations and a fixed order, and
 * construirSqlSecciones joins these with the WHERE clause, the caller's condition and the ORDER
 * BY. The condition functions only return text, meant to be passed in as condicionWhere. Some
 * SELECTs call the section table S and others call it SECCIONES, so a class must use the same form
 * in its SELECT, its WHERE, its sort expressions and its conditions.
 */
#include "establishment/ListaSecciones.h"

#include "data/Mdb.h"
#include "platform/db/Sql.h"

#include <array>
#include <utility>

namespace {

using C = ClaseEstablecimiento;

// Columns and descriptions of each list, in the order the section grids address them.
const char* const kSeleccionGral =
    "SELECT S.id_seccion,S.clave, S.ct_seccion, S.ct_tipo_ed, T.descrip as tipoEducacion, S.ct_nivel, "
    "N.descrip as nivel, S.ct_ano_es, A.anio_est, S.ct_turno, R.descrip as turno, S.ct_tipo_se, "
    "P.desctipsec as tipoSeccion, S.ct_modal, S.cod_terminalidad, S.cod_lugar, L.desc_lugar as lugar, S.codciclo, "
    "S.duracion, S.coddisc, S.codaten, S.artic_exten, S.otra_term , S.nro_resolucion, S.modificado, S.id_multiple, "
    "S.Fecha_inicio, S.Fecha_fin "
    "FROM (((((SECCIONES AS S LEFT JOIN COD_NIVEL AS N ON S.ct_nivel = N.codigo) "
    "LEFT JOIN COD_TIPO_ED AS T ON S.ct_tipo_ed = T.codigo) "
    "LEFT JOIN COD_TURNOS AS R ON S.ct_tipo_ed = R.ct_tipo_ed AND S.ct_nivel = R.ct_nivel AND S.ct_turno = R.codigo) "
    "LEFT JOIN ANIOS_ESTUDIO AS A ON S.ct_tipo_ed = A.ct_tipo_ed AND S.ct_nivel = A.ct_nivel "
    "AND S.ct_ano_es = A.ct_ano_es) "
    "LEFT JOIN TIPSECC AS P ON S.ct_tipo_ed = P.ct_tipo_ed AND S.ct_nivel = P.ct_nivel "
    "AND S.ct_tipo_se = P.ct_tipo_se) "
    "LEFT JOIN COD_LUGAR_CLASE AS L ON S.cod_lugar = L.cod_lugar";

// Areas and disciplines are the modalities and terminalities of the section's level; the
// level of study is a study year or a cycle.
const char* const kSeleccionAE =
    "SELECT S.id_seccion,S.clave, S.ct_seccion, S.ct_tipo_ed, T.descrip as tipoEducacion, S.ct_nivel, "
    "N.descrip as nivel, S.ct_ano_es, S.ct_turno, R.descrip as turno, S.ct_tipo_se, P.desctipsec as tipoSeccion, "
    "S.ct_modal,M.nom_modalidad, S.cod_terminalidad, D.nom_termnalidad, S.cod_lugar, L.desc_lugar as lugar, "
    "S.codciclo, A.anio_est as ciclo, S.duracion, S.coddisc, S.codaten, S.artic_exten, S.otra_term , "
    "S.nro_resolucion, S.modificado, S.id_multiple, S.Fecha_inicio, S.Fecha_fin "
    "FROM (((((((SECCIONES AS S LEFT JOIN COD_NIVEL AS N ON S.ct_nivel = N.codigo) "
    "LEFT JOIN COD_TIPO_ED AS T ON S.ct_tipo_ed = T.codigo) "
    "LEFT JOIN COD_TURNOS AS R ON S.ct_tipo_ed = R.ct_tipo_ed AND S.ct_nivel = R.ct_nivel AND S.ct_turno = R.codigo) "
    "LEFT JOIN ANIOS_ESTUDIO AS A ON S.ct_tipo_ed = A.ct_tipo_ed AND S.ct_nivel = A.ct_nivel "
    "AND A.ct_ano_es = coalesce((SELECT Y.ct_ano_es FROM ANIOS_ESTUDIO AS Y WHERE Y.ct_tipo_ed = S.ct_tipo_ed "
    "AND Y.ct_nivel = S.ct_nivel AND Y.ct_ano_es = S.ct_ano_es), S.codciclo)) "
    "LEFT JOIN TIPSECC AS P ON S.ct_tipo_ed = P.ct_tipo_ed AND S.ct_nivel = P.ct_nivel "
    "AND S.ct_tipo_se = P.ct_tipo_se) "
    "LEFT JOIN COD_LUGAR_CLASE AS L ON S.cod_lugar = L.cod_lugar) "
    "LEFT JOIN COD_MODALIDAD AS M ON S.ct_nivel = M.cod_nivel AND S.ct_modal = M.cod_modalidad) "
    "LEFT JOIN COD_TERMINALIDAD AS D ON S.ct_modal = D.cod_modalidad AND S.cod_terminalidad = D.cod_terminalidad";

// Returns the same columns and aliases as kSeleccionGral, which lets both share kOrdenGral; only
// the study year join differs. The coalesce looks for the section's own ct_ano_es among the years
// of its type and level, and falls back to codciclo when there is none. With ct_ano_es 999 absent
// from ANIOS_ESTUDIO and codciclo 2, anio_est is the description of year 2.
const char* const kSeleccionCEC =
    "SELECT S.id_seccion,S.clave, S.ct_seccion, S.ct_tipo_ed, T.descrip as tipoEducacion, S.ct_nivel, "
    "N.descrip as nivel, S.ct_ano_es, A.anio_est, S.ct_turno, R.descrip as turno, S.ct_tipo_se, "
    "P.desctipsec as tipoSeccion, S.ct_modal, S.cod_terminalidad, S.cod_lugar, L.desc_lugar as lugar, S.codciclo, "
    "S.duracion, S.coddisc, S.codaten, S.artic_exten, S.otra_term , S.nro_resolucion, S.modificado, S.id_multiple, "
    "S.Fecha_inicio, S.Fecha_fin "
    "FROM (((((SECCIONES AS S LEFT JOIN COD_NIVEL AS N ON S.ct_nivel = N.codigo) "
    "LEFT JOIN COD_TIPO_ED AS T ON S.ct_tipo_ed = T.codigo) "
    "LEFT JOIN COD_TURNOS AS R ON S.ct_tipo_ed = R.ct_tipo_ed AND S.ct_nivel = R.ct_nivel AND S.ct_turno = R.codigo) "
    "LEFT JOIN ANIOS_ESTUDIO AS A ON S.ct_tipo_ed = A.ct_tipo_ed AND S.ct_nivel = A.ct_nivel "
    "AND A.ct_ano_es = coalesce((SELECT Y.ct_ano_es FROM ANIOS_ESTUDIO AS Y WHERE Y.ct_tipo_ed = S.ct_tipo_ed "
    "AND Y.ct_nivel = S.ct_nivel AND Y.ct_ano_es = S.ct_ano_es), S.codciclo)) "
    "LEFT JOIN TIPSECC AS P ON S.ct_tipo_ed = P.ct_tipo_ed AND S.ct_nivel = P.ct_nivel "
    "AND S.ct_tipo_se = P.ct_tipo_se) "
    "LEFT JOIN COD_LUGAR_CLASE AS L ON S.cod_lugar = L.cod_lugar";

// The tables carry no aliases here, so any condition added to this list has to say SECCIONES and
// not S. ARTIC_EXTEN is returned twice, once as LUGAR_EXTENSION and once under its own name. LEFT
// JOINs keep a section in the list even when one of its codes has no description; that description
// is then null.
const char* const kSeleccionPolimodal =
    "SELECT SECCIONES.ID_SECCION, SECCIONES.CLAVE, SECCIONES.anio_lectivo, TIPSECC.DESCTIPSEC, "
    "COD_NIVEL.DESCRIP AS nivel, COD_MODALIDAD.NOM_MODALIDAD, COD_TERMINALIDAD.NOM_TERMNALIDAD AS TTPORIENTESP, "
    "SECCIONES.OTRA_TERM, ANIOS_ESTUDIO.ANIO_EST AS ANIO,  SECCIONES.CT_SECCION, COD_TURNOS.DESCRIP AS Turno, "
    "COD_LUGAR_CLASE.DESC_LUGAR AS DICTADO_DE_CLASES, SECCIONES.ARTIC_EXTEN AS LUGAR_EXTENSION, SECCIONES.CT_TIPO_ED, "
    "SECCIONES.CT_NIVEL, SECCIONES.CT_MODAL, SECCIONES.COD_terminalidad, SECCIONES.CT_ANO_ES, SECCIONES.CT_TURNO,"
    "SECCIONES.COD_LUGAR, SECCIONES.ARTIC_EXTEN, SECCIONES.ID_MULTIPLE, SECCIONES.CT_TIPO_SE, SECCIONES.codciclo "
    "FROM ((((((((SECCIONES LEFT JOIN COD_LUGAR_CLASE ON COD_LUGAR_CLASE.COD_LUGAR = Secciones.COD_LUGAR) "
    "LEFT JOIN COD_TERMINALIDAD ON COD_TERMINALIDAD.COD_TERMINALIDAD = SECCIONES.COD_terminalidad "
    "AND COD_TERMINALIDAD.COD_MODALIDAD = SECCIONES.CT_MODAL) "
    "LEFT JOIN COD_MODALIDAD ON COD_MODALIDAD.COD_MODALIDAD = SECCIONES.CT_MODAL "
    "AND COD_MODALIDAD.COD_NIVEL = SECCIONES.CT_NIVEL) "
    "LEFT JOIN TIPSECC ON TIPSECC.CT_TIPO_SE = SECCIONES.CT_TIPO_SE AND TIPSECC.CT_NIVEL = SECCIONES.CT_NIVEL "
    "AND TIPSECC.CT_TIPO_ED = SECCIONES.CT_TIPO_ED) "
    "LEFT JOIN COD_TURNOS ON COD_TURNOS.CODIGO = SECCIONES.CT_TURNO AND COD_TURNOS.CT_NIVEL = SECCIONES.CT_NIVEL "
    "AND COD_TURNOS.CT_TIPO_ED = SECCIONES.CT_TIPO_ED) "
    "LEFT JOIN ANIOS_ESTUDIO ON ANIOS_ESTUDIO.CT_ANO_ES = SECCIONES.CT_ANO_ES "
    "AND ANIOS_ESTUDIO.CT_NIVEL = SECCIONES.CT_NIVEL AND ANIOS_ESTUDIO.CT_TIPO_ED = SECCIONES.CT_TIPO_ED) "
    "LEFT JOIN COD_NIVEL ON COD_NIVEL.CODIGO = SECCIONES.CT_NIVEL) "
    "LEFT JOIN COD_TIPO_ED ON COD_TIPO_ED.CODIGO = SECCIONES.CT_TIPO_ED)";

// A terminality is matched together with its modality, and a modality together with its level, so
// a code is read only within its parent. Dropping the second half of such a join would repeat a
// section for every parent that uses the same code. The section type comes back only as the code
// CT_TIPO_SE, since TIPSECC is not joined.
const char* const kSeleccionAA =
    "SELECT SECCIONES.ID_SECCION, SECCIONES.CLAVE, SECCIONES.anio_lectivo, COD_NIVEL.DESCRIP AS Nivel, "
    "COD_MODALIDAD.NOM_MODALIDAD, COD_TERMINALIDAD.NOM_TERMNALIDAD, SECCIONES.OTRA_TERM, ANIOS_ESTUDIO.ANIO_EST, "
    "COD_TURNOS.DESCRIP AS Turno, SECCIONES.CT_SECCION, COD_LUGAR_CLASE.DESC_LUGAR AS lugar, SECCIONES.ARTIC_EXTEN, "
    "SECCIONES.CT_TIPO_ED, COD_TIPO_ED.DESCRIP AS tipoEducacion, SECCIONES.CT_NIVEL, SECCIONES.CT_ANO_ES, "
    "SECCIONES.CT_TURNO, SECCIONES.CT_MODAL, SECCIONES.COD_terminalidad, SECCIONES.COD_LUGAR, SECCIONES.CODCICLO, "
    "SECCIONES.DURACION, SECCIONES.CODDISC, SECCIONES.CODATEN, SECCIONES.NRO_RESOLUCION, SECCIONES.MODIFICADO, "
    "SECCIONES.ID_MULTIPLE, SECCIONES.FECHA_INICIO, SECCIONES.FECHA_FIN, SECCIONES.CT_TIPO_SE  "
    "FROM (((((((SECCIONES LEFT JOIN COD_TIPO_ED  ON COD_TIPO_ED.CODIGO = SECCIONES.CT_TIPO_ED) "
    "LEFT JOIN COD_LUGAR_CLASE ON COD_LUGAR_CLASE.COD_LUGAR = SECCIONES.COD_LUGAR) "
    "LEFT JOIN ANIOS_ESTUDIO ON ANIOS_ESTUDIO.CT_ANO_ES = SECCIONES.CT_ANO_ES "
    "AND ANIOS_ESTUDIO.CT_NIVEL = SECCIONES.CT_NIVEL AND ANIOS_ESTUDIO.CT_TIPO_ED = SECCIONES.CT_TIPO_ED) "
    "LEFT JOIN COD_TERMINALIDAD ON COD_TERMINALIDAD.COD_TERMINALIDAD = SECCIONES.COD_terminalidad "
    "AND COD_TERMINALIDAD.COD_MODALIDAD = SECCIONES.CT_MODAL) "
    "LEFT JOIN COD_MODALIDAD ON COD_MODALIDAD.COD_MODALIDAD = SECCIONES.CT_MODAL "
    "AND COD_MODALIDAD.COD_NIVEL = SECCIONES.CT_NIVEL) "
    "LEFT JOIN COD_NIVEL ON COD_NIVEL.CODIGO = SECCIONES.CT_NIVEL) "
    "LEFT JOIN COD_TURNOS ON COD_TURNOS.CT_TIPO_ED = SECCIONES.CT_TIPO_ED AND COD_TURNOS.CT_NIVEL = SECCIONES.CT_NIVEL "
    "AND COD_TURNOS.CODIGO = SECCIONES.CT_TURNO)";

// Shares kOrdenAA with the AA list, so it must keep joining COD_NIVEL, COD_TURNOS, COD_LUGAR_CLASE
// and COD_TIPO_ED and keep the aliases Nivel, turno, lugar and tipoEducacion. The column order is
// its own: the school year comes second and the key third.
const char* const kSeleccionCENS =
    "SELECT SECCIONES.ID_SECCION, SECCIONES.ANIO_LECTIVO, SECCIONES.CLAVE, COD_MODALIDAD.NOM_MODALIDAD, "
    "COD_TERMINALIDAD.NOM_TERMNALIDAD, SECCIONES.OTRA_TERM, ANIOS_ESTUDIO.ANIO_EST, COD_TURNOS.DESCRIP AS turno, "
    "SECCIONES.CT_SECCION, COD_LUGAR_CLASE.DESC_LUGAR AS lugar, SECCIONES.ARTIC_EXTEN, SECCIONES.CT_TIPO_ED, "
    "COD_TIPO_ED.DESCRIP AS tipoEducacion, SECCIONES.CT_NIVEL, COD_NIVEL.DESCRIP AS Nivel, SECCIONES.CT_TURNO, "
    "SECCIONES.CT_ANO_ES, SECCIONES.CT_TIPO_SE, SECCIONES.CT_MODAL, SECCIONES.COD_terminalidad, SECCIONES.COD_LUGAR, "
    "SECCIONES.CODCICLO, SECCIONES.DURACION, SECCIONES.CODDISC, SECCIONES.CODATEN, SECCIONES.NRO_RESOLUCION, "
    "SECCIONES.MODIFICADO, SECCIONES.ID_MULTIPLE, SECCIONES.FECHA_INICIO, SECCIONES.FECHA_FIN "
    "FROM  (((((((SECCIONES LEFT JOIN COD_TERMINALIDAD ON COD_TERMINALIDAD.COD_TERMINALIDAD = "
    "SECCIONES.COD_terminalidad AND COD_TERMINALIDAD.COD_MODALIDAD = SECCIONES.CT_MODAL) "
    "LEFT JOIN COD_MODALIDAD ON COD_MODALIDAD.COD_MODALIDAD = SECCIONES.CT_MODAL "
    "AND COD_MODALIDAD.COD_NIVEL = SECCIONES.CT_NIVEL) "
    "LEFT JOIN COD_LUGAR_CLASE ON COD_LUGAR_CLASE.COD_LUGAR = SECCIONES.COD_LUGAR) "
    "LEFT JOIN ANIOS_ESTUDIO ON ANIOS_ESTUDIO.CT_TIPO_ED = SECCIONES.CT_TIPO_ED "
    "AND ANIOS_ESTUDIO.CT_NIVEL = SECCIONES.CT_NIVEL AND ANIOS_ESTUDIO.CT_ANO_ES = SECCIONES.CT_ANO_ES) "
    "LEFT JOIN COD_TURNOS ON COD_TURNOS.CT_TIPO_ED = SECCIONES.CT_TIPO_ED AND COD_TURNOS.CT_NIVEL = SECCIONES.CT_NIVEL "
    "AND COD_TURNOS.CODIGO = SECCIONES.CT_TURNO) "
    "LEFT JOIN COD_TIPO_ED ON COD_TIPO_ED.CODIGO = SECCIONES.CT_TIPO_ED) "
    "LEFT JOIN COD_NIVEL ON COD_NIVEL.CODIGO = SECCIONES.CT_NIVEL)";

// Modality and terminality appear under the aliases Area and Especialidad, which kOrdenFP
// translates back for sorting. The key comes first and the section id third, unlike the lists
// above. The study year is returned only as its code, because ANIOS_ESTUDIO is not joined.
const char* const kSeleccionFP =
    "SELECT SECCIONES.CLAVE, SECCIONES.ANIO_LECTIVO, SECCIONES.ID_SECCION, COD_TIPO_ED.DESCRIP AS Tipo_Educacion, "
    "COD_NIVEL.DESCRIP AS Nivel, COD_MODALIDAD.NOM_MODALIDAD AS Area, "
    "COD_TERMINALIDAD.NOM_TERMNALIDAD AS Especialidad, "
    "SECCIONES.OTRA_TERM, TIPSECC.DESCTIPSEC AS TIPO_SECCION, COD_TURNOS.DESCRIP AS Turno, SECCIONES.CT_SECCION, "
    "COD_LUGAR_CLASE.DESC_LUGAR AS Lugar, SECCIONES.ARTIC_EXTEN, SECCIONES.FECHA_INICIO, SECCIONES.FECHA_FIN, "
    "SECCIONES.CT_TIPO_ED, SECCIONES.CT_NIVEL, SECCIONES.CT_ANO_ES, SECCIONES.CT_TURNO, SECCIONES.CT_TIPO_SE, "
    "SECCIONES.CT_MODAL, SECCIONES.COD_terminalidad, SECCIONES.COD_LUGAR, SECCIONES.CODCICLO, SECCIONES.DURACION, "
    "SECCIONES.CODDISC, SECCIONES.CODATEN, SECCIONES.NRO_RESOLUCION, SECCIONES.MODIFICADO, SECCIONES.ID_MULTIPLE "
    "FROM (((((((SECCIONES LEFT JOIN COD_TERMINALIDAD ON COD_TERMINALIDAD.COD_MODALIDAD = SECCIONES.CT_MODAL "
    "AND COD_TERMINALIDAD.COD_TERMINALIDAD = SECCIONES.COD_terminalidad) "
    "LEFT JOIN COD_MODALIDAD ON COD_MODALIDAD.COD_NIVEL = SECCIONES.CT_NIVEL "
    "AND COD_MODALIDAD.COD_MODALIDAD = SECCIONES.CT_MODAL) "
    "LEFT JOIN TIPSECC ON TIPSECC.CT_TIPO_SE = SECCIONES.CT_TIPO_SE AND TIPSECC.CT_NIVEL = SECCIONES.CT_NIVEL "
    "AND TIPSECC.CT_TIPO_ED = SECCIONES.CT_TIPO_ED) "
    "LEFT JOIN COD_LUGAR_CLASE ON COD_LUGAR_CLASE.COD_LUGAR = SECCIONES.COD_LUGAR) "
    "LEFT JOIN COD_TURNOS ON COD_TURNOS.CODIGO = SECCIONES.CT_TURNO AND COD_TURNOS.CT_NIVEL = SECCIONES.CT_NIVEL "
    "AND COD_TURNOS.CT_TIPO_ED = SECCIONES.CT_TIPO_ED) "
    "LEFT JOIN COD_NIVEL ON COD_NIVEL.CODIGO = SECCIONES.CT_NIVEL) "
    "LEFT JOIN COD_TIPO_ED ON COD_TIPO_ED.CODIGO = SECCIONES.CT_TIPO_ED)";

// The offer is the modality of level 28, the category its study year; counts and the cycle
// (school year or summer action) come from the group's timetable.
const char* const kSeleccionFC =
    "SELECT DISTINCT SECCIONES.ID_SECCION, SECCIONES.CLAVE, CICLOS_FISICA.descripcion AS ciclo,SECCIONES.CT_SECCION, "
    "SECCIONES.CT_MODAL, COD_MODALIDAD.NOM_MODALIDAD, SECCIONES.OTRA_TERM,SECCIONES.COD_terminalidad, "
    "COD_TERMINALIDAD.NOM_TERMNALIDAD, SECCIONES.DESCTIPSEC,SECCIONES.CT_NIVEL, COD_NIVEL.DESCRIP AS nivel, "
    "SECCIONES.CODCICLO,ANIOS_ESTUDIO.ANIO_EST,SECCIONES.CT_ANO_ES, COD_SUBCATEGORIAS.descripcion AS subcategoria, "
    "SECCIONES.CODDISC,COD_NIVEL_APRENDIZAJE.DESCRIP AS nivelAprendizaje, SECCIONES.CT_TURNO, "
    "COD_TURNOS.DESCRIP AS turno,SECCIONES.COD_LUGAR, COD_LUGAR_CLASE.DESC_LUGAR AS lugar, SECCIONES.ARTIC_EXTEN, "
    "SECCIONES.DURACION,SECCIONES.CT_TIPO_ED, COD_TIPO_ED.DESCRIP AS tipoEducacion, SECCIONES.CT_TIPO_SE, "
    "SECCIONES.NRO_RESOLUCION,SECCIONES.MODIFICADO, SECCIONES.ID_MULTIPLE, SECCIONES.FECHA_INICIO, "
    "SECCIONES.FECHA_FIN, SECCION_HORARIO.CantTotal,SECCION_HORARIO.CantVarones, SECCION_HORARIO.CantMujeres "
    "FROM ((((((((((SECCIONES LEFT JOIN COD_NIVEL ON SECCIONES.CT_NIVEL = COD_NIVEL.CODIGO)"
    "LEFT JOIN ANIOS_ESTUDIO ON SECCIONES.CT_ANO_ES = ANIOS_ESTUDIO.CT_ANO_ES)"
    "LEFT JOIN COD_TIPO_ED ON SECCIONES.CT_TIPO_ED = COD_TIPO_ED.CODIGO)"
    "LEFT JOIN COD_NIVEL_APRENDIZAJE ON SECCIONES.CODDISC = COD_NIVEL_APRENDIZAJE.CODIGO)"
    "LEFT JOIN COD_SUBCATEGORIAS ON (SECCIONES.CODCICLO = COD_SUBCATEGORIAS.codigoSubcategoria) "
    "AND (SECCIONES.CT_ANO_ES = COD_SUBCATEGORIAS.codigoCategoria))"
    "LEFT JOIN COD_TURNOS ON SECCIONES.CT_TURNO = COD_TURNOS.CODIGO)"
    "LEFT JOIN COD_MODALIDAD ON SECCIONES.CT_MODAL = COD_MODALIDAD.COD_MODALIDAD)"
    "LEFT JOIN COD_TERMINALIDAD ON (SECCIONES.COD_terminalidad = COD_TERMINALIDAD.COD_TERMINALIDAD) "
    "AND (SECCIONES.CT_MODAL = COD_TERMINALIDAD.COD_MODALIDAD))"
    "LEFT JOIN COD_LUGAR_CLASE ON SECCIONES.COD_LUGAR = COD_LUGAR_CLASE.COD_LUGAR)"
    "LEFT JOIN SECCION_HORARIO ON (SECCIONES.ID_SECCION = SECCION_HORARIO.ID_SECCION) "
    "AND (SECCIONES.CLAVE = SECCION_HORARIO.CLAVE) AND (SECCIONES.ANIO_LECTIVO = SECCION_HORARIO.ANIO_LECTIVO))"
    "LEFT JOIN CICLOS_FISICA ON SECCION_HORARIO.CicloLect_AccionVer = CICLOS_FISICA.codigo";

// Every code of a special-education section is read within the section's area (CT_MODAL);
// the columns named Descripcion... are the ones its grid shows.
const char* const kSeleccionEspecial =
    "SELECT SECCIONES.ID_SECCION, SECCIONES.ANIO_LECTIVO, SECCIONES.CLAVE, SECCIONES.CT_TIPO_ED, SECCIONES.CT_NIVEL, "
    "SECCIONES.CT_ANO_ES, SECCIONES.CODCICLO, SECCIONES.CT_TURNO, SECCIONES.CT_SECCION, SECCIONES.CT_TIPO_SE, "
    "SECCIONES.DESCTIPSEC, SECCIONES.CT_MODAL, SECCIONES.COD_terminalidad, SECCIONES.DURACION, SECCIONES.CODDISC, "
    "SECCIONES.CODATEN, SECCIONES.COD_LUGAR, SECCIONES.ARTIC_EXTEN, SECCIONES.OTRA_TERM, SECCIONES.NRO_RESOLUCION, "
    "SECCIONES.ID_MULTIPLE, SECCIONES.FECHA_INICIO, SECCIONES.FECHA_FIN, SECCIONES.MODIFICADO, SECCIONES.FECHA_BAJA, "
    "TIPSECC.DESCTIPSEC AS DescripcionTipoSeccion, ee_AREAS.NOMAREA AS DescripcionArea,"
    "ee_NIVEL.DESCRIP AS DescripcionNivel,SECCIONES.CT_SECCION AS DescripcionNombre,"
    "ee_COD_TURNOS.DESCRIP AS DescripcionTurno,ee_CICLOS.NOMCICLO AS DescripcionCiclo, "
    "ee_ANIOS_ESTUDIO.ANIO_EST AS DescripcionAnioEstudio, ee_DISCAPACIDAD_PREDOM.NOMDISC AS DescripcionDiscapacidad,"
    "ee_TIPOATENCION.DESCATEN AS DescripcionAtencion,ee_ESPECIALIDAD.NOMESPEC AS DescripcionEspecialidad,"
    "SECCIONES.OTRA_TERM AS DescripcionOtraEspecialidad,ee_COD_LUGAR_CLASE.DESC_LUGAR AS DescripcionLugar,"
    "SECCIONES.ARTIC_EXTEN AS DescripcionLugarExtension "
    "FROM SECCIONES "
    "LEFT JOIN ee_ANIOS_ESTUDIO ON ee_ANIOS_ESTUDIO.CT_ANO_ES = SECCIONES.CT_ANO_ES "
    "AND ee_ANIOS_ESTUDIO.CODCICLO = SECCIONES.CODCICLO AND ee_ANIOS_ESTUDIO.CT_NIVEL = SECCIONES.CT_NIVEL "
    "AND ee_ANIOS_ESTUDIO.CODAREA = SECCIONES.CT_MODAL "
    "LEFT JOIN ee_CICLOS ON ee_CICLOS.CODCICLO = SECCIONES.CODCICLO AND ee_CICLOS.CT_NIVEL = SECCIONES.CT_NIVEL "
    "AND ee_CICLOS.CODAREA = SECCIONES.CT_MODAL "
    "LEFT JOIN ee_COD_TURNOS ON ee_COD_TURNOS.CODIGO = SECCIONES.CT_TURNO "
    "AND ee_COD_TURNOS.CODAREA = SECCIONES.CT_MODAL "
    "LEFT JOIN TIPSECC ON TIPSECC.CT_TIPO_SE = SECCIONES.CT_TIPO_SE AND TIPSECC.CT_TIPO_ED = SECCIONES.CT_TIPO_ED "
    "LEFT JOIN ee_ESPECIALIDAD ON ee_ESPECIALIDAD.CODESPEC = SECCIONES.COD_terminalidad "
    "AND ee_ESPECIALIDAD.CT_NIVEL = SECCIONES.CT_NIVEL AND ee_ESPECIALIDAD.CODAREA = SECCIONES.CT_MODAL "
    "LEFT JOIN ee_AREAS ON ee_AREAS.CODAREA = SECCIONES.CT_MODAL "
    "LEFT JOIN ee_DISCAPACIDAD_PREDOM ON ee_DISCAPACIDAD_PREDOM.CODDISC = SECCIONES.CODDISC "
    "LEFT JOIN ee_TIPOATENCION ON ee_TIPOATENCION.CODATEN = SECCIONES.CODATEN "
    "LEFT JOIN ee_COD_LUGAR_CLASE ON ee_COD_LUGAR_CLASE.COD_LUGAR = SECCIONES.COD_LUGAR "
    "AND ee_COD_LUGAR_CLASE.CODAREA = SECCIONES.CT_MODAL "
    "LEFT JOIN ee_NIVEL ON ee_NIVEL.CODIGO = SECCIONES.CT_NIVEL AND ee_NIVEL.CODAREA = SECCIONES.CT_MODAL";

// Grid column name (in capitals) -> the SQL expression to sort by.
using Traducciones = std::initializer_list<std::pair<const char*, const char*>>;

// Needed for columns whose grid name is an alias in the SELECT, not a real table column. Names
// missing here, such as anio_est, are looked up among the list's result columns by traducirCampo.
// Besides Gral it serves CEC and the classes that borrow the general list. The entries live as
// long as this constant, so other code should point to it and not keep a copy of the list.
const Traducciones kOrdenGral{{"NIVEL", "N.descrip"},
                              {"TURNO", "R.descrip"},
                              {"LUGAR", "L.desc_lugar"},
                              {"TIPOEDUCACION", "T.descrip"},
                              {"TIPOSECCION", "P.desctipsec"}};
// Adds CICLO to the general translations because the AE list returns A.anio_est under the alias
// ciclo, while the general list returns it under its own name.
const Traducciones kOrdenAE{{"NIVEL", "N.descrip"},       {"TURNO", "R.descrip"},
                            {"LUGAR", "L.desc_lugar"},    {"TIPOEDUCACION", "T.descrip"},
                            {"TIPOSECCION", "P.desctipsec"}, {"CICLO", "A.anio_est"}};
// Uses full table names, since the Polimodal SELECT declares no aliases for its tables. An entry
// written with S or N would make the query fail.
const Traducciones kOrdenPolimodal{{"ANIO", "ANIOS_ESTUDIO.ANIO_EST"},
                                   {"NIVEL", "COD_NIVEL.DESCRIP"},
                                   {"TTPORIENTESP", "COD_TERMINALIDAD.NOM_TERMNALIDAD"},
                                   {"TURNO", "COD_TURNOS.DESCRIP"},
                                   {"DICTADO_DE_CLASES", "COD_LUGAR_CLASE.DESC_LUGAR"},
                                   {"LUGAR_EXTENSION", "SECCIONES.ARTIC_EXTEN"},
                                   {"DESCTIPSEC", "SECCIONES.DESCTIPSEC"}};
// Serves both AA and CENS. An entry added here must name a table that both SELECTs join; TIPSECC,
// for one, is in neither.
const Traducciones kOrdenAA{{"NIVEL", "COD_NIVEL.DESCRIP"},
                            {"TURNO", "COD_TURNOS.DESCRIP"},
                            {"LUGAR", "COD_LUGAR_CLASE.DESC_LUGAR"},
                            {"TIPOEDUCACION", "COD_TIPO_ED.DESCRIP"}};
// CT_SECCION goes through cint so that a click on that column sorts by number: 9 comes before 10,
// while as text "10" would come before "9".
const Traducciones kOrdenFP{{"AREA", "COD_MODALIDAD.NOM_MODALIDAD"},
                            {"NIVEL", "COD_NIVEL.DESCRIP"},
                            {"ESPECIALIDAD", "COD_TERMINALIDAD.NOM_TERMNALIDAD"},
                            {"TIPO_SECCION", "TIPSECC.DESCTIPSEC"},
                            {"TURNO", "COD_TURNOS.DESCRIP"},
                            {"LUGAR", "COD_LUGAR_CLASE.DESC_LUGAR"},
                            {"TIPO_EDUCACION", "COD_TIPO_ED.DESCRIP"},
                            {"CT_SECCION", "cint(CT_SECCION)"}};
// CT_ANO_ES is also a column of ANIOS_ESTUDIO, which this list joins, so the SECCIONES prefix
// settles which one is sorted by.
const Traducciones kOrdenFC{{"CICLO", "CICLOS_FISICA.descripcion "},
                            {"NIVEL", "COD_NIVEL.DESCRIP"},
                            {"SUBCATEGORIA", "COD_SUBCATEGORIAS.descripcion"},
                            {"NIVELAPRENDIZAJE", "COD_NIVEL_APRENDIZAJE.DESCRIP"},
                            {"TURNO", "COD_TURNOS.DESCRIP"},
                            {"LUGAR", "COD_LUGAR_CLASE.DESC_LUGAR"},
                            {"TIPOEDUCACION", "COD_TIPO_ED.DESCRIP"},
                            {"CT_ANO_ES", "SECCIONES.CT_ANO_ES"},
                            {"DURACION", "SECCIONES.DURACION"}};
// Holds one entry for each Descripcion alias of kSeleccionEspecial. When a description column is
// added to that SELECT, add its entry here too, so that sorting uses the table's own column and
// not the alias.
const Traducciones kOrdenEspecial{{"DESCRIPCIONNIVEL", "ee_NIVEL.DESCRIP"},
                                  {"DESCRIPCIONNOMBRE", "SECCIONES.CT_SECCION"},
                                  {"DESCRIPCIONTURNO", "ee_COD_TURNOS.DESCRIP"},
                                  {"DESCRIPCIONCICLO", "ee_CICLOS.NOMCICLO"},
                                  {"DESCRIPCIONTIPOSECCION", "TIPSECC.DESCTIPSEC"},
                                  {"DESCRIPCIONAREA", "ee_AREAS.NOMAREA"},
                                  {"DESCRIPCIONANIOESTUDIO", "ee_ANIOS_ESTUDIO.ANIO_EST"},
                                  {"DESCRIPCIONDISCAPACIDAD", "ee_DISCAPACIDAD_PREDOM.NOMDISC"},
                                  {"DESCRIPCIONATENCION", "ee_TIPOATENCION.DESCATEN"},
                                  {"DESCRIPCIONESPECIALIDAD", "ee_ESPECIALIDAD.NOMESPEC"},
                                  {"DESCRIPCIONOTRAESPECIALIDAD", "SECCIONES.OTRA_TERM"},
                                  {"DESCRIPCIONLUGAR", "ee_COD_LUGAR_CLASE.DESC_LUGAR"},
                                  {"DESCRIPCIONLUGAREXTENSION", "SECCIONES.ARTIC_EXTEN"}};

// Everything a class needs for its list apart from the WHERE clause. The members point to the
// constants above and own nothing, so the struct is cheap to copy.
struct DefinicionLista {
    const char* seleccion = nullptr;  // none: the class lists as the general part does
    // Must be set whenever seleccion is set: construirSqlSecciones dereferences it without a check
    // as soon as a sort column is given.
    const Traducciones* orden = nullptr;
    const char* ordenFijo = nullptr;  // none: no ORDER BY unless a sort column is given
};

// The one place that ties a class to its SELECT, its translations and its default order. The three
// have to agree on table names, because sort expressions are pasted behind the SELECT as they are.
// The switch has no default, so a compiler that checks enum switches can point out a class added
// later.
DefinicionLista definicion(C clase)
{
    switch (clase) {
    case C::Gral:
        // Sorts the year by its code and not its description, so years follow the numeric sequence
        // of ct_ano_es within a level.
        return {kSeleccionGral, &kOrdenGral, " N.descrip, S.ct_ano_es, S.ct_seccion, R.descrip"};
    case C::AE:
        // With no fixed order the database may return the rows in any sequence until a sort column
        // is chosen.
        return {kSeleccionAE, &kOrdenAE, nullptr};
    case C::CEC:
        // Can use the general translations because its SELECT gives the same aliases to the same
        // tables.
        return {kSeleccionCEC, &kOrdenGral, " T.descrip,N.descrip,A.anio_est,R.descrip, P.desctipsec"};
    case C::Polimodal:
        // The default order goes by the codes stored in the section, not by their descriptions, so
        // renaming a level or a shift does not move rows.
        return {kSeleccionPolimodal, &kOrdenPolimodal,
                "SECCIONES.CT_TIPO_ED, SECCIONES.CT_NIVEL, SECCIONES.CT_ANO_ES, SECCIONES.CT_TURNO, "
                "SECCIONES.CT_SECCION, SECCIONES.CT_MODAL, SECCIONES.COD_terminalidad"};
    case C::AA:
        return {kSeleccionAA, &kOrdenAA,
                "COD_NIVEL.DESCRIP, COD_MODALIDAD.NOM_MODALIDAD, COD_TERMINALIDAD.NOM_TERMNALIDAD, "
                "SECCIONES.OTRA_TERM, ANIOS_ESTUDIO.ANIO_EST, COD_TURNOS.DESCRIP"};
    case C::CENS:
        // Borrows the AA translations, yet has its own fixed order without the level, which AA
        // puts first.
        return {kSeleccionCENS, &kOrdenAA,
                " COD_MODALIDAD.NOM_MODALIDAD, COD_TERMINALIDAD.NOM_TERMNALIDAD, SECCIONES.OTRA_TERM, "
                "ANIOS_ESTUDIO.ANIO_EST, COD_TURNOS.DESCRIP"};
    case C::FP:
        // Courses are numbered: their names sort as numbers.
        return {kSeleccionFP, &kOrdenFP,
                " cint(CT_SECCION),COD_NIVEL.DESCRIP, COD_MODALIDAD.NOM_MODALIDAD, "
                "COD_TERMINALIDAD.NOM_TERMNALIDAD,  COD_TURNOS.DESCRIP"};
    case C::FC:
        // Seven descriptions in sequence, from the offer down to the place; a group with equal
        // values in the first ones is placed by the later ones.
        return {kSeleccionFC, &kOrdenFC,
                " COD_MODALIDAD.NOM_MODALIDAD, COD_TERMINALIDAD.NOM_TERMNALIDAD, ANIOS_ESTUDIO.ANIO_EST, "
                "COD_SUBCATEGORIAS.descripcion, COD_NIVEL_APRENDIZAJE.descrip, COD_TURNOS.descrip, "
                "COD_LUGAR_CLASE.desc_lugar"};
    case C::Especial:
        // Like Polimodal, sorts by stored codes. None of the ee_ description tables takes part
        // unless the caller picks a description column.
        return {kSeleccionEspecial, &kOrdenEspecial,
                " SECCIONES.CT_TIPO_ED, SECCIONES.CT_TIPO_SE, SECCIONES.CT_NIVEL,SECCIONES.CT_SECCION, "
                "SECCIONES.codciclo,  SECCIONES.CT_MODAL, SECCIONES.CT_ANO_ES, SECCIONES.CT_TURNO, "
                "SECCIONES.CT_SECCION, SECCIONES.COD_terminalidad"};
    // These four have no SELECT of their own. They leave the switch and get the empty definition
    // below.
    case C::Inicial:
    case C::EGB:
    case C::BS:
    case C::EGBA:
        break;
    }
    // A null seleccion is the signal that tieneListaSeccionesPropia reports and that
    // construirSqlSecciones answers by taking the Gral definition.
    return {};
}

// The school, the year and the state of the section, in each class's order.
QString clausulaWhere(C clase, short anio, bool bajas)
{
    // The year is a number, so it is written straight into the text. The school key is text and
    // stays a placeholder, the first one in the finished query.
    const QString y = QString::number(anio);
    // The state is prepared in two spellings because a table that has been given an alias can be
    // addressed in the query only by that alias. A null FECHA_BAJA marks a section still active;
    // bajas asks for the others.
    const QString estadoAlias = bajas ? " AND S.FECHA_BAJA IS NOT NULL" : " AND S.FECHA_BAJA IS NULL";
    const QString estadoTabla =
        bajas ? " AND (SECCIONES.FECHA_BAJA Is Not Null)" : " AND (SECCIONES.FECHA_BAJA Is Null)";
    switch (clase) {
    case C::Polimodal:
    case C::Especial:
        return " WHERE SECCIONES.CLAVE=? AND SECCIONES.anio_lectivo=" + y + estadoTabla;
    case C::AA:
        return " WHERE SECCIONES.CLAVE=?" + estadoTabla + " AND SECCIONES.anio_lectivo=" + y;
    case C::CENS:
    case C::FP:
        return " WHERE SECCIONES.CLAVE=?" + estadoTabla + " AND SECCIONES.ANIO_LECTIVO = " + y;
    // The FC list joins COD_TURNOS by its code alone, so the same shift code under other types or
    // levels would repeat a group. Fixing type 1 and level 28 here leaves the one matching shift
    // row. It also means that a group whose shift has no such row does not appear.
    case C::FC:
        // Group 0 holds the school's teachers without a group; it is never listed.
        return " WHERE SECCIONES.clave=? AND SECCIONES.ANIO_LECTIVO = " + y +
               " AND COD_TURNOS.CT_TIPO_ED = 1 AND COD_TURNOS.CT_NIVEL =28" +
               (bajas ? " AND SECCIONES.FECHA_BAJA IS NOT NULL"
                      : " AND SECCIONES.FECHA_BAJA IS NULL  AND secciones.id_seccion<>0");
    // These all end in the S form below: Gral, AE and CEC because their own SELECTs use the alias,
    // the other four because they are listed with the Gral SELECT.
    case C::Gral:
    case C::Inicial:
    case C::EGB:
    case C::BS:
    case C::EGBA:
    case C::AE:
    case C::CEC:
        break;
    }
    // For 2024 and active sections this gives " WHERE S.clave=? AND S.ANIO_LECTIVO = 2024 AND
    // S.FECHA_BAJA IS NULL". The leading blank separates it from the SELECT, which ends without
    // one.
    return " WHERE S.clave=? AND S.ANIO_LECTIVO = " + y + estadoAlias;
}

// The sort expression of a grid column: its translation, or else the list's own column of
// that name. Anything else is refused before it can reach the SQL text.
QString traducirCampo(const Traducciones& tabla, const QString& campo, const QString& sqlLista)
{
    // The translations go first, because an alias such as turno is also a result column and would
    // otherwise be taken by the second loop. Case is ignored, so "tipoEducacion" from the grid
    // finds "TIPOEDUCACION".
    for (const auto& [nombre, expresion] : tabla)
        if (campo.compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(expresion);
    // Reached only by names without a translation. What goes into the SQL is the name the list
    // itself reports, quoted, and never the caller's text. For the Gral list, "ANIO_EST" finds the
    // column anio_est this way.
    for (const QString& columna : baseDatos().resultColumns(sqlLista))
        if (columna.compare(campo.trimmed(), Qt::CaseInsensitive) == 0)
            return db::quoteIdentifier(columna);
    // An unknown column stops the whole build with an exception instead of falling back to the
    // default order, so callers that pass a sort column must be ready for it.
    throw db::DbError(db::err::ItemNotFound,
                      QString("Elemento no encontrado en esta colección: la lista de secciones no tiene la columna "
                              "'%1'.")
                          .arg(campo));
}

}  // namespace

// True for Gral as well, since it has its own SELECT; false for Inicial, EGB, BS and EGBA, which
// are shown with the general one.
bool tieneListaSeccionesPropia(ClaseEstablecimiento clase)
{
    return definicion(clase).seleccion != nullptr;
}

// Puts the query together in the order SQL demands: SELECT, WHERE, extra condition, ORDER BY.
// condicionWhere is inserted as it stands, so it must be SQL written for this class's table names,
// and values in it should be placeholders or numbers. An empty condition or sort column just
// leaves its part out.
ConsultaSql construirSqlSecciones(ClaseEstablecimiento clase, const QString& clave, const QString& condicionWhere,
                                  short anioLectivo, bool bajas, const QString& sCampo, short iOrden)
{
    DefinicionLista d = definicion(clase);
    // Only the definition is replaced; clase keeps its value for the WHERE clause. That works
    // because clausulaWhere gives every class without its own SELECT the S form that the Gral
    // SELECT needs. After this line d.orden is always set.
    if (!d.seleccion)
        d = definicion(C::Gral);
    QString sql = QString::fromUtf8(d.seleccion) + clausulaWhere(clase, anioLectivo, bajas);
    // The condition is joined with AND and gets no brackets here. One that contains OR must bring
    // its own, as the FC promotion condition does, or it would loosen the school and year filter.
    if (!condicionWhere.isEmpty())
        sql += " AND " + condicionWhere;
    QString orden;
    // Zero sorts upwards and any other iOrden downwards. The ESPANOL collation applies to the
    // chosen column only, not to the fixed order, and must be known to the database. The SQL built
    // so far is passed along so that the result columns can be read from it.
    if (!sCampo.isEmpty())
        orden = traducirCampo(*d.orden, sCampo, sql) + " COLLATE ESPANOL" + (iOrden == 0 ? " ASC" : " DESC");
    // The fixed order follows the chosen column and settles its ties. For Gral sorted by "turno"
    // with iOrden 1 the result is "R.descrip COLLATE ESPANOL DESC, N.descrip, S.ct_ano_es,
    // S.ct_seccion, R.descrip".
    if (d.ordenFijo) {
        // The comma is added only after a chosen column; without one the list would start with a
        // comma and the query would fail.
        if (!orden.isEmpty())
            orden += ',';
        orden += QString::fromLatin1(d.ordenFijo);
    }
    // Still empty for AE when no column was chosen, so the clause is left out altogether.
    if (!orden.isEmpty())
        sql += " ORDER BY " + orden;
    // Only the school key is supplied. If condicionWhere holds placeholders, the caller has to
    // append their values after it, in the order they appear.
    return {sql, {clave}};
}

// Condition that picks one section by id. It holds one placeholder, so a caller that adds it to
// the list must append the id after the school key.
QString condicionUnaSeccion(ClaseEstablecimiento clase)
{
    switch (clase) {
    case C::AE:
    case C::CEC:
        // Without a table prefix this holds only as long as no other table joined in the AE and
        // CEC lists has an id_Seccion column.
        return QStringLiteral("id_Seccion = ?");
    case C::Polimodal:
    case C::AA:
    case C::Especial:
        return QStringLiteral("SECCIONES.ID_SECCION = ?");
    case C::CENS:
    case C::FP:
        return QStringLiteral("Secciones.ID_SECCION=?");
    // The prefix is required here: SECCION_HORARIO, joined in the FC list, has an ID_SECCION too,
    // and a bare name would be ambiguous.
    case C::FC:
        return QStringLiteral("SECCIONES.id_Seccion = ?");
    case C::Gral:
    case C::Inicial:
    case C::EGB:
    case C::BS:
    case C::EGBA:
        break;
    }
    // SQL ignores case in names, so the lower-case s is the alias S of the Gral SELECT.
    return QStringLiteral("s.id_Seccion=?");
}

// Offers every section of the list except the one being left. The id is an integer and is written
// into the text, so this condition adds no placeholder: for section 15 the general form is
// "s.id_Seccion<>15".
QString condicionReubicar(ClaseEstablecimiento clase, qint32 idSeccion)
{
    const QString id = QString::number(idSeccion);
    switch (clase) {
    case C::Polimodal:
    case C::CENS:
    case C::FP:
    case C::Especial:
        return "SECCIONES.id_Seccion<>" + id;
    case C::AE:
    case C::AA:
    case C::CEC:
        return "id_Seccion <> " + id;
    // A comparison with null is not true in SQL, so groups with no COD_LUGAR are left out along
    // with those at place 4.
    case C::FC:
        // No relocation into an extension in another educational service.
        return "secciones.id_Seccion <> " + id + " AND SECCIONES.COD_LUGAR <> 4";
    case C::Gral:
    case C::Inicial:
    case C::EGB:
    case C::BS:
    case C::EGBA:
        break;
    }
    return "s.id_Seccion<>" + id;
}

// Describes the sections a pupil may move to, given the state idEstado at the end of the year and
// the present level and year. An empty result means the class has no rule for that state; passed
// on to construirSqlSecciones it adds no filter, so the full list comes back. The cycle matters
// only to AA, AE and CEC, and the modality only to Especial.
QString condicionPromocion(ClaseEstablecimiento clase, qint32 codigoNivel, short idEstado, short anioEstudio,
                           short ciclo, short modalidad)
{
    const QString n = QString::number(codigoNivel);
    const QString e = QString::number(anioEstudio);
    const QString siguiente = QString::number(anioEstudio + 1);
    const bool permanece = idEstado == 3 || idEstado == 9;  // stays in the study year
    const bool asciende = idEstado >= 5 && idEstado <= 7;   // goes up a year
    switch (clase) {
    // States 8 and 10 have rules of their own here. The others break out to the general rule at
    // the end, so state 3 still keeps the pupil in the same year and level. State 10 leads to
    // level 1, year 3, whatever the present level and year.
    case C::Inicial:
        if (idEstado == 10)
            return "s.ct_nivel= 1 AND s.ct_ano_es=3";
        if (idEstado == 8)
            return "s.ct_nivel= " + n + " AND s.ct_ano_es=" + siguiente;
        break;
    // Follows the general rule but needs its own branch, because the CENS list knows the table as
    // SECCIONES and not as S.
    case C::CENS:
        if (permanece)
            return "SECCIONES.ct_ano_es=" + e + " AND SECCIONES.ct_nivel= " + n;
        if (asciende)
            return "SECCIONES.ct_ano_es = " + siguiente + " AND SECCIONES.ct_nivel= " + n;
        return {};
    case C::Polimodal:
        if (permanece)
            return " SECCIONES.ct_nivel= " + n + " AND SECCIONES.ct_ano_es=" + e;
        if (asciende)
            return " SECCIONES.ct_nivel= " + n + " AND SECCIONES.ct_ano_es=" + siguiente;
        // Leads to a fixed target, year 1 of level 7; the present level and year play no part.
        if (idEstado == 10)
            return "SECCIONES.ct_nivel= 7 AND SECCIONES.ct_ano_es= 1";
        return {};
    case C::AA:
        // Here state 8 counts as staying, and the cycle has to match as well as the year.
        if (permanece || idEstado == 8)
            return "secciones.ct_nivel= " + n + " AND secciones.ct_ano_es=" + e +
                   " AND secciones.codciclo=" + QString::number(ciclo);
        // The cycle is not part of this condition, so sections of the next year qualify in any
        // cycle. Of the states 5 to 7 only 5 is handled for this class; 6 and 7 give an empty
        // condition.
        if (idEstado == 5)
            return "secciones.ct_nivel= " + n + " AND secciones.ct_ano_es=" + siguiente;
        if (idEstado == 10)
            return "secciones.ct_nivel= 39 AND secciones.ct_ano_es=1";
        return {};
    case C::AE:
        if (idEstado == 3)
            return "s.ct_nivel= " + n + " AND s.ct_ano_es=" + e + " AND S.codciclo=" + QString::number(ciclo);
        // State 8 moves on by cycle while the year stays the same: from cycle 11 the target is
        // cycle 12. Cycle 13 is the exception and leads to level 37, with no limit on year or
        // cycle.
        if (idEstado == 8)
            return ciclo == 13 ? QString("s.ct_nivel= 37")
                               : "s.ct_nivel= " + n + " AND s.ct_ano_es=" + e +
                                     " AND S.codciclo=" + QString::number(ciclo + 1);
        return {};
    case C::CEC:
        if (idEstado == 3)
            return "s.ct_nivel= " + n + " AND s.ct_ano_es=" + e + " AND S.codciclo=" + QString::number(ciclo);
        if (idEstado == 8) {
            // Has to come before the general step: year 5 of level 41 continues in cycle 1 of
            // level 35, while the step below would look for year 6 of level 41.
            if (codigoNivel == 41 && anioEstudio == 5)
                return "s.ct_nivel= 35 AND S.codciclo=1";
            // Year 999: the group goes on to the next cycle.
            return "s.ct_nivel= " + n +
                   (anioEstudio == 999 ? " AND S.codciclo=" + QString::number(ciclo + 1)
                                       : " AND s.ct_ano_es=" + siguiente);
        }
        return {};
    // The state is not looked at; any course of the same level qualifies.
    case C::FP:
        return " SECCIONES.ct_nivel= " + n;
    // Leaves out only the groups that have both place 4 and modality 4007, whatever the state. The
    // brackets keep the Or together once the text is joined to the WHERE clause with AND.
    case C::FC:
        return "(SECCIONES.COD_LUGAR <> 4 Or SECCIONES.ct_modal <> 4007)";
    case C::Especial:
        // In this class ct_modal holds the area. State 3 keeps both level and area, while states 5
        // and 8 keep only the area and so admit every level in it.
        if (idEstado == 3)
            return " SECCIONES.ct_nivel= " + n + " AND SECCIONES.ct_modal=" + QString::number(modalidad);
        if (idEstado == 5 || idEstado == 8)
            return " SECCIONES.ct_modal=" + QString::number(modalidad);
        return {};
    case C::Gral:
    case C::EGB:
    case C::BS:
    case C::EGBA:
        break;
    }
    // The general rule, for Gral, EGB, BS and EGBA and for the Inicial states not settled above.
    // With level 2 and year 4, state 3 gives "s.ct_ano_es=4 AND s.ct_nivel= 2" and state 5 gives
    // the same with year 5.
    if (permanece)
        return "s.ct_ano_es=" + e + " AND s.ct_nivel= " + n;
    if (asciende)
        return "s.ct_ano_es=" + siguiente + " AND s.ct_nivel= " + n;
    return {};
}

// Promotion rule written with the alias s, so it fits only the lists whose SELECT uses S. As with
// condicionPromocion, an empty result means there is no rule for the state and year given.
QString condicionPromocionSecundariaBasica(qint32 codigoNivel, short idEstado, short anioEstudio)
{
    const QString n = QString::number(codigoNivel);
    if (idEstado == 3 || idEstado == 9)
        return "s.ct_ano_es=" + QString::number(anioEstudio) + " AND s.ct_nivel= " + n;
    if (idEstado >= 5 && idEstado <= 7) {
        // Year 7 continues under another level and another year number, year 2 of level 67, so
        // adding one to the year would not find it.
        if (anioEstudio == 7)
            return " s.ct_ano_es=2 AND s.ct_nivel= 67";
        // Year 8 moves to year 9 of the same level. Going up from any year other than 7 or 8
        // yields the empty condition.
        if (anioEstudio == 8)
            return "s.ct_ano_es=9 AND s.ct_nivel= " + n;
    }
    return {};
}
