#pragma once

// Names the cases of a parameterised test after their own `nombre`, so that the run and ctest
// list "Ramas/ControlDeGrupo.X/EGB" and not a bare number.
#include <QString>

#include <gtest/gtest.h>
#include <string>

// gtest takes letters, digits and '_' in a case's name; anything else becomes '_'.
inline std::string nombreDeCaso(const QString& nombre)
{
    std::string salida;
    for (const QChar c : nombre)
        salida += c.isLetterOrNumber() && c.unicode() < 128 ? char(c.unicode()) : '_';
    return salida;
}

struct PorNombre {
    template <class Parametro>
    std::string operator()(const ::testing::TestParamInfo<Parametro>& info) const
    {
        return nombreDeCaso(QString(info.param.nombre));
    }
};
