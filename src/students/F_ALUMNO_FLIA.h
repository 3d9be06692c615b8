#pragma once

#include "core/AjustesVentana.h"
#include "core/CambiosVentana.h"
#include "students/ControlesAlumno.h"
#include "students/FichaAlumnoGuardado.h"

#include <QDialog>
#include <QString>
#include <QVariant>
#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTextEdit;
class EstablecimientoGral;

namespace ui {
class MaskedDateEdit;
}

// The student file: admits a student into a section of the working year (a new student, one the
// database knows, or one with a temporary inscription) or modifies the student of an open
// inscription with the inscription's date and siblings. The establishment prepares it for the
// branch (the questions it asks, the captions of the school of origin) before it opens.
//
// Building lives in F_ALUMNO_FLIA_diseno.cpp, loading in F_ALUMNO_FLIA_carga.cpp, the checks and
// saves in F_ALUMNO_FLIA_guardado.cpp.
class F_ALUMNO_FLIA : public QDialog {
    Q_OBJECT
public:
    explicit F_ALUMNO_FLIA(QWidget* parent = nullptr);
    ~F_ALUMNO_FLIA() override;

    void abrirAgregar(qint32 idSeccion, const AjustesVentana& ajustes = {});
    void abrirAgregarTransitorio(qint32 idSeccion, const QString& tipoDoc, const QString& nroDoc,
                                 const QString& hnos, const QVariant& fechaDesde, const AjustesVentana& ajustes = {});
    void abrirModificar(qint32 idSeccion, qint32 idInscripcion, const AjustesVentana& ajustes = {});
    // The student search titled "Abrir ficha del alumno"; the chosen student's file opens
    // through the current establishment.
    static void abrirBuscar();
    // Esc and "C&errar": asks before closing over what was typed and not saved.
    void reject() override;

private:
    // ---- Building (F_ALUMNO_FLIA.cpp)
    QWidget* construirEncabezado();
    QWidget* construirDatosAlumno();
    QWidget* construirProcedencia(QWidget* padre);
    QWidget* construirOtrosDatos(QWidget* padre);
    QWidget* construirEspecial(QWidget* padre);
    QWidget* construirDocumentacion();
    QWidget* construirBotones();
    void conectar();
    void ordenarTabulacion();

    // ---- Modes and fields (F_ALUMNO_FLIA.cpp)
    void prepararVentana(const AjustesVentana& ajustes);
    void inicializarFicha();
    void prepararFicha(bool nuevo);
    void mostrarDatosAlumno(bool mostrar);
    // The eight action buttons whose visibility the window remembers, in the row's order.
    std::array<QPushButton*, 8> botonesAccion() const;
    void recordarBotones();
    // Sectors 1 to 3; those whose window is not in this version stay disabled.
    void habilitarSectores(bool habilitar);
    void OPT_SECTOR_Click(int indice);
    // "Nuevo": asks before clearing over what was typed and not saved.
    void BTN_nuevos_alumno_Click();
    void CB_TIPODOC_Click();
    void CB_NACIONALIDAD_LostFocus();
    void TX_distancia_escuela_LostFocus();
    void TX_hnos_en_estab_LostFocus();
    // No more siblings at the school than siblings; says so and answers false otherwise.
    bool verificarHermanos();
    // Whole kilometres only; says so and answers false otherwise.
    bool verificarDistancia();
    void DBCDiscapacidad_Click();
    // The establishment search behind either "Buscar": the school of origin or the integrating one.
    void buscarEscuela(bool integradora);
    void BTN_SAE_Click();
    void BTN_CONDICION_Click();
    void BTN_IMPR_CONST_ALUM_REGUL_Click();
    QString apellidoNombre() const;
    bool inscripcionCargada() const { return idInscripcion_ > 0 && inscripcionAbierta_; }

    // ---- Loading (F_ALUMNO_FLIA_carga.cpp)
    void cargarSeccion(qint32 idSeccion);
    void inicializarDiscapacidad();
    void cargarCondiciones();
    void cargarInscripcion(qint32 idInscripcion);
    void cargarAlumno(const QString& tipoDoc, const QString& nroDoc);
    void cargarOtrosDatos(const QString& tipoDoc, const QString& nroDoc);
    void cargarAlumnoEspecial(const QString& tipoDoc, const QString& nroDoc);
    void cargarDocumentacion(const QString& tipoDoc, const QString& nroDoc, const QString& clave);

    // ---- Checks and saves (F_ALUMNO_FLIA_guardado.cpp)
    void MSKED_NRO_DOC_LostFocus();
    bool validarFicha();
    bool validarCondicion();
    FichaAlumno leerFicha() const;
    DocumentacionAlumno leerDocumentacion() const;
    // Each save answers whether it saved.
    bool admitir(TipoAdmision tipo, QPushButton* boton);
    bool modificarFicha();
    // The save the file offers now (the one shown and enabled); false when it offers none or refuses.
    bool guardarFicha();
    void btnGuardarAgregarAlumnoInscripcion_Click();
    void btnGuardarAgregarInscripcion_Click();
    void btnGuardarAgregarInscripcionTransitoria_Click();
    void btnGuardarModificarAlumnoInscripcion_Click();
    void BTN_GUARDAR_DOCUMENTACION_Click();
    void inscribirEnTPP(bool transitoria);
    QString sexo() const;
    ControlesAlumno controlesAlumno() const;

    // The section being loaded.
    struct Seccion {
        qint32 id = 0;
        short nivel = 0;
        short anioEstudio = 0;
        short tipoEducacion = 0;
        qint32 modalidad = 0;
    } seccion_;
    qint32 idInscripcion_ = 0;
    bool inscripcionAbierta_ = false;
    QString claveProcedencia_;
    QString claveIntegradora_;
    std::unique_ptr<EstablecimientoGral> escuela_;  // the last school chosen or loaded
    std::array<bool, 8> botonesVisibles_{};
    bool verificandoDocumento_ = false;
    // While a save checks and writes, the focus-out checks of the boxes it refuses stay quiet.
    bool guardando_ = false;
    CambiosVentana cambios_;

    QLabel* L_TITULO = nullptr;
    QLineEdit* TX_NOM_ESC = nullptr;
    QLineEdit* TX_ANIO_LECTIVO = nullptr;
    QPlainTextEdit* TX_seccion_oferta = nullptr;
    std::array<QRadioButton*, 4> OPT_SECTOR{};
    QScrollArea* FRAME_fondo_scroll = nullptr;
    QWidget* FRAME_scrolable = nullptr;

    QComboBox* CB_TIPODOC = nullptr;
    QLineEdit* MSKED_NRO_DOC = nullptr;
    QLineEdit* TX_APELL_ALUMNO = nullptr;
    QLineEdit* TX_NOMBRE_ALUMNO = nullptr;
    QComboBox* cb_sexo = nullptr;
    ui::MaskedDateEdit* MSKED_FECHA_NACIMIENTO = nullptr;
    QComboBox* CB_NACIONALIDAD = nullptr;
    QLineEdit* TX_OTRA_NACIONALIDAD = nullptr;
    QComboBox* cb_LugarNac = nullptr;
    QLineEdit* TX_localidad_nacim = nullptr;
    QComboBox* cb_EstadoDoc = nullptr;
    ui::MaskedDateEdit* MSKED_F_INSC = nullptr;
    QLineEdit* TX_CALLE_ALUMNO = nullptr;
    QLineEdit* TX_NRO_CALLE = nullptr;
    QLineEdit* TX_PISO = nullptr;
    QLineEdit* TX_TORRE = nullptr;
    QLineEdit* TX_DPTO = nullptr;
    QLineEdit* TX_domic_cod_pos1 = nullptr;
    QLineEdit* TX_TELEF_ALUM = nullptr;
    QLineEdit* TX_LOCALIDAD = nullptr;
    QLabel* lblCondicion = nullptr;
    QComboBox* DBCCondicion = nullptr;

    QLineEdit* TX_procedencia = nullptr;
    QPushButton* BTN_buscar_establ = nullptr;
    QComboBox* CB_procedencia = nullptr;
    QLineEdit* TX_otra_procedencia = nullptr;
    QComboBox* CB_procedenciaAmbito = nullptr;
    QComboBox* CB_ANIO_PROCEDE = nullptr;
    QGroupBox* FRAME_REPITENTE_PROCEDENCIA = nullptr;
    QRadioButton* OPC_REPIT_PROCED_SI = nullptr;
    QRadioButton* OPC_REPIT_PROCED_NO = nullptr;
    QLineEdit* TX_nro_legajo = nullptr;
    QLineEdit* TX_nro_libro_matriz = nullptr;
    QLineEdit* TX_nro_folio = nullptr;

    QLineEdit* TX_cant_hnos = nullptr;
    QLineEdit* TX_hnos_en_estab = nullptr;
    QLineEdit* TX_distancia_escuela = nullptr;
    QComboBox* CB_lengua_hablada = nullptr;
    QLineEdit* TX_PersonasHogar = nullptr;
    QLineEdit* TX_HabitacionesHogar = nullptr;
    QComboBox* CBLibros = nullptr;
    QComboBox* CB_AL_TRABAJA = nullptr;
    QComboBox* CB_AL_PrimarioCompleto = nullptr;
    QComboBox* CB_AL_SALA5 = nullptr;
    QComboBox* CB_AL_APOYOESCOLAR = nullptr;
    QLabel* lbl_AL_Sala5 = nullptr;

    QGroupBox* Frame_esp = nullptr;
    QComboBox* DBCDiscapacidad = nullptr;
    QComboBox* DBCondicionDiscapacidad = nullptr;
    QTextEdit* TX_MEDICACION = nullptr;
    QLineEdit* TX_ESC_INTEGRA = nullptr;
    QPushButton* BTN_buscar_establ_esp = nullptr;
    QLineEdit* TX_LUGAR_INTEGRACION = nullptr;

    QGroupBox* Frame_Documentacion = nullptr;
    QLineEdit* TX_ALUMNO_DOCUMENTACION = nullptr;
    QCheckBox* CHK_const_estud = nullptr;
    QCheckBox* CHK_fotoc_const_estud = nullptr;
    QCheckBox* CHK_fotoc_dni = nullptr;
    QCheckBox* CHK_actu_dni = nullptr;
    QCheckBox* CHK_fotoc_part_nac = nullptr;
    QCheckBox* CHK_const_docum = nullptr;
    QCheckBox* CHK_const_domic = nullptr;
    QPushButton* BTN_GUARDAR_DOCUMENTACION = nullptr;

    QPushButton* btnGuardarAgregarAlumnoInscripcion = nullptr;
    QPushButton* btnGuardarAgregarInscripcion = nullptr;
    QPushButton* btnGuardarAgregarInscripcionTransitoria = nullptr;
    QPushButton* btnGuardarModificarAlumnoInscripcion = nullptr;
    QPushButton* BTN_nuevos_alumno = nullptr;
    QPushButton* BTN_SAE = nullptr;
    QPushButton* BTN_CONDICION = nullptr;
    QPushButton* BTN_IMPR_CONST_ALUM_REGUL = nullptr;
    QPushButton* BTN_CERRAR = nullptr;
    QPushButton* BTN_AYUDA = nullptr;
};
