#include "core/AjustesVentana.h"

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

// A window opened with settings: title, captions, hidden and disabled
// controls; what the list does not name keeps its design.
TEST(AjustesVentana, ElQueAbreUnaVentanaFijaSuTituloYSusControles)
{
    QDialog ventana;
    ventana.setObjectName("F_PRUEBA");
    auto* titulo = new QLabel("Secciones", &ventana);
    titulo->setObjectName("L_TITULO");
    auto* imprimir = new QPushButton("&Imprimir", &ventana);
    imprimir->setObjectName("BTN_IMPRIMIR");
    auto* marco = new QGroupBox("Cantidad", &ventana);
    marco->setObjectName("FrmCantidad");
    auto* otro = new QPushButton("&Cerrar", &ventana);
    otro->setObjectName("BTN_CERRAR");

    const AjustesVentana ajustes{{"F_PRUEBA", QString("Grupos"), {}, {}},
                                 {"L_TITULO", QString("GRUPOS"), {}, {}},
                                 {"BTN_IMPRIMIR", QString("Imprimir &grupo"), {}, false},
                                 {"FrmCantidad", {}, false, {}},
                                 {"NO_EXISTE", QString("x"), false, false}};
    aplicarAjustes(&ventana, ajustes);

    EXPECT_EQ(ventana.windowTitle(), "Grupos");
    EXPECT_EQ(titulo->text(), "GRUPOS");
    EXPECT_EQ(imprimir->text(), "Imprimir &grupo");
    EXPECT_FALSE(imprimir->isEnabled());
    EXPECT_TRUE(marco->isHidden());
    EXPECT_EQ(marco->title(), "Cantidad");
    EXPECT_EQ(otro->text(), "&Cerrar");
    EXPECT_TRUE(otro->isEnabled());
}
