#pragma once

#include "esquema_bd/EsquemaBD.h"
#include "platform/db/Database.h"

#include <QList>
#include <QPair>
#include <QString>
#include <functional>

namespace conversion {

// Further schema and data changes of the 3.0 conversion that the converter's run does not
// make: code, questionnaire and staff tables, grades, statistics tables, stored report
// queries, reference copies and the clean-up of old tables. Each acts on the converted
// database in one transaction (a savepoint inside the caller's) and reports its steps
// through `tarea` (kind, text). A table said to be created is created only when missing.
class OperacionesModificador30 {
public:
    using Tarea = std::function<void(int, const QString&)>;
    using FilasCodigo = QList<QPair<int, QString>>;

    OperacionesModificador30(db::Database& base, Tarea tarea = {});

    // The organisation "MB" (C.E.B.A.S.) in, "JN", "JO" and "MX" out.
    void agregarOrganizacionCEBAS();
    // Runs a statement (rows breaking a key skipped); a step of kind 6 with no text when it
    // changed rows. Answers the rows changed.
    int ejecutarContando(const QString& sql, const db::Params& params = {});
    void actualizarEstados();
    // Every index but the primary key of the converted tables.
    void eliminarIndices();
    // ESTADOS_PROMOCION and ESTADOS_ANUALES from the states by organisation, typed by kind
    // of education.
    void crearEstadosPromocion();
    void crearEstadosAnuales();
    // ANIOS_ESTUDIO from ANIOEST and CICLOS.
    void crearAniosEstudio();
    // MOTIVO_BAJA from MOTIVO_CAMBIO and MOTIVO_ABANDONO.
    void crearMotivosBaja();
    // A code table (Id, Descripcion) with its rows.
    void crearTablaCodigos(const QString& tabla, const FilasCodigo& filas);
    void crearUbicaciones();
    void crearCategorias();
    void crearCooperadora();
    void crearSubvencion();
    void crearOtrosDatosAlumno();
    void crearDatosOtrosDatos();
    void crearCategoriasOcupacion();
    void crearSAE();
    // The shifts of levels 42 to 49 from those of the other levels.
    void agregarTurnos();
    void agregarTiposSeccion();
    void crearEquipamientoInformatico();
    void crearInscripcionesTransitorias();
    void crearPersonal();
    // MAESTRO ESTABLECIMIENTOS, CARGOS, DNI_LI_L and percentilesIMC_edad copied from the
    // reference database "bdUpdate.mdb" of the program folder. It is attached for the copy
    // unless already attached as "referencia" (attaching needs no transaction open).
    void actualizarTablasReferencia();
    void eliminarTablas();
    void actualizarTextosImportacion();
    // The synthesis and health queries, their SQL taken from the working database's stored
    // queries of the same names.
    void crearConsultasSintesis();
    // Fails when the converted database has a query of that name.
    void crearConsultaConvertida(const QString& nombre, const QString& sql);
    // CALIFICACIONES and MOMENTO_CALIFICACION, grades moved from CALIFICACIONES_EGB.
    void migrarCalificaciones();
    // The statistics tables VAZIzoz_*.
    void actualizarTablasVavEdo();

private:
    void informar(int tipo, const QString& texto);
    void enTransaccion(const std::function<void()>& pasos);
    void insertarFilas(const QString& tabla, const QStringList& columnas, const QList<QVariantList>& filas);
    void crearEstadosPorTipo(const QString& origen, const QString& destino, const QString& previo);

    db::Database& base_;
    esquema::EsquemaBD esquema_;
    Tarea tarea_;
};

}  // namespace conversion
