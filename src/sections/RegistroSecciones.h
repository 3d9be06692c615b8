#pragma once

// Registers the entries of the sections windows with the window opener: the section list, the
// section pickers, the list of other terminalities and the kindergarten section form.
void registrarVentanasSecciones();

// The section forms of the modality and special-education branches.
void registrarFormulariosModalidad();
