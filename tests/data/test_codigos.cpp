#include "data/Mdb.h"
#include "support/ProgramaTemporal.h"

#include <gtest/gtest.h>

// Codes that the program's logic tests by value must be in the shipped code tables.
TEST(CodigosDeReferencia, LosCodigosQueLaLogicaUsaExisten)
{
    ProgramaTemporal programa;
    programa.copiarBaseCompleta();
    programa.conectar();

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
    casos.append({"COD_ORGANIZACION", "CODIGO LIKE ?", {"J_"}});
    casos.append({"COD_ORGANIZACION", "CODIGO LIKE ?", {"E_"}});
    for (int nivel : {3, 7, 34, 42, 43, 44, 45, 46, 47, 48, 49})
        for (const char* tipo : {"I", "F"})
            casos.append({"TIPSECC", "CT_TIPO_ED = 1 AND CT_NIVEL = ? AND CT_TIPO_SE = ?", {nivel, tipo}});
    for (int nivel : {7, 43})
        for (const char* tipo : {"IT", "FT"})
            casos.append({"TIPSECC", "CT_TIPO_ED = 1 AND CT_NIVEL = ? AND CT_TIPO_SE = ?", {nivel, tipo}});
    const char* momentos[] = {"1er. Informe", "2do. Informe", "3er. Informe", "1er. Compensatorio",
                              "2do. Compensatorio", "3er. Compensatorio", "Informe final"};
    for (int i = 0; i < 7; ++i)
        casos.append({"MOMENTO_CALIFICACION", "Id_momento = ? AND Descripcion = ?", {i + 1, momentos[i]}});
    for (const char* baja : {"CAMBIO", "ABANDONO"})
        casos.append({"MOTIVO_BAJA", "tipo_baja = ?", {baja}});
    casos.append({"CARGOS", "CARGO = ?", {"D"}});
    casos.append({"COD_TERMINALIDAD", "COD_TERMINALIDAD = 99999", {}});

    for (const Caso& c : casos)
        EXPECT_TRUE(existenRegistros(c.tabla, QString("WHERE ") + c.condicion, db::Params(c.valores)))
            << c.tabla << " " << c.condicion << " "
            << (c.valores.isEmpty() ? std::string() : c.valores[0].toString().toStdString());
}
