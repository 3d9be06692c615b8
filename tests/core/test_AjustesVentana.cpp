#include "core/AjustesVentana.h"

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// A window with a title label, a print button, a frame and a close button.
struct VentanaDePrueba {
    VentanaDePrueba()
    {
        ventana.setObjectName("F_PRUEBA");
        titulo->setObjectName("L_TITULO");
        imprimir->setObjectName("BTN_IMPRIMIR");
        marco->setObjectName("FrmCantidad");
        otro->setObjectName("BTN_CERRAR");
    }
    QDialog ventana;
    QLabel* titulo = new QLabel("Secciones", &ventana);
    QPushButton* imprimir = new QPushButton("&Imprimir", &ventana);
    QGroupBox* marco = new QGroupBox("Cantidad", &ventana);
    QPushButton* otro = new QPushButton("&Cerrar", &ventana);
};

}  // namespace

// A window opened with settings: title, captions, hidden and disabled
// controls; what the list does not name keeps its design.
TEST(AjustesVentana, ElQueAbreUnaVentanaFijaSuTituloYSusControles)
{
    VentanaDePrueba v;
    AjustesVentana ajustes;
    ajustes.texto("F_PRUEBA", "Grupos")
        .texto("L_TITULO", "GRUPOS")
        .texto("BTN_IMPRIMIR", "Imprimir &grupo")
        .habilitado("BTN_IMPRIMIR", false)
        .visible("FrmCantidad", false);
    aplicarAjustes(&v.ventana, ajustes);

    EXPECT_EQ(v.ventana.windowTitle(), "Grupos");
    EXPECT_EQ(v.titulo->text(), "GRUPOS");
    EXPECT_EQ(v.imprimir->text(), "Imprimir &grupo");
    EXPECT_FALSE(v.imprimir->isEnabled());
    EXPECT_TRUE(v.marco->isHidden());
    EXPECT_EQ(v.marco->title(), "Cantidad");
    EXPECT_EQ(v.otro->text(), "&Cerrar");
    EXPECT_TRUE(v.otro->isEnabled());
}

// A control name the window lacks (a misspelt one) is refused before anything is applied.
TEST(AjustesVentana, UnControlQueLaVentanaNoTieneSeRechaza)
{
    VentanaDePrueba v;
    AjustesVentana ajustes;
    ajustes.texto("L_TITULO", "GRUPOS").visible("FrmCantidadd", false);
    try {
        aplicarAjustes(&v.ventana, ajustes);
        ADD_FAILURE() << "a misspelt control was passed over";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "La ventana F_PRUEBA no tiene el control FrmCantidadd");
    }
    EXPECT_EQ(v.titulo->text(), "Secciones");
    EXPECT_FALSE(v.marco->isHidden());
}
