#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// What a person has typed or chosen in a window: the texts of its editable boxes, the entries
// of its lists and the state of its options and check boxes. A window remembers it when it
// has loaded or saved, and asks before closing over anything else.
class CambiosVentana {
public:
    void recordar(const QWidget& ventana);
    bool hayCambios(const QWidget& ventana) const;
    // Controls that only move about the window (the choice of a sector) hold no data.
    void ignorar(const QList<const QWidget*>& controles) { ignorados_ = controles; }

private:
    QStringList leer(const QWidget& ventana) const;

    QStringList recordado_;
    QList<const QWidget*> ignorados_;
};

// The question asked before closing a window over what was not saved.
inline const QString kPreguntaGuardarAlCerrar = QStringLiteral("¿Desea guardar los cambios antes de cerrar?");

// Closing a window whose changes are not saved: asks kPreguntaGuardarAlCerrar with Sí, No and
// Cancelar. Sí runs `guardar`, and the window may close only when it
// saved (a refused or failed save keeps it open with what was typed); No closes without saving;
// Cancelar, Esc or the box's close button keep the window open with what was typed. Without
// changes nothing is asked. Answers whether the window may close.
bool puedeCerrar(bool hayCambios, const std::function<bool()>& guardar);
// The same before another step that would drop the changes (a new record, another row), asking
// `pregunta`.
bool puedeDejarCambios(bool hayCambios, const std::function<bool()>& guardar, const QString& pregunta);
