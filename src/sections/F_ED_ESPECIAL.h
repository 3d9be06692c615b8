#pragma once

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

// The section form of a special-education school: a cascade of lists (type, area, level,
// speciality, cycle, year, predominant disability, attention, shift, place), each rebuilt from
// the values chosen before it; a list without rows is disabled and not asked for. A grouped
// section ("AGRUPADA") is a group of subsections sharing one name and group id, added one by one
// and listed in a grid. Writes only through the current establishment's members.
class F_ED_ESPECIAL : public QDialog {
    Q_OBJECT
public:
    explicit F_ED_ESPECIAL(QWidget* parent = nullptr);

    void abrirAgregar();
    void abrirModificar(qint32 idSeccion);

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
    };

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
    bool validar(qint32 idEscrito);
    void recargarGrupo();
    void mostrarFila(int fila);
    void actualizarCuenta();
    bool reglaRenombre();

    void BtnGuardar_Click();
    void BtnAgrupadaGuardar_Click();
    void BtnAgrupadaNueva_Click();
    void BtnAgrupadaFinalizar_Click();
    void BtnOtraEspecialidad_Click();
    void DbgSecciones_Click(int fila);

    bool agregando_ = true;
    qint32 idSeccion_ = 0;
    qint32 idGrupo_ = 0;
    QString nombreGrupo_;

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
