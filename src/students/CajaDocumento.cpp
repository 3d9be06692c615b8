#include "students/CajaDocumento.h"

#include "platform/ui/KeyHooks.h"
#include "students/ControlesAlumno.h"

#include <QLineEdit>

void ajustarCajaDocumento(QLineEdit* caja, const QString& tipo)
{
    if (tipo == kIndocumentado) {
        caja->setInputMask(QString());
        caja->setMaxLength(50);
        caja->setEnabled(false);
        return;
    }
    caja->setEnabled(true);
    ui::installCaretAtStartWhenEmpty(caja);
    // "x" takes any character and "0" a digit, both optional; empty places show blanks.
    caja->setInputMask(tipo == QLatin1String("DOC. EXTRANJERO") ? QStringLiteral("xxxxxxxxx; ")
                                                                : QStringLiteral("x0000000; "));
}
