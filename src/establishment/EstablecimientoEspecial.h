#pragma once

#include "establishment/EstablecimientoRama.h"

// The branch of special education (organisation types beginning "E"): sections carry an area, a
// level, a cycle, a speciality, a disability and an attention.
class EstablecimientoEspecial : public EstablecimientoRama {
public:
    ClaseEstablecimiento clase() const override { return ClaseEstablecimiento::Especial; }

    using Establecimiento::textoSeccion;
    using Establecimiento::ultimoAnio;
    QString textoSeccion(qint32 idSeccion, short AnioLectivo, db::Recordset* dt, bool bajas = false) override;
    QString textoSecc(qint32 idSeccion, short AnioLectivo, db::Recordset* dt = nullptr, bool bajas = false) override;
    ConsultaSql areas() override;
    // The highest value of the column among the study years of the level (and cycle, unless 999).
    short ultimoAnio(qint32 codigoNivel, const QString& tabla, const QString& Campo, short ciclo = 999) override;
    ConsultaSql Programas() override;
    void importacionTareas30(QTableWidget* listaTarea) override;
    // The students of the working year in each area (InscripcionesPorArea).
    QVariant cantidadInscripciones(short IdAnio) override;

    // ---- Admission: levels that need another inscription first, levels held only once
    using Establecimiento::nivelPermiteInscripcionDoble;
    short validaInscripcion(const QString& tipoDoc, const QString& nroDoc, qint32 idSeccion, short nivel,
                            qint32 modalidad, short AnioLectivo) override;
    bool nivelPermiteInscripcionDoble(short ct_nivel, qint32 ct_modal, const QString& tipoDoc,
                                      const QString& nroDoc, short AnioLectivo) override;
    bool nivelPermiteCompatible(short ct_nivel, qint32 ct_modal, const QString& tipoDoc, const QString& nroDoc,
                                short AnioLectivo) override;
    void agregarAlumnoDisc(const QString& tipoDoc, const QString& nroDoc, const QString& discapacidad,
                           const QString& condicion, const QString& medicacion, const QString& esc_integracion,
                           const QString& clave, const QString& lug_integracion) override;
    void modificarAlumnoDisc(const QString& tipoDoc, const QString& nroDoc, const QString& discapacidad,
                             const QString& condicion, const QString& medicacion, const QString& esc_integracion,
                             const QString& clave, const QString& lug_integracion) override;
};
