#include "PerfilDePrueba.h"

#include "data/Mdb.h"
#include "profile/F_DATOS_DIRECTOR.h"
#include "support/RecorridoTeclado.h"
#include "support/WidgetDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

namespace {

const QString kOtraEscuela = QStringLiteral("1001EP0002");

struct Persona {
    QString tipo = "DNI";
    QString nro;
    QString apellido;
    QString nombre;
    int sexo = 1;  // 0 Femenino, 1 Masculino
    QString telefono;
};

class DatosDirector : public PerfilDePrueba {
protected:
    static QLineEdit& caja(QDialog& d, const char* nombre) { return findByName<QLineEdit>(d, nombre); }
    static QComboBox& lista(QDialog& d, const char* nombre) { return findByName<QComboBox>(d, nombre); }
    static void escribirDirector(QDialog& d, const Persona& p)
    {
        lista(d, "cb_tipoDoc").setCurrentText(p.tipo);
        caja(d, "MSKED_NRO_DOC").setText(p.nro);
        caja(d, "TX_apellido").setText(p.apellido);
        caja(d, "TX_nombre").setText(p.nombre);
        lista(d, "cb_sexo").setCurrentIndex(p.sexo);
        caja(d, "TX_TELEFONO").setText(p.telefono);
    }
    static void escribirResponsable(QDialog& d, const Persona& p, const QString& cargo = "SE", int situacion = 2)
    {
        lista(d, "CB_TIPODOC_RESPONSABLE").setCurrentText(p.tipo);
        caja(d, "MskEd_nro_doc_responsable").setText(p.nro);
        caja(d, "TX_APELLIDO_RESPONSABLE").setText(p.apellido);
        caja(d, "TX_NOMBRE_RESPONSABLE").setText(p.nombre);
        lista(d, "cb_sexoResponsable").setCurrentIndex(p.sexo);
        auto& revista = lista(d, "DBC_REVISTA_RESPONSABLE");
        auto& cargos = lista(d, "DBC_cargo");
        for (int i = 0; i < revista.count(); ++i)
            if (revista.itemText(i) == (situacion == 1 ? "TITULAR" : "TITULAR INTERINO"))
                revista.setCurrentIndex(i);
        for (int i = 0; i < cargos.count(); ++i)
            if (cargos.itemText(i) == (cargo == "D" ? "DIRECTOR" : "SECRETARIO"))
                cargos.setCurrentIndex(i);
    }
    void guardar(QDialog& d, int cajas = 1)
    {
        dialogos.answer(cajas, ui::MessageResult::Ok);
        clickButton(d, "BtnGuardar");
    }
    static QStringList roles()
    {
        return filas("SELECT TIPO_DOC, NRO_DOC, CLAVE, CARGO, COD_SIT_REV, RVANTORA, FECHA, COMENTARIO "
                     "FROM ESTABLECIMIENTO_PERSONAL ORDER BY rowid");
    }
    static QStringList personas()
    {
        return filas("SELECT TIPO_DOC, NRO_DOC, APELLIDO, NOMBRE, TELEFONO, SEXO FROM PERSONAL ORDER BY rowid");
    }

    const Persona director{"DNI", "20123456", "D'ANGELO", "PEÑA", 1, "4455"};
    const Persona secretaria{"DNI", "23456789", "GÓMEZ", "ANA", 0, ""};
};

}  // namespace

TEST_F(DatosDirector, FirstSaveInsertsTheDirectorAndTheSecondUpdatesHim)
{
    conVentana([] { F_DATOS_DIRECTOR().abrir(); },
               [&](QDialog& d) {
                   comprobarTeclado(d, "cb_tipoDoc");
                   escribirDirector(d, director);
                   findByName<QCheckBox>(d, "chk_vantora").click();
                   EXPECT_FALSE(findByName<QGroupBox>(d, "FR_RESPONSABLE").isEnabled());
                   guardar(d);
                   EXPECT_EQ(ultimoMensaje(), "Los datos se guardaron correctamente.");
                   caja(d, "TX_TELEFONO").setText("4466");
                   caja(d, "tx_observaciones").setText("TURNO MAÑANA");
                   guardar(d);
               });
    EXPECT_EQ(roles(), QStringList{"DNI/20123456/1001PP0001/D/3/true/2026-03-05/TURNO MAÑANA"});
    EXPECT_EQ(personas(), QStringList{"DNI/20123456/D'ANGELO/PEÑA/4466/M"});

    conVentana([] { F_DATOS_DIRECTOR().abrir(); },
               [&](QDialog& d) {
                   EXPECT_EQ(caja(d, "TX_apellido").text(), "D'ANGELO");
                   EXPECT_EQ(caja(d, "TX_nombre").text(), "PEÑA");
                   EXPECT_EQ(lista(d, "cb_sexo").currentText(), "Masculino");
                   EXPECT_TRUE(findByName<QCheckBox>(d, "chk_vantora").isChecked());
               });
}

TEST_F(DatosDirector, ChecksRefuseInOrderAndNothingIsSaved)
{
    struct Caso {
        std::function<void(QDialog&)> paso;
        QString mensaje;
    };
    const Persona responsable = secretaria;
    const Caso casos[] = {
        {[](QDialog&) {}, "Debe ingresar el apellido del director del establecimiento."},
        {[](QDialog& d) { caja(d, "TX_apellido").setText("D'ANGELO"); },
         "Debe ingresar el nombre del director del establecimiento."},
        {[](QDialog& d) { caja(d, "TX_nombre").setText("PEÑA"); },
         "Debe ingresar el número de documento del director del establecimiento."},
        {[](QDialog& d) { caja(d, "MSKED_NRO_DOC").setText("123"); },
         "Debe ingresar el sexo del director del establecimiento."},
        {[](QDialog& d) { lista(d, "cb_sexo").setCurrentIndex(1); },
         "El nro. de Documento debe ser de 8 dígitos para el tipo 'DNI'. De ser necesario anteponga 0 al número "
         "para completar los espacios"},
        {[](QDialog& d) {
             caja(d, "MSKED_NRO_DOC").setText("20123456");
             lista(d, "DBCRevista").setCurrentIndex(-1);
         },
         "Debe ingresar la situación de revista del director del establecimiento."},
        {[](QDialog& d) { lista(d, "DBCRevista").setCurrentIndex(0); },
         "Debe ingresar el apellido del responsable de Vantora."},
        {[&](QDialog& d) { escribirResponsable(d, responsable, "D", 1); },
         "Verifique el cargo y la situación de revista del responsable de Vantora."},
        {[&](QDialog& d) {
             escribirResponsable(d, responsable, "D", 2);
             caja(d, "MskEd_nro_doc_responsable").setText("20123456");
         },
         "El director y el responsable de Vantora no pueden tener el mismo documento."},
    };
    conVentana([] { F_DATOS_DIRECTOR().abrir(); },
               [&](QDialog& d) {
                   for (const Caso& c : casos) {
                       c.paso(d);
                       guardar(d);
                       EXPECT_EQ(ultimoMensaje(), c.mensaje);
                   }
                   // The same number under another type is another person.
                   lista(d, "CB_TIPODOC_RESPONSABLE").setCurrentText("PASAPORTE EXTRANJERO");
                   guardar(d);
                   EXPECT_EQ(ultimoMensaje(), "Los datos se guardaron correctamente.");
               });
    // A responsible with post "D" and a situation above 1 is loaded again as responsible.
    EXPECT_EQ(roles(), (QStringList{"DNI/20123456/1001PP0001/D/3/false/2026-03-05/",
                                    "PASAPORTE EXTRANJERO/20123456/1001PP0001/D/2/true/2026-03-05/"}));
    conVentana([] { F_DATOS_DIRECTOR().abrir(); },
               [&](QDialog& d) {
                   EXPECT_EQ(caja(d, "TX_APELLIDO_RESPONSABLE").text(), "GÓMEZ");
                   EXPECT_EQ(lista(d, "CB_TIPODOC_RESPONSABLE").currentText(), "PASAPORTE EXTRANJERO");
                   EXPECT_EQ(caja(d, "TX_apellido").text(), "D'ANGELO");
               });
}

TEST_F(DatosDirector, AnExistingPersonBecomesTheDirectorWithoutTouchingTheFormerOne)
{
    baseDatos().execute("INSERT INTO PERSONAL (TIPO_DOC, NRO_DOC, APELLIDO, NOMBRE, TELEFONO, SEXO) VALUES "
                        "('DNI', '30111222', 'RUIZ', 'MARTA', '111', 'F')");
    conVentana([] { F_DATOS_DIRECTOR().abrir(); },
               [&](QDialog& d) {
                   escribirDirector(d, director);
                   findByName<QCheckBox>(d, "chk_vantora").click();
                   guardar(d);
               });
    conVentana([] { F_DATOS_DIRECTOR().abrir(); },
               [&](QDialog& d) {
                   // No: the number keeps the focus and nothing is filled in.
                   caja(d, "MSKED_NRO_DOC").setText("30111222");
                   dialogos.answer(ui::MessageResult::No);
                   emit caja(d, "MSKED_NRO_DOC").editingFinished();
                   EXPECT_EQ(ultimoMensaje(),
                             "Ya existe personal con este tipo y número de documento.\n¿Desea editar los datos?");
                   EXPECT_EQ(caja(d, "TX_apellido").text(), "D'ANGELO");
                   caja(d, "MSKED_NRO_DOC").setText("30111223");
                   caja(d, "MSKED_NRO_DOC").setText("30111222");
                   dialogos.answer(ui::MessageResult::Yes);
                   emit caja(d, "MSKED_NRO_DOC").editingFinished();
                   EXPECT_EQ(caja(d, "TX_apellido").text(), "RUIZ");
                   EXPECT_EQ(lista(d, "cb_sexo").currentText(), "Femenino");
                   EXPECT_FALSE(findByName<QCheckBox>(d, "chk_vantora").isChecked());
                   findByName<QCheckBox>(d, "chk_vantora").click();
                   guardar(d);
                   EXPECT_EQ(ultimoMensaje(), "Los datos se guardaron correctamente.");
               });
    EXPECT_EQ(roles(), QStringList{"DNI/30111222/1001PP0001/D/3/true/2026-03-05/"});
    EXPECT_EQ(personas(), (QStringList{"DNI/30111222/RUIZ/MARTA/111/F", "DNI/20123456/D'ANGELO/PEÑA/4455/M"}));
}

TEST_F(DatosDirector, TheResponsibleFlagMovesBetweenTheDirectorAndAnotherPerson)
{
    // Another school's staff keeps its own responsible.
    baseDatos().execute("INSERT INTO ESTABLECIMIENTO_PERSONAL (TIPO_DOC, NRO_DOC, CLAVE, CARGO, COD_SIT_REV, RVANTORA) "
                        "VALUES ('DNI', '23456789', ?, 'SE', 2, 1)",
                        {kOtraEscuela});
    conVentana([] { F_DATOS_DIRECTOR().abrir(); },
               [&](QDialog& d) {
                   escribirDirector(d, director);
                   escribirResponsable(d, secretaria);
                   caja(d, "TX_HORARIO").setText("DE 8 A 12");
                   guardar(d);
               });
    EXPECT_EQ(roles(), (QStringList{"DNI/23456789/1001EP0002/SE/2/true/-/-", "DNI/20123456/1001PP0001/D/3/false/2026-03-05/",
                                    "DNI/23456789/1001PP0001/SE/2/true/2026-03-05/DE 8 A 12"}));

    conVentana([] { F_DATOS_DIRECTOR().abrir(); },
               [&](QDialog& d) {
                   EXPECT_EQ(caja(d, "TX_HORARIO").text(), "DE 8 A 12");
                   EXPECT_EQ(lista(d, "DBC_cargo").currentText(), "SECRETARIO");
                   findByName<QCheckBox>(d, "chk_vantora").click();
                   guardar(d);
                   EXPECT_EQ(caja(d, "TX_NOMBRE_RESPONSABLE").text(), "");
                   EXPECT_EQ(caja(d, "MskEd_nro_doc_responsable").text(), "");
               });
    EXPECT_EQ(filas("SELECT NRO_DOC, CLAVE FROM ESTABLECIMIENTO_PERSONAL WHERE RVANTORA <> 0 ORDER BY rowid"),
              (QStringList{"23456789/1001EP0002", "20123456/1001PP0001"}));

    // Back to another responsible: the director loses the flag.
    conVentana([] { F_DATOS_DIRECTOR().abrir(); },
               [&](QDialog& d) {
                   findByName<QCheckBox>(d, "chk_vantora").click();
                   EXPECT_TRUE(findByName<QGroupBox>(d, "FR_RESPONSABLE").isEnabled());
                   escribirResponsable(d, secretaria);
                   guardar(d);
               });
    EXPECT_EQ(filas("SELECT NRO_DOC, CLAVE FROM ESTABLECIMIENTO_PERSONAL WHERE RVANTORA <> 0 ORDER BY rowid"),
              (QStringList{"23456789/1001EP0002", "23456789/1001PP0001"}));
}

TEST_F(DatosDirector, AFailureAfterTheDirectorsRowsLeavesNoneOfThem)
{
    fallarInsercion("PERSONAL", "NEW.NRO_DOC = '23456789'");
    conVentana([] { F_DATOS_DIRECTOR().abrir(); },
               [&](QDialog& d) {
                   escribirDirector(d, director);
                   escribirResponsable(d, secretaria);
                   guardar(d);
                   EXPECT_TRUE(ultimoMensaje().contains("falla de prueba")) << ultimoMensaje().toStdString();
               });
    EXPECT_EQ(roles(), QStringList{});
    EXPECT_EQ(personas(), QStringList{});
    EXPECT_EQ(baseDatos().transactionDepth(), 0);
}

// The director's number typed as that of another person of the school who holds the same post:
// the save breaks the key, says so and keeps both persons as they were (no success).
TEST_F(DatosDirector, ADirectorNumberThatBreaksTheKeyIsRefusedAndBothPersonsStay)
{
    conVentana([] { F_DATOS_DIRECTOR().abrir(); },
               [&](QDialog& d) {
                   escribirDirector(d, director);
                   findByName<QCheckBox>(d, "chk_vantora").click();
                   guardar(d);
               });
    baseDatos().execute("INSERT INTO PERSONAL (TIPO_DOC, NRO_DOC, APELLIDO, NOMBRE, TELEFONO, SEXO) VALUES "
                        "('DNI', '23456789', 'GÓMEZ', 'ANA', '', 'F')");
    baseDatos().execute("INSERT INTO ESTABLECIMIENTO_PERSONAL (TIPO_DOC, NRO_DOC, CLAVE, CARGO, COD_SIT_REV, RVANTORA) "
                        "VALUES ('DNI', '23456789', '1001PP0001', 'D', 2, 0)");
    const QStringList rolesAntes = roles();
    const QStringList personasAntes = personas();
    conVentana([] { F_DATOS_DIRECTOR().abrir(); },
               [&](QDialog& d) {
                   caja(d, "MSKED_NRO_DOC").setText("23456789");
                   guardar(d);
                   EXPECT_EQ(ultimoMensaje(), "3022: Los cambios solicitados en la tabla no se realizaron porque "
                                              "crearían valores duplicados en el índice, clave principal o relación.");
               });
    EXPECT_EQ(dialogos.texts().count("Los datos se guardaron correctamente."), 1) << "only the first save succeeds";
    EXPECT_EQ(roles(), rolesAntes);
    EXPECT_EQ(personas(), personasAntes);
    EXPECT_EQ(baseDatos().transactionDepth(), 0);
}
