#pragma once

#include "students/VentanaCambioDocumento.h"

// Corrects a family member's or tutor's document type and number, in his row and in his
// links to students.
class F_CAMBIAR_DOCUMENTO_FLIARES : public VentanaCambioDocumento {
    Q_OBJECT
public:
    explicit F_CAMBIAR_DOCUMENTO_FLIARES(QWidget* parent = nullptr);

    // Picks the tutor in the list of recorded tutors, then opens a window of its own for him.
    static void BuscarFliar();

private:
    void BtnAceptar_Click() override;
};
