/*
 * Builds, in memory, the code-table rows that the upgrades insert; nothing here touches a
 * database. Each armarInsert function ties one table to its column names and values, which pair up
 * by position, and ends with the number of leading columns that form the key. The three list
 * functions at the end call these builders and return the rows in the order they were appended. A
 * change of column order in a builder must therefore be made in both lists, and the key columns
 * must stay in front.
 */
#include "upgrade_tool/CodigosActualizacion.h"

InsertCodigo armarInsertNacionalidad(int id, const QString& nacionalidad, const QString& limitrofe,
                                     const QString& nacion)
{
    return {"NACIONALIDADES", {"ID_NACIONALIDAD", "NACIONALIDAD", "LIMITROFE", "NACION"},
            {id, nacionalidad, limitrofe, nacion}, 1};
}

InsertCodigo armarInsertOrganizacion(const QString& codigo, const QString& descripcion, const QString& rama,
                                     const QString& establecimiento)
{
    return {"COD_ORGANIZACION", {"CODIGO", "DESCRIP", "RAMA", "ESTABLECIMIENTO"},
            {codigo, descripcion, rama, establecimiento}, 1};
}

InsertCodigo armarInsertRama(const QString& codigo, const QString& descripcion)
{
    return {"COD_RAMAS", {"COD", "DESC_"}, {codigo, descripcion}, 1};
}

InsertCodigo armarInsertEstado(int id, const QString& descripcion)
{
    return {"ESTADO", {"ID_ESTADO", "DESCR_ESTADO"}, {id, descripcion}, 1};
}

InsertCodigo armarInsertLugarClase(int codigo, const QString& descripcion)
{
    return {"COD_LUGAR_CLASE", {"COD_LUGAR", "DESC_LUGAR"}, {codigo, descripcion}, 1};
}

InsertCodigo armarInsertModalidad(int nivel, int modalidad, const QString& nombre)
{
    // The key takes both columns, so a modality code is identified together with its level.
    return {"COD_MODALIDAD", {"COD_NIVEL", "COD_MODALIDAD", "NOM_MODALIDAD"}, {nivel, modalidad, nombre}, 2};
}

InsertCodigo armarInsertTurno(int tipoEducacion, int nivel, const QString& codigo, const QString& descripcion)
{
    // Type, level and code form the key: shift "M" of level 60 and shift "M" of level 61 are two
    // rows, and DESCRIP is plain data.
    return {"COD_TURNOS", {"CT_TIPO_ED", "CT_NIVEL", "CODIGO", "DESCRIP"}, {tipoEducacion, nivel, codigo, descripcion},
            3};
}

InsertCodigo armarInsertEstadoAnual(int tipoEducacion, int nivel, int estado)
{
    // The row is all key: it holds nothing but the fact that a state is allowed for a type and
    // level.
    return {"ESTADOS_ANUALES", {"CT_TIPO_ED", "CT_NIVEL", "ID_ESTADO"}, {tipoEducacion, nivel, estado}, 3};
}

InsertCodigo armarInsertEstadoPromocion(int tipoEducacion, int nivel, int estado)
{
    return {"ESTADOS_PROMOCION", {"CT_TIPO_ED", "CT_NIVEL", "ID_ESTADO"}, {tipoEducacion, nivel, estado}, 3};
}

InsertCodigo armarInsertMotivoBaja(const QString& descripcion, const QString& tipoBaja)
{
    // There is no code column here, so the description itself is the key; rewording it yields a
    // different row.
    return {"MOTIVO_BAJA", {"descripcion", "tipo_baja"}, {descripcion, tipoBaja}, 1};
}

InsertCodigo armarInsertNivelReporte(const QString& codigo, const QString& descripcion, const QString& abreviatura)
{
    // The level code is text in this table, while CT_NIVEL and COD_NIVEL elsewhere take numbers.
    return {"nivelReporte", {"CODIGO", "DESCRIP", "abreviatura"}, {codigo, descripcion, abreviatura}, 1};
}

InsertCodigo armarInsertSobreedad(int tipoEducacion, const QString& nombreTipo, int nivel, const QString& nombreNivel,
                                  int anio, int edad)
{
    // The columns do not follow the parameters: the year moves ahead of the two names so that the
    // three key columns come first.
    return {"SOBREEDAD",
            {"CT_TIPOED", "CT_NIVEL", "ANIO_EST", "NOM_TIPOED", "NOMNIV_EST", "EDAD_COD"},
            {tipoEducacion, nivel, anio, nombreTipo, nombreNivel, edad},
            3};
}

InsertCodigo armarInsertTipoSeccion(int tipoEducacion, int nivel, const QString& tipo, const QString& descripcion)
{
    return {"TIPSECC", {"CT_TIPO_ED", "CT_NIVEL", "CT_TIPO_SE", "DESCTIPSEC"}, {tipoEducacion, nivel, tipo, descripcion},
            3};
}

InsertCodigo armarInsertTerminalidad(int modalidad, qint32 terminalidad, const QString& nombre,
                                     const QString& agregada, int duracion)
{
    // TIPO_TERMINALIDAD gets an invalid QVariant, which stands for null, not an empty text or
    // zero. The key is the modality with the terminality code.
    return {"COD_TERMINALIDAD",
            {"COD_MODALIDAD", "COD_TERMINALIDAD", "NOM_TERMNALIDAD", "AGREGADA", "DURACION", "TIPO_TERMINALIDAD"},
            {modalidad, terminalidad, nombre, agregada, duracion, QVariant()},
            2};
}

namespace {

// The same states for each level, in the order of the levels.
void estadosPorNivel(QList<InsertCodigo>& filas, InsertCodigo (*armar)(int, int, int), int tipo,
                     const QList<int>& niveles, const QList<int>& estados)
{
    // One row per pair, levels outermost: levels {60, 61} with five states give ten rows, the five
    // of level 60 first. Both lists have the same type, so swapping them would compile and
    // silently exchange level and state.
    for (int nivel : niveles)
        for (int estado : estados)
            filas << armar(tipo, nivel, estado);
}

// The five shifts shared by levels 60, 61, 63 and 67. Levels 28 and 64 have lists of their own,
// with "N" in place of "C" and "D".
const QList<std::pair<QString, QString>> kTurnosCompletos = {{"C", "JORNADA COMPLETA"},
                                                             {"D", "DOBLE ESCOLARIDAD"},
                                                             {"M", "MAÑANA"},
                                                             {"T", "TARDE"},
                                                             {"V", "VESPERTINO"}};

}  // namespace

// The count adds up as 3 single codes, 10 shifts, 20 states, 1 leaving reason, 4 section types and
// 1 modality, 39 in all. Levels 60 and 61 get the same shifts, states and section types, but the
// modality row is for level 60 alone.
QList<InsertCodigo> codigosSecundariaBasica()
{
    QList<InsertCodigo> filas;
    filas << armarInsertNacionalidad(60, "DESCONOCIDA", "N", "DESCONOCIDA");
    filas << armarInsertOrganizacion("BS", "SECUNDARIA BÁSICA", "B", "SI");
    filas << armarInsertRama("B", "EDUCACIÓN SECUNDARIA BÁSICA");
    for (int nivel : {60, 61})
        for (const auto& [codigo, descripcion] : kTurnosCompletos)
            filas << armarInsertTurno(1, nivel, codigo, descripcion);
    // Yearly states and promotion states go to separate tables with separate state numbers; the
    // builder passed in decides which table receives the rows.
    estadosPorNivel(filas, armarInsertEstadoAnual, 1, {60, 61}, {55, 56, 59, 60, 99});
    estadosPorNivel(filas, armarInsertEstadoPromocion, 1, {60, 61}, {1, 4, 5, 6, 9});
    filas << armarInsertMotivoBaja("PASE A EDUCACIÓN SECUNDARIA BÁSICA", "CAMBIO");
    for (int nivel : {60, 61}) {
        filas << armarInsertTipoSeccion(1, nivel, "I", "Independiente");
        filas << armarInsertTipoSeccion(1, nivel, "M", "MÚLTIPLE");
    }
    filas << armarInsertModalidad(60, 60, "EDUCACIÓN SECUNDARIA BÁSICA");
    return filas;
}

// Adds up to 41: 1 state, 7 promotion rows listed singly, 4 shifts, 1 section type, 1 class place,
// then 4, 2, 9 and 12 rows from the level and state products.
QList<InsertCodigo> codigosEstados41()
{
    QList<InsertCodigo> filas;
    // State 80 comes before the promotion rows that refer to it.
    filas << armarInsertEstado(80, "A COMPENSACIÓN");
    // Written out as triples because they do not form a regular product: six rows add state 80,
    // one of them for type 3, and the last gives level 43 of type 1 the state 2.
    for (const auto& [tipo, nivel, estado] :
         QList<std::tuple<int, int, int>>{{1, 60, 80}, {1, 61, 80}, {1, 6, 80}, {1, 7, 80}, {1, 43, 80}, {3, 6, 80},
                                          {1, 43, 2}})
        filas << armarInsertEstadoPromocion(tipo, nivel, estado);
    for (const auto& [codigo, descripcion] : QList<std::pair<QString, QString>>{
             {"M", "MAÑANA"}, {"T", "TARDE"}, {"V", "VESPERTINO"}, {"N", "NOCHE"}})
        filas << armarInsertTurno(1, 28, codigo, descripcion);
    filas << armarInsertTipoSeccion(1, 28, "I", "INDEPENDIENTE");
    filas << armarInsertLugarClase(4, "EXTENSIÓN - OTRO SERVICIO EDUCATIVO");
    estadosPorNivel(filas, armarInsertEstadoAnual, 1, {28}, {53, 58, 60, 99});
    estadosPorNivel(filas, armarInsertEstadoPromocion, 1, {28}, {3, 8});
    // Three levels of type 2 with three states make nine rows; the next call crosses the same
    // levels with four states and makes twelve.
    estadosPorNivel(filas, armarInsertEstadoPromocion, 2, {6, 61, 62}, {3, 4, 5});
    estadosPorNivel(filas, armarInsertEstadoAnual, 2, {6, 61, 62}, {53, 55, 60, 99});
    return filas;
}

// The 102 rows are 5 modalities, 14 shifts, 20 yearly states, 20 promotion states, 1 leaving
// reason, 4 report levels, 6 over-age rows, 8 section types and 24 terminalities. A row added or
// taken out changes this sum and the figure given in the header.
QList<InsertCodigo> codigosNiveles()
{
    QList<InsertCodigo> filas;
    // Level 63 has one modality with its own number, while level 64 has four, whose codes are the
    // parents of the terminalities built further down.
    filas << armarInsertModalidad(63, 63, "EDUCACION SECUNDARIA");
    filas << armarInsertModalidad(64, 6410, "HUMANIDADES Y CIENCIAS SOCIALES");
    filas << armarInsertModalidad(64, 6420, "CIENCIAS NATURALES");
    filas << armarInsertModalidad(64, 6430, "ECONOMÍA Y GESTIÓN DE LAS ORGANIZACIONES");
    filas << armarInsertModalidad(64, 6450, "COMUNICACIÓN, ARTES Y DISEÑO");

    for (int nivel : {63, 67})
        for (const auto& [codigo, descripcion] : kTurnosCompletos)
            filas << armarInsertTurno(1, nivel, codigo, descripcion);
    for (const auto& [codigo, descripcion] : QList<std::pair<QString, QString>>{
             {"M", "MAÑANA"}, {"T", "TARDE"}, {"N", "NOCHE"}, {"V", "VESPERTINO"}})
        filas << armarInsertTurno(1, 64, codigo, descripcion);

    // Level 64 has the same yearly states as 63 and 67 except 56, hence the separate call.
    estadosPorNivel(filas, armarInsertEstadoAnual, 1, {63, 67}, {55, 56, 59, 60, 99});
    estadosPorNivel(filas, armarInsertEstadoAnual, 1, {64}, {55, 59, 60, 99});
    estadosPorNivel(filas, armarInsertEstadoAnual, 3, {33}, {53, 58});
    estadosPorNivel(filas, armarInsertEstadoAnual, 2, {65}, {53, 55, 60, 99});

    // State 80 is used here but not created: its ESTADO row comes from codigosEstados41, so those
    // rows belong in the database before these.
    estadosPorNivel(filas, armarInsertEstadoPromocion, 1, {63, 67}, {1, 4, 5, 6, 9, 80});
    estadosPorNivel(filas, armarInsertEstadoPromocion, 1, {64}, {10, 5, 9});
    estadosPorNivel(filas, armarInsertEstadoPromocion, 3, {33}, {3, 8});
    estadosPorNivel(filas, armarInsertEstadoPromocion, 2, {65}, {3, 4, 5});

    filas << armarInsertMotivoBaja("PASE A EDUCACION SECUNDARIA", "CAMBIO");

    filas << armarInsertNivelReporte("60", "EDUCACION SECUNDARIA BASICA (EGB 3)", "ED. SECUNDARIA BASICA");
    filas << armarInsertNivelReporte("61", "EDUCACION SECUNDARIA BASICA", "ED. SECUNDARIA BASICA");
    filas << armarInsertNivelReporte("63", "EDUCACION SECUNDARIA", "ED.SECUNDARIA");
    filas << armarInsertNivelReporte("67", "EDUCACION SECUNDARIA", "ED.SECUNDARIA");

    // The age is 11 plus the year, so years 1, 2 and 3 give 12, 13 and 14, the same for both
    // levels.
    for (int nivel : {63, 67})
        for (int anio = 1; anio <= 3; ++anio)
            filas << armarInsertSobreedad(1, "COMUN", nivel, "SECUNDARIA", anio, 11 + anio);

    // Level 60 gets only "F" here, since codigosSecundariaBasica already gives it "I" and "M".
    for (const auto& [nivel, tipo, descripcion] : QList<std::tuple<int, QString, QString>>{
             {63, "I", "INDEPENDIENTE"},
             {63, "M", "MÚLTIPLE"},
             {67, "I", "INDEPENDIENTE"},
             {67, "M", "MÚLTIPLE"},
             {63, "F", "FUSIONADO"},
             {60, "F", "FUSIONADO"},
             {64, "F", "FUSIONADO"},
             {64, "I", "INDEPENDIENTE"}})
        filas << armarInsertTipoSeccion(1, nivel, tipo, descripcion);

    // The position of a name in its list becomes part of its code. New names go at the end; one
    // inserted earlier would renumber those after it.
    const QList<std::pair<int, QStringList>> terminalidades = {
        {6410,
         {"PRESTACIÓN DE SERVICIOS PARA EL TIEMPO", "VENTA DE SERVICIO PARA TIEMPO LIBRE (VST)",
          "DISEÑO GRÁFICO MULTIMEDIAL (DGM)", "REALIZACIÓN AUDIOVISUAL (RAV)", "ASISTENCIA EN INFORMÁTICA (AI)",
          "PROGRAMACIÓN BÁSICA (PB)", "AUXILIAR EN MANTENIMIENTO DE EQUIPOS (AME)"}},
        {6420,
         {"ASISTENCIA EN INFORMÁTICA (AI)", "PROGRAMACIÓN BÁSICA (PB)", "AUXILIAR EN MANTENIMIENTO DE EQUIPOS (AME)",
          "EDUCACIÓN AMBIENTAL Y ENTORNO SALUDABLE (EAS)"}},
        {6430,
         {"ADMINISTRACIÓN DE LAS COMPRAS Y VENTAS (ACV)", "ADMINISTRACIÓN DE LOS RECURSOS HUMANOS (ARH)",
          "REGISTRACIÓN CONTABLE (RCA)", "PRESTACIÓN DE SERVICIOS PARA EL TIEMPO LIBRE (PST)",
          "VENTA DE SERVICIO PARA TIEMPO LIBRE (VST)", "ASISTENCIA EN INFORMÁTICA (AI)", "PROGRAMACIÓN BÁSICA (PB)",
          "AUXILIAR EN MANTENIMIENTO DE EQUIPOS (AME)"}},
        {6450,
         {"DISEÑO GRÁFICO MULTIMEDIAL (DGM)", "REALIZACIÓN AUDIOVISUAL (RAV)", "ASISTENCIA EN INFORMÁTICA (AI)",
          "PROGRAMACIÓN BÁSICA (PB)", "AUXILIAR EN MANTENIMIENTO DE EQUIPOS (AME)"}}};
    // The code is the modality times 100 plus the position counted from 1: the first name of 6410
    // gets 641001. The same name has a different code in each modality, so "ASISTENCIA EN
    // INFORMÁTICA (AI)" is 641005 under 6410 and 642001 under 6420.
    for (const auto& [modalidad, nombres] : terminalidades)
        for (int i = 0; i < nombres.size(); ++i)
            filas << armarInsertTerminalidad(modalidad, modalidad * 100 + i + 1, nombres[i], "N", 0);
    return filas;
}
