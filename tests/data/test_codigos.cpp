/*
 * Checks that a full copy of the shipped database agrees with the codes the program relies on.
 * Each test builds a list of cases in memory and only then queries the database, one lookup per
 * case, so adding a code means adding a case. The first test asks only that a matching row exists;
 * the second also compares the row's description with an expected text, then cross-checks the
 * physical-education source tables against the general code tables. The tests share no state: each
 * makes its own temporary program, copies the base and connects before its first query.
 */
#include "data/Mdb.h"
#include "support/ProgramaTemporal.h"

#include <gtest/gtest.h>

// Codes that the program's logic tests by value must be in the shipped code tables.
TEST(CodigosDeReferencia, LosCodigosQueLaLogicaUsaExisten)
{
    ProgramaTemporal programa;
    programa.copiarBaseCompleta();
    programa.conectar();

    // One lookup: condicion holds the SQL test with ? placeholders, and valores supplies one value
    // per placeholder, in the same order.
    struct Caso {
        const char* tabla;
        const char* condicion;
        QVariantList valores;
    };
    QList<Caso> casos;
    for (int estado : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 80, 97, 98, 99})
        casos.append({"ESTADO", "ID_ESTADO = ?", {estado}});
    for (int tipo : {1, 2, 3, 4})
        casos.append({"COD_TIPO_ED", "CODIGO = ?", {tipo}});
    for (int lugar : {1, 2, 3, 4})
        casos.append({"COD_LUGAR_CLASE", "COD_LUGAR = ?", {lugar}});
    for (const char* org : {"MM", "MA", "MT", "MX", "MF", "MB", "SC", "PP", "PC", "PM", "PA", "PX", "BS", "DA", "DC",
                            "DE", "AA", "DM", "FC", "AE", "RF", "DF"})
        casos.append({"COD_ORGANIZACION", "CODIGO = ?", {org}});
    // In LIKE the underscore stands for exactly one character, so a code such as J1 satisfies this
    // while J or J12 does not. One matching row is enough.
    casos.append({"COD_ORGANIZACION", "CODIGO LIKE ?", {"J_"}});
    casos.append({"COD_ORGANIZACION", "CODIGO LIKE ?", {"E_"}});
    // Crosses every level with both section types: 11 levels by 2 types give 22 separate cases, so
    // a single missing pair is reported by itself.
    for (int nivel : {3, 7, 34, 42, 43, 44, 45, 46, 47, 48, 49})
        for (const char* tipo : {"I", "F"})
            casos.append({"TIPSECC", "CT_TIPO_ED = 1 AND CT_NIVEL = ? AND CT_TIPO_SE = ?", {nivel, tipo}});
    for (int nivel : {7, 43})
        for (const char* tipo : {"IT", "FT"})
            casos.append({"TIPSECC", "CT_TIPO_ED = 1 AND CT_NIVEL = ? AND CT_TIPO_SE = ?", {nivel, tipo}});
    const char* momentos[] = {"1er. Informe", "2do. Informe", "3er. Informe", "1er. Compensatorio",
                              "2do. Compensatorio", "3er. Compensatorio", "Informe final"};
    // The position in momentos fixes the code: index 0 must be row 1 and index 6 row 7. Reordering
    // the array changes what is expected, and the bound 7 must follow its length.
    for (int i = 0; i < 7; ++i)
        casos.append({"MOMENTO_CALIFICACION", "Id_momento = ? AND Descripcion = ?", {i + 1, momentos[i]}});
    for (const char* baja : {"CAMBIO", "ABANDONO"})
        casos.append({"MOTIVO_BAJA", "tipo_baja = ?", {baja}});
    casos.append({"CARGOS", "CARGO = ?", {"D"}});
    // The code is written into the condition, so there is nothing to bind; the failure message
    // below tests for an empty valores because of this case.
    casos.append({"COD_TERMINALIDAD", "COD_TERMINALIDAD = 99999", {}});

    // EXPECT lets the loop go on after a failure, so one run lists all the missing codes.
    for (const Caso& c : casos)
        EXPECT_TRUE(existenRegistros(c.tabla, QString("WHERE ") + c.condicion, db::Params(c.valores)))
            << c.tabla << " " << c.condicion << " "
            << (c.valores.isEmpty() ? std::string() : c.valores[0].toString().toStdString());
}

// What the program means by a code is what the shipped row says: offers, specialities, states,
// levels, places and shifts that the logic, listings and statistics read by their value.
TEST(CodigosDeReferencia, CadaCodigoDiceLoQueLaLogicaEntiende)
{
    ProgramaTemporal programa;
    programa.copiarBaseCompleta();
    programa.conectar();

    struct Caso {
        QString tabla;
        QString condicion;
        QVariantList valores;
        QString texto;  // a word the description must hold
    };
    QList<Caso> casos;
    // Only queues a case, like terminalidad below; nothing is queried until the final loop.
    const auto modalidad = [&](int nivel, int codigo, const QString& texto) {
        casos.append({"COD_MODALIDAD", "COD_NIVEL = ? AND COD_MODALIDAD = ?", {nivel, codigo}, texto});
    };
    const auto terminalidad = [&](int modalidad, int codigo, const QString& texto) {
        casos.append({"COD_TERMINALIDAD", "COD_MODALIDAD = ? AND COD_TERMINALIDAD = ?", {modalidad, codigo}, texto});
    };
    // Physical-education offers, as the listing by offer counts them.
    const struct {
        int codigo;
        const char* nombre;
        const char* abreviatura;
    } ofertas[] = {{4001, "ADAPTADAS", "ADAPT"}, {4002, "INFANTIL", "E.F.I"},   {4003, "ADULTOS", "E.F.A"},
                   {4004, "NATURALEZA", "NAT"},  {4005, "GIMNASIA", "GIMN"},    {4006, "DEPORTE", "DEP"},
                   {4007, "OTROS SERVICIOS", "EXT"}, {4050, "VERANO", "VERANO"}};
    // Each offer gives two cases: 4001 must hold ADAPTADAS in its modality name and ADAPT in its
    // abbreviation.
    for (const auto& o : ofertas) {
        modalidad(28, o.codigo, o.nombre);
        casos.append({"ABREV_MODAL_CEF", "COD_NIVEL = 28 AND COD_MODALIDAD = ?", {o.codigo}, o.abreviatura});
    }
    // Specialities of gymnastics and sports, as their listings count them.
    const std::pair<int, const char*> gimnasia[] = {{1, "ACUÁTICA"}, {2, "AERÓBICA"}, {3, "ARTÍSTICA"},
                                                    {4, "DEPORTIVA"}, {5, "JAZZ"}, {6, "MODELADORA"}, {60, "OTRA"}};
    for (const auto& [codigo, texto] : gimnasia)
        terminalidad(4005, codigo, texto);
    // Code 60 is in this list and in the gymnastics one, so a speciality is identified by modality
    // and code together.
    const std::pair<int, const char*> deportes[] = {
        {7, "AJEDREZ"},   {8, "DANZA"},     {9, "PATÍN"},    {10, "ATLETISMO"}, {11, "BÁDMINTON"}, {12, "BÁSQUET"},
        {13, "CANOTAJE"}, {14, "CESTO"},    {15, "CICLISMO"}, {16, "ESGRIMA"},  {17, "FÚTBOL"},    {18, "HANDBOL"},
        {19, "HOCKEY"},   {20, "JUDO"},     {21, "KARATE"},  {22, "NATACIÓN"},  {23, "PESAS"},     {24, "RUGBY"},
        {25, "SÓFTBOL"},  {26, "TAEKWONDO"}, {27, "VÓLEIBOL"}, {60, "OTRA"}};
    for (const auto& [codigo, texto] : deportes)
        terminalidad(4006, codigo, texto);
    // Secondary levels and their modalities, as the upgrade writes them.
    modalidad(60, 60, "EDUCACIÓN SECUNDARIA BÁSICA");
    modalidad(63, 63, "SECUNDARIA");
    modalidad(64, 6410, "HUMANIDADES Y CIENCIAS SOCIALES");
    modalidad(64, 6420, "CIENCIAS NATURALES");
    modalidad(64, 6430, "ECONOMÍA Y GESTIÓN DE LAS ORGANIZACIONES");
    modalidad(64, 6450, "COMUNICACIÓN, ARTES Y DISEÑO");
    // In these four pairs the speciality code starts with its modality code: 641005 belongs to
    // 6410.
    terminalidad(6410, 641005, "ASISTENCIA EN INFORMÁTICA");
    terminalidad(6420, 642004, "EDUCACIÓN AMBIENTAL");
    terminalidad(6430, 643003, "REGISTRACIÓN CONTABLE");
    terminalidad(6450, 645002, "REALIZACIÓN AUDIOVISUAL");
    const std::pair<int, const char*> niveles[] = {{28, "FÍSICA"}, {60, "SECUNDARIA BÁSICA"}, {61, "SECUNDARIA BÁSICA"},
                                                   {63, "SECUNDARIA"}, {67, "SECUNDARIA"}};
    for (const auto& [codigo, texto] : niveles)
        casos.append({"COD_NIVEL", "CODIGO = ?", {codigo}, texto});
    // States: the definitive graduate, compensation, the withdrawals and the entry after condition 10.
    const std::pair<int, const char*> estados[] = {
        {4, "EGRESADO"}, {10, "EGRESADO"}, {80, "COMPENSACIÓN"}, {97, "REUBICACI"}, {98, "BAJA"}, {99, "INGRES"}};
    // Some texts are cut short, such as REUBICACI and INGRES, because the description only has to
    // contain them.
    for (const auto& [codigo, texto] : estados)
        casos.append({"ESTADO", "ID_ESTADO = ?", {codigo}, texto});
    // Places: the seat, an extension typed by the user, another educational service.
    const std::pair<int, const char*> lugares[] = {{1, "SEDE"}, {3, "EXTENSIÓN"}, {4, "OTRO SERVICIO"}};
    for (const auto& [codigo, texto] : lugares)
        casos.append({"COD_LUGAR_CLASE", "COD_LUGAR = ?", {codigo}, texto});
    // Shifts: morning and afternoon of the shift ratio, the night shift of the audit, in every list.
    const std::pair<const char*, const char*> turnos[] = {{"M", "MAÑANA"}, {"T", "TARDE"}, {"N", "NOCHE"}};
    for (const auto& [codigo, texto] : turnos)
        casos.append({"COD_TURNOS", "CODIGO = ?", {codigo}, texto});

    // Gives the description column of each table. Any table used in a case needs an entry: for an
    // unknown key value() returns an empty string, and instr would lose its first argument.
    const QHash<QString, QString> descripcion{{"COD_MODALIDAD", "NOM_MODALIDAD"},
                                              {"COD_TERMINALIDAD", "NOM_TERMNALIDAD"},
                                              {"ABREV_MODAL_CEF", "ABREVIATURA"},
                                              {"COD_NIVEL", "DESCRIP"},
                                              {"ESTADO", "DESCR_ESTADO"},
                                              {"COD_LUGAR_CLASE", "DESC_LUGAR"},
                                              {"COD_TURNOS", "DESCRIP"}};
    for (const Caso& c : casos) {
        // The first count is the rows with the code; the second is those whose description
        // contains the text, since CASE without ELSE yields NULL and count skips NULL.
        const QString sql = "SELECT count(*), count(CASE WHEN instr(" + descripcion.value(c.tabla) + ", ?) > 0 THEN 1 END) FROM " +
                            c.tabla + " WHERE " + c.condicion;
        // The placeholder inside instr comes before those of the WHERE, so texto is bound first:
        // ADAPTADAS, 28, 4001 for the first offer.
        db::Recordset r = baseDatos().openRecordset(sql, db::Params(QVariantList{c.texto} + c.valores));
        const QString caso = c.tabla + " " + c.valores.first().toString() + " " + c.texto;
        // Without this check a code with no rows would pass the next one as 0 equal to 0.
        EXPECT_GT(r.value(0).toInt(), 0) << caso.toStdString();
        // All rows with the code must hold the text: three rows with only two matching fail.
        EXPECT_EQ(r.value(1).toInt(), r.value(0).toInt()) << caso.toStdString();
    }

    // The upgrade makes the offers and specialities from these tables: they say the same.
    EXPECT_FALSE(existenRegistros("OFERTAS_FISICA", "WHERE NOT EXISTS (SELECT 1 FROM COD_MODALIDAD M WHERE "
                                                    "M.COD_NIVEL = 28 AND M.COD_MODALIDAD = 4000 + CODOFERTA AND "
                                                    "M.NOM_MODALIDAD = NOMOFERTA)"));
    // Offer 5 maps to modality 4005; a speciality whose code or name differs there is returned as
    // a row and fails the check.
    EXPECT_FALSE(existenRegistros("ESPECIALIDAD_FISICA", "WHERE NOT EXISTS (SELECT 1 FROM COD_TERMINALIDAD T WHERE "
                                                         "T.COD_MODALIDAD = 4000 + CODOFERTA AND "
                                                         "T.COD_TERMINALIDAD = CODESPEC AND T.NOM_TERMNALIDAD = NOMESPEC)"));
    // The opposite direction: a gymnastics or sports speciality absent from the source table
    // fails. Codes suffice here, as the previous check compares the names.
    EXPECT_FALSE(existenRegistros("COD_TERMINALIDAD", "WHERE COD_MODALIDAD IN (4005, 4006) AND NOT EXISTS (SELECT 1 "
                                                      "FROM ESPECIALIDAD_FISICA E WHERE 4000 + E.CODOFERTA = "
                                                      "COD_MODALIDAD AND E.CODESPEC = COD_TERMINALIDAD)"));
}
