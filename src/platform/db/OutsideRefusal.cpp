#include "platform/db/OutsideRefusal.h"

#include <QFileInfo>

namespace db {

namespace {

QString fileName(const QString& path)
{
    return QFileInfo(path).fileName();
}

}  // namespace

OutsideFileError OutsideFileError::notFound(const QString& file)
{
    return {Refusal::NotFound, err::FileNotFound, QString("No se encuentra el archivo «%1».").arg(fileName(file))};
}

OutsideFileError OutsideFileError::notADatabase(const QString& file)
{
    return {Refusal::NotADatabase, err::UnrecognizedFormat,
            QString("El archivo «%1» no es una base de datos.").arg(fileName(file))};
}

OutsideFileError OutsideFileError::damaged(const QString& file, const QString& detail)
{
    return {Refusal::Damaged, err::Damaged,
            QString("El archivo «%1» está dañado (%2).").arg(fileName(file), detail)};
}

OutsideFileError OutsideFileError::missingTable(const QString& table)
{
    return {Refusal::MissingTable, err::UnrecognizedFormat, QString("El archivo no tiene la tabla «%1».").arg(table)};
}

OutsideFileError OutsideFileError::notATable(const QString& table)
{
    return {Refusal::NotATable, err::UnrecognizedFormat,
            QString("«%1» es una vista en el archivo, no una tabla.").arg(table)};
}

OutsideFileError OutsideFileError::virtualTable(const QString& table)
{
    return {Refusal::VirtualTable, err::UnrecognizedFormat,
            QString("La tabla «%1» del archivo es una tabla virtual, no una tabla común.").arg(table)};
}

OutsideFileError OutsideFileError::missingColumn(const QString& table, const QString& column)
{
    return {Refusal::MissingColumn, err::UnrecognizedFormat,
            QString("La tabla «%1» del archivo no tiene la columna «%2».").arg(table, column)};
}

OutsideFileError OutsideFileError::trigger(const QString& name)
{
    return {Refusal::Trigger, err::UnrecognizedFormat,
            QString("El archivo contiene el desencadenador «%1»; no se aceptan archivos con desencadenadores.").arg(name)};
}

OutsideFileError OutsideFileError::tooLarge(const QString& file, qint64 maxBytes)
{
    return {Refusal::TooLarge, err::UnrecognizedFormat,
            QString("El archivo «%1» es más grande que lo que se puede leer (%2 MB).")
                .arg(fileName(file))
                .arg(maxBytes / (1024 * 1024))};
}

OutsideFileError OutsideFileError::unsupportedType(const QString& table, const QString& column)
{
    return {Refusal::Unconvertible, err::UnrecognizedFormat,
            QString("La columna «%1» de la tabla «%2» del archivo tiene un tipo que no se reconoce.").arg(column, table)};
}

OutsideFileError OutsideFileError::calculatedColumn(const QString& table, const QString& column)
{
    return {Refusal::Unconvertible, err::UnrecognizedFormat,
            QString("La columna «%1» de la tabla «%2» del archivo es un campo calculado: el archivo guarda su fórmula y "
                    "no sus valores, que no se pueden leer.")
                .arg(column, table)};
}

OutsideFileError OutsideFileError::unconvertible(const QString& table, const QString& column, qint64 row,
                                                 const QString& why)
{
    return {Refusal::Unconvertible, err::UnrecognizedFormat,
            QString("La columna «%1» de la tabla «%2» del archivo tiene en la fila %3 un valor que no se puede "
                    "convertir (%4).")
                .arg(column, table)
                .arg(row)
                .arg(why)};
}

OutsideFileError OutsideFileError::badValue(Refusal why, const QString& table, const QString& column,
                                            const QString& key, const QString& value, const QString& place,
                                            qint64 row)
{
    QString what;
    switch (why) {
    case Refusal::Missing:
        what = "no tiene valor";
        break;
    case Refusal::BadText:
        what = "tiene un texto que no es válido";
        break;
    case Refusal::TooLong:
        what = "tiene un texto más largo que su tamaño";
        break;
    case Refusal::BadNumber:
        what = QString("tiene un número fuera del rango de su tipo (%1)").arg(value);
        break;
    default:
        what = QString("tiene una fecha que no existe (%1)").arg(value);
        break;
    }
    QString message = QString("La columna «%1» de la tabla «%2»%3 %4").arg(column, table, place, what);
    if (!key.isEmpty())
        message += QString(" en la fila de clave %1").arg(key);
    else if (row > 0)
        message += QString(" en la fila %1").arg(row);
    return {why, err::UnrecognizedFormat, message + "."};
}

}  // namespace db
