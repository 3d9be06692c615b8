-- Audit of the loaded data: the list of checks with their titles and texts,
-- and the result tables that each audit run empties and fills; the table of
-- indicator lines that the indicator report prints.

CREATE TABLE "textosImportacion" (
    "IDTITULO"       LONG,
    "PROCEDIMIENTO"  TEXT(255) COLLATE NOCASE,
    "TITULO"         TEXT(255) COLLATE NOCASE,
    "TITULO_REPORTE" LONGTEXT COLLATE NOCASE
);

CREATE TABLE "textosConsolidacion" (
    "IDTITULO"       LONG,
    "PROCEDIMIENTO"  TEXT(255) COLLATE NOCASE,
    "TITULO"         TEXT(255) COLLATE NOCASE,
    "TITULO_REPORTE" LONGTEXT COLLATE NOCASE
);

CREATE TABLE "errores_consolidacion" (
    "IDTITULO" LONG,
    "NOMBRE"   TEXT(50) COLLATE NOCASE,
    "APELLIDO" TEXT(50) COLLATE NOCASE,
    "NRODOC"   TEXT(50) COLLATE NOCASE,
    "TIPODOC"  TEXT(30) COLLATE NOCASE
);

CREATE TABLE "errores_consolidacion_clave" (
    "IDTITULO" LONG,
    "NOMBRE"   TEXT(50) COLLATE NOCASE,
    "APELLIDO" TEXT(50) COLLATE NOCASE,
    "NRODOC"   TEXT(50) COLLATE NOCASE,
    "TIPODOC"  TEXT(30) COLLATE NOCASE,
    "CLAVE"    TEXT(10) COLLATE NOCASE
);

CREATE TABLE "errores_consolidacion_establecimiento" (
    "IDTITULO"      LONG,
    "CLAVE"         TEXT(10) COLLATE NOCASE,
    "NIVEL"         LONG,
    "DESC_NIVEL"    TEXT(255) COLLATE NOCASE,
    "CANTIDADANIOS" SHORT
);

CREATE TABLE "errores_consolidacion_secciones" (
    "IDTITULO"     LONG,
    "ANIO_ESTUDIO" LONG,
    "CT_SECCION"   TEXT(25) COLLATE NOCASE,
    "TURNO"        TEXT(1) COLLATE NOCASE,
    "MODALIDAD"    TEXT(255) COLLATE NOCASE,
    "TERMINALIDAD" TEXT(255) COLLATE NOCASE,
    "CLAVE"        TEXT(10) COLLATE NOCASE,
    "PORCENTAJE"   DOUBLE
);

CREATE TABLE "errores_importacion_alumnos" (
    "IDTITULO"     LONG,
    "TIPO_DOC"     TEXT(30) COLLATE NOCASE,
    "NRO_DOC"      TEXT(50) COLLATE NOCASE,
    "APELLIDO"     TEXT(50) COLLATE NOCASE,
    "NOMBRE"       TEXT(50) COLLATE NOCASE,
    "TURNO"        TEXT(1) COLLATE NOCASE,
    "ANIO"         LONG,
    "CT_SECCION"   TEXT(25) COLLATE NOCASE,
    "MODALIDAD"    TEXT(255) COLLATE NOCASE,
    "TERMINALIDAD" TEXT(255) COLLATE NOCASE
);

CREATE TABLE "errores_importacion_secciones" (
    "IDTITULO"     LONG,
    "ANIO_ESTUDIO" LONG,
    "CT_SECCION"   TEXT(25) COLLATE NOCASE,
    "TURNO"        TEXT(1) COLLATE NOCASE,
    "MODALIDAD"    TEXT(255) COLLATE NOCASE,
    "TERMINALIDAD" TEXT(255) COLLATE NOCASE
);

CREATE TABLE "errores_importacion_tutores" (
    "IDTITULO"        LONG,
    "IDTUTOR"         LONG,
    "TIPO_DOC"        TEXT(30) COLLATE NOCASE,
    "NRO_DOC"         TEXT(50) COLLATE NOCASE,
    "APELLIDO"        TEXT(50) COLLATE NOCASE,
    "NOMBRE"          TEXT(50) COLLATE NOCASE,
    "TIPO_DOC_ALUMNO" TEXT(30) COLLATE NOCASE,
    "NRO_DOC_ALUMNO"  TEXT(50) COLLATE NOCASE
);

-- emptied by every audit run, written by no check: layout of errores_consolidacion
CREATE TABLE "erroresConsolidacionAlumnoDocumento" (
    "IDTITULO" LONG,
    "NOMBRE"   TEXT(50) COLLATE NOCASE,
    "APELLIDO" TEXT(50) COLLATE NOCASE,
    "NRODOC"   TEXT(50) COLLATE NOCASE,
    "TIPODOC"  TEXT(30) COLLATE NOCASE
);

CREATE TABLE "INDICADORES" (
    "indicador"  TEXT(255) COLLATE NOCASE,
    "valor"      DOUBLE,
    "comentario" TEXT(255) COLLATE NOCASE,
    "total1"     SHORT,
    "total2"     SHORT,
    "orden"      SHORT
);
