/*
 * Drives the lists of graduates with subjects pending and of students in compensation through
 * their real dialogs, over rows inserted in the test database. Each test queues its message
 * answers and a dialog handler first, then opens the list, and the handler works the grid and
 * buttons while the dialog is modal. The windows those buttons would open are replaced by
 * recorders, whose text is compared after the dialog closes. One recorder also changes the
 * database, so that the list has something different to read afterwards.
 */
#include "EscuelaConAlumnos.h"

#include "abridores/AbridoresAlumnos.h"
#include "core/AjustesVentana.h"
#include "core/ModuleMensajes.h"
#include "core/VersionPrograma.h"
#include "data/Mdb.h"
#include "establishment/EstablecimientoActual.h"
#include "establishment/EstablecimientoPolimodal.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/SqlModels.h"
#include "support/RecorridoTeclado.h"
#include "support/WidgetDriver.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The EGB school whose compensation movement is recorded instead of opened.
class EgbConMovimiento : public EgbDePrueba {
public:
    void abrirMovimientoAlumnosCompensacion(qint32 idSeccion, qint32 idInscripcion) override
    {
        // The section comes first and the inscription second, the order in which the expected
        // strings are written.
        llamadas << QString("abrirMovimientoAlumnosCompensacion %1 %2").arg(idSeccion).arg(idInscripcion);
        // The movement closes the compensation of the student.
        baseDatos().execute("UPDATE ESTADO_INSCRIPCION SET FECHA_ESTADO_HASTA = '2024-12-20' "
                            "WHERE ID_INSCRIPCION = ? AND ID_ESTADO = 80",
                            {idInscripcion});
    }
};

class ListasEgresados : public EscuelaConAlumnos {
protected:
    void SetUp() override
    {
        EscuelaConAlumnos::SetUp();
        // Accepting a row in either list ends here, leaving one line such as "2 PEÑA, JUAN
        // BTN_AGREGAR_ESTADO": inscription, full name and the name of the first control in the
        // settings.
        abridoresAlumnos().F_ESTADOS_INSCR.abrirEgresadosPendiente =
            [this](qint32 idInscripcion, const QString& apellidoNombre, const AjustesVentana& ajustes) {
                condiciones << QString::number(idInscripcion) + " " + apellidoNombre + " " + ajustes.controles().value(0).nombre;
            };
    }

    // Without a hasta date the state is stored with a NULL end, which makes it the student's open
    // state.
    static void estado(int id, int idEstado, const char* desde, const QVariant& hasta = QVariant())
    {
        baseDatos().execute("INSERT INTO ESTADO_INSCRIPCION (ID_INSCRIPCION, ID_ESTADO, FECHA_ESTADO_DESDE, "
                            "FECHA_ESTADO_HASTA) VALUES (?, ?, ?, ?)",
                            {id, idEstado, QString(desde), hasta.isValid() ? hasta : db::nullValue()});
    }

    QStringList condiciones;
};

// Returns the surnames in row order, so comparing the result checks the sorting as well as the
// contents. The model is looked up on each call, so a call after a button click sees the list as
// it is then.
QStringList apellidos(QDialog& d)
{
    auto& modelo = *findByName<ui::DataGrid>(d, "DBG_EGRESADOS").queryModel();
    QStringList lista;
    for (int fila = 0; fila < modelo.rowCount(); ++fila)
        lista << modelo.value(fila, "APELLIDOS").toString();
    return lista;
}

bool habilitado(QDialog& d, const char* boton)
{
    return findByName<QPushButton>(d, boton).isEnabled();
}

}  // namespace

// The branch titles the list; it holds the graduates with areas (1) or spaces (2) pending.
TEST_F(ListasEgresados, PendingGraduatesListStates1And2UnderTheBranchTitle)
{
    estado(1, 53, "2024-03-01", "2024-12-01");
    estado(1, 1, "2024-12-01");
    estado(2, 2, "2024-12-01");
    // Student 3 is the counterexample: state 4 is open but is neither 1 nor 2, so the surname must
    // not appear.
    estado(3, 4, "2024-12-01");
    EstablecimientoPolimodal polimodal;
    const struct {
        Establecimiento* rama;
        const char* titulo;
    } casos[] = {{escuela, "Egresados con áreas pendientes"},
                 {&polimodal, "Egresados con espacios curriculares y/o módulos de TTP pendientes"}};
    for (const auto& caso : casos) {
        // The handler has to be queued before the list is opened, because the opening call does
        // not return until the dialog closes.
        dialogos.driveModal([&](QDialog& d) {
            EXPECT_EQ(d.objectName(), "F_VER_EGRESADOS");
            EXPECT_EQ(findByName<QLabel>(d, "L_TITULO").text(), caso.titulo);
            return 0;
        });
        caso.rama->abrirEgresadosPendientes();
    }

    // Answers are used in order: Yes to the removal question, then Ok to the message that the
    // operation was done.
    dialogos.answer(ui::MessageResult::Yes);
    dialogos.answer(ui::MessageResult::Ok);
    dialogos.driveModal([&](QDialog& d) {
        comprobarTeclado(d, "DBG_EGRESADOS", {"DBG_EGRESADOS", "BTN_ACEPTAR", "BTN_ELIMINAR_EGRESO", "BTN_CANCELAR",
                                              "BTN_AYUDA"});
        EXPECT_EQ(apellidos(d), (QStringList{"D'ANGELO", "PEÑA"}));
        // Rows count from 0, so this selects PEÑA, inscription 2, for both of the clicks that
        // follow.
        findByName<ui::DataGrid>(d, "DBG_EGRESADOS").setCurrentRow(1);
        clickButton(d, "BTN_ACEPTAR");
        clickButton(d, "BTN_ELIMINAR_EGRESO");
        EXPECT_EQ(apellidos(d), QStringList{"D'ANGELO"});
        clickButton(d, "BTN_CANCELAR");
        return 0;
    });
    escuela->abrirEgresadosPendientes();
    EXPECT_EQ(condiciones, QStringList{"2 PEÑA, JUAN BTN_AGREGAR_ESTADO"});
    EXPECT_EQ(dialogos.texts().last(), kOperacionRealizada);
}

TEST_F(ListasEgresados, CompensationListFindsBySurnameAndOpensConditionAndMovement)
{
    auto e = std::make_unique<EgbConMovimiento>();
    e->Clave(kClave);
    // The reference is taken before the pointer is moved away, since e is null afterwards. The
    // object itself stays at the same address, so egb can still be read at the end while it
    // remains the current establishment.
    EgbConMovimiento& egb = *e;
    asignarEstablecimientoActual(std::move(e));
    estado(1, 80, "2024-12-01");
    estado(2, 80, "2024-12-01");
    estado(3, 80, "2024-11-01", "2024-12-01");  // no longer in compensation
    estado(3, 55, "2024-12-01");

    dialogos.driveModal([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), tituloPrograma());
        comprobarTeclado(d, "TX_BUSCAR");
        EXPECT_EQ(apellidos(d), (QStringList{"D'ANGELO", "PEÑA"}));
        auto& grilla = findByName<ui::DataGrid>(d, "DBG_EGRESADOS");
        // Lower case "pe" must reach PEÑA, in row 1 after D'ANGELO, so the search ignores case and
        // matches the start of the surname.
        QTest::keyClicks(&findByName<QLineEdit>(d, "TX_BUSCAR"), "pe");
        EXPECT_EQ(grilla.currentRow(), 1);
        clickButton(d, "BTN_ACEPTAR");
        // The recorder ends state 80 of inscription 2, which is why only D'ANGELO is left when the
        // rows are read again.
        clickButton(d, "BTN_PROMOCIONAR");
        // PEÑA moved: the list is read again.
        EXPECT_EQ(apellidos(d), QStringList{"D'ANGELO"});
        // No row is chosen here: the click must act on the one left after the reload, inscription
        // 1. With the list then empty, both action buttons have to be disabled.
        clickButton(d, "BTN_PROMOCIONAR");
        EXPECT_TRUE(apellidos(d).isEmpty());
        EXPECT_FALSE(habilitado(d, "BTN_ACEPTAR"));
        EXPECT_FALSE(habilitado(d, "BTN_PROMOCIONAR"));
        clickButton(d, "BTN_CANCELAR");
        return 0;
    });
    abridoresAlumnos().F_VER_ALUM_EN_COMPENSACION.mostrar();
    EXPECT_EQ(condiciones, QStringList{"2 PEÑA, JUAN BTN_AGREGAR_ESTADO"});
    EXPECT_EQ(egb.llamadas, (QStringList{"abrirMovimientoAlumnosCompensacion 1 2",
                                         "abrirMovimientoAlumnosCompensacion 1 1"}));
}
