#include "esquema_bd/EsquemaBD.h"
#include "upgrade_tool/ClavesEsquema.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The reference gives CURSOS a unique index UX over (ANIO, NOMBRE); the working table holds a
// plain index over the same columns, under another name or under the reference's, and two rows
// (three that repeat the key when told).
struct IndiceSimple {
    QTemporaryDir dir;
    std::unique_ptr<db::Database> referencia = db::Database::create(dir.filePath("ref.db"), "clave");
    std::unique_ptr<db::Database> base = db::Database::create(dir.filePath("base.db"), "clave");

    IndiceSimple(const QString& nombre, bool repetidas)
    {
        const QString tabla = "CREATE TABLE CURSOS (ANIO SHORT, NOMBRE TEXT(20) COLLATE NOCASE)";
        referencia->execute(tabla);
        referencia->createIndex("CURSOS", "UX", {"ANIO", "NOMBRE"}, true);
        base->execute(tabla);
        base->createIndex("CURSOS", nombre, {"ANIO", "NOMBRE"});
        base->execute("INSERT INTO CURSOS VALUES (1, 'A'), (1, 'B')");
        if (repetidas)
            base->execute("INSERT INTO CURSOS VALUES (1, 'a')");
    }

    // The unique indexes of CURSOS, "name:column" each.
    QString indicesUnicos()
    {
        return base->scalar("SELECT group_concat(i.name || ':' || c.name, ' ') FROM pragma_index_list('CURSOS') i, "
                            "pragma_index_info(i.name) c WHERE i.\"unique\" = 1")
            .toString();
    }
};

}  // namespace

// A plain index over the columns of the reference's unique one is no unique key: the upgrade
// makes that key, and rows that repeat it refuse the upgrade.
TEST(ClavesEsquema, UnIndiceSimpleNoHaceLasVecesDelUnico)
{
    for (const char* nombre : {"IX_CURSOS", "UX"}) {
        SCOPED_TRACE(nombre);
        {
            IndiceSimple f(nombre, false);
            esquema::EsquemaBD esquema(*f.base);
            crearClavesEsquema(esquema, *f.base, *f.referencia);
            EXPECT_EQ(f.indicesUnicos(), "UX:ANIO UX:NOMBRE");
        }
        IndiceSimple f(nombre, true);
        esquema::EsquemaBD esquema(*f.base);
        try {
            db::Transaction transaccion(*f.base);
            crearClavesEsquema(esquema, *f.base, *f.referencia);
            ADD_FAILURE() << "made";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.text(), "3022: La tabla «CURSOS» tiene filas que repiten su índice único «UX» (ANIO, NOMBRE): la "
                                "base de datos no se puede actualizar hasta corregirlas.");
        }
        EXPECT_EQ(f.indicesUnicos(), "");
    }
}
