#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// The columns of a SECCIONES row that a save writes, named after what they hold (the column in
// the comment). A change writes exactly the members that are set; an insert writes every column,
// a member left unset storing 0, empty text or False. The free texts (name, articulation, other
// terminality, resolution, type description) are stored trimmed; codes as given.
// The dates are as typed (dd/mm/yyyy or ISO); an empty one or the bare mask is no date: a change
// then keeps the stored one, an insert refuses a missing start and leaves the end Null.
struct FilaSeccion {
    std::optional<QString> nombre{};                 // CT_SECCION
    std::optional<qint32> tipoEducacion{};           // CT_TIPO_ED
    std::optional<qint32> nivel{};                   // CT_NIVEL
    std::optional<qint32> anioEstudio{};             // CT_ANO_ES
    std::optional<QString> turno{};                  // CT_TURNO
    std::optional<QString> tipoSeccion{};            // CT_TIPO_SE
    std::optional<QString> descripcionTipoSeccion{}; // DESCTIPSEC
    std::optional<int> lugar{};                      // COD_LUGAR
    std::optional<qint32> modalidad{};               // CT_MODAL
    std::optional<qint32> terminalidad{};            // COD_TERMINALIDAD
    std::optional<qint32> ciclo{};                   // CODCICLO
    std::optional<qint32> duracion{};                // DURACION
    std::optional<qint32> discapacidad{};            // CODDISC
    std::optional<qint32> atencion{};                // CODATEN
    std::optional<QString> articulacion{};           // ARTIC_EXTEN
    std::optional<QString> otraTerminalidad{};       // OTRA_TERM
    std::optional<QString> nroResolucion{};          // NRO_RESOLUCION
    std::optional<bool> modificado{};                // MODIFICADO
    std::optional<qint32> idMultiple{};              // ID_MULTIPLE
    QString fechaInicio{};                           // FECHA_INICIO
    QString fechaFin{};                              // FECHA_FIN
};
