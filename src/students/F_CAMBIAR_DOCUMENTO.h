#pragma once

#include "students/VentanaCambioDocumento.h"

// Corrects a student's document type and number everywhere it is recorded.
class F_CAMBIAR_DOCUMENTO : public VentanaCambioDocumento {
    Q_OBJECT
public:
    explicit F_CAMBIAR_DOCUMENTO(QWidget* parent = nullptr);

    // Picks the student through the search, then opens a window of its own for him.
    static void BuscarAlumno();

private:
    void BtnAceptar_Click() override;
};
