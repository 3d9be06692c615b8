#include "data/TitulosCampos.h"

#include "platform/ui/SqlModels.h"

#include <QHash>

namespace {

// The fields the lists of students, tutors, sections and inscriptions show.
constexpr struct {
    const char* campo;
    const char* titulo;
} kTitulos[] = {
    {"APELLIDOS", "Apellidos"},
    {"NOMBRES", "Nombres"},
    {"APELLIDO", "Apellido"},
    {"NOMBRE", "Nombre"},
    {"TIPO_DOC", "Tipo doc."},
    {"NRO_DOC", "Documento"},
    {"SEXO", "Sexo"},
    {"FECHA_NAC", "Fecha nac."},
    {"LUGAR_NAC", "Lugar nac."},
    {"NACIONALIDAD", "Nacionalidad"},
    {"DOMI_CALLE", "Calle"},
    {"DOMI1_CALLE", "Calle"},
    {"DOMI_NRO", "Nº"},
    {"DOMI1_NRO", "Nº"},
    {"DOMI_PISO", "Piso"},
    {"DOMI1_PISO", "Piso"},
    {"DOMI_TORRE", "Torre"},
    {"DOMI1_TORRE", "Torre"},
    {"DOMI_DPTO", "Dpto."},
    {"DOMI1_DPTO", "Dpto."},
    {"TELEFONO", "Teléfono"},
    {"TELEFONO1", "Teléfono"},
    {"COD_POSTAL", "C.P."},
    {"LOCALIDAD", "Localidad"},
    {"EMAIL", "Correo electrónico"},
    {"OCUPACION", "Ocupación"},
    {"HASTA_ANIO", "Hasta el año"},
    {"VIVE_CON", "¿Vive?"},
    {"ESJEFEHOGAR", "Jefe de hogar"},
    {"NOM_PARENTESCO", "Parentesco"},
    {"DESC_NIVEL_INSTRUC", "Instrucción"},
    {"FECHA_DESDE", "Desde"},
    {"FECHA_HASTA", "Hasta"},
    {"FECHA_BAJA", "Baja"},
    {"HNOS_EN_ESC", "Hermanos en la escuela"},
    {"INF_SALU_COMPL", "Ficha de salud completa"},
    {"INF_SALU_ACTU", "Ficha de salud actualizada"},
    {"ID_INSCRIPCION", "Inscripción"},
    {"ID_SECCION", "Sección"},
    {"CT_SECCION", "Sección"},
    {"ANIO_EST", "Año"},
    {"ANIO_LECTIVO", "Año lectivo"},
    {"TURNO", "Turno"},
    {"DESCR_ESTADO", "Condición"},
    {"ESTADO", "Condición"},
    {"SAE", "SAE"},
    {"DESCRIPCION", "Descripción"},
    {"OBSERVACIONES", "Observaciones"},
    {"IDCATEGORIAOCUPACION", "Categoría ocupacional"},
    {"ID_NIVEL_INSTRUC", "Nivel de instrucción"},
    {"IDESTADODOC", "Estado del documento"},
    {"ID_TUTOR_IMP", "Nº importado"},
    {"MODIFICADO", "Modificado"},
    {"ID_ESTADO", "Condición"},
    {"FECHA_ESTADO_DESDE", "Condición desde"},
    {"FECHA_ESTADO_HASTA", "Condición hasta"},
    {"COMENT_ESTADO", "Comentario"},
};

}  // namespace

QString tituloCampo(const QString& campo)
{
    static const QHash<QString, QString> titulos = [] {
        QHash<QString, QString> h;
        for (const auto& t : kTitulos)
            h.insert(QString::fromLatin1(t.campo), QString::fromUtf8(t.titulo));
        return h;
    }();
    return titulos.value(campo.toUpper());
}

void registrarTitulosCampos()
{
    ui::setFieldCaptions(tituloCampo);
}
