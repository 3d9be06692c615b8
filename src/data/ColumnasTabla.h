#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <optional>

// One column of a table of the school's data as the program's own code knows it. A table whose
// columns several places list (its writer, the grids that show it, their captions, the boxes
// that edit it) has one array of these beside its writer, in the order the schema declares the
// columns, one entry for each value of the table's enum of fields; those places take the
// columns from it. The stored queries and the listings' layouts name their columns themselves.
template <typename Campo>
struct ColumnaTabla {
    Campo campo;
    const char* nombre;  // as the schema names it
    // The caption of a grid column that shows it where the window gives none; "" shows the name.
    const char* titulo;
};

// Each column stands at the index of its field, so that the array can be read by field.
template <typename Campo, std::size_t N>
constexpr bool indexadaPorCampo(const ColumnaTabla<Campo> (&columnas)[N])
{
    for (std::size_t i = 0; i < N; ++i)
        if (static_cast<std::size_t>(columnas[i].campo) != i)
            return false;
    return true;
}

// The names of the columns, in their order.
template <typename Campo, std::size_t N>
QStringList nombresColumnas(const ColumnaTabla<Campo> (&columnas)[N])
{
    QStringList nombres;
    for (const ColumnaTabla<Campo>& c : columnas)
        nombres << QString::fromLatin1(c.nombre);
    return nombres;
}

// The name of a field's column.
template <typename Campo, std::size_t N>
QString nombreColumna(const ColumnaTabla<Campo> (&columnas)[N], Campo campo)
{
    return QString::fromLatin1(columnas[static_cast<std::size_t>(campo)].nombre);
}

// The columns a writer gives a value, with their values, in the table's order.
struct ValoresColumnas {
    QStringList columnas;
    QVariantList valores;
};

// `valor(campo)` is the value the writer gives a field, none for a column it leaves as it is;
// the fields `excepto` are left out (the key, which an update binds in its condition).
template <typename Campo, std::size_t N, typename Valor>
ValoresColumnas valoresColumnas(const ColumnaTabla<Campo> (&columnas)[N], Valor valor,
                                std::initializer_list<Campo> excepto = {})
{
    ValoresColumnas v;
    for (const ColumnaTabla<Campo>& c : columnas) {
        if (std::find(excepto.begin(), excepto.end(), c.campo) != excepto.end())
            continue;
        if (std::optional<QVariant> dato = valor(c.campo)) {
            v.columnas << QString::fromLatin1(c.nombre);
            v.valores << *dato;
        }
    }
    return v;
}
