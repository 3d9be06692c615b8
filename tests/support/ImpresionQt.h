#pragma once

// How GoogleTest prints Qt texts in a failure message: as the text itself, not as bytes.
#include <QString>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString& texto, std::ostream* os)
{
    *os << '"' << texto.toStdString() << '"';
}

inline void PrintTo(const QStringList& textos, std::ostream* os)
{
    *os << '[' << textos.join(" | ").toStdString() << ']';
}
