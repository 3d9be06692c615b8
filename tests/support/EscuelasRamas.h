#pragma once

#include <QMap>
#include <QString>

// One school of each of the twelve kinds of establishment, as the window walks use them.
struct Rama {
    const char* organizacion;
    const char* nombre;
    // Education type, level and year of the school's second section: the branch's own where its
    // section form offers types and years by the stored level.
    short tipoEducacion = 1;
    short nivel = 6;
    short anio = 1;
};
inline constexpr Rama kRamas[] = {
    {"JI", "JARDIN 1"},     {"PP", "ESCUELA PRIMARIA 2"}, {"BS", "SECUNDARIA BASICA 3", 1, 61, 7}, {"DA", "ADULTOS 4"},
    {"AE", "ESTETICA 5", 4, 36, 10}, {"SC", "CENTRO COMPLEMENTARIO 6", 1, 35, 1}, {"MM", "POLIMODAL 7"},
    {"AA", "ARTISTICA 8"},  {"DM", "CENS 9"},             {"RF", "FORMACION 10"},  {"FC", "FISICA 11"},
    {"EE", "ESPECIAL 12"}};

class ProgramaTemporal;

// The program folder with the full database and the templates, connected, on 10/03/2025 in the
// school year 2025, with the real windows registered.
void prepararPrograma(ProgramaTemporal& programa);

// Adds the school `n` of the branch to the open database and answers its key: two sections in
// the working year 2025 (ids n*10+1 and n*10+2, the second of the branch's level) and one in
// 2024 (n*10+3), two students in the first section (inscriptions n*10+1 and n*10+2; the first
// is inscribed in the second section too, n*10+4) and one in last year's (n*10+3), a teacher
// and a member of staff.
QString agregarEscuela(const Rama& rama, int n);

// Classes of the sources that derive, directly or not, from a top-level Qt window, with the
// class each one derives from.
QMap<QString, QString> ventanasDeLasFuentes();
