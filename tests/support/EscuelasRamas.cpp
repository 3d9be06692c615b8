/*
 * Sets up a program folder and fills its open database with made-up schools and, apart from that,
 * lists window classes by reading the source headers. agregarEscuela writes straight into the
 * connected database, which prepararPrograma leaves ready. The ids of a school grow from its
 * number `n`, so schools with different numbers don't collide. ventanasDeLasFuentes works on text
 * alone and needs no database.
 */
#include "support/EscuelasRamas.h"

#include "data/Contexto.h"
#include "data/Mdb.h"
#include "data/mod_Variables.h"
#include "session/RegistroVentanas.h"
#include "support/ProgramaTemporal.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

void prepararPrograma(ProgramaTemporal& programa)
{
    // The copy replaces the file on disk, so the connection has to come after it.
    programa.copiarBaseCompleta();
    programa.copiarPlantillas();
    programa.conectar();
    fijarHoy(QDate(2025, 3, 10));
    asignarAnioLectivo(2025);
    registrarVentanas();
}

QString agregarEscuela(const Rama& r, int n)
{
    // School 3 of the branch BS gets the key 1001BS0003, whose last four digits, 0003, become its
    // NRO_EST.
    const QString clave = QString("1001%1%2").arg(QString::fromLatin1(r.organizacion)).arg(n, 4, 10, QChar('0'));
    baseDatos().execute("INSERT INTO [MAESTRO ESTABLECIMIENTOS] (CLAVE, DEPEND, DTO, ORGANIZA, RAMA, NRO_EST, "
                        "NOMBRE) VALUES (?, '1', '001', ?, ?, ?, ?)",
                        {clave, QString::fromLatin1(r.organizacion), QString::fromLatin1(r.organizacion).left(1),
                         clave.right(4), QString::fromLatin1(r.nombre)});
    // For school 3 the sections are 31 (A), 32 (B) and 33 (C). Only 32 takes the branch's type,
    // level and year; the others keep 1, 6 and 1, and 33 belongs to 2024.
    for (int s = 1; s <= 3; ++s) {
        const bool propia = s == 2;
        baseDatos().execute("INSERT INTO SECCIONES (ID_SECCION, ANIO_LECTIVO, CLAVE, CT_TIPO_ED, CT_NIVEL, "
                            "CT_ANO_ES, CT_TURNO, CT_SECCION, CT_TIPO_SE, COD_LUGAR, ID_MULTIPLE, FECHA_INICIO) "
                            "VALUES (?, ?, ?, ?, ?, ?, 'M', ?, 'I', 1, 0, '2024-03-01')",
                            {n * 10 + s, s == 3 ? 2024 : 2025, clave, propia ? r.tipoEducacion : 1,
                             propia ? r.nivel : 6, propia ? r.anio : 1, QString(QChar('A' + s - 1))});
    }
    for (int a = 1; a <= 3; ++a) {
        // Student 1 of school 3 is 40030001: a 4, three digits for the school and four for the
        // student.
        const QString doc = QString("4%1%2").arg(n, 3, 10, QChar('0')).arg(a, 4, 10, QChar('0'));
        baseDatos().execute("INSERT INTO ALUMNO (TIPO_DOC, NRO_DOC, APELLIDOS, NOMBRES, SEXO, FECHA_NAC) "
                            "VALUES ('DNI', ?, ?, 'ANA', ?, '2015-02-10')",
                            {doc, a == 1 ? QString("PÉREZ") : QString("MÉNDEZ"), a == 1 ? "F" : "M"});
        // Student 3 goes to section 33 in 2024 and the other two to 31 in 2025, so each
        // inscription's year matches its section's.
        baseDatos().execute("INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, "
                            "ID_SECCION, FECHA_DESDE) VALUES (?, 'DNI', ?, ?, ?, ?, '2024-03-05')",
                            {n * 10 + a, doc, a == 3 ? 2024 : 2025, clave, n * 10 + (a == 3 ? 3 : 1)});
    }
    // MIN gives a single row, so one link is added, to last year's inscription; SAE must already
    // hold codes or CODIGO would be null.
    baseDatos().execute("INSERT INTO ALUMNO_SAE (CODIGO, IDINSCRIPCION) SELECT MIN(CODIGO), ? FROM SAE",
                        {n * 10 + 3});
    // The first student is inscribed in the second section too.
    baseDatos().execute("INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, "
                        "ID_SECCION, FECHA_DESDE) SELECT ?, TIPO_DOC, NRO_DOC, 2025, CLAVE, ?, '2024-03-05' FROM "
                        "INSCRIPCIONES WHERE ID_INSCRIPCION = ?",
                        {n * 10 + 4, n * 10 + 2, n * 10 + 1});
    // The same document, 30000003 for school 3, goes into the three staff tables below; the last
    // one ties it to the school's key.
    baseDatos().execute("INSERT INTO PERSONAL (TIPO_DOC, NRO_DOC, APELLIDO, NOMBRE, SEXO) VALUES ('DNI', ?, "
                        "'GÓMEZ', 'PEDRO', 'M')",
                        {QString("3%1").arg(n, 7, 10, QChar('0'))});
    baseDatos().execute("INSERT INTO PersonalPofa (DOCUMENTO, APELLIDO, SEXO, FNACIM, RRHH) VALUES (?, "
                        "'GÓMEZ PEDRO', 'M', '19800101', 0)",
                        {QString("3%1").arg(n, 7, 10, QChar('0'))});
    baseDatos().execute("INSERT INTO ESTABLECIMIENTO_PERSONAL (TIPO_DOC, NRO_DOC, CLAVE, CARGO) VALUES ('DNI', ?, "
                        "?, 'D')",
                        {QString("3%1").arg(n, 7, 10, QChar('0')), clave});
    return clave;
}

// Classes of the sources that derive, directly or not, from a top-level Qt window, with the
// class each one derives from.
QMap<QString, QString> ventanasDeLasFuentes()
{
    QMap<QString, QString> base;
    // Takes the class name and its first public base, even across a line break; a forward
    // declaration has no colon and is passed over.
    static const QRegularExpression declaracion(R"(class\s+(\w+)\s*(?:final\s*)?:\s*public\s+(\w+))");
    QDirIterator it(QStringLiteral(VANTORA_FUENTES_DIR "/src"), {"*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        if (ruta.contains("/upgrade_tool/"))  // Zelmo5: a program of its own
            continue;
        QFile f(ruta);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString texto = QString::fromUtf8(f.readAll());
        for (auto m = declaracion.globalMatch(texto); m.hasNext();) {
            const auto d = m.next();
            base.insert(d.captured(1), d.captured(2));
        }
    }
    QMap<QString, QString> ventanas;
    for (auto it = base.cbegin(); it != base.cend(); ++it) {
        QString raiz = it.key();
        // Climbs from base to base until a name that has none in the map: with A from B and B from
        // QDialog, A ends at QDialog. F_CLAVE is let in by name, whatever its root.
        while (base.contains(raiz))
            raiz = base.value(raiz);
        if (raiz == "QDialog" || raiz == "QMainWindow" || it.key() == "F_CLAVE")
            ventanas.insert(it.key(), it.value());
    }
    return ventanas;
}
