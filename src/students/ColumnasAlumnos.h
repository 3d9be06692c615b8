#pragma once

namespace ui {
class SqlQueryModel;
}

// Captions the student lists show for the columns of their queries (dates as dd/mm/yyyy);
// a column without one keeps its field name, and the inscription id stays hidden.
void titularColumnasAlumnos(ui::SqlQueryModel& modelo);
