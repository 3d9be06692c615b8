#pragma once

#include "sections/F_EGB_ALTA_MOD.h"

// The section form of a basic-secondary school: the EGB form with a level box (61 or 67) whose
// choice reloads the type, year and shift lists. A multiple section (type "M" only) may hold
// years of both levels under one type, name and shift.
class F_ESB_ALTA_MOD : public F_EGB_ALTA_MOD {
    Q_OBJECT
public:
    explicit F_ESB_ALTA_MOD(QWidget* parent = nullptr);

protected:
    qint32 nivel() const override;
    bool esGrupo(const QString& tipo) const override;
    ConsultaSql listaTipos(quint8 filtro) const override;
    ConsultaSql listaAnios() const override;
    ConsultaSql listaTurnos() const override;
    ConsultaSql filasGrupo(qint32 grupo) const override;
    bool existeSeccion(qint32 anio = -1, qint32 idSeccion = -1, qint32 idMultiple = -1) const override;
    void guardarSeccion(qint32 anio, qint32 grupo) override;
    void modificarDatos(qint32 idSeccion, qint32 grupo) override;
    bool anioLibreEnGrupo(qint32 grupo) const override;
    void prepararNivel() override;
    void cargarNivel(const QVariant& nivel) override;
    void alElegirTipo() override;
    bool chequearNivel() override;
    void moverGrilla(int fila) override;

private:
    void dbcNivel_Click();

    QComboBox* dbcNivel = nullptr;
    bool tipoM_ = false;        // the chosen type is exactly "M": a level change keeps type and shift
    qint32 nivelRecordado_ = 0; // the level the modify-mode year list was loaded for
};
