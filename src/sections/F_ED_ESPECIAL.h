#pragma once

#include "sections/ControlGrupo.h"

#include <QDialog>
#include <QString>
#include <QVariant>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace ui {
class DataGrid;
class SqlQueryModel;
}  // namespace ui

struct SeccionEspecial;

// The section form of a special-education school: a cascade of lists (type, area, level,
// speciality, cycle, year, predominant disability, attention, shift, place), each rebuilt from
// the values chosen before it; a list without rows is disabled and not asked for. A grouped
// section ("AGRUPADA") is a group of subsections sharing one name and group id, added one by one
// and listed in a grid through the group controller. Writes only through the current
// establishment's members.

class F_ED_ESPECIAL : public QDialog, private FormularioGrupo {
    Q_OBJECT
public:
    explicit F_ED_ESPECIAL(QWidget* parent = nullptr);

    void abrirAgregar();
    void abrirModificar(qint32 idSeccion);
    // Esc, "&Cerrar" and the title bar ask first over what was not saved.
    void reject() override;

private:
    // The values a save writes: codes of the lists (0 for an empty optional one) and the texts.
    struct Valores {
        QString tipo;
        qint32 area = 0;
        qint32 nivel = 0;
        qint32 especialidad = 0;
        QString otraEspecialidad;
        qint32 ciclo = 0;
        qint32 anio = 0;
        qint32 discapacidad = 0;
        qint32 atencion = 0;
        QString turno;
        QString nombre;
        quint8 lugar = 0;
        QString extension;

        SeccionEspecial seccion() const;
    };

    // The group's steps.
    const TextosGrupo& textos() const override;
    bool chequearFila(Paso paso) override;
    QComboBox* listaFila() const override { return DBCbAnio; }
    QString tipoElegido() const override { return valores().tipo; }
    bool existeFila(qint32 idExcluido) const override { return existe(valores(), idExcluido); }
    void guardarFila(qint32 grupo) override { agregar(valores(), grupo); }
    void modificarFila(qint32 idSeccion, qint32 grupo) override;
    void cargarSeccion(qint32 idSeccion) override;
    void verFila(int fila, qint32 idSeccion) override;
    void llenarGrilla(qint32 grupo) override;
    void fijarGrupo(bool fijo) override;
    void nuevaSeccion() override;
    QLineEdit* cajaNombre() const override { return TxtNombre; }
    Renombre antesDeRenombrar(const QString& nombreGrupo, qint32 idExcluido) override;
    qint32 proximoGrupo() const override;
    void nuevaFila() override;

    QWidget* construirCampos();
    QWidget* construirGrupo();
    void cargarComunes();
    Valores valores() const;
    bool existe(const Valores& v, qint32 idExcluido) const;
    void agregar(const Valores& v, qint32 idMultiple);

    void tipoCambio();
    void areaCambio();
    void nivelCambio();
    void cicloCambio();
    void discapacidadCambio();
    void especialidadCambio();
    void lugarCambio(bool elegidoPorUsuario);

    void limpiar();
    void mostrarAlta();
    bool validar(qint32 idEscrito);
    void mostrarFila(int fila);
    void actualizarCuenta();

    void BtnGuardar_Click();
    void BtnOtraEspecialidad_Click();

    ControlGrupo control_;

    QLabel* L_TITULO = nullptr;
    QLineEdit* TX_NOM_ESC = nullptr;
    QLineEdit* TX_ANIO_LECTIVO = nullptr;
    QComboBox* DBCbTipoSeccion = nullptr;
    QComboBox* DBCbArea = nullptr;
    QComboBox* DBCbNivel = nullptr;
    QComboBox* DBCbEspecialidad = nullptr;
    QLabel* Label7 = nullptr;
    QWidget* filaOtra_ = nullptr;
    QLineEdit* TxtOtraEspecialidad = nullptr;
    QPushButton* BtnOtraEspecialidad = nullptr;
    QComboBox* DBCbCiclo = nullptr;
    QComboBox* DBCbAnio = nullptr;
    QComboBox* DBCbDiscapacidad = nullptr;
    QComboBox* DBCbTipoAtencion = nullptr;
    QComboBox* DBCbTurno = nullptr;
    QLineEdit* TxtNombre = nullptr;
    QComboBox* DBCbLugarDictado = nullptr;
    QLabel* L_LUGAR_EXTEN = nullptr;
    QLineEdit* TxtLugarDictado = nullptr;
    QGroupBox* FRAME_MULTIPLE = nullptr;
    QPushButton* BtnAgrupadaNueva = nullptr;
    QPushButton* BtnAgrupadaFinalizar = nullptr;
    QPushButton* BtnAgrupadaGuardar = nullptr;
    ui::SqlQueryModel* DtSecciones = nullptr;
    ui::DataGrid* DbgSecciones = nullptr;
    QLabel* TxtSubSecciones = nullptr;
    QPushButton* BtnGuardar = nullptr;
    QPushButton* BtnCerrar = nullptr;
    QPushButton* BTN_AYUDA = nullptr;
};
