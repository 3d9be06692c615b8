-- Sections (class groups) of each school and school year, and the weekly
-- timetable of a section with the teachers in charge on each day.

-- Column order is relied on by inserts that name no columns.
CREATE TABLE "SECCIONES" (
    "ID_SECCION"       LONG NOT NULL,
    "ANIO_LECTIVO"     SHORT NOT NULL,
    "CLAVE"            TEXT(10) COLLATE NOCASE NOT NULL,
    "CT_TIPO_ED"       LONG,
    "CT_NIVEL"         LONG,
    "CT_ANO_ES"        LONG,
    "CODCICLO"         LONG,
    "CT_TURNO"         TEXT(1) COLLATE NOCASE,
    "CT_SECCION"       TEXT(25) COLLATE NOCASE,
    "CT_TIPO_SE"       TEXT(6) COLLATE NOCASE,
    "DESCTIPSEC"       TEXT(50) COLLATE NOCASE,
    "CT_MODAL"         LONG,
    "COD_TERMINALIDAD" LONG,
    "DURACION"         SHORT,
    "CODDISC"          LONG,
    "CODATEN"          LONG,
    "COD_LUGAR"        BYTE,
    "ARTIC_EXTEN"      TEXT(50) COLLATE NOCASE,
    "OTRA_TERM"        TEXT(80) COLLATE NOCASE,
    "NRO_RESOLUCION"   TEXT(20) COLLATE NOCASE,
    "ID_MULTIPLE"      LONG,
    "FECHA_INICIO"     DATETIME,
    "FECHA_FIN"        DATETIME,
    "MODIFICADO"       BIT DEFAULT 0,
    "FECHA_BAJA"       DATETIME,
    CONSTRAINT PrimaryKey PRIMARY KEY ("ID_SECCION", "ANIO_LECTIVO", "CLAVE")
);

CREATE TABLE "SECCION_HORARIO" (
    "ID_SECCION"          LONG NOT NULL,
    "CLAVE"               TEXT(10) COLLATE NOCASE NOT NULL,
    "ANIO_LECTIVO"        SHORT NOT NULL,
    "IDDIA"               BYTE NOT NULL,
    "CICLOLECT_ACCIONVER" BYTE,
    "NOMSECCEXTENS"       TEXT(50) COLLATE NOCASE,
    "CANTTOTAL"           SHORT,
    "CANTVARONES"         SHORT,
    "CANTMUJERES"         SHORT,
    "HORAINICIO"          DATETIME,   -- time of day
    "HORAFIN"             DATETIME,   -- time of day
    CONSTRAINT PrimaryKey PRIMARY KEY ("ID_SECCION", "CLAVE", "ANIO_LECTIVO", "IDDIA")
);

CREATE TABLE "DOCENTE_A_CARGO" (
    "TIPO_DOC"     TEXT(30) COLLATE NOCASE NOT NULL,
    "NRO_DOC"      TEXT(50) COLLATE NOCASE NOT NULL,
    "ID_SECCION"   LONG NOT NULL,
    "CLAVE"        TEXT(10) COLLATE NOCASE NOT NULL,
    "ANIO_LECTIVO" SHORT NOT NULL,
    "IDDIA"        BYTE NOT NULL,
    "COD_SIT_REV"  SHORT NOT NULL,
    CONSTRAINT PrimaryKey PRIMARY KEY ("TIPO_DOC", "NRO_DOC", "ID_SECCION", "IDDIA", "CLAVE", "ANIO_LECTIVO", "COD_SIT_REV")
);
