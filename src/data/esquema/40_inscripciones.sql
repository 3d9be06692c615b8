-- Inscriptions of students in sections with the history of their states,
-- pending areas, temporary inscriptions into an educational offer,
-- school-food-service entries, grades, absences and school days.

-- Column order is relied on by the importer's insert that names no columns.
CREATE TABLE "INSCRIPCIONES" (
    "TIPO_DOC"        TEXT(30) COLLATE NOCASE,
    "NRO_DOC"         TEXT(50) COLLATE NOCASE,
    "ANIO_LECTIVO"    SHORT,
    "CLAVE"           TEXT(10) COLLATE NOCASE,
    "ID_SECCION"      LONG,
    "FECHA_DESDE"     DATETIME,
    "FECHA_HASTA"     DATETIME,
    "FECHA_MODIF"     DATETIME,
    "HNOS_EN_ESC"     BYTE,
    "TIPO_BAJA"       TEXT(16) COLLATE NOCASE,
    "MOTIVO"          TEXT(50) COLLATE NOCASE,
    "DESTINO"         TEXT(50) COLLATE NOCASE,
    "OTRA_CAUSA"      TEXT(50) COLLATE NOCASE,
    "FECHA_BAJA"      DATETIME,
    "ESC_DESTINO"     TEXT(10) COLLATE NOCASE,
    "INF_SALU_COMPL"  BIT DEFAULT 0,
    "INF_SALU_ACTU"   BIT DEFAULT 0,
    "IDDESTINO"       SHORT,
    "IDDESTINOAMBITO" SHORT,
    "MODIFICADO"      BIT DEFAULT 0,
    "ID_INSCRIPCION"  LONG NOT NULL,
    CONSTRAINT PrimaryKey PRIMARY KEY ("ID_INSCRIPCION")
);

-- No key: addressed by (ID_INSCRIPCION, ID_ESTADO).
CREATE TABLE "ESTADO_INSCRIPCION" (
    "ID_INSCRIPCION"     LONG,
    "ID_ESTADO"          SHORT,
    "FECHA_ESTADO_DESDE" DATETIME,
    "FECHA_ESTADO_HASTA" DATETIME,
    "COMENT_ESTADO"      TEXT(255) COLLATE NOCASE
);

CREATE TABLE "ESTADO_COMPENSACION" (
    "ID_AREA_EGB"    BYTE NOT NULL,
    "ID_INSCRIPCION" LONG NOT NULL,
    "ID_ESTADO"      BYTE NOT NULL,
    "FECHA_DESDE"    DATETIME,
    "FECHA_HASTA"    DATETIME,
    CONSTRAINT PrimaryKey PRIMARY KEY ("ID_AREA_EGB", "ID_INSCRIPCION", "ID_ESTADO")
);

CREATE TABLE "INSCRIPCIONES_TRANSITORIAS" (
    "TIPO_DOC"         TEXT(30) COLLATE NOCASE NOT NULL,
    "NRO_DOC"          TEXT(50) COLLATE NOCASE NOT NULL,
    "CLAVE"            TEXT(10) COLLATE NOCASE NOT NULL,
    "ANIO_LECTIVO"     SHORT NOT NULL,
    "CT_TIPO_ED"       SHORT NOT NULL,
    "CT_NIVEL"         LONG NOT NULL,
    "CT_TURNO"         TEXT(1) COLLATE NOCASE NOT NULL,
    "CT_MODAL"         LONG NOT NULL,
    "COD_TERMINALIDAD" LONG NOT NULL,
    "CT_ANO_ES"        SHORT NOT NULL,
    "CODCICLO"         SHORT,
    "FECHA_DESDE"      DATETIME,
    "FECHA_HASTA"      DATETIME,
    "FECHA_BAJA"       DATETIME,
    "OTRA_TERM"        TEXT(80) COLLATE NOCASE,
    "HNOS_EN_ESC"      SHORT,
    CONSTRAINT PrimaryKey PRIMARY KEY ("TIPO_DOC", "NRO_DOC", "CLAVE", "ANIO_LECTIVO", "CT_TIPO_ED", "CT_NIVEL", "CT_TURNO", "CT_ANO_ES", "CT_MODAL", "COD_TERMINALIDAD")
);

CREATE TABLE "ALUMNO_SAE" (
    "CODIGO"        SHORT NOT NULL,
    "IDINSCRIPCION" LONG NOT NULL,
    CONSTRAINT PrimaryKey PRIMARY KEY ("CODIGO", "IDINSCRIPCION")
);

-- No key: addressed by (ID_INSCRIPCION, ID_AREA, ID_MOMENTO).
CREATE TABLE "CALIFICACIONES" (
    "ID_INSCRIPCION" LONG NOT NULL,
    "ID_AREA"        SHORT NOT NULL,
    "ID_MOMENTO"     SHORT,
    "NOTA"           TEXT(10) COLLATE NOCASE,
    "INASISTENCIAS"  DOUBLE,
    "OBSERVACION"    TEXT(50) COLLATE NOCASE
);

-- No key: one row per (ID_INSCRIPCION, ID_MOMENTO), kept by the program.
CREATE TABLE "INASISTENCIAS" (
    "ID_INSCRIPCION" LONG,
    "ID_MOMENTO"     SHORT,
    "INASISTENCIAS"  DOUBLE
);

-- No key: one row per (CLAVE, ANIO_LECTIVO), kept by the program.
CREATE TABLE "DIAS_HABILES_EGB" (
    "CLAVE"           TEXT(10) COLLATE NOCASE,
    "ANIO_LECTIVO"    SHORT,
    "DIAS_HAB_TRIM_1" SHORT,
    "DIAS_HAB_TRIM_2" SHORT,
    "DIAS_HAB_TRIM_3" SHORT
);

-- Every state read and write looks up the states of one inscription.
CREATE INDEX "idxEstadoInscripcion" ON "ESTADO_INSCRIPCION" ("ID_INSCRIPCION");
-- The school's inscriptions of a year (counts, lists, the current-state rebuild), a section's
-- students, a student's inscriptions, and what hangs off one inscription.
CREATE INDEX "idxInscripcionesEscuela" ON "INSCRIPCIONES" ("CLAVE", "ANIO_LECTIVO", "ID_SECCION");
CREATE INDEX "idxInscripcionesSeccion" ON "INSCRIPCIONES" ("ID_SECCION", "ANIO_LECTIVO");
CREATE INDEX "idxInscripcionesAlumno" ON "INSCRIPCIONES" ("TIPO_DOC", "NRO_DOC");
CREATE INDEX "idxCalificaciones" ON "CALIFICACIONES" ("ID_INSCRIPCION");
CREATE INDEX "idxInasistencias" ON "INASISTENCIAS" ("ID_INSCRIPCION");
CREATE INDEX "idxAlumnoSae" ON "ALUMNO_SAE" ("IDINSCRIPCION");
