#pragma once

#include <QDate>
#include <QDateTime>
#include <QVariant>

namespace db {

// Field values are QVariants. An invalid QVariant is Empty (nothing there: a missing
// property, no selection); a QVariant holding std::nullptr_t is Null (a field without value).
inline QVariant emptyValue() { return QVariant(); }
inline QVariant nullValue() { return QVariant::fromValue(nullptr); }
inline bool isEmpty(const QVariant& v) { return !v.isValid(); }
inline bool isNull(const QVariant& v) { return v.isValid() && v.isNull(); }
inline bool isNullOrEmpty(const QVariant& v) { return v.isNull(); }

// Text of a value the way the old engine's "& ''" gave it: Null and Empty become "".
inline QString toText(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

}  // namespace db
